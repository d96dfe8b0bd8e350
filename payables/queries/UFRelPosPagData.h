#pragma once
// "Relatório de Posição Contas a Pagar por Data": one branch, a period on the
// issue or due date, chosen document types, supplier types and suppliers;
// prints what was still open at the end of the period (TPosicaoPorData).
// Nothing is remembered: every run ends with the fields cleared.
#include "core/controles/UFrmBasico.h"
#include "payables/queries/UPosicaoPorData.h"
#include <memory>

class QLineEdit;
class TDm2;
class QListWidget;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QLabel;
class TPrintFast;

class TFRelPosPagData : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelPosPagData(QWidget* pai = nullptr);
  ~TFRelPosPagData() override;
  // The window's own lookup module (the supplier).
  TDm2& dm2() const { return *m_dm2; }

  static constexpr const char* kChaveAcesso = "FRelPosPagData";

  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaEmpresa();
  // The end date against the start: "Data final não pode ser menor que data inicial."
  bool FValidaPeriodoFim();
  // Enter on the supplier code: a blank code opens the supplier search (the
  // chosen one is added at once); a typed one is looked up and shown, and
  // the focus goes to the add button.
  void PBuscaFornecedor();
  // Delete on the supplier list: removes the current supplier.
  void PExcluiFornecedor();
  // The suppliers in the list (its last row is always the empty one).
  int FQuantosFornecedores() const;
  // Adds the supplier typed (code zero-padded to 6); false with a warning.
  bool FAdicionaFornecedor();
  void PLimpaCampos();
  TFiltroPosPagData FFiltro() const;
  TPrintFast* motor() const { return PFPosPag.get(); }

public slots:
  void BtImpClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

public:
  QLineEdit *CodEmpresa = nullptr, *DataIni = nullptr, *DataFim = nullptr, *CodFornec = nullptr, *MostraFornec = nullptr;
  QRadioButton *TipoEmissao = nullptr, *TipoVencimento = nullptr;
  QListWidget *FiltroTipoDocto = nullptr, *ListaTipoFornec = nullptr;
  QCheckBox *CkSeleciona = nullptr, *SelecAllTpFornec = nullptr;
  QTableWidget* GridFornec = nullptr;
  QPushButton *BtConfirma = nullptr, *BtImp = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;
  QLabel* StatusBar1 = nullptr;

private:
  void imprime();
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TPrintFast> PFPosPag;
};
