#pragma once
// The state of a register window after a user's step, checked against what is
// expected: the status word, the buttons the user can press (visible and
// enabled), the fields open for typing and the focused control.
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

struct TEstadoCadastro {
  QString status;
  QStringList habilitados;  // among the buttons checked
  QStringList abertos;      // among the fields checked
  const char* foco = "";    // objectName of the focused control; empty: not checked
};

// The common button rows of a register: every button, idle at level "3", a mode
// running, a row browsed.
inline const QStringList kBotoesCadastro = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtVoltar",
                                            "BtOk", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
inline const QStringList kOciosoCadastro = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair"};
inline const QStringList kOperandoCadastro = {"BtOk", "BtCancelar", "BtSair"};
inline const QStringList kNavegandoCadastro = {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};

inline void PConfereEstadoCadastro(const QWidget* janela, const QString& status, const QStringList& botoes,
                                   const QStringList& campos, const TEstadoCadastro& esperado)
{
  QStringList habilitados, abertos;
  for (const QString& n : botoes)
    if (auto* b = janela->findChild<QPushButton*>(n); b && b->isVisible() && b->isEnabled()) habilitados << n;
  for (const QString& n : campos)
    if (auto* c = janela->findChild<QWidget*>(n); c && c->isEnabled()) abertos << n;
  EXPECT_EQ(status, esperado.status);
  EXPECT_EQ(habilitados, esperado.habilitados);
  EXPECT_EQ(abertos, esperado.abertos);
  if (*esperado.foco) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(esperado.foco));
  }
}

// The user goes to another window and comes back to this one: the window is
// deactivated and activated again.
inline void PReativaJanela(QWidget* janela)
{
  QWidget outra;
  outra.show();
  outra.activateWindow();
  QCoreApplication::processEvents();
  janela->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_TRUE(janela->isActiveWindow());
}
