#pragma once
// "Configurações ": the three switches of PARAREC that decide what a return
// run posts besides the receivables (cash of the liquidations, bank
// movements born reconciled, one bank movement for the whole run).
#include "core/controles/UFrmBasico.h"

class QCheckBox;
class QPushButton;

class TFConfigProcRet : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFConfigProcRet(QWidget* pai = nullptr);

  void PMostraConfiguracao();
  // Writes the three switches at once (also those not changed).
  void PGravaConfiguracao();

  QCheckBox* ChbGerarCaixa;
  QCheckBox* ChbGeraBanco;
  QCheckBox* chkGeraUmMoviban;
  QPushButton* BtOk;
  QPushButton* BtCancelar;

signals:
  // The window was closed (saved or not).
  void fechada();

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  bool m_posicionada = false;
};
