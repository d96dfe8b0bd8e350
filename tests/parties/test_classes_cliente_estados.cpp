// "Cadastro de Status de Clientes" opened from the customer register's
// "Inclui Status" and driven by its user in each of its modes: the status
// word, the buttons that can be pressed, the fields open and the focus after
// every step.
#include "../registers/UEstadosJanelaCadastro.h"
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "core/controles/UServicosJanelas.h"
#include "registers/classescliente/UFCdClCli.h"
#include "registers/master/UFrmCadastro.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the customer status window as a user would, by clicks and keys, and compares its visible
// state with an expected one after every step. The fixture seeds two classes, opens the window
// from the customer register at a chosen access level and keeps a guarded pointer to it. Each test
// hands percorre an ordered list of steps whose actions are closures, built first and run one by
// one. A step starts from the state the previous one left, so steps can't be reordered or removed
// on their own.
struct TPassoClasses {
  const char* nome;
  std::function<void()> acao;
  TEstadoCadastro esperado;
};

class ClassesClienteEstados : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    // These two rows fix the numbers the walk relies on: the next code proposed is 003, and typing
    // 1 or 2 reaches an existing class.
    executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'ATIVO')");
    executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('002', 'BLOQUEADO')");
    TCatalogoJanelas::registrar(QStringLiteral("FCdClCli"), [](QWidget* pai) { return FJanelaUnica<TFCdClCli>(pai); });
  }
  void TearDown() override
  {
    // The guarded pointer is null if the window was never found or is already gone, and deleting
    // null does nothing. The window goes before the base fixture is torn down.
    delete classes.data();
    CadastroCliente::TearDown();
  }
  // The customer register in Inclusão, its "Inclui Status" clicked.
  void abreClasses(const QString& nivelClasses)
  {
    abreClie();
    // The level is captured by value because the callback outlives this call. Only the status
    // window gets the level under test; the other screens stay at "3", so the customer register
    // itself can still enter Inclusão.
    TServicosJanelas::setNivelAcesso([nivelClasses](const QString& tela) {
      return tela.compare(u"FCdClCli", Qt::CaseInsensitive) == 0 ? nivelClasses : QStringLiteral("3");
    });
    teste::clica(bt("BtInc"));
    processa();
    u()->PageCliente->setCurrentWidget(u()->Complet);
    processa();
    teste::clica(u()->BtIncluiStatus);
    processa();
    for (QWidget* w : QApplication::allWidgets())
      if (auto* c = qobject_cast<TFCdClCli*>(w)) classes = c;
    // A fatal assertion leaves only this helper, not the test. The first step of each walk has an
    // empty action, so percorre then stops at its own null check before anything touches the
    // window.
    ASSERT_FALSE(classes.isNull());
    // Qt reports a focus widget only for an active window, and both the key helpers and the focus
    // checks depend on it.
    classes->activateWindow();
    processa();
  }
  QPushButton* btc(const char* nome) const { return classes->findChild<QPushButton*>(QString::fromLatin1(nome)); }
  // The button is looked up when the step runs, not when the list is built. Only the pointer to
  // the name is kept, so pass a string literal.
  std::function<void()> clicaC(const char* nome)
  {
    return [this, nome] {
      teste::clica(btc(nome));
      processa();
    };
  }
  // The key goes to whatever holds the focus at that moment, so a wrong focus in one step also
  // misdirects the next.
  std::function<void()> teclaC(int codigo)
  {
    return [codigo] {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(codigo));
      processa();
    };
  }
  std::function<void()> digitaC(const char* texto)
  {
    return [texto] {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      // Selecting first makes the typed text replace the old one: INATIVO takes the place of
      // BLOQUEADO instead of being joined to it.
      if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
      QTest::keyClicks(f, QString::fromUtf8(texto));
      processa();
    };
  }
  // The first fatal failure here ends the walk, since later steps would start from the wrong
  // state.
  void percorre(std::initializer_list<TPassoClasses> passos)
  {
    for (const TPassoClasses& p : passos) {
      SCOPED_TRACE(p.nome);
      p.acao();
      // An action may have closed the window, which the next line dereferences.
      ASSERT_FALSE(classes.isNull());
      PConfereEstadoCadastro(classes, classes->statusTexto(), kBotoesCadastro, {"CodClasCli", "Descricao"},
                             p.esperado);
    }
  }
  QString campo(const char* nome) const { return classes->findChild<QLineEdit*>(QString::fromLatin1(nome))->text(); }
  QPointer<TFCdClCli> classes;
};

TEST_F(ClassesClienteEstados, PeloUsuarioEmCadaModo)
{
  const QStringList ocioso = kOciosoCadastro, operando = kOperandoCadastro, navegando = kNavegandoCadastro;
  abreClasses(QStringLiteral("3"));
  // Code 1 shows 001, Próximo moves to 002, and the new description is therefore saved on 002. The
  // later deletion acts on the row picked in the search grid. Its confirmation is answered before
  // the click, because the box appears while the click is being handled. Inside a step,
  // digitaC("1")() builds the closure and runs it at once.
  percorre({
    {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
    {"Inclusão", clicaC("BtInc"), {"Inclusão", operando, {"CodClasCli", "Descricao"}, "CodClasCli"}},
    {"código proposto", [this] { EXPECT_EQ(campo("CodClasCli"), "003"); }, {"Inclusão", operando, {"CodClasCli", "Descricao"}, "CodClasCli"}},
    {"Esc", teclaC(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
    {"Consulta", clicaC("BtCons"), {"Consulta", operando, {"CodClasCli"}, "CodClasCli"}},
    {"código consultado", [this] { digitaC("1")(); teclaC(Qt::Key_Return)(); },
     {"Consulta", navegando, {}, "BtProximo"}},
    {"Próximo", clicaC("BtProximo"), {"Consulta", navegando, {}, "BtProximo"}},
    {"Alteração da classe mostrada", clicaC("BtAlt"), {"Alteração", operando, {"Descricao"}, "Descricao"}},
    {"descrição nova e Ok", [this] { digitaC("INATIVO")(); clicaC("BtOk")(); },
     {"Consulta", navegando, {}, "BtProximo"}},
    {"Esc volta ao início", teclaC(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
    {"Alteração por código", clicaC("BtAlt"), {"Alteração", operando, {"CodClasCli"}, "CodClasCli"}},
    {"código alterado", [this] { digitaC("2")(); teclaC(Qt::Key_Return)(); },
     {"Alteração", operando, {"Descricao"}, "Descricao"}},
    {"Cancelar", clicaC("BtCancelar"), {"", ocioso, {}, "BtInc"}},
    {"Pesquisa", clicaC("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridClasCli"}},
    {"linha escolhida", teclaC(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
    {"Exclusão da classe mostrada", [this] { mensagens->responder(true); clicaC("BtExc")(); },
     {"Consulta", navegando, {}, "BtProximo"}},
    {"Cancelar", clicaC("BtCancelar"), {"", ocioso, {}, "BtInc"}},
    {"Exclusão por código", clicaC("BtExc"), {"Exclusão", operando, {"CodClasCli"}, "CodClasCli"}},
    {"Esc", teclaC(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
  });
  // One row left, and it is 002 with the new text, so the deleted class was 001 and the cancelled
  // alteration of 002 changed nothing.
  EXPECT_EQ(contagem("select count(*) from CLASCLI"), 1);
  EXPECT_EQ(valor("select DESCRICAO from CLASCLI where CODCLASCLI = '002'").toString(), "INATIVO");
}

// Consult and search alone at level 1: a class consulted by its code is
// browsed, never altered or deleted.
TEST_F(ClassesClienteEstados, NivelDeConsulta)
{
  abreClasses(QStringLiteral("1"));
  // Without BtInc the idle focus falls on BtCons, and while browsing neither BtAlt nor BtExc can
  // be pressed, whether the class was reached by code or through the search.
  percorre({
    {"aberta", [] {}, {"", {"BtCons", "BtPesq", "BtSair"}, {}, "BtCons"}},
    {"Consulta", clicaC("BtCons"), {"Consulta", kOperandoCadastro, {"CodClasCli"}, "CodClasCli"}},
    {"código consultado", [this] { digitaC("1")(); teclaC(Qt::Key_Return)(); },
     {"Consulta", {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "BtProximo"}},
    {"Cancelar", clicaC("BtCancelar"), {"", {"BtCons", "BtPesq", "BtSair"}, {}, "BtCons"}},
    {"Pesquisa", clicaC("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridClasCli"}},
    {"linha escolhida", teclaC(Qt::Key_Return),
     {"Consulta", {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "BtProximo"}},
  });
}

} // namespace
