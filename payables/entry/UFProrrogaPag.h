#pragma once
// "Prorrogação de Documentos": extends one open payable of the logged branch.
// The user picks the payable (typed, or from the F12 list of the supplier's
// open payables), gives a new due date and a new open value not below the
// current one, and "&Ok" writes the extension through TProrrogacaoPagarBO.
#include "core/controles/UFrmBasico.h"
#include <memory>
#include <QDate>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TNumEdit;

class TFProrrogaPag;
// The open window; null while there is none.
extern TFProrrogaPag* FProrrogaPag;

class TDm2;
class TFProrrogaPag : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data module: created with it, freed when it closes.
  TDm2* Dm2() const { return m_dm2.get(); }
  explicit TFProrrogaPag(QWidget* pai = nullptr);
  ~TFProrrogaPag() override;

  static constexpr const char* kChaveAcesso = "FProrrogaPag";

  bool FValidaFornecedor();
  bool FValidaTipoDocto();
  bool FValidaDocumento();
  bool NovoVencExit2();
  bool NovoValorExit2();
  // Entering the new value: the difference in days, and the current open
  // value offered when the field was entered with Enter and is still zero.
  void NovoValorEnter(bool comEnter);

public slots:
  void BtOkClick();
  void BtLimparClick();
  void BtPesqDocClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF12() override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDm2> m_dm2;
  void montaTela();
  void PHabilitaCabecalho(bool sim);
  void PHabilitaDados(bool sim);
  void PMostraDados();
  void PEscolheDaLista();
  double FValorAberto() const;

  // The payable shown, as read.
  QString m_situacao;
  double m_valorDocto = 0, m_valorPago = 0, m_valorDesc = 0;
  QDate m_emissao, m_vencimento;
  bool m_posicionada = false;

  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QPushButton* BtPesqDoc;
  QLabel* DescSituacao;
  QLineEdit* Dt_Emissao;
  QLineEdit* Dt_Vencimento;
  TNumEdit* ValorDocto;
  QLineEdit* NovoVenc;
  TNumEdit* NovoValor;
  QLineEdit* DifDias;
  TNumEdit* DifValor;
  QTableWidget* SgPesqDoc;
  QPushButton* BtOk;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  QLabel* BarraStatus;
};
