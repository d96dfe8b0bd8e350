#pragma once
// "Relatório de Saldo de Contas Por Centro de Custo": the filters (branch,
// cost-centre and cash-account ranges, period, regime), their checks, and the
// printed balance of each cash account under each cost centre. Read-only.
#include "core/controles/UFrmBasico.h"
#include "payables/cashflow/USaldoContasCentroCusto.h"
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TComboLookup;
class TConexaoBanco;
class TPrintFast;

class TFRelContaCXCCusto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelContaCXCCusto(QWidget* pai = nullptr);
  ~TFRelContaCXCCusto() override;
  static constexpr const char* kChaveAcesso = "FRelContaCXCCusto";

  QLineEdit *CodEmpresaIni, *CodEmpresaFim, *CodCC1, *CodCC2, *ContaCxa1, *ContaCxa2, *Dataini, *DataFim;
  TComboLookup *MostraEmpresaIni, *MostraEmpresaFim, *MostraCC1, *MostraCC2, *MostraContaCxa1, *MostraContaCxa2;
  QButtonGroup* TipoRel;
  QCheckBox* chkCentroCustoRateado;
  QProgressBar* Barra;
  QPushButton *BtImprimir, *BtLimpar, *BtSair;

  TPrintFast* motor() const { return PFRelContaCXCCusto.get(); }
  // The account typed, without the mask's points and blanks.
  static QString textoConta(const QLineEdit* e);

  bool FValidaFilialInicial();
  bool FValidaFilialFinal();
  bool FValidaCentroCusto1();
  bool FValidaCentroCusto2();
  bool FValidaContaCxa1();
  bool FValidaContaCxa2();
  bool FValidaDataInicial();
  bool FValidaDataFinal();

public slots:
  void BtImprimirClick();
  void BtLimparClick();

protected:
  bool FTeclaEsc() override;
  // Enter into a lookup list whose code is empty drops the list down.
  bool FTeclaEnter() override;
  // Up moves back a control unless a lookup list is dropped down.
  bool FTeclaAcima() override;
  void closeEvent(QCloseEvent* evento) override;
  // Placed inside the main window when first shown.
  void showEvent(QShowEvent* evento) override;

private:
  // The code edit a lookup list follows (null for other widgets).
  QLineEdit* codigoDaLista(const QWidget* lista) const;
  bool algumaListaAberta() const;
  bool FPosicionada = false;
  // A field check is running: the focus it moves back leaves other fields
  // without checking them (the user pressed Enter in the checked field only).
  bool FChecandoCampo = false;
  bool emExecucao() const;
  bool validaCentro(QLineEdit* e, TComboLookup* lista);
  bool validaConta(QLineEdit* e);
  void habilita(bool sim);
  void PReabreCentroCusto();
  void carregaCentros(const QString& ordem);
  void PGeraRelatorio();
  QStringList codigos(const QString& sql) const;

  TConexaoBanco* FConexao;
  std::unique_ptr<TPrintFast> PFRelContaCXCCusto;
};
