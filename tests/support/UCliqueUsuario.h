#pragma once
// Acting on a window the way its user does: a button is pressed only when the
// user could press it, that is, when it is on screen and enabled. A test that
// tries to press a hidden or disabled button fails there, with the button's
// name, instead of running a handler no user could reach.
#include <QString>

class QAbstractButton;
class QWidget;

namespace teste {

// Clicks `botao` (QPushButton, QToolButton, QCheckBox...) when it is visible
// and enabled; otherwise records a test failure and does not click. Returns
// whether it clicked.
bool clica(QAbstractButton* botao);

// The same, for the button named `nome` among the children of `janela`.
bool clica(QWidget* janela, const QString& nome);

// Whether the user could press `botao` now (visible and enabled).
bool podeClicar(const QAbstractButton* botao);

}  // namespace teste
