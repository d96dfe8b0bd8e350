#pragma once
// What printing needs of the session and of the main window: the module
// code (this program's, "PAG", until the session says otherwise), the
// logged branch ("00" when none is logged), this computer's name and the
// active report window.
#include <QString>

class QWidget;

class TAmbienteImpressao {
public:
  static QString codigoModulo();
  static QString codEmpresaLogada();
  static QString nomeComputador();
  // The current MDI child window of the main window, also while one of its
  // dialogs is active (else the active window).
  static QWidget* janelaAtiva();
};
