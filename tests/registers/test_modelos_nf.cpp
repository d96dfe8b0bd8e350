// The NF model register (its checks, modes, browse grid and deletion guard),
// the CST IPI choice dialog, the tax regime of a branch and the NCM validity
// check, on a real database.
#include "UApoioCadastros.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/modelosnf/UCadModeloNF.h"
#include "registers/modelosnf/UNcmController.h"
#include "registers/modelosnf/UValidaRegimeTributario.h"
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expected lists in the habilitados() checks keep this order, and QStringList equality is order
// sensitive, so a button moved here has to move in them too.
const QStringList kMnBotoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtOk", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};

// Fixture for the form tests. The form is driven through its buttons and fields, and the outcome
// is then read back from the database, the messages and the grid's dataset.
class MnModelosNF : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base setup comes first. MODELOSNF is then emptied, so row counts and grid contents
    // depend only on what each test inserts.
    TesteCadastro::SetUp();
    executar("delete from MODELOSNF");
  }
  // Covers the three states of POSSUICHAVE: 0 in '01', 1 in '55' and null in '2D'. Tests call it
  // before abreModelos(), so the rows already exist when the form opens.
  void cadastraModelos()
  {
    for (const char* t : {"insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('01', 'NOTA FISCAL', 0)",
                          "insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('55', 'NOTA FISCAL ELETRONICA', 1)",
                          "insert into MODELOSNF (MODELO, DESCRICAO) values ('2D', 'CUPOM FISCAL')"})
      executar(t);
  }
  TCadModeloNF* abreModelos() { return abre<TCadModeloNF>([] { return FJanelaUnica<TCadModeloNF>(); }); }
  // The cast is unchecked, so this is only meaningful while the window opened by abreModelos()
  // exists. Once the form has closed, test janela itself instead.
  TCadModeloNF* j() const { return static_cast<TCadModeloNF*>(janela.data()); }
  QCheckBox* chk() const { return janela->findChild<QCheckBox*>("chkPossuiChave"); }
  QString status() const { return j()->statusTexto(); }
  // The grid's rows as "code|description|SIM/NÃO".
  QStringList linhasGrade() const
  {
    QStringList r;
    // Reads the dataset behind the grid instead of painted cells, so the result doesn't depend on
    // column widths or scrolling.
    TDadosMemoria* d = j()->GridPesquisa()->dados();
    for (int i = 0; i < d->RecordCount(); ++i)
      r << d->valor(i, "MODELO").toString() + "|" + d->valor(i, "DESCRICAO").toString() + "|" +
             d->valor(i, "OPCAO").toString();
    return r;
  }
  // Takes a zero-based row. The focus has to move to the grid as well, because the tests follow
  // this with an Enter key that must reach the grid and not an edit field.
  void escolheNaGrade(int linha)
  {
    j()->GridPesquisa()->setRegistroAtual(linha);
    j()->GridPesquisa()->setFocus();
    processa();
  }
};

// ---------------------------------------------------------------- checks

struct TMnCasoCheck {
  // Object name of the button that starts the mode, looked up with bt().
  const char* modo;
  const char* codigo;
  const char* descricao;  // nullptr: only the code is left with Enter
  const char* mensagem;
  // Text left in the code field after the message: emptied when the code itself was refused, kept
  // when only the description was wrong.
  const char* codigoDepois;
};

class MnChecksModelo : public MnModelosNF, public ::testing::WithParamInterface<TMnCasoCheck> {};

// Each case enters a mode, leaves the code with Enter and, if a description is given, leaves that
// with Enter too. Exactly one message must result.
TEST_P(MnChecksModelo, MensagemECampoDepois)
{
  const TMnCasoCheck c = GetParam();
  cadastraModelos();
  abreModelos();
  bt(c.modo)->click();
  ed("Codigo")->setText(QString::fromUtf8(c.codigo));
  tecla(Qt::Key_Return, "\r");
  if (c.descricao) {
    // Focus reaching the description shows that the code was accepted. It is an ASSERT because the
    // next Enter would otherwise go to another control and blur the cause of the failure.
    ASSERT_EQ(foco(), ed("Descricao"));
    ed("Descricao")->setText(QString::fromUtf8(c.descricao));
    tecla(Qt::Key_Return, "\r");
  }
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(ed("Codigo")->text(), QString::fromUtf8(c.codigoDepois));
  // The three models from cadastraModelos() must still be there, with none added: no refused entry
  // may write or delete anything.
  EXPECT_EQ(contagem("select count(*) from MODELOSNF"), 3);
}

// Codes are normalised before the lookup: "1" becomes "01" and "2d" becomes "2D", so both collide
// with existing rows, while "99" and "7" match none. A description made only of spaces counts as
// blank, just like an empty one.
INSTANTIATE_TEST_SUITE_P(
  Tabela, MnChecksModelo,
  ::testing::Values(TMnCasoCheck{"BtInc", " ", nullptr, "Código não pode ficar em branco!", ""},
                    TMnCasoCheck{"BtInc", "55", nullptr, "Código já cadastrado.", ""},
                    TMnCasoCheck{"BtInc", "1", nullptr, "Código já cadastrado.", ""},
                    TMnCasoCheck{"BtInc", "2d", nullptr, "Código já cadastrado.", ""},
                    TMnCasoCheck{"BtCons", "99", nullptr, "Código não cadastrado.", ""},
                    TMnCasoCheck{"BtAlt", "99", nullptr, "Código não cadastrado.", ""},
                    TMnCasoCheck{"BtExc", "7", nullptr, "Código não cadastrado.", ""},
                    TMnCasoCheck{"BtInc", "65", "   ", "Descrição não pode ficar em branco.", "65"},
                    TMnCasoCheck{"BtAlt", "55", "", "Descrição não pode ficar em branco.", "55"}));

// Relies on SetUp() leaving MODELOSNF empty, so no model is inserted here. The parameter is the
// name of the button to click.
class MnTabelaVazia : public MnModelosNF, public ::testing::WithParamInterface<const char*> {};

TEST_P(MnTabelaVazia, RecusaOModo)
{
  abreModelos();
  bt(GetParam())->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe modelo de NF cadastrado."});
  // The refused click must leave the form idle: no mode is set and the code field stays locked.
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_FALSE(ed("Codigo")->isEnabled());
}

// BtInc is left out because inclusion has to work on an empty table; it is how the first model
// gets in.
INSTANTIATE_TEST_SUITE_P(Botoes, MnTabelaVazia, ::testing::Values("BtAlt", "BtExc", "BtCons"));

// ---------------------------------------------------------------- modes

TEST_F(MnModelosNF, InclusaoCompletaOCodigoComZerosEGrava)
{
  abreModelos();
  // The buttons are enabled even though the table is empty. The refusal for lack of models comes
  // on the click, not by disabling them.
  EXPECT_EQ(habilitados(kMnBotoes), (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtSair"}));
  EXPECT_FALSE(bt("BtLista")->isVisible());
  EXPECT_FALSE(bt("BtPesq")->isVisible());
  bt("BtInc")->click();
  EXPECT_EQ(status(), "Inclusão");
  EXPECT_EQ(foco(), ed("Codigo"));
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_TRUE(chk()->isEnabled());
  // Typed key by key. On Enter the code is padded with a zero to two characters, so "1" turns into
  // "01".
  digita("1");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ed("Codigo")->text(), "01");
  EXPECT_EQ(foco(), ed("Descricao"));
  digita("nota");
  EXPECT_EQ(ed("Descricao")->text(), "NOTA");
  chk()->setChecked(true);
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  // In SQL, joining with a null gives null, so this comparison also proves that neither column was
  // left empty.
  EXPECT_EQ(valor("select DESCRICAO || '|' || POSSUICHAVE from MODELOSNF where MODELO = '01'").toString(), "NOTA|1");
  EXPECT_EQ(linhasGrade(), QStringList{"01|NOTA|SIM"});
  // Ready for the next model.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("Codigo")->text(), "");
  EXPECT_FALSE(chk()->isChecked());
  // Padding and upper case apply together: "a" is stored as "0A".
  ed("Codigo")->setText("a");
  tecla(Qt::Key_Return, "\r");
  ed("Descricao")->setText("AVULSA");
  bt("BtOk")->click();
  // The -1 stands in for null, so the expected 0 shows that an unchecked box is written as an
  // explicit 0 and not left null as in the '2D' row of cadastraModelos().
  EXPECT_EQ(valor("select coalesce(POSSUICHAVE, -1) from MODELOSNF where MODELO = '0A'").toInt(), 0);
}

TEST_F(MnModelosNF, AlteracaoPeloCodigoLiberaOsCamposEGrava)
{
  cadastraModelos();
  abreModelos();
  bt("BtAlt")->click();
  EXPECT_EQ(status(), "Alteração");
  // In alteration the other fields stay locked until a code has been found, so there is nothing to
  // edit before a row is loaded.
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  ed("Codigo")->setText("55");
  tecla(Qt::Key_Return, "\r");
  // Once the row is loaded its key is locked, so the save goes to the same model that was read.
  EXPECT_FALSE(ed("Codigo")->isEnabled());
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  EXPECT_EQ(ed("Descricao")->text(), "NOTA FISCAL ELETRONICA");
  EXPECT_TRUE(chk()->isChecked());
  ed("Descricao")->setText("NF-E");
  chk()->setChecked(false);
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCRICAO || '|' || POSSUICHAVE from MODELOSNF where MODELO = '55'").toString(), "NF-E|0");
  // An alteration started from the code stays in its mode after saving and asks for the next code.
  // One started while browsing returns to browsing instead.
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(ed("Codigo")->isEnabled());
  EXPECT_EQ(ed("Codigo")->text(), "");
  // The grid must show the new values without the form being reopened.
  EXPECT_TRUE(linhasGrade().contains("55|NF-E|NÃO"));
}

TEST_F(MnModelosNF, AlteracaoDeModeloExcluidoNoIntervaloMostraAFalha)
{
  cadastraModelos();
  abreModelos();
  bt("BtAlt")->click();
  ed("Codigo")->setText("55");
  tecla(Qt::Key_Return, "\r");
  // Removes the row after the form has loaded it, as another user might, so the save finds nothing
  // to update.
  executar("delete from MODELOSNF where MODELO = '55'");
  ed("Descricao")->setText("OUTRA");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Ocorreu um erro durante a alteração dos dados:\r"
                                          "O modelo 55 foi excluído por outro usuário."});
  // The failed save keeps the form in alteration mode, and the count below is 3 - 1 = 2, so the
  // lost model was not inserted again.
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_EQ(contagem("select count(*) from MODELOSNF"), 2);
}

TEST_F(MnModelosNF, GradeMostraSimNaoEConsultaNavegaEmCirculo)
{
  cadastraModelos();
  abreModelos();
  // Rows are ordered by code as text, which puts "2D" between "01" and "55". The row numbers used
  // by the browsing and deletion tests depend on this order.
  EXPECT_EQ(linhasGrade(), (QStringList{"01|NOTA FISCAL|NÃO", "2D|CUPOM FISCAL|NÃO", "55|NOTA FISCAL ELETRONICA|SIM"}));
  escolheNaGrade(2);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(status(), "Consulta");
  EXPECT_EQ(ed("Codigo")->text(), "55");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  EXPECT_EQ(foco(), bt("BtProximo"));
  // While browsing, the current record can be altered or deleted directly. BtInc, BtCons and BtOk
  // are off until the browsing is cancelled.
  EXPECT_EQ(habilitados(kMnBotoes), (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}));
  bt("BtProximo")->click();  // past the last: the first
  EXPECT_EQ(ed("Codigo")->text(), "01");
  bt("BtProximo")->click();
  EXPECT_EQ(ed("Codigo")->text(), "2D");
  EXPECT_EQ(ed("Descricao")->text(), "CUPOM FISCAL");
  EXPECT_FALSE(chk()->isChecked());  // empty POSSUICHAVE
  // The first click goes from "2D" back to "01"; the second one wraps round to "55".
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();  // before the first: the last
  EXPECT_EQ(ed("Codigo")->text(), "55");
  // Esc while browsing goes back to idle, not closing.
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(janela);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(ed("Codigo")->text(), "");
}

TEST_F(MnModelosNF, ConsultaPeloCodigoEAlteracaoVoltaANavegar)
{
  cadastraModelos();
  abreModelos();
  // F5 enters consultation just as BtCons does. With a code typed, BtOk then does the work that
  // Enter does in the other tests.
  tecla(Qt::Key_F5);
  EXPECT_EQ(status(), "Consulta");
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  ed("Codigo")->setText("1");
  bt("BtOk")->click();
  EXPECT_EQ(ed("Codigo")->text(), "01");
  EXPECT_EQ(ed("Descricao")->text(), "NOTA FISCAL");
  EXPECT_EQ(habilitados(kMnBotoes), (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}));
  // The record is already on screen, so the alteration skips the code step and goes straight to
  // the description.
  bt("BtAlt")->click();
  EXPECT_FALSE(ed("Codigo")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  ed("Descricao")->setText("MODELO 1");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCRICAO from MODELOSNF where MODELO = '01'").toString(), "MODELO 1");
  // Saving returns to browsing on the same record and shows the new description, unlike an
  // alteration started by typing a code.
  EXPECT_EQ(status(), "Consulta");
  EXPECT_EQ(ed("Descricao")->text(), "MODELO 1");
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->Opcao(), "");
  tecla(Qt::Key_Escape);  // idle: closes
  // Lets pending events run, so the window is really gone before janela is checked.
  processa();
  EXPECT_FALSE(janela);
}

TEST_F(MnModelosNF, NivelUmSoConsultaENavega)
{
  cadastraModelos();
  // Has to be set before the form opens, since the buttons are checked right after opening.
  nivel = "1";
  abreModelos();
  EXPECT_EQ(habilitados(kMnBotoes), (QStringList{"BtCons", "BtSair"}));
  EXPECT_EQ(foco(), bt("BtCons"));
  // The shortcut must respect the user's level as the buttons do: F2 starts no mode here.
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->Opcao(), "");
  TGradeDados* g = j()->GridPesquisa();
  // Row 1 is "2D" in code order. visualRect() gives viewport coordinates, which is why the clicks
  // are sent to the viewport and not to the grid.
  const QRect celula = g->visualRect(g->model()->index(1, 0));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(ed("Codigo")->text(), "2D");
  EXPECT_EQ(j()->Opcao(), "P");
  // Compared with a full level, BtAlt and BtExc are missing while browsing, so this level can only
  // move through the records.
  EXPECT_EQ(habilitados(kMnBotoes), (QStringList{"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}));
}

// ---------------------------------------------------------------- deletion

struct TMnCasoUso {
  // Becomes part of the test name, so GoogleTest accepts only letters, digits and underscores, and
  // it must be unique in the table.
  const char* nome;
  const char* ddl;     // nullptr: nothing to create
  const char* insert;  // the invoice that uses model 55
};

class MnExclusaoEmUso : public MnModelosNF, public ::testing::WithParamInterface<TMnCasoUso> {};

// The check for use must come before the confirmation: the message about use is the only one
// allowed, the model stays and the form remains in deletion mode.
TEST_P(MnExclusaoEmUso, RecusadaAntesDaPergunta)
{
  const TMnCasoUso c = GetParam();
  cadastraModelos();
  if (c.ddl) executar(c.ddl);
  executar(c.insert);
  abreModelos();
  bt("BtExc")->click();
  EXPECT_EQ(status(), "Exclusão");
  // With a yes ready, a question asked by mistake would add a second message and let the deletion
  // go ahead, so the checks below would catch it.
  mensagens->responder(true);  // never asked
  ed("Codigo")->setText("55");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Este Modelo está sendo utilizado, não é possível excluí-lo!"});
  EXPECT_EQ(contagem("select count(*) from MODELOSNF where MODELO = '55'"), 1);
  EXPECT_EQ(j()->Opcao(), "E");
}

// One case for each invoice table that blocks the deletion: outgoing notes in NFSAIDC and incoming
// ones in NFENTRC. Either reference alone is enough.
INSTANTIATE_TEST_SUITE_P(
  Origens, MnExclusaoEmUso,
  ::testing::Values(TMnCasoUso{"NotaDeSaida", nullptr,
                               "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, MODELO, CODCLIENTE) values ('01', '00000010', '1', '55', '')"},
                    TMnCasoUso{"NotaDeEntrada", nullptr,
                               "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO) "
                               "values ('01', '000001', '123', '1', '55')"}),
  [](const ::testing::TestParamInfo<TMnCasoUso>& i) { return std::string(i.param.nome); });

TEST_F(MnModelosNF, ExclusaoPerguntaENaoOuSimDecidem)
{
  cadastraModelos();
  // This invoice uses model '01', not '55'. The check must look at the model being deleted, not at
  // whether invoices exist at all.
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, MODELO, CODCLIENTE) values ('01', '00000010', '1', '01', '')");
  abreModelos();
  bt("BtExc")->click();
  mensagens->responder(false);
  ed("Codigo")->setText("55");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão deste modelo?"});
  EXPECT_EQ(contagem("select count(*) from MODELOSNF where MODELO = '55'"), 1);
  // After a no, the code is cleared and focused, ready for another one. The same code can be typed
  // again and confirmed.
  EXPECT_EQ(ed("Codigo")->text(), "");
  EXPECT_EQ(foco(), ed("Codigo"));
  mensagens->responder(true);
  ed("Codigo")->setText("55");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(contagem("select count(*) from MODELOSNF where MODELO = '55'"), 0);
  EXPECT_EQ(linhasGrade(), (QStringList{"01|NOTA FISCAL|NÃO", "2D|CUPOM FISCAL|NÃO"}));
  EXPECT_EQ(j()->Opcao(), "E");
}

TEST_F(MnModelosNF, ExclusaoNavegandoExcluiNaHoraEFalhaVoltaAtras)
{
  cadastraModelos();
  executar("create exception MN_BLOQUEIO 'modelo bloqueado'");
  // The trigger refuses only '01', so the same test sees '2D' deleted normally and then a deletion
  // that fails in the database.
  executar("create trigger MN_BLOQUEIA for MODELOSNF before delete as begin "
           "if (old.MODELO = '01') then exception MN_BLOQUEIO; end");
  abreModelos();
  escolheNaGrade(1);
  tecla(Qt::Key_Return, "\r");
  ASSERT_EQ(ed("Codigo")->text(), "2D");
  mensagens->responder(true);
  // While browsing, the record on screen is the target, so the question comes at once and no code
  // is typed.
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão deste modelo?"});
  EXPECT_EQ(contagem("select count(*) from MODELOSNF where MODELO = '2D'"), 0);
  EXPECT_EQ(linhasGrade(), (QStringList{"01|NOTA FISCAL|NÃO", "55|NOTA FISCAL ELETRONICA|SIM"}));
  EXPECT_EQ(status(), "Consulta");
  // A refused statement: nothing deleted, the cause shown.
  escolheNaGrade(0);
  tecla(Qt::Key_Return, "\r");
  ASSERT_EQ(ed("Codigo")->text(), "01");
  mensagens->responder(true);
  bt("BtExc")->click();
  const QStringList m = novasMensagens();
  // The question comes first and the error second. This is an ASSERT because m[1] is read next and
  // must exist.
  ASSERT_EQ(m.size(), 2);
  EXPECT_TRUE(m[1].startsWith("Ocorreu um erro durante a exclusão dos dados:\r")) << m[1].toStdString();
  EXPECT_TRUE(m[1].contains("modelo bloqueado")) << m[1].toStdString();
  // Three models less the deleted '2D' leaves two, so the refused '01' is still stored. It also
  // stays on screen.
  EXPECT_EQ(contagem("select count(*) from MODELOSNF"), 2);
  EXPECT_EQ(ed("Codigo")->text(), "01");
}

// ---------------------------------------------------------------- CST IPI

class MnCstIpi : public TesteCadastro {
protected:
  // Any existing rows are removed first, so that list rows 0, 1 and 2 are exactly codes 00, 49 and
  // 50.
  void cadastraCst()
  {
    executar("delete from CST_IPI");
    for (const char* t : {"insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('00', 'ENTRADA COM RECUPERACAO')",
                          "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('49', 'OUTRAS ENTRADAS')",
                          "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('50', 'SAIDA TRIBUTADA')"})
      executar(t);
  }
  // Runs the choice with the dialog driven by `acao`.
  QString seleciona(const std::function<void(TfrmSelCstIpi*)>& acao)
  {
    // Replaces the modal loop so the dialog never waits for a user. It is shown, its lines are
    // recorded before the action can change anything, and the action then plays the user.
    TExecutorModal::setExecutor([&](QDialog* d) {
      ++exibicoes;
      d->show();
      processa();
      auto* dlg = qobject_cast<TfrmSelCstIpi*>(d);
      linhas.clear();
      for (int i = 0; i < dlg->chkListCstIpi()->count(); ++i) linhas << dlg->chkListCstIpi()->item(i)->text();
      acao(dlg);
      processa();
      // An action that leaves the dialog open counts as a cancel, so a test can't hang on it.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    return TfrmSelCstIpi::Selecionar(TConexoesPrograma::get()->CnOrvalis());
  }
  static void marca(TfrmSelCstIpi* d, int linha)
  {
    QListWidget* l = d->chkListCstIpi();
    l->setCurrentRow(linha);
    l->item(linha)->setCheckState(Qt::Checked);
  }
  static void ok(TfrmSelCstIpi* d) { d->findChild<QPushButton*>("btnOk")->click(); }
  // Counts the times the dialog was shown, adding up over several calls in a test, whereas linhas
  // is refilled at each showing.
  int exibicoes = 0;
  QStringList linhas;
};

TEST_F(MnCstIpi, TabelaVaziaVoltaSemMostrar)
{
  executar("delete from CST_IPI");
  EXPECT_EQ(seleciona([](TfrmSelCstIpi*) {}), "");
  // With no codes to offer, the empty result must come without the dialog being run at all.
  EXPECT_EQ(exibicoes, 0);
}

TEST_F(MnCstIpi, EscolhaUnicaOkEsc)
{
  cadastraCst();
  QStringList avisos;
  // The callback holds a reference to the local avisos, so it must be removed before the test
  // ends, as the last statement does.
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { avisos << l; });
  // A second check unchecks the first; Ok returns the code.
  EXPECT_EQ(seleciona([](TfrmSelCstIpi* d) {
              marca(d, 0);
              marca(d, 2);
              EXPECT_EQ(d->chkListCstIpi()->item(0)->checkState(), Qt::Unchecked);
              ok(d);
            }),
            "50");
  EXPECT_EQ(linhas, (QStringList{"00 - ENTRADA COM RECUPERACAO", "49 - OUTRAS ENTRADAS", "50 - SAIDA TRIBUTADA"}));
  // The title is reported once, for the one selection made so far.
  EXPECT_EQ(avisos, QStringList{"Seleção de CST IPI"});
  // Nothing checked: Ok gives nothing.
  EXPECT_EQ(seleciona([](TfrmSelCstIpi* d) { ok(d); }), "");
  // A click on a line unchecks the others.
  EXPECT_EQ(seleciona([](TfrmSelCstIpi* d) {
              marca(d, 1);
              QListWidget* l = d->chkListCstIpi();
              // Clicks the middle of the line, not its check box. Row 1 loses its check and row 0
              // doesn't gain one, so Ok returns an empty string.
              QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
              EXPECT_EQ(l->item(1)->checkState(), Qt::Unchecked);
              ok(d);
            }),
            "");
  // Esc and Cancelar give nothing even with a code checked.
  EXPECT_EQ(seleciona([](TfrmSelCstIpi* d) {
              marca(d, 1);
              QTest::keyClick(d, Qt::Key_Escape);
            }),
            "");
  EXPECT_EQ(seleciona([](TfrmSelCstIpi* d) {
              marca(d, 1);
              d->findChild<QPushButton*>("btnCancelar")->click();
            }),
            "");
  TServicosJanelas::setAvisoExibicao({});
}

TEST_F(MnCstIpi, FalhaDaConsultaVemComACausa)
{
  executar("drop table CST_IPI");
  const QString m = mensagemDe([] { TfrmSelCstIpi::Selecionar(TConexoesPrograma::get()->CnOrvalis()); });
  // Only the fixed opening and the final EBancoDados are compared. The text between them comes
  // from the database and may vary.
  EXPECT_TRUE(m.startsWith("Houve um problema ao consultar os CST IPI cadastrados.\r")) << m.toStdString();
  EXPECT_TRUE(m.endsWith("\rEBancoDados")) << m.toStdString();
}

// ---------------------------------------------------------------- tax regime

struct TMnCasoRegime {
  const char* nome;
  const char* regime;       // FILIAIS.REGIMETRIBUTARIO (nullptr: null)
  const char* forma;        // FILIAIS.FORMAAPURACAOLPRESUMIDO as SQL ("null", "0", "1")
  const char* codRegNFe;    // PARANFE.CODREGTRIBUT (nullptr: no PARANFE row)
  const char* sped;         // PARAMSPED REGIMECONTABIL,APURACAOLUCROPRES as SQL (nullptr: no row)
  // Codes as the cases show them: 1 Simples, 2 real profit, 3 presumed profit on cash, 4 presumed
  // profit on accrual, 5 Simples with NF-e regime 2, and 0 when no regime can be found.
  int esperado;
};

class MnRegimeTributario : public TesteCadastro, public ::testing::WithParamInterface<TMnCasoRegime> {};

TEST_P(MnRegimeTributario, CodigoDoRegime)
{
  const TMnCasoRegime c = GetParam();
  // The regime is quoted here, or written as null, while forma goes in as raw SQL. That is why the
  // cases can say "null" without it becoming text.
  executar(QString("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, REGIMETRIBUTARIO, FORMAAPURACAOLPRESUMIDO) "
                   "values ('02', 'FILIAL DOIS', %1, %2)")
             .arg(c.regime ? QString("'%1'").arg(c.regime) : QString("null"), c.forma));
  if (c.codRegNFe) executar(QString("insert into PARANFE (CODEMPRESA, CODREGTRIBUT) values ('02', '%1')").arg(c.codRegNFe));
  if (c.sped) executar(QString("insert into PARAMSPED (CODEMPRESA, REGIMECONTABIL, APURACAOLUCROPRES) values ('02', %1)").arg(c.sped));
  // Another branch's parameters never count.
  executar("insert into PARAMSPED (CODEMPRESA, REGIMECONTABIL, APURACAOLUCROPRES) values ('01', 'R', 'C')");
  // These rows would change results if the branch filter were lost: SimplesSemParametrosNFe would
  // give 5 instead of 1, and SemRegimeNemSped would give 2 instead of 0.
  executar("insert into PARANFE (CODEMPRESA, CODREGTRIBUT) values ('01', '2')");
  EXPECT_EQ(TValidaRegimeTributario::regimeFilial(conexao(), "02"), c.esperado);
}

// The branch's own regime wins, and PARAMSPED counts only when that is null or blank. The NF-e
// code matters only for letters other than P and R: "X" with 2 gives 5, "R" with 2 stays 2. A
// missing form differs by source: P without a form gives 3 from the branch but 4 from PARAMSPED.
INSTANTIATE_TEST_SUITE_P(
  Tabela, MnRegimeTributario,
  ::testing::Values(TMnCasoRegime{"SimplesSemParametrosNFe", "S", "null", nullptr, nullptr, 1},
                    TMnCasoRegime{"SimplesComRegimeNFe2", "S", "null", "2", nullptr, 5},
                    TMnCasoRegime{"SimplesComRegimeNFe1", "S", "null", "1", nullptr, 1},
                    TMnCasoRegime{"SimplesComRegimeNFe3", "S", "null", "3", nullptr, 1},
                    TMnCasoRegime{"OutraLetraComRegimeNFe2", "X", "null", "2", nullptr, 5},
                    TMnCasoRegime{"PresumidoCaixa", "P", "0", nullptr, nullptr, 3},
                    TMnCasoRegime{"PresumidoSemForma", "P", "null", nullptr, nullptr, 3},
                    TMnCasoRegime{"PresumidoCompetencia", "P", "1", nullptr, nullptr, 4},
                    TMnCasoRegime{"Real", "R", "1", "2", "'P', 'C'", 2},
                    TMnCasoRegime{"FilialIgnoraSped", "S", "null", nullptr, "'R', 'C'", 1},
                    TMnCasoRegime{"SemRegimeNemSped", nullptr, "null", nullptr, nullptr, 0},
                    TMnCasoRegime{"BrancoSemSped", " ", "null", "2", nullptr, 0},
                    TMnCasoRegime{"SpedPresumidoCaixa", nullptr, "null", nullptr, "'P', 'C'", 3},
                    TMnCasoRegime{"SpedPresumidoCompetencia", nullptr, "null", nullptr, "'P', 'A'", 4},
                    TMnCasoRegime{"SpedPresumidoSemApuracao", nullptr, "null", nullptr, "'P', null", 4},
                    TMnCasoRegime{"SpedReal", nullptr, "null", nullptr, "'R', null", 2},
                    TMnCasoRegime{"SpedOutro", nullptr, "null", nullptr, "'X', 'C'", 0},
                    TMnCasoRegime{"SpedVazio", nullptr, "null", nullptr, "null, null", 0}),
  [](const ::testing::TestParamInfo<TMnCasoRegime>& i) { return std::string(i.param.nome); });

// A TEST_F on this fixture runs once and has no parameter, so GetParam() must not be called in it.
TEST_F(MnRegimeTributario, FilialInexistenteSemSpedEZero)
{
  EXPECT_EQ(TValidaRegimeTributario::regimeFilial(conexao(), "09"), 0);
}

// ---------------------------------------------------------------- NCM

struct TMnCasoNcm {
  const char* nome;
  const char* codigo;
  // Second argument of validarNcm(). With false the verdict is the same, but no box may appear.
  bool mensagens;
  bool valido;
  const char* mensagem;  // nullptr: no box
};

class MnValidaNcm : public TesteCadastro, public ::testing::WithParamInterface<TMnCasoNcm> {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("delete from NCM");
    // NCM is numeric, so 01012100 is stored as 1012100. The limits use TODAY, YESTERDAY and
    // TOMORROW, which the database works out at run time, so the cases don't expire. One row each
    // covers no end, ending today, ended yesterday and starting tomorrow.
    for (const char* t :
         {"insert into NCM (ID, NCM, DT_INICIO_VIGENCIA, DT_FIM_VIGENCIA, UTRIB) values (1, 22030000, '2020-01-01', null, 'L')",
          "insert into NCM (ID, NCM, DT_INICIO_VIGENCIA, DT_FIM_VIGENCIA) values (2, 1012100, '2020-01-01', cast('TODAY' as date))",
          "insert into NCM (ID, NCM, DT_INICIO_VIGENCIA, DT_FIM_VIGENCIA) values (3, 84713012, '2020-01-01', cast('YESTERDAY' as date))",
          "insert into NCM (ID, NCM, DT_INICIO_VIGENCIA, DT_FIM_VIGENCIA) values (4, 39269090, cast('TOMORROW' as date), null)"})
      executar(t);
  }
};

TEST_P(MnValidaNcm, ResultadoEMensagem)
{
  const TMnCasoNcm c = GetParam();
  EXPECT_EQ(TNcmController::get()->validarNcm(QString::fromUtf8(c.codigo), c.mensagens), c.valido);
  EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
}

// Codes are compared as numbers, so "01012100" and "1012100" find the same row. The end date is
// inclusive: today still passes, yesterday doesn't. The start date is not checked, so a code
// starting tomorrow passes. "00" and blank pass without any row, spaces around them being ignored,
// while text that isn't a number is refused.
INSTANTIATE_TEST_SUITE_P(
  Tabela, MnValidaNcm,
  ::testing::Values(
    TMnCasoNcm{"SemFimDeVigencia", "22030000", true, true, nullptr},
    TMnCasoNcm{"FimHojeAindaVale", "01012100", true, true, nullptr},
    TMnCasoNcm{"ZerosAEsquerdaNaoImportam", "1012100", true, true, nullptr},
    TMnCasoNcm{"InicioFuturoNaoEOlhado", "39269090", true, true, nullptr},
    TMnCasoNcm{"FimOntemForaDaVigencia", "84713012", true, false, "Código NCM 84713012 está fora da vigência."},
    TMnCasoNcm{"ForaDaVigenciaSemMensagem", "84713012", false, false, nullptr},
    TMnCasoNcm{"NaoListado", "12345678", true, false,
               "Código NCM 12345678 é inválido.\rVerifique se foi digitado corretamente ou se foi descontinuado.\r"
               "Se precisar, procure a contabilidade."},
    TMnCasoNcm{"NaoListadoSemMensagem", "12345678", false, false, nullptr},
    TMnCasoNcm{"TextoNaoNumerico", "2203' OR '1'='1", false, false, nullptr},
    TMnCasoNcm{"DoisZeros", "00", true, true, nullptr},
    TMnCasoNcm{"DoisZerosComEspacos", " 00 ", true, true, nullptr},
    TMnCasoNcm{"Vazio", "   ", true, true, nullptr}),
  [](const ::testing::TestParamInfo<TMnCasoNcm>& i) { return std::string(i.param.nome); });

TEST_F(MnValidaNcm, TabelaVaziaOuAusenteAceitaTudo)
{
  EXPECT_TRUE(TNcmController::get()->tabelaNcmPreenchida());
  executar("delete from NCM");
  EXPECT_FALSE(TNcmController::get()->tabelaNcmPreenchida());
  // The same code is refused when the table has rows. With nothing to compare against, every code
  // is accepted and no message is shown.
  EXPECT_TRUE(TNcmController::get()->validarNcm("12345678", true));
  // A missing table must act like an empty one instead of raising a database error. The changing
  // answers also show that tabelaNcmPreenchida() looks at the table again on each call.
  executar("drop table NCM");
  EXPECT_FALSE(TNcmController::get()->tabelaNcmPreenchida());
  EXPECT_TRUE(TNcmController::get()->validarNcm("12345678", true));
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(MnValidaNcm, BuscaDevolveALinha)
{
  // The caller owns the returned object. A code that isn't in the table gives a null pointer, so
  // test it before use, as the ASSERT below does.
  const std::unique_ptr<TNcm> n = TNcmController::get()->buscarNcm("22030000");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Id, 1);
  EXPECT_EQ(n->Ncm, 22030000);
  EXPECT_EQ(n->Utrib, "L");
  EXPECT_EQ(n->Dt_inicio_vigencia.date(), QDate(2020, 1, 1));
  // A null end date in the database arrives as an invalid date, which means the code has no end of
  // validity.
  EXPECT_FALSE(n->Dt_fim_vigencia.isValid());
  EXPECT_FALSE(TNcmController::get()->buscarNcm("99999999"));
}

} // namespace
