#pragma once
// A data grid (the classic DB grid): shows an in-memory dataset through a
// list of columns, each bound to a field by name, with a title, a width and
// visibility; a field may be shown by more than one column. With no columns
// defined every field is shown. The current row is the dataset's current
// record. Windows paint cells their own way through a drawing hook.
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>

class TDadosMemoria;
class TModeloColunas;

struct TColunaGrade {
  QString campo;
  QString titulo;
  int largura = 64;
  bool visivel = true;
  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  // The title's alignment in the header.
  Qt::Alignment alinhamentoTitulo = Qt::AlignCenter;
};

// Paints one cell; returns false to leave the cell to the default painting.
using TDesenhoCelula = std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)>;

class TGradeDados : public QTableView {
  Q_OBJECT
public:
  explicit TGradeDados(QWidget* pai = nullptr);

  void setDados(TDadosMemoria* dados);
  TDadosMemoria* dados() const { return m_dados; }

  void limpaColunas();
  int adicionaColuna(const QString& campo, const QString& titulo = {}, int largura = 64);
  int quantidadeColunas() const;
  TColunaGrade coluna(int i) const;
  void setColuna(int i, const TColunaGrade& c);
  // Field shown by a grid column (empty for a column without field).
  QString campoColuna(int i) const;
  // Index in the dataset of the field of a grid column (-1 for none).
  int campoDaColuna(int i) const;

  int registroAtual() const;
  void setRegistroAtual(int linha);

  void setDesenhoCelula(TDesenhoCelula desenho);
  void repinta();

private:
  void aplicaColunas();

  TDadosMemoria* m_dados = nullptr;
  TModeloColunas* m_modelo;
};

// A painting hook for any item view (string grids included).
void PDefineDesenhoCelula(QAbstractItemView* grade, TDesenhoCelula desenho);
