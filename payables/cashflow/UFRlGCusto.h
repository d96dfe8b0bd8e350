#pragma once
// "Relatório de Saldo Geral de Custos": branch range, period, one cost centre,
// the layout options, and a run that gathers the movements and prints one of
// the four layouts; Esc, "&Sair" or closing while it prints interrupt it.
// Read-only.
#include "core/controles/UFrmBasico.h"
#include "payables/cashflow/USaldoGeralCustos.h"
#include <QPointer>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class TComboLookup;
class TConexaoBanco;
class TPrintFast;

class TFRlGCusto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRlGCusto(QWidget* pai = nullptr);
  ~TFRlGCusto() override;
  static constexpr const char* kChaveAcesso = "FRlGCusto";

  QLineEdit *CodEmpresa1, *CodEmpresa2, *DataIni, *DataFim, *CodCentroCusto;
  TComboLookup *MostraEmpresa1, *MostraEmpresa2, *MostraCentroCusto;
  QButtonGroup *RGTipoRel, *PagEmi;
  QCheckBox *TCentroCusto, *CbDetalhar, *CbDetalharCaixa, *cbListaContaSemMov;
  QProgressBar* Barra;
  QLabel *Status, *ImgAjudaFone;
  QPushButton *BtImprimir, *BtLimpar, *BtSair;

  TPrintFast* motor() const { return PFRlGCusto.get(); }
  // Hook run between printed rows (tests press Esc there).
  std::function<void()> AoImprimirLinha;

  bool FValidaFilialInicial();
  bool FValidaFilialFinal();
  bool FValidaDataInicial();
  bool FValidaDataFinal();
  bool FValidaCentroCusto();

  // How long the application keeps a hint on screen (ms): 10000 while this
  // window exists, 2500 once it is closed.
  static int pausaDicas();

public slots:
  void BtImprimirClick();
  void PLimpaFiltros();
  void RGTipoRelClick();
  void CbDetalharClick();
  void CbDetalharCaixaClick();

protected:
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

private:
  TFiltroSaldoCustos filtro() const;
  QStringList filiais() const;

  TConexaoBanco* FConexao;
  std::unique_ptr<TPrintFast> PFRlGCusto;
  bool m_executando = false;      // a report is printing
  bool m_interromper = false;     // the user asked to stop
  bool m_posicionada = false;
  QPointer<QMdiSubWindow> m_moldura;   // the main window's frame, once inside it
};
