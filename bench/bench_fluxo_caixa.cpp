// The cash-flow views over a million payables and a million receivables
// (UDadosGrandesReceber): the calendar and the day detail of the busiest
// month, the daily flow by cash account over everything, the general account
// balance (synthetic and analytic, every account checked) and the analytic
// cash flow (gathering plus printout, gathering plus spreadsheet), each
// through the program's path against the bare statements of the same sources
// on the client library with every row fetched and decoded. Each case timed
// 3 times, the best kept; the quotation reads of one run are printed. The
// analytic balance's two sides must give as many rows (else the exit status
// is 1).
//
//   ORV_BENCH_DADOS=/pasta [ORV_BENCH_ATUALIZAR=1] [ORV_BENCH_VEZES=n] taskset -c 2,3 bench_fluxo_caixa [caso...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosCentrosCusto.h"
#include "UDadosGrandesPagar.h"
#include "UDadosGrandesReceber.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "payables/cashflow/UFluCxDiaDados.h"
#include "payables/cashflow/UFluxoAnalitico.h"
#include "payables/cashflow/UFluxoCaixaDados.h"
#include "payables/cashflow/USaldoGeralContas.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using namespace apoio_bench;
using TValores = QMap<QString, QVariant>;

// Processor time of the whole process (every thread, the engine's included), in ms.
qint64 fxProcessador()
{
  // Whole milliseconds, rounded down: 2 s and 345,678,901 ns give 2345. Only the difference of two
  // readings means anything, and as it adds up the time of all the threads, it can exceed the
  // elapsed time of the same stretch.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Several paths measured in turns: each round runs every one of them once,
// so a slow spell of the machine falls on all of them alike instead of on
// whichever was being measured; the best of each is kept.
std::vector<qint64> fxMedeEmTurnos(const std::vector<std::pair<QByteArray, std::function<size_t()>>>& caminhos,
                                   int rodadas = apoio_bench::vezes(5))
{
  // -1 stands for "not measured yet", since 0 ms is a valid time; the first round then replaces it
  // whatever it took. With zero rounds the -1 stays, is printed and is returned to the caller.
  std::vector<qint64> melhor(caminhos.size(), -1), melhorCpu(caminhos.size(), -1);
  std::vector<size_t> n(caminhos.size(), 0);
  for (int r = 0; r < rodadas; ++r)
    for (size_t i = 0; i < caminhos.size(); ++i) {
      // The clock starts before the first processor reading and stops before the second, so
      // nothing but the path and one reading falls inside the elapsed time. The path's result is
      // overwritten in each round: the row count printed is that of the last round, not that of
      // the best one.
      QElapsedTimer t;
      t.start();
      const qint64 cpu0 = fxProcessador();
      n[i] = caminhos[i].second();
      const qint64 ms = t.elapsed(), cpu = fxProcessador() - cpu0;
      // The best elapsed time and the best processor time are kept apart, so the two printed for a
      // path may come from different rounds. With rounds of 120 ms (cpu 90) and 110 ms (cpu 95)
      // the line shows 110 ms and cpu 90.
      if (melhor[i] < 0 || ms < melhor[i]) melhor[i] = ms;
      if (melhorCpu[i] < 0 || cpu < melhorCpu[i]) melhorCpu[i] = cpu;
    }
  for (size_t i = 0; i < caminhos.size(); ++i)
    std::printf("%-34s %8lld ms (cpu %lld ms)  %zu linhas\n", caminhos[i].first.constData(), qint64(melhor[i]),
                qint64(melhorCpu[i]), n[i]);
  std::fflush(stdout);
  // Only the elapsed times go back, in the order the paths were given; callers index them by
  // position. The processor times exist only in the printed lines.
  return melhor;
}

// How many times the general balance's sides run: ORV_BENCH_VEZES, else `normal`.
int fxVezes(int normal)
{
  // The variable reads as 0 when it is unset or not a number, so those cases, like a zero or
  // negative value, fall back to `normal` scaled by the short mode.
  const int n = qEnvironmentVariableIntValue("ORV_BENCH_VEZES");
  return n > 0 ? n : apoio_bench::vezes(normal);
}

// One path measured by itself, as a list of one, so front() has an element to return. The sides
// timed this way run one after the other rather than in turns.
qint64 fxMede(const char* nome, const std::function<size_t()>& f, int vezes = apoio_bench::vezes(3))
{
  return fxMedeEmTurnos({{QByteArray(nome), f}}, vezes).front();
}

void fxRazao(const char* nome, qint64 programa, qint64 nu)
{
  std::printf("%-34s %8.2fx\n", nome, nu > 0 ? double(programa) / double(nu) : 0.0);
  std::fflush(stdout);
}

// What is still open of a receivable: 100 with 10 of discount, 30 paid and 5 returned leaves 55.
// Each column goes through COALESCE because a single null would make the whole difference null,
// and SUM would then skip the document. The columns carry the table name, so a statement using
// this must not give DOCUREC an alias.
const char* const kFxAbertoRec =
  "COALESCE(DOCUREC.VALORDOCTO, 0) - COALESCE(DOCUREC.VALORDESC, 0) - COALESCE(DOCUREC.VALORPAGO, 0)"
  " - COALESCE(DOCUREC.VALORDEVOL, 0)";
// The payable's counterpart has no returned value and adds the interest and fine: 100 with 40
// paid, 5 of discount and 3 of interest leaves 58. It too needs DOCUPAG without an alias.
const char* const kFxAbertoPag =
  "COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)"
  " + COALESCE(DOCUPAG.JUROSMULTA, 0)";

// Issued cheques of branch "ZZ" count whatever the branch range.
QString fxZZ(const char* tabela)
{
  // The name is wrapped in QByteArray so that the text is compared and not the pointers. The piece
  // begins with OR, so the caller must keep it inside the parentheses of the branch range: AND
  // binds tighter, and without them the cheques of the ordinary branches would escape the date and
  // LANCADO conditions.
  return QByteArray(tabela) == "PREDATA" ? QStringLiteral(" OR CODEMPRESA = 'ZZ'") : QString();
}

// The calendar's four grouped sums of a period, run bare.
size_t fxCalendarioNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  // "00" to "99" takes in the branches with two digits. "ZZ" sorts after "99" as text and stays
  // outside the range, which is why the issued cheques have to name it separately.
  const TValores v{{"PCODEMPRESA1", "00"}, {"PCODEMPRESA2", "99"}, {"PDATAINI", ini}, {"PDATAFIM", fim}};
  size_t n = 0;
  // Grouping by currency as well as by due date keeps apart what has to be converted at different
  // quotations. The row count is therefore one per pair of day and currency: two currencies
  // falling due on one day count 2.
  n += a.linhas(QStringLiteral("SELECT DOCUREC.DT_VENCIMENTO, DOCUREC.CODMOEDA, SUM(%1) FROM DOCUREC"
                               " WHERE DOCUREC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUREC.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUREC.SITUACAO IN ('1', '3', '5') GROUP BY DOCUREC.DT_VENCIMENTO, DOCUREC.CODMOEDA")
                  .arg(QLatin1String(kFxAbertoRec)),
                v);
  // The payables take the situations '1' and '3' only, while the receivables above also take '5'.
  n += a.linhas(QStringLiteral("SELECT DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA, SUM(%1) FROM DOCUPAG"
                               " WHERE DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUPAG.SITUACAO IN ('1', '3') GROUP BY DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA")
                  .arg(QLatin1String(kFxAbertoPag)),
                v);
  // The cheques are summed by entry date and have no currency here, so each day gives a single
  // row. A null LANCADO counts as 'N'; it needs its own test because a comparison with null is
  // never true.
  n += a.linhas(QStringLiteral("SELECT DT_ENTRADA, SUM(VLRCHEQUE) FROM PRETERC WHERE CODEMPRESA BETWEEN :PCodEmpresa1"
                               " AND :PCodEmpresa2 AND DT_ENTRADA BETWEEN :PDataIni AND :PDataFim"
                               " AND (LANCADO = 'N' OR LANCADO IS NULL) GROUP BY DT_ENTRADA"),
                v);
  n += a.linhas(QStringLiteral("SELECT DT_ENTRADA, SUM(VLRCHEQUE) FROM PREDATA WHERE (CODEMPRESA BETWEEN :PCodEmpresa1"
                               " AND :PCodEmpresa2 OR CODEMPRESA = 'ZZ') AND DT_ENTRADA BETWEEN :PDataIni AND :PDataFim"
                               " AND (LANCADO = 'N' OR LANCADO IS NULL) GROUP BY DT_ENTRADA"),
                v);
  return n;
}

// The day detail's lists, run bare (their sums are the same rows summed).
size_t fxDiaNu(TAnexoDireto& a, const QDate& dia)
{
  // Both ends of the period are the same day, so the BETWEEN conditions shared with the calendar
  // select just that day.
  const TValores v{{"PCODEMPRESA1", "00"}, {"PCODEMPRESA2", "99"}, {"PDATAINI", dia}, {"PDATAFIM", dia}};
  size_t n = 0;
  // One statement serves both tables. %3 is the table that holds the name and %4 the key column,
  // which must have the same name on both sides of the join (CODCLIENTE in DOCUREC and in
  // CLIENTE). The LEFT JOIN keeps a document whose customer or supplier isn't registered. All the
  // pieces go in through a single arg() call, so the text put in is not searched for placeholders
  // again.
  for (const auto& [tabela, aberto, sit, pessoa, chave] :
       {std::tuple{"DOCUREC", kFxAbertoRec, "'1', '3', '5'", "CLIENTE", "CODCLIENTE"},
        std::tuple{"DOCUPAG", kFxAbertoPag, "'1', '3'", "FORNECE", "CODFORNEC"}})
    n += a.linhas(QStringLiteral("SELECT %1.CODEMPRESA, %1.CODDOCTO, %3.NOME, %1.DT_EMISSAO, %1.DT_VENCIMENTO,"
                                 " %1.CODMOEDA, SUM(%2) FROM %1 LEFT JOIN %3 ON (%3.%4 = %1.%4)"
                                 " WHERE %1.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                                 " AND %1.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim AND %1.SITUACAO IN (%5)"
                                 " GROUP BY %1.CODEMPRESA, %1.CODDOCTO, %3.NOME, %1.DT_EMISSAO, %1.DT_VENCIMENTO,"
                                 " %1.CODMOEDA")
                    .arg(QLatin1String(tabela), QLatin1String(aberto), QLatin1String(pessoa), QLatin1String(chave),
                         QLatin1String(sit)),
                  v);
  // For PRETERC the %2 is replaced by nothing and the parentheses hold the plain range; for
  // PREDATA they hold the range or branch "ZZ".
  for (const char* tabela : {"PRETERC", "PREDATA"})
    n += a.linhas(QStringLiteral("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, DT_EMISSAO, DT_ENTRADA"
                                 " FROM %1 WHERE (CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2%2)"
                                 " AND DT_ENTRADA BETWEEN :PDataIni AND :PDataFim AND (LANCADO = 'N' OR LANCADO IS NULL)"
                                 " ORDER BY CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE")
                    .arg(QLatin1String(tabela), fxZZ(tabela)),
                  v);
  return n;
}

// The day's four totals, run bare.
size_t fxDiaTotaisNu(TAnexoDireto& a, const QDate& dia)
{
  const TValores v{{"PCODEMPRESA1", "00"}, {"PCODEMPRESA2", "99"}, {"PDATAINI", dia}, {"PDATAFIM", dia}};
  size_t n = 0;
  // These are the sums of the day's lists without the documents' columns and without the join for
  // the name: one row for each currency found on the day, and none when nothing falls due.
  for (const auto& [tabela, aberto, sit] : {std::tuple{"DOCUREC", kFxAbertoRec, "'1', '3', '5'"},
                                            std::tuple{"DOCUPAG", kFxAbertoPag, "'1', '3'"}})
    n += a.linhas(QStringLiteral("SELECT %1.CODMOEDA, SUM(%2) FROM %1 WHERE %1.CODEMPRESA BETWEEN :PCodEmpresa1"
                                 " AND :PCodEmpresa2 AND %1.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                                 " AND %1.SITUACAO IN (%3) GROUP BY %1.CODMOEDA")
                    .arg(QLatin1String(tabela), QLatin1String(aberto), QLatin1String(sit)),
                  v);
  // A SUM without GROUP BY gives one row even when no cheque matches, with a null in it. These two
  // statements therefore add 2 to the count on any day, whereas the program's side counts only the
  // totals that have a value.
  for (const char* tabela : {"PRETERC", "PREDATA"})
    n += a.linhas(QStringLiteral("SELECT SUM(VLRCHEQUE) FROM %1 WHERE (CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2%2)"
                                 " AND DT_ENTRADA BETWEEN :PDataIni AND :PDataFim AND (LANCADO = 'N' OR LANCADO IS NULL)")
                    .arg(QLatin1String(tabela), fxZZ(tabela)),
                  v);
  return n;
}

// The daily flow's two grouped sums, run bare.
size_t fxFluxoDiarioNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  const TValores v{{"PDATAINI", ini}, {"PDATAFIM", fim}};
  size_t n = 0;
  // The table is read under the alias D so that the same text fits both, which is why the open
  // value is written out here instead of taken from the constants above. The LEFT JOIN keeps
  // documents whose cash account is not in PCONTAS; they come with a null description.
  for (const char* tabela : {"DOCUREC", "DOCUPAG"})
    n += a.linhas(QStringLiteral("SELECT D.DT_VENCIMENTO, D.CONTACXA, D.CODMOEDA, PCONTAS.DESCRICAO,"
                                 " SUM(COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0))"
                                 " FROM %1 D LEFT JOIN PCONTAS ON (PCONTAS.CONTACX = D.CONTACXA)"
                                 " WHERE D.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim AND D.SITUACAO IN ('1', '3', '5')"
                                 " GROUP BY D.DT_VENCIMENTO, D.CONTACXA, D.CODMOEDA, PCONTAS.DESCRICAO")
                    .arg(QLatin1String(tabela)),
                  v);
  return n;
}

// The general balance's sources by issue date, every account, grouped by
// account (synthetic): receivables issued in the period and not reversed.
// The range of every branch is compared as an expression, as the program
// compares a range of several branches.
size_t fxSaldoGeralNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  const TValores v{{"E1", "00"}, {"E2", "99"}, {"DI", ini}, {"DF", fim}};
  // Builds one grouped source from the value to add up, the account column and everything from
  // FROM on. With M.VALORMOV, M.CONTACX and "FROM MOVIMEN M ..." it runs SELECT M.CONTACX,
  // SUM(M.VALORMOV) FROM MOVIMEN M ... GROUP BY M.CONTACX. The third piece must not bring a GROUP
  // BY of its own, as one is appended after it.
  const auto fonte = [&](const QString& colunas, const QString& conta, const QString& resto) {
    return a.linhas(QStringLiteral("SELECT %1, SUM(%2) %3 GROUP BY %1").arg(conta, colunas, resto), v);
  };
  size_t n = 0;
  // The interest is taken out of the movement: 110 with 10 of interest counts 100. The NOT EXISTS
  // looks at the whole document, so one movement '07' removes all its '01' movements from the sum.
  // The period is tested on the document's issue date, not on the movement's. Joining `|| ''` to
  // the branch makes it an expression, which an index on the plain column can't serve.
  n += fonte(QStringLiteral("M.VALORMOV - M.JUROSMULTA"), QStringLiteral("P.CONTACX"),
             QStringLiteral("FROM MOVIREC M JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE"
                            " AND D.CODDOCTO = M.CODDOCTO AND D.TIPODOCTO = M.TIPODOCTO"
                            " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                            " AND P.DC = 'C' AND M.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM MOVIREC X"
                            " WHERE X.TIPOMOV = '07' AND X.CODDOCTO = M.CODDOCTO AND X.CODEMPRESA = M.CODEMPRESA"
                            " AND X.CODCLIENTE = M.CODCLIENTE AND X.TIPODOCTO = M.TIPODOCTO)"
                            " AND D.DT_EMISSAO BETWEEN :DI AND :DF"));
  // The payables also take the discount out: 100 with 8 of discount and 2 of interest counts 90.
  // Their movement type is written '1', with one digit, where the receivables have '01'.
  n += fonte(QStringLiteral("M.VALORMOV - M.VALORDESC - M.JUROSMULTA"), QStringLiteral("P.CONTACX"),
             QStringLiteral("FROM MOVIPAG M JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO"
                            " AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC"
                            " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                            " AND P.DC = 'D' AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF"));
  // The shares over cost centres are read row by row, with no period and no grouping, so the count
  // of this function is not a number of accounts. The statement has no dates, hence its own pair
  // of values instead of `v`.
  n += a.linhas(QStringLiteral("SELECT CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, CENTROCUSTO, CONTACX, VALOR"
                               " FROM RATEIOCXACENTROCUSTO WHERE TIPOORIGEM = 'P' AND CODEMPRESA || '' BETWEEN :E1 AND :E2"),
                {{"E1", "00"}, {"E2", "99"}});
  n += fonte(QStringLiteral("M.VALORMOV"), QStringLiteral("M.CONTACX"),
             QStringLiteral("FROM MOVIMEN M JOIN PCONTAS P ON P.CONTACX = M.CONTACX WHERE M.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                            " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF AND M.LANCAVULSO = 'S'"));
  // The account of a bank entry is in the column CC. Branch "ZZ" is added inside the parentheses,
  // so the period and LANCAVULSO still apply to it.
  n += fonte(QStringLiteral("B.VALORMOV"), QStringLiteral("B.CC"),
             QStringLiteral("FROM MOVIBAN B JOIN PCONTAS P ON P.CONTACX = B.CC WHERE (B.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                            " OR B.CODEMPRESA = 'ZZ') AND B.DATAMOV BETWEEN :DI AND :DF AND B.LANCAVULSO = 'S'"));
  // P is the cheque (PREDATA) here and not the chart of accounts as in the other sources: the
  // account comes from the cheque itself, and PCONTAS is not joined.
  n += fonte(QStringLiteral("R.VALORRATEADO"), QStringLiteral("P.CONTACX"),
             QStringLiteral("FROM RATEIOCUSTOCH R JOIN PREDATA P ON P.CODEMPRESA = R.CODEMPRESA AND P.CODBANCO = R.CODBANCO"
                            " AND P.CODAGEN = R.CODAGEN AND P.CONTA = R.CONTA AND P.NUMCHEQUE = R.NUMCHEQUE"
                            " WHERE P.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND P.DT_EMISSAO BETWEEN :DI AND :DF"));
  n += fonte(QStringLiteral("R.VALOR"), QStringLiteral("R.CONTACXA"),
             QStringLiteral("FROM RATNFEMAT R JOIN PCONTAS P ON P.CONTACX = R.CONTACXA WHERE R.CODEMPRESA || '' BETWEEN :E1"
                            " AND :E2 AND R.DT_EMISSAO BETWEEN :DI AND :DF"));
  // Each share is reduced to the part of the document that was moved: a share of 300 in a document
  // of 1000 with a movement of 500 counts 300 * 500 / 1000 = 150. Documents with value zero are
  // left out because they would divide by zero.
  n += fonte(QStringLiteral("R.VALOR * M.VALORMOV / D.VALORDOCTO"), QStringLiteral("R.CONTACXA"),
             QStringLiteral("FROM RATDOCUPAG R JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                            " JOIN DOCUPAG D ON D.CODEMPRESA = R.CODEMPRESA AND D.TIPODOCTO = R.TIPODOCTO"
                            " AND D.CODDOCTO = R.CODDOCTO AND D.CODFORNEC = R.CODFORNEC"
                            " JOIN MOVIPAG M ON M.CODDOCTO = R.CODDOCTO AND M.TIPODOCTO = R.TIPODOCTO"
                            " AND M.CODFORNEC = R.CODFORNEC AND M.CODEMPRESA = R.CODEMPRESA"
                            " WHERE R.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND D.VALORDOCTO <> 0"
                            " AND D.DT_EMISSAO BETWEEN :DI AND :DF AND M.TIPOMOV = '1'"));
  return n;
}

// The same balance row by row (analytic), stating the rows the report
// gives: every receivable movement, and its interest row where it has
// interest; every payable movement, once per share of its document's split
// over cost centres (the shares of the documents issued in the period, read
// as the report reads them) or once when it has none, and its interest row;
// the cash book and bank entries made by hand and the bank deposits booked
// to an account; the cheque and material splits; the split payables grouped
// by document and movement day; the interest of the period's liquidations.
// The interest accounts of the data set are among the accounts checked.
size_t fxSaldoGeralAnaliticoNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  const TValores v{{"E1", "00"}, {"E2", "99"}, {"DI", ini}, {"DF", fim}};
  using TLinhas = std::vector<std::vector<TAnexoDireto::TValor>>;
  // Text for the keys below. Trimming removes the blanks that pad fixed-width columns, so the same
  // code read from two tables gives the same key. A value that is not text, a null included,
  // becomes an empty string.
  const auto texto = [](const TAnexoDireto::TValor& x) {
    const QString* s = std::get_if<QString>(&x);
    return s ? s->trimmed() : QString();
  };
  // A value that did not arrive as a double counts as 0. The interest test below relies on this: a
  // receivable with a null interest gives one row, not two.
  const auto real = [](const TAnexoDireto::TValor& x) {
    const double* d = std::get_if<double>(&x);
    return d ? *d : 0.0;
  };
  size_t n = 0;
  const TLinhas receber = a.tabela(
    QStringLiteral("SELECT M.DT_MOVIMENTO, M.CODDOCTO, M.CODCLIENTE, M.VALORMOV, M.JUROSMULTA, D.OBSERVACAO, P.CONTACX"
                   " FROM MOVIREC M JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE"
                   " AND D.CODDOCTO = M.CODDOCTO AND D.TIPODOCTO = M.TIPODOCTO"
                   " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                   " AND P.DC = 'C' AND M.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM MOVIREC X"
                   " WHERE X.TIPOMOV = '07' AND X.CODDOCTO = M.CODDOCTO AND X.CODEMPRESA = M.CODEMPRESA"
                   " AND X.CODCLIENTE = M.CODCLIENTE AND X.TIPODOCTO = M.TIPODOCTO)"
                   " AND D.DT_EMISSAO BETWEEN :DI AND :DF"),
    v);
  // Column 4 is JUROSMULTA, so the order of the columns in the SELECT above matters. Ten
  // movements, three of them with interest, count 13 rows.
  for (const auto& l : receber) n += real(l[4]) != 0 ? 2 : 1;
  // The shares by document: how many and their total (read as the report reads them).
  QHash<QString, std::pair<int, double>> partes;
  // The join starts from the documents so that only the shares of those issued in the period are
  // read. They have to be gathered before the movements are walked, because each movement looks up
  // its document here.
  for (const auto& l :
       a.tabela(QStringLiteral("SELECT R.CODEMPRESA, R.DOCUMENTO, R.TIPODOCTO, R.CODAGENTE, R.CENTROCUSTO, R.CONTACX,"
                               " R.VALOR FROM DOCUPAG D JOIN RATEIOCXACENTROCUSTO R ON R.CODEMPRESA = D.CODEMPRESA"
                               " AND R.TIPODOCTO = D.TIPODOCTO AND R.DOCUMENTO = D.CODDOCTO AND R.CODAGENTE = D.CODFORNEC"
                               " WHERE R.TIPOORIGEM = 'P' AND D.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                               " AND D.DT_EMISSAO BETWEEN :DI AND :DF"),
                v)) {
    // The key is branch, document type, document and supplier. This SELECT brings the document
    // before the type, hence the order 0, 2, 1, 3; the lookup further down must build the same
    // sequence from its own columns. A key seen for the first time starts from zero shares and a
    // zero total.
    auto& p = partes[texto(l[0]) + '|' + texto(l[2]) + '|' + texto(l[1]) + '|' + texto(l[3])];
    ++p.first;
    p.second += real(l[6]);
  }
  for (const auto& l :
       a.tabela(QStringLiteral("SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.DT_MOVIMENTO,"
                               " M.VALORMOV, M.VALORDESC, M.JUROSMULTA, D.HISTORICO, P.CONTACX, C.CENTROCUSTO"
                               " FROM MOVIPAG M JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO"
                               " AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC"
                               " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA"
                               " LEFT JOIN CENTROCUSTO C ON C.CENTROCUSTO = D.CENTROCUSTO"
                               " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                               " AND P.DC = 'D' AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF"),
                v)) {
    // This statement brings the type before the document, so the columns 0, 1, 2, 3 already follow
    // the order of the key. constFind leaves the table as it is when a document has no shares,
    // where operator[] would add an entry with none.
    const auto p = partes.constFind(texto(l[0]) + '|' + texto(l[1]) + '|' + texto(l[2]) + '|' + texto(l[3]));
    // A movement whose document is split in 3 counts 3 + 1 = 4 rows, and one without a split
    // counts 1 + 1 = 2. The interest row is added whatever JUROSMULTA holds, unlike the
    // receivables, where it depends on the value.
    n += (p != partes.constEnd() ? size_t(p->first) : 1) + 1;
  }
  n += a.linhas(QStringLiteral("SELECT M.CONTACX, M.DT_MOVIMENTO, M.NUMDOCORIG, M.HISTORICO, M.VALORMOV"
                               " FROM MOVIMEN M JOIN PCONTAS P ON P.CONTACX = M.CONTACX WHERE M.CODEMPRESA || ''"
                               " BETWEEN :E1 AND :E2 AND M.DT_MOVIMENTO BETWEEN :DI AND :DF AND M.LANCAVULSO = 'S'"),
                v);
  // Besides the entries made by hand, this takes the deposits (REFDEPOSITO = 1) that have an
  // account, which the synthetic form doesn't read. The test CC <> '' also drops a null account.
  n += a.linhas(QStringLiteral("SELECT B.CC, B.DATAMOV, B.NUMDOC, B.HISTORICO, B.VALORMOV FROM MOVIBAN B"
                               " JOIN PCONTAS P ON P.CONTACX = B.CC WHERE (B.CODEMPRESA || '' BETWEEN :E1 AND :E2"
                               " OR B.CODEMPRESA = 'ZZ') AND B.DATAMOV BETWEEN :DI AND :DF AND (B.LANCAVULSO = 'S'"
                               " OR (B.LANCAVULSO = 'N' AND B.REFDEPOSITO = 1 AND B.CC <> ''))"),
                v);
  n += a.linhas(QStringLiteral("SELECT P.CONTACX, P.DT_EMISSAO, P.NUMCHEQUE, R.VALORRATEADO FROM RATEIOCUSTOCH R"
                               " JOIN PREDATA P ON P.CODEMPRESA = R.CODEMPRESA AND P.CODBANCO = R.CODBANCO"
                               " AND P.CODAGEN = R.CODAGEN AND P.CONTA = R.CONTA AND P.NUMCHEQUE = R.NUMCHEQUE"
                               " WHERE P.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND P.DT_EMISSAO BETWEEN :DI AND :DF"),
                v);
  n += a.linhas(QStringLiteral("SELECT R.CONTACXA, R.DT_EMISSAO, R.NUMERONF, R.VALOR FROM RATNFEMAT R"
                               " JOIN PCONTAS P ON P.CONTACX = R.CONTACXA WHERE R.CODEMPRESA || '' BETWEEN :E1"
                               " AND :E2 AND R.DT_EMISSAO BETWEEN :DI AND :DF"),
                v);
  // The sum is the fraction of the document moved on one day: movements of 200 and 300 on the same
  // day, in a document of 1000, give a single row with 0.5. On two different days they give two
  // rows, since DT_MOVIMENTO is in the grouping.
  n += a.linhas(QStringLiteral("SELECT R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR,"
                               " R.CODFORNEC, M.DT_MOVIMENTO, R.HISTORICO, SUM(M.VALORMOV / D.VALORDOCTO)"
                               " FROM RATDOCUPAG R JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                               " JOIN DOCUPAG D ON D.CODEMPRESA = R.CODEMPRESA AND D.TIPODOCTO = R.TIPODOCTO"
                               " AND D.CODDOCTO = R.CODDOCTO AND D.CODFORNEC = R.CODFORNEC"
                               " JOIN MOVIPAG M ON M.CODDOCTO = R.CODDOCTO AND M.TIPODOCTO = R.TIPODOCTO"
                               " AND M.CODFORNEC = R.CODFORNEC AND M.CODEMPRESA = R.CODEMPRESA"
                               " WHERE R.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND D.VALORDOCTO <> 0"
                               " AND D.DT_EMISSAO BETWEEN :DI AND :DF AND M.TIPOMOV = '1'"
                               " GROUP BY R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR,"
                               " R.CODFORNEC, M.DT_MOVIMENTO, R.HISTORICO"),
                v);
  // The interest of the period's liquidations: none of them is an entry
  // movement, so none was booked with the payables above.
  n += a.linhas(QStringLiteral("SELECT M.JUROSMULTA, P.FIXOVARIAVEL, M.DT_MOVIMENTO, P.DESCRICAO, P.DC, M.CODDOCTO,"
                               " D.HISTORICO, D.CENTROCUSTO, F.CODFORNEC, M.CODEMPRESA, M.TIPODOCTO, M.CODFORNEC, M.NUMORD"
                               " FROM PCONTAS P JOIN DOCUPAG D ON P.CONTACX = D.CONTACXA"
                               " JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO"
                               " AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC"
                               " LEFT JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC"
                               " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND D.CONTACXA <> ''"
                               " AND (P.CONFRELGERALSALDO = 'S' OR P.CONFRELGERALSALDO IS NULL)"
                               " AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL) AND M.TIPOMOV IN ('4', '5')"
                               " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF AND M.JUROSMULTA > 0"
                               " ORDER BY M.DT_MOVIMENTO, F.NOME, M.CODDOCTO"),
                v);
  // This total is compared at the end of main with the record count of PGeraAnalitico, so a change
  // in the rows the report gives needs the same change in the counts above.
  return n;
}

// The analytic flow's four sources, run bare.
size_t fxAnaliticoNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  const TValores v{{"PCODEMPRESA1", "00"}, {"PCODEMPRESA2", "99"}, {"PDATAINI", ini}, {"PDATAFIM", fim}};
  size_t n = 0;
  // The inner join drops a receivable whose CODCART is not in CARTEIR. CONSIDERAREC <> 'N' also
  // drops a null, because comparing null gives neither true nor false and WHERE keeps only what is
  // true.
  n += a.linhas(QStringLiteral("SELECT CLIENTE.NOME, DOCUREC.CODEMPRESA, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO,"
                               " DOCUREC.DT_VENCIMENTO, DOCUREC.CODMOEDA, DOCUREC.OBSERVACAO, (%1) FROM DOCUREC"
                               " INNER JOIN CARTEIR ON CARTEIR.CODCART = DOCUREC.CODCART"
                               " LEFT JOIN CLIENTE ON DOCUREC.CODCLIENTE = CLIENTE.CODCLIENTE"
                               " WHERE DOCUREC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUREC.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUREC.SITUACAO IN ('1', '3', '5') AND CARTEIR.CONSIDERAREC <> 'N'")
                  .arg(QLatin1String(kFxAbertoRec)),
                v);
  // The open value here doesn't add the interest and fine that the calendar's expression for
  // payables does, and situation '5' is taken too. That is why the constant is not used.
  n += a.linhas(QStringLiteral("SELECT FORNECE.NOME, DOCUPAG.CODEMPRESA, DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO,"
                               " DOCUPAG.CODMOEDA, DOCUPAG.DT_VENCIMENTO, DOCUPAG.HISTORICO,"
                               " COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)"
                               " - COALESCE(DOCUPAG.VALORPAGO, 0) FROM DOCUPAG"
                               " LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC"
                               " WHERE DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUPAG.SITUACAO IN ('1', '3', '5')"),
                v);
  // Any LANCADO other than 'S' is accepted, nulls included, where the calendar asks for 'N' or
  // null. The inner join leaves out cheques whose customer is not registered.
  n += a.linhas(QStringLiteral("SELECT PRETERC.CODEMPRESA, PRETERC.NUMCHEQUE, PRETERC.CODAGEN, PRETERC.CONTA,"
                               " PRETERC.DT_ENTRADA, PRETERC.VLRCHEQUE, CLIENTE.NOME FROM PRETERC"
                               " INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = PRETERC.CODCLIENTE"
                               " WHERE PRETERC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND PRETERC.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim"
                               " AND (PRETERC.LANCADO <> 'S' OR PRETERC.LANCADO IS NULL)"),
                v);
  n += a.linhas(QStringLiteral("SELECT PREDATA.CODEMPRESA, PREDATA.NUMCHEQUE, PREDATA.CODAGEN, PREDATA.CONTA,"
                               " PREDATA.DT_ENTRADA, PREDATA.VLRCHEQUE, FORNECE.NOME FROM PREDATA"
                               " INNER JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC"
                               " WHERE (PREDATA.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " OR PREDATA.CODEMPRESA = 'ZZ') AND PREDATA.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim"
                               " AND (PREDATA.LANCADO = 'N' OR PREDATA.LANCADO IS NULL)"),
                v);
  return n;
}

// The opening balances of the analytic flow, run bare: what is open before
// the period per currency and due date, the received cheques before it, the
// bank balance of the branches' accounts and the cash balances.
size_t fxAberturaNu(TAnexoDireto& a, const QDate& ini, const QDate& fim)
{
  // Everything that fell due up to the day before the period: for one starting on 1 March 2024 the
  // range ends on 29 February. The early first date lets the same BETWEEN serve as "before".
  const TValores v{{"PCODEMPRESA1", "00"}, {"PCODEMPRESA2", "99"}, {"PDATAINI", QDate(1900, 1, 1)},
                   {"PDATAFIM", ini.addDays(-1)}};
  size_t n = 0;
  // Both sides of the join are expressions because of `|| ''`, so no index on a plain CODCART
  // column can be used for it. The due date stays in the grouping, since an amount in another
  // currency may need the quotation of its own day.
  n += a.linhas(QStringLiteral("SELECT DOCUREC.CODMOEDA, DOCUREC.DT_VENCIMENTO, SUM(%1) FROM DOCUREC"
                               " INNER JOIN CARTEIR ON (CARTEIR.CODCART || '' = DOCUREC.CODCART || '')"
                               " WHERE DOCUREC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUREC.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUREC.SITUACAO IN ('1', '3', '5') AND CARTEIR.CONSIDERAREC <> 'N'"
                               " GROUP BY DOCUREC.CODMOEDA, DOCUREC.DT_VENCIMENTO")
                  .arg(QLatin1String(kFxAbertoRec)),
                v);
  n += a.linhas(QStringLiteral("SELECT DOCUPAG.CODMOEDA, DOCUPAG.DT_VENCIMENTO, SUM(COALESCE(DOCUPAG.VALORDOCTO, 0)"
                               " - COALESCE(DOCUPAG.VALORDESC, 0) - COALESCE(DOCUPAG.VALORPAGO, 0)) FROM DOCUPAG"
                               " WHERE DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2"
                               " AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                               " AND DOCUPAG.SITUACAO IN ('1', '3', '5') GROUP BY DOCUPAG.CODMOEDA, DOCUPAG.DT_VENCIMENTO"),
                v);
  // Without GROUP BY this adds one row to the count even when there are no earlier cheques.
  n += a.linhas(QStringLiteral("SELECT SUM(VLRCHEQUE) FROM PRETERC WHERE CODEMPRESA BETWEEN :PCodEmpresa1"
                               " AND :PCodEmpresa2 AND DT_ENTRADA BETWEEN :PDataIni AND :PDataFim"
                               " AND (LANCADO <> 'S' OR LANCADO IS NULL)"),
                v);
  // Debits are subtracted and anything else is added: 500 in and 200 out give 300. COALESCE turns
  // the null sum of a branch range without movements into 0. Comparing with less than the day
  // after `fim` takes in the whole last day, even if the column carries a time. EXISTS only asks
  // whether the account is registered, so it can't repeat a movement and inflate the sum as a join
  // could.
  for (const auto& [e1, e2] : {std::pair{"00", "99"}, std::pair{"ZZ", "ZZ"}})
    n += a.linhas(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN M.DC = 'D' THEN -M.VALORMOV ELSE M.VALORMOV END), 0)"
                                 " FROM MOVIBAN M WHERE M.CODEMPRESA BETWEEN :E1 AND :E2 AND M.DATAMOV < :D"
                                 " AND EXISTS (SELECT 1 FROM CONTAS C WHERE C.CODEMPRESA = M.CODEMPRESA"
                                 " AND C.CODBANCO = M.CODBANCO AND C.CODAGEN = M.CODAGEN AND C.CONTA = M.CONTA)"),
                  {{"E1", e1}, {"E2", e2}, {"D", fim.addDays(1)}});
  // For each branch, the latest balance on or before :D. With balances on days 1, 5 and 9 and :D
  // on day 7, it takes day 5. A branch with no balance that early still gives its row, with a
  // null.
  n += a.linhas(QStringLiteral("SELECT S.CODEMPRESA, (SELECT FIRST 1 X.SALDO FROM SALDOST X WHERE X.CODEMPRESA ="
                               " S.CODEMPRESA AND X.DATASALDO <= :D ORDER BY X.DATASALDO DESC) FROM FILIAIS S"
                               " WHERE S.CODEMPRESA BETWEEN :E1 AND :E2"),
                {{"E1", "00"}, {"E2", "99"}, {"D", fim}});
  return n;
}

} // namespace

// Prepares the data file and the connections, finds the busiest month and then runs the cases
// asked for, each one printing its times and the ratio between the program and the bare
// statements. All the periods below derive from that month. The exit status depends only on the
// rows noted for the analytic balance, not on the times.
int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // ORV_BENCH_ATUALIZAR=1: data files written under an older dictionary are
  // updated in place rather than generated again.
  if (qEnvironmentVariableIntValue("ORV_BENCH_ATUALIZAR") == 1) {
    // This has to come before FGaranteDados, which is where the data is made ready and would
    // otherwise meet the older files.
    dados_centros_custo::PAtualizaArquivo(dados_grandes_pagar::FCaminho(), dados_grandes_pagar::FAssinatura());
    dados_centros_custo::PAtualizaArquivo(dados_grandes_receber::FCaminho(), dados_grandes_receber::FAssinatura());
  }
  g_banco = dados_grandes_receber::FGaranteDados();
  auto cn = conectar("CnBench");
  TConexaoBanco* db = cn.get();
  // The program-wide connection is opened by hand on the same file as `cn`. Path, user and
  // password have to be set before conectar() is called.
  TConexaoBanco* classico = TConexoesPrograma::get()->DbOrvalis();
  classico->setCaminhoBanco(g_banco);
  classico->setUsuario("SYSDBA");
  classico->setSenha("masterkey");
  classico->conectar();
  // A single attachment serves the bare side of all the cases, so opening it is outside every
  // measure.
  TAnexoDireto anexo;
  // Drops the program's own name. With no arguments left every case runs; otherwise a name must
  // match in full, so "saldo" alone selects nothing while "saldo_mes" does.
  const QStringList filtro = QCoreApplication::arguments().mid(1);
  const auto roda = [&](const QString& caso) { return filtro.isEmpty() || filtro.contains(caso); };

  // The busiest month of open receivables and payables.
  int ano = 0, mes = 0;
  {
    // The months are counted in each table and then added: 400 receivables and 300 payables in
    // March make 700 and win over 650 in April. It has to be UNION ALL, because a plain UNION
    // would merge a month that has the same count in both tables and halve it.
    TConsulta q(db);
    q.setSQL(QStringLiteral(
      "SELECT FIRST 1 A, M, SUM(N) FROM (SELECT EXTRACT(YEAR FROM DT_VENCIMENTO) A, EXTRACT(MONTH FROM DT_VENCIMENTO) M,"
      " COUNT(*) N FROM DOCUREC WHERE SITUACAO IN ('1', '3', '5') GROUP BY 1, 2 UNION ALL SELECT EXTRACT(YEAR FROM"
      " DT_VENCIMENTO), EXTRACT(MONTH FROM DT_VENCIMENTO), COUNT(*) FROM DOCUPAG WHERE SITUACAO IN ('1', '3')"
      " GROUP BY 1, 2) GROUP BY A, M ORDER BY 3 DESC"));
    q.Open();
    ano = q.Fields(0).AsInteger();
    mes = q.Fields(1).AsInteger();
    std::printf("mes mais cheio: %02d/%d (%d documentos)\n", mes, ano, q.Fields(2).AsInteger());
  }
  // `ini` comes first because `fim` takes the month's length from it: 31, 30, or 28 and 29 in
  // February.
  const QDate ini(ano, mes, 1), fim(ano, mes, ini.daysInMonth());
  TFiltroFluxoCaixa fc;
  fc.CodEmpresa1 = QStringLiteral("00");
  fc.CodEmpresa2 = QStringLiteral("99");
  fc.Mes = mes;
  fc.Ano = ano;

  if (roda(QStringLiteral("calendario"))) {
    int leituras = 0;
    // A new TFluxoCaixaDados is made in each run, so the reads counted are those of a single run
    // and nothing held by the object is carried to the next one. `leituras` ends up with the
    // number of the last run.
    const qint64 p = fxMede("calendario/programa", [&] {
      TFluxoCaixaDados d(db, QStringLiteral("01"));
      const size_t n = size_t(d.FCalculaMes(fc).size());
      leituras = d.leituras();
      return n;
    });
    std::printf("  cotacoes lidas numa execucao: %d\n", leituras);
    const qint64 nu = fxMede("calendario/sql_nu", [&] { return fxCalendarioNu(anexo, ini, fim); });
    fxRazao("calendario", p, nu);
    // The calendar in the second currency: every payable and receivable of
    // the first converted at its due date.
    const qint64 p2 = fxMede("calendario_moeda2/programa", [&] {
      TFluxoCaixaDados d(db, QStringLiteral("02"));
      const size_t n = size_t(d.FCalculaMes(fc).size());
      leituras = d.leituras();
      return n;
    });
    std::printf("  cotacoes lidas numa execucao: %d\n", leituras);
    // The ratio uses the bare time already measured: those sums are grouped by currency without
    // converting, so they are the same whichever currency the program shows.
    fxRazao("calendario_moeda2", p2, nu);
  }

  if (roda(QStringLiteral("dia"))) {
    // The busiest day of the month.
    TConsulta q(db);
    // The busiest day is chosen by the receivables alone, though the cases below read payables and
    // cheques of that day too.
    q.setSQL(QStringLiteral("SELECT FIRST 1 DT_VENCIMENTO, COUNT(*) FROM DOCUREC WHERE SITUACAO IN ('1', '3', '5')"
                            " AND DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim GROUP BY 1 ORDER BY 2 DESC"));
    q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(ini.startOfDay());
    q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(fim.startOfDay());
    q.Open();
    const QDate dia = q.Fields(0).AsDateTime().date();
    std::printf("dia mais cheio: %s\n", qPrintable(dia.toString(QStringLiteral("dd/MM/yyyy"))));
    // The four totals the detail opens with, then the four lists behind them.
    int leituras = 0;
    const qint64 pt = fxMede("dia_totais/programa", [&] {
      TFluxoCaixaDados d(db, QStringLiteral("01"));
      const TTotaisDiaFluxo t = d.FTotaisDia(fc, dia);
      leituras = d.leituras();
      // Counts which of the four totals have a value, so the result goes from 0 to 4 and is not a
      // number of rows read.
      return size_t(t.Rec.has_value()) + t.Pag.has_value() + t.PreRec.has_value() + t.PreData.has_value();
    });
    std::printf("  cotacoes lidas numa execucao: %d\n", leituras);
    const qint64 nt = fxMede("dia_totais/sql_nu", [&] { return fxDiaTotaisNu(anexo, dia); });
    fxRazao("dia_totais", pt, nt);
    const qint64 pl = fxMede("dia_listas/programa", [&] {
      TFluxoCaixaDados d(db, QStringLiteral("01"));
      size_t n = 0;
      n += size_t(d.FListaRec(fc, dia).size());
      n += size_t(d.FListaPag(fc, dia).size());
      n += size_t(d.FListaPreRec(fc, dia).size());
      n += size_t(d.FListaPreData(fc, dia).size());
      return n;
    });
    const qint64 nl = fxMede("dia_listas/sql_nu", [&] { return fxDiaNu(anexo, dia); });
    fxRazao("dia_listas", pl, nl);
  }

  if (roda(QStringLiteral("diario"))) {
    // Left with its default values: no period is set here. The bare side takes the dates from this
    // same filter, so both sides cover the same days.
    TFiltroFluCxDia fd;
    int leituras = 0;
    const qint64 p = fxMede("fluxo_diario/programa", [&] {
      // The print engine is created inside the measure, so the program's side includes composing
      // the report and not just reading the sums.
      TPrintFast motor;
      motor.ForcarGuardarConteudo = true;
      motor.GerarRelatorioMemoria = true;
      TFluCxDiaDados d(db);
      const size_t n = size_t(d.PImprime(&motor, fd));
      leituras = d.leiturasCotacao();
      return n;
    });
    std::printf("  cotacoes lidas numa execucao: %d\n", leituras);
    const qint64 nu = fxMede("fluxo_diario/sql_nu", [&] { return fxFluxoDiarioNu(anexo, fd.DataIni, fd.DataFim); });
    fxRazao("fluxo_diario", p, nu);
  }

  QStringList contas;
  {
    TConsulta q(db);
    q.setSQL(QStringLiteral("SELECT CONTACX FROM PCONTAS ORDER BY CONTACX"));
    // All the accounts go into the filter, which is what lets the bare statements do without a
    // condition on the account. The codes are trimmed of the blanks that pad a fixed-width column.
    for (q.Open(); !q.Eof(); q.Next()) contas << q.Fields(0).AsString().trimmed();
  }
  // The same two forms for the busiest month and for its whole year, from 1 January to 31
  // December.
  for (const auto& [nomePeriodo, pIni, pFim] :
       {std::tuple{"mes", ini, fim}, std::tuple{"ano", QDate(ano, 1, 1), QDate(ano, 12, 31)}}) {
    // "saldo_ano" runs both forms; "saldo_ano_sintetico" or "saldo_ano_analitico" one of them.
    const QString caso = QStringLiteral("saldo_") + QLatin1String(nomePeriodo);
    const bool sintetico = roda(caso) || roda(caso + QStringLiteral("_sintetico"));
    const bool analitico = roda(caso) || roda(caso + QStringLiteral("_analitico"));
    if (!sintetico && !analitico) continue;
    TFiltroSaldoGeral fs;
    fs.CodEmpresa1 = QStringLiteral("00");
    fs.CodEmpresa2 = QStringLiteral("99");
    fs.DataIni = pIni;
    fs.DataFim = pFim;
    fs.Contas = contas;
    const QByteArray prefixo = QByteArray("saldo_") + nomePeriodo;
    // Each form's two sides in turns.
    if (sintetico) {
      // The results come back in the order of the list: t[0] is the program and t[1] the bare
      // statements. The lambdas hold references to the variables of this turn of the loop, which
      // is fine because they run before fxMedeEmTurnos returns.
      const std::vector<qint64> t = fxMedeEmTurnos({{prefixo + "_sintetico/programa",
                                                     [&] {
                                                       TSaldoGeralContas s(db);
                                                       TDadosMemoria m;
                                                       s.PGeraSintetico(fs, m);
                                                       return size_t(m.RecordCount());
                                                     }},
                                                    {prefixo + "_sintetico/sql_nu",
                                                     [&] { return fxSaldoGeralNu(anexo, pIni, pFim); }}},
                                                   fxVezes(3));
      fxRazao(prefixo + "_sintetico", t[0], t[1]);
    }
    if (analitico) {
      const std::vector<qint64> t = fxMedeEmTurnos({{prefixo + "_analitico/programa",
                                                     [&] {
                                                       TSaldoGeralContas s(db);
                                                       TDadosMemoria m;
                                                       s.PGeraAnalitico(fs, m);
                                                       // Notes the number of rows of this side under the
                                                       // name of the case; the bare side notes its own
                                                       // under the same name below. The two must use the
                                                       // same name, or ladosConferem() would have no pair
                                                       // to compare.
                                                       anotaLado((prefixo + "_analitico").toStdString(), "programa",
                                                                 std::to_string(m.RecordCount()));
                                                       return size_t(m.RecordCount());
                                                     }},
                                                    {prefixo + "_analitico/sql_nu",
                                                     [&] {
                                                       const size_t n = fxSaldoGeralAnaliticoNu(anexo, pIni, pFim);
                                                       anotaLado((prefixo + "_analitico").toStdString(), "sql_nu", std::to_string(n));
                                                       return n;
                                                     }}},
                                                   fxVezes(3));
      fxRazao(prefixo + "_analitico", t[0], t[1]);
    }
  }

  // Two periods, each without and with the opening balances. The quarter starts in the busiest
  // month and ends on the eve of the fourth: from 1 March, three months on is 1 June and one day
  // less is 31 May.
  for (const auto& [nomePeriodo, pIni, pFim] :
       {std::tuple{"mes", ini, fim}, std::tuple{"mes_abertura", ini, fim},
        std::tuple{"trimestre", ini, ini.addMonths(3).addDays(-1)},
        std::tuple{"trimestre_abertura", ini, ini.addMonths(3).addDays(-1)}}) {
    if (!roda(QStringLiteral("analitico_") + QLatin1String(nomePeriodo))) continue;
    TFiltroFluxoAnalitico fa;
    fa.CodEmpresa1 = QStringLiteral("00");
    fa.CodEmpresa2 = QStringLiteral("99");
    fa.DataIni = pIni;
    fa.DataFim = pFim;
    // The four sources alone, then with the opening balances (before the
    // period, bank and cash), against the bare statements of both.
    const bool abertura = QLatin1String(nomePeriodo).endsWith(QLatin1String("_abertura"));
    // The suffix of the name turns the three balances on together; the bare side follows the same
    // flag when it adds fxAberturaNu, so both do the same work.
    fa.ConsSaldoAnt = fa.ConsSaldoBan = fa.ConsSaldoCxa = abertura;
    const QByteArray prefixo = QByteArray("analitico_") + nomePeriodo;
    int leituras = 0;
    // The gathering alone, to show how much of the two paths below is reading and how much is
    // output.
    const auto soColeta = [&] {
      TColetaFluxoAnalitico c(db, fa, pFim);
      TFluxoAnalitico fluxo;
      c.FExecuta(fluxo);
      return size_t(fluxo.Linhas.size());
    };
    const auto impresso = [&] {
      TColetaFluxoAnalitico coleta(db, fa, pFim);
      TFluxoAnalitico fluxo;
      coleta.FExecuta(fluxo);
      // Read after FExecuta, when the gathering is complete. Only this path sets `leituras`, so
      // the number printed afterwards is from its last run.
      leituras = coleta.QuotacoesLidas();
      TPrintFast motor;
      motor.ForcarGuardarConteudo = true;
      motor.GerarRelatorioMemoria = true;
      // The width has to be set before the heading is printed, as the heading is the first thing
      // laid out on the page.
      motor.PageWidth = TImpressaoFluxoAnalitico::kLargura;
      TImpressaoFluxoAnalitico::PCabecalho(&motor, pIni.toString(QStringLiteral("dd/MM/yyyy")),
                                           pFim.toString(QStringLiteral("dd/MM/yyyy")), fa.CodEmpresa1, fa.CodEmpresa2,
                                           QString());
      TImpressaoFluxoAnalitico saida(&motor, fa, fluxo);
      saida.FExecuta();
      motor.NewPage();
      motor.EndDoc();
      return size_t(fluxo.Linhas.size());
    };
    const auto grava = [&](const TFluxoAnalitico& fluxo) {
      TPlanilhaCelulas planilha;
      TPlanilhaFluxoAnalitico saida(&planilha, fa, fluxo);
      saida.PCabecalho(QDateTime::currentDateTime());
      saida.FExecuta();
      // The folder and the file in it are removed when the function ends, so each run writes a new
      // file, and both the writing and the removal are inside the time measured.
      QTemporaryDir pasta;
      planilha.PGrava(pasta.filePath(QStringLiteral("FluxoCaixaAnalitico.xlsx")));
      return size_t(fluxo.Linhas.size());
    };
    const auto comPlanilha = [&] {
      TColetaFluxoAnalitico coleta(db, fa, pFim);
      TFluxoAnalitico fluxo;
      coleta.FExecuta(fluxo);
      return grava(fluxo);
    };
    // The opening balances join the bare side only in the "_abertura" cases; otherwise they add 0
    // rows and no time.
    const auto sqlNu = [&] {
      return fxAnaliticoNu(anexo, pIni, pFim) + (abertura ? fxAberturaNu(anexo, pIni, pFim) : 0);
    };
    const std::vector<qint64> t = fxMedeEmTurnos({{prefixo + "_coleta/programa", soColeta},
                                                  {prefixo + "_impresso/programa", impresso},
                                                  {prefixo + "_planilha/programa", comPlanilha},
                                                  {prefixo + "/sql_nu", sqlNu}});
    std::printf("  cotacoes lidas numa execucao: %d\n", leituras);
    // The spreadsheet's writing alone, over one gathering.
    {
      // Gathered once, outside the measure, and reused by each run: `grava` takes it by constant
      // reference, so the runs start from the same rows.
      TColetaFluxoAnalitico coleta(db, fa, pFim);
      TFluxoAnalitico fluxo;
      coleta.FExecuta(fluxo);
      fxMede(prefixo + "_so_planilha/programa", [&] { return grava(fluxo); });
    }
    // The positions follow the list given to fxMedeEmTurnos: 1 is the printout, 2 the spreadsheet
    // and 3 the bare statements. Both ratios include the gathering, so they compare the whole path
    // with the reading alone. Adding a path to the list means adjusting these indexes.
    const qint64 pi = t[1], pp = t[2], nu = t[3];
    fxRazao(prefixo + "_impresso", pi, nu);
    fxRazao(prefixo + "_planilha", pp, nu);
  }
  // The analytic balance's two sides give the same rows.
  return ladosConferem() ? 0 : 1;
}
