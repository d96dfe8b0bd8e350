#pragma once
// "Configura Liq. em Lote do Pagar": the batch liquidation's one setting,
// whether the note of each document starts with the payable's history
// (PARAPAG.MANTEROBSERVACAODOCTO "S") or with "Pgto. doc. " + document +
// supplier ("N"). Only the users MESTRE and ADMIN may open it or save it.
#include <QDialog>

class QCheckBox;
class QPushButton;

class TFConfLiqLote : public QDialog {
  Q_OBJECT
public:
  explicit TFConfLiqLote(QWidget* pai = nullptr);

  // Opens the window modally (after the user check); false when refused.
  static bool PExecuta(QWidget* pai);

  QCheckBox* TipoObs = nullptr;
  QPushButton* BtOkConfigura = nullptr;
  QPushButton* BtSairConfigura = nullptr;

public slots:
  void BtOkConfiguraClick();

protected:
  void showEvent(QShowEvent* evento) override;
};
