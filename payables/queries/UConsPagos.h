#pragma once
// "Consulta de Contas Pagas": the payments made on payables in a period on
// screen (TConsPagosDados), with the amounts in a chosen currency, a running
// total and, on request, the posted pre-dated cheques. A double click (or
// Enter) on a payment shows its note and the document's annotations. After
// a run the filters stay locked until "&Limpar".
#include "core/controles/UFrmBasico.h"
#include <memory>
#include "payables/queries/UConsPagosDados.h"
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class TComboLookup;
class TDm2;

class TConsPagos;
// The open window; null while there is none.
extern TConsPagos* ConsPagos;

class TConsPagos : public TFrmBasico {
  Q_OBJECT
public:
  explicit TConsPagos(QWidget* pai = nullptr);
  ~TConsPagos() override;

  static constexpr const char* kChaveAcesso = "ConsPagos";
  // Hidden cells of a row: the supplier and the movement number.
  static constexpr int kColFornec = 30;
  static constexpr int kColNumOrd = 31;

  bool FValidaFilial(bool primeira);
  bool FValidaFornecedor(bool comEnter);
  bool FValidaTipoDocto();
  bool FValidaTipoFor();
  bool FValidaData(bool inicial);
  bool FValidaMoeda();
  // The checks in order; false at the first failure.
  bool FValidaCampos();

  double total() const { return m_total; }
  // The window's own lookup module (branches, currencies, the supplier).
  TDm2& dm2() const { return *m_dm2; }
  // The detail text of the current row: the movement's note, a dashed line
  // and the document's annotations (both empty for a cheque row).
  QString FTextoAnotacoes() const;

public slots:
  void BtOkClick();
  void NovaConsultaClick();
  void PAnalitico();
  void PMostraAnotacoes();
  void PHabDados();
  void PDesabDados();
  void PLimpaGrid();
  void btnVideoTreiClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void carregaListas();
  void PClearClose();
  TFiltroConsPagos FFiltro() const;

public:
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr;
  TComboLookup *MostraFilial1 = nullptr, *MostraFilial2 = nullptr;
  QWidget* PainelFiliais = nullptr;
  QLabel* LbFilialUnica = nullptr;
  QLineEdit *CodFornec = nullptr, *MostraFornec = nullptr;
  QLineEdit* TipoDocto = nullptr;
  TComboLookup* MostraTipoDoc = nullptr;
  QLineEdit* TipoFor = nullptr;
  TComboLookup* MostraTipoFor = nullptr;
  QLineEdit *DataIni = nullptr, *DataFim = nullptr;
  QLineEdit* CodMoeda = nullptr;
  TComboLookup* MostraMoeda = nullptr;
  QCheckBox *ConsEst = nullptr, *BoxChequesPre = nullptr;
  QTableWidget* Analitico = nullptr;
  QLabel *LbValorTotal = nullptr, *LbTotal = nullptr, *LbProgresso = nullptr;
  QProgressBar* Barra = nullptr;
  QPushButton *BtOk = nullptr, *NovaConsulta = nullptr, *BtSair = nullptr;
  QToolButton* btnVideoTrei = nullptr;

private:
  std::unique_ptr<TDm2> m_dm2;
  bool m_filialUnica = false;
  double m_total = 0;
};
