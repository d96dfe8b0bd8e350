#pragma once
// "Rateio de Despesas": splits a payable's value over cash accounts, starting
// from the split stored for the document in RATDOCUPAG (read on DbOrvalis for
// the logged branch). In the liquidation modes ("Liquidação", "Liquidação
// Parcial") only the values of the grid can be changed, so that they add up
// to the amount paid. The caller stores the rows it gets back.
#include "finance/rateio/UFRateioGrade.h"
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;

class TFRateioDespPag : public TFRateioGrade {
  Q_OBJECT
public:
  explicit TFRateioDespPag(QWidget* pai = nullptr);

  QString CodFornec;
  QString CodDocto;
  QString TipoDocto;
  double ValorDocumento = 0;
  QString Operacao; // "Liquidação", "Liquidação Parcial", anything else: entry

  // Shows the window; with OK, the grid (row 0 empty, an empty row last).
  std::optional<TGradeRateio> FObtemRateio();
  // The liquidation modes as the caller sets them: editable values, no launching.
  void PModoLiquidacao();

  void FormActivate();
  bool ContaCxExit2();
  void btLancarClick();
  void btExcluirClick();
  void BtOkClick();
  void btLimparClick() { FormActivate(); }
  void BtSairClick() { reject(); }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Centred on the screen.
  bool FPosiciona() override;
  // Full liquidation deletes nothing, so its status bar gives no delete hint.
  bool FMostraDicaExcluir() const override { return !FLiquidacaoTotal(); }

private:
  bool FLiquidacao() const;
  bool FLiquidacaoTotal() const;
  void TotGeralChange();
  // The "maior"/"menor" message of a total that differs from the document's; true when equal.
  bool FConfereTotal(double total, double documento);
  void PValorEditado(QTableWidgetItem* item);
  // Enter in the grid of the liquidation modes: a value is rewritten and the
  // cursor goes to the next row (from the last one, to the next control);
  // in the code and description columns it goes one column right.
  void PEnterGradeLiquidacao();

  QMap<QString, QString> FContas;
  QLineEdit* ContaCx;
  QComboBox* MostraContaCaixa;
  QLineEdit* TotContaCx;
  QLabel* TotGeral;
  QLabel* Texto;
  QLabel* LblAviso;
  QPushButton* btLancar;
  QPushButton* btExcluir;
  QPushButton* BtOk;
  QPushButton* btLimpar;
  QPushButton* BtSair;
  bool FCarregando = false;
};
