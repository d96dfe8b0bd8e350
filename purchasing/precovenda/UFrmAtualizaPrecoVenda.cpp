/*
 * Borrows a ready-made grid, lets the user mark rows and edit suggestions and margins, and gives
 * it back on confirmation. Within a price level, editing one of the two recalculates the other
 * from the row's cost. Keys arrive by two routes, through the delegate while a cell editor is open
 * and through the window's event filter while the grid has the focus, and both lead to the same
 * key handlers. The grid pointer is set only between PAdotaGrid and FDevolveGrid, so the methods
 * that use it in between test it or are called after such a test.
 */
#include "purchasing/precovenda/UFrmAtualizaPrecoVenda.h"
#include "ui_UFrmAtualizaPrecoVenda.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "purchasing/precovenda/UAtualizaPrecoVendaController.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace precovenda;

namespace {

// The margin of each level sits directly to the right of its suggestion; PCalculaPar depends on
// that order.
bool fapv_sugestao(int c) { return c == kColSugestao || c == kColSugestao2 || c == kColSugestao3 || c == kColSugestao4; }
bool fapv_lucro(int c) { return c == kColLucro || c == kColLucro2 || c == kColLucro3 || c == kColLucro4; }
bool fapv_enter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// The ordinal of a suggestion column in the warning ("1ª" to "4ª").
QString fapv_ordinal(int coluna)
{
  const int n = coluna == kColSugestao ? 1 : coluna == kColSugestao2 ? 2 : coluna == kColSugestao3 ? 3 : 4;
  return QString::number(n) + QString::fromUtf8("ª");
}

// A cell's number for a comparison; a text that is not one counts as 0.
double fapv_valorSeguro(const QString& texto)
{
  try {
    return FValorCelula(texto);
  } catch (const EErro&) {
    return 0;
  }
}

// Compared with the value already in the cell, not with the one the next key would produce.
const double kLimiteDigitacao = 9999999.99;

} // namespace

// Draws the value cells with two decimals and routes the cell editor's keys
// to the window before the usual handling.
class TDelegadoPrecoVenda : public QStyledItemDelegate {
public:
  // The window is the parent and deletes the delegate, so a grid that outlives the window must
  // have its own delegate back first.
  TDelegadoPrecoVenda(TfrmAtualizaPrecoVenda* janela) : QStyledItemDelegate(janela), m_janela(janela) {}

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    const int coluna = indice.column();
    // Texts left of the cost and blank cells are drawn the standard way.
    if (coluna < kColCusto || indice.data().toString().trimmed().isEmpty()) {
      QStyledItemDelegate::paint(pintor, opcao, indice);
      return;
    }
    QStyleOptionViewItem o(opcao);
    initStyleOption(&o, indice);
    // With the text removed, the style draws just the background and selection; otherwise the
    // unformatted text would show under the formatted one.
    o.text.clear();
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);
    pintor->save();
    // The pen is changed for selected cells only, and the save and restore around it keep the
    // change from reaching the next cell.
    if (o.state & QStyle::State_Selected) pintor->setPen(o.palette.color(QPalette::HighlightedText));
    pintor->drawText(o.rect.adjusted(0, 2, -3, 0), Qt::AlignRight | Qt::AlignTop,
                     m_janela->FTextoDesenhado(indice.row(), coluna));
    pintor->restore();
  }

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    // No editor means the cell cannot be typed in, which backs up the item flags set in
    // PAdotaGrid.
    if (!TfrmAtualizaPrecoVenda::FColunaEditavel(indice.column())) return nullptr;
    return QStyledItemDelegate::createEditor(pai, opcao, indice);
  }

  // The text must be committed before the editor closes, or what was typed would be lost. NoHint
  // keeps the view from moving to another cell, since the window does the moving itself.
  void fecha(QWidget* editor)
  {
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    auto* editor = qobject_cast<QWidget*>(alvo);
    // A key the window handles stops here; the rest, such as Tab and Esc, get the delegate's usual
    // treatment.
    if (editor && evento->type() == QEvent::KeyPress && m_janela->filtroEditor(editor, static_cast<QKeyEvent*>(evento)))
      return true;
    return QStyledItemDelegate::eventFilter(alvo, evento);
  }

private:
  TfrmAtualizaPrecoVenda* m_janela;
};

TfrmAtualizaPrecoVenda::TfrmAtualizaPrecoVenda(QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TfrmAtualizaPrecoVenda>())
{
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(908, 402);
  ui->lbCustoZerado->setVisible(false);
  ui->MemoInstrucoes->setPlainText(
    QString::fromUtf8("Para não gravar os preços de venda com o valor do preço de sugestão de um determinado produto, "
                      "com a primeira coluna \nselecionada, desmarque o <Ok> com a barra de espaço ou dando um duplo "
                      "clique com o mouse. O botão cancelar ao lado \nnão atualizará nenhum preço."));
  m_delegado = new TDelegadoPrecoVenda(this);
  connect(ui->BtGravaPreco, &QPushButton::clicked, this, &TfrmAtualizaPrecoVenda::BtGravaPrecoClick);
  connect(ui->BtCancelaPV, &QPushButton::clicked, this, &TfrmAtualizaPrecoVenda::BtCancelaPVClick);
}

TfrmAtualizaPrecoVenda::~TfrmAtualizaPrecoVenda()
{
  // A grid still adopted goes with the window, without our delegate.
  if (m_grid) FDevolveGrid();
}

QLabel* TfrmAtualizaPrecoVenda::CustoZerado() const { return ui->lbCustoZerado; }

bool TfrmAtualizaPrecoVenda::FColunaEditavel(int coluna) { return fapv_sugestao(coluna) || fapv_lucro(coluna); }

QString TfrmAtualizaPrecoVenda::mascara(double valor) const { return FFormataPreco(valor, QtdeDecimais); }

QString TfrmAtualizaPrecoVenda::texto(int linha, int coluna) const
{
  const QTableWidgetItem* i = m_grid ? m_grid->item(linha, coluna) : nullptr;
  return i ? i->text() : QString();
}

// Does nothing without a grid. A cell that has no item gets one, editable only in the suggestion
// and margin columns.
void TfrmAtualizaPrecoVenda::defineTexto(int linha, int coluna, const QString& t)
{
  if (!m_grid) return;
  if (QTableWidgetItem* i = m_grid->item(linha, coluna)) {
    i->setText(t);
    return;
  }
  auto* i = new QTableWidgetItem(t);
  if (!FColunaEditavel(coluna)) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  m_grid->setItem(linha, coluna, i);
}

// Requires a grid: the pointer is used without a test, which Mostrar makes beforehand.
void TfrmAtualizaPrecoVenda::PAdotaGrid(std::unique_ptr<QTableWidget> grid)
{
  // From here the window owns the grid as its Qt parent, and the unique_ptr no longer does.
  m_grid = grid.release();
  m_grid->setParent(ui->PanelPV);
  ui->layoutPanelPV->insertWidget(0, m_grid);
  m_grid->setFixedHeight(279);
  m_grid->verticalHeader()->setVisible(false);
  m_grid->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
  m_grid->setShowGrid(true);
  m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
  m_grid->setTabKeyNavigation(true);
  // Only the suggestions and margins of the data rows open an editor.
  for (int l = 0; l < m_grid->rowCount(); ++l)
    for (int c = 0; c < m_grid->columnCount(); ++c) {
      QTableWidgetItem* i = m_grid->item(l, c);
      // Missing items are created so that their flags can be set; without one, a cell would be
      // editable by default.
      if (!i) m_grid->setItem(l, c, i = new QTableWidgetItem());
      i->setFlags(FColunaEditavel(c) ? i->flags() | Qt::ItemIsEditable : i->flags() & ~Qt::ItemIsEditable);
    }
  // Remembered so that FDevolveGrid can put it back.
  m_delegadoOriginal = m_grid->itemDelegate();
  m_grid->setItemDelegate(m_delegado);
  m_grid->installEventFilter(this);
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TfrmAtualizaPrecoVenda::GridAtualPVDblClick);
  // Only the previous cell matters to the first handler, which tidies the value being left; the
  // second refreshes the zero-cost label for the new row. Connected before the first cell is
  // selected, so that selection already updates the label.
  connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int, int linhaAnterior, int colunaAnterior) {
    GridAtualPVSelectCell(linhaAnterior, colunaAnterior);
    GridAtualPVClick();
  });
  if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
  m_grid->setFocus();
}

std::unique_ptr<QTableWidget> TfrmAtualizaPrecoVenda::FDevolveGrid()
{
  if (!m_grid) return nullptr;
  QTableWidget* g = m_grid;
  // Cleared first, so events raised while the grid is being detached find no grid and are ignored.
  m_grid = nullptr;
  disconnect(g, nullptr, this, nullptr);
  g->removeEventFilter(this);
  // The window's delegate dies with the window and must not stay on the grid.
  g->setItemDelegate(m_delegadoOriginal);
  ui->layoutPanelPV->removeWidget(g);
  // Without a parent, the grid is owned by the returned pointer alone; otherwise the window would
  // delete it too.
  g->setParent(nullptr);
  return std::unique_ptr<QTableWidget>(g);
}

std::unique_ptr<QTableWidget> TfrmAtualizaPrecoVenda::Mostrar(std::unique_ptr<QTableWidget> grid)
{
  if (!grid) return nullptr;
  PAdotaGrid(std::move(grid));
  if (m_grid->rowCount() > 0 && !texto(m_grid->currentRow(), kColCusto).trimmed().isEmpty()) GridAtualPVClick();
  const bool confirmado = exec() == QDialog::Accepted;
  // Detached whatever the answer; after a cancel the local pointer destroys the grid and the
  // caller gets none.
  auto devolvido = FDevolveGrid();
  if (!confirmado) return nullptr;
  return devolvido;
}

void TfrmAtualizaPrecoVenda::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}

void TfrmAtualizaPrecoVenda::BtGravaPrecoClick()
{
  // What is being typed and the empty cells count as the grid leaving focus.
  if (m_grid) {
    // The open editor is committed first, so that the value being typed is in the cell when
    // GridAtualPVExit formats it.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex())) m_delegado->fecha(editor);
    GridAtualPVExit();
  }
  accept();
}

void TfrmAtualizaPrecoVenda::BtCancelaPVClick() { reject(); }

void TfrmAtualizaPrecoVenda::GridAtualPVClick()
{
  if (!m_grid || m_grid->currentRow() < 0) return;
  // A blank or unreadable cost counts as 0 and shows the label as well.
  ui->lbCustoZerado->setVisible(fapv_valorSeguro(texto(m_grid->currentRow(), kColCusto)) == 0);
}

void TfrmAtualizaPrecoVenda::alternaMarca(int linha)
{
  if (linha < 0) return;
  // The mark is the cell's text itself: "Ok" becomes empty, and anything else becomes "Ok".
  defineTexto(linha, kColOk, texto(linha, kColOk) == kMarcaOk ? QString() : kMarcaOk);
}

void TfrmAtualizaPrecoVenda::GridAtualPVDblClick(int linha, int coluna)
{
  if (coluna == kColOk) alternaMarca(linha);
}

// Fills blanks in every row but leaves the other cell of each pair as it is.
void TfrmAtualizaPrecoVenda::PZeraVazios()
{
  if (!m_grid) return;
  for (int l = 0; l < m_grid->rowCount(); ++l)
    for (int c = 0; c < kColunas; ++c)
      if (FColunaEditavel(c) && texto(l, c).trimmed().isEmpty()) defineTexto(l, c, mascara(0));
}

void TfrmAtualizaPrecoVenda::GridAtualPVExit()
{
  // Blanks become 0 before the current cell is recalculated. A suggestion left blank with a cost
  // of 50 ends as 0 with a margin of 0 * 100 / 50 - 100 = -100.
  PZeraVazios();
  if (m_grid && m_grid->currentRow() >= 0 && FColunaEditavel(m_grid->currentColumn()))
    normaliza(m_grid->currentRow(), m_grid->currentColumn());
}

void TfrmAtualizaPrecoVenda::GridAtualPVSelectCell(int linhaDeixada, int colunaDeixada)
{
  // The first selection has no previous cell and arrives as row -1; a row that no longer exists is
  // ignored too.
  if (!m_grid || linhaDeixada < 0 || linhaDeixada >= m_grid->rowCount() || !FColunaEditavel(colunaDeixada)) return;
  // A blank cell stays blank for now and is filled when the grid loses focus or the prices are
  // confirmed. A filled one is recalculated even if it was just passed through.
  if (!texto(linhaDeixada, colunaDeixada).trimmed().isEmpty()) normaliza(linhaDeixada, colunaDeixada);
}

// A negative row stands for the current one. Unreadable text in the edited cell raises an error
// before the other cell is changed.
void TfrmAtualizaPrecoVenda::PCalculaPar(int coluna, int linha)
{
  if (!m_grid) return;
  if (linha < 0) linha = m_grid->currentRow();
  if (linha < 0) return;
  const double custo = fapv_valorSeguro(texto(linha, kColCusto));
  // A margin over a cost of zero cannot be computed, so both cells keep what was typed.
  if (custo <= 0) return;
  if (fapv_sugestao(coluna)) {
    // With a cost of 50, a suggestion of 75 gives 75 * 100 / 50 - 100 = 50 as the margin.
    const double sugestao = FValorCelula(texto(linha, coluna));
    defineTexto(linha, coluna + 1, mascara(sugestao * 100 / custo - 100));
  } else if (fapv_lucro(coluna)) {
    // With a cost of 50, a margin of 20 gives 50 * (20 / 100 + 1) = 60 as the suggestion.
    const double margem = FValorCelula(texto(linha, coluna));
    defineTexto(linha, coluna - 1, mascara(custo * (margem / 100 + 1)));
  }
}

void TfrmAtualizaPrecoVenda::normaliza(int linha, int coluna)
{
  try {
    // The other cell is computed before this one is rewritten with the mask, so it uses the number
    // as typed: with a cost of 3, "4,005" gives a margin of 33.5 even when the mask has two
    // decimals.
    PCalculaPar(coluna, linha);
    defineTexto(linha, coluna, mascara(FValorCelula(texto(linha, coluna))));
  } catch (const EErro& e) {
    // The text stays as typed.
    TMessageUtil::FErro(e.mensagem());
  }
}

// Returns true when the key is used up and the grid must not see it.
bool TfrmAtualizaPrecoVenda::GridAtualPVKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
  if (!m_grid) return false;
  // Ctrl+Delete is swallowed in any cell.
  if (tecla == Qt::Key_Delete && (modificadores & Qt::ControlModifier)) return true;
  const int linha = m_grid->currentRow();
  const int coluna = m_grid->currentColumn();
  if (linha < 0 || coluna < 0) return false;
  const bool enter = fapv_enter(tecla);
  bool tratada = false;
  if ((enter || tecla == Qt::Key_Space) && coluna == kColOk) {
    alternaMarca(linha);
    tratada = true;
  }
  // Up and Down also settle the value, but are not reported as handled, so the grid still moves
  // the cursor itself.
  if ((enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) && FColunaEditavel(coluna)) {
    if (!texto(linha, coluna).trimmed().isEmpty()) normaliza(linha, coluna);
    else defineTexto(linha, coluna, mascara(0));
  }
  if (enter && fapv_sugestao(coluna)) {
    const double custo = fapv_valorSeguro(texto(linha, kColCusto));
    // Stricter than the check on saving: zero is refused too. With a cost of 10, entering 0 or 9
    // brings the warning and puts the cost back.
    if (fapv_valorSeguro(texto(linha, coluna)) < custo) {
      TMessageUtil::FAlerta(QStringLiteral("O valor da ") + fapv_ordinal(coluna) +
                            QString::fromUtf8(" sugestão não pode ser menor que o preço de custo do produto para o "
                                              "item ") +
                            texto(linha, kColCodigo) + QStringLiteral("."));
      // The margin follows when the cursor moves on below, because leaving the cell recalculates
      // it: a suggestion equal to the cost gives 0.
      defineTexto(linha, coluna, texto(linha, kColCusto));
    }
  }
  if (enter) {
    // Enter moves one column to the right and stays put in the last one.
    if (coluna < kColunas - 1) m_grid->setCurrentCell(linha, coluna + 1);
    return true;
  }
  return tratada;
}

// True means the character is refused. Columns that cannot be edited are left to the grid's own
// handling.
bool TfrmAtualizaPrecoVenda::GridAtualPVKeyPress(const QString& caractere, int tecla, const QString& textoCelula) const
{
  if (!m_grid || !FColunaEditavel(m_grid->currentColumn())) return false;
  const bool apaga = tecla == Qt::Key_Backspace;
  // Keys that type nothing (Tab, Esc, arrows) pass.
  if (!apaga && (caractere.isEmpty() || !caractere.at(0).isPrint())) return false;
  if (fapv_valorSeguro(textoCelula) > kLimiteDigitacao) return true;
  if (apaga) return false;
  // Digits and the decimal comma are accepted; a dot, a minus sign or a letter is refused.
  for (const QChar c : caractere)
    if (!c.isDigit() && c != QLatin1Char(',')) return true;
  return false;
}

bool TfrmAtualizaPrecoVenda::filtroEditor(QWidget* editor, QKeyEvent* evento)
{
  if (!m_grid) return false;
  const int tecla = evento->key();
  if (tecla == Qt::Key_Delete && (evento->modifiers() & Qt::ControlModifier)) return true;
  if (fapv_enter(tecla) || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
    // Taken before the editor closes, because the handling that follows may move the current cell.
    const int linha = m_grid->currentRow();
    const int coluna = m_grid->currentColumn();
    // Puts the typed text into the cell first, since GridAtualPVKeyDown reads the cell and not the
    // editor.
    m_delegado->fecha(editor);
    GridAtualPVKeyDown(tecla, evento->modifiers());
    // Enter has already moved the cursor inside GridAtualPVKeyDown. Up and Down have not, and the
    // grid does not see the key, so the move is made here, within the first and last rows.
    if (!fapv_enter(tecla)) {
      const int destino = linha + (tecla == Qt::Key_Up ? -1 : 1);
      if (destino >= 0 && destino < m_grid->rowCount()) m_grid->setCurrentCell(destino, coluna);
    }
    m_grid->setFocus();
    return true;
  }
  // The limit is tested against the text in the editor, because the cell still holds the value
  // from before the edit.
  auto* linhaEdicao = qobject_cast<QLineEdit*>(editor);
  return GridAtualPVKeyPress(evento->text(), tecla, linhaEdicao ? linhaEdicao->text() : QString());
}

bool TfrmAtualizaPrecoVenda::eventFilter(QObject* alvo, QEvent* evento)
{
  if (m_grid && alvo == m_grid) {
    if (evento->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(evento);
      // The special keys come first; a character is then tested against the cell's text. What
      // neither refuses goes on to the grid, where it can open the editor.
      if (GridAtualPVKeyDown(k->key(), k->modifiers())) return true;
      const int linha = m_grid->currentRow();
      if (linha >= 0 && GridAtualPVKeyPress(k->text(), k->key(), texto(linha, m_grid->currentColumn()))) return true;
    } else if (evento->type() == QEvent::FocusOut) {
      // Not when the focus goes to the grid's own cell editor.
      QWidget* novo = QApplication::focusWidget();
      if (!novo || !m_grid->isAncestorOf(novo)) GridAtualPVExit();
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

QString TfrmAtualizaPrecoVenda::FTextoDesenhado(int linha, int coluna) const
{
  const QString t = texto(linha, coluna);
  if (coluna < kColCusto || t.trimmed().isEmpty()) return t;
  try {
    // Two decimals are drawn whatever QtdeDecimais says; the cell keeps its full text, so "1,5000"
    // appears as "1,50" and is still calculated from the stored value.
    return ::FFormataValor(QStringLiteral("#0.00"), FValorCelula(t)).trimmed();
  } catch (const EErro&) {
    return t;
  }
}
