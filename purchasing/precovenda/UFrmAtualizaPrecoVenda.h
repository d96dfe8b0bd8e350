#pragma once
// "Atualizar Preço de Venda": shows the price grid of the sale-price update
// (one row per product: cost, current prices, suggestions and margins) and
// lets the user mark the rows to save (Space, Enter or a double click on
// column "Ok"), edit a suggestion or a margin with its partner recomputed
// against the cost, and confirm or cancel. It reads and writes no database:
// it edits the grid it is given and hands it back on confirmation.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui { class TfrmAtualizaPrecoVenda; }
class QAbstractItemDelegate;
class QKeyEvent;
class QLabel;
class QTableWidget;
class TDelegadoPrecoVenda;

class TfrmAtualizaPrecoVenda : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAtualizaPrecoVenda(QWidget* pai = nullptr);
  ~TfrmAtualizaPrecoVenda() override;

  // Decimals of edited values (integer part used); set before Mostrar.
  double QtdeDecimais = 0;

  // Adopts the grid and shows the window modally: the grid edited when the
  // user confirmed, none (the grid freed) when cancelled or closed.
  std::unique_ptr<QTableWidget> Mostrar(std::unique_ptr<QTableWidget> grid);
  // Mostrar's parts: placing the grid in the window and taking it back.
  void PAdotaGrid(std::unique_ptr<QTableWidget> grid);
  std::unique_ptr<QTableWidget> FDevolveGrid();

  QTableWidget* GridAtualPV() const { return m_grid; }
  QLabel* CustoZerado() const;

  void BtGravaPrecoClick();
  void BtCancelaPVClick();
  void GridAtualPVClick();
  void GridAtualPVDblClick(int linha, int coluna);
  void GridAtualPVExit();
  void GridAtualPVSelectCell(int linhaDeixada, int colunaDeixada);
  // Key handlers on the current cell; true when the key was dealt with here.
  bool GridAtualPVKeyDown(int tecla, Qt::KeyboardModifiers modificadores);
  // True when the character is dropped (`textoCelula`: what the cell holds now).
  bool GridAtualPVKeyPress(const QString& caractere, int tecla, const QString& textoCelula) const;
  // Fills every empty editable cell of the data rows with zero.
  void PZeraVazios();
  // Recomputes the partner of an edited suggestion or margin (current row
  // when none is given) against the cost of column 5.
  void PCalculaPar(int coluna, int linha = -1);
  // What the grid draws for a cell.
  QString FTextoDesenhado(int linha, int coluna) const;
  // Whether a column's cells may be edited.
  static bool FColunaEditavel(int coluna);

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  friend class TDelegadoPrecoVenda;
  bool filtroEditor(QWidget* editor, QKeyEvent* evento);
  void normaliza(int linha, int coluna);
  void alternaMarca(int linha);
  QString texto(int linha, int coluna) const;
  void defineTexto(int linha, int coluna, const QString& texto);
  QString mascara(double valor) const;

  std::unique_ptr<Ui::TfrmAtualizaPrecoVenda> ui;
  QTableWidget* m_grid = nullptr;
  QAbstractItemDelegate* m_delegadoOriginal = nullptr;
  TDelegadoPrecoVenda* m_delegado = nullptr;
};
