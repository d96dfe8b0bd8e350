// The operation type's CFOP fields driven as the user does (typed, left with
// Enter, checked again by Ok) against table CFOP; who may open the CFOP
// register from the button beside them; and the ledger accounts per branch
// entered on the SPED tab (added, replaced, deleted, stored with the type).
#include "UApoioTipoOperacao.h"
#include "UGestosUsuario.h"
#include "registers/cfop/UFCdCFOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UCamposCfopTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Nine characters: four blanks, the slash, four blanks. A CFOP field left with nothing typed shows
// this text, while a field emptied by a refusal holds a truly empty string, so the tables below
// must not mix the two.
const QString kTkVazio = QStringLiteral("    /    ");
// Taken from the program's own function, so this text follows the program if it is reworded. The
// other messages here are spelled out, and a change of wording, accent or carriage return in the
// program makes the comparisons fail.
const QString kTk5929 = FMensagemCfop5929();
const QString kTkVendaPrimeiro =
  QStringLiteral("Primeiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
const QString kTkVendaSegundo =
  QStringLiteral("Segundo CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
const QString kTkEntradaPrimeiro =
  QStringLiteral("Primeiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
const QString kTkVendaTerceiro =
  QStringLiteral("Terceiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
const QString kTkEntradaTerceiro =
  QStringLiteral("Terceiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
const QString kTkVendaQuarto =
  QStringLiteral("Quarto CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
const QString kTkRepetida = QStringLiteral(
  "Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar estes campos corretamente.");
const QString kTkUseOCampoAcima = QStringLiteral("Caso deseje entrar com dois ou mais CFOPs, utilize o campo acima.");
const QString kTkSoMestre = QStringLiteral(
  "Só os usuários MESTRE ou ADMIN podem acessar este cadastro através\rdeste botão. No menu principal dos Livros "
  "Fiscais outros usuários\rliberados também poderão fazê-lo!");

// Builds the warning for a CFOP repeated inside the first field, with the code between quotes. A
// repetition found while leaving the second field has its own text, kTkRepetida, which does not
// name the code.
QString tkDuasVezes(const char* cfop)
{
  return QStringLiteral("Você está utilizando a Natureza de Operação \"") + QString::fromLatin1(cfop) +
         QStringLiteral("\" duas vezes. Favor informar este campo corretamente.");
}

// The caller passes the opening words up to and including the opening quote, because the first
// field writes "A Natureza de Operação" and the second "A natureza de operação". That part goes
// through fromUtf8 since it has accents; the code is plain digits, so Latin-1 is enough for it.
QString tkNaoCadastrada(const char* inicio, const char* cfop)
{
  return QString::fromUtf8(inicio) + QString::fromLatin1(cfop) +
         QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza de "
                        "operação que já esteja cadastrada.");
}

class TkCamposCfop : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // The codes 5103 and 6103 are left out on purpose, as the cases for unregistered CFOPs depend
    // on their absence. 9102 is registered, so when it is refused the cause is its first digit and
    // not a missing row. Adding or removing a code here changes what the tables below prove.
    for (const char* c : {"5101", "6101", "5102", "6102", "1102", "2102", "9102", "5929", "6929", "5206", "6206",
                          "1949", "5949", "5601", "5602"})
      executar(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('%1', 'CFOP %1')").arg(QString::fromLatin1(c)));
  }
  // A new type in Inclusão, of the kind given.
  void tkInclusao()
  {
    abreTipos();
    bt("BtInc")->click();
    // The result is dropped so that messages raised by opening the window and starting the
    // inclusion are not counted against the first case.
    novasMensagens();
  }
  void tkTipo(const char* tipo)
  {
    // The button's position is the kind's position in the program's own order. A kind that is not
    // in that list gives -1, which is no button, so callers must pass a listed one.
    const int i = int(FTiposOperacaoOrdem().indexOf(QString::fromLatin1(tipo)));
    j()->TpOperacao->botao(i)->click();
    novasMensagens();
  }
  // The text typed key by key into a field, then Enter.
  void tkDigitaEEnter(QLineEdit* campo, const char* texto)
  {
    // The order matters: digita takes no target and so needs the field to have the focus already,
    // and the clearing removes what the previous case left. Typing key by key lets the field's own
    // filter act, as with "51x02", which setText would not exercise in the same way.
    campo->clear();
    campo->setFocus();
    digita(QString::fromLatin1(texto));
    teclaEm(campo, Qt::Key_Return, "\r");
  }
};

// ------------------------------------------------------------------ the first field

struct TkCasoCampo {
  // The kind's code, not its button position; tkTipo turns it into one.
  const char* tipo;
  const char* nop2;    // the second field before the first is left
  const char* digitado;
  // Compared exactly, padding included: one CFOP alone is expected as "5102/    ", with the second
  // half as four blanks.
  QString texto;       // the first field afterwards
  QString aviso;       // the warning shown (empty: none)
};

TEST_F(TkCamposCfop, PrimeiroCampoDigitadoNormalizadoOuRecusadoComOAvisoExato)
{
  tkInclusao();
  // A repeated or unregistered CFOP, or 5929 and 6929 mixed with another code, empties the field.
  // A wrong first digit warns but keeps the text, so "5102/1102" stays as typed. "/6102" fails as
  // the first CFOP because its first half is blank. The code 9102 passes for kinds 1 and 9 and is
  // refused for 2 and A, the latter with the message for entries.
  const TkCasoCampo casos[] = {
    {"2", "", "5102/6102", "5102/6102", {}},
    {"2", "", "5102", "5102/    ", {}},
    {"2", "", "51026102", "5102/6102", {}},
    {"2", "", "51x02", "5102/    ", {}},  // only digits, spaces and the slash are typed
    {"2", "", "5102/5102", "", tkDuasVezes("5102")},
    {"2", "", "/6102", "    /6102", kTkVendaPrimeiro},
    {"2", "", "", kTkVazio, QStringLiteral("O campo \"CFOP\" não pode ficar em branco.")},
    {"2", "", "5103", "", tkNaoCadastrada("A Natureza de Operação \"", "5103")},
    {"2", "", "5102/6103", "", tkNaoCadastrada("A Natureza de Operação \"", "6103")},
    {"2", "", "5102/1102", "5102/1102", kTkVendaSegundo},
    {"2", "", "9102", "9102/    ", kTkVendaPrimeiro},
    {"1", "", "9102", "9102/    ", {}},
    {"9", "", "1102", "1102/    ", {}},
    {"9", "", "5102", "5102/    ", kTkEntradaPrimeiro},
    {"9", "", "9102", "9102/    ", {}},
    {"A", "", "9102", "9102/    ", kTkEntradaPrimeiro},
    {"2", "", "5929/5102", "", kTk5929},
    {"2", "", "5102/6929", "", kTk5929},
    {"2", "", "5929", "5929/    ", {}},
    {"2", "", "5929/6929", "5929/6929", {}},
  };
  for (const TkCasoCampo& c : casos) {
    // One window serves the whole table, so each row sets the kind and the second field again
    // before typing; otherwise a row would be judged with the state of the one before it.
    tkTipo(c.tipo);
    j()->NOP2->setText(QString::fromLatin1(c.nop2));
    tkDigitaEEnter(j()->NOP, c.digitado);
    const QStringList avisos = novasMensagens();
    // The whole list is compared, so a row fails on a missing warning and also on a second one
    // shown after the expected one.
    EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.tipo << " " << c.digitado;
    EXPECT_EQ(j()->NOP->text(), c.texto) << c.tipo << " " << c.digitado;
    // After a warning the user must be back on the first tab with the cursor in the field to
    // correct it. Accepted rows are not checked for this, as Enter may then move the focus on.
    if (!c.aviso.isEmpty()) {
      EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabDadInic) << c.digitado;
      EXPECT_EQ(foco(), j()->NOP) << c.digitado;
    }
  }
}

// Leaving the second field compares it with the first as well as with the register. Its halves
// count as the third and fourth CFOP, which is why the messages here say "Terceiro" and "Quarto".
TEST_F(TkCamposCfop, SegundoCampoConfereComOPrimeiroECadastro)
{
  tkInclusao();
  struct Caso {
    const char* tipo;
    const char* nop;
    const char* digitado;
    QString texto;  // the second field afterwards
    QString aviso;
    // Object name of the field that must have the cursor after a warning. In rows with no warning
    // it is not compared.
    const char* foco;
  };
  // A blank second field passes in silence, unlike a blank first one. With "5102" alone above,
  // typing 6102 here is refused and the cursor goes up to NOP, whose second half is still free. A
  // repetition is refused both against the first field ("5102") and inside this one ("5101/5101").
  // In "5101/1102" the third CFOP is good, so the message names the fourth.
  const Caso casos[] = {
    {"2", "5102/6102", "5101/6101", "5101/6101", {}, "NOP2"},
    {"2", "5102/6102", "5101", "5101/    ", {}, "NOP2"},
    {"2", "5102/6102", "", kTkVazio, {}, "NOP2"},  // silent
    {"2", "5102", "6102", "", kTkUseOCampoAcima, "NOP"},
    {"2", "5929", "5102", "", kTk5929, "NOP2"},
    {"2", "5102/6102", "5929", "", kTk5929, "NOP2"},
    {"2", "5102/6102", "5102", "", kTkRepetida, "NOP2"},
    {"2", "5102/6102", "5101/5101", "", kTkRepetida, "NOP2"},
    {"2", "5102/6102", "5103", "", tkNaoCadastrada("A natureza de operação \"", "5103"), "NOP2"},
    {"2", "5102/6102", "1102", "1102/    ", kTkVendaTerceiro, "NOP2"},
    {"2", "5102/6102", "/5101", "    /5101", kTkVendaTerceiro, "NOP2"},
    {"2", "5102/6102", "5101/1102", "5101/1102", kTkVendaQuarto, "NOP2"},
    {"9", "1102/2102", "9102", "9102/    ", kTkEntradaTerceiro, "NOP2"},
  };
  for (const Caso& c : casos) {
    tkTipo(c.tipo);
    // The first field is filled directly and not typed, so the messages compared below come from
    // leaving the second field.
    j()->NOP->setText(QString::fromLatin1(c.nop));
    tkDigitaEEnter(j()->NOP2, c.digitado);
    EXPECT_EQ(novasMensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.nop << " " << c.digitado;
    EXPECT_EQ(j()->NOP2->text(), c.texto) << c.nop << " " << c.digitado;
    if (!c.aviso.isEmpty())
      EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco)) << c.nop << " " << c.digitado;
  }
}

TEST_F(TkCamposCfop, CfopDeAnulacaoDeFreteEscolheANotaEANotaExigeOCfop)
{
  tkInclusao();
  tkTipo("B");
  // The kind is B and no note was picked by hand: leaving the field with 6206 is what selects the
  // freight annulment note in the combo.
  tkDigitaEEnter(j()->NOP, "6206");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->cmbNotasEspecificas->currentText(), QStringLiteral("Nota de anulação de frete"));

  // The note chosen with another CFOP: both fields are emptied.
  j()->NOP2->setText("5102");
  // The note selected by the first half of the test is still in the combo, and that is what makes
  // 5102 wrong here. Run alone, this step would have no note to conflict with.
  tkDigitaEEnter(j()->NOP, "5102");
  EXPECT_EQ(novasMensagens(), QStringList{"Para nota de anulação de frete deve ser usado os CFOPs 5206 ou 6206."});
  EXPECT_EQ(j()->NOP->text(), QString());
  EXPECT_EQ(j()->NOP2->text(), QString());
}

// The fields are filled with setText, so no Enter has checked them and Ok has to find the errors
// by itself. After each refusal the table is counted to prove that nothing was written before the
// check.
TEST_F(TkCamposCfop, OkConfereOsCamposAntesDeGravar)
{
  tkInclusao();
  j()->Descricao->setText("VENDA");
  tkTipo("2");
  j()->NOP->setText("5102/5102");
  bt("BtOk")->click();
  // Looks for the warning among the messages instead of comparing the whole list, as Ok may show
  // others about the rest of the form.
  EXPECT_TRUE(novasMensagens().contains(tkDuasVezes("5102")));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);

  j()->NOP->setText("5102/6102");
  // Three of the four codes are valid for a sale. The last one starts with 1, so the check has to
  // reach the second half of the second field to refuse.
  j()->NOP2->setText("5101/1102");
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().contains(kTkVendaQuarto));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);

  // With that one code corrected the same form is stored, which shows that the earlier refusals
  // came from the CFOPs and left the window usable.
  j()->NOP2->setText("5101/6101");
  bt("BtOk")->click();
  novasMensagens();
  EXPECT_EQ(valor("SELECT NOP FROM CDOPERC").toString(), QStringLiteral("5102/6102"));
  EXPECT_EQ(valor("SELECT NOP2 FROM CDOPERC").toString(), QStringLiteral("5101/6101"));
}

// ------------------------------------------------------------------ NF-e adjustment, returns and freight

TEST_F(TkCamposCfop, TransferenciaDeCreditoLevaAoTipoCOuVoltaANaoUtiliza)
{
  tkInclusao();
  tkTipo("2");
  j()->PageControl1->setCurrentWidget(j()->TabNfe);
  j()->NOP->setText("5601/    ");
  // The answers are set before the click because the questions are asked and answered inside it.
  // Two are given, so that a second question in the same click is also met with a yes.
  mensagens->responder(true);
  mensagens->responder(true);
  j()->rdNfeComp->botao(1)->click();
  const QStringList avisos = novasMensagens();
  EXPECT_TRUE(avisos.contains(QStringLiteral(
    "O tipo de operação de transferência de crédito deve ser configurado como \"C - Nota de Compl. de Saída\".\r\r"
    "O tipo de operação foi alterado para \"C - Nota de Compl. de Saída\".")))
    << avisos.join('|').toStdString();
  // The kind was 2 before the click; choosing the adjustment with CFOP 5601 moved it to C and
  // filled in the description, while the choice itself stayed at 1.
  EXPECT_EQ(j()->FTipoOperacao(), QStringLiteral("C"));
  EXPECT_EQ(j()->Descricao->text(), QStringLiteral("Transferência de Crédito Acumulado de ICMS"));
  EXPECT_EQ(j()->rdNfeComp->ItemIndex(), 1);

  // Another CFOP is refused and the choice goes back to "Não Utiliza".
  j()->rdNfeComp->botao(0)->click();
  // The NF-e tab is selected again so that the later check means something: the refusal must bring
  // the window from here to the first tab.
  j()->PageControl1->setCurrentWidget(j()->TabNfe);
  j()->NOP->setText("5101/    ");
  novasMensagens();
  mensagens->responder(true);
  j()->rdNfeComp->botao(1)->click();
  EXPECT_TRUE(novasMensagens().contains(QStringLiteral(
    "Conforme legislação tributária RICMS/2002, anexo VII Art. 10º e decreto 45.251 de 18/12/2009\ro CFOP inserido "
    "não é válido para Transferência de Crédito.")));
  // The refusal undoes the choice: index back to 0, the CFOP emptied and the first tab shown, with
  // the group still enabled so the user can choose again.
  EXPECT_EQ(j()->rdNfeComp->ItemIndex(), 0);
  EXPECT_EQ(j()->NOP->text(), QString());
  EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabDadInic);
  EXPECT_TRUE(j()->rdNfeComp->isEnabled());
  EXPECT_FALSE(j()->rdgExportacao->isEnabled());
}

TEST_F(TkCamposCfop, DevolucoesDeVendaECompraSeExcluemEAbremOFinanceiro)
{
  tkInclusao();
  tkTipo("B");
  // Forced open because Qt ignores click() on a disabled button, and whether the kind alone
  // enables the box is not what this test is about.
  j()->DevCmp->setEnabled(true);
  j()->DevCmp->click();
  EXPECT_TRUE(j()->DevCmp->isChecked());
  EXPECT_TRUE(j()->RgAbFinDevNF->isEnabled());
  // Checks a link and not a fixed state: the box is open exactly when the finance group is at its
  // first option, whichever option the window starts with.
  EXPECT_TRUE(j()->CbAbateOutrasDespesasDevCompra->isEnabled() == (j()->RgAbFinDevNF->ItemIndex() == 0));
  EXPECT_FALSE(j()->ckbDevSimbolica->isEnabled());
  EXPECT_FALSE(j()->chkTruncaVlrDevCompra->isHidden());
  EXPECT_TRUE(j()->CkStDadosAdicNaoDestaca->isEnabled());

  j()->DevVenda->setEnabled(true);
  // Ticking the sale return must undo what the purchase return opened: the other tick goes, the
  // finance group closes and returns to 0, and the box that depends on it closes too.
  j()->DevVenda->click();
  EXPECT_TRUE(j()->DevVenda->isChecked());
  EXPECT_FALSE(j()->DevCmp->isChecked());
  EXPECT_FALSE(j()->RgAbFinDevNF->isEnabled());
  EXPECT_EQ(j()->RgAbFinDevNF->ItemIndex(), 0);
  EXPECT_FALSE(j()->CbAbateOutrasDespesasDevCompra->isEnabled());
  EXPECT_TRUE(j()->ckbDevSimbolica->isEnabled());
}

TEST_F(TkCamposCfop, FreteForaDaBaseDoIcmsAconselhaSoSemOpcaoDeMinas)
{
  tkInclusao();
  const QString conselho = QStringLiteral(
    "Para emissão de NF-e é aconselhável que o parâmetro \"Frete incide sobre o ICMS\" esteja marcado.");
  // Index 0 is the one value at which clearing the box gives advice; with 1 or 2 it is cleared
  // without a word.
  for (const int mg : {0, 1, 2}) {
    j()->rdNfeApuracaoICMSST->setItemIndex(mg);
    j()->ckFreteIncideICMS->setEnabled(true);
    // The box starts ticked so that the click clears it, and the messages are drained in between,
    // so what is compared belongs to the click alone.
    j()->ckFreteIncideICMS->setChecked(true);
    novasMensagens();
    j()->ckFreteIncideICMS->click();
    EXPECT_FALSE(j()->ckFreteIncideICMS->isChecked());
    EXPECT_EQ(novasMensagens(), mg == 0 ? QStringList{conselho} : QStringList()) << mg;
  }
}

TEST_F(TkCamposCfop, EnterNoLivroIpiVaiAosComplementosPeloTipo)
{
  tkInclusao();
  struct Caso {
    const char* tipo;
    // A pointer to member, so that the table can name the target box and have it resolved later
    // against the window that is open.
    QCheckBox* TCadTipoOP::*destino;
  };
  const Caso casos[] = {{"1", &TCadTipoOP::BaixaOrc}, {"2", &TCadTipoOP::AtualEst}, {"A", &TCadTipoOP::AtualEst}};
  for (const Caso& c : casos) {
    tkTipo(c.tipo);
    j()->PageControl1->setCurrentWidget(j()->TabDadInic);
    // With no option chosen the index is negative, and qMax then falls back to the first button.
    QRadioButton* b = j()->GeraLivIPI->botao(qMax(0, j()->GeraLivIPI->ItemIndex()));
    ASSERT_TRUE(b->isEnabled()) << c.tipo;
    b->setFocus();
    teclaEm(b, Qt::Key_Return, "\r");
    QWidget* destino = j()->*(c.destino);
    EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabComp) << c.tipo;
    // A disabled widget cannot take the focus, so the cursor is checked only when the target is
    // open. The change of tab is checked for every kind.
    if (destino->isEnabled()) EXPECT_EQ(foco(), destino) << c.tipo;
  }
}

// ------------------------------------------------------------------ the CFOP register's button

TEST_F(TkCamposCfop, IncluiCfopSoParaMestreEAdminQualquerQueSejaONivel)
{
  tkInclusao();
  struct Caso {
    const char* usuario;
    const char* nivel;
    bool abre;
  };
  // The name is compared exactly: "admin" in lower case and "MESTRE " with a trailing blank are
  // refused. The level plays no part, since ADMIN enters with 0 as with 3 and JOSE is refused with
  // either.
  const Caso casos[] = {
    {"ADMIN", "3", true},   {"ADMIN", "0", true},       {"MESTRE", "3", true},     {"MESTRE", "1", true},
    {"admin", "3", false},  {"MESTRE ", "3", false},    {"SUPERVISOR", "3", false}, {"JOSE", "3", false},
    {"JOSE", "0", false},
  };
  const auto registroAberto = [] {
    // The register opens as a window of its own, with no parent, so it is searched for among the
    // top-level widgets and not among the children of the operation type window.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<TFCdCFOP*>(w)) return r;
    // The cast gives both returns the same type; a bare nullptr would stop the compiler from
    // deducing one for the lambda.
    return static_cast<TFCdCFOP*>(nullptr);
  };
  for (const Caso& c : casos) {
    UsuarioAtual = QString::fromLatin1(c.usuario);
    nivel = QString::fromLatin1(c.nivel);
    j()->IncCfop->click();
    processa();
    const QStringList avisos = novasMensagens();
    TFCdCFOP* r = registroAberto();
    EXPECT_EQ(r != nullptr, c.abre) << c.usuario << " " << c.nivel;
    EXPECT_EQ(avisos.contains(kTkSoMestre), !c.abre) << c.usuario << " " << c.nivel;
    if (r) {
      EXPECT_EQ(r->parentWidget(), nullptr);
      // Deleted before the next user is tried, as the search above would otherwise find this
      // window again and a refused user would seem to have entered.
      delete r;
      processa();
    }
  }
  // The user name is a global that outlives the test, so the tests that follow get ADMIN again.
  UsuarioAtual = QStringLiteral("ADMIN");
}

// ------------------------------------------------------------------ ledger accounts per branch

struct TkCasoParametro {
  // Becomes the end of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores, as GoogleTest requires.
  const char* nome;
  const char* criacao;  // PARACTB as made for the case (nullptr: no table)
  const char* valor;    // the row's CONTASPORFILIAL (nullptr: no row)
  bool porFilial;
};

// Fixture for tests that need PARACTB in a definite state, including not existing at all.
class TkBaseContas : public TesteTipoOperacao {
protected:
  // PARACTB made afresh: dropped, then created as the case says (nullptr: none).
  void tkRefazParactb(const char* criacao)
  {
    // Asks Firebird's catalogue first, because dropping a table that does not exist is an error.
    // The catalogue keeps unquoted names in upper case, so the literal must be in upper case too.
    if (contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARACTB'") > 0)
      executar("DROP TABLE PARACTB");
    if (criacao) executar(QString::fromLatin1(criacao));
  }
};

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class TkParametroContas : public TkBaseContas, public ::testing::WithParamInterface<TkCasoParametro> {};

TEST_P(TkParametroContas, GrupoPorFilialSoComOParametroLigado)
{
  const TkCasoParametro& c = GetParam();
  tkRefazParactb(c.criacao);
  // There is no column list, so the same statement fits any one-column table. In "SemColuna" the
  // value goes into OUTRO, which leaves a row without the column looked for.
  if (c.criacao && c.valor) executar(QStringLiteral("INSERT INTO PARACTB VALUES ('%1')").arg(QString::fromLatin1(c.valor)));
  abreTipos();
  auto* tela = j()->findChild<TContasFilialTelaTipoOP*>();
  ASSERT_NE(tela, nullptr);
  EXPECT_EQ(tela->ContasPorFilial(), c.porFilial);
  // isHidden tells what was hidden explicitly. isVisible would also be false for a control on a
  // tab that is not in front, and would say nothing about the parameter.
  EXPECT_EQ(!tela->grpContasPorFilial->isHidden(), c.porFilial);
  EXPECT_EQ(!j()->ContaContabil->isHidden(), !c.porFilial);
  // A kind click keeps the choice.
  bt("BtInc")->click();
  j()->TpOperacao->botao(3)->click();
  novasMensagens();
  EXPECT_EQ(!tela->grpContasPorFilial->isHidden(), c.porFilial);
  // For the kind clicked, the control with the resale and service accounts takes the place of the
  // single account when the parameter is off. The single account is then hidden in either case.
  EXPECT_EQ(!j()->ContasContabeisRevServ->isHidden(), !c.porFilial);
  EXPECT_TRUE(j()->ContaContabil->isHidden());
}

// The entry per branch is on in one case, the value "S". A missing table, column or row counts as
// off and must not stop the window from opening.
INSTANTIATE_TEST_SUITE_P(
  Tk, TkParametroContas,
  ::testing::Values(TkCasoParametro{"SemTabela", nullptr, nullptr, false},
                    TkCasoParametro{"SemColuna", "CREATE TABLE PARACTB (OUTRO VARCHAR(1))", "X", false},
                    TkCasoParametro{"Desligado", "CREATE TABLE PARACTB (CONTASPORFILIAL VARCHAR(1))", "N", false},
                    TkCasoParametro{"SemLinha", "CREATE TABLE PARACTB (CONTASPORFILIAL VARCHAR(1))", nullptr, false},
                    TkCasoParametro{"Ligado", "CREATE TABLE PARACTB (CONTASPORFILIAL VARCHAR(1))", "S", true}),
  [](const ::testing::TestParamInfo<TkCasoParametro>& i) { return std::string(i.param.nome); });

class TkContasPorFilial : public TkBaseContas {
protected:
  void SetUp() override
  {
    TkBaseContas::SetUp();
    tkRefazParactb("CREATE TABLE PARACTB (CONTASPORFILIAL VARCHAR(1))");
    // The order matters: the UPDATE makes the branches already there active, and 03 is inserted
    // after it as inactive; the other way round 03 would become active too. Accounts ending in
    // 001, 002 and 004 belong to branch 01 and the one in 003 to branch 02, which the refusal of
    // another branch's account relies on.
    for (const char* sql :
         {"INSERT INTO PARACTB VALUES ('S')",
          "UPDATE FILIAIS SET FILIALATIVA = 'S'",
          "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('02', 'FILIAL DOIS', 'S')",
          "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('03', 'FILIAL TRES', 'N')",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (31, '3.1.01.001.', '01', 'RECEITA DE VENDAS', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (32, '3.1.01.002.', '01', 'RECEITA DE SERVICOS', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (34, '3.1.01.004.', '01', 'OUTRA RECEITA', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (33, '3.1.01.003.', '02', 'RECEITA FILIAL DOIS', 'A', 4)",
          "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('5102', 'VENDA')",
          "INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
          "VALUES ('011', '5102/    ', 'TIPO 011', '4', 'N', 'S')"})
      executar(QString::fromLatin1(sql));
  }
  TContasFilialTelaTipoOP* tela() const { return j()->findChild<TContasFilialTelaTipoOP*>(); }
  // The branch and the account typed, the kind chosen, then "&Adicionar".
  void tkAdiciona(const char* filial, const char* conta, int tipo = 0)
  {
    tela()->edtFilial->setFocus();
    tela()->edtFilial->clear();
    digita(QString::fromLatin1(filial));
    tela()->edtConta->setFocus();
    digita(QString::fromLatin1(conta));
    // The resale or service choice is clicked only when the group is open; tipo is its index, 0
    // giving an "R" row and 1 an "S" row.
    if (tela()->rdgRevendaServico->isEnabled()) tela()->rdgRevendaServico->botao(tipo)->click();
    tela()->btnAdicionar->click();
  }
  // The grid as shown, "branch:kind:account:description" per row.
  QStringList tkGrade() const
  {
    QStringList r;
    // Reads the dataset behind the grid, in its order, so an expected list also checks the order
    // of the rows.
    const TDadosMemoria* d = tela()->cdsCtaCtbFilial;
    for (int i = 0; i < d->RecordCount(); ++i)
      r << d->valor(i, "CodEmpresa").toString() + u':' + d->valor(i, "Tipo").toString() + u':' +
             d->valor(i, "CtaContabil").toString() + u':' + d->valor(i, "DescricaoCta").toString();
    return r;
  }
  // Clicks the "Limpar" cell of a grid row.
  void tkLimpa(int linha)
  {
    TGradeDados* g = tela()->grdCtaCtbFilial;
    const QModelIndex i = g->model()->index(linha, TContasFilialTelaTipoOP::kColunaLimpar);
    // Scrolled into view before its rectangle is asked for, since the click needs a point inside
    // the visible area. Item views take the mouse on their viewport, and visualRect is given in
    // the same coordinates.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  }
};

TEST_F(TkContasPorFilial, EntradaAdicionaSubstituiExcluiEGravaComOTipo)
{
  abreTipos();
  consulta("011");
  ASSERT_TRUE(j()->RegistroSelecionado());
  // While the type is only being shown the entry is closed; it opens once BtAlt starts the change.
  EXPECT_FALSE(tela()->edtFilial->isEnabled());
  mensagens->responder(true);
  bt("BtAlt")->click();
  novasMensagens();
  j()->PageControl1->setCurrentWidget(j()->TabContasSped);
  processa();
  ASSERT_TRUE(tela()->edtFilial->isEnabled());
  EXPECT_EQ(foco(), tela()->edtFilial) << "the SPED tab puts the cursor on the branch";
  ASSERT_TRUE(tela()->rdgRevendaServico->isVisibleTo(j()));  // kind 4 offers the service account
  EXPECT_FALSE(tela()->btnAdicionar->isEnabled());

  tkAdiciona("01", "3.1.01.001.");
  EXPECT_EQ(tkGrade(), QStringList{"01:R:3.1.01.001.:RECEITA DE VENDAS"});
  // The inputs are emptied and the cursor goes back to the branch.
  EXPECT_EQ(tela()->edtFilial->text(), QString());
  EXPECT_EQ(tela()->edtConta->text(), QString());
  EXPECT_FALSE(tela()->btnAdicionar->isEnabled());
  EXPECT_EQ(foco(), tela()->edtFilial);

  tkAdiciona("01", "3.1.01.004.");  // a second resale account replaces the first
  // Branch and kind together identify a row. The second "R" account of branch 01 replaced the
  // first, but this "S" one gets a row of its own, so three further entries after the first leave
  // three rows in all.
  tkAdiciona("01", "3.1.01.002.", 1);
  tkAdiciona("2", "3.1.01.003.");   // the branch is padded to two digits
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(tkGrade(), (QStringList{"01:R:3.1.01.004.:OUTRA RECEITA", "01:S:3.1.01.002.:RECEITA DE SERVICOS",
                                    "02:R:3.1.01.003.:RECEITA FILIAL DOIS"}));

  // Unknown or inactive branches, and another branch's account, add nothing.
  tkAdiciona("09", "3.1.01.001.");
  tkAdiciona("03", "3.1.01.001.");
  tkAdiciona("02", "3.1.01.001.");
  // Branch 09 does not exist and 03 is inactive, yet both get the same message. Branch 02 is good,
  // but the account typed belongs to 01, so the refusal is about the account.
  EXPECT_EQ(novasMensagens(), (QStringList{"Filial não encontrada.", "Filial não encontrada.",
                                           "Conta não cadastrada para essa empresa."}));
  EXPECT_EQ(tkGrade().size(), 3);

  // A double click brings a row back into the inputs.
  teste::duploClique(tela()->grdCtaCtbFilial, 1);
  EXPECT_EQ(tela()->edtFilial->text(), QStringLiteral("01"));
  EXPECT_EQ(tela()->edtConta->text(), QStringLiteral("3.1.01.002."));
  EXPECT_EQ(tela()->rdgRevendaServico->ItemIndex(), 1);

  // "Limpar" on branch 02's row.
  tkLimpa(2);
  EXPECT_EQ(tkGrade(), (QStringList{"01:R:3.1.01.004.:OUTRA RECEITA", "01:S:3.1.01.002.:RECEITA DE SERVICOS"}));
  EXPECT_EQ(tela()->edtConta->text(), QString());

  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Two grid rows become one stored row per branch, with the resale account before the service
  // account. Branch 02 was removed in the grid and so is not stored.
  EXPECT_EQ(contasFilialGravadas("011"), QStringList{"01:3.1.01.004.:3.1.01.002."});

  // Shown again from the table.
  consulta("011");
  EXPECT_EQ(tkGrade(), (QStringList{"01:R:3.1.01.004.:OUTRA RECEITA", "01:S:3.1.01.002.:RECEITA DE SERVICOS"}));
}

TEST_F(TkContasPorFilial, TiposSemContasFechamAEntrada)
{
  abreTipos();
  bt("BtInc")->click();
  novasMensagens();
  // Kind 6, the one without accounts, stands in the middle so that the last step also proves the
  // entry opens again after having been closed.
  for (const char* t : {"2", "6", "4"}) {
    j()->TpOperacao->botao(int(FTiposOperacaoOrdem().indexOf(QString::fromLatin1(t))))->click();
    novasMensagens();
    const bool semContas = QString::fromLatin1(t) == u"6";
    EXPECT_EQ(tela()->edtFilial->isEnabled(), !semContas) << t;
    EXPECT_EQ(tela()->edtConta->isEnabled(), !semContas) << t;
    EXPECT_EQ(!tela()->rdgRevendaServico->isHidden(), QString::fromLatin1(t) == u"4") << t;
    // The grid's kind column is of use only when both kinds of account are possible, so it follows
    // the resale or service group: shown for kind 4, hidden for 2 and 6.
    EXPECT_EQ(tela()->grdCtaCtbFilial->isColumnHidden(3), QString::fromLatin1(t) != u"4") << t;
  }
}

} // namespace
