/*
 * Implements a text grid that keeps at least one row and treats column 0 as the row's key. Cell
 * access goes through celula and setCelula, which hide whether Qt has an item there yet; setCelula
 * creates the missing one with its column's read-only flag. PAdicionaLinha and PLimpa build on
 * that by filling new rows with empty items. Typed text passes through the delegate's editor, and
 * PConfirmaEdicao brings it into the cell when code must read it before the editor closes by
 * itself.
 */
#include "parties/abastecimento/UGradeAbast.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// The cell editor: capitals, and the decimal comma where numbers are typed.
class TEditorGradeAbast : public QStyledItemDelegate {
public:
  TEditorGradeAbast(bool virgula, QObject* dono) : QStyledItemDelegate(dono), m_virgula(virgula) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      const bool virgula = m_virgula;
      // Listening to textEdited, which setText doesn't emit, keeps the rewrite from calling
      // itself. "ab.5" becomes "AB,5" in a grid of numbers.
      QObject::connect(e, &QLineEdit::textEdited, e, [e, virgula](const QString& t) {
        QString novo = t.toUpper();
        if (virgula) novo.replace(QLatin1Char('.'), QLatin1Char(','));
        if (novo == t) return;
        // setText sends the cursor to the end, so its place is saved and put back for typing in
        // mid-text.
        const int p = e->cursorPosition();
        e->setText(novo);
        e->setCursorPosition(p);
      });
    }
    return w;
  }

private:
  bool m_virgula;
};

} // namespace

TGradeAbast::TGradeAbast(const QString& nome, const QList<TColuna>& colunas, bool virgulaDecimal, QWidget* pai)
  : QTableWidget(1, int(colunas.size()), pai), m_virgula(virgulaDecimal)
{
  setObjectName(nome);
  setItemDelegate(new TEditorGradeAbast(virgulaDecimal, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  verticalHeader()->hide();
  QStringList titulos;
  for (const TColuna& c : colunas) titulos << c.titulo;
  setHorizontalHeaderLabels(titulos);
  for (int i = 0; i < colunas.size(); ++i) PLarguraColuna(this, i, colunas[i].largura);
  // Must be filled before PLimpa below, whose new items take their read-only flag from this list.
  for (const TColuna& c : colunas) m_editaveis << c.editavel;
  horizontalHeader()->setStretchLastSection(true);
  PLimpa();
}

QString TGradeAbast::celula(int linha, int coluna) const
{
  const QTableWidgetItem* i = item(linha, coluna);
  return i ? i->text() : QString();
}

void TGradeAbast::setCelula(int linha, int coluna, const QString& texto)
{
  QTableWidgetItem* i = item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    // The flag is set only when the item is created; a column beyond the list counts as editable.
    if (!m_editaveis.value(coluna, true)) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    setItem(linha, coluna, i);
  }
  i->setText(texto);
}

void TGradeAbast::PEsvaziaLinha(int linha)
{
  // Every cell gets an item, even if empty: Qt lets the user edit a cell without one, which would
  // open the read-only columns.
  for (int c = 0; c < columnCount(); ++c) setCelula(linha, c, QString());
}

void TGradeAbast::PAdicionaLinha()
{
  const int nova = rowCount();
  insertRow(nova);
  PEsvaziaLinha(nova);
}

void TGradeAbast::PLimpa()
{
  PConfirmaEdicao();
  setRowCount(0);
  PAdicionaLinha();
  setCurrentCell(0, 0);
}

void TGradeAbast::PConfirmaEdicao()
{
  if (state() != QAbstractItemView::EditingState) return;
  // The open editor is recognised by having the focus inside the viewport; with the focus
  // elsewhere nothing is committed.
  QWidget* editor = QApplication::focusWidget();
  if (!editor || !viewport()->isAncestorOf(editor)) return;
  commitData(editor);
  // NoHint closes the editor without moving to another cell.
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QList<QStringList> TGradeAbast::linhasPreenchidas() const
{
  QList<QStringList> r;
  for (int l = 0; l < rowCount(); ++l) {
    if (celula(l, 0).trimmed().isEmpty()) continue;
    QStringList linha;
    for (int c = 0; c < columnCount(); ++c) linha << celula(l, c);
    r << linha;
  }
  return r;
}

bool TGradeAbast::FExisteChave(const QString& chave, int linhaIgnorada) const
{
  // The row being checked is skipped, or its own key would count as a duplicate.
  return FLocalizaLinhaGrid(this, 0, linhaIgnorada, chave) >= 0;
}
