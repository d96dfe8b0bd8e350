#pragma once
// "Relatório de Contas Pagas": what was paid on payables in a period, by
// branch, supplier, document type, supplier type, currency, payment method,
// bank, cash account, cost centre, payment, issue and due dates and
// document numbers, with reversals and posted pre-dated cheques on request.
// Printed as Analítico, Sintético or Resumido (TImpressaoRelatPagos) or
// exported to Excel (TExportaRelatPagos). The filters are remembered per
// workstation in "RelPagos.ini" beside the program. While a report is built
// Esc or closing the window asks whether to stop it.
#include "core/controles/UFrmBasico.h"
#include "payables/queries/UConsultaRelatPagos.h"
#include "payables/queries/UImpressaoRelatPagos.h"
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TComboLookup;
class TDm2;
class TConsulta;
class TPrintFast;

class TRelatPagos;
// The open window; null while there is none.
extern TRelatPagos* RelatPagos;

class TRelatPagos : public TFrmBasico {
  Q_OBJECT
public:
  explicit TRelatPagos(QWidget* pai = nullptr);
  ~TRelatPagos() override;
  // The window's own lookup module (the supplier).
  TDm2& dm2() const { return *m_dm2; }

  static constexpr const char* kChaveAcesso = "RelatPagos";
  static constexpr const char* kArquivoOpcoes = "RelPagos.ini";

  // Every field check in order; false at the first failure (message shown, field focused).
  bool FValidaCampos();
  bool FValidaFilial(bool primeira);
  bool FValidaFornecedor(bool comEnter);
  bool FValidaTipoFor();
  bool FValidaData(QLineEdit* ini, QLineEdit* fim, bool inicial, const QString& msgIni, const QString& msgFim);
  bool FValidaMoeda();
  bool FValidaForma();
  bool FValidaBanco();
  bool FValidaContaCaixa(QLineEdit* conta);
  bool FValidaCentroCusto();

  // The filters as the run uses them (branch codes defaulted, cash-account
  // range completed into the fields).
  TFiltroRelatPagos FFiltro();
  TOpcoesImpressaoRelatPagos FOpcoes() const;
  // Builds and opens the report's query.
  void PMontaSQL();

  bool ocupado() const { return m_ocupado; }
  TPrintFast* motor() const { return PFRelPg.get(); }
  TConsulta* consulta() const { return QueryPagos.get(); }
  // Asks whether to stop the report.
  bool FAbortaRelatorio();

public slots:
  void BtImpClick();
  void btnExportarExcelClick();
  void BtLimpoaClick();
  void CkSelecionaClick();
  void TipoRelClick();
  void rgTotalizClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  // Esc over a dropped-down list is taken before the list closes itself.
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void montaTela();
  void imprime();
  void carregaListas();
  void restauraOpcoes();
  void gravaOpcoes();
  void ficaOcupado();
  void ficaLivre();
  void atualizaConsideraConta();
  bool verificaInterrupcao();
  bool preparaConsulta();
  QString descCentroCusto() const;
  // Each lookup list with the code it belongs to.
  QList<QPair<TComboLookup*, QLineEdit*>> listas() const;

public:
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr;
  TComboLookup *MostraFilial1 = nullptr, *MostraFilial2 = nullptr;
  QLabel* LbFilialUnica = nullptr;
  QWidget* PainelFiliais = nullptr;
  QLineEdit *CodFornec = nullptr, *MostraFornec = nullptr;
  QListWidget* TipoDocto = nullptr;
  QCheckBox* CkSeleciona = nullptr;
  QLineEdit* CodTipoFor = nullptr;
  TComboLookup* MostraTipoFor = nullptr;
  QLineEdit* CodMoeda = nullptr;
  TComboLookup* MostraMoeda = nullptr;
  QLineEdit* CodForma = nullptr;
  TComboLookup* MostraForma = nullptr;
  QLineEdit* Codbanco = nullptr;
  TComboLookup* MostraBanco = nullptr;
  QLineEdit *ContaCxIni = nullptr, *ContaCxFim = nullptr;
  TComboLookup *MostraCCIni = nullptr, *MostraCCFim = nullptr;
  QWidget* RgConsideraContaCaixa = nullptr;
  QButtonGroup* GrConsideraContaCaixa = nullptr;
  QLineEdit* CodCC = nullptr;
  TComboLookup* MostraCC = nullptr;
  QLineEdit *DataIni = nullptr, *DataFim = nullptr, *EmissaoIni = nullptr, *EmissaoFim = nullptr;
  QLineEdit *mskVencimentoIni = nullptr, *mskVencimentoFim = nullptr;
  QLineEdit *NumDocPgto = nullptr, *NumDoc = nullptr;
  QCheckBox *ConsEst = nullptr, *BoxChequesPre = nullptr;
  QCheckBox *chkVisuHist = nullptr, *chkVisuObs = nullptr, *chkContaCaixa = nullptr;
  QWidget *rgTotaliz = nullptr, *rgOrdena = nullptr, *TipoRel = nullptr;
  QButtonGroup *GrTotaliz = nullptr, *GrOrdena = nullptr, *GrTipoRel = nullptr;
  QPushButton *BtImp = nullptr, *btnExportarExcel = nullptr, *BtLimpoa = nullptr, *BtSair = nullptr;
  QProgressBar* Barra = nullptr;

private:
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TConsulta> QueryPagos;
  std::unique_ptr<TPrintFast> PFRelPg;
  bool m_ocupado = false;
  int m_interromper = 0;  // the window's Tag: 1 when a stop was asked
  bool m_restaurado = false;
  bool m_filialUnica = false;
  TFiltroRelatPagos m_filtro;
};
