// The payable-movement queries over the million-payable data set
// (UDadosGrandesPagar): the supplier movements (query and report rows, each
// converted) and the period report in both orders, printed into a page kept
// in memory, against the same statement prepared bare on the client
// library with every row fetched and decoded.
//
//   bench_movimentos_pagar [--benchmark_filter=...]
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "payables/queries/UMovFornecDados.h"
#include "payables/queries/URlMvDiaDados.h"
#include "reporting/textprint/UPrintFast.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <algorithm>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

TConexaoBanco* g_bmCn = nullptr;
TAnexoDireto* g_bmAnexo = nullptr;
QString g_bmFornec;

TFiltroMovFornec bmFiltroFornec()
{
  TFiltroMovFornec f;
  f.CodFornec = g_bmFornec;
  return f;
}

void BM_FornecPrograma(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  size_t n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  for (auto _ : state) n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  state.counters["linhas"] = double(n);
}

void BM_FornecRelatorio(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  size_t n = 0;
  for (auto _ : state) {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    const auto linhas = TMovFornecDados::FLinhas(g_bmCn, f);
    TImpressaoMovFornec imp(&motor, g_bmCn);
    imp.PImprime(f, QStringLiteral("FORNECEDOR"), linhas);
    n = linhas.size();
  }
  state.counters["linhas"] = double(n);
}

void BM_FornecSqlNu(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  const QMap<QString, QVariant> v = {{"PCODFORNEC", f.CodFornec}, {"PCODEMPRESAINI", f.CodEmpresaIni},
                                     {"PCODEMPRESAFIM", f.CodEmpresaFim}, {"PDATAINI", f.DataIni},
                                     {"PDATAFIM", f.DataFim}};
  size_t n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  for (auto _ : state) n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

TFiltroRlMvDia bmFiltroPeriodo(int ordem, bool mes)
{
  TFiltroRlMvDia f;
  f.Ordem = ordem;
  if (mes) {
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
  }
  return f;
}

void BM_PeriodoPrograma(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  int n = 0;
  for (auto _ : state) {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    TRlMvDiaDados rel(&motor, g_bmCn);
    n = rel.PImprime(f);
  }
  state.counters["linhas"] = double(n);
}

void BM_PeriodoSqlNu(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  const QMap<QString, QVariant> v = {{"PCODEMPRESAINI", f.CodEmpresaIni}, {"PCODEMPRESAFIM", f.CodEmpresaFim},
                                     {"PDATAINI", f.DataIni}, {"PDATAFIM", f.DataFim}};
  size_t n = 0;
  for (auto _ : state) n = g_bmAnexo->linhas(TRlMvDiaDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  g_bmCn = cn.get();
  // The print settings are read on the program's classic database.
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  db->setCaminhoBanco(g_banco);
  db->setUsuario("SYSDBA");
  db->setSenha("masterkey");
  db->conectar();
  TAnexoDireto anexo;
  g_bmAnexo = &anexo;
  {
    // The supplier with the most movements.
    TConsulta q(g_bmCn);
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC FROM MOVIPAG GROUP BY CODFORNEC ORDER BY COUNT(*) DESC"));
    q.Open();
    g_bmFornec = q.Fields(0).AsString();
  }
  benchmark::RegisterBenchmark("MovFornec/programa", BM_FornecPrograma)->Unit(benchmark::kMillisecond)->Iterations(10);
  benchmark::RegisterBenchmark("MovFornec/relatorio", BM_FornecRelatorio)->Unit(benchmark::kMillisecond)->Iterations(10);
  benchmark::RegisterBenchmark("MovFornec/sql_nu", BM_FornecSqlNu)->Unit(benchmark::kMillisecond)->Iterations(10);
  for (int ordem : {0, 1})
    for (bool mes : {true, false}) {
      const std::string s = std::string(ordem ? "data" : "fornecedor") + (mes ? "/mes" : "/tudo");
      benchmark::RegisterBenchmark(("Periodo/programa/" + s).c_str(), BM_PeriodoPrograma, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(mes ? 3 : 1);
      benchmark::RegisterBenchmark(("Periodo/sql_nu/" + s).c_str(), BM_PeriodoSqlNu, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(mes ? 3 : 1);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
