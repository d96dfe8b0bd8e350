#pragma once
// "Relatório de Liquidação com Cheques Pré-Recebidos": lists the liquidations
// paid with received cheques by number, or by liquidation date and supplier,
// and prints one 120-column block per liquidation (report key "FLiqPre").
// Opened by the cheque liquidation window's "Lis&tar" button through
// TFRelLiqPagChPre::abrir (one instance, created on first use). Only reads.
#include "core/controles/UFrmBasico.h"
#include <memory>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TConexaoBanco;
class TPrintFast;
class TDm2;
class TDmPag;

class TFRelLiqPagChPre : public TFrmBasico {
  Q_OBJECT
public:
  static constexpr const char* kChaveRelatorio = "FLiqPre";
  explicit TFRelLiqPagChPre(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFRelLiqPagChPre() override;

  static TFRelLiqPagChPre* abrir(QWidget* pai = nullptr);

  TPrintFast* motor() const { return m_motor.get(); }

  void BtOKClick();
  void BtImprimirClick();
  void BtLimparClick();

  QLineEdit *NumLiq = nullptr, *CodFornec = nullptr, *MostraFornec = nullptr, *DataIni = nullptr, *DataFim = nullptr;
  QTableWidget* GridCh = nullptr;
  QPushButton *BtOK = nullptr, *BtImprimir = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;
  QStatusBar* BarraStatus = nullptr;

  // The window's own data modules, created with it and freed when it closes.
  TDm2& dm2() const { return *m_dm2; }
  TDmPag& dmPag() const { return *m_dmPag; }

  bool FTeclaEsc() override;
  bool FTeclaAcima() override;

protected:
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FVerificaFornecedor();
  bool FVerificaDataIni();
  bool FVerificaDataFim();
  bool FFiltro(struct TFiltroRelLiqCheques& filtro);
  TConexaoBanco* m_conexao;
  std::unique_ptr<TPrintFast> m_motor;
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TDmPag> m_dmPag;
};
