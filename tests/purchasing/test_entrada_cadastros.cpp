// The registers the purchase entry opens from its header's buttons: each
// button, pressed during an inclusion, opens its register once; and the NF
// model register reached by "Modelos", walked through its modes by keys and
// clicks with the buttons on screen and enabled, the focus, the status bar
// and the messages of each step.
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UJanelaEntradaTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UGradeDados.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/transportadoras/UFCadTrans.h"
#include "purchasing/entry/UFEntMat.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/modelosnf/UCadModeloNF.h"
#include "registers/prazos/UCadCdPra.h"
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each test starts with the purchase entry already in an inclusion and exactly two NF models in
// the table, 01 and 55, so row positions and neighbours in the register are known in advance.
class CadastrosDaEntrada : public TesteJanelaEntrada {
protected:
  // The rows go in before the entry opens. A failed ASSERT here ends SetUp and Google Test skips
  // the test body, but TearDown still runs, so it must cope with no register being open.
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    TCatalogoJanelas::PLimpa();
    executar("delete from MODELOSNF");
    for (const char* t : {"insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('01', 'NOTA FISCAL', 0)",
                          "insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('55', 'NOTA FISCAL ELETRONICA', 1)"})
      executar(t);
    abreEntrada();
    ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtInc"))));
    processa();
    // Reads off whatever the opening and BtInc produced, so that a test sees just the messages of
    // its own actions.
    novasMensagens();
  }
  void TearDown() override
  {
    // Closing one register may free another: each is looked at again first.
    QList<QPointer<QWidget>> cadastros;
    // This pass only collects. The list from Qt holds raw pointers, and deleting inside the loop
    // could leave a later entry dangling when it is cast.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFrmCadastro*>(w)) cadastros << w;
    // A QPointer turns null when its widget is destroyed, so a register already freed along with
    // another one becomes a delete of nullptr, which does nothing.
    for (const QPointer<QWidget>& w : cadastros) delete w.data();
    TesteJanelaEntrada::TearDown();
  }
  // Finds a register by its type among the top-level windows. One that exists but is hidden does
  // not count, and nullptr means none is on screen. Being static, it can be called from lambdas
  // that capture nothing.
  template <typename T> static T* aberta()
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* j = qobject_cast<T*>(w); j && j->isVisible()) return j;
    return nullptr;
  }
};

TEST_F(CadastrosDaEntrada, CadaBotaoAbreSeuCadastroUmaVez)
{
  const struct {
    const char* botao;
    // A function rather than a pointer, because the window does not exist yet when the table is
    // built and is looked up again after each press.
    std::function<QWidget*()> aberta;
    const char* titulo;
  } casos[] = {
    {"BtIncluirFornec", [] { return static_cast<QWidget*>(aberta<TFCdForne>()); }, "Cadastro de Fornecedores"},
    {"BtIncluirPrazo", [] { return static_cast<QWidget*>(aberta<TCadCdPra>()); }, "Cadastro de Prazos de Pagamento"},
    {"BtIncModelos", [] { return static_cast<QWidget*>(aberta<TCadModeloNF>()); }, "Cadastro de Modelos de NF"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    ASSERT_TRUE(teste::clica(e()->botao(QString::fromLatin1(c.botao))));
    processa();
    QWidget* j = c.aberta();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    // Pressed again, the same window comes forward.
    mostra(e());
    ASSERT_TRUE(teste::clica(e()->botao(QString::fromLatin1(c.botao))));
    processa();
    // The first window is still open at this point, so an equal pointer means the second press led
    // back to it.
    EXPECT_EQ(c.aberta(), j);
    mostra(e());
  }
  EXPECT_EQ(e()->botao(QStringLiteral("BtIncModelos"))->toolTip(), "Pesquisar Modelos NF");
}

// The expected lists in the steps keep this order, since comparing two QStringLists is sensitive
// to order.
const QStringList kBotoesModelo = {"BtInc",     "BtAlt",      "BtExc",      "BtCons", "BtOk",
                                   "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};

// One user action and the state expected right after it. Steps are cumulative: each starts from
// the state the previous one left.
struct TPassoModelo {
  const char* nome;
  // Takes the base fixture because the derived one is declared further down; PASSO casts it back.
  std::function<void(CadastrosDaEntrada*)> faz;
  const char* opcao;
  QStringList habilitados; // among kBotoesModelo, on screen and enabled
  const char* foco;        // object name of the focused widget, nullptr: not looked at
  QStringList mensagens;   // boxes shown by the step
  const char* status;      // the status bar's first panel
  bool codigo;             // Codigo enabled
  bool descricao;          // Descricao and the check box enabled
  // For this field and the next, nullptr skips the comparison, while "" demands an empty field.
  const char* codigoMostrado = nullptr;
  const char* descricaoMostrada = nullptr;
};

// Steps reach the fixture through a ModelosPelaEntrada pointer, and the test's own derived class
// gets no protected access through that type. What a step uses is therefore public here.
class ModelosPelaEntrada : public CadastrosDaEntrada {
public:
  using TesteCadastro::digita;
  using TesteCadastro::mensagens;
  using TesteCadastro::tecla;
  TCadModeloNF* modelos = nullptr;
  void enter() { tecla(Qt::Key_Return, "\r"); }
  // The result of the click is dropped; a click that had no effect shows up in the state compared
  // after the step.
  void clica(const char* nome) { teste::clica(modelos, QString::fromLatin1(nome)); }
  // Gives nullptr when no line edit has that name, and the callers dereference it unchecked, so
  // the name must exist in the register.
  QLineEdit* campo(const char* nome) const { return modelos->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
  void duploCliqueNaLinha(int linha) { teste::duploClique(modelos->GridPesquisa(), linha, 0); }
};

// The cast is valid only when the step is run with a ModelosPelaEntrada. The body is a single
// macro argument: semicolons may separate statements, but a comma outside parentheses would split
// it.
#define PASSO(corpo) [](CadastrosDaEntrada* b) { auto* t = static_cast<ModelosPelaEntrada*>(b); corpo; }

TEST_F(ModelosPelaEntrada, EstadosPeloUsuario)
{
  ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtIncModelos"))));
  processa();
  modelos = aberta<TCadModeloNF>();
  ASSERT_NE(modelos, nullptr);
  // The loop and the final check watch this pointer to learn whether the register closed, so it
  // must stop referring to the entry.
  janela = modelos;
  mostra(modelos);

  const QStringList ocioso = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtSair"};
  const QStringList editando = {"BtOk", "BtCancelar", "BtSair"};
  const QStringList navegando = {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
  // The order matters. Typed codes are padded, "7" to 07 and "1" to 01. Once 07 is saved the table
  // holds 01, 07 and 55, so BtProximo on 55 wraps to 01 and grid row 1, counted from zero, is 07.
  // Answering no to the exclusion keeps 07 for the double click and the last query. That answer is
  // queued before Enter because the question appears while Enter is handled.
  const std::vector<TPassoModelo> passos = {
    {"aberta", PASSO((void)t), "", ocioso, "BtInc", {}, "", false, false},
    {"F2 inclui", PASSO(t->tecla(Qt::Key_F2)), "I", editando, "Codigo", {}, "Inclusão", true, true, ""},
    {"código já cadastrado", PASSO(t->digita("55"); t->enter()), "I", editando, "Codigo",
     {QString::fromUtf8("Código já cadastrado.")}, "Inclusão", true, true, ""},
    {"código novo completado", PASSO(t->digita("7"); t->enter()), "I", editando, "Descricao", {}, "Inclusão", true,
     true, "07"},
    {"Ok sem descrição", PASSO(t->clica("BtOk")), "I", editando, nullptr,
     {QString::fromUtf8("Descrição não pode ficar em branco.")}, "Inclusão", true, true, "07"},
    {"Ok grava e inclui de novo", PASSO(t->campo("Descricao")->setFocus(); t->digita("modelo sete"); t->clica("BtOk")),
     "I", editando, "Codigo", {}, "Inclusão", true, true, "", ""},
    {"Cancelar", PASSO(t->clica("BtCancelar")), "", ocioso, "BtInc", {}, "", false, false, ""},
    {"F3 pede o código", PASSO(t->tecla(Qt::Key_F3)), "A", editando, "Codigo", {}, "Alteração", true, false, ""},
    {"código não cadastrado", PASSO(t->digita("9"); t->enter()), "A", editando, "Codigo",
     {QString::fromUtf8("Código não cadastrado.")}, "Alteração", true, false, ""},
    {"código cadastrado abre a linha", PASSO(t->digita("1"); t->enter()), "A", editando, "Descricao", {},
     "Alteração", false, true, "01", "NOTA FISCAL"},
    {"Esc volta ao repouso", PASSO(t->tecla(Qt::Key_Escape)), "", ocioso, "BtInc", {}, "", false, false, ""},
    {"F5 consulta", PASSO(t->tecla(Qt::Key_F5)), "C", editando, "Codigo", {}, "Consulta", true, false},
    {"código consultado", PASSO(t->digita("55"); t->enter()), "C", navegando, "BtProximo", {}, "Consulta", false,
     false, "55", "NOTA FISCAL ELETRONICA"},
    {"Próximo no último vai ao primeiro", PASSO(t->clica("BtProximo")), "C", navegando, "BtProximo", {}, "Consulta",
     false, false, "01"},
    {"Cancelar", PASSO(t->clica("BtCancelar")), "", ocioso, "BtInc", {}, "", false, false, ""},
    {"F4 exclui: Não", PASSO(t->tecla(Qt::Key_F4); t->digita("7"); t->mensagens->responder(false); t->enter()), "E",
     {"BtCancelar", "BtSair"}, "Codigo", {QString::fromUtf8("Confirma exclusão deste modelo?")}, "Exclusão", true,
     false, ""},
    {"Esc", PASSO(t->tecla(Qt::Key_Escape)), "", ocioso, "BtInc", {}, "", false, false},
    {"duplo clique na grade", PASSO(t->duploCliqueNaLinha(1)), "P", navegando, "BtProximo", {}, "Consulta", false,
     false, "07", "MODELO SETE"},
    {"Esc navegando volta ao repouso", PASSO(t->tecla(Qt::Key_Escape)), "", ocioso, "BtInc", {}, "", false, false,
     ""},
  };
  novasMensagens();
  for (const TPassoModelo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz(this);
    processa();
    // Stops the test here, because the checks below dereference modelos, which must not be used
    // once its window is gone.
    ASSERT_TRUE(janela) << "the window closed";
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(modelos->Opcao(), QString::fromLatin1(p.opcao));
    EXPECT_EQ(habilitados(kBotoesModelo), p.habilitados);
    // With no focused widget the name compares as an empty string, giving a failed expectation
    // instead of a null dereference.
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    EXPECT_EQ(modelos->statusTexto(), QString::fromUtf8(p.status));
    EXPECT_EQ(campo("Codigo")->isEnabled(), p.codigo);
    EXPECT_EQ(campo("Descricao")->isEnabled(), p.descricao);
    // The check box is expected to follow Descricao in every step, so both share one flag.
    EXPECT_EQ(modelos->findChild<QCheckBox*>("chkPossuiChave")->isEnabled(), p.descricao);
    if (p.codigoMostrado) EXPECT_EQ(campo("Codigo")->text(), QString::fromLatin1(p.codigoMostrado));
    if (p.descricaoMostrada) EXPECT_EQ(campo("Descricao")->text(), QString::fromUtf8(p.descricaoMostrada));
  }
  // Typed as "modelo sete" and stored in capitals; finding the row also shows that the declined
  // exclusion removed nothing.
  EXPECT_EQ(valor("select DESCRICAO from MODELOSNF where MODELO = '07'").toString(), "MODELO SETE");
  // Idle, Esc closes the register.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(janela);
}

} // namespace
