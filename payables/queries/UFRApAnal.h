#pragma once
// "Relatório de Contas a Pagar Analítico": the window of TRapAnalDados and
// TImpressaoRapAnal. Branch range, document types, supplier type, cost
// centre, cash-account range, issue, due and entry periods, currency and the
// chosen suppliers; printed in one of five layouts or exported to a
// workbook. The filters are remembered per workstation in
// "ContasAPagar.ini"; while a run is under way Esc or closing the window asks
// whether to stop it.
#include "core/controles/UFrmBasico.h"
#include "payables/queries/URapAnal.h"
#include <QElapsedTimer>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TConsulta;
class TDm2;
class TPrintFast;

class TFRApAnal : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRApAnal(QWidget* pai = nullptr);
  ~TFRApAnal() override;

  static constexpr const char* kChaveAcesso = "FRapAnal";
  static constexpr const char* kArquivoOpcoes = "ContasAPagar.ini";
  // The window's own lookup module (branches, currencies, the supplier).
  TDm2& dm2() const { return *m_dm2; }

  bool FValidaFilial1();
  bool FValidaFilial2();
  bool FValidaDataIni(QLineEdit* data);
  bool FValidaDataFim(QLineEdit* ini, QLineEdit* fim);
  bool FValidaTipoFor();
  bool FValidaContaCx(QLineEdit* conta);
  bool FValidaMoeda();
  bool FValidaCentroCusto();
  bool FValidaFornecedor();
  // The supplier grid back to its one empty data row.
  void PEsvaziaFornecedores();
  // Delete on the grid: the only data row is emptied; another row holding a
  // code is removed.
  void PExcluiFornecedorAtual();
  // Every check in order; on success the window turns busy.
  bool FValidaCampos();
  void PFinalizaProcesso();
  TFiltroRapAnal FFiltro();
  TOpcoesRapAnal FOpcoes() const;
  bool FConfirmaInterrupcao();
  void PLimpaFiltros();
  void PInicializa();

  bool ocupado() const { return m_ocupado; }
  TPrintFast* motor() const { return PFAPgAn.get(); }

public slots:
  void BtImpClick();
  void btnExcelClick();
  void BtLimparClick();
  void SimpComClick();
  void RgOrdemClick();
  void EscForClick();
  void CkSelecionaClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  void montaTela();
  void carregaListas();
  void restauraOpcoes();
  void gravaOpcoes();
  // With diasNumericos the dates come as yyyymmdd numbers (the printed report).
  void PMontaSQL(bool diasNumericos = false);
  void PImprime();
  void PExportaExcel();
  bool verificaInterrupcao();
  void regraFilialUsuario();

public:
  // The codes of the suppliers in the grid, in its order.
  QStringList fornecedores() const;
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr;
  TComboLookup *MostraFilial1 = nullptr, *MostraFilial2 = nullptr;
  QLabel* EditMatriz = nullptr;
  QWidget* PainelFiliais = nullptr;
  QListWidget* FiltroTipoDocto = nullptr;
  QCheckBox* CkSeleciona = nullptr;
  QLineEdit* TipoFor = nullptr;
  TComboLookup* MostraTipoFor = nullptr;
  QLineEdit* CodCC = nullptr;
  TComboLookup* MostraCenCus = nullptr;
  QLineEdit *ContaCxIni = nullptr, *ContaCxFim = nullptr;
  TComboLookup *MostraCCIni = nullptr, *MostraCCFim = nullptr;
  QLineEdit *DataIniEmi = nullptr, *DataFimEmi = nullptr;
  QLineEdit* CodMoeda = nullptr;
  TComboLookup* MostraMoeda = nullptr;
  QLineEdit *DataIni = nullptr, *DataFim = nullptr;
  QLineEdit *DataEntradaIni = nullptr, *DataEntradaFim = nullptr;
  QWidget* PainelEntrada = nullptr;
  QCheckBox* EscFor = nullptr;
  QLineEdit *CodFornec = nullptr, *MostraFornec = nullptr;
  QTableWidget* FornecImp = nullptr;
  QGroupBox *SimpCom = nullptr, *RgOrdem = nullptr;
  QButtonGroup *GrSimpCom = nullptr, *GrOrdem = nullptr;
  QCheckBox *CbMensalFornecedor = nullptr, *CbPreDatado = nullptr, *UmForPag = nullptr, *chkVisuHist = nullptr;
  QPushButton *BtImp = nullptr, *btnExcel = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;
  QProgressBar* Barra = nullptr;
  QLabel* StatusBar1 = nullptr;

private:
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TConsulta> DocuPag;
  std::unique_ptr<TPrintFast> PFAPgAn;
  bool m_ocupado = false;
  int m_interromper = 0;  // the window's Tag: 1 when a stop was asked
  QElapsedTimer m_ultimosEventos;  // since the window's events were last handled during a run
  bool m_restaurado = false;
  bool m_filialUnica = false;
  bool m_usaEntrada = false;
  bool m_viaImprimir = false;  // the checks run for Imprimir
  TFiltroRapAnal m_filtro;
};
