#pragma once
// "Importar Clientes": picks an existing customer whose data the supplier
// register copies into the supplier being registered. The code is typed (or,
// left empty with Enter, chosen in the customer search); "O&k" accepts a
// customer that exists.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QLineEdit;
class QPushButton;

class TFImportCliente : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFImportCliente(QWidget* pai = nullptr);

  // Shows the dialog modally; the code of the customer accepted, or empty.
  static QString FEscolheCliente(QWidget* pai = nullptr);

  QString codigo() const { return m_codigo; }
  QLineEdit* campoCodigo() const { return m_edCodigo; }
  QLineEdit* campoNome() const { return m_edNome; }

public slots:
  void BtOkClick();

protected:
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FValidaCodigo(bool comEnter);

  QLineEdit* m_edCodigo = nullptr;
  QLineEdit* m_edNome = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btCancelar = nullptr;
  QString m_codigo;
};
