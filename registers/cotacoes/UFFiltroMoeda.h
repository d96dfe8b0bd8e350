#pragma once
// "Listagem de Moedas": the filter window of the quotation list (currency and
// period) and its printing through the text print engine.
#include "core/controles/UFrmBasico.h"
#include <memory>

namespace Ui { class TFFiltroMoeda; }
class TPrintFast;

class TFFiltroMoeda : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroMoeda(QWidget* pai = nullptr);
  ~TFFiltroMoeda() override;

  TPrintFast* motor() const { return m_motor; }

public slots:
  void ImprimirClick();
  void BtCancelarClick();

protected:
  // Leaving the currency or a date with Enter runs its check.
  bool FTeclaEnter() override;
  // First shown as an MDI child: placed as the registers are.
  void showEvent(QShowEvent* evento) override;

private:
  bool CodMoedasExit2();
  bool DataIniExit2();
  bool DataFimExit2();
  void PImprime();
  std::unique_ptr<Ui::TFFiltroMoeda> ui;
  TPrintFast* m_motor = nullptr;
  bool m_posicionada = false;
};
