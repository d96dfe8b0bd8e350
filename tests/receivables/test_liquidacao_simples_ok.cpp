// "&OK" of "Liquidação Simples" driven through the window: the document
// already liquidated, the posting with its message and the reset, the
// blocked portfolio released by a manager (the cash check still applies),
// the customer's release after the liquidation, and a failure that keeps
// the document on screen.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "receivables/liquidation/UFLiqInd.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "finance/rateio/UFrmRateio.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QTableWidget>
#include <QTest>

class LiqSimplesOk : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "30/04/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 4, 30));
    TParametrosBO::DestroyInstancia();
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, SUGEREJUROS, VALIDARDOCANTERIORLIQUIDACAO, PERCMAXDESCLIQ, "
           "SOMATARIFA, VALIDARCXAABERTONALIQ, LIBERACLIENTELIQUIDACAO) VALUES ('070', 'N', 'N', 0, 0, 'N', 1, 2)",
           "DELETE FROM PARAFAT", "INSERT INTO PARAFAT (USAABERTURACAIXA) VALUES ('N')",
           "UPDATE OR INSERT INTO CADUSUA (USUARIO, USUARIOSDESCLIQ, PERCMAXDESCLIQ) VALUES ('ADMIN', 'S', 0) "
           "MATCHING (USUARIO)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO, CLIBLOQUEADO) VALUES ('00000007', 'JOANA PRADO', "
           "'11122233344', 'S', 'S')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('070', 'LIQ RECEBER', '7', '3', '3', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('071', 'LIQ BANCO', '7', '2', '1', '1', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'DEPOSITO', 'B', '007')",
           "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('007', 'DEPOSITO', 'C')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, ORDEM, CODMOEDA, CODCART) VALUES "
           "('01', 'DP', '000123', '00000007', '2024-02-01', '2024-03-01', 100, 0, 0, 0, '1', '1', '01', '001')",
         })
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    TFLiqInd::setAutorizacaoAlcada({});
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }

  TFLiqInd* liq() { return static_cast<TFLiqInd*>(janela.data()); }
  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }
  // The document 000123 paid in full by deposit (operation "071"); the bank
  // data only where the operation integrates with the bank.
  void mostraPagamento(const QString& operacao = QStringLiteral("071"))
  {
    abre<TFLiqInd>([] { return new TFLiqInd(); });
    preenche("CodOper", operacao);
    preenche("CodCliente", "7");
    preenche("TipoDocto", "DP");
    preenche("CodDocto", "000123");
    preenche("Dt_Pagto", "01032024");
    janela->findChild<TNumEdit*>("ValorPago")->setValue(100);
    ed("CodForma")->setText("1");
    if (ed("CodBanco")->isEnabled()) {
      ed("CodBanco")->setText("1");
      ed("CodAgen")->setText("1");
      ed("Conta")->setText("12345");
      ed("NumDocPgto")->setText("X1");
    }
    novasMensagens();
  }
  QString situacao() { return valor("SELECT SITUACAO FROM DOCUREC").toString().trimmed(); }
};

TEST_F(LiqSimplesOk, LiquidaLiberaOClienteELimpaAJanela)
{
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ((QStringList{QString::fromUtf8("Liquidação realizada com sucesso."),
                         QString::fromUtf8("O cliente \"00000007 - JOANA PRADO\" foi desbloqueado, \rpois todos os "
                                           "documentos em atraso foram liquidados.")}),
            novasMensagens());
  EXPECT_EQ("2", situacao());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM ENCELIQ WHERE TELALIQ = '1' AND VLRDEPOSITO = 100"));
  EXPECT_EQ("N", valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed());
  EXPECT_EQ(12, liq()->ultimaLiquidacao().NumOrd.size());
  // Ready for the next document of the operation PARAREC gives.
  EXPECT_EQ("", ed("CodDocto")->text());
  EXPECT_EQ("070", ed("CodOper")->text());
  EXPECT_TRUE(bt("BtOk")->isEnabled());

  // The same document once more: already liquidated.
  preenche("CodOper", "071");
  ed("CodCliente")->setText("00000007");
  ed("TipoDocto")->setText("DP");
  ed("CodDocto")->setText("000123");
  novasMensagens();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("O documento de código \"000123\" já está liquidado.")}, novasMensagens());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ("", ed("CodDocto")->text());
  EXPECT_EQ(ed("CodDocto"), foco());
}

// A blocked portfolio asks the manager; a release still needs the user's
// cash open, and the checks leave the window as it was.
TEST_F(LiqSimplesOk, CarteiraBloqueadaPedeSenhaEOCaixaAberto)
{
  executar("INSERT INTO CARTEIRABLOQLIQUIDACAO (CODCART) VALUES ('001')");
  executar("UPDATE PARAFAT SET USAABERTURACAIXA = 'S'");
  TParametrosBO::DestroyInstancia();
  const QString bloqueada =
    QString::fromUtf8("A carteira atual deste título está bloqueada para liquidações. Informe senha para continuar.");
  bool libera = false;
  int pedidos = 0;
  TFLiqInd::setAutorizacaoAlcada([&](QWidget*) {
    ++pedidos;
    return libera;
  });
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{bloqueada}, novasMensagens());
  EXPECT_EQ(1, pedidos);
  EXPECT_EQ("1", situacao());

  libera = true;
  teste::clica(liq(), "BtOk");
  EXPECT_EQ((QStringList{bloqueada, QString::fromUtf8("Caixa não aberto para esse usuário.")}), novasMensagens());
  EXPECT_EQ("1", situacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));

  executar("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, ABERTURAECF) VALUES "
           "('ADMIN', '2024-03-01', '08:00', '01', 0)");
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(bloqueada, novasMensagens().value(0));
  EXPECT_EQ("2", situacao());
}

// The receivable altered elsewhere after it was shown: the error, nothing
// written, the document still on screen.
TEST_F(LiqSimplesOk, DocumentoAlteradoDepoisDeMostrado)
{
  mostraPagamento();
  executar("UPDATE DOCUREC SET VALORDESC = 10");
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("O documento \"000123\" foi alterado por outro usuário. Pesquise-o novamente.")},
            novasMensagens());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ("000123", ed("CodDocto")->text());
}

// With the cash split by cost centre in use, "&OK" opens the split editor on
// the document: confirmed with its shares closing on the paid value, the
// liquidation is posted and its closing row carries the editing's number;
// left without confirming, nothing is posted and "&Rateio" takes the focus.
TEST_F(LiqSimplesOk, RateioEditadoNaGravacao)
{
  for (const char* sql : {"DELETE FROM PARANF", "INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')",
                          "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')"})
    executar(QString::fromUtf8(sql));
  bool confirma = false;
  QStringList editores;
  TExecutorModal::setExecutor([&](QDialog* d) {
    editores << QString::fromLatin1(d->metaObject()->className());
    auto* f = qobject_cast<TfrmRateio*>(d);
    if (!f || !confirma) return int(QDialog::Rejected);
    d->show();
    const auto inclui = [d](const QString& cc, const QString& valor) {
      d->findChild<QPushButton*>(QStringLiteral("BtIncluir"))->click();
      d->findChild<QLineEdit*>(QStringLiteral("CodCentroCusto"))->setText(cc);
      d->findChild<QLineEdit*>(QStringLiteral("CodContaCaixa"))->setText(QStringLiteral("2010001"));
      d->findChild<QLineEdit*>(QStringLiteral("VlrParcRateio"))->setText(valor);
      d->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    };
    inclui(QStringLiteral("0000012"), QStringLiteral("60,00"));
    inclui(QStringLiteral("0000015"), QStringLiteral("40,00"));
    teste::clica(f, "BtConfirma");
    return d->result();
  });

  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(editores, QStringList{"TfrmRateio"});
  EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Existem documentos onde o rateio não foi feito ou os  \n\r"
                                                              "valores do rateio não fecham com o valor do documento."
                                                              "\n\rVerificar na tela de rateio.")}));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(QApplication::focusWidget(), bt("BtRateio"));

  confirma = true;
  editores.clear();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(editores, QStringList{"TfrmRateio"});
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO WHERE TIPOORIGEM = 'R' AND DOCUMENTO = '000123'"));
  EXPECT_EQ(100, valor("SELECT SUM(VALOR) FROM RATEIOCXACENTROCUSTO").toDouble());
  const int sequencia = valor("SELECT MAX(SEQUENCIA) FROM RATEIOCXACENTROCUSTO").toInt();
  EXPECT_GT(sequencia, 0);
  EXPECT_EQ(sequencia, valor("SELECT SEQUENCIA FROM ENCELIQ").toInt());
  // The split of the next document is asked for again.
  EXPECT_FALSE(bt("BtRateio")->isEnabled());
  TExecutorModal::setExecutor({});
}

// The roads of "&OK" that end before, or instead of, the success: each case
// is the document 000123 of 100,00 shown for an operation, the user's steps
// on the window, and what it leaves: the boxes shown, the field focused and
// the rows written. "072" always integrates with pre-dated cheques.
struct TOkCaso {
  const char* nome;
  const char* operacao;
  QStringList preparacao;
  std::function<void(TFLiqInd*)> passos;
  QStringList mensagens;   // a failure's box: its beginning and the database's cause
  const char* foco;        // the field focused afterwards ("": not checked)
  QString situacao;        // DOCUREC.SITUACAO afterwards
  QStringList cheques;     // PRETERC: NUMCHEQUE|VLRCHEQUE|NUMORD is MOVIREC's
  QString encerramento;    // ENCELIQ: VLRDINHEIRO|VLRCHEQUE|VLRDEPOSITO ("": none)
  const char* dataPagto = nullptr; // Dt_Pagto afterwards (null: not checked)
  int conta = 0;           // account picked in the accounting's account search (0: never opened)
  QStringList lancamentos; // LANCCTB: NATUREZA|CONTAREDU|VALORLANC
  QStringList marcadas = {"-"}; // integrations shown and ticked afterwards ("-": not checked)
};

void PrintTo(const TOkCaso& c, std::ostream* os) { *os << c.nome; }

class LiqSimplesOkCasos : public LiqSimplesOk, public ::testing::WithParamInterface<TOkCaso> {};

namespace {

const QString kOkSucesso = QString::fromUtf8("Liquidação realizada com sucesso.");
const QString kOkDesbloqueio = QString::fromUtf8("O cliente \"00000007 - JOANA PRADO\" foi desbloqueado, \rpois todos os "
                                                 "documentos em atraso foram liquidados.");
const QString kOkErro = QString::fromUtf8("Erro ao liquidar o documento.\rMotivo: ");
const QString kOkCausa = QStringLiteral("movimento recusado");

// The customer's cheque 0001/321/555/77, entered on 01/04/2024.
void okCheque(TFLiqInd* j, const QString& agencia = QStringLiteral("321"))
{
  j->findChild<QLineEdit*>("CodBancoPD")->setText("1");
  j->findChild<QLineEdit*>("CodAgenPD")->setText(agencia);
  j->findChild<QLineEdit*>("ContaPD")->setText("555");
  j->findChild<QLineEdit*>("NumDocPD")->setText("77");
  j->findChild<QLineEdit*>("DtEntrada")->setText("01/04/2024");
}

const char* const kOkChequeCadastrado =
  "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, CODCLIENTE, NUMORD) VALUES "
  "('01', '0001', '321', '555', '77', 50, '00000007', 'OUTRO')";

} // namespace

// The cheque's entry date is among the checks of OK: left blank, it is
// refused before the blocked portfolio asks the manager.
TEST_F(LiqSimplesOk, DataDeEntradaDoChequeConferidaComOsCampos)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('072', 'LIQ CHEQUE', '7', '1', '1', '2', 'N', 'N')");
  executar("INSERT INTO CARTEIRABLOQLIQUIDACAO (CODCART) VALUES ('001')");
  int pedidos = 0;
  TFLiqInd::setAutorizacaoAlcada([&](QWidget*) {
    ++pedidos;
    return false;
  });
  mostraPagamento("072");
  okCheque(liq());
  QLineEdit* entrada = liq()->findChild<QLineEdit*>("DtEntrada");
  ASSERT_TRUE(entrada->isVisible() && entrada->isEnabled());
  entrada->clear();
  novasMensagens();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("Data de entrada não pode ficar em branco.")}, novasMensagens());
  EXPECT_EQ(0, pedidos);
  EXPECT_EQ("1", situacao());
  TFLiqInd::setAutorizacaoAlcada({});
}

TEST_P(LiqSimplesOkCasos, ConfirmaPeloUsuario)
{
  const TOkCaso& c = GetParam();
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('072', 'LIQ CHEQUE', '7', '1', '1', '2', 'N', 'N')");
  for (const QString& sql : c.preparacao) executar(sql);
  mostraPagamento(c.operacao);
  c.passos(liq());
  novasMensagens();
  int pesquisas = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* contas = qobject_cast<TFMostraContas*>(d);
    EXPECT_NE(nullptr, contas) << d->metaObject()->className();
    if (!contas) return int(QDialog::Rejected);
    ++pesquisas;
    auto* grade = d->findChild<TGradeDados*>("DBGrid1");
    for (int i = 0; i < contas->dados()->RecordCount(); ++i)
      if (contas->dados()->valor(i, "CONTAREDU").toInt() == c.conta) grade->setRegistroAtual(i);
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  teste::clica(liq(), "BtOk");
  TExecutorModal::setExecutor({});
  EXPECT_EQ(c.conta ? 1 : 0, pesquisas);
  EXPECT_EQ(c.lancamentos, teste::linhasLegiveis(conexao(), "SELECT NATUREZA, CONTAREDU, VALORLANC FROM LANCCTB "
                                                            "ORDER BY SEQUENCIA"));
  QStringList mensagens = novasMensagens();
  // A failure's box: its beginning, and whether it carries the database's cause.
  for (QString& m : mensagens)
    if (m.startsWith(kOkErro)) m = kOkErro + (m.contains(kOkCausa) ? kOkCausa : QStringLiteral("<outra causa>"));
  EXPECT_EQ(c.mensagens, mensagens);
  if (*c.foco) {
    ASSERT_NE(nullptr, foco());
    EXPECT_EQ(QString::fromLatin1(c.foco), foco()->objectName());
  }
  EXPECT_EQ(c.situacao, situacao());
  const QString movimento = valor("SELECT FIRST 1 NUMORD FROM MOVIREC").toString();
  QStringList cheques = teste::linhasLegiveis(conexao(), "SELECT NUMCHEQUE, VLRCHEQUE, NUMORD FROM PRETERC ORDER BY NUMORD");
  for (QString& ch : cheques)
    if (!movimento.isEmpty()) ch.replace(movimento, "MOVIREC");
  EXPECT_EQ(c.cheques, cheques);
  EXPECT_EQ(c.encerramento.isEmpty() ? QStringList{} : QStringList{c.encerramento},
            teste::linhasLegiveis(conexao(), "SELECT VLRDINHEIRO, VLRCHEQUE, VLRDEPOSITO FROM ENCELIQ"));
  if (c.dataPagto) EXPECT_EQ(QString::fromLatin1(c.dataPagto), ed("Dt_Pagto")->text());
  if (c.marcadas != QStringList{"-"}) {
    QStringList marcadas;
    for (const char* nome : {"ChkCaixa", "ChkBancos", "ChkPreData"}) {
      const auto* chk = janela->findChild<QCheckBox*>(QString::fromLatin1(nome));
      if (chk->isVisible() && chk->isChecked()) marcadas << QString::fromLatin1(nome);
    }
    EXPECT_EQ(c.marcadas, marcadas);
  }
  // The button comes back whatever the road.
  EXPECT_TRUE(bt("BtOk")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
  Roteiros, LiqSimplesOkCasos,
  ::testing::Values(
    TOkCaso{"PagoAcimaDoAberto", "071", {},
            [](TFLiqInd* j) { j->findChild<TNumEdit*>("ValorPago")->setValue(100.01); },
            {QString::fromUtf8("O valor pago não pode ser maior que o valor em aberto.")}, "ValorPago", "1", {}, ""},
    TOkCaso{"ChequeSemAgencia", "072", {}, [](TFLiqInd* j) { okCheque(j, "  "); },
            {QString::fromUtf8("O tipo de operação selecionado sempre integra com pré-datados,\re não foram informados "
                               "os dados da integração bancária.\rPortanto é necessário informá-los agora.")},
            "CodAgenPD", "1", {}, ""},
    TOkCaso{"ChequeJaCadastrado", "072", {kOkChequeCadastrado}, [](TFLiqInd* j) { okCheque(j); },
            {QString::fromUtf8("Cheque já cadastrado.\rO sistema não irá gerar esta liquidação.")}, "", "1",
            {"77|50.00|OUTRO"}, ""},
    TOkCaso{"ChequeRecebido", "072", {}, [](TFLiqInd* j) { okCheque(j); }, {kOkSucesso, kOkDesbloqueio}, "CodOper",
            "2", {"77|100.00|MOVIREC"}, "0.00|100.00|0.00", "//"}, // the date's mask, empty
    // The payment date kept for the next document when PARAREC asks.
    TOkCaso{"ChequeRecebidoMantendoAData", "072", {"UPDATE PARAREC SET LIQMANTERULTDATA = 'S'"},
            [](TFLiqInd* j) { okCheque(j); }, {kOkSucesso, kOkDesbloqueio}, "CodOper", "2", {"77|100.00|MOVIREC"},
            "0.00|100.00|0.00", "01/03/2024"},
    // Immediate accounting whose debit alias finds no account: the user
    // picks it in the account search and the entry is written with it.
    TOkCaso{"ContaDaContabilizacaoNaPesquisa", "074",
            {"INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
             "STNFNAODESTACA) VALUES ('074', 'LIQ CONTABIL', '7', '2', '1', '1', 'S', 'N')",
             "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '074', 'F', 1)",
             "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
             "('01', '074', 'L1', 'TAB_MoviRec.ValorMov', 'CLI', 'NENHUMA', '1')",
             "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CLI', '01', 'CR', 201)",
             "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS) VALUES "
             "(101, '1.1.01', '01', 'BANCO', 'A', 'I')",
             "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS) VALUES "
             "(201, '1.1.02', '01', 'CLIENTES', 'A', 'I')",
             "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'RECEBIMENTO')",
             "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'"},
            [](TFLiqInd*) {},
            {QString::fromUtf8("Favor informar a conta contábil de débito para este lançamento."), kOkSucesso,
             kOkDesbloqueio},
            "CodOper", "2", {}, "0.00|0.00|100.00", nullptr, 101, {"C|201|100.00", "D|101|100.00"}},
    // The operation PARAREC gives put back after a deposit under that same
    // operation: its optional integrations come back unticked.
    TOkCaso{"DepositoNaOperacaoPadrao", "070", {},
            [](TFLiqInd* j) {
              teste::clica(j, "ChkBancos");
              j->findChild<QLineEdit*>("CodBanco")->setText("1");
              j->findChild<QLineEdit*>("CodAgen")->setText("1");
              j->findChild<QLineEdit*>("Conta")->setText("12345");
              j->findChild<QLineEdit*>("NumDocPgto")->setText("X1");
            },
            {kOkSucesso, kOkDesbloqueio}, "CodOper", "2", {}, "0.00|0.00|100.00", nullptr, 0, {}, {}},
    // A database error in the movement's insert: nothing stays.
    TOkCaso{"ErroDoBancoNoMovimento", "071",
            {"CREATE EXCEPTION E_TESTE_MOVIREC 'movimento recusado'",
             "CREATE TRIGGER T_TESTE_MOVIREC FOR MOVIREC BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_MOVIREC; END"},
            [](TFLiqInd*) {}, {kOkErro + kOkCausa}, "", "1", {}, ""}),
  [](const auto& info) { return std::string(info.param.nome); });

// "&Rateio" opens the split editor on the document with the shares stored
// for it, without "&Mostrar Documentos Relacionados"; "&OK" posts only when
// the shares, to the cent, close on the paid value.
TEST_F(LiqSimplesOk, RateioFechaNoValorPago)
{
  for (const char* sql : {"DELETE FROM PARANF", "INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000018', 'FABRICA')",
                          "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')"})
    executar(QString::fromUtf8(sql));
  struct Caso {
    const char* nome;
    QStringList valores;  // typed in the editor
    bool liquida;
    QStringList guardadas = {};  // shares stored before, which the editor brings
  };
  const QString naoFecha = QString::fromUtf8("Existem documentos onde o rateio não foi feito ou os  \n\rvalores do "
                                             "rateio não fecham com o valor do documento.\n\rVerificar na tela de "
                                             "rateio.");
  const QString editorRecusa = QString::fromUtf8("Valor do documento selecionado difere do valor rateado.\rFavor "
                                                 "verificar.");
  const Caso casos[] = {
    {"um centavo a menos", {"99,99"}, false},
    // Shares stored before come into the editor; confirmed, they are posted.
    {"três partes guardadas", {}, true, {"0000012|33.33", "0000015|33.33", "0000018|33.34"}},
  };
  for (const Caso& c : casos) {
    executar("DELETE FROM RATEIOCXACENTROCUSTO");
    for (const QString& g : c.guardadas)
      executar(QStringLiteral("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, "
                              "TIPOORIGEM, CENTROCUSTO, CONTACX, VALOR, SEQUENCIA) VALUES ('01', '000123', 'DP', "
                              "'00000007', 'R', '%1', '2010001', %2, '1')")
                 .arg(g.section('|', 0, 0), g.section('|', 1, 1)));
    int editores = 0;
    int trazidas = -1;
    bool mostrarVisivel = true;
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* f = qobject_cast<TfrmRateio*>(d);
      if (!f) return int(QDialog::Rejected);
      ++editores;
      d->show();
      mostrarVisivel = d->findChild<QPushButton*>(QStringLiteral("BtMostrarTodos"))->isVisible();
      if (editores == 1) trazidas = d->findChild<QTableWidget*>(QStringLiteral("GridRateio"))->rowCount();
      const QStringList centros{"0000012", "0000015", "0000018"};
      const auto escreve = [d](const char* nome, const QString& texto) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
        EXPECT_TRUE(e->isVisible() && e->isEnabled()) << nome;
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
      };
      // Opened again by "&OK": confirmed when the shares close, left otherwise.
      if (editores > 1 && !c.liquida) return int(QDialog::Rejected);
      for (int i = 0; editores == 1 && i < c.valores.size(); ++i) {
        teste::clica(d, "BtIncluir");
        escreve("CodCentroCusto", centros.at(i));
        escreve("CodContaCaixa", QStringLiteral("2010001"));
        escreve("VlrParcRateio", c.valores.at(i));
        teste::clica(d, "BtOk");
      }
      teste::clica(d, "BtConfirma");
      return d->result();
    });
    mostraPagamento();
    // "&Rateio" comes on with the payment method left.
    preenche("CodForma", "1");
    teste::clica(liq(), "BtRateio");
    EXPECT_EQ(editores, 1) << c.nome;
    EXPECT_FALSE(mostrarVisivel) << c.nome;
    EXPECT_EQ(trazidas, c.guardadas.size()) << c.nome;
    const QStringList vistas = novasMensagens();
    EXPECT_EQ(vistas, QStringList{c.liquida ? QString::fromUtf8("Dados gravados com sucesso.") : editorRecusa}) << c.nome;
    teste::clica(liq(), "BtOk");
    if (c.liquida) {
      EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'")) << c.nome;
      EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO WHERE DOCUMENTO = '000123'")) << c.nome;
      EXPECT_EQ(100, valor("SELECT SUM(VALOR) FROM RATEIOCXACENTROCUSTO").toDouble()) << c.nome;
    } else {
      EXPECT_EQ(QStringList{naoFecha}, novasMensagens()) << c.nome;
      EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC")) << c.nome;
    }
    janela->close();
  }
  TExecutorModal::setExecutor({});
}

// With PARAREC.LIBERACLIENTELIQUIDACAO 0 the liquidation leaves the customer
// blocked, even with nothing else overdue.
TEST_F(LiqSimplesOk, ClienteSegueBloqueadoSemLiberacao)
{
  executar("UPDATE PARAREC SET LIBERACLIENTELIQUIDACAO = 0");
  TParametrosBO::DestroyInstancia();
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("Liquidação realizada com sucesso.")}, novasMensagens());
  EXPECT_EQ("2", situacao());
  EXPECT_EQ("S", valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed());
}
