#pragma once
// "Relatório de Relação de Tarifas Bancárias": the collection tariffs the
// return runs stored, for a period and optionally one customer, bank,
// document and return occurrence, printed through the text print engine
// (TRelatorioTarifasBanco). Opened by "&Rel. Tarifas" of the return window.
// After each print every filter is cleared.
#include "core/controles/UFrmBasico.h"
#include "receivables/bankreturn/URelatorioTarifasBanco.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class TComboLookup;
class TPrintFast;

class TFRelTarifasBan : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelTarifasBan(QWidget* pai = nullptr);
  ~TFRelTarifasBan() override;

  static constexpr const char* kChaveAcesso = "FRelTarifasBan";

  TPrintFast* motor() const { return PFTarifas; }
  // The filters as the report takes them.
  TFiltroTarifasBanco filtro() const;

  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaCliente();
  bool FValidaBanco();

  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* CodCliente;
  QLineEdit* MostraCliente;
  QLineEdit* CodBanco;
  TComboLookup* MostraBanco;
  QLineEdit* CodDocto;
  QLineEdit* TipoRetorno;
  QPushButton* BtImp;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  QProgressBar* barra;

  bool FPodeFechar() override;

public slots:
  void BtImpClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  void PHabilita(bool habilita);
  bool FFiltrosVazios() const;

  TPrintFast* PFTarifas;
  bool m_posicionada = false;
  bool m_imprimindo = false;
  bool m_interrompido = false;
};
