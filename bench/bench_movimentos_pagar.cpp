// The payable-movement queries over the million-payable data set
// (UDadosGrandesPagar): the supplier movements (query and report rows, each
// converted) and the period report in both orders, printed into a page kept
// in memory, against the same statement prepared bare on the client
// library with every row fetched and decoded.
//
//   bench_movimentos_pagar [--benchmark_filter=...]
#include "UModoCurto.h"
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
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using namespace Firebird;

namespace {

using namespace apoio_bench;

// Shared state for the benchmark functions, which receive only the state and their registered
// arguments. main fills all three before any case runs. The two pointers do not own what they
// point to: the connection and the direct attachment are locals of main and live until rodaCasos
// has returned.
TConexaoBanco* g_bmCn = nullptr;
TAnexoDireto* g_bmAnexo = nullptr;
QString g_bmFornec;

// Sets only the supplier and leaves the other fields at the defaults of TFiltroMovFornec. The
// three supplier cases all build their filter here, so they ask for the same rows.
TFiltroMovFornec bmFiltroFornec()
{
  TFiltroMovFornec f;
  f.CodFornec = g_bmFornec;
  return f;
}

// Times FLinhas alone, which queries and converts the rows without printing them.
void BM_FornecPrograma(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  // This first call lies outside the measured loop, so the one-off costs of a first execution stay
  // out of the time. BM_FornecSqlNu does the same, which keeps the two comparable.
  size_t n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  for (auto _ : state) n = TMovFornecDados::FLinhas(g_bmCn, f).size();
  state.counters["linhas"] = double(n);
}

// Times the whole report: engine set-up, query, conversion and printing all happen inside the
// loop. Subtracting the time of BM_FornecPrograma gives roughly the share of the printing.
void BM_FornecRelatorio(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  size_t n = 0;
  for (auto _ : state) {
    // A new engine for each pass, so no pass prints into the content left by the one before. Both
    // flags are set before anything is printed.
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    const auto linhas = TMovFornecDados::FLinhas(g_bmCn, f);
    // The printer holds the address of the engine, so it is declared after it and destroyed before
    // it at the end of the pass.
    TImpressaoMovFornec imp(&motor, g_bmCn);
    imp.PImprime(f, QStringLiteral("FORNECEDOR"), linhas);
    n = linhas.size();
  }
  state.counters["linhas"] = double(n);
}

// The bare side of the supplier comparison: takes the SQL text from FSql, as written for the
// program, and hands it with its values to the direct attachment, which returns the number of
// rows.
void BM_FornecSqlNu(benchmark::State& state)
{
  const TFiltroMovFornec f = bmFiltroFornec();
  // The values go by parameter name and come from the same filter that chooses the SQL text. The
  // map is built once, outside the measured loop, while FSql is called again on each pass and so
  // counts in the time.
  const QMap<QString, QVariant> v = {{"PCODFORNEC", f.CodFornec}, {"PCODEMPRESAINI", f.CodEmpresaIni},
                                     {"PCODEMPRESAFIM", f.CodEmpresaFim}, {"PDATAINI", f.DataIni},
                                     {"PDATAFIM", f.DataFim}};
  size_t n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  for (auto _ : state) n = g_bmAnexo->linhas(TMovFornecDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

// With mes the period is March 2024, from the 1st to the 31st; without it the dates stay at the
// filter's defaults. The order is passed on as given: main labels 0 as "fornecedor" and 1 as
// "data".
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

// Times the period report from query to printed page. Unlike the supplier cases there is no pass
// before the loop, so the first execution is part of the measured time, here and in
// BM_PeriodoSqlNu alike.
void BM_PeriodoPrograma(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  int n = 0;
  for (auto _ : state) {
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    motor.GerarRelatorioMemoria = true;
    TRlMvDiaDados rel(&motor, g_bmCn);
    // PImprime both queries and prints, and its return value is what the case reports as the row
    // count.
    n = rel.PImprime(f);
  }
  state.counters["linhas"] = double(n);
}

void BM_PeriodoSqlNu(benchmark::State& state, int ordem, bool mes)
{
  const TFiltroRlMvDia f = bmFiltroPeriodo(ordem, mes);
  // Only the branch range and the dates are bound. The order is not a parameter: it reaches the
  // statement through the filter given to FSql.
  const QMap<QString, QVariant> v = {{"PCODEMPRESAINI", f.CodEmpresaIni}, {"PCODEMPRESAFIM", f.CodEmpresaFim},
                                     {"PDATAINI", f.DataIni}, {"PDATAFIM", f.DataFim}};
  size_t n = 0;
  for (auto _ : state) n = g_bmAnexo->linhas(TRlMvDiaDados::FSql(f), v);
  state.counters["linhas"] = double(n);
}

// Numbers 0 .. 10^casas - 1 as a derived table with the column N.
QString bmNumeros(int casas)
{
  // RDB$DATABASE holds exactly one row, so each SELECT yields one digit and the union yields the
  // ten rows 0 to 9.
  const QString digito = QStringLiteral("(SELECT 0 AS D FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE UNION ALL "
                                        "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL "
                                        "SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL "
                                        "SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE UNION ALL "
                                        "SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE)");
  QStringList termos, fontes;
  // One copy of the digit table per decimal place, each under its own alias and weighted by its
  // power of ten. With casas = 2 the sum is D0.D * 1 + D1.D * 10 and the cross join gives 100
  // rows, N from 0 to 99. casas must be at least 1, or the select list would be empty.
  for (int i = 0; i < casas; ++i) {
    termos << QStringLiteral("D%1.D * %2").arg(i).arg(qint64(std::pow(10, i)));
    fontes << digito + QStringLiteral(" D%1").arg(i);
  }
  return QStringLiteral("(SELECT ") + termos.join(QStringLiteral(" + ")) + QStringLiteral(" AS N FROM ") +
         fontes.join(QStringLiteral(" CROSS JOIN ")) + QStringLiteral(")");
}

// The busiest supplier of the period: 100,000 payables of one supplier over
// the branches, one in ten in a second currency quoted every day, each with
// its entry and every other one liquidated. Written once into the data file
// (the rows are recognised by the supplier code on later runs).
const char* const kBmFornecConcentrado = "999999";

// Writes the concentrated supplier's data unless it is already there. All inserts commit together,
// so finding one payable of this supplier is enough to know that its movements were written too.
void bmGaranteFornecedorConcentrado(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(QString::fromLatin1(kBmFornecConcentrado));
  q.Open();
  if (q.Fields(0).AsInteger() > 0) return;
  // 1,000 documents in the short mode.
  const int digitos = apoio_bench::tamanho(5, 3);
  std::fprintf(stderr, "fornecedor concentrado: gravando %s documentos\n", digitos == 5 ? "100000" : "1000");
  // The payables follow the size chosen above, but the quotes always take four digits: they need N
  // up to 1199, which three digits could not reach.
  const QString n5 = bmNumeros(digitos), n4 = bmNumeros(4);
  // Source of the payables and of both kinds of movement, so the three inserts agree on key, date
  // and value. For N = 12345: branch '45', document 'G00012345', issue date 515 days after
  // 2023-01-01 (12345 * 37 modulo 730), value 100 + 2372 * 0.5 = 1286. As 37 and 730 share no
  // factor, the issue dates pass through all 730 days before repeating.
  const QString docs =
    QStringLiteral("SELECT LPAD(MOD(N, 100), 2, '0') AS EMP, 'G' || LPAD(N, 8, '0') AS DOC, N,"
                   " DATEADD(MOD(N * 37, 730) DAY TO CAST('2023-01-01' AS TIMESTAMP)) AS EMISSAO,"
                   " 100 + MOD(N, 9973) * 0.5 AS VALOR FROM ") + n5 + QStringLiteral(" X");
  // Run in this order. The quotes span 1,200 days from 2022-12-01, which covers every issue and
  // due date, and NOT EXISTS skips days already quoted. NUMORD keeps the movements apart: the
  // entry of document N takes 2N, the same number as the payable, and the liquidation takes 2N +
  // 1. For N = 8 these end in 16 and 17. Only even N are liquidated, matching the paid value and
  // SITUACAO '2' in DOCUPAG.
  const QStringList comandos = {
    QStringLiteral("UPDATE OR INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, CGCCPF) VALUES ('%1', "
                   "'FORNECEDOR CONCENTRADO LTDA', '001', '19999999000199') MATCHING (CODFORNEC)"),
    QStringLiteral("UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', "
                   "'DOLAR', 'M') MATCHING (CODMOEDA)"),
    QStringLiteral("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) SELECT '02', "
                   "DATEADD(N DAY TO CAST('2022-12-01' AS TIMESTAMP)), 5 + MOD(N, 50) / 100.0 FROM ") + n4 +
      QStringLiteral(" X WHERE N < 1200 AND NOT EXISTS (SELECT 1 FROM VLMOEDA V WHERE V.CODMOEDA = '02' AND "
                     "V.DATACOTACAO = DATEADD(N DAY TO CAST('2022-12-01' AS TIMESTAMP)))"),
    QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, "
                   "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, "
                   "HISTORICO, CODOPER, NUMORD, CENTROCUSTO, ORDEM) SELECT EMP, 'DP', DOC, '%1', "
                   "IIF(MOD(N, 10) = 0, '02', '01'), VALOR, 0, IIF(MOD(N, 2) = 0, VALOR, 0), 0, EMISSAO, EMISSAO, "
                   "DATEADD(30 DAY TO EMISSAO), IIF(MOD(N, 2) = 0, '2', '1'), 'M', '1010000', 'COMPRA ' || DOC, '001', "
                   "'9' || LPAD(N * 2, 11, '0'), 'CC0', '1' FROM (") + docs + QStringLiteral(") A"),
    QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
                   "DT_VENCIMENTO, VALORDESC, VALORMOV, JUROSMULTA, SIST_MANU, CONTACXA, USUARIO, CODOPER, ESTORNADO) "
                   "SELECT EMP, 'DP', DOC, '%1', '9' || LPAD(N * 2, 11, '0'), '1', EMISSAO, DATEADD(30 DAY TO EMISSAO), "
                   "0, VALOR, 0, 'M', '1010000', 'ADMIN', '001', 'N' FROM (") + docs + QStringLiteral(") A"),
    QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
                   "DT_VENCIMENTO, VALORDESC, VALORMOV, JUROSMULTA, SIST_MANU, CONTACXA, USUARIO, CODOPER, ESTORNADO) "
                   "SELECT EMP, 'DP', DOC, '%1', '9' || LPAD(N * 2 + 1, 11, '0'), '4', DATEADD(30 DAY TO EMISSAO), "
                   "DATEADD(30 DAY TO EMISSAO), 0, VALOR, 0, 'M', '1010000', 'ADMIN', '001', 'N' FROM (") + docs +
      QStringLiteral(") A WHERE MOD(N, 2) = 0"),
  };
  // One transaction for all the statements. If one fails, everything is undone and the error goes
  // on to the caller, so the next run finds no payables and starts afresh.
  cn->iniciarTransacao();
  try {
    for (const QString& sql : comandos) {
      TConsulta c(cn);
      // The two currency statements have no %1, and QString::arg warns when there is no marker to
      // replace, hence the test.
      c.setSQL(sql.contains(QLatin1String("%1")) ? sql.arg(QString::fromLatin1(kBmFornecConcentrado)) : sql);
      c.ExecSQL();
    }
    cn->confirmar();
  } catch (...) {
    cn->cancelar();
    throw;
  }
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // The path must be known before the connections below are opened on that file.
  g_banco = dados_grandes_pagar::FGaranteDados();
  auto cn = conectar("CnBench");
  g_bmCn = cn.get();
  // The print settings are read on the program's classic database.
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  db->setCaminhoBanco(g_banco);
  db->setUsuario("SYSDBA");
  db->setSenha("masterkey");
  db->conectar();
  // Must come before the choice of supplier below: in the full size this adds 150,000 movements
  // (100,000 entries and 50,000 liquidations) that take part in that count.
  bmGaranteFornecedorConcentrado(g_bmCn);
  TAnexoDireto anexo;
  g_bmAnexo = &anexo;
  {
    // The supplier with the most movements.
    TConsulta q(g_bmCn);
    // Picks the supplier by counting instead of fixing the code, so the supplier cases run on
    // whoever has the most rows. The query object lives only in this block and is gone before the
    // cases start.
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC FROM MOVIPAG GROUP BY CODFORNEC ORDER BY COUNT(*) DESC"));
    q.Open();
    g_bmFornec = q.Fields(0).AsString();
  }
  // Iterations fixes the number of passes, so the library does not look for one by itself, which
  // would take long with cases this slow.
  benchmark::RegisterBenchmark("MovFornec/programa", BM_FornecPrograma)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
  benchmark::RegisterBenchmark("MovFornec/relatorio", BM_FornecRelatorio)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
  benchmark::RegisterBenchmark("MovFornec/sql_nu", BM_FornecSqlNu)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10));
  for (int ordem : {0, 1})
    for (bool mes : {true, false}) {
      // Gives names such as "Periodo/programa/data/tudo". The program case and its bare
      // counterpart are registered one after the other under the same suffix, so their results
      // appear side by side.
      const std::string s = std::string(ordem ? "data" : "fornecedor") + (mes ? "/mes" : "/tudo");
      benchmark::RegisterBenchmark(("Periodo/programa/" + s).c_str(), BM_PeriodoPrograma, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(mes ? 3 : 1));
      benchmark::RegisterBenchmark(("Periodo/sql_nu/" + s).c_str(), BM_PeriodoSqlNu, ordem, mes)
        ->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(mes ? 3 : 1));
    }
  return apoio_bench::rodaCasos(&argc, argv);
}
