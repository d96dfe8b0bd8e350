#pragma once
// "Apagar Contas Pagas": removes for good the payables of the logged branch
// settled in full and issued in a period, with their movements, after a
// manager's release and a confirmation; with "Usar DataBase Demo" ticked
// they are first copied into the archive database.
#include "core/controles/UFrmBasico.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFDelContPag : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFDelContPag(QWidget* pai = nullptr);
  ~TFDelContPag() override;
  static constexpr const char* kChaveAcesso = "FDelContPag";

public slots:
  void BtApagarClick();

protected:
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FValidaDataIni();
  bool FValidaDataFim();
  void habilita(bool sim);

  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QCheckBox* CkUsarDemo;
  QPushButton* BtApagar;
  QPushButton* BtSair;
  QProgressBar* Barra;
};

extern TFDelContPag* FDelContPag;
