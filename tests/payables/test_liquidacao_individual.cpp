// The individual liquidation of a payable: a payable entered by hand is paid
// in full or in part through the bank or the cash book, with its rows checked
// exactly; the refusals (payable changed or not payable, payment method
// without entry type, cash balance never started) leave the database as it
// was; two attachments paying the same payable: one wins; deadlocks are run
// again; any failed statement or commit leaves nothing behind, whichever of
// the operation's integrations post the payment.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "UOutroPrograma.h"
#include "core/bd/UConexao.h"
#include "core/sessao/USessao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/modulos/UDmPag.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UListaAnterior.h"
#include <QThread>
#include <atomic>
#include <thread>

namespace {

const QStringList kLiTabelas = {"DOCUPAG", "MOVIPAG", "MOVIBAN", "MOVIMEN",  "CHEMITI", "PREDATA",
                                "LIQRATPAGAR", "LANCCTB", "CONTABILIZACAOFUTURA", "MOVLOG", "MVINTEG"};

// Paying it in full from the bank account (operation "010": bank "2", cheque issued).
TLiquidacaoIndividual liPagamento(const QString& codDocto = "NF100", double valorPago = 100)
{
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = codDocto;
  l.SituacaoVista = "1";
  l.ValorPagoVisto = 0;
  l.CodOper = "010";
  l.DtPagamento = QDate(2024, 3, 8);
  l.ValorPago = valorPago;
  l.CodFormaPgto = "01";
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumDocPgto = "CH555";
  l.Observacao = "pago no balcao";
  return l;
}

// The same paid from the cash book (operation "011": cash "2", accounting queued).
TLiquidacaoIndividual liPagamentoCaixa(const QString& codDocto = "NF100", double valorPago = 100)
{
  TLiquidacaoIndividual l = liPagamento(codDocto, valorPago);
  l.CodOper = "011";
  l.CodFormaPgto = "02";
  l.CodBanco.clear();
  l.CodAgen.clear();
  l.Conta.clear();
  l.NumDocPgto.clear();
  l.ContaCxa = "0000011";
  return l;
}

// Another user's transaction on `a`, committed from a thread of its own once
// an attachment other than the monitor's waits on a statement containing
// `trecho` (with `naLinha`, once that statement waits on a row another
// transaction holds), or after ten seconds; `viu` tells whether the wait was
// seen.
std::thread liConfirmaQuandoEsperar(const QString& banco, TConexaoBanco* a, const char* trecho, std::atomic<bool>& viu,
                                    bool naLinha = false)
{
  return std::thread([banco, a, trecho, &viu, naLinha] {
    const QString t = QString::fromLatin1(trecho);
    viu = naLinha ? teste::aguardaEsperaPorLinha(banco, t) : teste::aguardaEspera(banco, t);
    a->confirmar();
  });
}

} // namespace

class LiLiquidacao : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }
  void incluiPublico(const TDocumentoEntradaPagar& d) { inclui(d); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('010', '6', '2', '1', '1', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'S', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('012', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           // Queued accounting of what the movement paid.
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '011', 'F', 2)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '011', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGAMENTO A FORNECEDOR')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnLiquidacao"));
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  QString inclui(const TDocumentoEntradaPagar& d)
  {
    TGravaDocumentoPagarBO bo(cn());
    return bo.FIncluir(d);
  }
  QString liquida(const TLiquidacaoIndividual& l)
  {
    TLiquidacaoIndividualBO bo(cn());
    return bo.FLiquidar(l);
  }
  // Entry and liquidation rows only (the entry's own audit rows dropped).
  void limpaLogDaEntrada()
  {
    executar("DELETE FROM MOVLOG");
    executar("DELETE FROM MVINTEG");
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ the road

TEST_F(LiLiquidacao, IntegralPeloBancoGravaDocumentoMovimentoBancoChequeLogEIntegracao)
{
  const QString numEntrada = inclui(pgDocumentoManual());
  limpaLogDaEntrada();
  const QString numOrd = liquida(liPagamento());
  ASSERT_EQ(12, numOrd.size());
  EXPECT_NE(numEntrada, numOrd);
  EXPECT_FALSE(cn()->emTransacao());

  EXPECT_EQ(QStringList{"2|100.00|0.00|0.00"},
            linhas("SELECT SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG"));
  EXPECT_EQ(QStringList{"01|NF100|000007|DP|" + numOrd + "|4|2024-03-08|2024-03-20|100.00|0.00|0.00|010|M|0001|00001|"
                        "12345|CH555|0000019|01|ADMIN|N|pago no balcao"},
            linhas("SELECT CODEMPRESA, CODDOCTO, CODFORNEC, TIPODOCTO, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
                   "VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
                   "NUMDOCPGTO, CONTACXA, CODFORMAPGTO, USUARIO, ESTORNADO, OBSERVACAO FROM MOVIPAG WHERE TIPOMOV <> '1'"));
  // The cash account of the movement is the payable's when none was typed.
  EXPECT_EQ("0000019", valor("SELECT CONTACXA FROM MOVIPAG WHERE TIPOMOV = '4'").toString().trimmed());
  const QString dataHora = valor("SELECT DATAHORA FROM MOVIPAG WHERE TIPOMOV = '4'").toString();
  EXPECT_EQ(12, dataHora.size());
  EXPECT_TRUE(dataHora.startsWith("10032024")) << dataHora.toStdString();

  const QString historico = "Pgto. doc. NF100 000007/ACME COMERCIO DE MAT";
  EXPECT_EQ(QStringList{"01|0001|00001|12345|2024-03-08|" + numOrd + "|007|CH555|D|100.00|N|N|01|01|0|"
                        "Liquidação Individual|" + historico + "|ADM"},
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
                   "CONCILIADO, LANCAVULSO, CODMOEDA, CODEMPRESAORIGEM, REFDEPOSITO, ROTINADEORIGEM, HISTORICO, "
                   "CENTROCUSTO FROM MOVIBAN"));
  EXPECT_EQ(QStringList{"01|0001|00001|12345|CH555|" + numOrd + "|2024-03-08|N|100.00|000007|" + historico +
                        "|ACME COMERCIO DE MATERIAIS LTDA|S"},
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, DT_EMISSAO, EMITIDO, VALORCHEQUE, "
                   "CODFORNEC, HISTORICO, NOMINAL, GERARBANCO FROM CHEMITI"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM PREDATA"));

  EXPECT_EQ((QStringList{"DOCUPAG|01DPNF100000007|Liquidação",
                         "MOVIBAN|010001000011234508/03/2024" + numOrd + "|Liquidação",
                         "MOVIPAG|01DPNF100000007" + numOrd + "4|Liquidação"}),
            linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG ORDER BY NOMETAB"));
  EXPECT_EQ((QStringList{"DOCUPAG|A|01;DP;NF100;000007;",
                         "MOVIBAN|I|01;0001;00001;12345;08/03/2024;" + numOrd + ";",
                         "MOVIPAG|I|01;DP;NF100;000007;" + numOrd + ";4;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA"));
}

// Paid in two parts from the cash book, with queued accounting.
TEST_F(LiLiquidacao, ParcialEDepoisORestoPeloCaixaComContabilidade)
{
  inclui(pgDocumentoManual());
  limpaLogDaEntrada();
  TLiquidacaoIndividualBO bo(cn());
  const QString n1 = bo.FLiquidar(liPagamentoCaixa("NF100", 60));
  EXPECT_TRUE(bo.contabilizou());
  EXPECT_EQ(QStringList{"3|60.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{"5|60.00|0000011|02"},
            linhas("SELECT TIPOMOV, VALORMOV, CONTACXA, CODFORMAPGTO FROM MOVIPAG WHERE TIPOMOV <> '1'"));
  const QString historico = "Pgto. doc. NF100 000007/ACME COMERCIO DE MAT";
  EXPECT_EQ(QStringList{"01|0000011|D|2024-03-08|" + historico + "|" + n1 + "|60.00||N|01|N|ADM|ADMIN"},
            linhas("SELECT CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, NUMDOCORIG, LANCAVULSO, "
                   "CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO FROM MOVIMEN"));
  EXPECT_EQ(QStringList{"01|04|01$%$DP$%$NF100$%$000007$%$" + n1 + "$%$5$%$|201|101|2024-03-08|60.00|" + n1},
            linhas("SELECT CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, CONTAREDUCRED, DATALANCAMENTO, "
                   "VALORLANCAMENTO, NUMORD FROM CONTABILIZACAOFUTURA"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CHEMITI"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MVINTEG WHERE TABELA = 'MOVIMEN' AND CHAVE = '" + n1 + ";'"));

  TLiquidacaoIndividual resto = liPagamentoCaixa("NF100", 40);
  resto.SituacaoVista = "3";
  resto.ValorPagoVisto = 60;
  const QString n2 = bo.FLiquidar(resto);
  EXPECT_EQ(QStringList{"2|100.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ((QStringList{n1 + "|5|60.00", n2 + "|4|40.00"}),
            linhas("SELECT NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG WHERE TIPOMOV <> '1' ORDER BY NUMORD"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
}

// The cash closing, batch and goal steps of release 21 (run again on this
// database) leave the payables as they were: a payable and its cash payment
// through the payables rules still keep every financial invariant.
TEST_F(LiLiquidacao, PagamentoPeloCaixaAposOsPassosDoCaixaPorEcf)
{
  QStringList erros;
  QList<TEntradaListaAnterior> passos;
  for (int posicao : {151, 152, 153}) {
    passos << FListaAnterior()[posicao - 1];
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("DELETE FROM SCRIPTS WHERE SCRIPT = :SCRIPT"));
    q.ParamByName("SCRIPT").setAsString(QString::fromUtf8(passos.last().nome));
    q.ExecSQL();
  }
  {
    TAtualizaBaseDados m(conexao(), {}, [&](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    m.setLista(passos);
    m.PExecutaAtualizacaoAnterior();
  }
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const TEntradaListaAnterior& e : passos)
    EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + QString::fromUtf8(e.nome) + "'"));
  inclui(pgDocumentoManual());
  const QString numOrd = liquida(liPagamentoCaixa("NF100", 100));
  EXPECT_EQ(QStringList{"2|100.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{numOrd + "|100.00"}, linhas("SELECT NUMORD, VALORMOV FROM MOVIMEN"));
  teste::verificaInvariantesFinanceiros(conexao());
}

// The payable's situation leaves the interest paid out (it does not pay the
// document's value); the movement's type compares the whole amount paid.
TEST_F(LiLiquidacao, SituacaoETipoDoMovimentoPelosNovosTotais)
{
  struct TCaso {
    const char* docto;
    double valor, desconto;      // of the payable
    double pago, juros, descNow; // of the liquidation
    const char* situacao;
    const char* tipoMov;
  };
  const TCaso casos[] = {
    {"A1", 100, 0, 100, 0, 0, "2", "4"},
    {"A2", 100, 0, 60, 0, 0, "3", "5"},
    {"A3", 100, 0, 110, 10, 0, "2", "4"},
    {"A4", 100, 0, 100, 5, 0, "3", "4"},  // 5 of the 100 is interest: 95 of the value is paid, 100 moved
    {"A5", 100, 10, 90, 0, 0, "2", "4"},
    {"A6", 100, 0, 90, 0, 10, "2", "4"},  // discount given at the payment
    {"A7", 0.3, 0, 0.1 + 0.2, 0, 0, "2", "4"},     // to the cent, whatever the binary fractions
    {"A8", 10.07, 0, 10.069, 0, 0, "2", "4"},
    {"A9", 10.07, 0, 10.06, 0, 0, "3", "5"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.docto);
    inclui(pgDocumentoManual(c.docto, "DP", c.valor, c.desconto));
    TLiquidacaoIndividual l = liPagamentoCaixa(c.docto, c.pago);
    l.JurosMulta = c.juros;
    l.ValorDesc = c.descNow;
    liquida(l);
    EXPECT_EQ(QString(c.situacao) + "|" + c.tipoMov,
              linhas("SELECT D.SITUACAO, M.TIPOMOV FROM DOCUPAG D JOIN MOVIPAG M ON M.CODDOCTO = D.CODDOCTO "
                     "AND M.TIPOMOV IN ('4', '5') WHERE D.CODDOCTO = '" + QString(c.docto) + "'").value(0));
  }
}

// A payable whose code another of the supplier's payables spells in other
// capitals: the one of the very code is paid, on its own figures.
TEST_F(LiLiquidacao, CodigoEmOutrasMaiusculasNaoEhOPago)
{
  inclui(pgDocumentoManual("NF-9", "DP", 300, 0));
  inclui(pgDocumentoManual("nf-9", "DP", 100, 0));
  ASSERT_EQ(linhas("SELECT CODDOCTO FROM DOCUPAG WHERE UPPER(CODDOCTO) = 'NF-9' ORDER BY CODDOCTO"),
            (QStringList{"NF-9", "nf-9"}));
  liquida(liPagamentoCaixa("nf-9", 100));
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG WHERE UPPER(CODDOCTO) = 'NF-9' ORDER BY CODDOCTO"),
            (QStringList{"NF-9|1|0.00", "nf-9|2|100.00"}));
  EXPECT_EQ(linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"),
            QStringList{"nf-9|4|100.00"});
}

// One object paying a run of payables reads the parameters, the operation
// type, the payment method, the supplier, the bank account's branch, the
// accounting rule and the start of the cash balance once; another object
// reads them afresh.
TEST_F(LiLiquidacao, UmObjetoPagandoVariosLeOQueNaoMudaUmaVez)
{
  executar("UPDATE CDOPERC SET INTCXA = '2', GERACTB = 'S' WHERE CODOPER = '010'");
  executar("INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '010', 'F', 2)");
  executar("INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '010', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1')");
  for (const char* d : {"NF100", "NF200", "NF300"}) inclui(pgDocumentoManual(d));
  limpaLogDaEntrada();
  const auto pagamento = [](const QString& docto) {
    TLiquidacaoIndividual l = liPagamento(docto);
    l.NumDocPgto = "CH" + docto; // one cheque each
    return l;
  };
  TLiquidacaoIndividualBO bo(cn());
  bo.FLiquidar(pagamento("NF100"));
  TInjecaoFalhas::armar(0, cn());
  bo.FLiquidar(pagamento("NF200"));
  const QStringList textos = TInjecaoFalhas::textos();
  TInjecaoFalhas::desarmar();
  for (const char* tabela : {"PARAPAG", "PARACAD", "CDOPERC", "FORPGTO", "FORNECE", "CONTAS", "SALDOST", "INTCONTABIL",
                             "INTCONTACTI", "HISTCTB", "FILIAIS", "PARACTB"})
    EXPECT_TRUE(textos.filter(QString::fromLatin1(tabela), Qt::CaseInsensitive).isEmpty())
      << tabela << "\n" << textos.join('\n').toStdString();
  EXPECT_EQ(QStringList({"NF100|2|100.00", "NF200|2|100.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG WHERE VALORPAGO > 0 ORDER BY CODDOCTO"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'MOVIMEN'"));

  // A new object sees the parameters as they now are.
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  executar("DELETE FROM MOVLOG");
  TLiquidacaoIndividualBO(cn()).FLiquidar(pagamento("NF300"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVLOG"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

TEST_F(LiLiquidacao, DataDaSessaoEIntegracoesPerguntadas)
{
  executar("UPDATE PARAPAG SET USARDTMOV = 'S'");
  inclui(pgDocumentoManual());
  // Operation "012" asks every integration: only the bank and pre-dated ones ticked.
  TLiquidacaoIndividual l = liPagamento();
  l.CodOper = "012";
  l.IntegracaoBancaria = true;
  l.IntegracaoPreDatados = true;
  l.DtEntradaCheque = QDate(2024, 4, 15);
  const QString numOrd = liquida(l);
  EXPECT_EQ("2024-03-10", linhas("SELECT DT_MOVIMENTO FROM MOVIPAG WHERE TIPOMOV = '4'").value(0));
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DATAMOV FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CHEMITI"));
  EXPECT_EQ(QStringList{"01|0001|00001|12345|CH555|2024-03-08|2024-04-15|100.00|" + numOrd +
                        "|01|N|000007|11222333000181|N"},
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, NUMORD, "
                   "CODMOEDA, LANCADO, CODFORNEC, CGCCPF, CHDEVOLVIDO FROM PREDATA"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MVINTEG WHERE TABELA = 'PREDATA' AND CHAVE = '01;0001;00001;12345;CH555;'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));

  // Pre-dated cheques posted to the bank: the bank movement on the entry date, no PREDATA row.
  executar("UPDATE PARAPAG SET PREDATADOLANCAMOVIBAN = 'S'");
  inclui(pgDocumentoManual("NF200"));
  l.CodDocto = "NF200";
  l.NumDocPgto = "CH556";
  const QString n2 = liquida(l);
  EXPECT_EQ(QStringList{"2024-04-15"}, linhas("SELECT DATAMOV FROM MOVIBAN WHERE NUMORD = '" + n2 + "'"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM PREDATA"));

  // Nothing ticked: no bank movement and no cheque.
  inclui(pgDocumentoManual("NF300"));
  TLiquidacaoIndividual nada = liPagamento("NF300");
  nada.CodOper = "012";
  liquida(nada);
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM CHEMITI"));
}

// Without the audit log (PARACAD.USARLOG) and the integration
// (PARACAD.USARINTEG when the program started) neither row is written.
TEST_F(LiLiquidacao, SemLogESemIntegracaoNaoGravaMovLogNemMvInteg)
{
  inclui(pgDocumentoManual());
  limpaLogDaEntrada();
  executar("UPDATE PARACAD SET USARLOG = 'N', USARINTEG = 'N'");
  IntegracaoAtiva = false;
  TLiquidacaoIndividual l = liPagamento();
  l.CodOper = "012";
  l.IntegracaoBancaria = true;
  l.IntegracaoCaixa = true;
  l.IntegracaoPreDatados = true;
  l.DtEntradaCheque = QDate(2024, 4, 15);
  l.ContaCxa = "0000011";
  liquida(l);
  IntegracaoAtiva = true;
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM PREDATA"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVLOG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MVINTEG"));
}

// A split of the cash: each line its cash movement and split row, the first
// with the liquidation's number and the others with numbers of their own;
// a line without cash account is skipped.
TEST_F(LiLiquidacao, RateioDoCaixaGravaUmaLinhaEUmMovimentoPorConta)
{
  inclui(pgDocumentoManual());
  TLiquidacaoIndividual l = liPagamentoCaixa();
  l.RateioCaixa = {{"0000011", 30}, {"", 0}, {"0000012", 20}, {"0000013", 50}};
  const QString numOrd = liquida(l);
  const QStringList rateio =
    linhas("SELECT NUMORD, CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR FROM LIQRATPAGAR ORDER BY NUMORD");
  ASSERT_EQ(3, rateio.size());
  EXPECT_EQ(numOrd + "|01|000007|NF100|0000011|DP|30.00", rateio.at(0));
  EXPECT_TRUE(rateio.at(1).endsWith("|01|000007|NF100|0000012|DP|20.00")) << rateio.at(1).toStdString();
  EXPECT_TRUE(rateio.at(2).endsWith("|01|000007|NF100|0000013|DP|50.00")) << rateio.at(2).toStdString();
  const QString ultimo = rateio.at(2).section('|', 0, 0);
  EXPECT_NE(numOrd, ultimo);
  EXPECT_EQ((QStringList{numOrd + "|0000011|30.00", rateio.at(1).section('|', 0, 0) + "|0000012|20.00",
                         ultimo + "|0000013|50.00"}),
            linhas("SELECT NUMORD, CONTACX, VALORMOV FROM MOVIMEN ORDER BY NUMORD"));
  // The liquidation movement keeps the first number; the integration row and
  // the accounting the last one.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4' AND NUMORD = '" + numOrd + "'"));
  EXPECT_EQ(QStringList{ultimo + ";"}, linhas("SELECT CHAVE FROM MVINTEG WHERE TABELA = 'MOVIMEN'"));
  EXPECT_EQ(QStringList{ultimo}, linhas("SELECT NUMORD FROM CONTABILIZACAOFUTURA"));
}

// ------------------------------------------------------------------ refusals

struct TLiCasoRecusa {
  const char* nome;
  const char* preparacao;                                // SQL run after the entry, or null
  std::function<void(TLiquidacaoIndividual&)> ajusta;  // the liquidation asked
  const char* mensagem;
  bool pagoEmDuasPartes = false; // 30.00 and then 20.00 paid by another user first
};

class LiRecusa : public LiLiquidacao, public ::testing::WithParamInterface<TLiCasoRecusa> {};

TEST_P(LiRecusa, NadaEGravado)
{
  inclui(pgDocumentoManual());
  if (GetParam().preparacao) executarPublico(QString::fromUtf8(GetParam().preparacao));
  if (GetParam().pagoEmDuasPartes) {
    liquida(liPagamentoCaixa("NF100", 30));
    TLiquidacaoIndividual segunda = liPagamentoCaixa("NF100", 20);
    segunda.SituacaoVista = "3";
    segunda.ValorPagoVisto = 30;
    liquida(segunda);
  }
  const teste::TFotografia antes = teste::fotografa(conexao(), kLiTabelas);
  TLiquidacaoIndividual l = liPagamentoCaixa();
  GetParam().ajusta(l);
  const QString msg = mensagemDe([&] { liquida(l); });
  EXPECT_EQ(QString::fromUtf8(GetParam().mensagem), msg);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kLiTabelas)));
}

const char kLiAcimaDoAberto[] =
  "Valor pago não pode ser maior que o valor aberto, mais juros/multa menos desconto.";
const char kLiAlterado[] =
  "Não será possível liquidar este título, pois o mesmo já foi alterado por outro usuário. Pesquise o título novamente.";

INSTANTIATE_TEST_SUITE_P(
  Tabela, LiRecusa,
  ::testing::Values(
    TLiCasoRecusa{"SituacaoMudou", "UPDATE DOCUPAG SET SITUACAO = '3', VALORPAGO = 0", [](auto&) {}, kLiAlterado},
    // Paid in part meanwhile: the situation the user saw is the same, the paid amount is not.
    TLiCasoRecusa{"ValorPagoMudou", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.SituacaoVista = "3";
                    l.ValorPagoVisto = 30;
                  },
                  kLiAlterado, true},
    TLiCasoRecusa{"DocumentoInexistente", nullptr, [](TLiquidacaoIndividual& l) { l.CodDocto = "NF999"; },
                  kLiAlterado},
    TLiCasoRecusa{"JaLiquidado",
                  "EXECUTE BLOCK AS BEGIN INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, "
                  "TIPOMOV, VALORMOV, ESTORNADO, ORDEMLIQPAGAR) VALUES ('01', 'DP', 'NF100', '000007', "
                  "'999999999990', '4', 100, 'N', 0); UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 100; END",
                  [](TLiquidacaoIndividual& l) { l.SituacaoVista = "2"; }, "Documento já liquidado."},
    TLiCasoRecusa{"Cancelado", "UPDATE DOCUPAG SET SITUACAO = '4'",
                  [](TLiquidacaoIndividual& l) { l.SituacaoVista = "4"; },
                  "Documento cancelado não pode ser liquidado."},
    TLiCasoRecusa{"Devolvido", "UPDATE DOCUPAG SET SITUACAO = '6'",
                  [](TLiquidacaoIndividual& l) { l.SituacaoVista = "6"; },
                  "Documento devolvido não pode ser liquidado."},
    TLiCasoRecusa{"Creditado", "UPDATE DOCUPAG SET SITUACAO = '7'",
                  [](TLiquidacaoIndividual& l) { l.SituacaoVista = "7"; },
                  "Documento creditado não pode ser liquidado."},
    TLiCasoRecusa{"ValorZero", nullptr, [](TLiquidacaoIndividual& l) { l.ValorPago = 0; },
                  "O valor pago não pode ser zero."},
    // The amounts are checked here too, as the window checks them: the
    // window is not the only guard.
    TLiCasoRecusa{"AcimaDoAberto", nullptr, [](TLiquidacaoIndividual& l) { l.ValorPago = 100.01; }, kLiAcimaDoAberto},
    TLiCasoRecusa{"AcimaDoAbertoMenosDesconto", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.ValorDesc = 10;
                    l.ValorPago = 90.01;
                  },
                  kLiAcimaDoAberto},
    TLiCasoRecusa{"AcimaDoAbertoMaisJurosMulta", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.JurosMulta = 5;
                    l.ValorPago = 105.01;
                  },
                  kLiAcimaDoAberto},
    TLiCasoRecusa{"AcimaDoQueResta", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.SituacaoVista = "3";
                    l.ValorPagoVisto = 50;
                    l.ValorPago = 50.01;
                  },
                  kLiAcimaDoAberto, true},
    TLiCasoRecusa{"DescontoAcimaDoAberto", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.ValorDesc = 100.01;
                    l.ValorPago = 1;
                  },
                  "Valor desconto não pode ser maior que o valor aberto."},
    TLiCasoRecusa{"PagoNegativo", nullptr, [](TLiquidacaoIndividual& l) { l.ValorPago = -10; },
                  "O valor pago não pode ser negativo."},
    TLiCasoRecusa{"DescontoNegativo", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.ValorDesc = -10;
                    l.ValorPago = 110;
                  },
                  "Valor desconto não pode ser negativo."},
    TLiCasoRecusa{"JurosMultaNegativo", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l.JurosMulta = -10;
                    l.ValorPago = 90;
                  },
                  "Valor de juros/multa não pode ser negativo."},
    TLiCasoRecusa{"FormaSemTipoDeLancamento", nullptr,
                  [](TLiquidacaoIndividual& l) {
                    l = liPagamento();
                    l.CodFormaPgto = "02";
                  },
                  "Forma de pagamento não encontrada ou sem o tipo de\r\nlançamento no contas a pagar."},
    // The cash movement cannot be written: the liquidation is not kept without it.
    TLiCasoRecusa{"CaixaSemSaldoIniciado", "DELETE FROM SALDOST", [](auto&) {},
                  "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r\rO pagamento não "
                  "foi registrado: o saldo de caixa desta empresa não foi inicializado."},
    TLiCasoRecusa{"CaixaAntesDoInicioDoSaldo", "UPDATE SALDOST SET DATASALDO = '2024-03-09'", [](auto&) {},
                  "A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (09/03/2024)."}),
  [](const auto& info) { return std::string(info.param.nome); });

// What the window lets through the writer takes: the amount paid equal to
// the open amount less the discount plus interest and fine, to the cent.
TEST_F(LiLiquidacao, PagoIgualAoAbertoMenosDescontoMaisJurosPassa)
{
  inclui(pgDocumentoManual("NF100", "DP", 100, 5));
  TLiquidacaoIndividual l = liPagamentoCaixa("NF100", 30);
  liquida(l);
  l.SituacaoVista = "3";
  l.ValorPagoVisto = 30;
  l.ValorDesc = 10.1;
  l.JurosMulta = 2.35;
  l.ValorPago = 57.25; // 100 - 5 - 30 - 10.10 + 2.35
  liquida(l);
  EXPECT_EQ(QStringList{"2|87.25|15.10|2.35"}, linhas("SELECT SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG"));
}

// ----------------------------------------------------------- concurrency

// The same race on the embedded engine and through the server.
using LiLiquidacaoNosDoisModos = TNosDoisModos<LiLiquidacao>;
ORV_NOS_DOIS_MODOS(LiLiquidacaoNosDoisModos);

// Another attachment pays the same payable first, holding it until the second
// waits on the row: once the first commits, the second runs again and is refused.
TEST_P(LiLiquidacaoNosDoisModos, DuasConexoesPagandoOMesmoDocumentoSoUmaGrava)
{
  inclui(pgDocumentoManual());
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  a->iniciarTransacao();
  TLiquidacaoIndividualBO boA(a.get());
  const QString numA = boA.FLiquidar(liPagamentoCaixa("NF100", 60)); // the caller's transaction: not committed
  EXPECT_TRUE(a->emTransacao());

  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario = liConfirmaQuandoEsperar(caminhoBanco(), a.get(), "UPDATE DOCUPAG", viuEspera, true);
  TLiquidacaoIndividualBO boB(cn());
  boB.setEspera([] {});
  const QString msg = mensagemDe([&] { boB.FLiquidar(liPagamentoCaixa("NF100", 100)); });
  outroUsuario.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ(QString::fromUtf8(kLiAlterado), msg);
  EXPECT_EQ(2, boB.tentativas());
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QStringList{"3|60.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{numA + "|5|60.00"},
            linhas("SELECT NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// The payable shown at 1.500,00 is altered to 1.400,00 in another window (its
// own attachment, holding the row until the liquidation waits on it): the
// payment on the figures shown, in full or in part, is refused whole once
// the alteration commits; the payable keeps the altered value, unpaid.
TEST_P(LiLiquidacaoNosDoisModos, ValorAlteradoEmOutraJanelaDepoisDeMostradoRecusa)
{
  for (const double pago : {1500.0, 1000.0}) {
    SCOPED_TRACE(pago);
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
    inclui(pgDocumentoManual("NF100", "DP", 1500));
    TLiquidacaoIndividual l = liPagamentoCaixa("NF100", pago);
    l.ValorDoctoVisto = 1500;
    l.ValorDescVisto = 0;
    l.JurosMultaVisto = 0;

    std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnAlteracao"));
    a->iniciarTransacao();
    TGravaDocumentoPagarBO(a.get()).FAlterar(pgDocumentoManual("NF100", "DP", 1400),
                                             TDocumentoVistoPagar::FLe(a.get(), {"01", "DP", "NF100", "000007"}));
    std::atomic<bool> viuEspera{false};
    std::thread outraJanela =
      liConfirmaQuandoEsperar(caminhoBanco(), a.get(), "UPDATE DOCUPAG SET VALORDESC", viuEspera);
    TLiquidacaoIndividualBO bo(cn());
    bo.setEspera([] {});
    const QString msg = mensagemDe([&] { bo.FLiquidar(l); });
    outraJanela.join();
    ASSERT_TRUE(viuEspera);
    EXPECT_EQ(QString::fromUtf8(kLiAlterado), msg);
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_EQ(QStringList{"1|1400.00|0.00"}, linhas("SELECT SITUACAO, VALORDOCTO, VALORPAGO FROM DOCUPAG"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  }
}

// Each attempt meets the row held (and then committed unchanged) by another
// attachment: the liquidation runs three times with the same number and
// gives up; when the third attempt finds the row free it goes through.
TEST_P(LiLiquidacaoNosDoisModos, DeadlockRepeteAteTresVezes)
{
  inclui(pgDocumentoManual());
  inclui(pgDocumentoManual("NF200"));
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnBloqueio"));
  std::thread liberador;
  const auto segura = [&](const QString& codDocto) {
    if (liberador.joinable()) liberador.join();
    a->iniciarTransacao();
    TConsulta q(a.get());
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = SITUACAO WHERE CODDOCTO = '" + codDocto + "'");
    q.ExecSQL();
    liberador = std::thread([&] {
      std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
      bool espera = false;
      for (int i = 0; i < 400 && !espera; ++i) {
        TConsulta m(monitor.get());
        m.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                 "AND MON$SQL_TEXT CONTAINING 'UPDATE DOCUPAG SET VALORDESC'");
        m.Open();
        espera = m.Fields(0).AsInteger() > 0;
        if (!espera) QThread::msleep(25);
      }
      a->confirmar();
      monitor->desconectar();
    });
  };

  const int numerosAntes = valor("SELECT GEN_ID(G_NUMORD, 0) FROM RDB$DATABASE").toInt();
  TLiquidacaoIndividualBO bo(cn());
  int esperas = 0;
  bo.setEspera([&] {
    ++esperas;
    segura("NF100");
  });
  segura("NF100");
  const QString msg = mensagemDe([&] { bo.FLiquidar(liPagamentoCaixa()); });
  if (liberador.joinable()) liberador.join();
  if (a->emTransacao()) a->confirmar();
  EXPECT_EQ("Falha na gravação de Liquidação Individual.\r\nDeadlock após 3 tentativas.", msg);
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(2, esperas);
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(numerosAntes + 1, valor("SELECT GEN_ID(G_NUMORD, 0) FROM RDB$DATABASE").toInt());

  // Held twice only: the third attempt writes, under the number drawn first.
  esperas = 0;
  bo.setEspera([&] {
    if (++esperas < 2) segura("NF200");
  });
  segura("NF200");
  const QString numOrd = bo.FLiquidar(liPagamentoCaixa("NF200"));
  if (liberador.joinable()) liberador.join();
  EXPECT_EQ(3, bo.tentativas());
  EXPECT_EQ(QStringList{"2|100.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF200'"));
  EXPECT_EQ(QStringList{numOrd}, linhas("SELECT NUMORD FROM MOVIMEN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"));
}

// ------------------------------------------------------- two programs

// The other program: pays NF100 in full from the cash book on the database
// it is given, as a workstation that logged in, and answers what it was told.
TEST(DISABLED_LiOutroPrograma, PagaONF100)
{
  ASSERT_TRUE(teste::ehOutroPrograma());
  UsuarioAtual = "ADMIN";
  SistemaAtual = "PAG";
  EmpresaAtual = "01";
  DataMovAtual = "10/03/2024";
  IntegracaoAtiva = true;
  // What a program meets first: opening the database.
  teste::responderComOTrabalho([](TConexaoBanco* cn) {
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    TSessao::get()->setUsuarioLogado(QStringLiteral("ADMIN"));
    TLiquidacaoIndividualBO bo(cn);
    return "pago " + bo.FLiquidar(liPagamentoCaixa("NF100", 100));
  });
}

// Two programs pay the same payable. On the embedded engine the second one
// cannot open the file this one holds and is told to use a server; through
// the server it waits on the row this one holds, runs again once this one
// commits, and is refused: exactly one payment.
TEST_P(LiLiquidacaoNosDoisModos, DoisProgramasPagandoOMesmoDocumentoSoUmPaga)
{
  inclui(pgDocumentoManual());
  if (modoBanco() == teste::TModoBanco::Embutido) {
    teste::TOutroPrograma outro("DISABLED_LiOutroPrograma.PagaONF100", caminhoBanco(), teste::senhaBanco());
    EXPECT_EQ(outro.resultado(),
              "Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: O banco de dados está em uso por outro "
              "programa neste computador.\rSem servidor, o banco de dados embutido só pode ser aberto por um programa de "
              "cada vez. Para o uso compartilhado, instale um servidor Firebird e indique o banco como servidor:caminho "
              "(veja o README).");
    EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
    return;
  }
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  a->iniciarTransacao();
  TLiquidacaoIndividualBO boA(a.get());
  const QString numA = boA.FLiquidar(liPagamentoCaixa("NF100", 60));

  teste::TOutroPrograma outro("DISABLED_LiOutroPrograma.PagaONF100", caminhoBanco(), teste::senhaBanco());
  bool esperando = false;
  {
    std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
    for (int i = 0; i < 1200 && !esperando; ++i) {
      TConsulta q(monitor.get());
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID "
               "WHERE S.MON$STATE = 1 AND A.MON$REMOTE_PID = :PID AND S.MON$SQL_TEXT CONTAINING 'UPDATE DOCUPAG'");
      q.ParamByName("PID").setAsInteger(int(outro.pid()));
      q.Open();
      esperando = q.Fields(0).AsInteger() > 0;
      if (!esperando) QThread::msleep(25);
    }
  }
  a->confirmar();
  EXPECT_TRUE(esperando);
  EXPECT_EQ(QString::fromUtf8(kLiAlterado), outro.resultado());
  EXPECT_EQ(0, outro.codigoSaida());
  EXPECT_EQ(QStringList{"3|60.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{numA + "|5|60.00"},
            linhas("SELECT NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// ------------------------------------------------------------- atomicity

// Each integration of the operation by itself, then all together: the
// payment is split between two cash accounts, paid from the bank with a
// pre-dated company cheque, and posted to the accounting, as far as the
// operation "090" of the configuration carries it.
class LiFalhaEmCadaComando : public LiLiquidacao, public ::testing::WithParamInterface<teste::TIntegracoes> {};

TEST_P(LiFalhaEmCadaComando, BancoFicaComoAntes)
{
  teste::aplicaIntegracoes(conexao(), "090", "6", GetParam());
  inclui(pgDocumentoManual());
  TLiquidacaoIndividual l = liPagamento("NF100", 60);
  l.CodOper = "090";
  l.ContaCxa = "0000011";
  l.RateioCaixa = {{"0000011", 10}, {"0000012", 50}};
  l.DtEntradaCheque = QDate(2024, 4, 15);
  const teste::TResultadoFalhas r =
    teste::falhaEmCadaComando(conexao(), kLiTabelas, [&] { TLiquidacaoIndividualBO(cn()).FLiquidar(l); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
  const teste::TIntegracoes& c = GetParam();
  EXPECT_EQ(c.banco ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(c.caixa ? 2 : 0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_EQ(c.preDatado ? 1 : 0, contagem("SELECT COUNT(*) FROM PREDATA"));
  EXPECT_EQ(c.banco || c.preDatado ? 1 : 0, contagem("SELECT COUNT(*) FROM CHEMITI"));
  EXPECT_EQ(c.contabil, contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA") > 0);
}

INSTANTIATE_TEST_SUITE_P(Integracoes, LiFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesIntegracoes(teste::kBanco | teste::kCaixa |
                                                                             teste::kPreDatado | teste::kContabil)),
                         teste::nomeIntegracoes);

// Paid from the liquidation window, whose payables module gives the
// accounting its supplier complement: with every integration on, each
// statement failed in turn still leaves the database as it was.
TEST_F(LiLiquidacao, FalhaEmCadaComandoComOModuloDaJanela)
{
  teste::aplicaIntegracoes(conexao(), "090", "6", {"todas", true, true, true, true});
  inclui(pgDocumentoManual());
  TLiquidacaoIndividual l = liPagamento("NF100", 60);
  l.CodOper = "090";
  l.ContaCxa = "0000011";
  l.RateioCaixa = {{"0000011", 10}, {"0000012", 50}};
  l.DtEntradaCheque = QDate(2024, 4, 15);
  TDmPag dm(cn());
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kLiTabelas, [&] {
    TLiquidacaoIndividualBO bo(cn());
    bo.setModuloPagar(&dm);
    bo.FLiquidar(l);
  });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIMEN"));
  EXPECT_GT(contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA"), 0);
}

// The checker's rule of liquidations: a cash split line without the cash
// movement that paid it (as a split row kept by a rolled-back liquidation).
TEST_F(LiLiquidacao, InvarianteApontaRateioDeCaixaSemMovimento)
{
  inclui(pgDocumentoManual());
  TLiquidacaoIndividual l = liPagamentoCaixa("NF100", 60);
  l.RateioCaixa = {{"0000011", 10}, {"0000012", 50}};
  const QString numOrd = liquida(l);
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
  executar("INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD) "
           "VALUES ('01', '000007', 'NF100', '0000011', 'DP', 10, '999999999999')");
  executar("UPDATE MOVIMEN SET VALORMOV = 49 WHERE CONTACX = '0000012'");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra + ": " + v.linha.section(", ", 4, 5);
  regras.sort();
  QStringList esperadas{"Rateio de caixa da liquidação sem o seu movimento de caixa: NUMORD=999999999999, CONTACX=0000011",
                        "Rateio de caixa da liquidação sem o seu movimento de caixa: NUMORD=" +
                          linhas("SELECT NUMORD FROM MOVIMEN WHERE CONTACX = '0000012'").value(0) + ", CONTACX=0000012",
                        "Pagamento individual com banco ou caixa diferente do valor pago: NUMORD=" + numOrd +
                          ", VALORMOV=60.00"};
  esperadas.sort();
  EXPECT_EQ(esperadas, regras);
  EXPECT_FALSE(numOrd.isEmpty());
  executar("DELETE FROM LIQRATPAGAR WHERE NUMORD = '999999999999'");
  executar("UPDATE MOVIMEN SET VALORMOV = 50 WHERE CONTACX = '0000012'");
}

// ------------------------------------------- two workstations, one account

// Two workstations paying from one bank account at once: the second meets
// the first one's movement on the account's running balance, waits, gets an
// update conflict once the first commits and, run again as a deadlock is,
// commits as well; every movement then holds the balance of the account up
// to it.
TEST_F(LiLiquidacao, DuasEstacoesPagandoDaMesmaContaAmbasGravam)
{
  inclui(pgDocumentoManual());
  inclui(pgDocumentoManual("NF200", "DP", 250));
  limpaLogDaEntrada();
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, CONCILIADO, "
           "LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('01', '0001', '00001', '12345', '2024-03-01', '000000000001', 'C', "
           "1000, 'N', 'S', '007', 'DEP')");
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  TLiquidacaoIndividualBO daOutra(outra.get());
  TLiquidacaoIndividual l2 = liPagamento("NF200", 250);
  l2.NumDocPgto = "CH556";
  const QString numOrd2 = daOutra.FLiquidar(l2);
  std::atomic<bool> viu{false};
  std::thread libera = liConfirmaQuandoEsperar(caminhoBanco(), outra.get(), "INSERT INTO MOVIBAN", viu);
  TLiquidacaoIndividualBO bo(cn());
  bo.setEspera([] {});
  const QString numOrd1 = bo.FLiquidar(liPagamento());
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(2, bo.tentativas());
  EXPECT_EQ(QStringList({"NF100|2|100.00", "NF200|2|250.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList({"000000000001|1000.00", numOrd2 + "|750.00", numOrd1 + "|650.00"}),
            linhas("SELECT NUMORD, CAST(VLRSALDO AS NUMERIC(15,2)) FROM MOVIBAN ORDER BY DATAMOV, NUMORD"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

// Two workstations paying by cash in one branch at once: both movements move
// the branch's daily balance (SALDOST, kept by the database), the second
// waits on the first one's balance row, meets the conflict once it commits
// and, run again, commits too; the balance is the start plus both payments,
// each moved once.
TEST_F(LiLiquidacao, DuasEstacoesPagandoPeloCaixaAmbasGravam)
{
  inclui(pgDocumentoManual());
  inclui(pgDocumentoManual("NF200", "DP", 250));
  limpaLogDaEntrada();
  executar("UPDATE SALDOST SET SALDO = 1000");
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  TLiquidacaoIndividualBO daOutra(outra.get());
  daOutra.FLiquidar(liPagamentoCaixa("NF200", 250));
  std::atomic<bool> viu{false};
  std::thread libera = liConfirmaQuandoEsperar(caminhoBanco(), outra.get(), "INSERT INTO MOVIMEN", viu);
  TLiquidacaoIndividualBO bo(cn());
  bo.setEspera([] {});
  bo.FLiquidar(liPagamentoCaixa());
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(QStringList({"NF100|2|100.00", "NF200|2|250.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList({"2024-01-01|1000.00", "2024-03-08|650.00"}),
            linhas("SELECT DATASALDO, CAST(SALDO AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

// The accounting of the liquidation refused by its rules: the box (an
// information box) in the liquidation's own words, the liquidation stored
// without accounting rows.
TEST_F(LiLiquidacao, ContabilidadeRecusadaAvisaComOTextoDaLiquidacao)
{
  struct TCaso {
    const char* nome;
    QStringList preparo;
    QString inicio, fim;  // the message, or its beginning and end around the cause
  };
  const QList<TCaso> casos = {
    {"fora do período",
     {"UPDATE FILIAIS SET LANCINICIO = '2024-04-01', LANCFIM = '2024-04-30' WHERE CODEMPRESA = '01'"},
     "Data de Emissão fora do período de lançamentos.\r\nNão será realizada a integração contábil dessa liquidação.",
     {}},
    {"fórmula sem valor",
     {"UPDATE INTCONTABILI SET FORMULA = 'TAB_MoviPag.ValorMov +* ('"},
     "Não irá realizar integração contábil para este documento.\r\nMotivo: Não conseguiu calcular o valor do "
     "lançamento contábil (",
     ").\r\nFavor verificar a validade dessa Fórmula no cadastro de tipo de operações."},
    {"conta não encontrada, lançamento imediato",
     {"UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 1", "DELETE FROM INTCONTACTI WHERE CODCONTA = 'CAIXA'"},
     "Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de eébito não foi "
     "encontrada.",
     {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString docto = QStringLiteral("C%1").arg(&c - casos.data());
    inclui(pgDocumentoManual(docto));
    for (const QString& sql : c.preparo) executar(sql);
    const int antes = mensagens->caixas().size();
    TLiquidacaoIndividualBO bo(cn());
    const QString numOrd = bo.FLiquidar(liPagamentoCaixa(docto, 100));
    EXPECT_FALSE(bo.contabilizou());
    ASSERT_EQ(mensagens->caixas().size(), antes + 1);
    const auto& caixa = mensagens->caixas().last();
    EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao);
    if (c.fim.isEmpty()) EXPECT_EQ(caixa.texto, c.inicio);
    else {
      EXPECT_TRUE(caixa.texto.startsWith(c.inicio)) << caixa.texto.toStdString();
      EXPECT_TRUE(caixa.texto.endsWith(c.fim)) << caixa.texto.toStdString();
    }
    EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = '" + docto + "'"), QStringList{"2"});
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA WHERE NUMORD = '" + numOrd + "'") +
                contagem("SELECT COUNT(*) FROM LANCCTB WHERE NUMORD = '" + numOrd + "'"),
              0);
    executar("UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31'");
    executar("UPDATE INTCONTABILI SET FORMULA = 'TAB_MoviPag.ValorMov'");
    executar("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 2");
  }
}

// Another workstation's cash posting of the same branch on a day without its
// cash balance row yet, still open when this liquidation writes its cash: the
// liquidation waits on the day the other made and, once that commits, counts
// itself in that day's balance on its first attempt, on both engines.
using LiDuasEstacoesNoCaixa = TNosDoisModos<LiLiquidacao>;

TEST_P(LiDuasEstacoesNoCaixa, DiaNovoGravaNaPrimeiraTentativa)
{
  inclui(pgDocumentoManual());
  limpaLogDaEntrada();
  executar("UPDATE SALDOST SET SALDO = 1000");
  TLiquidacaoIndividualBO bo(cn());
  bo.setEspera([] {});
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), QDate(2024, 3, 8), 30, [&] { bo.FLiquidar(liPagamentoCaixa()); }));
  EXPECT_EQ(1, bo.tentativas());
  EXPECT_EQ(QStringList({"NF100|2|100.00"}), linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(QStringList({"2024-01-01|1000.00", "2024-03-08|870.00"}),
            linhas("SELECT DATASALDO, CAST(SALDO AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

ORV_NOS_DOIS_MODOS(LiDuasEstacoesNoCaixa);

// An alias row that gives no account: the liquidation resolves its aliases
// through the shared resolver, which says what is wrong with the row; the
// queued posting still takes the account that was found (0 for the other).
TEST_F(LiLiquidacao, ApelidoQueNaoDaContaAvisadoPeloResolvedorCompartilhado)
{
  const QString reduzida = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar uma conta "
                           "reduzida, porém ele não possui uma conta reduzida válida!";
  const QString apelido = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar um apelido de "
                          "conta, porém ele não possui uma conta reduzida válida!";
  const QString tabela = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar um apelido de "
                         "tabela, porém não foi possível encontrar a tabela ou o campo indicado pelo mesmo!";
  const QString tipo = "O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" não está configurado "
                       "corretamente (AC, AT ou CR)!";
  struct TCaso {
    const char* nome;
    const char* preparo;
    QString mensagem;
    TTipoMensagem tipo;
    int credito, debito; // the queued row's accounts
  };
  const QList<TCaso> casos = {
    {"CR sem conta", "UPDATE INTCONTACTI SET CONTAREDU = NULL WHERE CODCONTA = 'FORN'", reduzida, TTipoMensagem::Alerta,
     101, 0},
    {"AC com conta 0", "UPDATE INTCONTACTI SET CONTAREDU = 0 WHERE CODCONTA = 'CAIXA'", apelido, TTipoMensagem::Alerta, 0,
     201},
    {"AT de um conjunto que não há",
     "UPDATE INTCONTACTI SET TIPOCODCONTA = 'AT', TABELA = 'NaoExiste', CAMPO = 'X' WHERE CODCONTA = 'FORN'", tabela,
     TTipoMensagem::Alerta, 101, 0},
    {"tipo desconhecido", "UPDATE INTCONTACTI SET TIPOCODCONTA = 'XX' WHERE CODCONTA = 'CAIXA'", tipo,
     TTipoMensagem::Informacao, 0, 201},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM INTCONTACTI");
    executar("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'AC', 101)");
    executar("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)");
    executar(QString::fromUtf8(c.preparo));
    const QString docto = QStringLiteral("A%1").arg(&c - casos.data());
    inclui(pgDocumentoManual(docto));
    const int antes = mensagens->caixas().size();
    TLiquidacaoIndividualBO bo(cn());
    const QString numOrd = bo.FLiquidar(liPagamentoCaixa(docto, 100));
    ASSERT_EQ(mensagens->caixas().size(), antes + 1);
    EXPECT_EQ(mensagens->caixas().last().texto, c.mensagem);
    EXPECT_EQ(mensagens->caixas().last().tipo, c.tipo);
    EXPECT_TRUE(bo.contabilizou());
    EXPECT_EQ(linhas("SELECT CONTAREDUCRED || '/' || CONTAREDUDEB FROM CONTABILIZACAOFUTURA WHERE NUMORD = '" + numOrd +
                     "'"),
              QStringList{QStringLiteral("%1/%2").arg(c.credito).arg(c.debito)});
    teste::verificaInvariantesFinanceiros(conexao());
  }
}
