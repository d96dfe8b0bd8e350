#pragma once
// "Estorno de Liquidação": the window in which a user undoes one individual
// liquidation of a payable. The filters (supplier, document type, document
// number, movement period) list the full and partial liquidation movements
// that are outside any batch and not yet reversed; a double click or Enter on
// a row, once confirmed, reverses it through TEstornoLiquidacaoBO in one
// transaction. After every reversal, done or not, the window returns to its
// empty filters.
#include "core/controles/UFrmBasico.h"
#include <memory>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QToolButton;
class TComboLookup;

class TMovEstLiq;
// The open window; null while there is none.
extern TMovEstLiq* MovEstLiq;

class TDm2;
class TDmPag;
class TMovEstLiq : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data modules: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  TDm2* Dm2() const { return m_dm2.get(); }
  explicit TMovEstLiq(QWidget* pai = nullptr);
  ~TMovEstLiq() override;

  static constexpr const char* kChaveAcesso = "MovEstLiq";

  // Number of the last reversal movement written (empty when none).
  QString ultimoNumEstorno() const { return m_ultimoNumEstorno; }

public slots:
  void BtPesquisarClick();
  void btnVideoTreiClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  std::unique_ptr<TDm2> m_dm2;
  void montaTela();
  bool FValidaFornecedor();
  bool FValidaTipoDocto();
  bool FLocalizaDocumentos();
  void PProcQuery();
  void PMostraSituacao();
  void PEstorna();
  void PCamposLimpa();
  QString filial() const;

  QString m_ultimoNumEstorno;
  bool m_posicionada = false;

  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QPushButton* BtPesquisar;
  QTableWidget* DBGrid1;
  QLabel* DescSituacao;
  QPushButton* BtSair;
  QToolButton* btnVideoTrei;
  QStatusBar* BarraStatus;
};
