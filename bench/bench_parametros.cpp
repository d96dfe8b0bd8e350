// Measures the parameter service on PARACAD, PARATLM and PARAFAT: the first
// read of each table (one query, the row copied into a new model) and a
// cached read (served from memory), on an embedded database created for the
// run with the tables' rows filled in.
//
//   bench_parametros [repetitions]     (default 20)
#include "UModoCurto.h"
#include "UCriaBancoBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParametrosBO.h"
#include "params/UParatlm.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: for 20 times, the eleventh. An empty list gives 0.
double mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A table's name for the output and the read to be timed, which returns false when the service has
// no row to give.
struct Tabela {
  const char* nome;
  std::function<bool()> ler;
};
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // Text that is not a number counts as 0 in atoi and is raised to 1, as are negative values, so
  // there is always at least one time for the median and the minimum.
  const int repeticoes = argc > 1 ? std::max(1, atoi(argv[1])) : apoio_bench::vezes(20);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  qputenv("ORVALIS_PASTA", pasta.path().toUtf8());
  const QString caminho = pasta.path() + "/BENCH.FDB";
  try {
    apoio_bench::criaBanco(caminho);
    // Set before the first getConexao below, so that the connection is made to the database just
    // created.
    qputenv("CAMINHOBANCOORVALIS", caminho.toUtf8());
    qputenv("USUARIOBANCOORVALIS", "SYSDBA");
    qputenv("SENHABANCOORVALIS", "masterkey");
    TConexaoBanco* cn = TConexao::get()->getConexao();
    for (const char* sql : {"UPDATE PARACAD SET USARLOG = 'S', ANOBASE = 1950, NOMEREMETENTESMTP = 'FINANCEIRO'",
                            "UPDATE PARATLM SET MASCPRECO = '###,##0.00', MASCQUANT = '###,##0.000'",
                            "UPDATE PARAFAT SET FORMULAPV = 'MF_PRECOCUSTO * (1 + MF_LUCRO / 100)', REGIAO01 = 'SP/RJ/MG'"}) {
      TConsulta q(cn);
      q.setSQL(QString::fromLatin1(sql));
      q.ExecSQL();
    }

    // Each read goes through get() again instead of keeping the service, because DestroyInstancia
    // discards the instance between repetitions.
    const Tabela tabelas[] = {
      {"PARACAD", [] { return TParametrosBO::get()->getParaCad() != nullptr; }},
      {"PARATLM", [] { return TParametrosBO::get()->getParaTlm() != nullptr; }},
      {"PARAFAT", [] { return TParametrosBO::get()->getParaFat() != nullptr; }},
    };
    // One cached read is too short for the timer, so many are timed together and divided.
    const int kLeiturasGuardadas = apoio_bench::tamanho(100000, 100);
    std::printf("%d repetições; leitura guardada: média de %d chamadas\n", repeticoes, kLeiturasGuardadas);
    for (const Tabela& t : tabelas) {
      std::vector<double> primeira, guardada;
      for (int r = 0; r < repeticoes; ++r) {
        // Empties the cache, which makes the next read go to the database. The timer starts only
        // afterwards.
        TParametrosBO::DestroyInstancia();
        QElapsedTimer tempo;
        tempo.start();
        if (!t.ler()) throw EErro(QStringLiteral("%1 sem linha").arg(QLatin1String(t.nome)));
        // First reads are kept in milliseconds (1,500,000 ns becomes 1.5), cached ones below in
        // nanoseconds per call.
        primeira.push_back(tempo.nsecsElapsed() / 1e6);
        tempo.restart();
        for (int i = 0; i < kLeiturasGuardadas; ++i) t.ler();
        guardada.push_back(double(tempo.nsecsElapsed()) / kLeiturasGuardadas);
      }
      std::printf("%-8s primeira leitura: mediana %7.3f ms (mín %7.3f ms)   leitura guardada: mediana %6.1f ns\n", t.nome,
                  mediana(primeira), *std::min_element(primeira.begin(), primeira.end()), mediana(guardada));
    }
    // The service is released before the connection it read through.
    TParametrosBO::DestroyInstancia();
    TConexao::get()->descartarConexao();
    return 0;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
