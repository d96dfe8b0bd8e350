#pragma once
// The editable text grids of the fuel-supply contract (plates, promotional
// prices, authorised products): the heading is the grid's header, so every
// row is a data row and at least one exists. What is typed is upper-cased
// (and, in the grids of numbers, "." becomes ","); columns can be made
// read-only (the product's name).
#include <QList>
#include <QString>
#include <QTableWidget>

class TGradeAbast : public QTableWidget {
  Q_OBJECT
public:
  struct TColuna {
    QString titulo;
    int largura;
    bool editavel = true;
  };
  TGradeAbast(const QString& nome, const QList<TColuna>& colunas, bool virgulaDecimal, QWidget* pai = nullptr);

  QString celula(int linha, int coluna) const;
  void setCelula(int linha, int coluna, const QString& texto);
  // The grid reduced to one empty row.
  void PLimpa();
  void PAdicionaLinha();
  void PEsvaziaLinha(int linha);
  // The text being typed in a cell goes into the cell and its editor closes.
  void PConfirmaEdicao();
  // The rows whose key (column 0) is filled, every column's text.
  QList<QStringList> linhasPreenchidas() const;
  // The first other row whose key is exactly the text.
  bool FExisteChave(const QString& chave, int linhaIgnorada) const;
  bool virgulaDecimal() const { return m_virgula; }

private:
  bool m_virgula;
  QList<bool> m_editaveis;
};
