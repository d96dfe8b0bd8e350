/*
 * Shows an in-memory dataset in a table whose columns can be chosen, titled, sized and hidden.
 * TGradeDados is the view and TModeloColunas the model between it and the dataset, turning grid
 * columns into field numbers and passing the dataset's change signals on. Rows match one to one,
 * so only columns are translated. A change of columns or dataset resets the model, and that reset
 * makes the view apply widths and visibility again. Custom cell drawing goes through a delegate
 * that falls back to the normal painting.
 */
#include "core/controles/UGradeDados.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

// Keeps no cell values of its own: reads, writes and sorting go to the dataset. It does not own
// the dataset, which must stay alive until another one, or null, is set.
class TModeloColunas : public QAbstractTableModel {
public:
  explicit TModeloColunas(QObject* dono) : QAbstractTableModel(dono) {}

  void setDados(TDadosMemoria* d)
  {
    beginResetModel();
    // Without this the previous dataset would go on sending its changes into this model.
    if (m_dados) m_dados->disconnect(this);
    m_dados = d;
    if (d) {
      // The begin and end calls have to come in pairs around the dataset's own change, so both of
      // its signals are relayed.
      connect(d, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
      connect(d, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
      connect(d, &QAbstractItemModel::rowsAboutToBeInserted, this,
              [this](const QModelIndex&, int a, int b) { beginInsertRows({}, a, b); });
      connect(d, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
      connect(d, &QAbstractItemModel::rowsAboutToBeRemoved, this,
              [this](const QModelIndex&, int a, int b) { beginRemoveRows({}, a, b); });
      connect(d, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
      connect(d, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { emit layoutAboutToBeChanged(); });
      connect(d, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
      // The dataset's column numbers are not the grid's, and one field may appear in several
      // columns, so the change is reported for the full width of the rows. With no rows or columns
      // there is no valid index to report.
      connect(d, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        if (rowCount() && columnCount()) emit dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
      });
    }
    endResetModel();
  }

  void setColunas(const QList<TColunaGrade>& c)
  {
    beginResetModel();
    m_colunas = c;
    endResetModel();
  }
  const QList<TColunaGrade>& colunas() const { return m_colunas; }

  // The columns shown: the defined ones, or one per field.
  QList<TColunaGrade> efetivas() const
  {
    // Defined columns win; without them the list is built from the dataset's current fields on
    // each call, so it follows a dataset whose fields change.
    if (!m_colunas.isEmpty() || !m_dados) return m_colunas;
    QList<TColunaGrade> r;
    for (const auto& c : m_dados->campos()) r.append({c.nome, c.nome});
    return r;
  }

  int campo(int coluna) const
  {
    const auto e = efetivas();
    // Gives -1 without a dataset or for a column out of range, and callers take a negative number
    // as "no field".
    return m_dados && coluna >= 0 && coluna < e.size() ? m_dados->indiceCampo(e[coluna].campo) : -1;
  }

  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() || !m_dados ? 0 : m_dados->rowCount(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(efetivas().size()); }
  QVariant data(const QModelIndex& i, int papel) const override
  {
    if (!i.isValid() || !m_dados) return {};
    const int c = campo(i.column());
    // Answered before the field test, so a column whose field is not in the dataset still has its
    // alignment.
    if (papel == Qt::TextAlignmentRole) return QVariant::fromValue(efetivas()[i.column()].alinhamento);
    if (c < 0) return {};
    return m_dados->data(m_dados->index(i.row(), c), papel);
  }
  bool setData(const QModelIndex& i, const QVariant& v, int papel) override
  {
    const int c = campo(i.column());
    // Programs can write through the model, although flags() leaves out the editable flag and so
    // keeps the view from opening an editor.
    return c >= 0 && m_dados->setData(m_dados->index(i.row(), c), v, papel);
  }
  QVariant headerData(int s, Qt::Orientation o, int papel) const override
  {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole) {
      const auto e = efetivas();
      if (s >= 0 && s < e.size()) return e[s].titulo.isEmpty() ? e[s].campo : e[s].titulo;
    }
    if (o == Qt::Horizontal && papel == Qt::TextAlignmentRole) {
      const auto e = efetivas();
      if (s >= 0 && s < e.size()) return QVariant(int(e[s].alinhamentoTitulo));
    }
    return QAbstractTableModel::headerData(s, o, papel);
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override
  {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
  void sort(int coluna, Qt::SortOrder ordem) override
  {
    const int c = campo(coluna);
    // Sorts the dataset itself, so the new record order is seen by whatever else uses it. A field
    // number of 0 or more also implies that m_dados is set.
    if (c >= 0) m_dados->sort(c, ordem);
  }

private:
  TDadosMemoria* m_dados = nullptr;
  QList<TColunaGrade> m_colunas;
};

namespace {
class TDelegadoDesenho : public QStyledItemDelegate {
public:
  TDelegadoDesenho(QObject* dono, TDesenhoCelula d) : QStyledItemDelegate(dono), m_desenho(std::move(d)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
  {
    QStyleOptionViewItem opcao(o);
    initStyleOption(&opcao, i);
    // Save and restore keep the pen and other painter settings of the custom drawing from leaking
    // into the default painting.
    p->save();
    const bool feito = m_desenho && m_desenho(p, opcao, i);
    p->restore();
    // Gets the original option, since the base class fills in its own copy.
    if (!feito) QStyledItemDelegate::paint(p, o, i);
  }

private:
  TDesenhoCelula m_desenho;
};
} // namespace

void PDefineDesenhoCelula(QAbstractItemView* grade, TDesenhoCelula desenho)
{
  QAbstractItemDelegate* antigo = grade->itemDelegate();
  grade->setItemDelegate(new TDelegadoDesenho(grade, std::move(desenho)));
  // A view does not own its delegate, so the old one is removed only if it is a child of this
  // grid; a delegate shared from elsewhere survives. deleteLater puts the removal off until
  // control returns to the event loop.
  if (antigo && antigo->parent() == grade) antigo->deleteLater();
}

TGradeDados::TGradeDados(QWidget* pai) : QTableView(pai), m_modelo(new TModeloColunas(this))
{
  setModel(m_modelo);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // Connected after setModel, so the view and its header have handled the reset before the widths
  // are applied. Widths the user dragged give way to the defined ones at each reset.
  connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { aplicaColunas(); });
}

void TGradeDados::setDados(TDadosMemoria* dados)
{
  m_dados = dados;
  m_modelo->setDados(dados);
  aplicaColunas();
}

void TGradeDados::limpaColunas() { m_modelo->setColunas({}); }

int TGradeDados::adicionaColuna(const QString& campo, const QString& titulo, int largura)
{
  auto c = m_modelo->colunas();
  // The first column added ends the automatic one-per-field set: a dataset of five fields then
  // shows one column until more are added.
  c.append({campo, titulo, largura});
  m_modelo->setColunas(c);
  return int(c.size()) - 1;
}

int TGradeDados::quantidadeColunas() const { return int(m_modelo->efetivas().size()); }

TColunaGrade TGradeDados::coluna(int i) const
{
  const auto e = m_modelo->efetivas();
  return i >= 0 && i < e.size() ? e[i] : TColunaGrade{};
}

void TGradeDados::setColuna(int i, const TColunaGrade& c)
{
  auto lista = m_modelo->colunas();
  // Changing an automatic column first turns the whole automatic set into defined columns, so the
  // others stay on view.
  if (lista.isEmpty()) lista = m_modelo->efetivas();
  if (i < 0 || i >= lista.size()) return;
  lista[i] = c;
  m_modelo->setColunas(lista);
}

QString TGradeDados::campoColuna(int i) const { return coluna(i).campo; }
int TGradeDados::campoDaColuna(int i) const { return m_modelo->campo(i); }

// With rows but no current cell the first row counts as current; -1 means the grid is empty.
int TGradeDados::registroAtual() const { return currentIndex().isValid() ? currentIndex().row() : (m_modelo->rowCount() ? 0 : -1); }

void TGradeDados::setRegistroAtual(int linha)
{
  if (linha < 0 || linha >= m_modelo->rowCount()) return;
  // Keeps the current column, so only the row moves; rows out of range are ignored above.
  const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(m_modelo->index(linha, qMax(0, coluna)));
}

void TGradeDados::setDesenhoCelula(TDesenhoCelula desenho) { PDefineDesenhoCelula(this, std::move(desenho)); }

void TGradeDados::repinta() { viewport()->update(); }

void TGradeDados::aplicaColunas()
{
  const auto e = m_modelo->efetivas();
  for (int i = 0; i < e.size(); ++i) {
    // The defined width is a minimum here: a longer title widens the column.
    PLarguraColuna(this, i, e[i].largura);
    setColumnHidden(i, !e[i].visivel);
  }
}
