#pragma once
// What the two small split windows share: a grid of shares (code,
// description, value as "##0.00"), the total of its values, deleting a share,
// the question when the window is left without shares, and the copy of the
// grid handed to the caller. Neither window writes to the database.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QStatusBar;
class QTableWidget;

// A grid as the callers receive it: rows of three cells (code, description, value).
using TGradeRateio = QList<QStringList>;

class TFRateioGrade : public QDialog {
  Q_OBJECT
public:
  explicit TFRateioGrade(QWidget* pai, const QStringList& titulos);

  // The sum of the values of the data rows; a cell that cannot be read counts 0.
  double FCalculaTotalRateio() const;
  // Whether the grid holds a share (a data row with a code).
  bool FTemRateio() const;
  // The data rows as they are (an empty grid is one row "", "", "0,00").
  TGradeRateio linhas() const;

protected:
  // Empties the grid to its one empty row.
  void PLimpaGrade();
  // Adds a share, using the only row when it is empty.
  void PAdicionaLinha(const QString& codigo, const QString& descricao, double valor);
  // Whether a data row has exactly this code.
  bool FExisteCodigo(const QString& codigo) const;
  // Asks the deletion question of the selected row and removes it on yes.
  bool FExcluiSelecionada(const QString& pergunta);
  // After a close with OK: the grid gets one more, empty row.
  TGradeRateio FCopiaAoFechar(bool comTitulos) const;
  void closeEvent(QCloseEvent* e) override;
  void done(int resultado) override;
  // Reports the caption to the usage analytics; places the window the first time.
  void showEvent(QShowEvent* e) override;
  // Where each window puts itself when first shown; true once placed.
  virtual bool FPosiciona() { return true; }
  // The text of a value as the grid shows it.
  static QString FTextoValor(double valor);
  static double FValorTexto(const QString& texto);
  // The status bar "BarraStatus": `dicaLancar` while `campoValor` has the
  // focus, the delete hint elsewhere in the window (when the window allows it).
  QStatusBar* FCriaBarraStatus(QWidget* campoValor, const QString& dicaLancar);
  virtual bool FMostraDicaExcluir() const { return true; }
  // The hint for the field now focused (after the window's mode changed).
  void PAtualizaDica();

  QTableWidget* GridRateio;
  QStringList FTitulos;
  QString FPerguntaSaida; // asked when the window is left without shares

private:
  void PAtualizaDica(QWidget* foco);

  bool FPosicionada = false;
  QLabel* FDica = nullptr;
  QWidget* FCampoValor = nullptr;
  QString FDicaLancar;
};
