#pragma once
// TCampoPisCofins over a window's edit: a QLineEdit for a CST, a TNumEdit for
// a rate (valor and setValor go through the number of a TNumEdit, and
// through the text of a plain QLineEdit).
#include "purchasing/fiscal/UCampoPisCofins.h"
#include <QPointer>

class QLineEdit;

class TCampoPisCofinsQt : public TCampoPisCofins {
public:
  explicit TCampoPisCofinsQt(QLineEdit* edit) : m_edit(edit) {}
  QString texto() const override;
  void setTexto(const QString& texto) override;
  double valor() const override;
  void setValor(double valor) override;
  bool habilitado() const override;
  void foca(bool mostraPagina) override;

private:
  QPointer<QLineEdit> m_edit;
};
