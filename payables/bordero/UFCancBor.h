#pragma once
// "Cancelamento Borderô": finds an issued borderô of the logged branch, lists
// its documents and cancels it (documents released and its rows removed) in
// one transaction; cheques and bank debits issued for it are left as they are.
#include "core/controles/UFrmBasico.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

class TFCancBor : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCancBor(QWidget* pai = nullptr);
  ~TFCancBor() override;
  static constexpr const char* kChaveAcesso = "FCancBor";

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

public slots:
  void BtLocalizaClick();
  void BtApagaClick();
  void BtDesisteClick();

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FVerificaNumero();

  QLineEdit* NumBord;
  QTableWidget* GridBord;
  QPushButton* BtLocaliza;
  QPushButton* BtApaga;
  QPushButton* BtDesiste;
  QPushButton* BtSair;
  QLabel* Status;
  bool m_recusadoAoSair = false;
};

extern TFCancBor* FCancBor;
