#pragma once
// "Fluxo de Caixa Diário por Conta Caixa": asks for a branch (empty: all)
// and a period of due dates and prints the daily flow by cash account
// (TFluCxDiaDados) through the text print engine.
#include "core/controles/UFrmBasico.h"
#include <memory>

class QLineEdit;
class QPushButton;
class TComboLookup;
class TPrintFast;

class TFluCxDia : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFluCxDia(QWidget* pai = nullptr);
  ~TFluCxDia() override;
  static constexpr const char* kChaveAcesso = "FluCxDia";

  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* Dataini;
  QLineEdit* DataFim;
  QPushButton* BtImprimir;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  TPrintFast* motor() const { return PrintFast.get(); }

  bool FCodEmpresaExit();
  bool FDataIniExit();
  bool FDataFimExit();

public slots:
  void BtImprimirClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool checaData(QLineEdit* campo, const QString& padrao);
  std::unique_ptr<TPrintFast> PrintFast;
  bool m_posicionada = false;
  bool m_ligadaAoMdi = false;
};
