#pragma once
// "Lançamento de Centro de Custo Rateado": splits a payable's value over cost
// centres, starting from the split stored for its movement number in
// RATEIOCUSTO (read on DbOrvalis for the logged branch). The caller stores
// the rows it gets back.
#include "finance/rateio/UFRateioGrade.h"
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFRatCentroC : public TFRateioGrade {
  Q_OBJECT
public:
  explicit TFRatCentroC(QWidget* pai = nullptr);

  QString TipoSistema; // "P" when left empty
  QString NumOrd;
  // The total to split, as the caller formats it ("##0.00").
  void setTotalLancar(const QString& texto);

  // Shows the window; with OK, the grid (titles in row 0, an empty row last).
  std::optional<TGradeRateio> FObtemRateio();

  void FormActivate();
  bool CentroCustoExit2();
  void btLancarClick();
  void btExcluirClick();
  void btOkClick();
  void btLimparClick() { FormActivate(); }
  void BtSairClick() { reject(); }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Over the work area of the main window, between its tool bar and its status panel.
  bool FPosiciona() override;

private:
  void PCalculaTotais();
  double FRestante() const;

  QMap<QString, QString> FCentros;
  QLineEdit* CentroCusto;
  QComboBox* MostraCentroCusto;
  QLineEdit* Valor;
  QLabel* TotalLancado;
  QLabel* TotalLancar;
  QLabel* Restante;
  QPushButton* btLancar;
  QPushButton* btExcluir;
  QPushButton* btOk;
  QPushButton* btLimpar;
  QPushButton* BtSair;
};
