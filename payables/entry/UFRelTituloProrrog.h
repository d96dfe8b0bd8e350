#pragma once
// "Relatório de Títulos Prorrogados": prints through the text print engine
// one line per extension of a payable whose new due date lies in a period,
// for a range of branches and optionally one supplier. The print
// destination is asked first; a print preparation that fails stops the run
// with its message.
#include "core/controles/UFrmBasico.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TComboLookup;
class TPrintFast;

class TFRelTituloProrrog;
// The open window; null while there is none.
extern TFRelTituloProrrog* FRelTituloProrrog;

class TDm2;
class TFRelTituloProrrog : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data module: created with it, freed when it closes.
  TDm2* Dm2() const { return m_dm2.get(); }
  explicit TFRelTituloProrrog(QWidget* pai = nullptr);
  ~TFRelTituloProrrog() override;

  static constexpr const char* kChaveAcesso = "FRelTituloProrrog";

  TPrintFast* motor() const { return PFTituloProrrog; }

  bool FValidaEmpresa1();
  bool FValidaEmpresa2();
  bool FValidaFornecedor();
  bool FValidaDataIni();
  bool FValidaDataFim();
  // Prints the report into the engine (destination already chosen); false
  // when the print preparation failed.
  bool PImprime();

public slots:
  void BtOKClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDm2> m_dm2;
  void montaTela();
  bool FEmpresaCadastrada(QLineEdit* campo);

  bool m_posicionada = false;
  QLineEdit* CodEmpresa1;
  TComboLookup* MostraEmpresa1;
  QLineEdit* CodEmpresa2;
  TComboLookup* MostraEmpresa2;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* DtProrrogaIni;
  QLineEdit* DtProrrogaFim;
  QPushButton* BtOK;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  QLabel* BarraStatus;
  TPrintFast* PFTituloProrrog;
};
