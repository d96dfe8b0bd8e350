#pragma once
// "Configuração de Paramêtros": the two settings of how the liquidation with
// received post-dated cheques writes its cash movements (PARAPAG
// LIQCHGERACXUNICO and PREDATGERARCAIXA2FORMA). Opened from the cheque
// liquidation window, for the users MESTRE and ADMIN only; "&OK" stores both
// boxes and the window stays open; "&Sair" or Esc closes it.
#include "core/controles/UFrmBasico.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

class TFConfigLiqChPre : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFConfigLiqChPre(QWidget* pai = nullptr);

  // Whether the user may open the settings (exactly MESTRE or ADMIN).
  static bool FUsuarioConfigura(const QString& usuario);

  QGroupBox* GbConfig = nullptr;
  QCheckBox* ChkCaixaUnico = nullptr;
  QCheckBox* ChkSegundaForma = nullptr;
  QPushButton* BtOk = nullptr;
  QPushButton* BtSair = nullptr;

public slots:
  void BtOkClick();
  void ChkCaixaUnicoClick();

protected:
  void showEvent(QShowEvent* evento) override;
};
