#pragma once
// "Cadastro de Previsão de Pagamento": include, alter, delete and consult the
// monthly payment forecasts (TCadPrevPagDados) of a branch and cash account.
// Opened modally by the general account balance report, whose access level
// ("FRlGConta") it takes.
#include "core/controles/UFrmBasico.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TComboLookup;
class TNumEdit;

class TFCadPrev : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadPrev(QWidget* pai = nullptr);
  ~TFCadPrev() override;
  static constexpr const char* kChaveNivel = "FRlGConta";

  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa1;
  QLineEdit* ContaCxa;
  TComboLookup* MostraContaCxa;
  QLineEdit* Mes;
  TNumEdit* Valor;
  QPushButton* BtInc;
  QPushButton* BtAlt;
  QPushButton* BtExc;
  QPushButton* BtCons;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
  QPushButton* BtSair;
  QLabel* BarraStatus;
  const QString& operacao() const { return m_op; }

  bool CodEmpresaExit2();
  bool ContaCxaExit2();
  bool MesExit2();
  bool ValorExit2();

public slots:
  void BtOkClick();
  void BtCancelarClick();
  void HabilitaOpcao();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  void inicia(const QString& op);
  void PExecutaOpcao();
  void PLimpaCampos();
  void PCamposEnabled(bool habilita);
  void PExclui();
  QString m_op;
};
