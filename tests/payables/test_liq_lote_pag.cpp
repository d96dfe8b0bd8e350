// The batch liquidation window on a real database, driven through its
// widgets: every refusal of a filter and of the confirmation with its exact
// message and nothing written; the search and what it leaves out; the
// integration switches of each operation type; ticking, sorting and editing
// the rows with the totals; whole batches confirmed through the widgets and
// written by the batch writer (cash, cheque and credit, no integration); a
// payable changed by another attachment after the search refuses the batch.
#include "UApoioLiqLote.h"
#include "UGeometriaJanela.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/liquidation/UFrmSelecaoCreditoFornecedor.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "payables/liquidation/UFConfLiqLote.h"
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "payables/liquidation/UFReimpLiqLote.h"
#include "payables/liquidation/UFrmEstLiqLote.h"
#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include <QLabel>
#include "core/controles/UComboLookup.h"
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <memory>

namespace {
// Shared tail of two refusals that start differently: the operation filter says "Tipo de operação
// não cadastrada." and the confirmation says "Impossível continuar.\rTipo de operação não está
// cadastrada.". The "\r" is the line break used inside these message texts, so it has to stay for
// the exact comparison to match.
const QString kLpVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");
} // namespace

// Fixture of the tests below. It adds to the base a way of walking a window through a list of
// steps (Passo run by percorre) and two shortcuts shared by the dialog tests. GoogleTest builds a
// new object for each TEST_F, so nothing kept in a member carries over from one test to the next.
class LpLiquidacaoLote : public LpBaseLote {
public:
  // One step of a window's use and what the user sees after it.
  struct Passo {
    // Goes into the trace, so a failed check inside percorre names its step. The step lists fill
    // this struct by position, so a new field belongs at the end, with a default value, or the
    // existing rows shift.
    const char* nome;
    std::function<void()> faz;
    // Compared as an ordered list: the names have to follow the order of the `controles` list
    // given to percorre, not the order on screen. An empty list means that nothing is reachable,
    // which is how the steps that close a dialog are written.
    QStringList usaveis;      // among the window's controls: on screen and enabled
    const char* foco;         // objectName of the focused widget (null: not checked)
    QStringList mensagens;    // boxes shown by the step
    // May be left out: an empty function is skipped by percorre. It runs after the messages,
    // controls and focus have been compared, so a query or click made here cannot disturb those
    // checks.
    std::function<void()> confere = {};  // what else the step leaves
  };
  // The names among `controles` that the user can reach in `j` now.
  static QStringList usaveis(QWidget* j, const QStringList& controles)
  {
    QStringList r;
    for (const QString& n : controles) {
      // The search goes down through all descendants. A name that is not found comes back as
      // "?name", which no expected list contains, so a renamed control fails the step instead of
      // passing for a hidden one. isVisible also needs every ancestor shown, so a control on the
      // tab that is not current counts as out of reach.
      QWidget* w = j->findChild<QWidget*>(n);
      if (!w) r << "?" + n;
      else if (w->isVisible() && w->isEnabled()) r << n;
    }
    return r;
  }
  void percorre(QWidget* j, const QStringList& controles, const QList<Passo>& passos)
  {
    // The steps build on each other: each starts from what the previous one left in the same
    // window. A failed EXPECT does not stop the walk, so one wrong step can make later ones fail
    // too; read the first trace first.
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      p.faz();
      // Reading the messages also empties the list, so each step answers for its own boxes. This
      // comes right after the action, before anything else could add to them.
      EXPECT_EQ(novasMensagens(), p.mensagens);
      // The window is read again after the action, so a step may close it but must not destroy it.
      // A closed dialog gives an empty list, because none of its controls is visible any more.
      EXPECT_EQ(usaveis(j, controles), p.usaveis);
      // With no focused widget the name compared is an empty string, so the step fails with a
      // readable difference instead of dereferencing null.
      if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
      if (p.confere) p.confere();
    }
  }
  // A batch paid through the window (NF300, an operation without integrations); its number.
  int pagaUmLote()
  {
    // Operation 013 has no cash, bank or pre-dated part, so the batch needs no cash account and no
    // cheque: a ticked row and a Yes are enough.
    pesquisa("013");
    marca("NF300");
    mensagens->responder(true);
    teste::clica(bt("BtOk"));
    // Drops the confirmation question, so the caller's first step starts with no pending message.
    // The number returned is 0 when nothing was written, which is why the callers assert that it
    // is greater than 0 before using it.
    novasMensagens();
    return lote()->ultimaLiquidacao();
  }
  // Types into a field of a dialog and leaves it with Enter.
  void digitaEm(QLineEdit* e, const QString& texto)
  {
    // ASSERT leaves this function and not the test that called it, so after a failure here the
    // caller goes on with the field untouched.
    ASSERT_TRUE(e->isVisible() && e->isEnabled()) << e->objectName().toStdString();
    e->setFocus();
    // Selecting all and pressing Backspace clears what an earlier step typed, for example "77"
    // before "8" in the reversal's supplier field. The text then arrives as key presses and not
    // through setText, so the field reacts as it does for a user.
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
    processa();
  }
};

// ------------------------------------------------------------------ filters

TEST_F(LpLiquidacaoLote, FiltrosRecusadosComAMensagemDeCadaCampo)
{
  struct Caso {
    const char* nome;
    // A null pointer here gives an empty function, which the loop tests before calling. It is
    // filled in where the field needs something first, such as a start date or a search.
    std::function<void()> antes;
    const char* campo;
    QString texto;
    QString mensagem;
    // The value "?" means that the content is not checked. A refused date reads "//", the mask
    // without digits, while a refused operation goes back to 010 instead of staying blank.
    QString depois;  // what the field holds afterwards
  };
  // The values sit just past a limit: 31/02/2024 is not a day of the calendar, 01/03/2024 comes
  // before the start date 10/03/2024, and 11/03/2024 is one day after the movement date
  // 10/03/2024.
  const QList<Caso> casos = {
    {"operacao desconhecida", nullptr, "CodOper", "999", "Tipo de operação não cadastrada." + kLpVerifique, "010"},
    {"operacao de outro tipo", nullptr, "CodOper", "1", "Tipo de operação não cadastrada." + kLpVerifique, "010"},
    {"fornecedor desconhecido", nullptr, "CodFornec", "999", "Fornecedor não cadastrado.", ""},
    {"data inicial invalida", nullptr, "DataIni", "31022024", "Data inválida.", "//"},
    {"data final antes da inicial", [this] { preenche("DataIni", "10032024"); }, "DataFim",
     "01032024", "Data final deverá ser maior que a data inicial.", "//"},
    {"pagamento depois do movimento", nullptr, "Dt_Pagto", "11032024",
     "Data de pagamento não pode ser maior a data do movimento.", "//"},
    {"forma desconhecida", nullptr, "CodForma", "77", "Forma de pagamento inválida.", ""},
    {"forma de caixa numa operacao so de banco", nullptr, "CodForma", "02", "Forma de pagamento inválida.", ""},
    {"valor do caixa zerado com valor restante",
     [this] {
       // Zero cash is refused against a remaining value, so the case needs a cash operation and a
       // ticked document first: NF100 leaves 100 to pay.
       pesquisa("011");
       marca("NF100");
     },
     "VlrCaixa", "0", "Valor do caixa inválido.", "?"},
    {"conta caixa desconhecida", [this] { preenche("CodOper", "011"); }, "ContaCxa", "9999999",
     "Conta caixa não cadastrada.", ".."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new window for each case: a default changed or a field filled by the previous case would
    // otherwise alter what "afterwards" means. The pointer turns null on deletion, hence the test
    // for the first case and for a window already gone.
    if (janela) delete janela.data();
    abreJanela();
    if (c.antes) c.antes();
    // Discards whatever the preparation showed, so the comparison below holds the message of the
    // refused field alone.
    novasMensagens();
    preenche(c.campo, c.texto);
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    if (c.depois != "?") EXPECT_EQ(ed(c.campo)->text(), c.depois);
    // The refusal keeps the cursor in the field, so the user can retype at once; leaving it would
    // let a wrong filter slip into the search.
    EXPECT_EQ(foco(), ed(c.campo));
    EXPECT_EQ(liquidacoes(), 0);
  }
}

TEST_F(LpLiquidacaoLote, CodigoVazioComEnterAbreALista)
{
  abreJanela();
  preenche("CodOper", "");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_TRUE(lote()->MostraOperacao->ListVisible());
  // The list is closed before picking, since the row is chosen below by its text and not with the
  // mouse.
  lote()->MostraOperacao->hidePopup();
  // Picking a row writes its code.
  lote()->MostraOperacao->setCurrentIndex(lote()->MostraOperacao->findText("LIQ CAIXA"));
  // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user.
  // Emitting it by hand runs the window's reaction, and that is what writes 011 and ticks the cash
  // box.
  emit lote()->MostraOperacao->activated(lote()->MostraOperacao->currentIndex());
  EXPECT_EQ(ed("CodOper")->text(), "011");
  EXPECT_TRUE(chk("ChkCaixa")->isChecked());
}

TEST_F(LpLiquidacaoLote, DatasEmBrancoPesquisamDe1901A2999EODiaDoMovimento)
{
  abreJanela();
  pesquisa("011");
  EXPECT_EQ(novasMensagens(), QStringList{});
  // Blank limits are replaced in the fields themselves by a range wide enough to leave no due date
  // out, so after the search the user sees the interval that was used.
  EXPECT_EQ(ed("DataIni")->text(), "01/01/1901");
  EXPECT_EQ(ed("DataFim")->text(), "01/01/2999");
  EXPECT_EQ(ed("Dt_Pagto")->text(), "08/03/2024");
  EXPECT_EQ(documentosGrade(), (QStringList{"NF100", "NF200", "NF300"}));
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(grade()->isEnabled());
  EXPECT_TRUE(lote()->documentosCarregados());
}

TEST_F(LpLiquidacaoLote, PagamentoSoNaDataDoMovimentoParaQuemNaoPodeMexerNaData)
{
  UsuarioAtual = "JOAO";
  abreJanela();
  // Before a search any past date passes.
  preenche("Dt_Pagto", "07032024");
  EXPECT_EQ(novasMensagens(), QStringList{});
  pesquisa("011");
  // With the rows loaded the same 07/03/2024 that passed a moment ago is refused for this user.
  // The field goes back to the movement date, 10/03/2024, and not to the empty mask as a refused
  // filter does.
  preenche("Dt_Pagto", "07032024");
  EXPECT_EQ(novasMensagens(),
            QStringList{"Seu usuário não possui permissão para alterar a data de pagamento."});
  EXPECT_EQ(ed("Dt_Pagto")->text(), "10/03/2024");
}

// ------------------------------------------------------------------ search

TEST_F(LpLiquidacaoLote, PesquisaDeixaDeForaOQueNaoSeLiquidaEmLote)
{
  // Each unwanted row departs in one point from a document that would be listed (type, status,
  // branch or forecast), so a name too many in the result tells which rule broke. The last two are
  // the opposite: statuses 3 and 5 stay in the search.
  for (const char* sql : {
         // Types OC and OM, settled, cancelled, another branch, a forecast type.
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('01', 'OC', 'OC1', '000007', 10, 0, 0, 0, '2024-03-20', '1', '1')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('01', 'OM', 'OM1', '000007', 10, 0, 0, 0, '2024-03-20', '1', '1')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('01', 'DP', 'LIQ1', '000007', 10, 0, 10, 0, '2024-03-20', '2', '1')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('01', 'DP', 'CAN1', '000007', 10, 0, 0, 0, '2024-03-20', '4', '1')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('02', 'DP', 'FIL2', '000007', 10, 0, 0, 0, '2024-03-20', '1', '1')",
         "INSERT INTO PREVISAOFORNECEDOR (TIPODOCTO, CODFORNEC) VALUES ('PV', '000007')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM) VALUES ('01', 'PV', 'PREV1', '000007', 10, 0, 0, 0, '2024-03-20', '1', '1')",
         // Partly paid and in protest: listed with their open balance.
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM, NUMEROAP) "
         "VALUES ('01', 'DP', 'PAR1', '000007', 80, 5, 30, 2, '2024-04-05', '3', '1', 'AP000001')",
         "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, "
         "DT_VENCIMENTO, SITUACAO, ORDEM, NUMEROAP) "
         "VALUES ('01', 'DP', 'PRO1', '000008', 40, 0, 0, 0, '2025-01-10', '5', '1', '')",
       })
    executar(QString::fromUtf8(sql));
  struct Caso {
    const char* nome;
    QString fornec, dataIni, dataFim, exigeAp;
    QStringList documentos;
  };
  // The inserted rows sit on both sides of each filter. PAR1 is due 05/04/2024 and PRO1
  // 10/01/2025, so an end date of 31/12/2024 drops PRO1 and a start of 01/04/2024 keeps just these
  // two. PAR1 is also the one with a NUMEROAP, so it alone survives when EXIGEAP is S or T.
  const QList<Caso> casos = {
    {"tudo", "", "", "", "N", {"NF100", "NF200", "NF300", "PAR1", "PRO1"}},
    {"um fornecedor", "8", "", "", "N", {"NF300", "PRO1"}},
    {"ate o fim de 2024", "", "", "31122024", "N", {"NF100", "NF200", "NF300", "PAR1"}},
    {"de abril em diante", "", "01042024", "", "N", {"PAR1", "PRO1"}},
    {"so com autorizacao de pagamento", "", "", "", "S", {"PAR1"}},
    {"autorizacao exigida, modo T", "7", "", "", "T", {"PAR1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The parameter is changed before the new window is opened, so the window meets it from the
    // start. The old window is deleted so that no typed date from the previous case narrows this
    // one.
    executar("UPDATE PARAPAG SET EXIGEAP = '" + c.exigeAp + "'");
    if (janela) delete janela.data();
    abreJanela();
    if (!c.dataIni.isEmpty()) preenche("DataIni", c.dataIni);
    if (!c.dataFim.isEmpty()) preenche("DataFim", c.dataFim);
    pesquisa("011", c.fornec);
    EXPECT_EQ(novasMensagens(), QStringList{});
    QStringList achados = documentosGrade();
    // The case is about which documents come, not about their order, so both lists are compared in
    // name order. The expected lists therefore have to be written sorted.
    achados.sort();
    EXPECT_EQ(achados, c.documentos);
  }
  // The open balance (VALORDOCTO - VALORDESC - VALORPAGO) and the interest it carries.
  const int l = linhaDe("PAR1");
  ASSERT_GE(l, 0);
  // Uses the window of the last case, which lists PAR1. Its balance is 80 - 5 - 30 = 45. The 5 of
  // discount is already taken off there, so the discount column starts at 0,00; showing it again
  // would deduct it twice. The interest of 2 stays in its own column.
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colValor)->text(), "45,00");
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colJuros)->text(), "2,00");
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colDesconto)->text(), "0,00");
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colFornecedor)->text(), "000007 - Acme Comercio");
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colObservacao)->text(), "Pgto. doc. PAR1 Acme Comercio");
  // Rows written by hand, with amounts paid that no liquidation explains.
  executar("DELETE FROM DOCUPAG WHERE CODDOCTO IN ('LIQ1', 'PAR1')");
  // Nothing found.
  delete janela.data();
  abreJanela();
  // An end date of 01/03/2024 comes before every due date of supplier 8, so the search is valid
  // but empty: it tells the user and leaves "Liquidar" disabled, since there is nothing to tick.
  preenche("DataFim", "01032024");
  pesquisa("011", "8");
  EXPECT_EQ(novasMensagens(), QStringList{"Não foram encontrados Documentos a Pagar com os filtros informados!"});
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

TEST_F(LpLiquidacaoLote, CreditoDoFornecedorHabilitaOAproveitamento)
{
  // A credit of 80 with nothing used yet, so the available amount is 80 - 0 = 80. It belongs to
  // supplier 000007, so it can count only when the search is limited to that supplier.
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')");
  abreJanela();
  pesquisa("011");
  EXPECT_FALSE(bt("btnUtilizaCreditos")->isEnabled());  // no supplier: no credit
  EXPECT_DOUBLE_EQ(num("edtCredDisponivel")->Value(), 0.0);
  // The same window is searched for no supplier, 7, 8 and 7 again, so the button has to follow
  // each search both ways and not keep the state of an earlier one.
  pesquisa("011", "7");
  EXPECT_DOUBLE_EQ(num("edtCredDisponivel")->Value(), 80.0);
  EXPECT_TRUE(bt("btnUtilizaCreditos")->isEnabled());
  pesquisa("011", "8");
  EXPECT_FALSE(bt("btnUtilizaCreditos")->isEnabled());
  // With no row ticked the credits are not opened.
  pesquisa("011", "7");
  teste::clica(bt("btnUtilizaCreditos"));
  EXPECT_EQ(novasMensagens(), QStringList{"Não existem documentos selecionados para aproveitamento de crédito."});
}

// A supplier who drives for a customer with open receivables, typed or picked
// in the supplier search: leaving the field shows the receivables.
TEST_F(LpLiquidacaoLote, MotoristaComReceberEmAbertoAoDeixarOFornecedor)
{
  // Two links make the receivables window appear: MOTORISTAS ties supplier 000008 to customer
  // 00000001, and DOCUREC holds an open document of that customer. Supplier 000007 has no such
  // link and serves as the opposite case.
  executar("INSERT INTO MOTORISTAS (CODMOTORISTA, NOMEMOTORISTA, CODCLIENTE, CODFORNEC) VALUES (1, 'BETA', "
           "'00000001', '000008')");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
           "VALUES ('01', 'DP', 'R1', '00000001', '10.04.2024', 50, '1')");
  QStringList mostradas;
  QString escolhido;  // what the supplier search returns
  // Plays the user in each modal window and records its class in order of opening. The supplier
  // search hands its choice over in the two global variables, which is why a pick works here
  // although the result returned is Rejected.
  aoAbrirModal = [&](QDialog* d) {
    mostradas << d->metaObject()->className();
    if (qobject_cast<TFPesqFornece*>(d)) {
      VCodFornecPesq = escolhido;
      VNomeFornecPesq = escolhido.isEmpty() ? QString() : QStringLiteral("BETA SERVICOS");
    }
    return int(QDialog::Rejected);
  };
  struct Caso {
    const char* nome;
    QString digitado, escolhido;
    QStringList mostradas;
    // Defaults to Enter, so the rows that leave the field with Enter do not state it; those that
    // leave with Tab do.
    int saida = Qt::Key_Return;  // the key the field is left with
  };
  const QList<Caso> casos = {
    {"digitado sem receber", "7", "", {}},
    {"digitado motorista", "8", "", {"TFliqDocRecAbertos"}},
    {"escolhido na pesquisa", "", "000008", {"TFPesqFornece", "TFliqDocRecAbertos"}},
    {"pesquisa sem escolha", "", "", {"TFPesqFornece"}},
    // Left with Tab: no check, but the receivables all the same.
    {"motorista deixado com Tab", "000008", "", {"TFliqDocRecAbertos"}, Qt::Key_Tab},
    {"sem receber deixado com Tab", "000007", "", {}, Qt::Key_Tab},
  };
  abreJanela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    mostradas.clear();
    escolhido = c.escolhido;
    if (c.saida == Qt::Key_Return) {
      preenche("CodFornec", c.digitado);
    } else {
      // Typed by hand because preenche ends with Enter. The Tab rows give the code in full, 000008
      // and not 8. The focus check below makes sure the field was really left, without which an
      // empty list of windows would prove nothing.
      QLineEdit* e = ed("CodFornec");
      e->setFocus();
      e->selectAll();
      tecla(Qt::Key_Backspace);
      digita(c.digitado);
      teclaEm(e, c.saida);
      EXPECT_NE(foco(), e);
    }
    EXPECT_EQ(mostradas, c.mostradas);
    EXPECT_EQ(novasMensagens(), QStringList{});
  }
  // The hook holds references to locals of this test, so it is cleared before they go out of
  // scope. A receivables window that is still alive is then destroyed, so it does not outlast the
  // test.
  aoAbrirModal = nullptr;
  if (TFliqDocRecAbertos* j = TFliqDocRecAbertos::instancia()) delete j;
}

// ------------------------------------------------------------------ switches

TEST_F(LpLiquidacaoLote, ChavesDeIntegracaoSeguemAOperacao)
{
  struct Caso {
    QString oper;
    QString caixa, bancos, preData;  // "" hidden, "T" ticked and locked, "L" free and unticked
    bool contaCaixa, cheques, datasCheque;
  };
  const QList<Caso> casos = {
    {"010", "", "T", "", false, true, false},
    {"011", "T", "", "", true, false, false},
    {"012", "L", "L", "L", false, false, false},
    {"013", "", "", "", false, false, false},
    {"014", "", "", "T", false, true, true},
  };
  abreJanela();
  // Turns a box into the letters of the table. A visible box that is ticked and free, or unticked
  // and locked, gives "?", which no row expects, so those two combinations fail.
  auto estadoChave = [this](const char* nome) {
    QCheckBox* c = chk(nome);
    if (!c->isVisible()) return QString();
    if (c->isChecked() && !c->isEnabled()) return QStringLiteral("T");
    if (!c->isChecked() && c->isEnabled()) return QStringLiteral("L");
    return QStringLiteral("?");
  };
  // One window takes all operations in turn, so each row also proves that the previous operation
  // was undone: after 011, for instance, 012 must unlock and untick the cash box and close the
  // cash account again.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oper.toStdString());
    preenche("CodOper", c.oper);
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estadoChave("ChkCaixa"), c.caixa);
    EXPECT_EQ(estadoChave("ChkBancos"), c.bancos);
    EXPECT_EQ(estadoChave("ChkPreData"), c.preData);
    // The cash account and the cash amount open together. The cheque account opens for bank as
    // well as for pre-dated operations, but the issue date belongs to the pre-dated ones: 010
    // opens the first alone, 014 both.
    EXPECT_EQ(ed("ContaCxa")->isEnabled(), c.contaCaixa);
    EXPECT_EQ(num("VlrCaixa")->isEnabled(), c.contaCaixa);
    EXPECT_EQ(aba()->cbxConta->isEnabled(), c.cheques);
    EXPECT_EQ(aba()->Dt_Emissao->isEnabled(), c.datasCheque);
  }
  // Asking operation: each box ticked opens its part.
  preenche("CodOper", "012");
  teste::clica(chk("ChkPreData"));
  EXPECT_TRUE(aba()->cbxConta->isEnabled());
  EXPECT_TRUE(aba()->Dt_Emissao->isEnabled());
  EXPECT_EQ(aba()->HistoricoPredata->text(), "Pagto Doctos / Fornecedores Diversos");
  // Ticked and then unticked, because the cash part must close again: an account field left open
  // would accept data for a movement that is no longer wanted.
  teste::clica(chk("ChkCaixa"));
  EXPECT_TRUE(ed("ContaCxa")->isEnabled());
  EXPECT_TRUE(ed("Historico")->isVisible());
  EXPECT_EQ(ed("Historico")->text(), "Pagto Doctos / Fornecedores Diversos");
  teste::clica(chk("ChkCaixa"));
  EXPECT_FALSE(ed("ContaCxa")->isEnabled());
  EXPECT_FALSE(ed("Historico")->isVisible());
  // A cash account asked at every liquidation opens the account without cash.
  executar("UPDATE PARAPAG SET PERMITECNTCAIXALIQUIDACAO = 1");
  preenche("CodOper", "013");
  EXPECT_TRUE(ed("ContaCxa")->isEnabled());
  EXPECT_FALSE(num("VlrCaixa")->isEnabled());
}

// The window keeps its layout while it is used: typing an operation that
// shows or hides the integration boxes, ticking them and searching move
// nothing on screen and leave the window's size alone.
TEST_F(LpLiquidacaoLote, LayoutNaoMudaComOUso)
{
  abreJanela();
  // Taken once, right after opening. Each step is compared with this first picture and not with
  // the step before, so small shifts cannot add up unnoticed.
  const auto inicial = teste::geometriaJanela(janela);
  const struct {
    const char* passo;
    std::function<void()> faz;
  } passos[] = {
    {"operacao so com caixa", [this] { preenche("CodOper", "011"); }},
    {"operacao sem integracao", [this] { preenche("CodOper", "013"); }},
    {"operacao que pergunta", [this] { preenche("CodOper", "012"); }},
    {"caixa marcado", [this] { teste::clica(chk("ChkCaixa")); }},
    {"pesquisa", [this] { pesquisa(); }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    // Drops any box shown by the step; its text is not the subject here, and the comparison below
    // looks at positions and sizes alone.
    novasMensagens();
    EXPECT_EQ(teste::controlesQueMudaram(inicial, teste::geometriaJanela(janela)), QStringList());
  }
}

// ------------------------------------------------------------------ the grid

TEST_F(LpLiquidacaoLote, MarcacaoOrdenacaoEEdicaoDasLinhasComOsTotais)
{
  abreJanela();
  pesquisa("011");
  QHeaderView* titulo = grade()->horizontalHeader();
  marca("NF100");
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 100.0);
  // Space on the current row.
  grade()->setFocus();
  // The current cell is put in the type column on purpose: Space ticks the row from a column other
  // than the tick box. NF200 is worth 150, so the total goes from 100 to 250.
  grade()->setCurrentCell(linhaDe("NF200"), TFLiqLotePag::colTipo);
  tecla(Qt::Key_Space, " ");
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 250.0);
  // The title box ticks every row; unticking one row clears only the title box.
  teste::cliqueNoTitulo(grade(), TFLiqLotePag::colSelecionado);
  EXPECT_TRUE(lote()->tituloMarcado());
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 300.0);
  // NF300 was ticked by the title, so this click unticks it. The title box then reads as unticked
  // while NF100 and NF200 keep their marks, which is why two more title clicks are needed to
  // clear: the first ticks all three again, the second unticks them.
  marca("NF300");
  EXPECT_FALSE(lote()->tituloMarcado());
  EXPECT_EQ(marcados(), (QStringList{"NF100", "NF200"}));
  teste::cliqueNoTitulo(grade(), TFLiqLotePag::colSelecionado);
  teste::cliqueNoTitulo(grade(), TFLiqLotePag::colSelecionado);
  EXPECT_EQ(marcados(), QStringList{});
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 0.0);
  // Insert, Delete and the signs change nothing.
  for (int k : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Equal}) tecla(k);
  EXPECT_EQ(grade()->rowCount(), 3);

  // Sorting by value, then descending; a tick after sorting takes that row.
  teste::cliqueNoTitulo(grade(), TFLiqLotePag::colValor);
  EXPECT_EQ(documentosGrade(), (QStringList{"NF300", "NF100", "NF200"}));
  teste::cliqueNoTitulo(grade(), TFLiqLotePag::colValor);
  EXPECT_EQ(documentosGrade(), (QStringList{"NF200", "NF100", "NF300"}));
  teste::duploClique(grade(), 2, TFLiqLotePag::colFornecedor);
  EXPECT_EQ(marcados(), QStringList{"NF300"});

  // Interest typed into its cell, as the user types it.
  const int l = linhaDe("NF300");
  grade()->setFocus();
  // The row index was taken after the last sort and stays right as long as nothing reorders the
  // grid. The keys 5 - , 2 end as 5,20, because the sign is ignored, and the total becomes 50 +
  // 5.20 = 55.20.
  grade()->setCurrentCell(l, TFLiqLotePag::colJuros);
  tecla(Qt::Key_5, "5");
  tecla(Qt::Key_Minus, "-");  // no sign in an amount
  tecla(Qt::Key_Comma, ",");
  tecla(Qt::Key_2, "2");
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(grade()->item(l, TFLiqLotePag::colJuros)->text(), "5,20");
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 55.2);
  EXPECT_EQ(lote()->FLinhasSelecionadas().value(0).juros, 5.2);
  // Discounts: the open value is accepted, one cent more is refused and put back to 0.
  struct Caso {
    QString desconto;
    QString mensagem;
    QString celula;
    double total;
  };
  // Each total is value plus interest less discount: 50 + 5.20 - 50 = 5.20 and 50 + 5.20 - 12.50 =
  // 42.70. The refused 50,01 leaves a discount of 0 and so 55.20. The limit is the document's
  // value without its interest. "12.5" shows that a decimal point is read as a comma.
  const QList<Caso> casos = {
    {"50,01", "O valor do desconto não pode ser maior que o valor do documento!", "0,00", 55.2},
    {"50,00", "", "50,00", 5.2},
    {"12.5", "", "12,50", 42.7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desconto.toStdString());
    // Writing the item's text raises the table's change signal just as finishing an edit does, so
    // the check and the new total run without typing each key.
    grade()->item(l, TFLiqLotePag::colDesconto)->setText(c.desconto);
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    EXPECT_EQ(grade()->item(l, TFLiqLotePag::colDesconto)->text(), c.celula);
    EXPECT_NEAR(num("VlrTotalSelec")->Value(), c.total, 0.001);
  }
  // The note is open, the document's columns are not.
  EXPECT_TRUE(grade()->item(l, TFLiqLotePag::colObservacao)->flags() & Qt::ItemIsEditable);
  for (int c : {TFLiqLotePag::colFornecedor, TFLiqLotePag::colTipo, TFLiqLotePag::colDocumento,
                TFLiqLotePag::colVencimento, TFLiqLotePag::colValor, TFLiqLotePag::colEmpresa})
    EXPECT_FALSE(grade()->item(l, c)->flags() & Qt::ItemIsEditable) << c;
  // Colours: ticked sky blue; a document received before, unticked, red on pale green.
  executar("UPDATE DOCUPAG SET DOCTORECEBIDO = 'S' WHERE CODDOCTO = 'NF100'");
  // NF300 is still ticked, so the new search asks before discarding it. The Yes is set beforehand,
  // and the question is then dropped from the messages.
  mensagens->responder(true);
  pesquisa("011");
  novasMensagens();
  marca("NF200");
  EXPECT_EQ(grade()->item(linhaDe("NF200"), 1)->background().color(), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(grade()->item(linhaDe("NF100"), 1)->background().color(), QColor(0xE7, 0xFF, 0xE7));
  EXPECT_EQ(grade()->item(linhaDe("NF100"), 1)->foreground().color(), QColor(Qt::red));
  // Enter on the grid goes to "Liquidar" once something is ticked.
  grade()->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ(foco(), bt("BtOk"));
}

// The mouse wheel moves the documents grid one row a notch, and stops at its ends.
TEST_F(LpLiquidacaoLote, RodaDoMouseAndaUmaLinhaNaGrade)
{
  abreJanela();
  pesquisa("011");
  ASSERT_EQ(grade()->rowCount(), 3);
  QWidget* area = grade()->viewport();
  const auto gira = [area](int passos) {
    // One notch of a common wheel is 120 units in Qt, and a negative value turns it towards the
    // user, moving down. The event goes straight to the viewport, the part of a scroll area that
    // receives the wheel.
    const QPointF ponto = area->rect().center();
    QWheelEvent roda(ponto, area->mapToGlobal(ponto), QPoint(), QPoint(0, 120 * passos), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &roda);
  };
  struct Caso {
    int passos;
    int linha;
  };
  // Starts on row 0. Two notches down reach row 2, the last of the three, and a third stays there;
  // the same happens on the way up at row 0. An extra notch at an end must neither wrap around nor
  // lose the current row.
  for (const Caso& c : QList<Caso>{{-1, 1}, {-1, 2}, {-1, 2}, {1, 1}, {1, 0}, {1, 0}}) {
    gira(c.passos);
    EXPECT_EQ(grade()->currentRow(), c.linha);
  }
}

TEST_F(LpLiquidacaoLote, NovaPesquisaComLinhasMarcadasPerguntaAntes)
{
  abreJanela();
  pesquisa("011");
  marca("NF100");
  // The answer stays in force until it is changed, so each No and Yes is set just before the click
  // it is meant for. After the No the tick on NF100 must still be there.
  mensagens->responder(false);
  teste::clica(bt("BtProcessa"));
  EXPECT_EQ(novasMensagens(), QStringList{"Ao continuar com a pesquisa, as seleções já efetuadas serão descartadas.\r"
                                          "Deseja continuar?"});
  EXPECT_EQ(marcados(), QStringList{"NF100"});
  mensagens->responder(true);
  teste::clica(bt("BtProcessa"));
  EXPECT_EQ(marcados(), QStringList{});
  // "Cancelar" asks, then empties the window.
  mensagens->responder(false);
  teste::clica(bt("BtCancel"));
  EXPECT_EQ(grade()->rowCount(), 3);
  mensagens->responder(true);
  teste::clica(bt("BtCancel"));
  // Three boxes have gathered since the last reading: the question of the accepted search and the
  // two of "Cancelar", first answered No and then Yes. After the No the three rows are still in
  // the grid.
  EXPECT_EQ(novasMensagens(), (QStringList{"Ao continuar com a pesquisa, as seleções já efetuadas serão descartadas.\r"
                                           "Deseja continuar?",
                                           "Deseja cancelar a operação?", "Deseja cancelar a operação?"}));
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(foco(), ed("CodOper"));
}

// Esc with a batch under way is "Cancelar": it asks, No keeps the batch, Yes
// clears it and the window stays; with nothing to clear Esc closes.
TEST_F(LpLiquidacaoLote, EscComLoteEmAndamentoPerguntaComoCancelar)
{
  abreJanela();
  pesquisa("011");
  marca("NF100");
  // The focus is put in a filter and not in the grid, so Esc is proved to work from a field too.
  ed("CodFornec")->setFocus();
  mensagens->responder(false);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja cancelar a operação?"});
  // ASSERT and not EXPECT: if Esc had closed and destroyed the window, the next line would go
  // through a null pointer.
  ASSERT_FALSE(janela.isNull());
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(marcados(), QStringList{"NF100"});
  EXPECT_EQ(grade()->rowCount(), 3);
  mensagens->responder(true);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja cancelar a operação?"});
  ASSERT_FALSE(janela.isNull());
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(foco(), ed("CodOper"));
  // Nothing left to clear: Esc closes without asking.
  tecla(Qt::Key_Escape);
  // Deletion asked for with deleteLater waits for the event loop, so it is delivered here by
  // force. The check accepts either outcome, a window destroyed or one merely hidden.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// ------------------------------------------------------------------ refusals of "Liquidar"

TEST_F(LpLiquidacaoLote, RecusasDaLiquidacaoNaoGravamNada)
{
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QStringList mensagens;
  };
  // A cash batch complete but for its amount. NF100 is worth 100, so 100 passes the check of the
  // totals and lets the case reach its own refusal, while 60 is itself the refusal of a total that
  // differs.
  auto caixa = [this](double valor) {
    pesquisa("011");
    preenche("ContaCxa", "0000011");
    marca("NF100");
    num("VlrCaixa")->setValue(valor);
  };
  const QList<Caso> casos = {
    {"forma em branco",
     [this] {
       pesquisa("011", "", "");
       marca("NF100");
     },
     {"Forma de pagamento não pode ficar em branco."}},
    {"nenhuma linha marcada", [this] { pesquisa("011"); },
     {"Não existem documentos selecionados para efetuar liquidação!"}},
    {"conta caixa em branco",
     [this] {
       pesquisa("011");
       marca("NF100");
     },
     {"É necessário informar uma Conta Caixa!"}},
    {"total diferente do pago", [this, caixa] { caixa(60); },
     {"O total do(s) documento(s) difere do total informado."}},
    {"saldo da filial nao inicializado",
     [this, caixa] {
       executar("DELETE FROM SALDOST");
       caixa(100);
     },
     {"Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r\rO pagamento não "
                  "foi registrado: o saldo de caixa desta empresa não foi inicializado."}},
    {"pagamento no dia do saldo inicial",
     [this, caixa] {
       // Moves the opening balance to 08/03/2024, the payment date of the batch. The cash date has
       // to be later than it, so an equal date is refused as well.
       executar("UPDATE SALDOST SET DATASALDO = '2024-03-08'");
       caixa(100);
     },
     {"A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (08/03/2024)."}},
    {"desconto igual ao valor zera o total",
     [this] {
       pesquisa("013");
       marca("NF100");
       // A discount equal to the value is accepted by the cell, and 100 - 100 leaves a total of
       // zero. The confirmation then answers as if no document had been selected, although the row
       // is still ticked.
       grade()->item(linhaDe("NF100"), TFLiqLotePag::colDesconto)->setText("100");
     },
     {"Nenhum documento selecionado."}},
    {"operacao desativada depois da pesquisa",
     [this] {
       pesquisa("013");
       marca("NF100");
       // The operation was valid when the rows were searched, so this refusal can come only from a
       // new look at the table when "Liquidar" is pressed.
       executar("UPDATE CDOPERC SET ATIVO = 'N' WHERE CODOPER = '013'");
     },
     {"Impossível continuar.\rTipo de operação não está cadastrada." + kLpVerifique}},
    {"cheques sem integracao bancaria",
     [this] {
       // The order makes the contradiction possible: the bank box has to be ticked for a cheque to
       // be entered, and is unticked after the cheque of 100 is in the list. The batch is then
       // left with a cheque and no integration to carry it.
       preenche("CodOper", "012");
       teste::clica(chk("ChkBancos"));
       pesquisa("", "", "01");
       marca("NF100");
       clicaAba(aba());
       aba()->cbxConta->setKeyValue(0);
       aba()->NumCheque->setText("000301");
       aba()->VlrCheque->setValue(100);
       teste::clica(aba()->btnIncluir);
       clicaAba(lote()->TabDoc);
       teste::clica(chk("ChkBancos"));
     },
     {"O Tipo de Operação selecionado não possui Integração Bancária e nem Integração com Pré-datados.\rExclua os "
      "cheques informados na aba \"Integração Bancária/Pré-Datados\" antes de alterar o Tipo de Operação."}},
    {"rateio por centro de custo que nao fecha",
     [this] {
       // PARANF may have no row, and an update would then change nothing and the case would be
       // confirmed, so the row is inserted when it is missing.
       if (contagem("SELECT COUNT(*) FROM PARANF") == 0) executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
       else executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'");
       pesquisa("013");
       marca("NF100");
     },
     {"Existem documentos onde o rateio não foi feito ou os  \rvalores do rateio não fecham com o valor do "
      "documento.\rVerificar na tela de rateio."}},
    {"pergunta respondida nao",
     [this] {
       pesquisa("013");
       marca("NF100");
       mensagens->responder(false);
     },
     {"Confirma a liquidação dos documentos selecionados?"}},
  };
  // Taken once, before the first case, and compared after every one, so a write made by any
  // refusal is caught in the case that made it.
  const QStringList antes = estado();
  // The check after each refusal expects ticks to remain, except in the case that ticks nothing,
  // which it recognises by comparing its name as text. Renaming that case means changing the
  // comparison too.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (janela) delete janela.data();
    abreJanela();
    c.prepara();
    // The preparation has to be silent. A message here would mean the batch was refused earlier
    // than at the confirmation, and the case would be testing something else.
    EXPECT_EQ(novasMensagens(), QStringList{});
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(estado(), antes);
    // Refused before writing: the search and the ticks stay.
    EXPECT_FALSE(marcados().isEmpty() && QString(c.nome) != "nenhuma linha marcada");
    // Puts back the opening balance, the active operation and the split setting that a case may
    // have changed. Without this the next window would open over the previous case's fault and be
    // refused for the wrong reason.
    executar("DELETE FROM SALDOST");
    executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')");
    executar("UPDATE CDOPERC SET ATIVO = NULL");
    executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'N'");
  }
}

// ------------------------------------------------------------------ whole batches

TEST_F(LpLiquidacaoLote, LoteEmDinheiroLiquidaOsMarcadosEVoltaAoInicio)
{
  abreJanela();
  pesquisa("011");
  preenche("ContaCxa", "0000011");
  marca("NF100");
  marca("NF200");
  grade()->item(linhaDe("NF200"), TFLiqLotePag::colObservacao)->setText("Pago com juros");
  grade()->item(linhaDe("NF200"), TFLiqLotePag::colJuros)->setText("10");
  // Cash must equal the total to pay: 100 for NF100 plus 150 and the 10 of interest for NF200,
  // that is 260. It is set after the interest, once the total is final.
  num("VlrCaixa")->setValue(260);
  mensagens->responder(true);
  QStringList modais;
  aoAbrirModal = [&modais](QDialog* d) {
    modais << d->metaObject()->className();
    return int(QDialog::Rejected);
  };
  teste::clica(bt("BtOk"));
  aoAbrirModal = nullptr;
  EXPECT_EQ(modais.size(), 1) << modais.join(",").toStdString();  // the receipt's preview
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma a liquidação dos documentos selecionados?"});
  // Read from the window even though it has gone back to its first state: the number of the last
  // batch outlives the clearing and is what ties the rows below together.
  const int numero = lote()->ultimaLiquidacao();
  ASSERT_GT(numero, 0);
  const QString n = QString::number(numero);
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, JUROSMULTA FROM DOCUPAG ORDER BY CODDOCTO"),
            (QStringList{"NF100|2|100.00|0.00", "NF200|2|160.00|10.00", "NF300|1|0.00|0.00"}));
  // Both movements carry the same batch number in ORDEMLIQPAGAR. The edited note goes with NF200
  // alone, while NF100 keeps the text that the search proposed.
  EXPECT_EQ(linhas("SELECT CODDOCTO, VALORMOV, JUROSMULTA, ORDEMLIQPAGAR, OBSERVACAO, CODOPER, CODFORMAPGTO, CONTACXA "
                   "FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY CODDOCTO"),
            (QStringList{"NF100|100.00|0.00|" + n + "|Pgto. doc. NF100 Acme Comercio|011|02|0000011",
                         "NF200|160.00|10.00|" + n + "|Pago com juros|011|02|0000011"}));
  // A single cash entry for the whole batch, 100 + 160 = 260, and not one for each document.
  EXPECT_EQ(linhas("SELECT VALORMOV, CONTACX FROM MOVIMEN"), QStringList{"260.00|0000011"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
  // Back to the initial state.
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(ed("CodOper")->text(), "010");
  EXPECT_DOUBLE_EQ(num("VlrTotalSelec")->Value(), 0.0);
}

TEST_F(LpLiquidacaoLote, LoteComChequeECreditoDoFornecedor)
{
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')");
  abreJanela();
  preenche("CodOper", "012");
  teste::clica(chk("ChkBancos"));
  // The operation is passed empty, so 012 and its ticked bank box stay as they are. The form is 01
  // because 02, the one used for cash, is refused by a bank operation.
  pesquisa("", "7", "01");
  marca("NF100");
  marca("NF200");
  // 30 of the credit, typed in the selection window and confirmed.
  aoAbrirModal = [](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    if (!s) return int(QDialog::Rejected);
    s->show();
    digitaUtilizar(s, 0, "30");
    teste::clica(s->btnOK);
    return s->result();
  };
  teste::clica(bt("btnUtilizaCreditos"));
  aoAbrirModal = nullptr;
  EXPECT_DOUBLE_EQ(num("edtCreditoUtilizado")->Value(), 30.0);
  // The selected total is 100 + 150 = 250, and the 30 of credit leave 220 to be covered by cheque.
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 220.0);
  // The cheque takes the remaining value when its number is typed.
  clicaAba(aba());
  aba()->cbxConta->setKeyValue(0);
  // The account is chosen first; typing the number then fills in the amount by itself with the 220
  // still open. Once the cheque is included nothing remains, which the confirmation needs.
  preenche(aba()->NumCheque, "000101");
  EXPECT_DOUBLE_EQ(aba()->VlrCheque->Value(), 220.0);
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 0.0);
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma a liquidação dos documentos selecionados?"});
  const QString n = QString::number(lote()->ultimaLiquidacao());
  ASSERT_NE(n, "0");
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY CODDOCTO"),
            (QStringList{"NF100|2", "NF200|2", "NF300|1"}));
  EXPECT_EQ(linhas("SELECT CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VALORCHEQUE, NOMINAL FROM CHEMITI"),
            QStringList{"0001|00001|12345|000101|220.00|BANCO UM"});
  EXPECT_EQ(linhas("SELECT NUMDOC, VALORMOV, DC FROM MOVIBAN"), QStringList{"000101|220.00|D"});
  // The use of the credit is a new row of type M with the 30 used and the batch number in
  // DOCUMENTOBAIXA; the row of type C inserted above is its origin.
  EXPECT_EQ(linhas("SELECT TIPOREGISTRO, DOCUMENTO, VALOR_MOVIMENTO, DOCUMENTOBAIXA, CODEMPRESA, CODEMPRESAORIGEM FROM "
                   "CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"),
            QStringList{"M|DEV1|30.00|" + n + "|01|01"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PREDATA"), 0);  // a bank document, not a pre-dated cheque
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
}

TEST_F(LpLiquidacaoLote, OperacaoSemIntegracaoLiquidaSemCaixaNemCheque)
{
  abreJanela();
  pesquisa("013");
  marca("NF300");
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma a liquidação dos documentos selecionados?"});
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF300'"),
            QStringList{"NF300|2|50.00"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN") + contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
}

TEST_F(LpLiquidacaoLote, DocumentoPagoPorOutroUsuarioDepoisDaPesquisaRecusaOLote)
{
  abreJanela();
  pesquisa("011");
  preenche("ContaCxa", "0000011");
  marca("NF100");
  marca("NF200");
  // Pays 100 + 150, the balances found by the search. The window keeps these figures while the
  // database moves on below.
  num("VlrCaixa")->setValue(250);
  // Another workstation pays part of NF200 meanwhile.
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutra"));
  TLiquidacaoIndividual parte;
  parte.CodEmpresa = "01";
  parte.CodFornec = "000007";
  parte.TipoDocto = "DP";
  parte.CodDocto = "NF200";
  parte.SituacaoVista = "1";
  parte.CodOper = "011";
  parte.DtPagamento = QDate(2024, 3, 7);
  // Pays 20 of the 150 of NF200, which leaves 130 open. The ticked row still says 150, and that
  // difference is what the batch has to notice.
  parte.ValorPago = 20;
  parte.CodFormaPgto = "02";
  parte.ContaCxa = "0000011";
  TLiquidacaoIndividualBO(outra.get()).FLiquidar(parte);
  outra.reset();
  // Taken after the other payment, so those 20 belong to the expected state. From here on the
  // refused batch must add nothing, not even for NF100, which nobody else touched.
  const QStringList antes = estado();
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  const QStringList vistas = novasMensagens();
  // The first box is the confirmation, answered Yes, and the second is the refusal naming the
  // document. ASSERT is needed because the next line reads the second entry.
  ASSERT_EQ(vistas.size(), 2);
  EXPECT_TRUE(vistas.at(1).contains("NF200")) << vistas.at(1).toStdString();
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(lote()->ultimaLiquidacao(), 0);
  EXPECT_EQ(grade()->rowCount(), 0);  // searched again from the start
}

TEST_F(LpLiquidacaoLote, FalhaEmCadaComandoDaConfirmacaoDeixaOBancoComoEstava)
{
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')");
  // Each run: the batch typed again in a new window (cash 220 and 30 of credit), then "Liquidar".
  const auto prepara = [this] {
    if (janela) delete janela.data();
    abreJanela();
    pesquisa("011", "7");
    preenche("ContaCxa", "0000011");
    marca("NF100");
    marca("NF200");
    aoAbrirModal = [](QDialog* d) {
      auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
      if (!s) return int(QDialog::Rejected);
      s->show();
      digitaUtilizar(s, 0, "30");
      teste::clica(s->btnOK);
      return s->result();
    };
    teste::clica(bt("btnUtilizaCreditos"));
    aoAbrirModal = nullptr;
    num("VlrCaixa")->setValue(220);
    mensagens->responder(true);
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(),
    {"DOCUPAG", "MOVIPAG", "MOVIMEN", "MOVIBAN", "PREDATA", "CHEMITI", "LIQLOTEPAGARPORTIPO", "CREDITO_FORNECEDOR",
     "MOVLOG", "MVINTEG"},
    [this] { teste::clica(bt("BtOk")); }, prepara);
  EXPECT_EQ(r.problemas, QStringList{});
  // The window's checks and the writer's statements were each made to fail.
  EXPECT_GT(r.falhasInjetadas, 20) << r.comandos;
  // In the end the batch is paid, which shows that the same preparation succeeds when no command
  // fails.
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY CODDOCTO"),
            (QStringList{"NF100|2", "NF200|2", "NF300|1"}));
}

TEST_F(LpLiquidacaoLote, NovaPesquisaDescartaOsCreditosEscolhidos)
{
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')");
  abreJanela();
  pesquisa("011", "7");
  marca("NF100");
  aoAbrirModal = [](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    s->show();
    digitaUtilizar(s, 0, "40");
    teste::clica(s->btnOK);
    return s->result();
  };
  teste::clica(bt("btnUtilizaCreditos"));
  ASSERT_NE(lote()->creditos(), nullptr);
  EXPECT_DOUBLE_EQ(num("edtCreditoUtilizado")->Value(), 40.0);
  // Another supplier's documents must not be paid with these credits.
  mensagens->responder(true);
  pesquisa("011", "8");
  EXPECT_EQ(lote()->creditos(), nullptr);
  EXPECT_DOUBLE_EQ(num("edtCreditoUtilizado")->Value(), 0.0);
}

TEST_F(LpLiquidacaoLote, MenuAbreAJanelaPelaChave)
{
  abreJanela();
  EXPECT_EQ(lote()->windowTitle(), "Liquidação em Lote");
  EXPECT_STREQ(TFLiqLotePag::kChaveAcesso, "FLiqLotePag");
  EXPECT_EQ(lote()->LiqLote->tabText(0), "Documentos");
  EXPECT_EQ(lote()->LiqLote->tabText(1), "Integração Bancária/Pré-Datados");
  // The global pointer has to refer to the window that is open, because code elsewhere can reach
  // the window through it.
  EXPECT_EQ(FLiqLotePag, lote());
  PRegistraJanelasPayables();
  EXPECT_TRUE(TCatalogoJanelas::existe("FLiqLotePag"));
  // The reprint and the batch reversal open modally from their buttons.
  QStringList modais;
  // Each dialog is turned away as soon as it is identified. Any other type would add nothing to
  // the list, and the comparison would then fail.
  aoAbrirModal = [&modais](QDialog* d) {
    if (qobject_cast<TFReimpLiqLote*>(d)) modais << "reimpressao";
    if (qobject_cast<TFrmEstLiqLote*>(d)) modais << "estorno";
    return int(QDialog::Rejected);
  };
  teste::clica(bt("BtReimprime"));
  teste::clica(bt("BtEstornar"));
  aoAbrirModal = nullptr;
  EXPECT_EQ(modais, (QStringList{"reimpressao", "estorno"}));
  // The cheques tab tells how to edit its rows; the documents tab clears it.
  lote()->LiqLote->setCurrentIndex(1);
  EXPECT_EQ(lote()->StatusBar->text(), "Selecione um registro e pressione a tecla \"E\" ou dê duplo clique para "
                                       "editar ou aperte \"DELETE\" para excluir.");
  lote()->LiqLote->setCurrentIndex(0);
  EXPECT_EQ(lote()->StatusBar->text(), "");
  // Help: the change notes, first and last lines.
  teste::clica(lote()->btnAjuda);
  // The help is a single message whose lines are parted by "\r". The first, the last and the count
  // of 20 are compared, so a line lost or added in the middle shows up without repeating the text.
  const QStringList ajuda = novasMensagens().value(0).split('\r');
  EXPECT_EQ(ajuda.value(0), "Essa rotina passou por alterações.");
  EXPECT_EQ(ajuda.last(), "   - Para excluir um registro, selecione-o e aperte a tecla \"DELETE\".");
  EXPECT_EQ(ajuda.size(), 20);
}

// ------------------------------------------------------------------ states

// The window opened from the menu's key and taken through a batch step by
// step as its user does: after each step, the controls the user can reach
// (on screen and enabled), the integration boxes, the tab shown and the focus.
TEST_F(LpLiquidacaoLote, EstadosDaJanelaEmCadaPasso)
{
  PRegistraJanelasPayables();
  // Created through the catalogue by its key and not by its constructor, so the path taken by the
  // menu is covered too. The catalogue has to be filled first, hence the registration above.
  abre<TFLiqLotePag>([] { return static_cast<TFLiqLotePag*>(TCatalogoJanelas::criar("FLiqLotePag", nullptr)); });
  ASSERT_NE(lote(), nullptr);
  const QStringList controles = {
    "CodOper", "ChkCaixa", "ChkBancos", "ChkPreData", "CodFornec", "DataIni", "DataFim", "Dt_Pagto", "chkFiliais",
    "CodForma", "ContaCxa", "VlrCaixa", "Historico", "dbgDocumentos", "cbxConta", "NumCheque", "VlrCheque",
    "Dt_EmissaoCheque", "Dt_Entrada", "HistoricoPredata", "Nominal", "btnIncluir", "btnLimpar", "BtProcessa", "BtOk",
    "BtCancel", "BtRateio", "btnUtilizaCreditos", "btnConfiguracoes", "BtReimprime", "BtEstornar", "BtSair"};
  // Hides the fixture's function of the same name and fixes its arguments. It asks for the current
  // window at each call, so it also serves the second window opened at the end of the test.
  const auto usaveis = [&] { return LpLiquidacaoLote::usaveis(janela.data(), controles); };
  // Caixa, Bancos, PreData: "-" hidden, "T" ticked and locked, "L" free and unticked, "M" free and ticked.
  const auto chaves = [this] {
    QString r;
    for (const char* n : {"ChkCaixa", "ChkBancos", "ChkPreData"}) {
      QCheckBox* c = chk(n);
      // Visibility is asked in relation to the documents tab. With the cheques tab in front a
      // plain isVisible would be false for all three boxes, and they would wrongly read as hidden.
      r += !c->isVisibleTo(lote()->TabDoc) ? '-' : !c->isEnabled() ? (c->isChecked() ? 'T' : '?') : (c->isChecked() ? 'M' : 'L');
    }
    return r;
  };
  const QStringList botoes = {"BtProcessa", "BtCancel", "btnConfiguracoes", "BtReimprime", "BtEstornar", "BtSair"};
  const QStringList filtros = {"CodFornec", "DataIni", "DataFim", "Dt_Pagto", "CodForma"};
  // The parts are joined in the order of `controles`, because the lists are compared with their
  // order. The history field can be reached in the first state, although no cash is moved.
  const QStringList inicial = QStringList{"CodOper"} + filtros + QStringList{"Historico"} + botoes;
  const QStringList entrada = {"cbxConta", "NumCheque", "VlrCheque", "HistoricoPredata", "btnIncluir", "btnLimpar"};
  const QStringList comLote = {"BtProcessa", "BtOk", "BtCancel", "btnConfiguracoes", "BtReimprime", "BtEstornar",
                               "BtSair"};
  // Its own version of the step, hiding the fixture's, because this window also needs the
  // integration letters and the tab in front checked.
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList usaveis;
    QString chaves;
    QWidget* aba;
    const char* foco;
    QStringList mensagens;
  };
  // The tab pointers are read while this list is built, so the window must already be open and has
  // to stay the same one through all the steps; this is why the second window comes after the
  // loop.
  const QList<Passo> passos = {
    {"aberta: operacao padrao, banco sempre", [] {}, inicial, "-T-", lote()->TabDoc, "CodOper", {}},
    {"operacao que pergunta as tres integracoes", [this] { preenche("CodOper", "012"); },
     QStringList{"CodOper", "ChkCaixa", "ChkBancos", "ChkPreData"} + filtros + botoes, "LLL", lote()->TabDoc,
     nullptr, {}},
    {"banco marcado", [this] { teste::clica(chk("ChkBancos")); },
     QStringList{"CodOper", "ChkCaixa", "ChkBancos", "ChkPreData"} + filtros + botoes, "LML", lote()->TabDoc,
     nullptr, {}},
    {"caixa marcado", [this] { teste::clica(chk("ChkCaixa")); },
     QStringList{"CodOper", "ChkCaixa", "ChkBancos", "ChkPreData"} + filtros +
       QStringList{"ContaCxa", "VlrCaixa", "Historico"} + botoes,
     "MML", lote()->TabDoc, nullptr, {}},
    {"documentos localizados", [this] { pesquisa("", "", "01"); },
     QStringList{"CodOper", "ChkCaixa", "ChkBancos", "ChkPreData"} + filtros +
       QStringList{"ContaCxa", "VlrCaixa", "Historico", "dbgDocumentos"} + comLote,
     "MML", lote()->TabDoc, "dbgDocumentos", {}},
    {"NF100 marcado e a aba dos cheques escolhida",
     [this] {
       // A document has to be ticked before the tab is changed, or the cheque would find no
       // remaining value. In front of the cheques tab all the filters are out of reach, but the
       // buttons below are not.
       marca("NF100");
       clicaAba(aba());
     },
     entrada + comLote, "MML", aba(), "cbxConta", {}},
    {"cheque do valor restante incluido",
     [this] {
       // The account is picked from the list as a user does it. The cheque takes the 100 of NF100,
       // nothing is left to pay, and the focus therefore moves on to "Liquidar".
       teste::escolheNaLista(aba()->cbxConta, aba()->cbxConta->itemText(0));
       preenche(aba()->NumCheque, "000901");
       teste::clica(aba()->btnIncluir);
     },
     entrada + comLote, "MML", aba(), "BtOk", {}},
    {"nova pesquisa pela aba dos cheques",
     [this] {
       // Searching from the cheques tab asks first, since a row is ticked, and then brings the
       // documents tab back with the focus in the grid. The operation and its ticked boxes
       // survive; it is "Cancelar" that resets them.
       mensagens->responder(true);
       teste::clica(bt("BtProcessa"));
     },
     QStringList{"CodOper", "ChkCaixa", "ChkBancos", "ChkPreData"} + filtros +
       QStringList{"ContaCxa", "VlrCaixa", "Historico", "dbgDocumentos"} + comLote,
     "MML", lote()->TabDoc, "dbgDocumentos",
     {"Ao continuar com a pesquisa, as seleções já efetuadas serão descartadas.\rDeseja continuar?"}},
    {"cancelado com Sim",
     [this] {
       mensagens->responder(true);
       teste::clica(bt("BtCancel"));
     },
     inicial, "-T-", lote()->TabDoc, "CodOper", {"Deseja cancelar a operação?"}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(usaveis(), p.usaveis);
    EXPECT_EQ(chaves(), p.chaves);
    EXPECT_EQ(lote()->LiqLote->currentWidget(), p.aba);
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
  }
  // The included cheque went away with the batch. Left in the list, it would be charged to the
  // next one.
  EXPECT_EQ(aba()->FQuantidade(), 0);
  // The settings only for MESTRE and ADMIN; the split button only when splits are used.
  delete janela.data();
  UsuarioAtual = "JOAO";
  if (contagem("SELECT COUNT(*) FROM PARANF") == 0) executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  else executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'");
  abre<TFLiqLotePag>([] { return static_cast<TFLiqLotePag*>(TCatalogoJanelas::criar("FLiqLotePag", nullptr)); });
  const QStringList outroUsuario = QStringList{"CodOper"} + filtros +
                                   QStringList{"Historico", "BtProcessa", "BtCancel", "BtRateio", "BtReimprime",
                                               "BtEstornar", "BtSair"};
  EXPECT_EQ(usaveis(), outroUsuario);
}

// "Aproveitamento de créditos" opens the credit selection over the ticked
// documents: its controls, totals and label at each step of a choice.
TEST_F(LpLiquidacaoLote, SelecaoDeCreditosEmCadaPasso)
{
  executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')");
  abreJanela();
  pesquisa("011", "7");
  marca("NF100");
  marca("NF200");
  const QStringList controles = {"grdCreditos", "btnLimparTodos", "btnOK", "btnCancelar"};
  const QStringList todos = controles;
  // Set at the end of the hook. If the button opened nothing, none of the checks inside the hook
  // would run and the test would pass without having tested anything.
  bool percorreu = false;
  aoAbrirModal = [&](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    if (!s) return int(QDialog::Rejected);
    mostra(s);
    const auto totais = [s](const QString& esperado) {
      // Returns a function to be run later, so the dialog and the text are captured by value: the
      // argument is gone by the time percorre calls it. The three figures are the total, the
      // selected and the remaining credit, as in "80|30|50".
      return [s, esperado] {
        EXPECT_EQ(QString("%1|%2|%3").arg(s->edtTotal->Value()).arg(s->edtSelecionado->Value()).arg(s->edtRestante->Value()),
                  esperado);
      };
    };
    percorre(s, controles,
             {{"aberta", [] {}, todos, "grdCreditos", {},
               [s, totais] {
                 EXPECT_EQ(s->windowTitle(), "Seleção de Créditos");
                 EXPECT_EQ(s->lblValorDocumentos->text(), "Valor dos documentos a liquidar: R$ 250,00");
                 EXPECT_EQ(s->grdCreditos->currentColumn(), int(TFrmSelecaoCreditoFornecedor::colUtilizar));
                 // Called at once, with a second pair of parentheses, because this step checks
                 // other things too; in the other steps the function itself is handed over as the
                 // check.
                 totais("80|0|80")();
               }},
              // Enter in "Utilizar" of the last row moves on to OK.
              {"30 a utilizar", [this, s] { digitaUtilizar(s, 0, "30"); }, todos, "btnOK", {}, totais("80|30|50")},
              {"limpar todos", [s] { teste::clica(s->btnLimparTodos); }, todos, "grdCreditos", {}, totais("80|0|80")},
              {"acima do disponivel", [this, s] { digitaUtilizar(s, 0, "80,01"); }, todos, "btnOK",
               {"Valor não pode ser maior que o disponível."}, totais("80|0|80")},
              {"40 e OK", [this, s] {
                 // The earlier 80,01 was refused for being one cent above the 80 available and
                 // left 0 selected, so this 40 starts from nothing. OK closes the dialog, hence no
                 // reachable control is expected.
                 digitaUtilizar(s, 0, "40");
                 teste::clica(s->btnOK);
               },
               {}, nullptr, {}, [s] { EXPECT_EQ(s->result(), int(QDialog::Accepted)); }}});
    percorreu = true;
    return s->result();
  };
  teste::clica(bt("btnUtilizaCreditos"));
  aoAbrirModal = nullptr;
  EXPECT_TRUE(percorreu);
  EXPECT_DOUBLE_EQ(num("edtCreditoUtilizado")->Value(), 40.0);
  // The ticked documents add up to 250 and the credit takes 40, so 210 are left for cash or
  // cheques.
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 210.0);
}

// "Configurar" opens the settings: the box shows the parameter; Ok saves it,
// Sair leaves it.
TEST_F(LpLiquidacaoLote, ConfiguracaoEmCadaPasso)
{
  abreJanela();
  const QStringList controles = {"TipoObs", "BtOkConfigura", "BtSairConfigura"};
  int abertas = 0;
  // Holds what the user does in the dialog. The hook calls whatever is stored at that moment, so
  // the second opening gets other steps without installing another hook.
  std::function<void(TFConfLiqLote*)> roteiro;
  aoAbrirModal = [&](QDialog* d) {
    auto* c = qobject_cast<TFConfLiqLote*>(d);
    if (!c) return int(QDialog::Rejected);
    ++abertas;
    mostra(c);
    roteiro(c);
    return c->result();
  };
  roteiro = [&](TFConfLiqLote* c) {
    percorre(c, controles,
             {{"aberta com o parametro N", [] {}, controles, nullptr, {},
               [c] {
                 EXPECT_EQ(c->windowTitle(), "Configura Liq. em Lote do Pagar");
                 EXPECT_FALSE(c->TipoObs->isChecked());
               }},
              {"marcada e Ok", [c] {
                 // Ticking alone does not save: the parameter is read from the database after Ok,
                 // and the second opening then starts from the S stored here.
                 teste::clica(c->TipoObs);
                 teste::clica(c->BtOkConfigura);
               },
               {}, nullptr, {}, [this] { EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "S"); }}});
  };
  teste::clica(bt("btnConfiguracoes"));
  roteiro = [&](TFConfLiqLote* c) {
    percorre(c, controles,
             {{"reaberta com o parametro S", [] {}, controles, nullptr, {}, [c] { EXPECT_TRUE(c->TipoObs->isChecked()); }},
              {"desmarcada e Sair", [c] {
                 // The box is unticked but the dialog is left with Sair, so the table must still
                 // say S. Reading the table and not the box is what tells a discarded change from
                 // a saved one.
                 teste::clica(c->TipoObs);
                 teste::clica(c->BtSairConfigura);
               },
               {}, nullptr, {}, [this] { EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "S"); }}});
  };
  teste::clica(bt("btnConfiguracoes"));
  aoAbrirModal = nullptr;
  // Two openings prove that both scripts ran; a button that did nothing would skip the checks
  // silently.
  EXPECT_EQ(abertas, 2);
}

// "Reimprimir" opens the reprint: the number checked, the batch found, printed
// and the window cleared, with its buttons at each step.
TEST_F(LpLiquidacaoLote, ReimpressaoEmCadaPasso)
{
  abreJanela();
  const int numero = pagaUmLote();
  ASSERT_GT(numero, 0);
  const QStringList controles = {"NumLiq", "GradeDocumentos", "BtLocalizar", "BtOK", "BtLimpar", "BtSair"};
  // The same names without BtOK: printing is possible only after a batch has been found, and the
  // window returns to this state once it has printed.
  const QStringList vazia = {"NumLiq", "GradeDocumentos", "BtLocalizar", "BtLimpar", "BtSair"};
  QStringList impressos;
  bool percorreu = false;
  aoAbrirModal = [&](QDialog* d) {
    auto* r = qobject_cast<TFReimpLiqLote*>(d);
    if (!r) {
      // The hook runs again, nested in itself, when the reprint dialog opens the receipt's
      // preview. The preview is recorded by its title, which carries the batch number, and is
      // turned away.
      impressos << d->windowTitle();  // the receipt's preview
      return int(QDialog::Rejected);
    }
    mostra(r);
    percorre(r, controles,
             {{"aberta", [] {}, vazia, "NumLiq", {}, [r] { EXPECT_EQ(r->windowTitle(), "Reimpressão Liquidação em Lote"); }},
              {"numero em branco", [this, r] { teste::clica(r->BtLocalizar()); }, vazia, "NumLiq",
               {"O número da liquidação não pode ficar em branco!"}},
              {"numero que nao existe", [this, r] { digitaEm(r->NumLiq(), "999999"); }, vazia, "NumLiq",
               {"O Número da liquidação informado não existe!"}},
              {"numero do lote com Enter", [this, r, numero] { digitaEm(r->NumLiq(), QString::number(numero)); }, vazia,
               "BtLocalizar", {}},
              {"localizado", [r] { teste::clica(r->BtLocalizar()); },
               {"GradeDocumentos", "BtLocalizar", "BtOK", "BtLimpar", "BtSair"}, "BtOK", {},
               [r] {
                 auto* g = r->findChild<QTableWidget*>("GradeDocumentos");
                 // ASSERT because the next line dereferences the item of row 0, which would be
                 // null in an empty grid. The typed number had merely moved the focus to the
                 // search button; the rows come with the click.
                 ASSERT_EQ(g->rowCount(), 1);
                 EXPECT_EQ(g->item(0, 0)->text(), "NF300");
               }},
              {"impresso", [r] { teste::clica(r->BtOK()); }, vazia, "NumLiq", {},
               [&impressos, r, numero] {
                 EXPECT_EQ(impressos, QStringList{"Liquidação em Lote - Número " + QString::number(numero)});
                 EXPECT_TRUE(r->NumLiq()->text().isEmpty());
               }},
              {"sair", [r] { teste::clica(r->findChild<QPushButton*>("BtSair")); }, {}, nullptr, {}}});
    percorreu = true;
    return int(QDialog::Rejected);
  };
  teste::clica(bt("BtReimprime"));
  aoAbrirModal = nullptr;
  EXPECT_TRUE(percorreu);
}

// "Estornar" opens the batch reversal: searched by number, marked, reversed,
// and the window back to its first state.
TEST_F(LpLiquidacaoLote, EstornoDoLoteEmCadaPasso)
{
  abreJanela();
  const int numero = pagaUmLote();
  ASSERT_GT(numero, 0);
  const QStringList controles = {"NumLiq", "CodFornec", "DataIni", "DataFim", "GridDocsGerados", "GridDocs",
                                 "BtLocalizar", "BtOK", "BtLimpar", "BtSair"};
  // BtOK is missing here as long as no batch is listed; after a search it is reachable even with
  // nothing marked, and it is then the click that refuses.
  const QStringList vazia = {"NumLiq", "CodFornec", "DataIni", "DataFim", "GridDocsGerados", "GridDocs",
                             "BtLocalizar", "BtLimpar", "BtSair"};
  bool percorreu = false;
  aoAbrirModal = [&](QDialog* d) {
    auto* e = qobject_cast<TFrmEstLiqLote*>(d);
    if (!e) return int(QDialog::Rejected);
    mostra(e);
    percorre(e, controles,
             {{"aberta", [] {}, vazia, nullptr, {}, [e] { EXPECT_EQ(e->windowTitle(), "Estorno de Liquidação em Lote"); }},
              {"fornecedor desconhecido deixado com Tab", [this, e] {
                 // With Tab the unknown code 77 passes without a message, while the next step
                 // shows that Enter refuses the same code, empties the field and keeps the focus
                 // there.
                 QLineEdit* f = e->findChild<QLineEdit*>("CodFornec");
                 f->setFocus();
                 digita("77");
                 teste::saiDe(f);
               },
               vazia, nullptr, {}},
              {"fornecedor desconhecido deixado com Enter",
               [this, e] { digitaEm(e->findChild<QLineEdit*>("CodFornec"), "77"); }, vazia, "CodFornec",
               {"Fornecedor não cadastrado."}, [e] { EXPECT_EQ(e->findChild<QLineEdit*>("CodFornec")->text(), ""); }},
              {"fornecedor do lote com Enter", [this, e] { digitaEm(e->findChild<QLineEdit*>("CodFornec"), "8"); }, vazia,
               nullptr, {}, [e] { EXPECT_EQ(e->findChild<QLineEdit*>("MostraFornec")->text(), "BETA SERVICOS"); }},
              {"nada marcado", [this, e, numero] {
                 // The supplier 8 accepted in the previous step still filters the search, so the
                 // number and the supplier have to agree; NF300 belongs to that supplier and one
                 // batch is listed.
                 e->findChild<QLineEdit*>("NumLiq")->setText(QString::number(numero));
                 teste::clica(e->findChild<QPushButton*>("BtLocalizar"));
                 teste::clica(e->findChild<QPushButton*>("BtOK"));
               },
               controles, nullptr, {"Não foi selecionada nenhuma liquidação para estornar."},
               [e] { EXPECT_EQ(e->gradeLiquidacoes()->rowCount(), 1); }},
              {"marcado com espaco", [this, e] { teclaEm(e->gradeLiquidacoes(), Qt::Key_Space, " "); }, controles, nullptr,
               {}, [e] { EXPECT_EQ(e->gradeLiquidacoes()->item(0, TFrmEstLiqLote::clSel)->text(), "*"); }},
              {"estornado", [this, e] {
                 // The Yes applies to the question before the reversal. The second message is the
                 // success notice, which comes after the work is done.
                 mensagens->responder(true);
                 teste::clica(e->findChild<QPushButton*>("BtOK"));
               },
               vazia, "NumLiq", {"Confirma o estorno dos documentos selecionados?", "Documentos estornados com sucesso."},
               [this, e] {
                 EXPECT_EQ(e->gradeLiquidacoes()->rowCount(), 0);
                 // The reversal puts NF300 back to open, status 1 with nothing paid, as it was
                 // before pagaUmLote. The grid is empty by then, so the result is read from the
                 // database.
                 EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF300'"),
                           QStringList{"NF300|1|0.00"});
               }},
              {"sair", [e] { teste::clica(e->findChild<QPushButton*>("BtSair")); }, {}, nullptr, {}}});
    percorreu = true;
    return int(QDialog::Rejected);
  };
  teste::clica(bt("BtEstornar"));
  aoAbrirModal = nullptr;
  EXPECT_TRUE(percorreu);
}
