#pragma once
// "Rateio de Despesas": the modal dialog in which the user splits an expense
// entry's total over debit cash accounts. It opens with the shares the caller
// gives, or else the entry's stored ones, and cannot be left (OK or Esc)
// until the shares add up to the invoice total. It writes nothing: the shares
// go back to the caller, whose confirmation stores them with the entry.
#include "purchasing/entry/URateioDespEntMat.h"
#include <QDialog>
#include <memory>
#include <vector>

namespace Ui { class TFRateioDesp; }
class QLineEdit;
class QTableWidget;
class TComboLookup;
class TNumEdit;
class TConexaoBanco;

class TFRateioDesp : public QDialog {
  Q_OBJECT
public:
  // The stored shares and the cash accounts are read on the connection
  // (DbOrvalis when none). `rateio` receives the shares when the dialog closes.
  TFRateioDesp(const entmat::TEntradaRateio& entrada, std::vector<entmat::TRateioEntMat>& rateio,
               QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFRateioDesp() override;

  // Loads the shares and shows the dialog modally.
  int FExecuta();
  void FormActivate();
  // The cash account left with Enter: false when it is not offered.
  bool ContaCxExit2();
  // The share's value left with Enter: false when the share was refused.
  bool TotContacxExit2();
  // Delete in the grid: the current share, after the question.
  void PExclui();
  const entmat::TRateioDespEntMat& regras() const { return m_regras; }

public slots:
  void BtOkClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

private:
  QString FContaDigitada() const;
  void PMostraRateio();
  void PRecusa(const entmat::TRecusaRateio& recusa);

  std::unique_ptr<Ui::TFRateioDesp> ui;
  std::vector<entmat::TRateioEntMat>& m_saida;
  TConexaoBanco* m_conexao;
  entmat::TRateioDespEntMat m_regras;
};

// Shows the split dialog for the entry; `rateio` comes in with the shares
// already typed (empty: the entry's stored ones are shown) and goes out with
// the shares, which add up to the invoice total.
void PInformaRateioEntMat(QWidget* pai, const entmat::TEntradaRateio& entrada,
                          std::vector<entmat::TRateioEntMat>& rateio, TConexaoBanco* conexao = nullptr);
