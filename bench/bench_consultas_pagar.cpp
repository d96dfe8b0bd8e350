// The payables queries over a million payables (UDadosGrandesPagar): each
// query through the program's path (its query class, the rows read to the
// end) against the same statement prepared bare on the client library, its
// parameters filled in their own types and every row fetched and decoded.
// Cases: one branch one month, one supplier one year, all branches one month
// (pre-dated cheques included where the query has them). The queries: the
// paid payables report, the paid payables query and the analytic query of
// open payables (due dates instead of payment dates).
//
//   bench_consultas_pagar [--benchmark_filter=...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "payables/queries/UConsPagosDados.h"
#include "payables/queries/UConsultaCoAPAna.h"
#include "payables/queries/UConsultaRelatPagos.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

struct TBcCaso {
  const char* nome;
  QString empIni, empFim, fornec;
  QDate ini, fim;
  bool cheques;
};

// The short mode's set has 10 branches and 100 suppliers.
const TBcCaso kBcCasos[] = {
  {"filial_mes", tamanho<QString>("37", "07"), tamanho<QString>("37", "07"), {}, {2024, 3, 1}, {2024, 3, 31}, false},
  {"fornecedor_ano", "00", "99", tamanho<QString>("004242", "000042"), {2024, 1, 1}, {2024, 12, 31}, false},
  {"todas_filiais_mes_cheques", "00", "99", {}, {2024, 3, 1}, {2024, 3, 31}, true},
};

TFiltroRelatPagos bcFiltroRelat(const TBcCaso& c)
{
  TFiltroRelatPagos f;
  f.CodEmpresaIni = c.empIni;
  f.CodEmpresaFim = c.empFim;
  f.CodFornec = c.fornec;
  f.DataIni = c.ini;
  f.DataFim = c.fim;
  f.IncluiCheques = c.cheques;
  return f;
}

QMap<QString, QVariant> bcValoresRelat(const TFiltroRelatPagos& f)
{
  return {{"PCODEMPINI", f.CodEmpresaIni}, {"PCODEMPFIM", f.CodEmpresaFim}, {"PCODFORNEC", f.CodFornec},
          {"PDATAMOVINI", f.DataIni},      {"PDATAMOVFIM", f.DataFim},      {"PDATAVENINI", f.VencIni},
          {"PDATAVENFIM", f.VencFim},      {"PDATAEMIINI", f.EmissaoIni},   {"PDATAEMIFIM", f.EmissaoFim}};
}

TFiltroConsPagos bcFiltroCons(const TBcCaso& c)
{
  TFiltroConsPagos f;
  f.CodEmpresaIni = c.empIni;
  f.CodEmpresaFim = c.empFim;
  f.CodFornec = c.fornec;
  f.DataIni = c.ini;
  f.DataFim = c.fim;
  f.IncluiCheques = c.cheques;
  return f;
}

QMap<QString, QVariant> bcValoresCons(const TFiltroConsPagos& f)
{
  return {{"PCODEMPRESAINI", f.CodEmpresaIni}, {"PCODEMPRESAFIM", f.CodEmpresaFim}, {"PCODFORNEC", f.CodFornec},
          {"PDT_MOVINI", f.DataIni},           {"PDT_MOVFIM", f.DataFim}};
}

// One connection of the program and one bare attachment for the whole run.
TConexaoBanco* g_cn = nullptr;
TAnexoDireto* g_anexo = nullptr;

void BM_RelatPagosPrograma(benchmark::State& state, const TBcCaso& c)
{
  TConexaoBanco* cn = g_cn;
  const TFiltroRelatPagos f = bcFiltroRelat(c);
  size_t n = 0;
  const auto roda = [&] {
    TConsulta q(cn);
    TConsultaRelatPagos::PAbre(q, f);
    double total = 0;
    n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n)
      if (TConsultaRelatPagos::FLinhaConta(q, f)) total += TConsultaRelatPagos::FValor(q);
    benchmark::DoNotOptimize(total);
  };
  roda();  // caches warmed, not measured
  for (auto _ : state) roda();
  state.counters["linhas"] = double(n);
}

void BM_RelatPagosSqlNu(benchmark::State& state, const TBcCaso& c)
{
  TAnexoDireto& a = *g_anexo;
  const TFiltroRelatPagos f = bcFiltroRelat(c);
  const QString sql = TConsultaRelatPagos::FSql(f);
  size_t n = a.linhas(sql, bcValoresRelat(f));
  for (auto _ : state) n = a.linhas(sql, bcValoresRelat(f));
  state.counters["linhas"] = double(n);
}

void BM_ConsPagosPrograma(benchmark::State& state, const TBcCaso& c)
{
  TConexaoBanco* cn = g_cn;
  const TFiltroConsPagos f = bcFiltroCons(c);
  size_t n = 0;
  const auto roda = [&] {
    double total = 0;
    n = TConsPagosDados::FCarrega(cn, f, total).size();
    benchmark::DoNotOptimize(total);
  };
  roda();
  for (auto _ : state) roda();
  state.counters["linhas"] = double(n);
}

void BM_ConsPagosSqlNu(benchmark::State& state, const TBcCaso& c)
{
  TAnexoDireto& a = *g_anexo;
  const TFiltroConsPagos f = bcFiltroCons(c);
  size_t n = 0;
  const auto roda = [&] {
    n = a.linhas(TConsPagosDados::FSqlPagamentos(f), bcValoresCons(f));
    if (f.IncluiCheques) n += a.linhas(TConsPagosDados::FSqlCheques(f), bcValoresCons(f));
  };
  roda();
  for (auto _ : state) roda();
  state.counters["linhas"] = double(n);
}

TFiltroCoAPAna bcFiltroAberto(const TBcCaso& c)
{
  TFiltroCoAPAna f;
  f.CodEmpresa1 = c.empIni;
  f.CodEmpresa2 = c.empFim;
  f.CodFornec = c.fornec;
  f.DataIni = c.ini;
  f.DataFim = c.fim;
  f.ChequePre = c.cheques;
  return f;
}

void BM_CoAPAnaPrograma(benchmark::State& state, const TBcCaso& c)
{
  const TFiltroCoAPAna f = bcFiltroAberto(c);
  size_t n = 0;
  const auto roda = [&] {
    double total = 0;
    n = size_t(FLinhasCoAPAna(g_cn, f, &total).size());
    benchmark::DoNotOptimize(total);
  };
  roda();
  for (auto _ : state) roda();
  state.counters["linhas"] = double(n);
}

void BM_CoAPAnaSqlNu(benchmark::State& state, const TBcCaso& c)
{
  TAnexoDireto& a = *g_anexo;
  const TFiltroCoAPAna f = bcFiltroAberto(c);
  const QMap<QString, QVariant> valores = {{"PCODEMPRESA1", f.CodEmpresa1}, {"PCODEMPRESA2", f.CodEmpresa2},
                                           {"PCODFORNEC", f.CodFornec},     {"PDATAINI", f.DataIni},
                                           {"PDATAFIM", f.DataFim}};
  size_t n = a.linhas(FSqlCoAPAna(f), valores);
  for (auto _ : state) n = a.linhas(FSqlCoAPAna(f), valores);
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  g_cn = cn.get();
  TAnexoDireto anexo;
  g_anexo = &anexo;
  // --sql=FILE: a statement of the file (values written in it) run bare and
  // timed, to study a plan.
  if (argc > 1 && QByteArray(argv[1]).startsWith("--sql=")) {
    QFile f(QString::fromLocal8Bit(argv[1] + 6));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QString sql = QString::fromUtf8(f.readAll());
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer t;
      t.start();
      const size_t n = anexo.linhas(sql, {});
      std::printf("%zu linhas em %lld ms\n", n, qint64(t.elapsed()));
    }
    return 0;
  }
  for (const TBcCaso& c : kBcCasos) {
    const int it = c.cheques ? 3 : 10;
    const std::string s = c.nome;
    benchmark::RegisterBenchmark(("RelatPagos/programa/" + s).c_str(), BM_RelatPagosPrograma, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
    benchmark::RegisterBenchmark(("RelatPagos/sql_nu/" + s).c_str(), BM_RelatPagosSqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
    benchmark::RegisterBenchmark(("ConsPagos/programa/" + s).c_str(), BM_ConsPagosPrograma, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
    benchmark::RegisterBenchmark(("ConsPagos/sql_nu/" + s).c_str(), BM_ConsPagosSqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
    benchmark::RegisterBenchmark(("CoAPAna/programa/" + s).c_str(), BM_CoAPAnaPrograma, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
    benchmark::RegisterBenchmark(("CoAPAna/sql_nu/" + s).c_str(), BM_CoAPAnaSqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(it));
  }
  // The paid payables query leaves out the reversals its statement brings.
  apoio_bench::casosSemConferencia().push_back("ConsPagos");
  return apoio_bench::rodaCasos(&argc, argv);
}
