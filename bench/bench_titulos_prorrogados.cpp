// The extended-payables report over a million payables (UDadosGrandesPagar):
// the report's lines through the program's path (TConsultaTitulosProrrogados:
// the one joined statement, every row read into its line) against the same
// statement prepared bare on the client library, its parameters filled in
// their own types and every row fetched and decoded.
//
// The data set is used from a copy of its own (so that the extension
// movements added here do not change the shared file):
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench-prorrogados}/pagar-1m.fdb
// copied from /var/tmp/orvalis-bench when missing, else generated. One
// payable in ten gets an extension movement ("6") due 30 days after it.
//
//   bench_titulos_prorrogados [--benchmark_filter=...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "payables/entry/UConsultaTitulosProrrogados.h"
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <cstring>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

struct TBtCaso {
  const char* nome;
  TFiltroTitulosProrrogados filtro;
  int iteracoes;
};

const TBtCaso kBtCasos[] = {
  {"filial_mes", {"37", "37", {}, {2024, 3, 1}, {2024, 3, 31}}, 10},
  {"fornecedor_tudo", {"00", "99", "004242", {1950, 1, 1}, {2999, 1, 1}}, 10},
  {"todas_filiais_mes", {"00", "99", {}, {2024, 3, 1}, {2024, 3, 31}}, 5},
  {"todas_filiais_tudo", {"00", "99", {}, {1950, 1, 1}, {2999, 1, 1}}, 3},
};

TConexaoBanco* g_btCn = nullptr;
TAnexoDireto* g_btAnexo = nullptr;

void BM_Programa(benchmark::State& state, const TBtCaso& c)
{
  size_t n = 0;
  for (auto _ : state) {
    const auto linhas = TConsultaTitulosProrrogados::FLinhas(g_btCn, c.filtro);
    n = size_t(linhas.size());
    benchmark::DoNotOptimize(linhas);
  }
  state.counters["linhas"] = double(n);
}

void BM_SqlNu(benchmark::State& state, const TBtCaso& c)
{
  const bool comFornecedor = !c.filtro.CodFornec.isEmpty();
  const QString sql = TConsultaTitulosProrrogados::FSql(comFornecedor);
  const QMap<QString, QVariant> valores = {{"PDTVENCINI", c.filtro.DtIni},
                                           {"PDTVENCFIM", c.filtro.DtFim},
                                           {"PCODEMPRESA1", c.filtro.CodEmpresa1},
                                           {"PCODEMPRESA2", c.filtro.CodEmpresa2},
                                           {"PCODFORNEC", c.filtro.CodFornec}};
  size_t n = 0;
  for (auto _ : state) n = g_btAnexo->linhas(sql, valores);
  state.counters["linhas"] = double(n);
}

// The copy of the shared data set this bench may write to.
void btPreparaCopia()
{
  // The short mode makes its own small set (UModoCurto.h).
  if (apoio_bench::modoCurto()) return;
  const auto amb = QProcessEnvironment::systemEnvironment();
  if (amb.value(QStringLiteral("ORV_BENCH_DADOS")).isEmpty())
    qputenv("ORV_BENCH_DADOS", QByteArrayLiteral("/var/tmp/orvalis-bench-prorrogados"));
  const QString destino = dados_grandes_pagar::FCaminho();
  const QString origem = QStringLiteral("/var/tmp/orvalis-bench/pagar-1m.fdb");
  if (QFileInfo::exists(destino) || !QFileInfo::exists(origem) || QFileInfo(destino) == QFileInfo(origem)) return;
  QDir().mkpath(QFileInfo(destino).absolutePath());
  std::fprintf(stderr, "prorrogados: copiando %s\n", qPrintable(origem));
  QFile::copy(origem + QStringLiteral(".assinatura"), destino + QStringLiteral(".assinatura"));
  if (!QFile::copy(origem, destino)) QFile::remove(destino + QStringLiteral(".assinatura"));
}

// One payable in ten extended once, when no extension is there yet.
void btGaranteProrrogacoes(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '6'"));
  q.Open();
  if (q.Fields(0).AsInteger() > 0) return;
  std::fprintf(stderr, "prorrogados: gravando as prorrogações\n");
  cn->iniciarTransacao();
  executa(cn, QStringLiteral(
                "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, "
                "DT_VENCIMENTO, DT_MOVIMENTO) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, '6', 10, "
                "DT_VENCIMENTO + 30, DT_VENCIMENTO FROM DOCUPAG WHERE NUMORD LIKE '%0'"));
  cn->confirmar();
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  btPreparaCopia();
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBenchProrrogados");
  g_btCn = cn.get();
  btGaranteProrrogacoes(g_btCn);
  TAnexoDireto anexo;
  g_btAnexo = &anexo;
  // Each case read once before measuring, so that neither side pays for the cold pages.
  for (const TBtCaso& c : kBtCasos) TConsultaTitulosProrrogados::FLinhas(g_btCn, c.filtro);
  for (const TBtCaso& c : kBtCasos) {
    const std::string s = c.nome;
    benchmark::RegisterBenchmark(("TitulosProrrogados/programa/" + s).c_str(), BM_Programa, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(c.iteracoes));
    benchmark::RegisterBenchmark(("TitulosProrrogados/sql_nu/" + s).c_str(), BM_SqlNu, c)
      ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(c.iteracoes));
  }
  return apoio_bench::rodaCasos(&argc, argv);
}
