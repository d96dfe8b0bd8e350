// The utilities opened from the main window: the agenda's and the plain
// calendar's buttons disabled while their windows are open and enabled again
// when they close, the day's agenda opened as a child window of the main
// window and closed along with its calendar.
#include "UApoioShell.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/utilitarios/UFAgenda.h"
#include "shell/utilitarios/UFCalendario.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {
// Each test drives the real main window: the login is answered by code, utility windows are opened
// through buttons and menu items, and the state is read again once closed windows have been
// destroyed. entraComoAdmin must come first, and libera must follow each close before anything is
// checked.
class MenuUtilitarios : public TesteShell {
protected:
  // The dialog handler is installed before the menu is shown, so that it is in place when the
  // login dialog appears. Timer1Timer is called by hand instead of waiting for the timer.
  void entraComoAdmin()
  {
    PRegistraJanelasUtilitarios();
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
    // Gives up after five passes, so a failed login ends in the caller's assertion instead of a
    // hang.
    for (int i = 0; i < 5 && !menu()->LoginRealizado(); ++i) QApplication::processEvents();
  }
  static void libera()
  {
    // Deferred deletions wait for control to return to the event loop, which a test body never
    // does, so they are delivered explicitly.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};
} // namespace

TEST_F(MenuUtilitarios, BotoesDesabilitadosComAJanelaAberta)
{
  entraComoAdmin();
  TMenuPrin* m = menu();
  ASSERT_TRUE(m->LoginRealizado());
  QToolButton* agenda = m->botao("btAgenda");
  QToolButton* calendario = m->botao("btCalendario");
  ASSERT_TRUE(agenda->isEnabled());
  agenda->click();
  auto* c = qobject_cast<TFCalendAgenda*>(m->FJanelaAberta("FCalendAgenda"));
  ASSERT_TRUE(c);
  EXPECT_FALSE(agenda->isEnabled());
  EXPECT_TRUE(calendario->isEnabled());

  // The day is set before the double click, which receives only the calendar.
  c->PDefineDia({5, 3, 2024});
  teste::duploCliqueNoDia(c->calendario());
  ASSERT_TRUE(TFAgenda::FAgenda);
  EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(TFAgenda::FAgenda->parentWidget()));
  EXPECT_EQ(m->FQuantidadeJanelas(), 2);

  m->item("UtCalend")->trigger();
  EXPECT_TRUE(qobject_cast<TFCalendario*>(m->FJanelaAberta("FCalendario")));
  EXPECT_FALSE(calendario->isEnabled());

  // Do not use c after this point, as the close may destroy it.
  c->close();
  libera();
  EXPECT_FALSE(TFAgenda::FAgenda);
  EXPECT_TRUE(agenda->isEnabled());
  m->FJanelaAberta("FCalendario")->close();
  libera();
  EXPECT_TRUE(calendario->isEnabled());
  EXPECT_EQ(m->FQuantidadeJanelas(), 0);
}
