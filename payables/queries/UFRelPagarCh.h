#pragma once
// "Relatórios de Contas a Pagar/Cheques": the window of the report of open
// payables and post-dated cheques by due date (URelPagarCh).
#include "core/controles/UFrmBasico.h"
#include "payables/queries/URelPagarCh.h"
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class TComboLookup;
class TDm2;
class TPrintFast;

class TFRelPagarCh : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelPagarCh(QWidget* pai = nullptr);
  ~TFRelPagarCh() override;
  // The window's own lookup module (the branches, the supplier).
  TDm2& dm2() const { return *m_dm2; }

  static constexpr const char* kChaveAcesso = "RlCtCh";
  TPrintFast* motor() const { return PFRelPagarCh.get(); }

  bool FValidaFilial1();
  bool FValidaFilial2();
  bool FValidaFornecedor();
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaDataEmissaoIni();
  bool FValidaDataEmissaoFim();
  void PLimpaFiltros();

  QLineEdit *CodEmpresa1, *CodEmpresa2, *CodFornec, *MostraFornec;
  TComboLookup *MostraFilial1, *MostraFilial2;
  QLineEdit *DataIni, *DataFim, *DataEmissaoIni, *DataEmissaoFim;
  QCheckBox* CkTotal;
  QPushButton *BtImp, *BtLimpar, *BtSair;
  QLabel* Status;

public slots:
  void BtImpClick();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* evento) override;

private:
  // A dropped-down branch list closed; false when none was open.
  bool FFechaListaAberta();
  bool filial(QLineEdit* campo);
  bool dataValida(QLineEdit* campo, const char* padrao);
  bool dataFinal(QLineEdit* inicio, QLineEdit* fim);
  void PImprimeRelatorio();

  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TPrintFast> PFRelPagarCh;
  bool m_ocupado = false;
  bool m_posicionada = false;
};
