// What a user meets with keyboard and eyes: the accelerators of the window
// open in the main window before the menu bar's, the login driven by Enter
// alone, captions that fit their buttons and panels, Qt's own texts in
// Portuguese and the first creation of a database shown step by step.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "parties/URegistroJanelasParties.h"
#include "registers/URegistroJanelasCadastros.h"
#include "schema/UCriacaoBanco.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/principal/UProgressoCriacaoBanco.h"
#include "shell/principal/UTraducaoQt.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

namespace {
class UsoTecladoTela : public TesteShell {
protected:
  // ADMIN logged in through the main window's first activation.
  void entraComoAdmin()
  {
    aoExibirDialogo([](QDialog* d) {
      auto* tela = qobject_cast<TTelaSenha*>(d);
      if (!tela) return int(QDialog::Rejected);
      tela->show();
      tela->Timer1Timer();
      tela->Usuario()->setText("ADMIN");
      tela->Senha()->setText("TESTE");
      tela->CodEmpresa()->setText("01");
      teste::clica(tela->BtOk());
      return tela->result();
    });
    menu()->show();
    for (int i = 0; i < 5 && !menu()->LoginRealizado(); ++i) QApplication::processEvents();
  }
};

// The first control of a window the Tab key would reach.
QWidget* primeiroCampo(QWidget* janela)
{
  for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
    if (janela->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->focusProxy())
      return w;
  return nullptr;
}

void processaComExclusoes()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A press of the mouse on a button the user can reach (the press takes the
// focus to it, as the mouse does).
void clicaComMouse(QAbstractButton* b)
{
  ASSERT_TRUE(teste::podeClicar(b)) << (b ? b->objectName().toStdString() : "botão inexistente");
  QTest::mouseClick(b, Qt::LeftButton);
  processaComExclusoes();
}

void fechaPopupsAbertos()
{
  while (QWidget* p = QApplication::activePopupWidget()) p->close();
}
} // namespace

TEST_F(UsoTecladoTela, AltDaJanelaFilhaVenceOMenuPrincipal)
{
  entraComoAdmin();
  ASSERT_TRUE(menu()->LoginRealizado());
  PRegistraJanelasCadastros();
  QWidget* janela = menu()->PAbreJanela("CadTipFor");
  ASSERT_NE(janela, nullptr);
  QApplication::setActiveWindow(menu());
  QApplication::processEvents();

  struct Caso {
    Qt::Key tecla;
    const char* botao;
  } casos[] = {{Qt::Key_A, "BtAlt"}, {Qt::Key_C, "BtCons"}, {Qt::Key_E, "BtExc"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    auto* b = janela->findChild<QPushButton*>(c.botao);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled() && b->isVisible());
    QSignalSpy cliques(b, &QAbstractButton::clicked);
    // the focus left on no control of the child (its title bar was clicked,
    // say): the key still belongs to the child
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
    // through the window system, as the keyboard delivers it
    QTest::keyClick(menu()->windowHandle(), c.tecla, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "abriu um menu da janela principal";
    fechaPopupsAbertos();
    EXPECT_EQ(cliques.count(), 1);
    // back to the idle state for the next key
    auto* cancelar = janela->findChild<QPushButton*>("BtCancelar");
    if (cancelar && cancelar->isEnabled() && cancelar->isVisible()) QTest::mouseClick(cancelar, Qt::LeftButton);
    QApplication::processEvents();
  }

  // Without a child window answering the key, the menu bar keeps its own.
  QTest::keyClick(menu()->windowHandle(), Qt::Key_U, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+U abre \"&Utilitários\"";
  fechaPopupsAbertos();
}

TEST_F(UsoTecladoTela, LoginSoComEnterAteOOk)
{
  TTelaSenha* tela = mostraLogin();
  QApplication::setActiveWindow(tela);
  QApplication::processEvents();
  ASSERT_TRUE(tela->Usuario()->hasFocus());
  QTest::keyClicks(tela->Usuario(), "admin");
  QTest::keyClick(tela->Usuario(), Qt::Key_Return);
  ASSERT_TRUE(tela->Senha()->hasFocus());
  QTest::keyClicks(tela->Senha(), "teste");
  QTest::keyClick(tela->Senha(), Qt::Key_Return);
  ASSERT_TRUE(tela->DataMov()->hasFocus());
  QTest::keyClick(tela->DataMov(), Qt::Key_Return);
  ASSERT_TRUE(tela->CodEmpresa()->hasFocus());
  QTest::keyClicks(tela->CodEmpresa(), "1");
  QTest::keyClick(tela->CodEmpresa(), Qt::Key_Return);
  // the branch list, the last field, passes Enter on to "&Ok"
  ASSERT_TRUE(tela->MostraEmpresa()->hasFocus());
  QTest::keyClick(tela->MostraEmpresa(), Qt::Key_Return);
  ASSERT_TRUE(tela->BtOk()->hasFocus());
  EXPECT_FALSE(tela->loginConcluido());
  // Enter on the focused button presses it
  QTest::keyClick(tela->BtOk(), Qt::Key_Return);
  EXPECT_TRUE(tela->loginConcluido()) << roteiro->ultimoTexto().toStdString();
}

TEST_F(UsoTecladoTela, LegendasCabemNaBarraENoRodape)
{
  entraComoAdmin();
  TMenuPrin* m = menu();
  ASSERT_TRUE(m->LoginRealizado());
  m->resize(1366, 768);
  QApplication::processEvents();
  auto* barra = m->findChild<QToolBar*>("ToolBar1");
  ASSERT_NE(barra, nullptr);
  const auto botoes = barra->findChildren<QToolButton*>();
  ASSERT_FALSE(botoes.isEmpty());
  for (QToolButton* b : botoes) {
    if (b->text().isEmpty()) continue;
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()));
    EXPECT_GE(b->width(), 78);
    EXPECT_EQ(b->height(), 50);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_LE(b->sizeHint().height(), b->height()); // picture and caption both shown
  }
  auto* status = m->findChild<QStatusBar*>("StatusBar1");
  ASSERT_NE(status, nullptr);
  const int larguras[] = {300, 80, 70, 169, 35};
  for (int i = 0; i < 5; ++i) {
    auto* p = status->findChild<QLabel*>(QStringLiteral("Painel%1").arg(i));
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(p->text().toStdString());
    EXPECT_GE(p->width(), larguras[i]);
    EXPECT_GE(p->contentsRect().width(), QFontMetrics(p->font()).horizontalAdvance(p->text()));
  }
}

TEST_F(UsoTecladoTela, TextosDoQtEmPortugues)
{
  QTranslator* t = FInstalaTraducaoQt();
  ASSERT_NE(t, nullptr) << "qtbase_pt_BR.qm (pacote qt6-translations-l10n) não encontrado";
  QLineEdit campo;
  std::unique_ptr<QMenu> menuEdicao(campo.createStandardContextMenu());
  QStringList textos;
  for (QAction* a : menuEdicao->actions())
    if (!a->isSeparator()) textos << a->text().section(QLatin1Char('\t'), 0, 0);
  QCoreApplication::removeTranslator(t);
  delete t;
  EXPECT_TRUE(textos.contains("&Desfazer")) << textos.join(" | ").toStdString();
  EXPECT_FALSE(textos.contains("&Undo")) << textos.join(" | ").toStdString();
}

TEST_F(UsoTecladoTela, CriacaoDoBancoMostraSeusPassos)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString caminho = pasta.filePath("NOVO.FDB");
  TProgressoCriacaoBanco janela;
  QStringList passos;
  QString passoAtual;
  bool visivel = true;
  const TAoProgresso mostra = janela.aoProgresso();
  TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "NOVA", [&](const QString& texto, int painel) {
    mostra(texto, painel);
    visivel = visivel && janela.isVisible();
    if (painel == 0) passoAtual = texto;
    if (painel == 0 && !passos.contains(texto)) passos << texto;
  });
  EXPECT_TRUE(QFileInfo::exists(caminho));
  EXPECT_TRUE(visivel);
  EXPECT_GE(passos.size(), 2) << passos.join(" | ").toStdString();
  // The window shows the step it was last given.
  EXPECT_TRUE(janela.labelText().contains(passoAtual)) << janela.labelText().toStdString();
  EXPECT_EQ(janela.windowTitle(), "Criando o banco de dados");
}

// A register opened by a mouse click from another window takes the keyboard at
// once (its first field has the focus, Esc closes it), and closing it brings
// back the window it was opened from, not the first window of the working area.
TEST_F(UsoTecladoTela, JanelaAbertaDeOutraTemOFocoEDevolveAFrenteAoFechar)
{
  entraComoAdmin();
  ASSERT_TRUE(menu()->LoginRealizado());
  PRegistraJanelasCadastros();
  PRegistraJanelasParties();
  menu()->resize(1366, 768);
  QApplication::setActiveWindow(menu());
  processaComExclusoes();
  // The supplier register is the first window of the area; the carrier
  // register is the one the user works in.
  QPointer<QWidget> primeira = menu()->PAbreJanela("FCdForne");
  ASSERT_TRUE(primeira);
  QPointer<QWidget> a = menu()->PAbreJanela("CadTrans");
  ASSERT_TRUE(a);
  processaComExclusoes();
  ASSERT_EQ(menu()->AreaMdi()->activeSubWindow(), molduraDaJanela(a));
  clicaComMouse(a->findChild<QPushButton*>("BtInc"));
  clicaComMouse(a->findChild<QPushButton*>("BtIncluiCidade"));
  QPointer<QWidget> b = menu()->FJanelaAberta("CadCid");
  ASSERT_TRUE(b);
  EXPECT_EQ(menu()->AreaMdi()->activeSubWindow(), molduraDaJanela(b));
  QWidget* foco = QApplication::focusWidget();
  ASSERT_TRUE(foco);
  EXPECT_EQ(foco, primeiroCampo(b)) << foco->objectName().toStdString() << " ("
                                    << foco->metaObject()->className() << ")";
  // Esc reaches the new window: it closes.
  QTest::keyClick(menu()->windowHandle(), Qt::Key_Escape);
  processaComExclusoes();
  EXPECT_FALSE(b) << "Esc não chegou à janela aberta";
  if (b) molduraDaJanela(b)->close();
  processaComExclusoes();
  ASSERT_TRUE(a);
  EXPECT_EQ(menu()->AreaMdi()->activeSubWindow(), molduraDaJanela(a));
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_TRUE(a->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget()->objectName().toStdString();
  // The window opened from the menu comes back in front of the first one too.
  QPointer<QWidget> c = menu()->PAbreJanela("CadCid");
  ASSERT_TRUE(c);
  processaComExclusoes();
  EXPECT_EQ(QApplication::focusWidget(), primeiroCampo(c));
  molduraDaJanela(c)->close();
  processaComExclusoes();
  EXPECT_EQ(menu()->AreaMdi()->activeSubWindow(), molduraDaJanela(a));
  // A window taller than the area scrolls its fields inside it: the keyboard
  // still goes to its first field, not to the scrolling part.
  QPointer<QWidget> d = menu()->PAbreJanela("FFiltroCl");
  ASSERT_TRUE(d);
  processaComExclusoes();
  ASSERT_TRUE(d->findChild<QAbstractScrollArea*>("RolagemCampos")) << "os campos não rolam na janela";
  EXPECT_EQ(QApplication::focusWidget(), primeiroCampo(d))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nenhum");
  molduraDaJanela(d)->close();
  processaComExclusoes();
  EXPECT_EQ(menu()->AreaMdi()->activeSubWindow(), molduraDaJanela(a));
}
