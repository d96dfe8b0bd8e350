// The cost-centre reports over the million payables spread over 200 cost
// centres with cash, bank and requisition expenses (UDadosCentrosCusto): the
// cash-account balance by cost centre (cash and accrual regimes, every cost
// centre and account) and the general cost-centre balance (by payment, by
// issue and detailed), each through the program's gathering against the bare
// statements of the same sums grouped by cost centre (and account) on the
// client library with every row fetched and decoded. Each case timed 3 times,
// the best kept (ORV_BENCH_VEZES changes the count).
//
//   ORV_BENCH_DADOS=/pasta [ORV_BENCH_ATUALIZAR=1] taskset -c 2,3 bench_centros_custo [--mes] [caso...]
#include "UModoCurto.h"
#include "UAnexoDireto.h"
#include "UApoioBench.h"
#include "UDadosCentrosCusto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "payables/cashflow/UPlanoRateioCusto.h"
#include "payables/cashflow/USaldoContasCentroCusto.h"
#include "payables/cashflow/USaldoGeralCustos.h"
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using namespace apoio_bench;
using TValores = QMap<QString, QVariant>;

// ORV_BENCH_VEZES sets how many times each case runs (3 when unset).
int bccVezes()
{
  // Qt gives 0 for a variable that is unset or isn't a number, so those cases, like zero and
  // negative counts, end in the vezes(3) default.
  const int n = qEnvironmentVariableIntValue("ORV_BENCH_VEZES");
  return n > 0 ? n : vezes(3);
}

// Runs f the given number of times, prints the shortest run and returns it for bccRazao. The
// printed row count is the one from the last run. Whatever f builds and destroys inside itself is
// part of the measured time.
qint64 bccMede(const char* nome, const std::function<size_t()>& f, int vezes = bccVezes())
{
  // -1 means no run has been kept yet. 0 can't play that part because a run under one millisecond
  // really measures 0.
  qint64 melhor = -1;
  size_t n = 0;
  for (int i = 0; i < vezes; ++i) {
    QElapsedTimer t;
    t.start();
    n = f();
    const qint64 ms = t.elapsed();
    if (melhor < 0 || ms < melhor) melhor = ms;
  }
  std::printf("%-40s %8lld ms  %zu linhas\n", nome, qint64(melhor), n);
  // A case can take long, so each line is pushed out at once, even when the output goes to a pipe
  // or a file.
  std::fflush(stdout);
  return melhor;
}

// Prints how many times slower the program is than the bare statements: 300 ms against 200 ms
// gives 1.50x. A bare time of 0 ms would divide by zero, so 0.00x is printed instead.
void bccRazao(const char* nome, qint64 programa, qint64 nu)
{
  std::printf("%-40s %8.2fx\n", nome, nu > 0 ? double(programa) / double(nu) : 0.0);
  std::fflush(stdout);
}

// Starts with AND and uses the alias P, so it fits only after an existing WHERE condition, before
// GROUP BY, in a statement that joins PCONTAS as P. The IS NULL half also lets through rows for
// which a LEFT JOIN found no account.
const char* const kBccConta = " AND (P.CONFRELGERALSALDO = 'S' OR P.CONFRELGERALSALDO IS NULL)";

// The expression is written for the aliases RC and RI, so the statement that embeds it must name
// REQUISC and REQUISI that way.
QString bccCusto()
{
  return TUltimoCustoMaterial::expressaoPrecoCusto(QStringLiteral("RC.CODEMPRESA"), QStringLiteral("RI.CODMAT"),
                                                   QStringLiteral("RC.DATASAIDA"));
}

// The payment date as the program compares it for the period.
QString bccDataPagamento(const TValores& v)
{
  // Returns SQL text for the left side of a BETWEEN :DI AND :DF. It needs MOVIPAG under the alias
  // M, and the same DI and DF in v that are later bound to the statement.
  return FDataPagamentoRateio(QStringLiteral("M.DT_MOVIMENTO"), v.value("DI").toDate(), v.value("DF").toDate());
}

// The six sums by cost centre and account, run bare.
size_t bccContasNu(TAnexoDireto& a, const TValores& v, bool caixa)
{
  const QString conta = QLatin1String(kBccConta);
  size_t n = 0;
  // Cash sums the movements by their own date; accrual sums the document's value by issue date and
  // leaves MOVIPAG out, so a payable counts once however many movements it has. One of 100 paid as
  // 60 and 40 gives two cash amounts but a single 100 in accrual. The test <> '' drops null cost
  // centres too, and joining an empty string to CODEMPRESA keeps Firebird from using an index on
  // that column for the range.
  n += a.linhas(caixa ? QStringLiteral("SELECT D.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(M.VALORMOV) FROM DOCUPAG D"
                                       " JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO"
                                       " AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC"
                                       " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA"
                                       " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND D.CENTROCUSTO <> ''") +
                          conta +
                          QStringLiteral(" AND COALESCE(M.ESTORNADO, 'N') <> 'S' AND M.TIPOMOV IN ('4', '5')"
                                         " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF GROUP BY 1, 2, 3")
                      : QStringLiteral("SELECT D.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(D.VALORDOCTO) FROM DOCUPAG D"
                                       " JOIN PCONTAS P ON P.CONTACX = D.CONTACXA"
                                       " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND D.CENTROCUSTO <> ''") +
                          conta + QStringLiteral(" AND D.DT_EMISSAO BETWEEN :DI AND :DF GROUP BY 1, 2, 3"),
                v);
  // The same statement serves both regimes, always by movement date. The debit test is on the
  // movement's own DC, and the company range is on CODEMPRESADESPESA.
  n += a.linhas(QStringLiteral("SELECT M.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(M.VALORMOV) FROM MOVIMEN M"
                               " JOIN PCONTAS P ON P.CONTACX = M.CONTACX WHERE M.CODEMPRESADESPESA BETWEEN :E1 AND :E2"
                               " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF AND M.LANCAVULSO = 'S' AND M.DC = 'D'"
                               " AND COALESCE(M.SIMULADO, 'N') <> 'S'") +
                  conta + QStringLiteral(" GROUP BY 1, 2, 3"),
                v);
  // The parentheses around the OR matter: AND binds tighter, so without them the date and type
  // conditions would apply only to the 'ZZ' rows. Here the debit test is on the account, P.DC, not
  // on the movement.
  n += a.linhas(QStringLiteral("SELECT M.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(M.VALORMOV) FROM MOVIBAN M"
                               " JOIN PCONTAS P ON P.CONTACX = M.CC WHERE (M.CODEMPRESA BETWEEN :E1 AND :E2"
                               " OR M.CODEMPRESA = 'ZZ') AND M.DATAMOV BETWEEN :DI AND :DF AND M.LANCAVULSO = 'S'"
                               " AND P.DC = 'D'") +
                  conta + QStringLiteral(" GROUP BY 1, 2, 3"),
                v);
  // Quantity times unit cost, with a missing cost taken as 0: 5 units at 12 plus 3 units without a
  // cost give 60. The LEFT JOIN keeps requisitions that have no items, so a group may come back
  // with a null sum and still count as a row.
  n += a.linhas(QStringLiteral("SELECT RC.CODCENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(RI.QTDEUNIDPADRAO * COALESCE(") +
                  bccCusto() +
                  QStringLiteral(", 0)) FROM REQUISC RC JOIN PCONTAS P ON P.CONTACX = RC.CONTACX"
                                 " LEFT JOIN REQUISI RI ON RI.CODEMPRESA = RC.CODEMPRESA AND RI.REQUISICAO = RC.REQUISICAO"
                                 " WHERE RC.CODEMPRESA BETWEEN :E1 AND :E2 AND RC.DATASAIDA BETWEEN :DI AND :DF"
                                 " AND P.DC = 'D'") +
                  conta + QStringLiteral(" GROUP BY 1, 2, 3"),
                v);
  // FROM and WHERE shared by both regimes, left open for more AND conditions. It takes only
  // payables whose own cost centre is null or empty, the opposite of the first statement's test,
  // so no payable is counted both directly and through its shares.
  const QString rateio =
    QStringLiteral(" FROM MOVIPAG M JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO"
                   " AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC"
                   " JOIN RATEIOCUSTO R ON R.CODEMPRESA = M.CODEMPRESA AND R.TIPODOCTO = M.TIPODOCTO"
                   " AND R.CODDOCTO = M.CODDOCTO AND R.CODIGOAGENTE = M.CODFORNEC AND R.TIPOSISTEMA = 'P'"
                   " AND R.TIPOAGENTE = 'F' JOIN PCONTAS P ON P.CONTACX = D.CONTACXA"
                   " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND COALESCE(D.CENTROCUSTO, '') = ''"
                   " AND COALESCE(M.ESTORNADO, 'N') <> 'S'") +
    conta;
  // Cash spreads each payment in proportion to the share: a payment of 50 on a document of 100
  // with a share of 30 gives 50 * 30 / 100 = 15, hence the test against a zero VALORDOCTO. Accrual
  // adds the share whole, and TIPOMOV = '1' stops the payable's other movements from repeating it.
  n += a.linhas(caixa ? QStringLiteral("SELECT R.CENTROCUSTO, P.CONTACX, P.DESCRICAO,"
                                       " SUM(M.VALORMOV * R.VALOR / D.VALORDOCTO)") +
                          rateio +
                          QStringLiteral(" AND D.SITUACAO IN ('2', '3') AND ") + bccDataPagamento(v) +
                          QStringLiteral(" BETWEEN :DI AND :DF"
                                         " AND M.TIPOMOV IN ('4', '5') AND D.VALORDOCTO <> 0 GROUP BY 1, 2, 3")
                      : QStringLiteral("SELECT R.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(R.VALOR)") + rateio +
                          QStringLiteral(" AND D.SITUACAO IN ('1', '3') AND D.DT_EMISSAO BETWEEN :DI AND :DF"
                                         " AND M.TIPOMOV = '1' GROUP BY 1, 2, 3"),
                v);
  // The cheque is matched on all five key columns, since its number alone may repeat between
  // accounts. The parentheses around the choice are needed because + binds tighter than ?: in C++.
  n += a.linhas(QStringLiteral("SELECT R.CENTROCUSTO, P.CONTACX, P.DESCRICAO, SUM(R.VALORRATEADO) FROM RATEIOCUSTOCH R"
                               " JOIN PREDATA C ON C.CODEMPRESA = R.CODEMPRESA AND C.CODBANCO = R.CODBANCO"
                               " AND C.CODAGEN = R.CODAGEN AND C.CONTA = R.CONTA AND C.NUMCHEQUE = R.NUMCHEQUE"
                               " JOIN PCONTAS P ON P.CONTACX = C.CONTACX WHERE C.CODEMPRESA BETWEEN :E1 AND :E2") +
                  (caixa ? QStringLiteral(" AND C.DT_ENTRADA BETWEEN :DI AND :DF AND C.LANCADO = 'S'")
                         : QStringLiteral(" AND C.DT_EMISSAO BETWEEN :DI AND :DF")) +
                  QStringLiteral(" GROUP BY 1, 2, 3"),
                v);
  // The total of rows fetched over the six statements, not of distinct pairs: a cost centre and
  // account found in three sources counts three times.
  return n;
}

// The seven sums by cost centre of the general balance, run bare: by payment
// (pagamento) or by issue date; a detailed run adds what is still to pay of
// the payables issued in the period.
size_t bccGeralNu(TAnexoDireto& a, const TValores& v, bool pagamento, bool aPagar = false)
{
  const QString conta = QLatin1String(kBccConta);
  // The inner join to CENTROCUSTO leaves out payables whose cost centre isn't registered, while
  // the LEFT JOIN to PCONTAS keeps those without an account, which the null half of kBccConta then
  // accepts.
  const QString docs = QStringLiteral(" FROM CENTROCUSTO CC JOIN DOCUPAG D ON D.CENTROCUSTO = CC.CENTROCUSTO"
                                      " JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO"
                                      " AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC"
                                      " LEFT JOIN PCONTAS P ON P.CONTACX = D.CONTACXA"
                                      " WHERE D.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND COALESCE(M.ESTORNADO, 'N') <> 'S'") +
                       conta;
  // Every statement built on this text divides by VALORDOCTO, so the zero test sits here once for
  // all of them. PCONTAS isn't joined, so kBccConta can't be added to it: there is no alias P.
  const QString rateio =
    QStringLiteral(" FROM RATEIOCUSTO R JOIN DOCUPAG D ON D.CODEMPRESA = R.CODEMPRESA AND D.TIPODOCTO = R.TIPODOCTO"
                   " AND D.CODDOCTO = R.CODDOCTO AND D.CODFORNEC = R.CODIGOAGENTE AND R.TIPOAGENTE = 'F'"
                   " JOIN MOVIPAG M ON M.CODEMPRESA = R.CODEMPRESA AND M.TIPODOCTO = R.TIPODOCTO"
                   " AND M.CODDOCTO = R.CODDOCTO AND M.CODFORNEC = R.CODIGOAGENTE AND COALESCE(M.ESTORNADO, 'N') <> 'S'"
                   " WHERE R.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND R.TIPOSISTEMA = 'P' AND D.VALORDOCTO <> 0");
  size_t n = 0;
  if (aPagar) {
    // Issued in the period, or due in it and issued outside it: two
    // branches, each on its date index, the payment look-up on the payable's
    // keys.
    const QString aberto = QStringLiteral("SELECT CC.CENTROCUSTO, D.VALORDOCTO - COALESCE(D.VALORPAGO, 0)"
                                          " - COALESCE(D.VALORDESC, 0) AS V") +
                           docs +
                           QStringLiteral(" AND M.TIPOMOV = '1' AND NOT EXISTS (SELECT 1 FROM MOVIPAG X"
                                          " WHERE X.CODEMPRESA = D.CODEMPRESA AND X.TIPODOCTO = D.TIPODOCTO"
                                          " AND X.CODFORNEC = D.CODFORNEC AND X.CODDOCTO = D.CODDOCTO"
                                          " AND X.TIPOMOV = '4')");
    // The second branch excludes issue dates inside the period, so the two never bring the same
    // payable. For March, one issued on 5 March and due on the 20th comes from the first; one
    // issued on 20 February and due on 10 March comes from the second. UNION ALL is required: a
    // plain UNION would merge two payables of 50 in the same cost centre into one.
    n += a.linhas(QStringLiteral("SELECT CENTROCUSTO, SUM(V) FROM (") + aberto +
                    QStringLiteral(" AND D.DT_EMISSAO BETWEEN :DI AND :DF UNION ALL ") + aberto +
                    QStringLiteral(" AND M.DT_VENCIMENTO BETWEEN :DI AND :DF AND (D.DT_EMISSAO IS NULL"
                                   " OR D.DT_EMISSAO < :DI OR D.DT_EMISSAO > :DF)) GROUP BY 1"),
                  v);
    // Each share takes its part of what is open: a share of 30 in a document of 100, with 40 paid
    // and 10 discounted, gives 30 * 50 / 100 = 15. COALESCE keeps a null paid or discounted value
    // from making the whole amount null.
    n += a.linhas(QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALOR * (D.VALORDOCTO - COALESCE(D.VALORPAGO, 0)"
                                 " - COALESCE(D.VALORDESC, 0)) / D.VALORDOCTO)") +
                    rateio +
                    QStringLiteral(" AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF"
                                   " AND R.DT_EMISSAO BETWEEN :DI AND :DF GROUP BY 1"),
                  v);
    // Cheques enter by issue date alone here, with no condition on LANCADO.
    n += a.linhas(QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALORRATEADO) FROM RATEIOCUSTOCH R JOIN PREDATA C"
                                 " ON C.CODEMPRESA = R.CODEMPRESA AND C.CODBANCO = R.CODBANCO AND C.CODAGEN = R.CODAGEN"
                                 " AND C.CONTA = R.CONTA AND C.NUMCHEQUE = R.NUMCHEQUE"
                                 " WHERE C.CODEMPRESA BETWEEN :E1 AND :E2 AND C.DT_EMISSAO BETWEEN :DI AND :DF"
                                 " GROUP BY 1"),
                  v);
  }
  // By payment, movements of types 4 and 5 count on their own date; by issue, the type 1 movement
  // counts on the document's issue date. A payable issued on 28 February with a type 4 movement on
  // 5 March enters March only in the first form.
  n += a.linhas(pagamento ? QStringLiteral("SELECT CC.CENTROCUSTO, SUM(M.VALORMOV)") + docs +
                              QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND M.DT_MOVIMENTO BETWEEN :DI AND :DF"
                                             " GROUP BY 1")
                          : QStringLiteral("SELECT CC.CENTROCUSTO, SUM(M.VALORMOV)") + docs +
                              QStringLiteral(" AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF GROUP BY 1"),
                v);
  // pagamento changes nothing here: these movements have just one date. The inner join drops those
  // with a blank or unregistered cost centre.
  n += a.linhas(QStringLiteral("SELECT M.CENTROCUSTO, SUM(M.VALORMOV) FROM MOVIMEN M JOIN CENTROCUSTO CC"
                               " ON CC.CENTROCUSTO = M.CENTROCUSTO LEFT JOIN PCONTAS P ON P.CONTACX = M.CONTACX"
                               " WHERE M.CODEMPRESADESPESA BETWEEN :E1 AND :E2 AND M.DT_MOVIMENTO BETWEEN :DI AND :DF"
                               " AND M.LANCAVULSO = 'S' AND M.DC = 'D' AND COALESCE(M.SIMULADO, 'N') <> 'S'") +
                  conta + QStringLiteral(" GROUP BY 1"),
                v);
  // The condition P.DC = 'D' in the WHERE fails when no account is found, so despite the LEFT JOIN
  // only movements with a debit account remain.
  n += a.linhas(QStringLiteral("SELECT M.CENTROCUSTO, SUM(M.VALORMOV) FROM MOVIBAN M JOIN CENTROCUSTO CC"
                               " ON CC.CENTROCUSTO = M.CENTROCUSTO LEFT JOIN PCONTAS P ON P.CONTACX = M.CC"
                               " WHERE (M.CODEMPRESA BETWEEN :E1 AND :E2 OR M.CODEMPRESA = 'ZZ')"
                               " AND M.DATAMOV BETWEEN :DI AND :DF AND M.LANCAVULSO = 'S' AND P.DC = 'D'") +
                  conta + QStringLiteral(" GROUP BY 1"),
                v);
  // As with the bank movements, P.DC = 'D' removes requisitions without an account. Those without
  // items stay, because nothing in the WHERE tests RI.
  n += a.linhas(QStringLiteral("SELECT RC.CODCENTROCUSTO, SUM(RI.QTDEUNIDPADRAO * COALESCE(") + bccCusto() +
                  QStringLiteral(", 0)) FROM REQUISC RC JOIN CENTROCUSTO CC ON CC.CENTROCUSTO = RC.CODCENTROCUSTO"
                                 " LEFT JOIN PCONTAS P ON P.CONTACX = RC.CONTACX"
                                 " LEFT JOIN REQUISI RI ON RI.CODEMPRESA = RC.CODEMPRESA AND RI.REQUISICAO = RC.REQUISICAO"
                                 " WHERE RC.CODEMPRESA BETWEEN :E1 AND :E2 AND RC.DATASAIDA BETWEEN :DI AND :DF"
                                 " AND P.DC = 'D'") +
                  conta + QStringLiteral(" GROUP BY 1"),
                v);
  // The share is applied to each movement's value, so partial payments spread in proportion: with
  // a share of 25 in a document of 100, payments of 40 and 60 give 10 and 15. By issue, the
  // share's own DT_EMISSAO must fall in the period as well.
  n += a.linhas(pagamento ? QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALOR * M.VALORMOV / D.VALORDOCTO)") + rateio +
                              QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND ") + bccDataPagamento(v) +
                              QStringLiteral(" BETWEEN :DI AND :DF"
                                             " GROUP BY 1")
                          : QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALOR * M.VALORMOV / D.VALORDOCTO)") + rateio +
                              QStringLiteral(" AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF"
                                             " AND R.DT_EMISSAO BETWEEN :DI AND :DF GROUP BY 1"),
                v);
  // Shares of bank movements are tied by company and NUMORD instead of document keys, and are
  // added whole, without proportion. The date is the movement's in both modes.
  n += a.linhas(QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALOR) FROM RATEIOCUSTO R JOIN MOVIBAN M"
                               " ON M.CODEMPRESA = R.CODEMPRESA AND M.NUMORD = R.NUMORD"
                               " WHERE R.CODEMPRESA BETWEEN :E1 AND :E2 AND R.TIPOSISTEMA = 'B'"
                               " AND M.DATAMOV BETWEEN :DI AND :DF GROUP BY 1"),
                v);
  // By payment, only cheques with LANCADO = 'S' count, on their entry date; by issue, the issue
  // date alone decides.
  n += a.linhas(QStringLiteral("SELECT R.CENTROCUSTO, SUM(R.VALORRATEADO) FROM RATEIOCUSTOCH R JOIN PREDATA C"
                               " ON C.CODEMPRESA = R.CODEMPRESA AND C.CODBANCO = R.CODBANCO AND C.CODAGEN = R.CODAGEN"
                               " AND C.CONTA = R.CONTA AND C.NUMCHEQUE = R.NUMCHEQUE"
                               " WHERE C.CODEMPRESA BETWEEN :E1 AND :E2") +
                  (pagamento ? QStringLiteral(" AND C.DT_ENTRADA BETWEEN :DI AND :DF AND C.LANCADO = 'S'")
                             : QStringLiteral(" AND C.DT_EMISSAO BETWEEN :DI AND :DF")) +
                  QStringLiteral(" GROUP BY 1"),
                v);
  return n;
}

} // namespace

// Prepares the data, opens one program connection and one bare attachment, then runs the two
// cash-account cases and the three general ones, each measured on both sides and closed with its
// ratio. Both connections are opened before the first case, so connecting is never part of a
// measured time.
int main(int argc, char** argv)
{
  // Must exist before QCoreApplication::arguments() is read below.
  QCoreApplication app(argc, argv);
  // ORV_BENCH_ATUALIZAR=1: a data folder written under an older dictionary is
  // updated in place rather than generated again.
  if (qEnvironmentVariableIntValue("ORV_BENCH_ATUALIZAR") == 1) dados_centros_custo::FAtualizaDados();
  // Set before conectar and TAnexoDireto, neither of which is given a path here. An update asked
  // for above has to come first, so that the folder is already current when it is checked.
  g_banco = dados_centros_custo::FGaranteDados();
  auto cn = conectar("CnBench");
  TConexaoBanco* db = cn.get();
  TAnexoDireto anexo;
  QStringList filtro = QCoreApplication::arguments().mid(1);
  // "--mes": one month (March 2024) instead of one year, as the balances are
  // usually taken month by month.
  const bool mes = filtro.removeAll(QStringLiteral("--mes")) > 0;
  // Names must match exactly, and with none given every case runs. "--mes" has already been taken
  // out of the list; left in, it would count as a case name and, used alone, no case would run.
  const auto roda = [&](const QString& caso) { return filtro.isEmpty() || filtro.contains(caso); };
  // One year of the two the data set covers (or one month of it), every branch.
  const QDate ini(2024, mes ? 3 : 1, 1), fim = mes ? QDate(2024, 3, 31) : QDate(2024, 12, 31);
  // Branch codes are compared as text, so "00" to "99" covers every two-digit code. The keys are
  // the statements' parameter names, and bccDataPagamento reads DI and DF from this same map.
  const TValores v{{"E1", "00"}, {"E2", "99"}, {"DI", ini}, {"DF", fim}};

  // The flag drives both sides: TipoRel 0 with the cash statements, 1 with the accrual ones.
  // Changing one without the other would compare different reports.
  for (const auto& [caso, caixa] : {std::pair{"contas_caixa", true}, std::pair{"contas_competencia", false}}) {
    if (!roda(QLatin1String(caso))) continue;
    TFiltroContaCCusto f;
    f.CodEmpresaIni = QStringLiteral("00");
    f.CodEmpresaFim = QStringLiteral("99");
    f.DataIni = ini;
    f.DataFim = fim;
    f.TipoRel = caixa ? 0 : 1;
    const QByteArray nome(caso);
    // The report object and its memory table are created anew in each run, so no run starts with
    // rows from the one before, and their creation and release are timed too.
    const qint64 p = bccMede(nome + "/programa", [&] {
      TSaldoContasCentroCusto s(db);
      TDadosMemoria m;
      s.PGeraRelatorio(f, m);
      return size_t(m.RecordCount());
    });
    const qint64 nu = bccMede(nome + "/sql_nu", [&] { return bccContasNu(anexo, v, caixa); });
    bccRazao(caso, p, nu);
  }

  // PagEmi 0 goes with the sums by payment and 1 with those by issue. The detailed case uses 0 as
  // well, with Detalhar switched on.
  for (const auto& [caso, pagEmi, detalhado] :
       {std::tuple{"geral_pagamento", 0, false}, std::tuple{"geral_emissao", 1, false},
        std::tuple{"geral_detalhado", 0, true}}) {
    if (!roda(QLatin1String(caso))) continue;
    TFiltroSaldoCustos f;
    f.CodEmpresa1 = QStringLiteral("00");
    f.CodEmpresa2 = QStringLiteral("99");
    f.DataIni = ini;
    f.DataFim = fim;
    f.PagEmi = pagEmi;
    f.Detalhar = detalhado;
    const QByteArray nome(caso);
    // Both tables are filled within the measured time, but only the rows of m are reported, even
    // in the detailed case.
    const qint64 p = bccMede(nome + "/programa", [&] {
      TSaldoGeralCustos s(db);
      TDadosMemoria m, d;
      s.PExecuta(f, m, d);
      return size_t(m.RecordCount());
    });
    // The detailed case asks for the payment sums plus the three of what is still to pay, ten
    // statements against seven in the other two.
    const qint64 nu = bccMede(nome + "/sql_nu", [&] {
      return detalhado ? bccGeralNu(anexo, v, true, true) : bccGeralNu(anexo, v, pagEmi == 0);
    });
    bccRazao(caso, p, nu);
  }
  return 0;
}
