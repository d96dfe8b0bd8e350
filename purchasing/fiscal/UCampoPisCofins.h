#pragma once
// What the PIS/COFINS checks need of an edit: its text or number, whether it
// is enabled, and the focus. The checks work on this small interface, so the
// rules run without any window; TCampoPisCofinsQt adapts a QLineEdit (a CST)
// or a TNumEdit (a rate) of a window.
#include <QString>

class TCampoPisCofins {
public:
  virtual ~TCampoPisCofins() = default;
  virtual QString texto() const = 0;
  virtual void setTexto(const QString& texto) = 0;
  // The number of a rate edit (0 for a CST edit).
  virtual double valor() const = 0;
  virtual void setValor(double valor) = 0;
  virtual bool habilitado() const = 0;
  // Gives the edit the focus when it can take it; with mostraPagina the tab
  // page that holds it is shown first.
  virtual void foca(bool mostraPagina) = 0;
};
