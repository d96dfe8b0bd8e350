#pragma once
// "Relatório de Fluxo de Caixa Analítico": the window of the analytic cash
// flow (UFluxoAnalitico): its filters and checks, remembered in an INI file
// of the program folder; a run gathers the flow (offering the forecast
// abatement) and prints it or writes it to a spreadsheet.
#include "core/controles/UFrmBasico.h"
#include "payables/cashflow/UFluxoAnalitico.h"
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TComboLookup;
class TNumEdit;
class TPrintFast;

// A radio group of two items, index 0 "Sim" and 1 "Não".
class TFaSimNao : public QWidget {
  Q_OBJECT
public:
  TFaSimNao(const QString& titulo, const char* nome, QWidget* pai);
  int ItemIndex() const;
  void setItemIndex(int i);
  bool sim() const { return ItemIndex() == 0; }
  QRadioButton *Sim, *Nao;
signals:
  void clicado();
};

class TFRlFluAn : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRlFluAn(QWidget* pai = nullptr);
  ~TFRlFluAn() override;

  static constexpr const char* kChaveAcesso = "FRlFluAn";
  static const QString kArquivoFiltros;     // in the program folder
  TPrintFast* motor() const { return PFFluAn.get(); }
  // Opens the saved workbook (the desktop's program); tests replace it.
  static void setAbridor(std::function<void(const QString&)> abridor);

  bool FValidaFilial1();
  bool FValidaFilial2();
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaClasse();
  bool FValidaTaxa();
  void PAjustaVisuCheques();
  TFiltroFluxoAnalitico FFiltro() const;
  const TFluxoAnalitico& fluxo() const { return m_fluxo; }
  bool Processando() const { return m_processando; }
  bool AbortoPedido() const { return m_aborto; }
  QString UltimaPlanilha() const { return m_ultimaPlanilha; }

  QLineEdit *CodEmpresa1, *CodEmpresa2, *CodClasCli, *DataIni, *DataFim;
  TComboLookup *MostraEmpresa1, *MostraEmpresa2, *MostraStatus;
  QLabel* EditMatriz;
  TNumEdit* TaxaInadimplencia;
  QLabel *LbInadimplencia, *LbPercentual;
  QCheckBox* ChkNaoListarReceber;
  TFaSimNao *ConsSaldoAnt, *ConsSaldoCxa, *ConsSaldoBan, *ConsPreData, *ChPreData, *VisuCheques;
  QPushButton *BtImp, *btnExportarExcel, *BtLimpar, *BtSair, *btnUnivTreinamento;
  QProgressBar* Barra;
  QLabel* Status;

public slots:
  void BtImpClick();
  void btnExportarExcelClick();
  void BtLimparClick();
  void BtSairClick();
  void btnUnivTreinamentoClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FPodeFechar() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void executa(bool planilha);
  bool PGeraFluxo();
  void PImprimeRelatorio();
  void PExportaExcel();
  void guardaFiltros() const;
  void restauraFiltros();
  bool umaFilial() const;

  std::unique_ptr<TPrintFast> PFFluAn;
  TFluxoAnalitico m_fluxo;
  TPrevisaoFornecedor m_previsaoFornecedor;
  bool m_processando = false;
  bool m_aborto = false;
  QString m_ultimaPlanilha;
  bool m_posicionada = false;
};
