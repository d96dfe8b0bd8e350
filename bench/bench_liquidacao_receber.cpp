// What settling 1,000 customer receivables one by one costs through the
// receivable liquidation business object, against the same rows written by
// bare statements: per receivable the read and guarded update of the
// document, two movement numbers, the liquidation movement, two cash
// movements (principal and interest on its own account), the bank
// movement, the closing row (ENCELIQ), one accounting rule line posted as
// two LANCCTB rows, the audit and the integration rows, each liquidation in
// a transaction of its own. The open receivables of each round are written
// beforehand (not measured).
//
//   bench_liquidacao_receber [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UComandosBench.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QTime>

namespace {

using namespace apoio_bench;

// Receivables per round. criaDocumentos, the timed loop and confere all count on this one number,
// so a round is complete only when each of them has gone through 0 to kDocumentos - 1.
const int kDocumentos = apoio_bench::tamanho(1000, 200);
// Number of the last measured round, shared by all the registered runs. It only grows, so no run
// meets the document codes of an earlier one, although all rounds stay in the same database.
int g_lote = 0;

// Given to rodaBench by main. It writes the masters and parameters the settlements refer to. The
// codes here (customer 00000007, operation 070, form 01, account 12345 of bank 0001) are repeated
// in liquidacao(), and the two have to change together.
void prepara(TConexaoBanco* cn)
{
  preparaPagar(cn);
  SistemaAtual = "REC";
  EmpresaAtual = "01";
  // The program's shared connection (cash opening and shift reads) opens the same database.
  qputenv("CAMINHOBANCOORVALIS", g_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  // PARAREC and PARAINT are emptied before their insert, so that exactly one row of settings is
  // left in each. The interest account 0000099 set here is the one the bare statements write as a
  // literal.
  for (const char* sql : {
         "DELETE FROM PARAREC",
         "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, CONTACXJUROSLIQ) VALUES ('070', 'N', '0000099')",
         "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPRECEBER) VALUES ('S')",
         "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'JOANA PRADO', '11122233344', 'S')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
         "VALUES ('070', '7', '2', '2', '1', 'S', 'N')",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'DEPOSITO', 'B', '007')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
         // The opening balance a new database gives the branch (the day before
         // it was made) moves back before the payments' dates.
         "DELETE FROM SALDOST WHERE CODEMPRESA = '01'",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
       })
    executa(cn, QString::fromUtf8(sql));
  // confere expects two LANCCTB rows per document. A rule that posted more or fewer would make the
  // business object's run end in an error.
  preparaRegraContabilReceber(cn);
}

// Round 1, item 0 gives "L1-0". The dash closes the round number, so a search for the prefix "L1-"
// does not also catch "L12-0", nor the listing's "L-1-0".
QString documento(int lote, int i) { return QStringLiteral("L%1-%2").arg(lote).arg(i); }

// Writes one round of open receivables in a single transaction: 100,00 each, nothing paid,
// SITUACAO '1'. liquidacao() states the same value and situation as already seen, and the guarded
// update looks for that situation.
void criaDocumentos(TConexaoBanco* cn, int lote)
{
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', :D, '00000007', '2024-02-01', "
           "'2024-03-01', 100, 0, 0, '1', '1', '01')");
  // The statement is set once and only the document code changes from row to row.
  for (int i = 0; i < kDocumentos; ++i) {
    q.ParamByName("D").setAsString(documento(lote, i));
    q.ExecSQL();
  }
  // Has to be committed before the settlements start, since each of them works in a transaction of
  // its own.
  t.confirmar();
}

// 110,00 received on 100,00 open: 10,00 of interest, on its own cash account.
TLiquidacaoReceber liquidacao(int lote, int i)
{
  TLiquidacaoReceber l;
  l.CodEmpresa = "01";
  l.CodCliente = "00000007";
  l.TipoDocto = "DP";
  l.CodDocto = documento(lote, i);
  // The situation and value as read before settling. They must equal what criaDocumentos wrote.
  l.SituacaoVista = "1";
  l.ValorDoctoVisto = 100;
  l.CodOper = "070";
  l.DtPagamento = QDate(2024, 3, 10);
  l.JurosMulta = 10;
  // Principal and interest together: 110 - 10 = 100 goes to the document, which closes it exactly.
  // confere looks for that 100 in VALORPAGO.
  l.ValorPago = 110;
  l.CodForma = "01";
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  // Carries no round number, so DEP0 comes back in every round. Only CodDocto tells the rounds
  // apart.
  l.NumDocPgto = QStringLiteral("DEP%1").arg(i);
  l.ContaCxa = "0000011";
  l.Caixa = true;
  l.Bancos = true;
  return l;
}

// Runs a counting statement over one round. The statement must have the parameter :P, which
// receives the round's code prefix, and its first column is the result.
int conta(TConexaoBanco* cn, const QString& sql, int lote)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName("P").setAsString(QStringLiteral("L%1-").arg(lote));
  q.Open();
  return q.Fields(0).AsInteger();
}

// Checks after each round, with the timer stopped, that either side left the same number of rows,
// so that a side that skipped work is reported as an error and not as a faster time.
void confere(benchmark::State& state, TConexaoBanco* cn, int lote)
{
  const QString doc = QStringLiteral(" WHERE CODDOCTO STARTING WITH :P");
  // The document holds 100 and not 110, because interest is not part of what was paid on it.
  // ENCELIQ keeps the code in DOCUMENTO, hence its own condition, and LANCCTB has two rows per
  // receivable: 2,000 for 1,000 documents.
  if (conta(cn, "SELECT COUNT(*) FROM DOCUREC" + doc + " AND SITUACAO = '2' AND VALORPAGO = 100", lote) != kDocumentos ||
      conta(cn, "SELECT COUNT(*) FROM MOVIREC" + doc + " AND TIPOMOV = '04'", lote) != kDocumentos ||
      conta(cn, "SELECT COUNT(*) FROM ENCELIQ WHERE DOCUMENTO STARTING WITH :P", lote) != kDocumentos ||
      conta(cn, "SELECT COUNT(*) FROM LANCCTB" + doc, lote) != 2 * kDocumentos)
    state.SkipWithError("liquidação incompleta");
}

// The statement listing's two rounds of open receivables (below zero, apart
// from the measured ones): the first of them.
int listagem(TConexaoBanco* cn)
{
  // Counts down across calls, away from g_lote. The first call creates rounds -1 and -2 and
  // returns -1, the second creates -3 and -4 and returns -3. The callers reach the second round as
  // lista - i with i = 1.
  static int s_lote = 0;
  if (!listarComandos()) return 0;
  criaDocumentos(cn, --s_lote);
  criaDocumentos(cn, --s_lote);
  return s_lote + 1;
}

// The loop both sides share, so that they differ only in the liquida they pass. Creating the round
// and checking it are kept out of the time. Building the TLiquidacaoReceber is inside it, at the
// same cost for both.
template <typename Liquida>
void medeRodadas(benchmark::State& state, TConexaoBanco* cn, Liquida liquida)
{
  for (auto _ : state) {
    state.PauseTiming();
    const int lote = ++g_lote;
    criaDocumentos(cn, lote);
    state.ResumeTiming();
    for (int i = 0; i < kDocumentos; ++i) liquida(liquidacao(lote, i));
    state.PauseTiming();
    confere(state, cn, lote);
    state.ResumeTiming();
  }
  // Lets the report give settlements per second, not rounds per second.
  state.SetItemsProcessed(state.iterations() * kDocumentos);
}

// Connection, business object and statement listing all come before the measured loop. The same
// object serves every settlement of the run.
void BM_LiquidacaoPeloObjetoDeNegocio(benchmark::State& state)
{
  auto cn = conectar("CnBO");
  TLiquidacaoReceberBO bo(cn.get());
  const int lista = listagem(cn.get());
  listaComandos("programa", [&](int i) { bo.FLiquidar(liquidacao(lista - i, 0)); });
  medeRodadas(state, cn.get(), [&bo](const auto& l) { bo.FLiquidar(l); });
}

// The same rows by plain statements: no parameters, operation type or
// customer read, no rule engine, the integration rows serialised from the
// rows read back once.
void liquidacaoPorComandos(TConexaoBanco* cn, const TLiquidacaoReceber& l)
{
  // Covers every statement down to confirmar(). The exception for a changed document leaves before
  // that call, so nothing of the settlement is confirmed.
  TTransacao t(cn);
  // The first number goes to the principal's cash movement, the bank movement and the accounting
  // rows, the second to the interest's cash movement. MOVIREC and ENCELIQ store both.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
  const QString numOrd2 = TNumeracaoMovimento::FProximoNumOrd(cn);
  TConsulta q(cn);
  // Fills the document key in whatever statement q holds at that moment, so it must be called
  // after setSQL and only for statements that name :E, :C, :T and :D.
  const auto chave = [&] {
    q.ParamByName("E").setAsString(l.CodEmpresa);
    q.ParamByName("C").setAsString(l.CodCliente);
    q.ParamByName("T").setAsString(l.TipoDocto);
    q.ParamByName("D").setAsString(l.CodDocto);
  };
  const QString onde = " WHERE CODEMPRESA = :E AND CODCLIENTE = :C AND TIPODOCTO = :T AND CODDOCTO = :D";
  // The condition on SITUACAO is the guard: a document already settled matches no row. COALESCE
  // makes an empty VALORPAGO count as zero, where adding to NULL would leave NULL.
  q.setSQL("UPDATE DOCUREC SET SITUACAO = '2', VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago" + onde +
           " AND SITUACAO = '1'");
  chave();
  q.ParamByName("Pago").setAsFloat(l.ValorPago - l.JurosMulta);
  q.ExecSQL();
  // The key names one document, so any count but 1 means it is gone or no longer open.
  if (q.RowsAffected() != 1) throw ELiquidacaoReceber("documento alterado");
  TConsulta lido(cn);
  // Read after the update and on the same connection, so the integration row carries the new
  // situation and paid value.
  lido.setSQL("SELECT * FROM DOCUREC" + onde);
  lido.ParamByName("E").setAsString(l.CodEmpresa);
  lido.ParamByName("C").setAsString(l.CodCliente);
  lido.ParamByName("T").setAsString(l.TipoDocto);
  lido.ParamByName("D").setAsString(l.CodDocto);
  lido.Open();
  // Serves both integration rows, the document's here and the movement's at the end.
  TConsulta insercao(cn);
  insercao.setSQL(kSqlInsereMvInteg);
  // Integration keys end each part with a semicolon, as in "01;00000007;DP;L1-0;". The audit key
  // below joins the same parts with nothing between them.
  const QString chaveDoc = l.CodEmpresa + ';' + l.CodCliente + ';' + l.TipoDocto + ';' + l.CodDocto + ';';
  PGravaMvIntegSql("DocuRec", chaveDoc, "A", lido, "DocuRec", insercao);
  PGravaMovLog("DocuRec", l.CodEmpresa + l.CodCliente + l.TipoDocto + l.CodDocto, "L", QString(), cn);

  const QString historico = "Receb. doc. " + l.CodDocto + " JOANA PRADO";
  q.setSQL("INSERT INTO MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
           "CODEMPRESADESPESA, SIMULADO, USUARIO) VALUES ('01', :Conta, 'C', :Data, :Hist, :NumOrd, :Valor, '01', "
           "'N', 'ADMIN')");
  // First pass: 100 of principal on 0000011 under numOrd. Second pass: 10 of interest on 0000099
  // under numOrd2.
  for (int i = 0; i < 2; ++i) {
    q.ParamByName("Conta").setAsString(i == 0 ? l.ContaCxa : QStringLiteral("0000099"));
    q.ParamByName("Data").setAsDateTime(l.DtPagamento.startOfDay());
    q.ParamByName("Hist").setAsString(historico);
    q.ParamByName("NumOrd").setAsString(i == 0 ? numOrd : numOrd2);
    q.ParamByName("Valor").setAsFloat(i == 0 ? l.ValorPago - l.JurosMulta : l.JurosMulta);
    q.ExecSQL();
  }

  // The payment date of liquidacao() as text for the audit key. It is a literal, so it has to
  // follow any change of DtPagamento.
  const QString data = "10/03/2024";
  // The bank receives the whole 110 in one movement, unlike the cash side, which splits it.
  apoio_bench::insereMoviBanBare(q, {l.CodEmpresa, l.CodBanco, l.CodAgen, l.Conta, numOrd, l.NumDocPgto, "C", historico,
                                     "Liquidação Simples", l.DtPagamento, l.ValorPago});
  PGravaMovLog("MoviBan", "01" + l.CodBanco + l.CodAgen + l.Conta + data + numOrd, "I", QString(), cn);

  TConsulta seq(cn);
  // Drawn before either insert because MOVIREC and ENCELIQ are tied by this number. A Firebird
  // generator is outside transaction control, so a number drawn is not given back on a rollback.
  seq.setSQL("SELECT GEN_ID(G_ENCELIQ, 1) FROM RDB$DATABASE");
  seq.Open();
  const int sequencia = seq.Fields(0).AsInteger();
  // VALORMOV holds the full 110, with the 10 of interest repeated apart in JUROSMULTA.
  q.setSQL("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, NUMORD2, TIPOMOV, JUROSMULTA, "
           "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, SIST_MANU, ESTORNADO, USUARIO, DATAHORA, CODOPER, "
           "CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA, CODFORMAPGTO, SEQUENCIAENCELIQ) VALUES (:E, :T, "
           ":D, :C, :NumOrd, :NumOrd2, '04', :Juros, :Data, '2024-03-01', :Valor, 0, 'M', 'N', 'ADMIN', :DH, '070', "
           ":Banco, :Agen, :Conta, :NumDoc, :ContaCxa, '01', :Seq)");
  chave();
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ParamByName("NumOrd2").setAsString(numOrd2);
  q.ParamByName("Juros").setAsFloat(l.JurosMulta);
  q.ParamByName("Data").setAsDateTime(l.DtPagamento.startOfDay());
  q.ParamByName("Valor").setAsFloat(l.ValorPago);
  // Day, month and two-digit year of the payment followed by the clock time: at 14:05:09 it is
  // "100324140509".
  q.ParamByName("DH").setAsString("100324" + QTime::currentTime().toString("hhmmss"));
  q.ParamByName("Banco").setAsString(l.CodBanco);
  q.ParamByName("Agen").setAsString(l.CodAgen);
  q.ParamByName("Conta").setAsString(l.Conta);
  q.ParamByName("NumDoc").setAsString(l.NumDocPgto);
  q.ParamByName("ContaCxa").setAsString(l.ContaCxa);
  q.ParamByName("Seq").setAsInteger(sequencia);
  q.ExecSQL();

  q.setSQL("INSERT INTO ENCELIQ (CODEMPRESA, CODPESSOA, TIPODOCTO, DOCUMENTO, ORIGEM, TELALIQ, DATALIQ, VLRDINHEIRO, "
           "VLRCARTAO, VLRCHEQUE, VLRDEPOSITO, VLRCREDITO, NUMORD, NUMORD2, SEQUENCIA) VALUES (:E, :C, :T, :D, "
           "'Receber', '1', :Data, :Valor, 0, 0, 0, 0, :NumOrd, :NumOrd2, :Seq)");
  chave();
  q.ParamByName("Data").setAsDateTime(l.DtPagamento.startOfDay());
  q.ParamByName("Valor").setAsFloat(l.ValorPago);
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ParamByName("NumOrd2").setAsString(numOrd2);
  q.ParamByName("Seq").setAsInteger(sequencia);
  q.ExecSQL();

  apoio_bench::insereLancamentosBare(q, l.CodDocto, l.DtPagamento, l.ValorPago, numOrd, {101, "1.1.02"},
                                     {201, "1.1.03"}, "RECEBIMENTO DE CLIENTE");

  TConsulta mov(cn);
  // NUMORD is added to the document key so that only the movement just written is read back.
  mov.setSQL("SELECT * FROM MOVIREC" + onde + " AND NUMORD = :N");
  mov.ParamByName("E").setAsString(l.CodEmpresa);
  mov.ParamByName("C").setAsString(l.CodCliente);
  mov.ParamByName("T").setAsString(l.TipoDocto);
  mov.ParamByName("D").setAsString(l.CodDocto);
  mov.ParamByName("N").setAsString(numOrd);
  mov.Open();
  // The movement's key has the customer after the document, not second as in the document's key,
  // and ends with the movement type and number.
  PGravaMvIntegSql("MoviRec", l.CodEmpresa + ';' + l.TipoDocto + ';' + l.CodDocto + ';' + l.CodCliente + ";04;" + numOrd + ';',
                   "I", mov, "MoviRec", insercao);
  PGravaMovLog("MoviRec", l.CodEmpresa + l.TipoDocto + l.CodDocto + l.CodCliente + "04", "L", QString(), cn);
  t.confirmar();
}

void BM_LiquidacaoPorComandos(benchmark::State& state)
{
  auto cn = conectar("CnComandos");
  const int lista = listagem(cn.get());
  listaComandos("comandos", [&](int i) { liquidacaoPorComandos(cn.get(), liquidacao(lista - i, 0)); });
  medeRodadas(state, cn.get(), [&cn](const auto& l) { liquidacaoPorComandos(cn.get(), l); });
}

// The sides are registered alternately, twice each. The tables grow with every round, so running
// one side entirely after the other would charge that growth to the second alone.
BENCHMARK(BM_LiquidacaoPeloObjetoDeNegocio)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_LiquidacaoPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_LiquidacaoPeloObjetoDeNegocio)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_LiquidacaoPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "LIQRECEBER.FDB", prepara); }
