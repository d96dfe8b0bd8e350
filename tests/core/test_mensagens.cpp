// Message boxes through the presenter, and the focus afterwards.
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/mensagens/UMessageUtil.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QVBoxLayout>
#include <QWidget>

TEST(Mensagens, CaixasTitulosERespostas)
{
  auto roteiro = TRoteiroMensagens::instalar();
  EXPECT_TRUE(TMessageUtil::FAlerta("a"));
  EXPECT_TRUE(TMessageUtil::FErro("b"));
  EXPECT_TRUE(TMessageUtil::FInformacao("c"));
  // The answers are queued before the questions and used in order: false for "d", true for "e".
  // The three notices above returned true with no answer prepared.
  roteiro->responder(false);
  roteiro->responder(true);
  EXPECT_FALSE(TMessageUtil::FConfirmacao("d"));
  EXPECT_TRUE(TMessageUtil::FConfirmacaoFoco("e", nullptr));
  // The boxes are recorded in call order, so the index follows the calls above.
  const auto& c = roteiro->caixas();
  ASSERT_EQ(c.size(), 5);
  EXPECT_EQ(c[0].titulo, "Alerta");
  EXPECT_EQ(c[1].titulo, "Erro");
  EXPECT_EQ(c[2].titulo, "Informação");
  EXPECT_EQ(c[3].titulo, "Confirmação");
  EXPECT_EQ(c[3].texto, "d");
  EXPECT_TRUE(c[0].tipo == TTipoMensagem::Alerta && c[1].tipo == TTipoMensagem::Erro && c[2].tipo == TTipoMensagem::Informacao);
  // The presenter is shared by the whole process; without this the scripted one would stay in
  // place for the next test.
  TMessageUtil::setApresentador(nullptr);
}

TEST(Mensagens, ProcessoSemJanelasNaoPergunta)
{
  TMessageUtil::setApresentador(nullptr);
  // With no presenter there is nobody to ask, so a confirmation counts as yes and the process goes
  // on.
  EXPECT_TRUE(TMessageUtil::FConfirmacao("segue?"));
  EXPECT_TRUE(TMessageUtil::FErro("falhou"));
}

TEST(Mensagens, FocoSoQuandoOControlePodeRecebe)
{
  auto roteiro = TRoteiroMensagens::instalar();
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  auto* oculto = new QLineEdit;
  layout->addWidget(a);
  layout->addWidget(b);
  layout->addWidget(oculto);
  oculto->hide();
  janela.show();
  // hasFocus is true only in the active window, so the window must be shown and activated before
  // focus is tested.
  QApplication::setActiveWindow(&janela);
  a->setFocus();
  TMessageUtil::FAlerta("x", b);
  EXPECT_TRUE(b->hasFocus());
  b->setEnabled(false);
  // Disabling b takes the focus away from it, so a gets it explicitly. The box that names b must
  // then leave it where it is.
  a->setFocus();
  TMessageUtil::FErro("y", b);
  EXPECT_TRUE(a->hasFocus());
  // The hidden field is enabled, so this tests visibility alone.
  TMessageUtil::FInformacao("z", oculto);
  EXPECT_TRUE(a->hasFocus());
  EXPECT_EQ(roteiro->caixas().size(), 3); // the box is shown all the same
  TMessageUtil::setApresentador(nullptr);
}

// The real boxes, as the user sees and answers them: kind, title, text with
// its line breaks, buttons, the answer given by the button pressed, and the
// focus put back on the control afterwards.
TEST(Mensagens, CaixasReaisPorOperacao)
{
  // One call and what its box must look like. focaControle tells whether the control passed in
  // should have the focus afterwards.
  struct Caso {
    const char* nome;
    std::function<bool(QWidget*)> chamar;
    QMessageBox::Icon icone;
    QString titulo;
    QStringList botoes;
    QString pressionar;
    bool resposta;
    bool focaControle;
  };
  // The text is passed with \r as line break; the box is expected to show it as \n.
  const QString texto = QStringLiteral("primeira\rsegunda");
  // The lambdas hold texto by reference, so it must outlive the table. FConfirmacao takes no
  // control, which is why the focus is expected to stay on the other field in its two cases.
  const Caso casos[] = {
    {"FAlerta", [&](QWidget* c) { return TMessageUtil::FAlerta(texto, c); }, QMessageBox::Warning, "Alerta", {"OK"}, "OK", true, true},
    {"FErro", [&](QWidget* c) { return TMessageUtil::FErro(texto, c); }, QMessageBox::Critical, "Erro", {"OK"}, "OK", true, true},
    {"FInformacao", [&](QWidget* c) { return TMessageUtil::FInformacao(texto, c); }, QMessageBox::Information,
     "Informação", {"OK"}, "OK", true, true},
    {"FConfirmacao sim", [&](QWidget*) { return TMessageUtil::FConfirmacao(texto); }, QMessageBox::Question,
     "Confirmação", {"&Sim", "&Não"}, "&Sim", true, false},
    {"FConfirmacao não", [&](QWidget*) { return TMessageUtil::FConfirmacao(texto); }, QMessageBox::Question,
     "Confirmação", {"&Sim", "&Não"}, "&Não", false, false},
    {"FConfirmacaoFoco não", [&](QWidget* c) { return TMessageUtil::FConfirmacaoFoco(texto, c); }, QMessageBox::Question,
     "Confirmação", {"&Sim", "&Não"}, "&Não", false, true},
  };
  // Kept so that the shared presenter can be put back at the end for the tests that follow.
  const auto anterior = TMessageUtil::apresentadorCompartilhado();
  TMessageUtil::setApresentador(std::make_shared<TApresentadorQt>());
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* outro = new QLineEdit;
  auto* alvo = new QLineEdit;
  layout->addWidget(outro);
  layout->addWidget(alvo);
  janela.show();
  QApplication::setActiveWindow(&janela);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The previous case's box took the activation, so the window is made active again and the
    // events processed before the starting focus is checked.
    QApplication::setActiveWindow(&janela);
    outro->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(outro->hasFocus());
    bool vista = false;
    QTimer vigia;
    // The call under test blocks while its box is open, so the checks and the click run from this
    // timer, inside the box's own event loop.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer keeps firing, before the box is visible and perhaps again after the click; vista
      // lets the checks run once per case.
      if (!caixa || !caixa->isVisible() || vista) return;
      vista = true;
      EXPECT_EQ(caixa->icon(), c.icone);
      EXPECT_EQ(caixa->windowTitle(), c.titulo);
      EXPECT_EQ(caixa->text(), "primeira\nsegunda");
      QStringList botoes;
      QAbstractButton* pressionar = nullptr;
      for (QAbstractButton* b : caixa->buttons()) {
        botoes << b->text();
        if (b->text() == c.pressionar) pressionar = b;
      }
      // The order of the buttons depends on the platform's style, so both lists are sorted and
      // just the set is compared.
      botoes.sort();
      QStringList esperados = c.botoes;
      esperados.sort();
      EXPECT_EQ(botoes, esperados);
      ASSERT_NE(pressionar, nullptr);
      teste::clica(pressionar);
    });
    // Must start before the call, which doesn't return until a button is pressed. Interval 0 fires
    // as soon as the event loop has nothing else to do.
    vigia.start(0);
    const bool r = c.chamar(alvo);
    vigia.stop();
    // Without this, a call that returned the right answer without showing a box would pass.
    EXPECT_TRUE(vista);
    EXPECT_EQ(r, c.resposta);
    // the control the window gives the focus to when it is active again
    EXPECT_EQ(janela.focusWidget(), c.focaControle ? static_cast<QWidget*>(alvo) : outro);
  }
  TMessageUtil::setApresentador(anterior);
}
