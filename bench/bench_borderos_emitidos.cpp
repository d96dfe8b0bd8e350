// The report of issued borderôs over a million payables (UDadosGrandesPagar,
// copied once and with part of its open payables placed in borderôs and
// payment authorisations): the program's path (the report's lines built to
// the end) against the same statement prepared bare on the client library,
// every row fetched and decoded. Cases: one branch one month, all branches
// one month, every branch and every due date (both filters left blank).
//
//   bench_borderos_emitidos [--benchmark_filter=...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "payables/bordero/UBordero.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

using namespace apoio_bench;

struct TBeCaso {
  const char* nome;
  QString empIni, empFim;
  QDate ini, fim;
  int iteracoes;
};

const TBeCaso kBeCasos[] = {
  {"filial_mes", "37", "37", {2024, 3, 1}, {2024, 3, 31}, 10},
  {"todas_filiais_mes", "00", "99", {2024, 3, 1}, {2024, 3, 31}, 5},
  {"tudo", "00", "99", {1901, 1, 1}, {2999, 1, 1}, 3},
};

TConexaoBanco* g_beCn = nullptr;
TAnexoDireto* g_beAnexo = nullptr;

// The set's copy with numbers: every open payable in a borderô of up to 20
// documents of its branch, every seventh of them in a payment authorisation
// instead. Written once; later runs find it.
QString beGaranteCopia()
{
  const QString origem = dados_grandes_pagar::FGaranteDados();
  const QString copia = QFileInfo(origem).absolutePath() + QStringLiteral("/pagar-1m-borderos.fdb");
  const QString pronto = copia + QStringLiteral(".pronto");
  if (QFileInfo::exists(copia) && QFileInfo::exists(pronto) &&
      QFileInfo(pronto).lastModified() >= QFileInfo(origem).lastModified())
    return copia;
  QFile::remove(copia);
  QFile::remove(pronto);
  if (!QFile::copy(origem, copia)) {
    std::fprintf(stderr, "não copiou %s\n", qPrintable(origem));
    std::exit(1);
  }
  QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  g_banco = copia;
  auto cn = conectar("CnBeCopia");
  cn->iniciarTransacao();
  executa(cn.get(), "UPDATE DOCUPAG SET EMITIUAP = 'T', NUMEROAP = 'BO' || LPAD(CAST(CAST(FLOOR(CAST(CODDOCTO AS INTEGER) / 20) "
                    "AS INTEGER) AS VARCHAR(10)), 10, '0') WHERE TRIM(CODDOCTO) SIMILAR TO '[0-9]+' AND SITUACAO = '1' "
                    "AND MOD(CAST(CODDOCTO AS INTEGER), 7) <> 0");
  executa(cn.get(), "UPDATE DOCUPAG SET EMITIUAP = 'S', NUMEROAP = 'AP' || LPAD(CAST(CAST(CODDOCTO AS INTEGER) AS "
                    "VARCHAR(10)), 10, '0') WHERE TRIM(CODDOCTO) SIMILAR TO '[0-9]+' AND SITUACAO = '1' "
                    "AND MOD(CAST(CODDOCTO AS INTEGER), 7) = 0");
  cn->confirmar();
  executa(cn.get(), "SET STATISTICS INDEX DOCUPAG_IDX1");
  cn.reset();
  QFile f(pronto);
  if (f.open(QIODevice::WriteOnly)) f.write("ok\n");
  return copia;
}

void BM_BorderosEmitidosPrograma(benchmark::State& state, const TBeCaso& c)
{
  size_t n = 0;
  const auto roda = [&] {
    const TRelatorioBorderosEmitidos r = FRelatorioBorderosEmitidos(g_beCn, c.empIni, c.empFim, c.ini, c.fim);
    n = size_t(r.Linhas.size()) - 2; // the closing empty line and page break
    benchmark::DoNotOptimize(r.Linhas.constData());
  };
  roda(); // caches warmed, not measured
  for (auto _ : state) roda();
  state.counters["linhas"] = double(n);
}

void BM_BorderosEmitidosSqlNu(benchmark::State& state, const TBeCaso& c)
{
  const QMap<QString, QVariant> valores = {
    {"PDATAINI", c.ini}, {"PDATAFIM", c.fim}, {"PE1", c.empIni}, {"PE2", c.empFim}};
  const QString sql = bordero::FSqlBorderosEmitidos();
  size_t n = g_beAnexo->linhas(sql, valores);
  for (auto _ : state) n = g_beAnexo->linhas(sql, valores);
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = beGaranteCopia();
  auto cn = conectar("CnBench");
  g_beCn = cn.get();
  TAnexoDireto anexo;
  g_beAnexo = &anexo;
  for (const TBeCaso& c : kBeCasos) {
    const std::string s = c.nome;
    benchmark::RegisterBenchmark(("BorderosEmitidos/programa/" + s).c_str(), BM_BorderosEmitidosPrograma, c)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(apoio_bench::vezes(c.iteracoes));
    benchmark::RegisterBenchmark(("BorderosEmitidos/sql_nu/" + s).c_str(), BM_BorderosEmitidosSqlNu, c)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(apoio_bench::vezes(c.iteracoes));
  }
  return apoio_bench::rodaCasos(&argc, argv);
}
