#pragma once
// "Importação": imports a file of report definitions exported by another
// installation into the report catalogue.
#include "controles/UFrmBasico.h"

class QPushButton;

class TFGRelInQryLay : public TFrmBasico {
  Q_OBJECT
public:
  static constexpr const char* kChaveAcesso = "FGRelInQryLay";
  explicit TFGRelInQryLay(QWidget* pai = nullptr);

  QPushButton* btImportar = nullptr;
  QPushButton* btSair = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  void btImportarClick();
  bool m_centrada = false;
};
