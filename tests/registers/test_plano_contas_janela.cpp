// The chart of accounts register driven offscreen: inclusion under the mask,
// consultation and browsing within the logged branch, alteration, deletion
// and a window without a mask.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UPassosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/contabil/UContaContabil.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "registers/planocontas/UCadCtCtb.h"
#include "registers/planocontas/UPlanoContasBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UPrintFast.h"
#include <QGroupBox>
#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <QCheckBox>
#include <functional>
#include <vector>

namespace {

// Fixture for the register window. Branch 01 has accounts 1 to 4, one for each level of the mask.
// Branch 02 has account 57, which holds the highest reduced code and repeats the structured code
// of account 4, so a test notices when a rule looks at one branch or at all of them.
class PcTesteJanelaPlano : public TesteEstadosCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The conta calls below depend on this value for ANALSINT, so it is set before them.
    MascaraCtbAtual = QStringLiteral("#.#.##.###.");
    ContasFilialAtiva = true;
    EmpresaAtual = QStringLiteral("01");
    conta(1, "01", "1.#.##.###.", "ATIVO", "I", "D");
    conta(2, "01", "1.2.##.###.", "CIRCULANTE", "C", "C");
    conta(3, "01", "1.2.03.###.", "DISPONIVEL", "D", "D");
    conta(4, "01", "1.2.03.004.", "CAIXA", "D", "D");
    conta(57, "02", "1.2.03.004.", "CAIXA DA FILIAL DOIS", "D", "D");
  }
  void conta(int redu, const char* empresa, const char* codigo, const char* descricao, const char* natLanc,
             const char* natSaldo)
  {
    const QString c = QString::fromLatin1(codigo);
    executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, NATLANCAMENTOS, NATSALDO, "
                            "ANALSINT, GRAU) VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', %8)")
               .arg(redu)
               .arg(QString::fromLatin1(empresa), c, QString::fromLatin1(descricao), QString::fromLatin1(natLanc),
                    QString::fromLatin1(natSaldo), FAnalSintConta(c, MascaraCtbAtual))
               .arg(FGrauContaCt(c)));
  }
  TCadCtCtb* abreJanela() { return abre<TCadCtCtb>([] { return new TCadCtCtb(); }); }
  QRadioButton* radio(const char* nome) { return filho<QRadioButton>(janela, nome); }
  // Types digits without dots, as the edit mask supplies them: "1205" becomes 1.2.05.###. The
  // cursor goes to position 0 because typing in a masked field starts where the cursor stands.
  // Enter then leaves the field and sets off the validation.
  void digitaConta(const QString& digitos)
  {
    ed("ContaAnal")->setFocus();
    ed("ContaAnal")->setCursorPosition(0);
    digita(digitos);
    enter(ed("ContaAnal"));
  }
};

TEST_F(PcTesteJanelaPlano, InclusaoSobAMascara)
{
  TCadCtCtb* j = abreJanela();
  EXPECT_EQ(j->windowTitle(), "Plano de contas - Contábeis");
  bt("BtInc")->click();
  EXPECT_EQ(j->statusTexto(), "Inclusão");
  EXPECT_EQ(ed("ContaRedu")->text(), "58");  // one above the highest of every branch
  EXPECT_EQ(ed("edtDtCadastro")->text(), TSessao::get()->getDataMovimento().toString("dd/MM/yyyy"));
  EXPECT_EQ(foco(), ed("ContaAnal"));
  // An inclusion is under way, and copying is not offered until it ends.
  EXPECT_FALSE(filho<QWidget>(j, "btnClonar")->isEnabled());

  // Leaving the code proposes the natures of the account above it.
  digitaConta(QStringLiteral("1205"));
  // Three groups are filled in 1.2.05.###., hence level 3.
  EXPECT_EQ(ed("Grau")->text(), "3");
  EXPECT_EQ(j->contaValidada(), "1.2.05.###.");
  // The parent is found by dropping the last filled group. 1.2. leads to account 2, whose natures
  // are both Crédito; account 1 would have given Indiferente and Débito, so the two radio checks
  // also prove that the nearest level was used.
  EXPECT_EQ(j->prefixoPai(), "1.2.");
  EXPECT_TRUE(radio("NatLancamentosCredito")->isChecked());
  EXPECT_TRUE(radio("NatSaldoCredito")->isChecked());
  ed("Descricao")->setFocus();
  digita(QStringLiteral("bancos"));
  // Typed in lower case, stored and shown in capitals.
  EXPECT_EQ(ed("Descricao")->text(), "BANCOS");
  bt("BtOk")->click();
  // The expected text joins reduced code 58, branch 01, the structured code, the description, both
  // natures (C and C), S for an account that is not at the lowest level, and level 3.
  EXPECT_EQ(lista("SELECT CONTAREDU || CODEMPRESA || TRIM(CONTAANAL) || DESCRICAO || NATLANCAMENTOS || NATSALDO || "
                  "ANALSINT || GRAU AS C FROM CONTACT WHERE CONTAREDU = 58"),
            "5801" "1.2.05.###." "BANCOS" "CCS3");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "CONTACTI58");
  // Inclusion again, with the next code.
  EXPECT_EQ(j->Opcao(), "I");
  // Unlike an alteration, a saved inclusion keeps the window in the same mode; 58 is now taken, so
  // 59 is proposed.
  EXPECT_EQ(ed("ContaRedu")->text(), "59");

  // 1305 needs the parent 1.3., which nobody seeded. 1203004 is the code of account 4 in this same
  // branch.
  struct Caso {
    const char* digitos;
    const char* mensagem;
  } casos[] = {
    {"1305", "Conta de Nível Superior Não Cadastrada !"},
    {"1203004", "Conta Analítica já cadastrada para a Empresa atual !"},
  };
  for (const Caso& c : casos) {
    // Empties the field so that no digit of the previous code remains behind the new ones.
    ed("ContaAnal")->clear();
    digitaConta(QString::fromLatin1(c.digitos));
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.digitos;
    // A refused code keeps the user in the field until it is corrected.
    EXPECT_EQ(foco(), ed("ContaAnal"));
  }
  // A group partly filled: 1.2.0_ then the next group.
  ed("ContaAnal")->setText(QStringLiteral("1.2.0 .1  ."));
  // The third group has one digit and a blank while the fourth is already begun, so the code does
  // not fit the mask.
  enter(ed("ContaAnal"));
  EXPECT_EQ(ultimaMensagem(), "A Conta Analítica não foi digitada de acordo com a Máscara Contábil !");

  // A reduced code another branch holds is taken.
  ed("ContaAnal")->clear();
  digitaConta(QStringLiteral("1206"));
  // 57 belongs to branch 02. Reduced codes are unique over all branches, although the structured
  // code may repeat from one branch to another.
  ed("ContaRedu")->setText(QStringLiteral("57"));
  enter(ed("ContaRedu"));
  EXPECT_EQ(ultimaMensagem(), "Esta Conta Reduzida já está cadatrada!");
  EXPECT_EQ(ed("ContaRedu")->text(), "");

  // Nothing typed: "No" asks for the code, "Yes" cancels the inclusion.
  ed("ContaAnal")->clear();
  // The answer is set before the key that raises the question, as the box is answered without a
  // user.
  mensagens->responder(false);
  enter(ed("ContaAnal"));
  EXPECT_EQ(ultimaMensagem(), "Informe a Conta Analítica.");
  mensagens->responder(true);
  enter(ed("ContaAnal"));
  EXPECT_EQ(j->Opcao(), "");
  // Five seeded accounts plus 58: neither the refused codes nor the cancelled inclusion stored a
  // row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT"), 6);
}

TEST_F(PcTesteJanelaPlano, ConsultaNavegacaoEAlteracaoNaFilial)
{
  TCadCtCtb* j = abreJanela();
  bt("BtCons")->click();
  // Another branch's account is not found here.
  ed("ContaRedu")->setText(QStringLiteral("57"));
  enter(ed("ContaRedu"));
  EXPECT_EQ(mensagens->caixas().last().titulo, "Aviso!");
  EXPECT_EQ(ultimaMensagem(), "Conta não encontrada");
  // A failed lookup does not end the consultation; the user can type another code at once.
  EXPECT_EQ(j->Opcao(), "C");

  ed("ContaRedu")->setText(QStringLiteral("3"));
  enter(ed("ContaRedu"));
  EXPECT_EQ(j->contaValidada(), "1.2.03.###.");
  // The groups stored as # are shown as blanks of the edit mask, while contaValidada keeps the
  // stored form.
  EXPECT_EQ(ed("ContaAnal")->displayText(), "1.2.03.___.");
  EXPECT_EQ(ed("Descricao")->text(), "DISPONIVEL");
  EXPECT_EQ(ed("Grau")->text(), "3");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  bt("BtProximo")->click();
  EXPECT_EQ(ed("ContaRedu")->text(), "4");
  // No wrap at the last account of the branch (57 belongs to branch 02).
  bt("BtProximo")->click();
  EXPECT_EQ(ultimaMensagem(), "Você está no último registro.");
  EXPECT_EQ(ed("ContaRedu")->text(), "4");
  // Three steps back from 4 pass 3 and 2 and end at 1, the first account of the branch.
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();
  EXPECT_EQ(ed("ContaRedu")->text(), "1");
  bt("BtAnterior")->click();
  EXPECT_EQ(ultimaMensagem(), "Você está no primeiro registro.");

  // Alteration of the row on display: the codes stay, the window goes idle.
  bt("BtProximo")->click();
  // An ASSERT, because what follows alters whichever account is on display and then checks row 2.
  ASSERT_EQ(ed("ContaRedu")->text(), "2");
  bt("BtAlt")->click();
  EXPECT_EQ(j->Opcao(), "A");
  EXPECT_FALSE(ed("ContaAnal")->isEnabled());
  EXPECT_FALSE(ed("ContaRedu")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  ed("Descricao")->setText(QStringLiteral("ATIVO CIRCULANTE"));
  // The seeded accounts have no registration date, and Ok refuses to save while it is blank.
  ed("edtDtCadastro")->setText(QStringLiteral("01/02/2024"));
  // Crédito to Débito for the balance: "No" keeps Crédito.
  mensagens->responder(false);
  radio("NatSaldoDebito")->click();
  EXPECT_TRUE(radio("NatSaldoCredito")->isChecked());
  bt("BtOk")->click();
  // Only the description has changed: the balance nature is still C, and the code, level 2 and S
  // are as before.
  EXPECT_EQ(lista("SELECT TRIM(CONTAANAL) || DESCRICAO || NATSALDO || GRAU || ANALSINT AS C FROM CONTACT "
                  "WHERE CONTAREDU = 2"),
            "1.2.##.###.ATIVO CIRCULANTEC2S");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "CONTACTA2");
  // After a saved alteration the window leaves the mode and clears its fields.
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_EQ(ed("ContaRedu")->text(), "");
  EXPECT_EQ(ed("Descricao")->text(), "");
}

// An account that already has debit entries cannot become credit-only, but it may be opened to
// both sides.
TEST_F(PcTesteJanelaPlano, NaturezaDosLancamentosComLancamentosNoPeriodo)
{
  // The opening date is 01.01.2024 and the entry below is dated 15.03.2024, so the entry lies
  // after the start of the open period.
  executar("UPDATE FILIAIS SET ABERTOINICIO = '01.01.2024' WHERE CODEMPRESA = '01'");
  executar("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, DT_LANC) "
           "VALUES ('01', 1, 1, 4, '1.2.03.004.', 'N', '15.03.2024')");
  TCadCtCtb* j = abreJanela();
  bt("BtAlt")->click();
  ed("ContaRedu")->setText(QStringLiteral("4"));
  enter(ed("ContaRedu"));
  ASSERT_EQ(j->Opcao(), "A");
  radio("NatLancamentosCredito")->click();
  EXPECT_EQ(ultimaMensagem(), "A Natureza dos Lançamentos desta Conta não pode ser modificada para \"Crédito\", pois "
                              "ela já possui Lançamentos de \"Débito\" cadastrados !");
  // The refused choice is taken back and the button returns to the stored nature, Débito.
  EXPECT_TRUE(radio("NatLancamentosDebito")->isChecked());
  radio("NatLancamentosIndiferente")->click();
  // The account has no registration date: Ok asks for one.
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "A data de cadastro não pode ficar em branco.");
  // The refused Ok kept the window and the chosen nature as they were, so filling in the date is
  // enough to save.
  ed("edtDtCadastro")->setText(QStringLiteral("01/02/2024"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT NATLANCAMENTOS AS C FROM CONTACT WHERE CONTAREDU = 4"), "I");
}

TEST_F(PcTesteJanelaPlano, ExclusaoDentroDaFilial)
{
  TCadCtCtb* j = abreJanela();
  // Account 1 has its own message, although it also has accounts below it. Account 3 is held back
  // by 1.2.03.004., which lies under it.
  struct Caso {
    const char* redu;
    const char* mensagem;
  } casos[] = {
    {"1", "Esta conta não pode ser excluída!"},
    {"3", "Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á conta selecionada."},
    // 1.2.03.004. is also in branch 02's chart: the count covers every branch.
    {"4", "Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á conta selecionada."},
  };
  for (const Caso& c : casos) {
    // Pressed again in each pass because a refusal leaves the mode.
    bt("BtExc")->click();
    ed("ContaRedu")->setText(QString::fromLatin1(c.redu));
    enter(ed("ContaRedu"));
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.redu;
    EXPECT_EQ(j->Opcao(), "");
  }
  // This code exists in no other branch and has nothing below it, so the deletion gets as far as
  // the question.
  conta(5, "01", "1.2.03.005.", "BANCO", "D", "D");
  // The answer "No" keeps it.
  bt("BtExc")->click();
  ed("ContaRedu")->setText(QStringLiteral("5"));
  mensagens->responder(false);
  enter(ed("ContaRedu"));
  EXPECT_EQ(ultimaMensagem(), "Tem certeza que deseja excluir a conta: 5");
  // The question must open with "No" as its default button, so that a hasty Enter deletes nothing.
  EXPECT_TRUE(mensagens->ultimaPadraoNao());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT WHERE CONTAREDU = 5"), 1);
  bt("BtExc")->click();
  ed("ContaRedu")->setText(QStringLiteral("5"));
  mensagens->responder(true);
  enter(ed("ContaRedu"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT WHERE CONTAREDU = 5"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);  // no integration row for a deletion
  EXPECT_EQ(j->Opcao(), "");
}

TEST_F(PcTesteJanelaPlano, PesquisaPorPrefixoEAcessoSomenteConsulta)
{
  // Set before the window opens, since the buttons on offer depend on this access level.
  nivel = QStringLiteral("1");
  TCadCtCtb* j = abreJanela();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}), QStringList({"BtCons", "BtPesq"}));
  // The level must have been asked for under this rights key, not just under any key.
  EXPECT_TRUE(niveisPedidos.contains("CADCTCTB"));
  bt("BtCons")->click();
  ed("ContaAnal")->setFocus();
  digita(QStringLiteral("1203"));
  // In a consultation a code that is only partly filled counts as a prefix: Enter opens the grid
  // in search mode instead of looking up one account.
  enter(ed("ContaAnal"));
  auto* grade = filho<TGradeDados>(j, "GridContabil");
  ASSERT_TRUE(grade->isVisible());
  EXPECT_EQ(j->Opcao(), "P");
  EXPECT_EQ(j->tabela()->RecordCount(), 2);  // 1.2.03.###. and 1.2.03.004. of branch 01, by description
  EXPECT_EQ(j->tabela()->texto("DESCRICAO"), "CAIXA");
  // Typed characters do not move the grid.
  teclaEm(grade, Qt::Key_D, QStringLiteral("D"));
  EXPECT_EQ(j->tabela()->texto("DESCRICAO"), "CAIXA");
  teclaEm(grade, Qt::Key_Return);
  // Enter brings the account of the current grid row into the fields, here CAIXA, reduced code 4.
  EXPECT_EQ(ed("ContaRedu")->text(), "4");
  bt("BtCancelar")->click();
  // Cancelling removes the prefix filter: the table again has the four accounts of branch 01,
  // without 57 of branch 02.
  EXPECT_EQ(j->tabela()->RecordCount(), 4);
  // Voltar from a search by prefix also gives the whole chart back.
  bt("BtCons")->click();
  ed("ContaAnal")->setFocus();
  digita(QStringLiteral("12"));
  enter(ed("ContaAnal"));
  // Prefix 1.2. matches accounts 2, 3 and 4; account 1 is 1.#. and stays out.
  EXPECT_EQ(j->tabela()->RecordCount(), 3);
  bt("BtVoltar")->click();
  EXPECT_EQ(j->tabela()->RecordCount(), 4);
}

TEST_F(PcTesteJanelaPlano, CodigoAlterDataSoComAExportacaoLigada)
{
  // PARACTB.EXPORTAALTERDATA as a flag: "S" or "1" shows the field, any other text (case matters) or no row hides it.
  struct Caso {
    const char* valor;  // nullptr: no PARACTB row
    bool mostra;
  };
  const Caso casos[] = {{"S", true}, {"1", true}, {"N", false}, {"s", false}, {nullptr, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor ? c.valor : "sem linha");
    // Clears the row of the previous case, so that the null case really runs without one.
    executar("DELETE FROM PARACTB");
    if (c.valor) executar(QStringLiteral("INSERT INTO PARACTB (EXPORTAALTERDATA) VALUES ('%1')").arg(QLatin1String(c.valor)));
    abreJanela();
    EXPECT_EQ(ed("edtCodAlterData")->isVisible(), c.mostra);
    // The setting changes from case to case, so each pass closes its window and lets pending
    // events run before opening another.
    janela->close();
    processa();
  }
}

TEST_F(PcTesteJanelaPlano, SemMascaraAJanelaNaoServe)
{
  // Cleared after SetUp, which needs the mask to seed the accounts, and before the window opens,
  // since the message is expected on opening.
  MascaraCtbAtual.clear();
  abreJanela();
  EXPECT_EQ(ultimaMensagem(),
            "Não é possível realizar a digitação da conta analítica, pois não há uma máscara contábil cadastrada.\r"
            "Cadastre a máscara em Cadastro - Filiais ou nos Parâmetros Locais do Sistema de Contabilidade.");
  // The window does open, but none of its actions can be used.
  EXPECT_TRUE(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}).isEmpty());
}

TEST_F(PcTesteJanelaPlano, ListaNaOrdemEscolhidaEOrdensDaGrade)
{
  // Only account 4 gets a date, so the printed lines are checked with the date column both filled
  // and blank.
  executar("UPDATE CONTACT SET DATACADASTRO = '15.03.2024' WHERE CONTAREDU = 4");
  TCadCtCtb* j = abreJanela();
  const QString arquivo = listaEmArquivo(QStringLiteral("CadCtCtb"));
  // Cancelar in the order dialog prints nothing.
  int dialogos = 0;
  // The executor counts the dialogs: exactly one shows that cancelling the order dialog also keeps
  // the destination dialog from opening.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++dialogos;
    d->show();
    processa();
    if (d->objectName() == u"FOrdenaConta") d->findChild<QPushButton*>(QStringLiteral("BtCancelar"))->click();
    return d->result();
  });
  bt("BtLista")->click();
  EXPECT_EQ(dialogos, 1);
  EXPECT_FALSE(QFile::exists(arquivo));

  // Two dialogs come one after the other and pass through the same executor. The first is known by
  // its object name, the second by its BtImprimir button.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    if (d->objectName() == u"FOrdenaConta") {
      d->findChild<QRadioButton*>(QStringLiteral("rbDescricao"))->click();
      d->findChild<QLineEdit*>(QStringLiteral("pgInicial"))->setText(QStringLiteral("3"));
      d->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    } else if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) {
      b->click();
    }
    // Closes a dialog that the clicks left open, so none stays on screen when control returns to
    // the list.
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  bt("BtLista")->click();
  // The first page typed in the order dialog must reach the print engine.
  EXPECT_EQ(j->motorLista()->HeaderData.FirstPage, 3);
  const QString impresso = conteudo(arquivo);
  // Each pair gives a column and the text that starts there. The reduced code is right-aligned in
  // eight characters, so "       4" starts at column 89 and its digit stands at column 96.
  const QString caixa = linha({{0, "1.2.03.004."}, {23, "15/03/2024"}, {37, "CAIXA"}, {89, "       4"}, {107, "D"}, {118, "D"}});
  const QString ativo = linha({{0, "1.#.##.###."}, {37, "ATIVO"}, {89, "       1"}, {107, "I"}, {118, "D"}});
  EXPECT_TRUE(impresso.contains(caixa)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(ativo)) << impresso.toStdString();
  EXPECT_LT(impresso.indexOf(ativo), impresso.indexOf(caixa));  // by description
  // Account 57 carries this text in its description; finding it would mean that the list had left
  // the logged branch.
  EXPECT_FALSE(impresso.contains("FILIAL DOIS"));
  EXPECT_TRUE(impresso.contains("Contas Cont")) << impresso.toStdString();

  // The search grid reorders by the pop-up menu.
  bt("BtPesq")->click();
  // The search opens in order of description, so ATIVO comes first before any menu choice.
  EXPECT_EQ(j->tabela()->texto("DESCRICAO"), "ATIVO");
  j->findChild<QAction*>(QStringLiteral("mnuOrdenaReduzida"))->trigger();
  EXPECT_EQ(j->tabela()->texto("CONTAREDU"), "1");
  j->findChild<QAction*>(QStringLiteral("mnuOrdenaAnalitica"))->trigger();
  j->tabela()->Last();
  // By structured code the last account is 1.2.03.004., because # sorts before the digits and so
  // puts 1.2.03.###. ahead of it.
  EXPECT_EQ(j->tabela()->texto("CONTAANAL"), "1.2.03.004.");
  EXPECT_EQ(j->tabela()->RecordCount(), 4);
}

} // namespace

namespace {

// The register opened by its menu item's rights key and driven by the user
// from state to state: buttons visible and enabled, fields open, the status
// word and the focus after each step; then the same road at levels "2" and "1".
class PcEstadosPlano : public PcTesteJanelaPlano {
protected:
  // Two active branches, together with the chart per branch set by the parent fixture, are what
  // makes btnClonar visible; without them the idle button lists below would not match.
  void SetUp() override
  {
    PcTesteJanelaPlano::SetUp();
    for (const char* f : {"01", "02"})
      executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) "
                              "values ('%1', 'FILIAL %1', 'S') matching (CODEMPRESA)")
                 .arg(QString::fromLatin1(f)));
  }
};

TEST_F(PcEstadosPlano, EstadosPorModoPeloUsuario)
{
  // The catalogue can create the window by its key only after this registration.
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadCtCtb"), nullptr); });
  ASSERT_NE(j, nullptr);
  auto* cadastro = qobject_cast<TCadCtCtb*>(j);
  ASSERT_NE(cadastro, nullptr);
  QStringList botoes = kBotoesCadastro;
  botoes << "btnClonar";
  const QStringList campos = {"ContaRedu", "edtDtCadastro", "ContaAnal", "Descricao", "NatSaldo", "NatLancamentos",
                              "edtCntReferencialSped", "edtIdentificadorcontacontabil", "cmbNaturezaConta",
                              "cmbGrupoConta", "rgpPatrimonioLiquido"};
  // The fields open while an existing account is altered. Both codes are missing from it because
  // they cannot change once the account is stored.
  const QStringList linhaAberta = {"edtDtCadastro", "Descricao", "NatSaldo", "NatLancamentos", "edtCntReferencialSped",
                                   "edtIdentificadorcontacontabil", "cmbNaturezaConta", "cmbGrupoConta",
                                   "rgpPatrimonioLiquido"};
  // An inclusion opens the same fields plus the two codes. The inserts at 0 and 2 put them where
  // they stand in campos: ContaRedu, edtDtCadastro, ContaAnal and so on.
  QStringList todos = linhaAberta;
  todos.insert(0, "ContaRedu");
  todos.insert(2, "ContaAnal");
  // Builds an action to be run later as a step. The focus check comes first because the keys go
  // straight to ContaRedu and would otherwise hide a window that had left the focus elsewhere.
  const auto digitaReduzida = [this](const char* codigo) {
    return [this, codigo] {
      ASSERT_TRUE(ed("ContaRedu")->hasFocus());
      QTest::keyClicks(ed("ContaRedu"), QString::fromLatin1(codigo));
      tecla(Qt::Key_Return);
      processa();
    };
  };
  const auto comClonar = [](QStringList l) { return l << "btnClonar"; };
  // Copying is offered only in the idle state, so btnClonar is added here and not to the other two
  // lists.
  const QStringList ocioso = comClonar(kOciosoCadastro);
  const QStringList navegando = kNavegandoCadastro;
  const QStringList operando = kOperandoCadastro;
  // Each row has a name, an action and the expected state: status word, enabled buttons, open
  // fields and focus. The rows form one path, so each starts where the last one ended. Alteração
  // is reached in two ways: with an account on display its fields open at once, without one only
  // ContaRedu opens until a code is entered.
  percorre(botoes, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             {"Inclusão", clica("BtInc"), {"Inclusão", operando, todos, "ContaAnal"}},
             {"Esc cancela a inclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"),
              {"Consulta", {"BtCancelar", "BtSair"}, {"ContaRedu", "ContaAnal"}, "ContaRedu"}},
             {"conta 3 com Enter na Consulta", digitaReduzida("3"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, ""}},
             {"Alteração da conta em tela", clica("BtAlt"), {"Alteração", operando, linhaAberta, "Descricao"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem conta em tela", clica("BtAlt"), {"Alteração", operando, {"ContaRedu"}, "ContaRedu"}},
             {"conta 4 com Enter abre a conta", digitaReduzida("4"), {"Alteração", operando, linhaAberta, "Descricao"}},
             {"Esc cancela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"ContaRedu"}, "ContaRedu"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridContabil"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc na conta em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, ""}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridContabil"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           },
           [this] {
             // Checked after the steps: the level is worked out from the code, so the field may be
             // disabled or read-only but never open to typing.
             EXPECT_FALSE(ed("Grau")->isEnabled() && !ed("Grau")->isReadOnly());
           });
  delete j;

  // Lower levels: "2" never offers Exclusão, "1" only Consulta and Pesquisa.
  struct Nivel {
    const char* nivel;
    QStringList ocioso;
    QStringList navegando;
    const char* foco;
  } niveis[] = {
    {"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair", "btnClonar"},
     {"BtAlt", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, "BtInc"},
    {"1", {"BtCons", "BtPesq", "BtSair", "btnClonar"}, {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, "BtCons"},
  };
  // Each level gets a fresh window and goes from idle to an account on display and back. At level
  // 1 the first focus falls on BtCons, as BtInc is not available there.
  for (const Nivel& n : niveis) {
    SCOPED_TRACE(n.nivel);
    nivel = QString::fromLatin1(n.nivel);
    auto* k = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadCtCtb"), nullptr); });
    auto* c = qobject_cast<TCadCtCtb*>(k);
    ASSERT_NE(c, nullptr);
    PConfereEstadoCadastro(k, c->statusTexto(), botoes, campos, {"", n.ocioso, {}, n.foco});
    teste::clica(bt("BtCons"));
    processa();
    // The first pair of parentheses builds the action, the second runs it.
    digitaReduzida("3")();
    PConfereEstadoCadastro(k, c->statusTexto(), botoes, campos, {"Consulta", n.navegando, {}, "BtProximo"});
    teste::clica(bt("BtCancelar"));
    processa();
    // Cancelling must restore the idle state of this level, not the fuller one of unrestricted
    // access.
    PConfereEstadoCadastro(k, c->statusTexto(), botoes, campos, {"", n.ocioso, {}, n.foco});
    delete k;
  }
  // No step on any of the three levels may have raised a message box.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace

namespace {

// The destination dialog asked to print the page file kept by an earlier run:
// that file is printed again, and the chart is not read anew.
TEST_F(PcTesteJanelaPlano, ListaReimprimeOArquivoGuardado)
{
  abreJanela();
  const QString arquivo = listaEmArquivo(QStringLiteral("CadCtCtb"));
  // The page file is kept in the same folder as the printed list.
  const QString guardado = QFileInfo(arquivo).absolutePath() + QStringLiteral("/contas.pag");
  // Runs the list once with the given check box and file name field of the destination dialog.
  // Inside this test the name hides the fixture's own lista, which runs queries.
  const auto lista = [&](const char* caixa, const char* campo) {
    // The two names are captured by copy because the executor stays installed after this lambda
    // has returned and its parameters are gone.
    TExecutorModal::setExecutor([&, caixa, campo](QDialog* d) {
      d->show();
      processa();
      if (d->objectName() == u"FOrdenaConta") {
        teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtOk")));
      } else if (auto* imprimir = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) {
        teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtArqPag")));
        // Lets the click on BtArqPag take effect before the check box and the name field are used.
        processa();
        teste::clica(d->findChild<QCheckBox*>(QString::fromLatin1(caixa)));
        auto* nome = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
        nome->setFocus();
        QTest::keyClicks(nome, guardado);
        teste::clica(imprimir);
      }
      processa();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    teste::clica(bt("BtLista"));
    processa();
  };
  // First run: prints the list and saves its pages in guardado.
  lista("cbSalvarArq", "edSalvarArq");
  ASSERT_TRUE(conteudo(arquivo).contains("CAIXA")) << conteudo(arquivo).toStdString();
  // Without a saved file the second run would prove nothing, so the test stops here.
  ASSERT_TRUE(QFile::exists(guardado));
  // Removes the first printout, so that whatever is read afterwards comes from the second run.
  QFile::remove(arquivo);
  // Added between the runs as a marker: if CONTA NOVA appeared in the reprint, the list would have
  // read the chart again.
  conta(9, "01", "1.2.03.009.", "CONTA NOVA", "D", "D");
  lista("cbImprimirArq", "edImprimirArq");
  const QString reimpresso = conteudo(arquivo);
  EXPECT_TRUE(reimpresso.contains("CAIXA")) << reimpresso.toStdString();
  EXPECT_FALSE(reimpresso.contains("CONTA NOVA")) << reimpresso.toStdString();
}

} // namespace

namespace {

// A failure while the integration row is written takes the account back with
// it, in inclusion and in alteration, with the register's own messages.
TEST_F(PcTesteJanelaPlano, GravacaoQueFalhaDesfazContaEIntegracao)
{
  // Created before the trigger, whose body refers to it. From here on every insert into MVINTEG
  // fails, while those into CONTACT still work.
  executar("CREATE EXCEPTION PC_FALHA 'falha'");
  executar("CREATE TRIGGER PC_FALHA_MVINTEG FOR MVINTEG BEFORE INSERT AS BEGIN EXCEPTION PC_FALHA; END");
  TCadCtCtb* j = abreJanela();
  bt("BtInc")->click();
  digitaConta(QStringLiteral("1205"));
  ed("Descricao")->setText(QStringLiteral("BANCOS"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Esta inclusão será cancelada !\rMotivo: Houve um Erro no Banco de Dados !");
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
  // The account row is written in the same operation as the integration row, so the failure of the
  // second must undo the first.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT WHERE CONTAREDU = 58"), 0);
  // The failed inclusion leaves the window in its mode, and it has to be cancelled before an
  // alteration can begin.
  bt("BtCancelar")->click();

  bt("BtAlt")->click();
  ed("ContaRedu")->setText(QStringLiteral("4"));
  enter(ed("ContaRedu"));
  ed("Descricao")->setText(QStringLiteral("CAIXA NOVO"));
  // Needed to get past the check for a blank date; otherwise Ok would stop there and the trigger
  // would never fire.
  ed("edtDtCadastro")->setText(QStringLiteral("01/02/2024"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Esta alteração será cancelada !\rMotivo: Houve um Erro no Banco de Dados !");
  // The old description shows that the update was undone as well.
  EXPECT_EQ(lista("SELECT DESCRICAO AS C FROM CONTACT WHERE CONTAREDU = 4"), "CAIXA");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // The window stays in alteration after the failure, so the user can try again or cancel.
  EXPECT_EQ(j->Opcao(), "A");
}

} // namespace
