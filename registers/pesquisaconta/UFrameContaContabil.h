#pragma once
// The one-account picker other windows embed: the group "Conta Contábil" with
// the account's structured code and a lookup list of the accounts. The host
// may retitle the group and the label, replace the list's query text (and
// bind its parameters), point it at its connection, open the list, and enable
// or disable the controls; it calls FValidaConta before saving.
#include "core/bd/UConsulta.h"
#include <QFrame>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCampoContaContabil;
class TComboLookup;

class TFrameContaContabil : public QFrame {
  Q_OBJECT
public:
  explicit TFrameContaContabil(QWidget* pai = nullptr);
  ~TFrameContaContabil() override;

  // The list's query; its connection is CnOrvalis until the host sets one.
  TConsulta& Query() { return m_query; }
  // Opens the query and fills the list with its accounts.
  void PAbreLista();
  bool FValidaConta();

  QGroupBox* GbContaContabil;
  QLabel* LbContaContabil;
  QLineEdit* EdContaContabil;
  TComboLookup* CbContaContabil;
  // Kept hidden; they have no part in the picker.
  QPushButton* BtOk;
  QGroupBox* RgTipo;
  QRadioButton* RbRevenda;
  QRadioButton* RbServico;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  TConsulta m_query;
  TCampoContaContabil* m_campo;
};
