// What entering 1,000 payables costs through the entry business object,
// against the same rows written by bare statements: per payable a movement
// number, the document, its entry movement, two cash-account and two
// cost-centre split rows, two accounting rule lines posted as four LANCCTB
// rows, the audit row and the integration rows, each payable in a
// transaction of its own.
//
//   bench_entrada_pagar [--benchmark_min_time=...]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UComandosBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include <benchmark/benchmark.h>
#include <QTime>

namespace {

using namespace apoio_bench;

// Documents entered in each timed iteration. The row counts confere expects and the items reported
// to the library are both computed from it, so they follow when the size changes.
const int kDocumentos = apoio_bench::tamanho(1000, 200);
// Shared by both benchmarks and raised before each iteration, so no two iterations of either one
// build the same CODDOCTO.
int g_lote = 0;
// Counting down gives codes such as L-1-0, which the prefix L1- does not match, so documents
// entered for the listing never disturb the counts in confere.
int g_listagem = 0; // the statement listing's documents, below zero

// The parameters, supplier, operation type, rules and chart the entries use.
void prepara(TConexaoBanco* cn)
{
  preparaPagar(cn);
  // Rule L1 posts ValorDocto - ValorDesc, 1000 - 50 = 950, and L2 posts JurosMulta, 2.5; both
  // debit DESP (account 301) and credit FORN (account 201). entradaPorComandos has these accounts,
  // amounts and history codes written into its own calls, so a change to a rule or to the chart
  // here must be repeated there.
  for (const char* sql : {
         "DELETE FROM PARAPAG",
         "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV) VALUES ('S', 'N', 'S', 'N')",
         "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPCONTASPAGAR) VALUES ('S')",
         "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')",
         "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'S', 'N')",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '001', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1) "
         "VALUES ('01', '001', 'L1', 'TAB_DocuPag.ValorDocto - TAB_DocuPag.ValorDesc', 'FORN', 'DESP', '1', "
         "'TAB_DocuPag.CodDocto')",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '001', 'L2', 'TAB_DocuPag.JurosMulta', 'FORN', 'DESP', '2')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('DESP', '01', 'AC', 301)",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGTO *DOC')",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00002', 'JUROS')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNEC')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (301, '01', '3.1.01', 'MATERIAL')",
       })
    executa(cn, QString::fromUtf8(sql));
  // Both sides run with the accounting entries' triggers the update steps
  // make (month balances kept by LANCCTB's insert, update and delete).
  TConsulta q(cn);
  // A null RDB$TRIGGER_INACTIVE counts as active through the COALESCE, so a trigger is left out
  // only when it is absent or marked inactive.
  q.setSQL("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('LANCCTB_BI0', 'LANCCTB_BU0', 'LANCCTB_BD0') "
           "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
  q.Open();
  // Stopping here keeps the timings from being taken without the balance upkeep, which would make
  // both sides look cheaper than they are.
  if (q.Fields(0).AsInteger() != 3) throw EErro("LANCCTB sem os gatilhos de saldo");
}

// Only the document code depends on the arguments. All other values are fixed, so both sides write
// the same amounts and the split and rule totals can be worked out by hand.
TDocumentoEntradaPagar documento(int lote, int i)
{
  TDocumentoEntradaPagar d;
  d.CodEmpresa = "01";
  d.CodFornec = "000007";
  d.TipoDocto = "DP";
  // Batch 3, document 7 becomes L3-7. The dash closes the batch number: conta searches for "L1-",
  // which does not pick up L10-0 or L12-5.
  d.CodDocto = QStringLiteral("L%1-%2").arg(lote).arg(i);
  d.DtEmissao = QDate(2024, 3, 5);
  d.DtEntrada = QDate(2024, 3, 6);
  d.DtVencimento = QDate(2024, 4, 5);
  d.JurosMulta = 2.5;
  d.ValorDocto = 1000;
  d.ValorDesc = 50;
  d.Historico = "Compra de material";
  d.CodMoeda = "01";
  d.CodOper = "001";
  // The account split adds up to the net value: 600 + 350 = 950 = ValorDocto - ValorDesc.
  d.RateioContas = {{"0000011", 600}, {"0000012", 350}};
  // The cost-centre split also carries the interest: 700 + 252.5 = 952.5 = 950 + JurosMulta.
  d.RateioCentros = {{"ADM", "0000011", 700}, {"VEN", "0000012", 252.5}};
  return d;
}

// Counts one batch's rows by the prefix of CODDOCTO. The table name goes into the SQL text because
// a parameter cannot stand for an identifier, so callers must pass a fixed name and a table that
// has a CODDOCTO column.
int conta(TConexaoBanco* cn, const QString& tabela, int lote)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODDOCTO STARTING WITH :P").arg(tabela));
  q.ParamByName("P").setAsString(QStringLiteral("L%1-").arg(lote));
  q.Open();
  return q.Fields(0).AsInteger();
}

void confere(benchmark::State& state, TConexaoBanco* cn, int lote)
{
  // For 1,000 documents this expects 1,000 rows in DOCUPAG and in MOVIPAG, 2,000 in each split
  // table and 4,000 in LANCCTB. Amounts, audit rows and integration rows are not compared.
  if (conta(cn, "DOCUPAG", lote) != kDocumentos || conta(cn, "MOVIPAG", lote) != kDocumentos ||
      conta(cn, "RATDOCUPAG", lote) != 2 * kDocumentos || conta(cn, "RATEIOCUSTO", lote) != 2 * kDocumentos ||
      conta(cn, "LANCCTB", lote) != 4 * kDocumentos)
    state.SkipWithError("entrada incompleta");
}

void BM_EntradaPeloObjetoDeNegocio(benchmark::State& state)
{
  auto cn = conectar("CnBO");
  // One object serves every document and is built before the loop, so its construction is not in
  // the measured time.
  TGravaDocumentoPagarBO bo(cn.get());
  // Each call takes a fresh negative batch, so the code stays unique even if the same i is passed
  // again. This runs before the timed loop.
  listaComandos("programa", [&](int i) { bo.FIncluir(documento(--g_listagem, i)); });
  for (auto _ : state) {
    const int lote = ++g_lote;
    for (int i = 0; i < kDocumentos; ++i) bo.FIncluir(documento(lote, i));
    // The counting queries of confere would otherwise be charged to the entry.
    state.PauseTiming();
    confere(state, cn.get(), lote);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDocumentos);
}

// The same rows by plain statements: no parameters read, no rule engine, the
// integration rows serialised from the document read back once.
void entradaPorComandos(TConexaoBanco* cn, const TDocumentoEntradaPagar& d)
{
  // Drawn before the transaction below is opened. The same number then goes into the document, its
  // movement, the cost-centre rows and the accounting rows; RATDOCUPAG has no column for it in its
  // insert.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
  TTransacao t(cn);
  TConsulta q(cn);
  // Fills the four key parameters of whatever statement q holds at that moment, so it must come
  // after setSQL, and each statement used with it has to name them :E, :T, :D and :F.
  const auto chave = [&] {
    q.ParamByName("E").setAsString(d.CodEmpresa);
    q.ParamByName("T").setAsString(d.TipoDocto);
    q.ParamByName("D").setAsString(d.CodDocto);
    q.ParamByName("F").setAsString(d.CodFornec);
  };
  q.setSQL("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, DT_ENTRADA, "
           "JUROSMULTA, DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, HISTORICO, CODMOEDA, CODOPER, NUMORD, ORDEM, "
           "SIST_MANU, CODPROJ, CONTACXA, CENTROCUSTO) VALUES (:E, :T, :D, :F, '1', :Emissao, :Entrada, :Juros, :Venc, "
           ":Valor, :Desc, 0, :Hist, :Moeda, :Oper, :NumOrd, '1', 'M', 0, '', '')");
  chave();
  q.ParamByName("Emissao").setAsDateTime(d.DtEmissao.startOfDay());
  q.ParamByName("Entrada").setAsDateTime(d.DtEntrada.startOfDay());
  q.ParamByName("Juros").setAsFloat(d.JurosMulta);
  q.ParamByName("Venc").setAsDateTime(d.DtVencimento.startOfDay());
  q.ParamByName("Valor").setAsFloat(d.ValorDocto);
  q.ParamByName("Desc").setAsFloat(d.ValorDesc);
  q.ParamByName("Hist").setAsString(d.Historico);
  q.ParamByName("Moeda").setAsString(d.CodMoeda);
  q.ParamByName("Oper").setAsString(d.CodOper);
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ExecSQL();
  // For document L3-7 this gives 01;DP;L3-7;000007; with a closing semicolon, so further key parts
  // can be appended directly.
  const QString chaveDoc = d.CodEmpresa + ';' + d.TipoDocto + ';' + d.CodDocto + ';' + d.CodFornec + ';';
  // Reads the row just inserted, before the commit. It stays open to the end as the source for
  // every integration row, including those of the movement and the splits. The key is set by hand
  // because chave writes to q.
  TConsulta lido(cn);
  lido.setSQL("SELECT * FROM DOCUPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F");
  lido.ParamByName("E").setAsString(d.CodEmpresa);
  lido.ParamByName("T").setAsString(d.TipoDocto);
  lido.ParamByName("D").setAsString(d.CodDocto);
  lido.ParamByName("F").setAsString(d.CodFornec);
  lido.Open();
  TConsulta insercao(cn);
  insercao.setSQL(kSqlInsereMvInteg);
  // Keeps the argument list of a call that takes a connection but ignores that last argument: the
  // row goes through insercao, whose SQL is set once per document.
  const auto PGravaMvInteg = [&](const QString& tabela, const QString& chaveMv, const QString& acao, TConsulta& origem,
                                 const QString& nome, TConexaoBanco*) {
    PGravaMvIntegQuery(tabela, chaveMv, acao, origem, nome, insercao);
  };
  PGravaMvInteg("DocuPag", chaveDoc, "I", lido, "DocuPag", cn);
  // The audit key joins the same four parts without separators, unlike the integration key.
  PGravaMovLog("DocuPag", d.CodEmpresa + d.TipoDocto + d.CodDocto + d.CodFornec, "I", QString(), cn);
  q.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_MOVIMENTO, TIPOMOV, DT_VENCIMENTO, "
           "VALORMOV, VALORDESC, USUARIO, DATAHORA, NUMORD) VALUES (:E, :T, :D, :F, :Mov, '1', :Venc, :Valor, :Desc, "
           "'ADMIN', '100324', :NumOrd)");
  chave();
  // The movement is dated by the issue date, 2024-03-05, not by the entry date.
  q.ParamByName("Mov").setAsDateTime(d.DtEmissao.startOfDay());
  q.ParamByName("Venc").setAsDateTime(d.DtVencimento.startOfDay());
  q.ParamByName("Valor").setAsFloat(d.ValorDocto);
  q.ParamByName("Desc").setAsFloat(d.ValorDesc);
  q.ParamByName("NumOrd").setAsString(numOrd);
  q.ExecSQL();
  PGravaMvInteg("MoviPag", chaveDoc + numOrd + ";1;", "I", lido, "MoviPag", cn);
  q.setSQL("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, CONTACXA, TIPODOCTO, VALOR, DT_EMISSAO, "
           "DT_VENCIMENTO, HISTORICO) VALUES (:E, :F, :D, :C, :T, :V, :Emissao, :Venc, :Hist)");
  // The SQL is set once before the loop and only the parameters change from row to row.
  for (const TRateioContaPagar& r : d.RateioContas) {
    chave();
    q.ParamByName("C").setAsString(r.ContaCx);
    q.ParamByName("V").setAsFloat(r.Valor);
    q.ParamByName("Emissao").setAsDateTime(d.DtEmissao.startOfDay());
    q.ParamByName("Venc").setAsDateTime(d.DtVencimento.startOfDay());
    q.ParamByName("Hist").setAsString(d.Historico);
    q.ExecSQL();
    // The parts come in another order here, supplier and document before type, so chaveDoc cannot
    // be reused.
    PGravaMvInteg("RatDocuPag", d.CodEmpresa + ';' + d.CodFornec + ';' + d.CodDocto + ';' + d.TipoDocto + ';' + r.ContaCx + ';',
                  "I", lido, "RatDocuPag", cn);
  }
  q.setSQL("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, DT_EMISSAO, DT_VENCIMENTO, VALOR, "
           "CODDOCTO, TIPODOCTO, TIPOAGENTE, CODIGOAGENTE) VALUES (:E, 'P', :NumOrd, :C, :Emissao, :Venc, :V, :D, :T, "
           "'F', :F)");
  for (const TRateioCentroPagar& r : d.RateioCentros) {
    chave();
    q.ParamByName("NumOrd").setAsString(numOrd);
    q.ParamByName("C").setAsString(r.CentroCusto);
    q.ParamByName("Emissao").setAsDateTime(d.DtEmissao.startOfDay());
    q.ParamByName("Venc").setAsDateTime(d.DtVencimento.startOfDay());
    q.ParamByName("V").setAsFloat(r.Valor);
    q.ExecSQL();
    // This key identifies the row by movement number and cost centre and holds no document code.
    PGravaMvInteg("RateioCusto", d.CodEmpresa + ";P;" + numOrd + ';' + r.CentroCusto + ';', "I", lido, "RateioCusto",
                  cn);
  }
  // The counterpart of rule L1: 1000 - 50 = 950 between accounts 301 and 201, with the history
  // text put together here instead of by formula.
  apoio_bench::insereLancamentosBare(q, d.CodDocto, d.DtEmissao, d.ValorDocto - d.ValorDesc, numOrd, {301, "3.1.01"},
                                     {201, "2.1.01"}, "PAGTO " + d.CodDocto, "00001");
  // The counterpart of rule L2, posting the 2.5 of interest to the same pair of accounts.
  apoio_bench::insereLancamentosBare(q, d.CodDocto, d.DtEmissao, d.JurosMulta, numOrd, {301, "3.1.01"}, {201, "2.1.01"},
                                     "JUROS", "00002");
  t.confirmar();
}

// Repeats the other benchmark's steps with the same documents, batch counter and check; only the
// call that writes differs, so the two times can be set side by side.
void BM_EntradaPorComandos(benchmark::State& state)
{
  auto cn = conectar("CnComandos");
  listaComandos("comandos", [&](int i) { entradaPorComandos(cn.get(), documento(--g_listagem, i)); });
  for (auto _ : state) {
    const int lote = ++g_lote;
    for (int i = 0; i < kDocumentos; ++i) entradaPorComandos(cn.get(), documento(lote, i));
    state.PauseTiming();
    confere(state, cn.get(), lote);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDocumentos);
}

// Both cases use the same fixed number of iterations, so each one adds the same number of
// documents to the tables.
BENCHMARK(BM_EntradaPeloObjetoDeNegocio)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));
BENCHMARK(BM_EntradaPorComandos)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(3));

} // namespace

int main(int argc, char** argv) { return apoio_bench::rodaBench(argc, argv, "ENTRADA.FDB", prepara); }
