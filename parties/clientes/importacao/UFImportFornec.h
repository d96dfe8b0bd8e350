#pragma once
// "Importar Fornecedores": a firm that is already a supplier registered as a
// customer without typing its data again. The supplier's code is typed (or
// Enter on an empty code searches for the supplier); OK copies its name,
// addresses, phones, CPF/CNPJ, state registration, web page and e-mail into
// the customer register and links the customer to it. Nothing is written
// here: the register saves the customer when the user confirms it there.
#include "core/controles/UFrmBasico.h"
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;
class TFCadClie;

class TFImportFornec : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFImportFornec(TFCadClie* cadClie, QWidget* pai = nullptr);
  ~TFImportFornec() override;

  // The check of the typed code (left with Enter): zero-padded to six and
  // sought; the supplier's name shown. True when the code is empty or found.
  bool FCodFornecExit2();
  // Copies the supplier into the customer register and closes; a code of no
  // supplier is refused and nothing is copied.
  void BtOkClick();
  void BtCancelarClick();

protected:
  bool FTeclaEnter() override;

private:
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
  QPointer<TFCadClie> m_cadClie;
};
