// The batch liquidation of payables: payables entered by hand are paid under
// one liquidation number with cash, a pre-dated cheque, a bank document and a
// supplier credit, every row checked exactly; a partly paid payable; how the
// cheques are walked over the documents; the switches of the operation; a
// payable paid by another attachment while the batch waits on its row; the
// refusals, each leaving the database as it was; a failure of each statement
// or of the commit leaves nothing behind, whichever of the operation's
// integrations carry the batch, and each step's failure has its message.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "payables/liquidation/ULiquidacaoLote.h"
#include <QThread>
#include <atomic>
#include <thread>

namespace {

const QStringList kLlTabelas = {"DOCUPAG", "MOVIPAG", "MOVIBAN",            "MOVIMEN", "CHEMITI",
                                "PREDATA", "LIQLOTEPAGARPORTIPO", "CREDITO_FORNECEDOR", "MOVLOG", "MVINTEG"};

const QString kLlHistoricoCheque = QStringLiteral("Pagto Doctos / Fornecedores Diversos");

TDocumentoLiquidacaoLote llDocumento(const QString& codDocto, double valor, int indice, double pago = 0,
                                     const QString& situacao = "1")
{
  TDocumentoLiquidacaoLote d;
  d.CodEmpresa = "01";
  d.TipoDocto = "DP";
  d.CodDocto = codDocto;
  d.CodFornec = "000007";
  d.SituacaoVista = situacao;
  d.ValorDoctoVisto = valor;
  d.ValorPagoVisto = pago;
  d.JurosMultaVisto = 0;
  d.Observacao = "Pgto. doc. " + codDocto + " ACME";
  d.IndexLista = indice;
  return d;
}

// A pre-dated cheque of account 0001/00001/12345 (branch 01), as the cheques tab builds it.
TChequeLiquidacaoLote llPreDatado(const QString& numero, double valor)
{
  TChequeLiquidacaoLote c;
  c.Predata.SetCodempresa("01");
  c.Predata.SetCodbanco("0001");
  c.Predata.SetCodagen("00001");
  c.Predata.SetConta("12345");
  c.Predata.SetNumcheque(numero);
  c.Predata.SetVlrcheque(valor);
  c.Predata.SetDt_emissao(QDate(2024, 3, 8).startOfDay());
  c.Predata.SetDt_entrada(QDate(2024, 4, 15).startOfDay());
  c.Predata.SetHistorico(kLlHistoricoCheque);
  c.Predata.SetLancado("N");
  c.Predata.SetCodmoeda("01");
  c.Predata.SetCodfornec("000007");
  c.Chemiti.SetCodempresa("01");
  c.Chemiti.SetCodbanco("0001");
  c.Chemiti.SetCodagen("00001");
  c.Chemiti.SetConta("12345");
  c.Chemiti.SetNumcheque(numero);
  c.Chemiti.SetValorcheque(valor);
  c.Chemiti.SetDt_emissao(QDate(2024, 3, 8).startOfDay());
  c.Chemiti.SetEmitido("N");
  c.Chemiti.SetGerarbanco("S");
  c.Chemiti.SetNominal("BANCO UM");
  return c;
}

// A bank document (no emission date typed) of the shared account 0002/00002/777.
TChequeLiquidacaoLote llDocumentoBancario(const QString& numero, double valor)
{
  TChequeLiquidacaoLote c = llPreDatado(numero, valor);
  for (TPredata* p : {&c.Predata}) {
    p->SetCodempresa("ZZ");
    p->SetCodbanco("0002");
    p->SetCodagen("00002");
    p->SetConta("777");
    p->SetDt_emissao(QDateTime(QDate(2024, 3, 10), QTime(14, 30)));
    p->SetDt_entrada(QDateTime(QDate(2024, 3, 10), QTime(14, 30)));
    p->SetNumliqlotepagar(-1);
  }
  c.Chemiti.SetCodempresa("ZZ");
  c.Chemiti.SetCodbanco("0002");
  c.Chemiti.SetCodagen("00002");
  c.Chemiti.SetConta("777");
  c.Chemiti.SetNominal("BANCO DOIS");
  return c;
}

TCreditoUsadoLote llCredito(double valor, const QString& documento = "DEV1", const QString& fornecedor = "000007")
{
  TCreditoUsadoLote c;
  c.CodEmpresa = "01";
  c.CodEmpresaOrigem = "01";
  c.TipoDocumento = "DV";
  c.Documento = documento;
  c.CodFornec = fornecedor;
  c.Valor = valor;
  c.Usuario = "ADMIN";
  return c;
}

// Operation "020" asks every integration (bank, cash and pre-dated), all ticked.
TDadosLiquidacaoLote llLote()
{
  TDadosLiquidacaoLote l;
  l.CodEmpresa = "01";
  l.CodOper = "020";
  l.DtPagamento = QDate(2024, 3, 8);
  l.CodFormaPgto = "01";
  l.CodFornec = "000007";
  l.ContaCxa = "0000011";
  l.Historico = "Pagto lote caixa";
  l.ChkBancos = true;
  l.ChkCaixa = true;
  l.ChkPreData = true;
  l.Usuario = "ADMIN";
  return l;
}

// NF100 100, NF200 150 (interest 5 and discount 5 typed) and NF300 50, paid
// with 50 in cash, a pre-dated cheque of 120, a bank document of 100 and 30
// of credit; the rows are given out of order.
TDadosLiquidacaoLote llLoteCompleto()
{
  TDadosLiquidacaoLote l = llLote();
  TDocumentoLiquidacaoLote d2 = llDocumento("NF200", 150, 1);
  d2.Juros = 5;
  d2.Desconto = 5;
  d2.Observacao = "Pgto. doc. NF200 ACME juros";
  l.Documentos = {llDocumento("NF300", 50, 2), d2, llDocumento("NF100", 100, 0)};
  l.VlrCaixa = 50;
  l.Cheques = {llPreDatado("000101", 120), llDocumentoBancario("DOC77", 100)};
  l.Creditos = {llCredito(30)};
  l.CreditoUtilizado = 30;
  return l;
}

QString llNum(qint64 n) { return TNumeracaoMovimento::FFormataNumOrd(n); }

} // namespace

class LlLiquidacaoLote : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "PERMITECNTCAIXALIQUIDACAO) VALUES ('N', 'N', 'S', 'N', 'N', 0)",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'OUTRO FORNECEDOR LTDA', '')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('020', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('021', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '777', 'ZZ')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnLote"));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  void inclui(const QString& codDocto, double valor)
  {
    TGravaDocumentoPagarBO(cn()).FIncluir(pgDocumentoManual(codDocto, "DP", valor));
  }
  // The three payables of the complete batch, with no audit rows of their entry.
  void incluiTres()
  {
    inclui("NF100", 100);
    inclui("NF200", 150);
    inclui("NF300", 50);
    executar("DELETE FROM MOVLOG");
    executar("DELETE FROM MVINTEG");
  }
  int liquida(const TDadosLiquidacaoLote& l) { return TLiquidacaoLoteBO(cn()).FLiquidar(l); }
  // Pays part of a payable from the cash book (operation "021"), as another user would.
  void pagaParte(const QString& codDocto, double valor, TConexaoBanco* conexao = nullptr)
  {
    TLiquidacaoIndividual l;
    l.CodEmpresa = "01";
    l.CodFornec = "000007";
    l.TipoDocto = "DP";
    l.CodDocto = codDocto;
    l.SituacaoVista = "1";
    l.CodOper = "021";
    l.DtPagamento = QDate(2024, 3, 7);
    l.ValorPago = valor;
    l.CodFormaPgto = "02";
    l.ContaCxa = "0000011";
    TLiquidacaoIndividualBO(conexao ? conexao : cn()).FLiquidar(l);
  }
  qint64 numOrdDe(const QString& codDocto)
  {
    return valor("SELECT NUMORD FROM MOVIPAG WHERE TIPOMOV = '4' AND CODDOCTO = '" + codDocto + "'").toLongLong();
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ the road

TEST_F(LlLiquidacaoLote, DinheiroPreDatadoDocumentoBancarioECreditoGravamCadaLinha)
{
  incluiTres();
  const int numero = liquida(llLoteCompleto());
  ASSERT_GT(numero, 0);
  EXPECT_FALSE(cn()->emTransacao());
  const QString ll = QStringLiteral("LL%1").arg(numero, 10, 10, QLatin1Char('0'));
  const QString n = QString::number(numero);

  // In search order: NF100 takes the cheque's number; NF200 the next one;
  // the cheque is spent by NF200, so the bank document becomes current with a
  // new number (the one drawn after NF200 is left unused) and NF300 takes it.
  const qint64 n0 = numOrdDe("NF100");
  const QString hoje = QDate::currentDate().toString("ddMMyyyy");
  EXPECT_EQ((QStringList{
              "01|DP|NF100|000007|" + llNum(n0) + "|4|2024-03-08|2024-03-20|100.00|0.00|0.00|0001|00001|12345|000101|||M|"
                "0000011|ADMIN|" + hoje + "|020|01|N|" + n + "|Pgto. doc. NF100 ACME",
              "01|DP|NF200|000007|" + llNum(n0 + 1) + "|4|2024-03-08|2024-03-20|150.00|5.00|5.00|0001|00001|12345|000101|||"
                "M|0000011|ADMIN|" + hoje + "|020|01|N|" + n + "|Pgto. doc. NF200 ACME juros",
              "01|DP|NF300|000007|" + llNum(n0 + 3) + "|4|2024-03-08|2024-03-20|50.00|0.00|0.00|0002|00002|777|DOC77|||M|"
                "0000011|ADMIN|" + hoje + "|020|01|N|" + n + "|Pgto. doc. NF300 ACME"}),
            linhas("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
                   "VALORMOV, VALORDESC, JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, NOMEBANCOPGTO, "
                   "NUMORD2, SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, "
                   "OBSERVACAO FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY CODDOCTO"));
  // Only the situation and the amounts change; the history stays.
  EXPECT_EQ((QStringList{"NF100|2|100.00|0.00|0.00|100.00|Compra|0000019", "NF200|2|150.00|5.00|5.00|150.00|Compra|0000019",
                         "NF300|2|50.00|0.00|0.00|50.00|Compra|0000019"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORDOCTO, VALORDESC, JUROSMULTA, VALORPAGO, HISTORICO, CONTACXA "
                   "FROM DOCUPAG ORDER BY CODDOCTO"));

  EXPECT_EQ((QStringList{"01|0001|00001|12345|2024-03-08|" + llNum(n0) + "|007|000101|D|120.00|N|N|01||" + llNum(n0) +
                           "||" + kLlHistoricoCheque + "|" + ll + "||01|0|Liquidação em Lote",
                         "ZZ|0002|00002|777|2024-03-08|" + llNum(n0 + 3) + "|007|DOC77|D|100.00|N|N|01||" + llNum(n0 + 3) +
                           "||" + kLlHistoricoCheque + "|" + ll + "||01|0|Liquidação em Lote"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
                   "CONCILIADO, LANCAVULSO, CODMOEDA, CC, NUMBORD, NUMORD2, HISTORICO, NUMDOCORIG, CENTROCUSTO, "
                   "CODEMPRESAORIGEM, REFDEPOSITO, ROTINADEORIGEM FROM MOVIBAN ORDER BY NUMORD"));
  // The bank document is not a pre-dated cheque.
  EXPECT_EQ(QStringList{"01|0001|00001|12345|000101|2024-03-08|2024-04-15|120.00|" + kLlHistoricoCheque + "|N|01|" +
                        llNum(n0) + "|000007|" + n},
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, HISTORICO, "
                   "LANCADO, CODMOEDA, NUMORD, CODFORNEC, NUMLIQLOTEPAGAR FROM PREDATA"));
  EXPECT_EQ((QStringList{"01|0001|00001|12345|" + llNum(n0) + "|000101|2024-03-08||BANCO UM|120.00|N|S|",
                         "ZZ|0002|00002|777|" + llNum(n0 + 3) + "|DOC77|2024-03-08||BANCO DOIS|100.00|N|S|"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, DT_EMISSAO, CODFORNEC, NOMINAL, "
                   "VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO FROM CHEMITI ORDER BY NUMORD"));
  // The cash movement takes the number drawn after the last payable.
  EXPECT_EQ(QStringList{llNum(n0 + 4) + "|01|0000011|2024-03-08|Pagto lote caixa|50.00|D|" + n + "|N|N|||ADMIN"},
            linhas("SELECT NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, LANCAVULSO, "
                   "SIMULADO, CENTROCUSTO, CODEMPRESADESPESA, USUARIO FROM MOVIMEN"));

  // The links in the order written.
  EXPECT_EQ((QStringList{"01|" + llNum(n0) + "|4", "01|" + llNum(n0 + 1) + "|4", "01|" + llNum(n0 + 3) + "|4",
                         "01|" + llNum(n0) + "|2", "ZZ|" + llNum(n0 + 3) + "|2", "01|" + llNum(n0) + "|0",
                         "01|" + llNum(n0) + "|1", "ZZ|" + llNum(n0 + 3) + "|1", "01|" + llNum(n0 + 4) + "|3"}),
            linhas("SELECT CODEMPRESA, NUMORD, TIPOENTIDADE FROM LIQLOTEPAGARPORTIPO WHERE NUMLIQUIDACAO = " + n +
                   " ORDER BY ID"));

  // The credit use, and the credit it used.
  EXPECT_EQ(QStringList{"01|DV|DEV1|000007|M|99|" + n + "|30.00|0.00|REFERENTE À LIQUIDAÇÃO EM LOTE NÚMERO \"" + n +
                        "\".|ADMIN|ADMIN|FLIQLOTEPAG|01"},
            linhas("SELECT CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
                   "DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, HISTORICO, USUARIO_ALTERACAO, USUARIO_INCLUSAO, "
                   "FORM_ORIGEM_REGISTRO, CODEMPRESAORIGEM FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"));
  EXPECT_EQ(QStringList{"30.00"}, linhas("SELECT VALOR_APROVEITADO FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'C'"));

  // The audit rows: payable movements, bank movements, pre-dated and issued cheques, the credit use.
  EXPECT_EQ((QStringList{
              "CHEMITI|0100010000112345" + llNum(n0) + "000101|Liquidação",
              "CHEMITI|ZZ000200002777" + llNum(n0 + 3) + "DOC77|Liquidação",
              "CREDITO_FORNECEDOR|01000007DVDEV199" + n + "M|Inclusão",
              "MOVIBAN|0100010000112345" + QStringLiteral("08/03/2024") + llNum(n0) + "|Liquidação",
              "MOVIBAN|ZZ000200002777" + QStringLiteral("08/03/2024") + llNum(n0 + 3) + "|Liquidação",
              "MOVIPAG|01DPNF100000007" + llNum(n0) + "4|Liquidação",
              "MOVIPAG|01DPNF200000007" + llNum(n0 + 1) + "4|Liquidação",
              "MOVIPAG|01DPNF300000007" + llNum(n0 + 3) + "4|Liquidação",
              "PREDATA|01000100001" + QStringLiteral("12345000101") + "|Liquidação"}),
            linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG ORDER BY NOMETAB, CHAVE"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MVINTEG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQLOTEPAGAR"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

// A payable paid in part before: the batch pays what is left (with the
// interest typed) and the payable ends paid in full.
TEST_F(LlLiquidacaoLote, DocumentoParcialmenteLiquidadoPagaORestante)
{
  inclui("NF100", 100);
  pagaParte("NF100", 40);
  TDadosLiquidacaoLote l = llLote();
  l.CodOper = "021"; // cash only
  l.CodFormaPgto = "02";
  TDocumentoLiquidacaoLote d = llDocumento("NF100", 100, 0, 40, "3");
  d.Juros = 2;
  l.Documentos = {d};
  l.VlrCaixa = 62;
  l.ContaCxa.clear();
  l.ContaCxa = "0000012";
  const int numero = liquida(l);
  EXPECT_EQ(QStringList{"2|100.00|0.00|2.00|102.00"},
            linhas("SELECT SITUACAO, VALORDOCTO, VALORDESC, JUROSMULTA, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ((QStringList{"5|40.00|0|0000011", "4|62.00|" + QString::number(numero) + "|0000012"}),
            linhas("SELECT TIPOMOV, VALORMOV, COALESCE(ORDEMLIQPAGAR, 0), CONTACXA FROM MOVIPAG WHERE TIPOMOV <> '1' "
                   "ORDER BY NUMORD"));
  EXPECT_EQ(QStringList{"0000012|62.00|" + QString::number(numero)},
            linhas("SELECT CONTACX, VALORMOV, NUMDOCORIG FROM MOVIMEN WHERE NUMDOCORIG <> ''"));
  // Types 4 and 3 only: no cheques, no bank.
  EXPECT_EQ((QStringList{"4", "3"}), linhas("SELECT TIPOENTIDADE FROM LIQLOTEPAGARPORTIPO ORDER BY ID"));
}

// How the cheques are walked over the documents (in search order): the
// movement of each document carries the bank data of the cheque paying it.
struct TLlCasoCheques {
  const char* nome;
  QList<double> documentos;
  QList<double> cheques;
  double caixa;
  QStringList esperado; // per document: the cheque number it carries, "=" when it shares the cheque's movement number
};

class LlCheques : public LlLiquidacaoLote, public ::testing::WithParamInterface<TLlCasoCheques> {};

TEST_P(LlCheques, CadaMovimentoLevaOChequeQueOPaga)
{
  const TLlCasoCheques& caso = GetParam();
  TDadosLiquidacaoLote l = llLote();
  l.ChkCaixa = caso.caixa > 0;
  l.VlrCaixa = caso.caixa;
  for (int i = 0; i < caso.documentos.size(); ++i) {
    const QString codDocto = QStringLiteral("NF%1").arg(i + 1);
    inclui(codDocto, caso.documentos.at(i));
    l.Documentos << llDocumento(codDocto, caso.documentos.at(i), i);
  }
  for (int i = 0; i < caso.cheques.size(); ++i) l.Cheques << llPreDatado(QStringLiteral("CH%1").arg(i + 1), caso.cheques.at(i));
  liquida(l);
  QStringList obtido;
  for (const QString& linha : linhas("SELECT M.NUMDOCPGTO, CASE WHEN EXISTS (SELECT 1 FROM PREDATA P WHERE "
                                     "P.NUMORD = M.NUMORD) THEN '=' ELSE '' END FROM MOVIPAG M WHERE M.TIPOMOV = '4' "
                                     "ORDER BY M.CODDOCTO"))
    obtido << linha.section('|', 0, 0) + linha.section('|', 1, 1);
  EXPECT_EQ(caso.esperado, obtido);
  // Every cheque has its own number, written to its bank movement and issued cheque.
  EXPECT_EQ(caso.cheques.size(), contagem("SELECT COUNT(DISTINCT NUMORD) FROM PREDATA"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM PREDATA P WHERE NOT EXISTS (SELECT 1 FROM MOVIBAN B WHERE "
                        "B.NUMORD = P.NUMORD AND B.NUMDOC = P.NUMCHEQUE) OR NOT EXISTS (SELECT 1 FROM CHEMITI C WHERE "
                        "C.NUMORD = P.NUMORD AND C.NUMCHEQUE = P.NUMCHEQUE)"));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, LlCheques,
  ::testing::Values(
    TLlCasoCheques{"UmChequeParaTres", {100, 50, 50}, {200}, 0, {"CH1=", "CH1", "CH1"}},
    TLlCasoCheques{"DoisChequesDoisDocumentos", {100, 100}, {100, 100}, 0, {"CH1=", "CH2="}},
    // The first document spends the first cheque and 50 of the second: the
    // third document needs the third cheque.
    TLlCasoCheques{"ChequeQueNaoCobreODocumento", {150, 50, 100}, {100, 100, 100}, 0, {"CH1=", "CH2=", "CH3="}},
    // The cash counts with the first cheque.
    TLlCasoCheques{"CaixaECheques", {100, 100}, {50, 100}, 50, {"CH1=", "CH2="}},
    // The last cheque pays only the end of the last document: its own number all the same.
    TLlCasoCheques{"UltimoChequePagaOFim", {100}, {60, 40}, 0, {"CH1="}}),
  [](const auto& info) { return std::string(info.param.nome); });

// The switches of the operation, the audit parameter, the session date, and
// a batch inside the caller's transaction.
TEST_F(LlLiquidacaoLote, PreDatadosSemBancoSemLogEDataDaSessao)
{
  incluiTres();
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  executar("UPDATE PARAPAG SET USARDTMOV = 'S'");
  TDadosLiquidacaoLote l = llLoteCompleto();
  l.ChkBancos = false;
  const int numero = liquida(l);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CHEMITI"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM PREDATA WHERE NUMLIQLOTEPAGAR = " + QString::number(numero)));
  // Only the credit use is audited: the credit register audits its rows always.
  EXPECT_EQ(QStringList{"CREDITO_FORNECEDOR|Inclusão"}, linhas("SELECT NOMETAB, ACAO FROM MOVLOG"));
  EXPECT_EQ((QStringList{"4|3", "0|1", "3|1"}),
            linhas("SELECT TIPOENTIDADE, COUNT(*) FROM LIQLOTEPAGARPORTIPO GROUP BY TIPOENTIDADE ORDER BY MIN(ID)"));
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DISTINCT DT_MOVIMENTO FROM MOVIPAG WHERE TIPOMOV = '4'"));
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DT_MOVIMENTO FROM MOVIMEN"));
}

// Pre-dated cheques posted straight to the statement: with the pre-dated
// integration active every bank movement of the batch is dated now (date and
// time); otherwise on the payment date.
struct TLlCasoDataBanco {
  const char* nome;
  const char* lancaMoviBan;  // PARAPAG.PREDATADOLANCAMOVIBAN
  const char* intPreData;    // CDOPERC.INTPREDATA of the operation
  bool chkPreData;
  bool agora;
};

class LlDataBanco : public LlLiquidacaoLote, public ::testing::WithParamInterface<TLlCasoDataBanco> {};

TEST_P(LlDataBanco, DataDoMovimentoBancario)
{
  const TLlCasoDataBanco& c = GetParam();
  incluiTres();
  executar(QString("UPDATE PARAPAG SET PREDATADOLANCAMOVIBAN = '%1', PERMITECNTCAIXALIQUIDACAO = 1").arg(c.lancaMoviBan));
  executar(QString("UPDATE CDOPERC SET INTPREDATA = '%1' WHERE CODOPER = '020'").arg(c.intPreData));
  TDadosLiquidacaoLote l = llLoteCompleto();
  l.ChkPreData = c.chkPreData;
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  liquida(l);
  const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
  TConsulta q(conexao());
  q.setSQL("SELECT NUMDOC, DATAMOV, CC FROM MOVIBAN ORDER BY NUMDOC");
  q.Open();
  QStringList docs;
  for (; !q.Eof(); q.Next()) {
    const QString doc = q.FieldByName("NUMDOC").AsString().trimmed();
    docs << doc;
    const QDateTime data = q.FieldByName("DATAMOV").AsDateTime();
    if (c.agora) {
      EXPECT_GE(data, antes) << doc.toStdString();
      EXPECT_LE(data, depois) << doc.toStdString();
    } else {
      EXPECT_EQ(QDate(2024, 3, 8).startOfDay(), data) << doc.toStdString();
    }
    EXPECT_EQ(QString("0000011"), q.FieldByName("CC").AsString().trimmed());
  }
  EXPECT_EQ((QStringList{"000101", "DOC77"}), docs);
  // The audit key carries the same date.
  const QString dia = (c.agora ? antes.date() : QDate(2024, 3, 8)).toString("dd/MM/yyyy");
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'MOVIBAN' AND CHAVE CONTAINING '" + dia + "'"));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, LlDataBanco,
  ::testing::Values(TLlCasoDataBanco{"LancaComIntegracaoMarcada", "S", "3", true, true},
                    TLlCasoDataBanco{"LancaComIntegracaoSempre", "S", "2", false, true},
                    TLlCasoDataBanco{"LancaComIntegracaoDesmarcada", "S", "3", false, false},
                    TLlCasoDataBanco{"LancaSemIntegracao", "S", "1", true, false},
                    TLlCasoDataBanco{"NaoLanca", "N", "3", true, false}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LlLiquidacaoLote, DentroDaTransacaoDoChamadorQuemConfirmaEOChamador)
{
  incluiTres();
  cn()->iniciarTransacao();
  const int numero = liquida(llLoteCompleto());
  EXPECT_TRUE(cn()->emTransacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE ORDEMLIQPAGAR = " + QString::number(numero)));
  cn()->cancelar();
  EXPECT_EQ(QStringList{"1"}, linhas("SELECT DISTINCT SITUACAO FROM DOCUPAG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO"));

  // A refusal leaves the caller's transaction to its owner.
  cn()->iniciarTransacao();
  TDadosLiquidacaoLote l = llLoteCompleto();
  l.Documentos[0].SituacaoVista = "3";
  EXPECT_NE(QString("(nenhum erro)"), mensagemDe([&] { liquida(l); }));
  EXPECT_TRUE(cn()->emTransacao());
  cn()->cancelar();
  cn()->iniciarTransacao();
  liquida(llLoteCompleto());
  cn()->confirmar();
  EXPECT_EQ(QStringList{"2"}, linhas("SELECT DISTINCT SITUACAO FROM DOCUPAG"));
}

// ------------------------------------------------------------------ refusals

struct TLlCasoRecusa {
  const char* nome;
  const char* preparacao;                               // SQL run after the entries, or null
  std::function<void(TDadosLiquidacaoLote&)> ajusta;    // the batch asked
  QString mensagem;
  bool pagoAntes = false;                               // NF200 paid in part by another user first
};

class LlRecusas : public LlLiquidacaoLote, public ::testing::WithParamInterface<TLlCasoRecusa> {};

TEST_P(LlRecusas, NadaEGravado)
{
  incluiTres();
  if (GetParam().preparacao) executarPublico(QString::fromUtf8(GetParam().preparacao));
  if (GetParam().pagoAntes) pagaParte("NF200", 30);
  const teste::TFotografia antes = teste::fotografa(conexao(), kLlTabelas);
  TDadosLiquidacaoLote l = llLoteCompleto();
  GetParam().ajusta(l);
  QString msg = "(nenhum erro)";
  bool recusa = false;
  try {
    liquida(l);
  } catch (const ELiquidacaoLote& e) {
    msg = e.mensagemUsuario();
    recusa = e.recusa();
  }
  EXPECT_EQ(GetParam().mensagem, msg);
  EXPECT_TRUE(recusa);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kLlTabelas)));
}

const QString kLlAlteradoNF200 = QStringLiteral(
  "Não será possível liquidar os documentos selecionados, pois o documento NF200 (tipo DP, fornecedor 000007, "
  "filial 01) foi alterado ou liquidado por outro usuário depois da pesquisa. Pesquise os documentos novamente.");

INSTANTIATE_TEST_SUITE_P(
  Tabela, LlRecusas,
  ::testing::Values(
    TLlCasoRecusa{"SituacaoMudou", "UPDATE DOCUPAG SET SITUACAO = '5' WHERE CODDOCTO = 'NF200'", [](auto&) {},
                  kLlAlteradoNF200},
    TLlCasoRecusa{"PagoEmPartePorOutroUsuario", nullptr, [](auto&) {}, kLlAlteradoNF200, true},
    TLlCasoRecusa{"DescontoMudou", "UPDATE DOCUPAG SET VALORDESC = 10 WHERE CODDOCTO = 'NF200'", [](auto&) {},
                  kLlAlteradoNF200},
    TLlCasoRecusa{"JurosMudou", "UPDATE DOCUPAG SET JUROSMULTA = 3 WHERE CODDOCTO = 'NF200'", [](auto&) {},
                  kLlAlteradoNF200},
    TLlCasoRecusa{"ValorDoDocumentoVistoDiferente", nullptr,
                  [](TDadosLiquidacaoLote& l) {
                    l.Documentos[1].ValorDoctoVisto = 149;
                    l.Documentos[1].Juros = 6;
                  },
                  kLlAlteradoNF200},
    TLlCasoRecusa{"DocumentoInexistente", nullptr,
                  [](TDadosLiquidacaoLote& l) { l.Documentos[1].CodDocto = "NF999"; },
                  QString(kLlAlteradoNF200).replace("NF200", "NF999")},
    TLlCasoRecusa{"SituacaoVistaNaoLiquidavel", nullptr,
                  [](TDadosLiquidacaoLote& l) { l.Documentos[1].SituacaoVista = "2"; }, kLlAlteradoNF200},
    TLlCasoRecusa{"FormaDePagamentoVazia", nullptr, [](TDadosLiquidacaoLote& l) { l.CodFormaPgto = " "; },
                  "Forma de pagamento não pode ficar em branco."},
    TLlCasoRecusa{"SemDocumentos", nullptr, [](TDadosLiquidacaoLote& l) { l.Documentos.clear(); },
                  "Não existem documentos selecionados para efetuar liquidação!"},
    TLlCasoRecusa{"OperacaoInexistente", nullptr, [](TDadosLiquidacaoLote& l) { l.CodOper = "999"; },
                  "Impossível continuar.\r\nTipo de operação não está cadastrada.\r\n"
                  "Verifique o tipo de operação ou as permissões do usuário."},
    TLlCasoRecusa{"CaixaSemConta", nullptr, [](TDadosLiquidacaoLote& l) { l.ContaCxa.clear(); },
                  "É necessário informar uma Conta Caixa!"},
    TLlCasoRecusa{"CaixaSemSaldoIniciado", "DELETE FROM SALDOST", [](auto&) {},
                  "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r\rO pagamento não "
                  "foi registrado: o saldo de caixa desta empresa não foi inicializado."},
    TLlCasoRecusa{"CaixaAntesDoInicioDoSaldo", "UPDATE SALDOST SET DATASALDO = '2024-03-08'", [](auto&) {},
                  "A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (08/03/2024)."},
    TLlCasoRecusa{"ChequeDeValorZero", nullptr,
                  [](TDadosLiquidacaoLote& l) {
                    l.Cheques[1].Predata.SetVlrcheque(0);
                    l.VlrCaixa = 150;
                  },
                  "Valor do cheque deve ser maior que zero."},
    TLlCasoRecusa{"ChequesSemIntegracao", nullptr,
                  [](TDadosLiquidacaoLote& l) {
                    l.ChkBancos = false;
                    l.ChkPreData = false;
                  },
                  "O Tipo de Operação selecionado não possui Integração Bancária e nem Integração com Pré-datados."
                  "\r\nExclua os cheques informados na aba \"Integração Bancária/Pré-Datados\" antes de alterar o "
                  "Tipo de Operação."},
    TLlCasoRecusa{"TotalDifere", nullptr, [](TDadosLiquidacaoLote& l) { l.VlrCaixa = 49.99; },
                  "O total do(s) documento(s) difere do total informado."},
    TLlCasoRecusa{"JurosNegativo", nullptr, [](TDadosLiquidacaoLote& l) { l.Documentos[0].Juros = -1; },
                  "Valor de juros inválido!"},
    // NF200 carries 8 of interest; 5 typed would take 3 back in the movement.
    TLlCasoRecusa{"JurosMenorQueORegistrado", "UPDATE DOCUPAG SET JUROSMULTA = 8 WHERE CODDOCTO = 'NF200'",
                  [](TDadosLiquidacaoLote& l) { l.Documentos[1].JurosMultaVisto = 8; },
                  "O valor do juros do documento NF200 (tipo DP, fornecedor 000007, filial 01) não pode ser menor "
                  "que o juros/multa já registrado no documento (8,00). Informe um valor igual ou maior."},
    TLlCasoRecusa{"CreditoDeOutroFornecedor", nullptr,
                  [](TDadosLiquidacaoLote& l) { l.Creditos[0].CodFornec = "000008"; },
                  "Os créditos escolhidos não são do fornecedor dos documentos selecionados. "
                  "Selecione os créditos novamente."},
    // 60 of the 80 of the credit were used meanwhile by another payment.
    TLlCasoRecusa{"CreditoUsadoPorOutro",
                  "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
                  "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
                  "VALUES (0, '01', 'DV', 'DEV1', '000007', 'M', '99', '77', 60, 0, '01')",
                  [](auto&) {},
                  "Não será possível liquidar os documentos selecionados, pois o crédito do documento DEV1 (tipo DV, "
                  "fornecedor 000007, filial 01) não tem mais saldo disponível para o valor escolhido. Selecione os "
                  "créditos novamente."}),
  [](const auto& info) { return std::string(info.param.nome); });

// ----------------------------------------------------------- concurrency

// Another attachment pays NF200 in part and holds it until the batch waits on
// its row: once it commits, the batch runs again, finds the payable changed
// and refuses the whole batch.
TEST_F(LlLiquidacaoLote, OutraConexaoPagaUmDocumentoEnquantoOLoteEsperaSuaLinha)
{
  incluiTres();
  const teste::TFotografia antes = teste::fotografa(conexao(), {"LIQLOTEPAGARPORTIPO", "CREDITO_FORNECEDOR", "PREDATA"});
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnOutroUsuario"));
  a->iniciarTransacao();
  pagaParte("NF200", 30, a.get()); // not committed: NF200 is held

  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("ABS(COALESCE(VALORDOCTO"));
    a->confirmar();
  });
  TLiquidacaoLoteBO bo(cn());
  bo.setEspera([] {});
  const QString msg = mensagemDe([&] { bo.FLiquidar(llLoteCompleto()); });
  outroUsuario.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ(kLlAlteradoNF200, msg);
  EXPECT_EQ(2, bo.tentativas());
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ((QStringList{"NF100|1|0.00", "NF200|3|30.00", "NF300|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), {"LIQLOTEPAGARPORTIPO", "CREDITO_FORNECEDOR",
                                                                            "PREDATA"})));
}

// Each attempt meets NF100 held (and then committed unchanged) by another
// attachment: the batch runs three times and gives up with nothing written;
// when the third attempt finds the row free it goes through.
TEST_F(LlLiquidacaoLote, ConflitoRepeteAteTresVezes)
{
  incluiTres();
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnBloqueio"));
  std::thread liberador;
  const auto segura = [&] {
    if (liberador.joinable()) liberador.join();
    a->iniciarTransacao();
    TConsulta q(a.get());
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = SITUACAO WHERE CODDOCTO = 'NF100'");
    q.ExecSQL();
    liberador = std::thread([&] {
      std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
      bool espera = false;
      for (int i = 0; i < 400 && !espera; ++i) {
        TConsulta m(monitor.get());
        m.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                 "AND MON$SQL_TEXT CONTAINING 'ABS(COALESCE(VALORDOCTO'");
        m.Open();
        espera = m.Fields(0).AsInteger() > 0;
        if (!espera) QThread::msleep(25);
      }
      a->confirmar();
      monitor->desconectar();
    });
  };

  TLiquidacaoLoteBO bo(cn());
  int esperas = 0;
  bo.setEspera([&] {
    ++esperas;
    segura();
  });
  segura();
  const QString msg = mensagemDe([&] { bo.FLiquidar(llLoteCompleto()); });
  if (liberador.joinable()) liberador.join();
  if (a->emTransacao()) a->confirmar();
  EXPECT_EQ("Falha na gravação da Liquidação em Lote.\r\nDeadlock após 3 tentativas.", msg);
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(2, esperas);
  EXPECT_EQ(QStringList{"1"}, linhas("SELECT DISTINCT SITUACAO FROM DOCUPAG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO"));

  // Held twice only: the third attempt writes.
  esperas = 0;
  bo.setEspera([&] {
    if (++esperas < 2) segura();
  });
  segura();
  const int numero = bo.FLiquidar(llLoteCompleto());
  if (liberador.joinable()) liberador.join();
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(QStringList{"2"}, linhas("SELECT DISTINCT SITUACAO FROM DOCUPAG"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE ORDEMLIQPAGAR = " + QString::number(numero)));
}

// ------------------------------------------------------------- atomicity

// The complete batch under the operation "090" of each configuration of its
// integrations: of the 270 left after the credit, 50 go in cash, 120 in a
// pre-dated cheque and 100 in a bank document while each integration is on,
// and the last one on takes what the others leave.
class LlFalhaEmCadaComando : public LlLiquidacaoLote, public ::testing::WithParamInterface<teste::TIntegracoes> {};

TEST_P(LlFalhaEmCadaComando, DeixaOBancoComoAntes)
{
  const teste::TIntegracoes& c = GetParam();
  teste::aplicaIntegracoes(conexao(), "090", "6", c);
  incluiTres();
  TDadosLiquidacaoLote l = llLoteCompleto();
  l.CodOper = "090";
  l.ChkBancos = c.banco;
  l.ChkCaixa = c.caixa;
  l.ChkPreData = c.preDatado;
  double caixa = c.caixa ? 50 : 0, preDatado = c.preDatado ? 120 : 0, banco = c.banco ? 100 : 0;
  const double falta = 270 - caixa - preDatado - banco;
  (c.banco ? banco : c.preDatado ? preDatado : caixa) += falta;
  l.VlrCaixa = caixa;
  l.Cheques.clear();
  if (c.preDatado) l.Cheques << llPreDatado("000101", preDatado);
  if (c.banco) l.Cheques << llDocumentoBancario("DOC77", banco);
  const teste::TResultadoFalhas r =
    teste::falhaEmCadaComando(conexao(), kLlTabelas, [&] { TLiquidacaoLoteBO(cn()).FLiquidar(l); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4'"));
  EXPECT_EQ(c.caixa ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(c.preDatado ? 1 : 0, contagem("SELECT COUNT(*) FROM PREDATA"));
  EXPECT_EQ(c.banco, contagem("SELECT COUNT(*) FROM MOVIBAN") > 0);
}

INSTANTIATE_TEST_SUITE_P(Integracoes, LlFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesIntegracoes(teste::kBanco | teste::kCaixa |
                                                                             teste::kPreDatado)),
                         teste::nomeIntegracoes);

// The failure of each step reports the step: a table's insert refused by the database.
struct TLlCasoFalha {
  const char* tabela;
  const char* mensagem;
};

class LlFalhas : public LlLiquidacaoLote, public ::testing::WithParamInterface<TLlCasoFalha> {};

TEST_P(LlFalhas, MensagemDoPasso)
{
  incluiTres();
  executar("CREATE EXCEPTION LL_RECUSADO 'gravacao recusada'");
  executar(QStringLiteral("CREATE TRIGGER LL_FALHA FOR %1 BEFORE INSERT AS BEGIN EXCEPTION LL_RECUSADO; END")
             .arg(QString::fromLatin1(GetParam().tabela)));
  const teste::TFotografia antes = teste::fotografa(conexao(), kLlTabelas);
  QString msg;
  bool recusa = true;
  try {
    liquida(llLoteCompleto());
  } catch (const ELiquidacaoLote& e) {
    msg = e.mensagemUsuario();
    recusa = e.recusa();
  }
  EXPECT_FALSE(recusa);
  const QString esperado =
    QStringLiteral("Não foi possível liquidar os documentos. \r\nMotivo: ") + QString::fromUtf8(GetParam().mensagem);
  EXPECT_TRUE(msg.startsWith(esperado)) << msg.toStdString();
  EXPECT_TRUE(msg.contains("gravacao recusada")) << msg.toStdString();
  EXPECT_TRUE(msg.endsWith("\r\nTodo o processo foi cancelado.")) << msg.toStdString();
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kLlTabelas)));
  executar("DROP TRIGGER LL_FALHA");
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, LlFalhas,
  ::testing::Values(TLlCasoFalha{"MOVIPAG", "Não foi possível gravar a movimentação da pagamento. \r\nMotivo: "},
                    TLlCasoFalha{"MOVIBAN", "Não foi possível gravar o movimento bancário referente ao cheque: 000101"
                                            "\r\nMotivo: "},
                    TLlCasoFalha{"PREDATA", "Não foi possível gravar os cheques pré-datados.\r\nMotivo: "},
                    TLlCasoFalha{"CHEMITI", "Não foi possível gravar os cheques emitidos.\r\nMotivo: "},
                    TLlCasoFalha{"MOVIMEN", "Não foi possível gravar a movimentação de caixa. \r\nMotivo: "},
                    TLlCasoFalha{"LIQLOTEPAGARPORTIPO",
                                 "Não foi possível salvar as evidências de liquidação.\r\nMotivo: "}),
  [](const auto& info) { return std::string(info.param.tabela); });

// ------------------------------------------------------------- invariants

// The checker's rules of batches: a payable movement of a batch without its
// link, a link without its movement, and cash, bank and credit that do not
// add up to what the batch paid.
TEST_F(LlLiquidacaoLote, InvariantesDoLote)
{
  incluiTres();
  const int numero = liquida(llLoteCompleto());
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
  const QString n = QString::number(numero);
  const QString numOrd = llNum(numOrdDe("NF200"));
  executar("DELETE FROM LIQLOTEPAGARPORTIPO WHERE TIPOENTIDADE = 4 AND NUMORD = '" + numOrd + "'");
  executar("INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) VALUES "
           "(0, '01', '999999999999', 1, " + n + ")");
  executar("UPDATE CREDITO_FORNECEDOR SET VALOR_MOVIMENTO = 31 WHERE TIPOREGISTRO = 'M'");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  regras.sort();
  QStringList esperadas{"Caixa e banco da liquidação diferentes do que ela pagou",
                        "Crédito do fornecedor com aproveitamento diferente das baixas",
                        "Movimento da liquidação em lote sem o seu vínculo",
                        "Vínculo de cheque da liquidação sem o cheque"};
  esperadas.sort();
  EXPECT_EQ(esperadas, regras);
  executar("INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) VALUES "
           "(0, '01', '" + numOrd + "', 4, " + n + ")");
  executar("DELETE FROM LIQLOTEPAGARPORTIPO WHERE NUMORD = '999999999999'");
  executar("UPDATE CREDITO_FORNECEDOR SET VALOR_MOVIMENTO = 30 WHERE TIPOREGISTRO = 'M'");
}

// Another workstation's cash posting of the same branch on a day without its
// cash balance row yet, still open when this liquidation writes its cash: the
// liquidation waits on the day the other made and, once that commits, counts
// itself in that day's balance on its first attempt, on both engines.
using LlDuasEstacoesNoCaixa = TNosDoisModos<LlLiquidacaoLote>;

TEST_P(LlDuasEstacoesNoCaixa, DiaNovoGravaNaPrimeiraTentativa)
{
  incluiTres();
  executar("UPDATE SALDOST SET SALDO = 1000");
  TLiquidacaoLoteBO bo(cn());
  bo.setEspera([] {});
  int numero = 0;
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), QDate(2024, 3, 8), 30,
                                       [&] { numero = bo.FLiquidar(llLoteCompleto()); }));
  EXPECT_GT(numero, 0);
  EXPECT_EQ(1, bo.tentativas());
  EXPECT_EQ(QStringList({"2024-01-01|1000.00", "2024-03-08|920.00"}),
            linhas("SELECT DATASALDO, CAST(SALDO AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

ORV_NOS_DOIS_MODOS(LlDuasEstacoesNoCaixa);
