#pragma once
// The two-account picker other windows embed: the group "Contas contábeis
// padrões" with the revenue and the expense accounts, each a structured code
// beside a lookup list of the accounts, and the ECD dispensation check box,
// which the host reads and writes. The host may retitle the group and the
// labels, replace the list's query text (and bind its parameters), point it at
// its connection, open the lists, and enable or disable the controls; it calls
// FValidaConta for each account before saving.
#include "core/bd/UConsulta.h"
#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCampoContaContabil;
class TComboLookup;

class TFrameContasContabeis : public QFrame {
  Q_OBJECT
public:
  explicit TFrameContasContabeis(QWidget* pai = nullptr);
  ~TFrameContasContabeis() override;

  // The lists' query; its connection is CnOrvalis until the host sets one.
  TConsulta& Query() { return m_query; }
  // Opens the query and fills both lists with its accounts.
  void PAbreLista();
  // The check of one account: EdContaReceita with CbContaReceita, or
  // EdContaDespesa with CbContaDespesa.
  bool FValidaConta(QLineEdit* edit, TComboLookup* lista);

  QGroupBox* GbContas;
  QLabel* LbContaReceita;
  QLineEdit* EdContaReceita;
  TComboLookup* CbContaReceita;
  QLabel* LbContaDespesa;
  QLineEdit* EdContaDespesa;
  TComboLookup* CbContaDespesa;
  QLabel* LbAviso; // hidden notice
  QCheckBox* CkDispensaEcd;

private:
  TConsulta m_query;
  TCampoContaContabil* m_receita;
  TCampoContaContabil* m_despesa;
};
