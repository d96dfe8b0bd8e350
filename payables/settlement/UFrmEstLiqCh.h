#pragma once
// "Estorno de Liquidação Usando Cheques": finds a liquidation paid with
// received cheques by its number (which names the supplier) or by supplier,
// shows its documents and cheques and reverses it in one transaction
// (TEstornoLiquidacaoChequesBO). Opened by the cheque liquidation window's
// "&Estornar" button through TFrmEstLiqCh::abrir (one instance, created on
// first use, shown without waiting).
#include "core/controles/UFrmBasico.h"
#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TConexaoBanco;
class TDm2;
class TDmPag;

class TFrmEstLiqCh : public TFrmBasico {
  Q_OBJECT
public:
  // The connection defaults to the program's CnOrvalis.
  explicit TFrmEstLiqCh(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFrmEstLiqCh() override;

  // The window, created on first use, shown and brought forward.
  static TFrmEstLiqCh* abrir(QWidget* pai = nullptr);
  static TFrmEstLiqCh* instancia();

  void BtLocalizarClick();
  void BtOKClick();
  void BtLimparClick();

  QLineEdit *CodFornec = nullptr, *MostraFornec = nullptr, *NumLiq = nullptr;
  QComboBox* MostraLiquidacao = nullptr;
  QTableWidget *GridDocs = nullptr, *GridCheques = nullptr;
  QPushButton *BtLocalizar = nullptr, *BtOK = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;
  QStatusBar* BarraStatus = nullptr;

  // The window's own data modules, created with it and freed when it closes.
  TDm2& dm2() const { return *m_dm2; }
  TDmPag& dmPag() const { return *m_dmPag; }

  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  // An Esc taken over the open list, until its key is released.
  bool m_escDaLista = false;

public:
  bool FTeclaAcima() override;

protected:
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FVerificaFornecedor();
  bool FVerificaNumero();
  void PAtualizaLista();
  void PEstadoFiltro();
  void PEstadoSelecao();
  TConexaoBanco* m_conexao;
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TDmPag> m_dmPag;
};
