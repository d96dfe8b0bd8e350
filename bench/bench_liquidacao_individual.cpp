// What paying 1,000 payables one by one costs through the individual
// liquidation business object, against the same rows written by bare
// statements: per payable the guarded update of the document and its new
// situation, a movement number, the liquidation movement, the bank movement
// and the issued cheque, the cash movement (MOVIMEN, whose triggers move the
// branch's daily cash balance SALDOST in both), one accounting rule line
// posted as two LANCCTB rows, the audit rows and the integration rows, each
// payment in a transaction of its own. The open payables of each round are written beforehand (not
// measured).
//
// The bank account paid from is a busy one: kMovimentosConta movements over
// the year before the payments, written with the running-balance triggers in
// place (each new movement reads the one before it and moves the balance of
// every later one). A second benchmark writes one movement dated before all
// others of an account of N movements, where the triggers rewrite the
// balance of all N; its transaction is rolled back.
//
//   bench_liquidacao_individual [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/base/UExcecao.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <utility>

namespace {

using namespace apoio_bench;

const int kPagaveis = apoio_bench::tamanho(1000, 200);
const int kMovimentosConta = apoio_bench::tamanho(100000, 500);
int g_lote = 0;

// The accounts of the movement dated before all others, by their number of
// movements.
QString contaComMovimentos(int n) { return QStringLiteral("M%1").arg(n); }
// The accounts of 10, 1,000, 10,000 and 100,000 movements (10, 50, 100 and 500 in the short mode).
const int kTamanhosConta[] = {10, apoio_bench::tamanho(1000, 50), apoio_bench::tamanho(10000, 100),
                              apoio_bench::tamanho(100000, 500)};

// n movements of an account, credits and debits in turn over the year up to
// 07/03/2024, numbered as the program numbers them, written by the database itself in one statement with their
// running balances (what the triggers would have written, here with them
// off: one at a time they take minutes).
void preencheConta(TConexaoBanco* cn, const QString& conta, int n)
{
  for (const char* g : {"MOVIBAN_BI0", "MOVIBAN_AI0"}) executa(cn, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(g));
  TTransacao t(cn);
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL("EXECUTE BLOCK AS\n"
           "DECLARE VARIABLE I INTEGER = 0;\n"
           "DECLARE VARIABLE V DOUBLE PRECISION;\n"
           "DECLARE VARIABLE S DOUBLE PRECISION = 0;\n"
           "DECLARE VARIABLE SC DOUBLE PRECISION = 0;\n"
           "BEGIN\n"
           "  WHILE (I < " + QString::number(n) + ") DO\n"
           "  BEGIN\n"
           "    V = IIF(MOD(:I, 3) = 2, -1, 1) * (10 + MOD(:I, 7));\n"
           "    S = S + V;\n"
           "    IF (MOD(:I, 2) = 0) THEN SC = SC + V;\n"
           "    INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, "
           "VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO, DATAHORA, CODEMPRESAORIGEM, ROTINADEORIGEM, "
           "VLRSALDO, VLRSALDOCONCILIADO) "
           "VALUES ('01', '0001', '00001', '" + conta + "', DATEADD(CAST(FLOOR((:I * 365.0) / " + QString::number(n) +
           ") AS INTEGER) - 365 DAY TO CAST('2024-03-07' AS DATE)), LPAD(GEN_ID(G_NUMORD, 1), 12, '0'), '007', 'D' || :I, "
           "IIF(MOD(:I, 3) = 2, 'D', 'C'), 10 + MOD(:I, 7), IIF(MOD(:I, 2) = 0, 'S', 'N'), 'S', '01', "
           "'Movimento anterior', CURRENT_TIMESTAMP, '01', 'Bench', :S, :SC);\n"
           "    I = I + 1;\n"
           "  END\n"
           "END");
  q.ExecSQL();
  t.confirmar();
  for (const char* g : {"MOVIBAN_BI0", "MOVIBAN_AI0"}) executa(cn, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(g));
}

// The balance triggers must be there: a database created by the program has
// them (the bank's running balance and the daily cash balance).
void confereGatilhos(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MOVIBAN_BI0', 'MOVIBAN_AI0', "
           "'MOVIMEN_AI0') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
  q.Open();
  if (q.Fields(0).AsInteger() != 3) throw EErro("MOVIBAN ou MOVIMEN sem os gatilhos de saldo");
}

constexpr double kSaldoInicialCaixa = 1000000;
const QDate kDataPagamento(2024, 3, 8);

// The parameters, supplier, bank account, payment method, operation type
// (bank and cash always, cheque issued, accounting posted at once) and its
// rule, the branch's initial cash balance.
void prepara(TConexaoBanco* cn)
{
  preparaPagar(cn);
  for (const char* sql : {
         "DELETE FROM PARAPAG",
         "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
         "VALUES ('N', 'N', 'S', 'N', 'N')",
         "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
         "'11222333000181')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
         "VALUES ('010', '6', '2', '2', '1', 'S', 'S', 'N')",
         // The opening balance a new database gives the branch (the day before
         // it was made) moves back before the payments' dates.
         "DELETE FROM SALDOST WHERE CODEMPRESA = '01'",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000000)",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '010', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '010', 'L1', 'TAB_MoviPag.ValorMov', 'BANCO', 'FORN', '1')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('BANCO', '01', 'AC', 101)",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGAMENTO A FORNECEDOR')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (101, '01', '1.1.02', 'BANCO')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNEC')",
       })
    executa(cn, QString::fromUtf8(sql));
  EmpresaAtual = "01";
  preencheConta(cn, "12345", kMovimentosConta);
  for (int n : kTamanhosConta) {
    executa(cn, "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '" +
                  contaComMovimentos(n) + "', '01')");
    preencheConta(cn, contaComMovimentos(n), n);
  }
  confereGatilhos(cn);
}

QString documento(int lote, int i) { return QStringLiteral("L%1-%2").arg(lote).arg(i); }

// The open payables of a new round (not measured).
void criaPagaveis(TConexaoBanco* cn, int lote)
{
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_ENTRADA, "
           "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, HISTORICO, CODMOEDA, CODOPER, NUMORD, "
           "ORDEM, SIST_MANU, CODPROJ, CONTACXA, CENTROCUSTO) VALUES ('01', 'DP', :D, '000007', '1', '2024-03-01', "
           "'2024-03-01', '2024-03-20', 100, 0, 0, 0, 'Compra', '01', '001', :N, '1', 'M', 0, '0000019', 'ADM')");
  for (int i = 0; i < kPagaveis; ++i) {
    q.ParamByName("D").setAsString(documento(lote, i));
    q.ParamByName("N").setAsString(QStringLiteral("E%1").arg(lote * kPagaveis + i, 11, 10, QLatin1Char('0')));
    q.ExecSQL();
  }
  t.confirmar();
}

TLiquidacaoIndividual pagamento(int lote, int i)
{
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = documento(lote, i);
  l.SituacaoVista = "1";
  l.ValorPagoVisto = 0;
  l.CodOper = "010";
  l.DtPagamento = kDataPagamento;
  l.ValorPago = 100;
  l.CodFormaPgto = "01";
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumDocPgto = QStringLiteral("CH%1").arg(i);
  l.Observacao = "pago no balcao";
  return l;
}

int conta(TConexaoBanco* cn, const QString& sql, int lote)
{
  TConsulta q(cn);
  q.setSQL(sql);
  if (lote > 0) q.ParamByName("P").setAsString(QStringLiteral("L%1-").arg(lote));
  q.Open();
  return q.Fields(0).AsInteger();
}

// The bank movements and cheques of every round so far.
std::pair<int, int> bancoECheques(TConexaoBanco* cn)
{
  return {conta(cn, "SELECT COUNT(*) FROM MOVIBAN", 0), conta(cn, "SELECT COUNT(*) FROM CHEMITI", 0)};
}

// Whether the branch's cash balance of the payment day is its start less
// every cash movement so far (what the triggers keep).
bool saldoCaixaConfere(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL("SELECT S.SALDO - (CAST(:Inicial AS DOUBLE PRECISION) - (SELECT COALESCE(SUM(M.VALORMOV), 0) FROM MOVIMEN M WHERE M.CODEMPRESA = '01' "
           "AND M.DC = 'D')) FROM SALDOST S WHERE S.CODEMPRESA = '01' AND S.DATASALDO = :Dia");
  q.ParamByName("Inicial").setAsFloat(kSaldoInicialCaixa);
  q.ParamByName("Dia").setAsDateTime(kDataPagamento.startOfDay());
  q.Open();
  return !q.IsEmpty() && std::abs(q.Fields(0).AsFloat()) < 0.005;
}

void confere(benchmark::State& state, TConexaoBanco* cn, int lote, std::pair<int, int> antes)
{
  const QString doc = QStringLiteral(" WHERE CODDOCTO STARTING WITH :P");
  const auto depois = bancoECheques(cn);
  if (conta(cn, "SELECT COUNT(*) FROM DOCUPAG" + doc + " AND SITUACAO = '2' AND VALORPAGO = 100", lote) != kPagaveis ||
      conta(cn, "SELECT COUNT(*) FROM MOVIPAG" + doc + " AND TIPOMOV = '4'", lote) != kPagaveis ||
      depois.first - antes.first != kPagaveis || depois.second - antes.second != kPagaveis ||
      conta(cn, "SELECT COUNT(*) FROM LANCCTB" + doc, lote) != 2 * kPagaveis ||
      conta(cn, "SELECT COUNT(*) FROM MOVIMEN M WHERE EXISTS (SELECT 1 FROM MOVIPAG P WHERE P.NUMORD = M.NUMORD AND "
                "P.CODDOCTO STARTING WITH :P)", lote) != kPagaveis ||
      !saldoCaixaConfere(cn))
    state.SkipWithError("liquidação incompleta");
}

// Each round writes its open payables and counts the bank rows unmeasured,
// pays every payable through paga (measured), then checks what was written.
template <typename Paga>
void medeRodadas(benchmark::State& state, TConexaoBanco* cn, Paga paga)
{
  for (auto _ : state) {
    state.PauseTiming();
    const int lote = ++g_lote;
    criaPagaveis(cn, lote);
    const auto antes = bancoECheques(cn);
    state.ResumeTiming();
    for (int i = 0; i < kPagaveis; ++i) paga(pagamento(lote, i));
    state.PauseTiming();
    confere(state, cn, lote, antes);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPagaveis);
}

void BM_LiquidacaoPeloObjetoDeNegocio(benchmark::State& state)
{
  auto cn = conectar("CnBO");
  TLiquidacaoIndividualBO bo(cn.get());
  bo.setDataMovimento(kDataPagamento);
  medeRodadas(state, cn.get(), [&bo](const auto& p) { bo.FLiquidar(p); });
}

// The same rows by plain statements: no parameters or operation type read, no
// rule engine; each integration row serialises the row it is about, read
// back once (the document after its update, each movement after its insert).
void liquidacaoPorComandos(TConexaoBanco* cn, const TLiquidacaoIndividual& l)
{
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
  TTransacao t(cn);
  TConsulta q(cn);
  const auto chave = [&] {
    q.ParamByName("E").setAsString(l.CodEmpresa);
    q.ParamByName("T").setAsString(l.TipoDocto);
    q.ParamByName("D").setAsString(l.CodDocto);
    q.ParamByName("F").setAsString(l.CodFornec);
  };
  q.setSQL("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago, SITUACAO = '2' WHERE CODEMPRESA = :E "
           "AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F AND SITUACAO = '1'");
  chave();
  q.ParamByName("Pago").setAsFloat(l.ValorPago);
  q.ExecSQL();
  if (q.RowsAffected() != 1) throw ELiquidacaoIndividual("documento alterado");
  TConsulta lido(cn);
  lido.setSQL("SELECT * FROM DOCUPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F");
  lido.ParamByName("E").setAsString(l.CodEmpresa);
  lido.ParamByName("T").setAsString(l.TipoDocto);
  lido.ParamByName("D").setAsString(l.CodDocto);
  lido.ParamByName("F").setAsString(l.CodFornec);
  lido.Open();
  TConsulta insercao(cn);
  insercao.setSQL(kSqlInsereMvInteg);
  // Each integration row carries the whole row written, read back as it stands
  // (the bank movement's balances are the triggers').
  TConsulta escrito(cn);
  const auto mvInteg = [&](const QString& tabela, const QString& chaveMv, const QString& acao, TConsulta& origem) {
    PGravaMvIntegQuery(tabela, chaveMv, acao, origem, tabela, insercao);
  };
  const auto leEscrito = [&](const QString& sql, const QString& numOrdLido) -> TConsulta& {
    escrito.setSQL(sql);
    escrito.ParamByName("NumOrd").setAsString(numOrdLido);
    escrito.Open();
    return escrito;
  };
  const QString chaveDoc = l.CodEmpresa + ';' + l.TipoDocto + ';' + l.CodDocto + ';' + l.CodFornec + ';';
  mvInteg("DocuPag", chaveDoc, "A", lido);
  PGravaMovLog("DocuPag", l.CodEmpresa + l.TipoDocto + l.CodDocto + l.CodFornec, "L", QString(), cn);

  const QDate dtVencimento = lido.FieldByName("DT_VENCIMENTO").AsDateTime().date();
  const QString contaCxa = lido.FieldByName("CONTACXA").AsString().trimmed();
  const QString centroCusto = lido.FieldByName("CENTROCUSTO").AsString().trimmed();
  q.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, CODDOCTO, CODFORNEC, TIPODOCTO, NUMORD, TIPOMOV, DT_MOVIMENTO, "
           "DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
           "NUMDOCPGTO, CONTACXA, CODFORMAPGTO, USUARIO, DATAHORA, ESTORNADO, OBSERVACAO) VALUES (:E, :D, :F, :T, "
           ":NumOrd, '4', :Mov, :Venc, :Valor, 0, 0, :Oper, 'M', :Banco, :Agen, :Conta, :NumDoc, :ContaCxa, :Forma, "
           "'ADMIN', :DH, 'N', :Obs)");
  chave();
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ParamByName("Mov").setAsDateTime(l.DtPagamento.startOfDay());
  q.ParamByName("Venc").setAsDateTime(dtVencimento.startOfDay());
  q.ParamByName("Valor").setAsFloat(l.ValorPago);
  q.ParamByName("Oper").setAsString(l.CodOper);
  q.ParamByName("Banco").setAsString(l.CodBanco);
  q.ParamByName("Agen").setAsString(l.CodAgen);
  q.ParamByName("Conta").setAsString(l.Conta);
  q.ParamByName("NumDoc").setAsString(l.NumDocPgto);
  q.ParamByName("ContaCxa").setAsString(contaCxa);
  q.ParamByName("Forma").setAsString(l.CodFormaPgto);
  q.ParamByName("DH").setAsString("10032024" + QTime::currentTime().toString("hhmm"));
  q.ParamByName("Obs").setAsString(l.Observacao);
  q.ExecSQL();
  PGravaMovLog("MoviPag", l.CodEmpresa + l.TipoDocto + l.CodDocto + l.CodFornec + numOrd + '4', "L", QString(), cn);
  mvInteg("MoviPag", chaveDoc + numOrd + ";4;", "I", [&]() -> TConsulta& {
            escrito.setSQL("SELECT * FROM MOVIPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND "
                           "CODFORNEC = :F AND NUMORD = :NumOrd AND TIPOMOV = '4'");
            escrito.ParamByName("E").setAsString(l.CodEmpresa);
            escrito.ParamByName("T").setAsString(l.TipoDocto);
            escrito.ParamByName("D").setAsString(l.CodDocto);
            escrito.ParamByName("F").setAsString(l.CodFornec);
            escrito.ParamByName("NumOrd").setAsString(numOrd);
            escrito.Open();
            return escrito;
          }());

  const QString historico = ("Pgto. doc. " + l.CodDocto + ' ' + l.CodFornec + "/ACME COMERCIO DE MAT").left(70);
  const QString data = "08/03/2024";
  apoio_bench::insereMoviBanBare(q, {l.CodEmpresa, l.CodBanco, l.CodAgen, l.Conta, numOrd, l.NumDocPgto, "D", historico,
                                     "Liquidação Individual", l.DtPagamento, l.ValorPago, true, centroCusto});
  mvInteg("MoviBan",
          l.CodEmpresa + ';' + l.CodBanco + ';' + l.CodAgen + ';' + l.Conta + ';' + data + ';' + numOrd + ';', "I",
          leEscrito("SELECT * FROM MOVIBAN WHERE NUMORD = :NumOrd", numOrd));
  PGravaMovLog("MoviBan", l.CodEmpresa + l.CodBanco + l.CodAgen + l.Conta + data + numOrd, "L", QString(), cn);

  q.setSQL("INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, DT_EMISSAO, EMITIDO, "
           "VALORCHEQUE, CODFORNEC, HISTORICO, NOMINAL, GERARBANCO) VALUES (:E, :Banco, :Agen, :Conta, :NumDoc, "
           ":NumOrd, :Data, 'N', :Valor, :F, :Hist, 'ACME COMERCIO DE MATERIAIS LTDA', 'S')");
  q.ParamByName("E").setAsString(l.CodEmpresa);
  q.ParamByName("Banco").setAsString(l.CodBanco);
  q.ParamByName("Agen").setAsString(l.CodAgen);
  q.ParamByName("Conta").setAsString(l.Conta);
  q.ParamByName("NumDoc").setAsString(l.NumDocPgto);
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ParamByName("Data").setAsDateTime(l.DtPagamento.startOfDay());
  q.ParamByName("Valor").setAsFloat(l.ValorPago);
  q.ParamByName("F").setAsString(l.CodFornec);
  q.ParamByName("Hist").setAsString(historico);
  q.ExecSQL();

  // The cash movement (the triggers move SALDOST), its audit and integration rows.
  q.setSQL("INSERT INTO MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, NUMDOCORIG, "
           "LANCAVULSO, CODTURNO, CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO) VALUES (:E, :ContaCx, 'D', :Data, "
           ":Hist, :NumOrd, :Valor, '', 'N', '', :E, 'N', :CC, 'ADMIN')");
  q.ParamByName("E").setAsString(l.CodEmpresa);
  q.ParamByName("ContaCx").setAsString(contaCxa);
  q.ParamByName("Data").setAsDateTime(l.DtPagamento.startOfDay());
  q.ParamByName("Hist").setAsString(historico);
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ParamByName("Valor").setAsFloat(l.ValorPago);
  q.ParamByName("CC").setAsString(centroCusto);
  q.ExecSQL();
  PGravaMovLog("MoviMen", (l.CodEmpresa + numOrd + FSomenteNumeros(historico) + "ADMIN").left(60), "I", historico,
               cn);
  mvInteg("MoviMen", numOrd + ';', "I", leEscrito("SELECT * FROM MOVIMEN WHERE NUMORD = :NumOrd", numOrd));

  apoio_bench::insereLancamentosBare(q, l.CodDocto, l.DtPagamento, l.ValorPago, numOrd, {201, "2.1.01"},
                                     {101, "1.1.02"}, "PAGAMENTO A FORNECEDOR");
  t.confirmar();
}

void BM_LiquidacaoPorComandos(benchmark::State& state)
{
  auto cn = conectar("CnComandos");
  medeRodadas(state, cn.get(), [&cn](const auto& p) { liquidacaoPorComandos(cn.get(), p); });
}

// The newest balance of an account.
double saldoFinal(TConexaoBanco* cn, const QString& conta)
{
  TConsulta q(cn);
  q.setSQL("SELECT FIRST 1 VLRSALDO FROM MOVIBAN WHERE CODEMPRESA = '01' AND CODBANCO = '0001' AND CODAGEN = '00001' "
           "AND CONTA = :Conta ORDER BY CODEMPRESA DESC, CODBANCO DESC, CODAGEN DESC, CONTA DESC, DATAMOV DESC, "
           "NUMORD DESC");
  q.ParamByName("Conta").setAsString(conta);
  q.Open();
  return q.Fields(0).AsFloat();
}

// One credit dated a year before the first movement of an account with
// state.range(0) movements: the triggers move every later balance of that
// account, and only of that one (the small account sits beside the large). Rolled
// back after each round (not measured), so each round meets the same account.
void BM_MovimentoAnteriorATodos(benchmark::State& state)
{
  auto cn = conectar("CnAnterior");
  const QString conta = contaComMovimentos(static_cast<int>(state.range(0)));
  const double antes = saldoFinal(cn.get(), conta);
  for (auto _ : state) {
    TTransacao t(cn.get());
    TConsulta q(cn.get());
    insereMoviBanBare(q, {"01", "0001", "00001", conta, TNumeracaoMovimento::FProximoNumOrd(cn.get()), "ANTERIOR",
                          "C", "Movimento anterior a todos", "Bench", QDate(2022, 3, 8), 1000});
    state.PauseTiming();
    if (std::abs(saldoFinal(cn.get(), conta) - antes - 1000) > 0.005) state.SkipWithError("saldo posterior não atualizado");
    t.cancelar();
    state.ResumeTiming();
  }
  state.counters["movimentos"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_LiquidacaoPeloObjetoDeNegocio)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(2));
BENCHMARK(BM_LiquidacaoPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(2));
BENCHMARK(BM_MovimentoAnteriorATodos)->Apply([](benchmark::internal::Benchmark* b) { for (int n : kTamanhosConta) b->Arg(n); })->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(2));

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "LIQUIDACAO.FDB", prepara); }
