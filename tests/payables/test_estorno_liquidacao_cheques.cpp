// Reversal of a liquidation paid with received cheques: paid then reversed in
// an open cash period, every table is as before the payment bar the reversal
// history (audit rows, "8" movements, reversed marks, write-off dates, the
// reversed cheques list); the closed cash day; the refusals (nothing
// written); a failure of each statement or of the commit, whichever
// integrations the liquidation went through; two attachments reversing the
// same liquidation; the cheques offered again to a new liquidation.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/settlement/UEstornoLiquidacaoCheques.h"
#include "payables/settlement/UFImpChqEst.h"
#include "payables/settlement/UFRelLiqPagChPre.h"
#include "payables/settlement/UFLiqPreRec.h"
#include "payables/settlement/UFrmEstLiqCh.h"
#include "payables/settlement/ULiquidacaoCheques.h"
#include "payables/settlement/URelLiqCheques.h"
#include "core/controles/UExecutorModal.h"
#include <QTest>
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QPointer>
#include <QTableWidget>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

const QStringList kEcTabelas = {"DOCUPAG", "MOVIPAG", "MOVIMEN", "MOVIBAN", "CHEMITI", "PRETERC", "LIQPAGARCHPRE",
                                "LIQPAGARCHPREESTORNO", "LANCCTB", "CONTABILIZACAOFUTURA", "MOVLOG", "MVINTEG"};
// What a reversal gives back exactly as it was before the payment.
const QStringList kEcDevolvidas = {"MOVIMEN", "MOVIBAN", "CHEMITI", "LIQPAGARCHPRE", "LANCCTB", "CONTABILIZACAOFUTURA"};

// One step of a window driven by the user and what it leaves: the states of
// the window's widgets, the messages shown and, when given, the focus.
struct EcPasso {
  const char* caso;
  std::function<void()> passo;
  QString estado;
  QStringList mensagens;
  QWidget* foco;
};

// "H" visible and enabled, "D" visible and disabled, "O" hidden, per widget.
QString ecEstados(std::initializer_list<const QWidget*> widgets)
{
  QString r;
  for (const QWidget* c : widgets) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
  return r;
}

TDocumentoLiqCheque ecDoc(const QString& codDocto, double aberto, const QString& marca = "*")
{
  TDocumentoLiqCheque d;
  d.Marca = marca;
  d.CodEmpresa = "01";
  d.TipoDocto = "DP";
  d.CodDocto = codDocto;
  d.ValorAberto = aberto;
  d.SituacaoVista = "1";
  return d;
}

TChequeLiqCheque ecCheque(const QString& numero, double valor)
{
  TChequeLiqCheque c;
  c.Marcado = true;
  c.CodEmpresa = "01";
  c.CodBanco = "0341";
  c.CodAgen = "00100";
  c.Conta = "5555";
  c.NumCheque = numero;
  c.Valor = valor;
  return c;
}

// NF100 and NF200 paid in full with cheques 000001 (120), 000002 (80) and
// 000003 (50); the operation moves the cash.
TDadosLiqCheque ecIntegral()
{
  TDadosLiqCheque l;
  l.CodOper = "031";
  l.CodFornec = "000007";
  l.DtPagamento = QDate(2024, 3, 8);
  l.Documentos = {ecDoc("NF100", 100), ecDoc("NF200", 150)};
  l.Cheques = {ecCheque("000001", 120), ecCheque("000002", 80), ecCheque("000003", 50)};
  l.TotalDocumentos = 250;
  l.TotalCheques = 250;
  l.Usuario = "ADMIN";
  return l;
}

// NF200 partly paid (120 of 150).
TDadosLiqCheque ecParcial()
{
  TDadosLiqCheque l = ecIntegral();
  l.Documentos = {ecDoc("NF200", 150)};
  l.Documentos[0].Desconto = 2;
  l.Documentos[0].Juros = 1;
  l.Cheques = {ecCheque("000001", 120)};
  l.TotalDocumentos = 149;
  l.TotalCheques = 120;
  l.ModoParcial = TModoParcialLiqCheque::UmDocumento;
  return l;
}

// Cheques of 200 and a company cheque of 50 for the rest, through the bank.
TDadosLiqCheque ecSegundaForma()
{
  TDadosLiqCheque l = ecIntegral();
  l.CodOper = "030";
  l.Cheques = {ecCheque("000001", 120), ecCheque("000002", 80)};
  l.TotalCheques = 200;
  l.CodFormaSegunda = "02";
  l.ValorSegunda = 50;
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumCheque = "900001";
  return l;
}

TDadosLiqCheque ecContabil()
{
  TDadosLiqCheque l = ecIntegral();
  l.CodOper = "032";
  return l;
}

} // namespace

class EcEstornoCheques : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PERMITECNTCAIXALIQUIDACAO, "
           "LIQCHGERACXUNICO, PREDATGERARCAIXA2FORMA, CODCARTNOMI) VALUES ('N', 'N', 'S', 'N', 0, 'N', 'N', '')",
           "DELETE FROM PARACXA",
           "INSERT INTO PARACXA (CONTAESTCP) VALUES ('')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('030', '6', '2', '2', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('031', '6', '1', '2', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('032', '6', '1', '1', 'N', 'S', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO, DT_EMISSAO, "
           "DT_ENTRADA, HISTORICO) VALUES ('01', '0341', '00100', '5555', '000001', 120, 'N', '2024-02-01', "
           "'2024-02-02', 'CLIENTE A')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000002', 80, 'N')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000003', 50, 'N')",
           // Accounting of operation 032, written under another branch's code.
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) VALUES ('09', 'CONTABIL', "
           "'2024-01-01', '2024-12-31')",
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '032', 'F', 1)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, CODEMPRESAINTCTB) "
           "VALUES ('01', '032', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1', '09')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '09', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '09', 'CR', 201)",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (101, '01', '1.1.01', 'CAIXA')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNEC')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGTO')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    garanteMvInteg();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnEstornoCheques"));
    for (const auto& [doc, valor] : {std::pair{"NF100", 100.0}, {"NF200", 150.0}})
      TGravaDocumentoPagarBO(m_cn.get()).FIncluir(pgDocumentoManual(doc, "DP", valor));
    executar("DELETE FROM MOVLOG");
  }
  void TearDown() override
  {
    if (m_cn) {
      for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) ADD_FAILURE() << v.texto().toStdString();
    }
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  void percorre(const QList<EcPasso>& passos, const std::function<QString()>& estado,
                const std::function<void(const EcPasso&)>& depois = {})
  {
    for (const EcPasso& p : passos) {
      SCOPED_TRACE(p.caso);
      novasMensagens();
      p.passo();
      processa();
      EXPECT_EQ(novasMensagens(), p.mensagens);
      EXPECT_EQ(estado(), p.estado);
      if (p.foco) EXPECT_EQ(foco(), p.foco);
      if (depois) depois(p);
    }
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  int liquida(const TDadosLiqCheque& l) { return TLiquidacaoChequesBO(cn()).FLiquida(l); }
  TDadosEstornoLiqCheque dados(int numero)
  {
    TDadosEstornoLiqCheque d;
    d.Numero = numero;
    d.CodFornec = "000007";
    return d;
  }
  TResultadoEstornoLiqCheque estorna(int numero, TConexaoBanco* c = nullptr)
  {
    return TEstornoLiquidacaoChequesBO(c ? c : cn()).FEstornar(dados(numero));
  }
  QString recusa(const TDadosEstornoLiqCheque& d, TConexaoBanco* c = nullptr)
  {
    try {
      TEstornoLiquidacaoChequesBO(c ? c : cn()).FEstornar(d);
    } catch (const EEstornoLiqCheque& e) {
      return e.mensagemUsuario();
    }
    return QStringLiteral("(estornou)");
  }
  // What the payment changes and the reversal gives back, read so that the
  // kept history does not count: the payables, their movements other than
  // the liquidation's, the cheques without their write-off date.
  QStringList estado()
  {
    QStringList r;
    r << linhas("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG "
                "ORDER BY CODDOCTO");
    r << linhas("SELECT CODDOCTO, NUMORD, TIPOMOV, VALORMOV, ESTORNADO FROM MOVIPAG WHERE COALESCE(ORDEMLIQPAGAR, 0) = 0 "
                "ORDER BY NUMORD");
    r << linhas("SELECT CODEMPRESA, NUMCHEQUE, LANCADO, COALESCE(NULLIF(CODFORNEC, ''), '-'), "
                "COALESCE(NULLIF(ORDEMLIQPAGAR, 0), 0), VLRCHEQUE FROM PRETERC ORDER BY NUMCHEQUE");
    return r;
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// Paid and reversed: everything as before the payment, bar the history kept.
TEST_F(EcEstornoCheques, PagarEEstornarDevolveTudo)
{
  const struct {
    const char* nome;
    std::function<TDadosLiqCheque()> liquidacao;
    const char* parametro;
    int movimentos;
    int cheques;
    QStringList documentosDepois; // situation and paid amount after the payment
  } casos[] = {
    {"integral caixa por documento", ecIntegral, "N", 2, 3, {"2|100.00", "2|150.00"}},
    {"integral caixa unico", ecIntegral, "S", 2, 3, {"2|100.00", "2|150.00"}},
    {"parcial", ecParcial, "N", 1, 1, {"1|0.00", "3|120.00"}},
    {"segunda forma no banco", ecSegundaForma, "S", 2, 2, {"2|100.00", "2|150.00"}},
    {"contabilizacao em outra filial", ecContabil, "N", 2, 3, {"2|100.00", "2|150.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QString("UPDATE PARAPAG SET LIQCHGERACXUNICO = '%1'").arg(c.parametro));
    const QStringList antes = estado();
    const teste::TFotografia fotoAntes = teste::fotografa(conexao(), kEcDevolvidas);
    const int n = liquida(c.liquidacao());
    EXPECT_EQ(c.documentosDepois, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
    EXPECT_NE(QString(), teste::diferenca(fotoAntes, teste::fotografa(conexao(), kEcDevolvidas)));
    if (QString(c.nome).startsWith("contabil"))
      EXPECT_EQ(QStringList{"09"}, linhas("SELECT DISTINCT CODEMPRESA FROM LANCCTB"));

    const TResultadoEstornoLiqCheque r = estorna(n);
    EXPECT_EQ(c.movimentos, r.MovimentosEstornados);
    EXPECT_EQ(c.cheques, r.ChequesDevolvidos);
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_EQ(antes, estado());
    EXPECT_EQ(QString(), teste::diferenca(fotoAntes, teste::fotografa(conexao(), kEcDevolvidas)));
    // The history kept: each movement reversed with its "8" of the session date.
    const QString ns = QString::number(n);
    EXPECT_EQ(c.movimentos, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE ORDEMLIQPAGAR = " + ns +
                                     " AND TIPOMOV IN ('4', '5') AND ESTORNADO = 'S'"));
    EXPECT_EQ(c.movimentos, contagem("SELECT COUNT(*) FROM MOVIPAG M WHERE ORDEMLIQPAGAR = " + ns +
                                     " AND TIPOMOV = '8' AND DT_MOVIMENTO = '2024-03-10' AND USUARIO = 'ADMIN' AND "
                                     "DATAHORA STARTING WITH '100320' AND EXISTS (SELECT 1 FROM MOVIPAG L WHERE "
                                     "L.ORDEMLIQPAGAR = M.ORDEMLIQPAGAR AND L.CODDOCTO = M.CODDOCTO AND L.TIPOMOV IN "
                                     "('4', '5') AND L.VALORMOV = M.VALORMOV AND L.VALORDESC = M.VALORDESC AND "
                                     "L.JUROSMULTA = M.JUROSMULTA)"));
    EXPECT_EQ(c.cheques, contagem("SELECT COUNT(*) FROM LIQPAGARCHPREESTORNO WHERE ORDEMLIQPAGAR = " + ns +
                                  " AND DATAESTORNO = CAST('TODAY' AS DATE)"));
    EXPECT_EQ(c.cheques, contagem("SELECT COUNT(*) FROM PRETERC WHERE DT_BAIXA = '2024-03-08' AND LANCADO = 'N' AND "
                                  "CODFORNEC = '' AND ORDEMLIQPAGAR IS NULL"));
    EXPECT_EQ(c.movimentos, contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'DOCUPAG' AND ACAO = 'Estorno'"));
    EXPECT_EQ(2 * c.movimentos, contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'A'"));
    // The next case starts again from clean rows.
    executar("DELETE FROM MOVIPAG WHERE ORDEMLIQPAGAR > 0");
    executar("DELETE FROM LIQPAGARCHPREESTORNO");
    executar("DELETE FROM MOVLOG");
    executar("DELETE FROM MVINTEG");
    executar("UPDATE PRETERC SET DT_BAIXA = NULL, ORDEMLIQPAGAR = 0, CODFORNEC = NULL");
  }
}

// The cash day of the payment closed: the cash rows stay and the reversal
// account gets a credit for each; without that account nothing is written.
TEST_F(EcEstornoCheques, CaixaFechadoLancaContraPartida)
{
  const int n = liquida(ecIntegral());
  executar("UPDATE PERICXA SET DATAINI = '2024-03-09'");
  const teste::TFotografia antes = teste::fotografa(conexao(), kEcTabelas);
  EXPECT_EQ(TEstornoLiquidacaoChequesBO::FMensagemCaixaFechado(), recusa(dados(n)));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEcTabelas)));

  executar("UPDATE PARACXA SET CONTAESTCP = '0000077'");
  const TResultadoEstornoLiqCheque r = estorna(n);
  EXPECT_EQ(2, r.ContraPartidasCaixa.size());
  EXPECT_EQ(0, r.CaixasExcluidos);
  const QString origem = TLiquidacaoChequesBO::FGeraNumDocOrig(n);
  EXPECT_EQ((QStringList{"0000019|D|2024-03-08|100.00|" + origem, "0000019|D|2024-03-08|150.00|" + origem,
                         "0000077|C|2024-03-10|100.00|", "0000077|C|2024-03-10|150.00|"}),
            linhas("SELECT CONTACX, DC, DT_MOVIMENTO, VALORMOV, NUMDOCORIG FROM MOVIMEN ORDER BY DC DESC, NUMORD"));
  EXPECT_EQ(QStringList{"Estorno da Liquidação: " + QString::number(n) + "\rEm: 10/03/2024"},
            linhas("SELECT DISTINCT HISTORICO FROM MOVIMEN WHERE DC = 'C'"));
}

// The cash rows are found by their origin wherever they are, not by the
// cheques' branch.
TEST_F(EcEstornoCheques, CaixaDeOutraFilialTambemSai)
{
  const int n = liquida(ecIntegral());
  executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('09', '2024-03-01', '2024-03-31')");
  executar("UPDATE MOVIMEN SET CODEMPRESA = '09'");
  EXPECT_EQ(2, estorna(n).CaixasExcluidos);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// Each refusal writes nothing.
TEST_F(EcEstornoCheques, RecusasNaoGravamNada)
{
  const struct {
    const char* nome;
    std::function<TDadosLiqCheque()> liquidacao;
    const char* sql;
    std::function<void(TDadosEstornoLiqCheque&)> muda;
    std::function<QString(int)> mensagem;
  } casos[] = {
    {"outra filial", ecIntegral, nullptr, [](TDadosEstornoLiqCheque& d) { d.CodEmpresa = "02"; },
     [](int) { return TEstornoLiquidacaoChequesBO::FMensagemFilial("01"); }},
    {"banco conciliado", ecSegundaForma, "UPDATE MOVIBAN SET CONCILIADO = 'S'", {},
     [](int) { return TEstornoLiquidacaoChequesBO::FMensagemConciliado(); }},
    {"cheque da segunda forma impresso", ecSegundaForma, "UPDATE CHEMITI SET EMITIDO = 'S'", {},
     [](int n) {
       return "O cheque 900001 (banco 0001, agência 00001, conta 12345) da segunda forma de pagamento já foi "
              "impresso.\rNão será possível estornar a liquidação " +
              QString::number(n) + ".";
     }},
    {"periodo de caixa", ecIntegral, nullptr, [](TDadosEstornoLiqCheque& d) { d.DataMovimento = QDate(2024, 4, 2); },
     [](int) { return FMsgPeriodoCaixa(); }},
    {"sem periodo de caixa", ecIntegral, "DELETE FROM PERICXA", {}, [](int) { return FMsgPeriodoCaixa(); }},
    {"documento alterado", ecIntegral, "UPDATE DOCUPAG SET SITUACAO = '4' WHERE CODDOCTO = 'NF200'", {},
     [](int n) {
       return "O estorno da liquidação " + QString::number(n) +
              " não será realizado.\rMotivo: o documento DP NF200 do fornecedor 000007 foi alterado por outro "
              "usuário.";
     }},
    {"outros documentos na busca", ecIntegral, nullptr,
     [](TDadosEstornoLiqCheque& d) { d.DocumentosVistos = {{"01", "DP", "NF100"}}; },
     [](int n) {
       return "A liquidação " + QString::number(n) + " foi alterada por outro usuário depois da busca.\rFaça a busca "
                                                     "novamente.";
     }},
    {"outro fornecedor", ecIntegral, nullptr, [](TDadosEstornoLiqCheque& d) { d.CodFornec = "000008"; },
     [](int n) {
       return "A liquidação " + QString::number(n) +
              " não foi encontrada para o fornecedor 000008: ela já foi estornada ou não existe.";
     }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const int n = liquida(c.liquidacao());
    if (c.sql) executar(QString::fromUtf8(c.sql));
    const teste::TFotografia antes = teste::fotografa(conexao(), kEcTabelas);
    TDadosEstornoLiqCheque d = dados(n);
    if (c.muda) c.muda(d);
    EXPECT_EQ(c.mensagem(n), recusa(d));
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEcTabelas)));
    EXPECT_FALSE(cn()->emTransacao());
    // Undo the test's change and reverse it for the next case.
    // (a reconciliation is undone as the reconciliation window undoes it)
    executar("UPDATE MOVIBAN SET CONCILIADO = 'N', TELACONCILIACAO = 'S'");
    executar("UPDATE CHEMITI SET EMITIDO = 'N'");
    executar("UPDATE DOCUPAG SET SITUACAO = '2' WHERE CODDOCTO = 'NF200'");
    if (contagem("SELECT COUNT(*) FROM PERICXA") == 0)
      executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')");
    estorna(n);
    executar("UPDATE PRETERC SET DT_BAIXA = NULL, ORDEMLIQPAGAR = 0, CODFORNEC = NULL");
  }
  // Reversed already: the second reversal is refused.
  const int n = liquida(ecIntegral());
  estorna(n);
  EXPECT_EQ("A liquidação " + QString::number(n) +
              " não foi encontrada para o fornecedor 000007: ela já foi estornada ou não existe.",
            recusa(dados(n)));
}

// A failure at each statement and at the commit leaves every table as it
// was. The liquidation reversed went through the operation "090" of each
// configuration of its integrations (cheques of 200 and a company cheque of
// 50 for the rest, one cash entry for the run); all of them once more with
// the cash day closed.
class EcFalhaEmCadaComando : public EcEstornoCheques,
                             public ::testing::WithParamInterface<teste::TConfiguracaoEstorno> {};

TEST_P(EcFalhaEmCadaComando, DeixaOBancoComoAntes)
{
  const teste::TConfiguracaoEstorno& c = GetParam();
  teste::aplicaIntegracoes(conexao(), "090", "6", c.integracoes, {1, "CAIXA", "FORN", "09"});
  executar("UPDATE PARAPAG SET LIQCHGERACXUNICO = 'S'");
  TDadosLiqCheque l = ecSegundaForma();
  l.CodOper = "090";
  const int n = liquida(l);
  EXPECT_EQ(c.integracoes.banco ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(c.integracoes.caixa, contagem("SELECT COUNT(*) FROM MOVIMEN") > 0);
  EXPECT_EQ(c.integracoes.contabil, contagem("SELECT COUNT(*) FROM LANCCTB") > 0);
  if (c.caixaFechado) {
    executar("UPDATE PERICXA SET DATAINI = '2024-03-09'");
    executar("UPDATE PARACXA SET CONTAESTCP = '0000077'");
  }
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kEcTabelas, [&] { estorna(n); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQPAGARCHPRE"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN") + contagem("SELECT COUNT(*) FROM LANCCTB"));
}

INSTANTIATE_TEST_SUITE_P(Integracoes, EcFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesEstorno(teste::kBanco | teste::kCaixa |
                                                                         teste::kContabil)),
                         teste::nomeConfiguracaoEstorno);

// Two attachments reverse the same liquidation: the second waits on the
// first's rows, runs again once it commits and is told it is gone.
TEST_F(EcEstornoCheques, DuasConexoesSoUmaEstorna)
{
  const int n = liquida(ecSegundaForma());
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiroEstornoCh"));
  a->iniciarTransacao();
  ASSERT_EQ(2, TEstornoLiquidacaoChequesBO(a.get()).FEstornar(dados(n)).MovimentosEstornados);
  ASSERT_TRUE(a->emTransacao());
  std::atomic<bool> viuEspera{false};
  std::thread outro([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("WITH LOCK"));
    a->confirmar();
  });
  TEstornoLiquidacaoChequesBO b(cn());
  b.setEspera([] {});
  QString msg;
  try {
    b.FEstornar(dados(n));
  } catch (const EEstornoLiqCheque& e) {
    msg = e.mensagemUsuario();
  }
  outro.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("A liquidação " + QString::number(n) +
              " não foi encontrada para o fornecedor 000007: ela já foi estornada ou não existe.",
            msg);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ((QStringList{"1|0.00", "1|0.00"}), linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  a->desconectar();
}

// The reversed cheques offered again: the usable ones, a warning for the
// others; used again, the number leaves the list.
TEST_F(EcEstornoCheques, ChequesEstornadosVoltamAUmaNovaLiquidacao)
{
  const int n = liquida(ecIntegral());
  estorna(n);
  executar("UPDATE PRETERC SET CHDEVOLVIDO = 'S' WHERE NUMCHEQUE = '000002'");
  executar("DELETE FROM PRETERC WHERE NUMCHEQUE = '000003'");
  const TImportacaoChequesEstornados imp = FChequesEstornados(cn(), n);
  EXPECT_TRUE(imp.Encontrada);
  ASSERT_EQ(1, imp.Usaveis.size());
  const TChequeEstornado& c = imp.Usaveis.first();
  EXPECT_EQ((QStringList{"01", "0341", "00100", "5555", "000001", "01/02/2024", "02/02/2024", "120.00", "CLIENTE A"}),
            (QStringList{c.CodEmpresa, c.CodBanco, c.CodAgen, c.Conta, c.NumCheque, c.DtEmissao.toString("dd/MM/yyyy"),
                         c.DtEntrada.toString("dd/MM/yyyy"), QString::number(c.Valor, 'f', 2), c.Historico}));
  EXPECT_EQ((QStringList{"O Cheque Nº: 000002\r  Conta: 5555\r  Agência: 00100\r  Banco: 0341\rJá foi cadastrado.",
                         "O Cheque Nº: 000003\r  Conta: 5555\r  Agência: 00100\r  Banco: 0341\rJá foi cadastrado."}),
            imp.Avisos);
  EXPECT_FALSE(FChequesEstornados(cn(), n + 100).Encontrada);

  // Used again by a new liquidation: the history of the number goes.
  TDadosLiqCheque nova = ecIntegral();
  nova.Documentos = {ecDoc("NF100", 100)};
  nova.Cheques = {ecCheque("000001", 120)};
  nova.TotalDocumentos = 100;
  nova.TotalCheques = 120;
  nova.LiquidacaoEstornoImportada = n;
  liquida(nova);
  EXPECT_FALSE(FChequesEstornados(cn(), n).Encontrada);
}

// ------------------------------------------------------------ windows and report

// The report's block of a liquidation with a second payment form: the
// documents with what was open before it, the cheques, and the remainder.
TEST_F(EcEstornoCheques, RelatorioLinhasExatas)
{
  executar("UPDATE PARAPAG SET LIQCHGERACXUNICO = 'S'");
  const int n = liquida(ecSegundaForma());
  TFiltroRelLiqCheques porNumero;
  porNumero.Numero = n;
  const QStringList esperado = {
    "Liquidação: " + QString::number(n),
    "Fornecedor: 000007 -- ACME COMERCIO DE MATERIAIS LTDA",
    "                Documento    Tipo    Vencimento                Valor        Pago",
    "Documento(s):   NF100        DP      20/03/2024               100,00      100,00",
    "                NF200        DP      20/03/2024               150,00      150,00",
    "                                                     ---------------------------",
    "                                                              250,00      250,00",
    "",
    "Cheque(s) utilizado(s) para a liquidacao:",
    "Empresa   Banco    Agencia      Conta      Nº Cheque           Valor",
    "01        0341     00100        5555       000001             120,00",
    "01        0341     00100        5555       000002              80,00",
    "                                                     ---------------",
    "                                                              200,00",
    "",
    "Valor restante para a segunda Forma de Pagamento: ",
    "02 - DINHEIRO  ===>       50,00",
    QString(120, '='),
  };
  QStringList textos;
  QList<int> negritos;
  for (const TLinhaRelLiqCheques& l : FLinhasRelLiqCheques(cn(), porNumero)) {
    textos << l.Texto;
    negritos << l.Negrito;
  }
  EXPECT_EQ(esperado, textos);
  EXPECT_EQ(1, negritos.at(8));
  EXPECT_EQ(-1, negritos.at(9));
  // The number overrides dates and supplier; the grid's rows.
  porNumero.CodFornec = "999999";
  porNumero.DataIni = QDate(1990, 1, 1);
  porNumero.DataFim = QDate(1990, 1, 2);
  const QList<TMovimentoRelLiqCheques> movs = FMovimentosRelLiqCheques(cn(), porNumero);
  ASSERT_EQ(2, movs.size());
  EXPECT_EQ("Liquidação", movs.at(0).TipoMov);
  EXPECT_EQ("ACME COMERCIO DE MATERIAI", movs.at(0).Nome); // 25 characters
  // Without a number: every date, and paid entirely by cheques no remainder.
  TFiltroRelLiqCheques todas;
  todas.DataIni = QDate(1901, 1, 1);
  todas.DataFim = QDate(2999, 1, 1);
  estorna(n);
  EXPECT_TRUE(FMovimentosRelLiqCheques(cn(), todas).isEmpty()); // reversed: not listed
  executar("UPDATE PRETERC SET DT_BAIXA = NULL, ORDEMLIQPAGAR = 0, CODFORNEC = NULL");
  liquida(ecIntegral());
  const QList<TLinhaRelLiqCheques> linhas = FLinhasRelLiqCheques(cn(), todas);
  ASSERT_FALSE(linhas.isEmpty());
  for (const TLinhaRelLiqCheques& l : linhas) EXPECT_FALSE(l.Texto.startsWith("Valor restante"));
  EXPECT_EQ(2, FMovimentosRelLiqCheques(cn(), todas).size());
  const struct {
    const char* tipo;
    const char* texto;
  } tipos[] = {{"1", "Entrada"}, {"5", "Liquidação Parc."}, {"8", "Estorno"}, {"9", "Devolução"}, {"0", ""}, {"", ""}};
  for (const auto& t : tipos) EXPECT_EQ(QString::fromUtf8(t.texto), FTextoTipoMovPagar(t.tipo)) << t.tipo;
}

// The reversal window opened by "&Estornar" of the cheque liquidation window
// and driven as the user does: its filter and selection states (H enabled,
// D disabled, O hidden) and its messages after each step.
TEST_F(EcEstornoCheques, JanelaDeEstorno)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela modal inesperada: " << d->objectName().toStdString();
    return int(QDialog::Rejected);
  });
  const int n = liquida(ecIntegral());
  const QString ns = QString::number(n);
  auto* origem = abre<TFLiqPreRec>([] { return new TFLiqPreRec(); });
  teste::clica(origem->BtEstornar);
  processa();
  TFrmEstLiqCh* j = TFrmEstLiqCh::instancia();
  ASSERT_NE(j, nullptr);
  ASSERT_TRUE(j->isVisible());
  janela = j;
  const auto estado = [j] {
    return ecEstados({j->CodFornec, j->NumLiq, j->MostraLiquidacao, j->GridDocs, j->GridCheques, j->BtLocalizar,
                      j->BtOK, j->BtLimpar, j->BtSair});
  };
  //                      Fo Nu Li GD GC Bu Es Lp Sa
  const QString filtro = "HHHDDHDHH";
  const QString selecao = "DDDHHDHHH";
  // A button pressed with the mouse takes the focus.
  const auto pressiona = [&](QPushButton* b) {
    b->setFocus();
    processa();
    teste::clica(b);
  };
  const auto busca = [&] {
    saiCom(j->NumLiq, ns);
    pressiona(j->BtLocalizar);
  };
  const teste::TFotografia antes = teste::fotografa(conexao(), kEcTabelas);
  const QList<EcPasso> passos = {
    {"ao abrir", [] {}, filtro, {}, j->CodFornec},
    {"fornecedor inexistente", [&] { saiCom(j->CodFornec, "999"); }, filtro, {"Fornecedor não cadastrado."},
     j->CodFornec},
    {"numero inexistente", [&] { saiCom(j->NumLiq, "999"); }, filtro, {"O número de liquidação informado não existe."},
     j->NumLiq},
    {"buscar sem numero", [&] { pressiona(j->BtLocalizar); }, filtro,
     {"O número da liquidação não pode ficar em branco."}, j->NumLiq},
    {"numero da liquidacao", [&] { saiCom(j->NumLiq, ns); }, filtro, {}, j->BtLocalizar},
    // Esc over the dropped-down list empties the number and clears the window.
    {"Esc na lista aberta", [&] {
       j->MostraLiquidacao->setFocus();
       j->MostraLiquidacao->showPopup();
       processa();
       ASSERT_TRUE(j->MostraLiquidacao->view()->isVisible());
       QTest::keyClick(j->MostraLiquidacao->view(), Qt::Key_Escape);
       processa();
       EXPECT_TRUE(j->isVisible());
       EXPECT_TRUE(j->NumLiq->text().isEmpty());
     },
     filtro, {}, j->CodFornec},
    {"numero de novo", [&] { saiCom(j->NumLiq, ns); }, filtro, {}, j->BtLocalizar},
    {"buscado", [&] { pressiona(j->BtLocalizar); }, selecao, {}, j->GridDocs},
    {"estorno nao confirmado", [&] {
       mensagens->responder(false);
       pressiona(j->BtOK);
     },
     selecao, {"Confirma estorno?"}, nullptr},
    {"limpo", [&] { pressiona(j->BtLimpar); }, filtro, {}, j->CodFornec},
    {"liquidacao de outra filial", [&] {
       busca();
       EmpresaAtual = "02";
       pressiona(j->BtOK);
       EmpresaAtual = "01";
     },
     filtro, {TEstornoLiquidacaoChequesBO::FMensagemFilial("01")}, j->CodFornec},
    {"estornado", [&] {
       busca();
       mensagens->responder(true);
       pressiona(j->BtOK);
     },
     filtro, {"Confirma estorno?", "Operação concluída."}, j->CodFornec},
  };
  percorre(passos, estado, [&](const EcPasso& p) {
    if (QLatin1String(p.caso) == QLatin1String("buscado")) {
      EXPECT_EQ("000007", j->CodFornec->text());
      EXPECT_EQ("ACME COMERCIO DE MATERIAIS LTDA", j->MostraFornec->text());
      ASSERT_EQ(2, j->GridDocs->rowCount());
      QStringList doc;
      for (int c = 0; c < 7; ++c) doc << j->GridDocs->item(1, c)->text();
      EXPECT_EQ((QStringList{"NF200", "DP", "20/03/2024", "150,00", "01", "0,00", "150,00"}), doc);
      ASSERT_EQ(3, j->GridCheques->rowCount());
      EXPECT_EQ("120,00", j->GridCheques->item(0, 5)->text());
    }
    if (QLatin1String(p.caso) != QLatin1String("estornado"))
      EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEcTabelas)));
  });
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQPAGARCHPRE"));
  EXPECT_EQ(0, j->GridDocs->rowCount());
  EXPECT_EQ(0, j->MostraLiquidacao->count());
  // Esc closes it.
  QPointer<TFrmEstLiqCh> aberta = j;
  teclaEm(j->CodFornec, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!aberta || !aberta->isVisible());
  janela = origem;
}

// The report window opened by "Lis&tar" of the cheque liquidation window and
// driven as the user does: each field's check when left with Enter (the
// start date before the end date), the search by number alone, the print
// cancelled or done, and Esc clearing before closing.
TEST_F(EcEstornoCheques, JanelaDoRelatorio)
{
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/relliqpre.prn");
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FLiqPre', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(arquivo));
  QString destino = "BtCancelar";
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>(destino)) teste::clica(b);
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  const int n = liquida(ecIntegral());
  auto* origem = abre<TFLiqPreRec>([] { return new TFLiqPreRec(); });
  teste::clica(origem->BtListar);
  processa();
  TFRelLiqPagChPre* j = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TFRelLiqPagChPre*>(w); r && r->isVisible()) j = r;
  ASSERT_NE(j, nullptr);
  janela = j;
  j->motor()->ForcarGuardarConteudo = true;
  const auto estado = [j] {
    return ecEstados({j->NumLiq, j->CodFornec, j->DataIni, j->DataFim, j->BtOK, j->BtImprimir, j->BtLimpar,
                      j->BtSair}) +
           QString::number(j->GridCh->rowCount());
  };
  //                        Nu Fo DI DF OK Im Lp Sa rows
  const QString criterios = "HHHHHDHH0";
  const QString achadas = "HHHHDHHH2";
  const QList<EcPasso> passos = {
    {"ao abrir", [] {}, criterios, {}, j->NumLiq},
    {"fornecedor inexistente", [&] { saiCom(j->CodFornec, "999"); }, criterios, {"Fornecedor não cadastrado."},
     j->CodFornec},
    {"fornecedor", [&] { saiCom(j->CodFornec, "7"); }, criterios, {}, j->DataIni},
    {"datas invertidas", [&] {
       saiCom(j->DataIni, "10/03/2024");
       saiCom(j->DataFim, "01/03/2024");
     },
     criterios, {"Data final deverá ser maior que a data inicial!"}, j->DataFim},
    {"as duas datas invalidas", [&] {
       j->DataIni->setText("31/02/2024");
       saiCom(j->DataFim, "31/02/2024");
     },
     criterios, {"Data inválida."}, j->DataIni},
    {"limpo", [&] { teste::clica(j->BtLimpar); }, criterios, {}, j->NumLiq},
    {"nenhuma encontrada", [&] {
       j->NumLiq->setText("999");
       teste::clica(j->BtOK);
     },
     criterios, {"Nenhuma liquidação foi encontrada."}, nullptr},
    {"so o numero conta", [&] {
       j->NumLiq->setText(QString::number(n));
       j->CodFornec->setText("999999");
       j->DataIni->setText("01/01/1990");
       j->DataFim->setText("02/01/1990");
       teste::clica(j->BtOK);
     },
     achadas, {}, nullptr},
    {"impressao cancelada", [&] { teste::clica(j->BtImprimir); }, achadas, {}, nullptr},
    {"impresso", [&] {
       destino = "BtImprimir";
       teste::clica(j->BtImprimir);
     },
     criterios, {}, j->NumLiq},
    {"todas as datas", [&] {
       destino = "BtCancelar";
       teste::clica(j->BtOK);
     },
     achadas, {}, nullptr},
  };
  percorre(passos, estado);
  EXPECT_EQ(j->DataIni->text(), "01/01/1901");
  EXPECT_EQ(j->DataFim->text(), "01/01/2999");
  EXPECT_TRUE(j->motor()->ConteudoGuardado().join('\n').contains("Liquidação: " + QString::number(n)));
  // Esc clears what was typed, then closes.
  QPointer<TFRelLiqPagChPre> aberta = j;
  teclaEm(j->NumLiq, Qt::Key_Escape);
  processa();
  ASSERT_TRUE(aberta);
  EXPECT_TRUE(aberta->isVisible());
  EXPECT_EQ(estado(), criterios);
  teclaEm(j->NumLiq, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!aberta || !aberta->isVisible());
  janela = origem;
}

// The import dialog: the reversed liquidation listed once with its date,
// chosen by "&Importar"; Esc, "&Sair" or an empty list give -1; a number
// used again disappears from the list.
TEST_F(EcEstornoCheques, DialogoDeImportacao)
{
  const int n = liquida(ecIntegral());
  estorna(n);
  executar("UPDATE PRETERC SET DT_BAIXA = NULL, ORDEMLIQPAGAR = 0, CODFORNEC = NULL");
  QStringList lista;
  QString acao;
  QString numero;
  QString datas, focoAposDatas;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* j = qobject_cast<TFImpChqEst*>(d);
    EXPECT_NE(j, nullptr);
    if (!j) return int(QDialog::Rejected);
    EXPECT_EQ(j->windowTitle(), "Importação de Cheques Estornados");
    j->show();
    processa();
    if (!datas.isEmpty()) {
      // Both dates wrong, the end one left with Enter: the start is checked first.
      j->DataIni->setText(datas);
      j->DataFim->setFocus();
      j->DataFim->setText(datas);
      teclaEm(j->DataFim, Qt::Key_Return);
      processa();
      focoAposDatas = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    j->NumLiq->setText(numero);
    teste::clica(j->BtLocalizar);
    lista.clear();
    for (int l = 0; l < j->DBGridLiq->rowCount(); ++l)
      lista << j->DBGridLiq->item(l, 0)->text() + '|' + j->DBGridLiq->item(l, 1)->text();
    if (acao == "importar") teste::clica(j->BtImportar);
    else if (acao == "sair") teste::clica(j->BtSair);
    else if (acao == "esc") teclaEm(j->DBGridLiq, Qt::Key_Escape);
    if (d->isVisible()) d->done(QDialog::Accepted);
    return d->result();
  });
  // Opened by "Imp. Chq. Est." of the cheque liquidation window, once its
  // documents are listed; the number chosen is the window's imported one.
  TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
  auto* origem = abre<TFLiqPreRec>([] { return new TFLiqPreRec(); });
  saiCom(origem->CodOper, "032");
  origem->CodFornec->setText("7");
  origem->Dt_Pagto->setText("08/03/2024");
  teste::clica(origem->BtLocaliza);
  ASSERT_TRUE(origem->BtImpChqEst->isEnabled());
  const auto importa = [&] {
    if (!origem->BtImpChqEst->isEnabled()) teste::clica(origem->BtLimparCh);
    teste::clica(origem->BtImpChqEst);
    processa();
    return origem->liquidacaoImportada();
  };
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  acao = "importar";
  novasMensagens();
  EXPECT_EQ(n, importa());
  EXPECT_EQ(QStringList{QString::number(n) + '|' + hoje}, lista);
  acao = "sair";
  EXPECT_EQ(-1, importa());
  acao = "esc";
  EXPECT_EQ(-1, importa());
  numero = "abc";
  acao = "importar";
  EXPECT_EQ(-1, importa());
  EXPECT_EQ((QStringList{"Número da liquidação inválido.", "Nenhuma liquidação foi selecionada."}), novasMensagens());
  numero = "999";
  EXPECT_EQ(-1, importa());
  EXPECT_EQ((QStringList{"Não existem liquidações para o filtro informado!", "Nenhuma liquidação foi selecionada."}),
            novasMensagens());
  numero.clear();
  datas = "31/02/2024";
  EXPECT_EQ(-1, importa());
  EXPECT_EQ(focoAposDatas, "DataIni");
  EXPECT_EQ((QStringList{"Data inválida !", "Data inválida !", "Nenhuma liquidação foi selecionada."}),
            novasMensagens());
  datas.clear();

  // Used again by a new liquidation: no longer listed.
  TDadosLiqCheque nova = ecIntegral();
  nova.LiquidacaoEstornoImportada = n;
  liquida(nova);
  EXPECT_EQ(-1, importa());
  EXPECT_EQ(QStringList{}, lista);
}

// The checker points at a reversed liquidation that kept a cheque row, and
// at a given-back cheque still written off under it.
TEST_F(EcEstornoCheques, InvariantesDoEstornoComCheques)
{
  const int n = liquida(ecIntegral());
  estorna(n);
  const auto regras = [&] {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) r << v.regra;
    return r;
  };
  EXPECT_EQ(QStringList{}, regras());
  const QString ns = QString::number(n);
  executar("UPDATE PRETERC SET LANCADO = 'S', ORDEMLIQPAGAR = " + ns + " WHERE NUMCHEQUE = '000001'");
  executar("INSERT INTO LIQPAGARCHPRE (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, CODEMPRESA) "
           "VALUES (" + ns + ", '0341', '00100', '5555', '000001', '000007', '01')");
  EXPECT_EQ((QStringList{"Liquidação com cheques estornada que manteve os seus cheques",
                         "Cheque devolvido pelo estorno ainda baixado na liquidação estornada"}),
            regras());
  executar("DELETE FROM LIQPAGARCHPRE");
  executar("UPDATE PRETERC SET LANCADO = 'N', ORDEMLIQPAGAR = NULL");
}

// Another workstation's cash posting of the same branch on the day whose cash
// movements this reversal takes back, still open when the reversal deletes
// them: the reversal waits on the day's balance row and, the other committed,
// is run again and commits; both are in the day's balance, on both engines.
using EcDuasEstacoesNoCaixa = TNosDoisModos<EcEstornoCheques>;

TEST_P(EcDuasEstacoesNoCaixa, AmbosFicamNoSaldoDoDia)
{
  const int n = liquida(ecIntegral());
  const QDate dia = valor("SELECT MIN(DT_MOVIMENTO) FROM MOVIMEN").toDateTime().date();
  ASSERT_TRUE(dia.isValid());
  TEstornoLiquidacaoChequesBO bo(cn());
  bo.setEspera([] {});
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), dia, 30, [&] { bo.FEstornar(dados(n)); }, "01",
                                       "DELETE FROM MOVIMEN"));
  EXPECT_EQ(2, bo.tentativas());
  EXPECT_EQ(QStringList({"1|0.00", "1|0.00"}), linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"900000000001"}, linhas("SELECT NUMORD FROM MOVIMEN"));
  EXPECT_EQ(QStringList({"2024-01-01|0.00", dia.toString(Qt::ISODate) + "|-30.00"}),
            linhas("SELECT DATASALDO, CAST(COALESCE(SALDO, 0) AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
}

ORV_NOS_DOIS_MODOS(EcDuasEstacoesNoCaixa);
