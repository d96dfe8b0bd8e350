/*
 * Loads a chosen layout's rows into a grid and hands that grid to the label printer. BtProcClick
 * drives the load: FEtiquetaValida settles the code, the stored command is rebuilt,
 * FCarregaColunas shapes the grid and PCarregaVendedores fills it, which is what enables printing.
 * The grid itself is the shared state: column 0 holds "." for a marked row, the query's fields
 * follow, and the last column holds the number of labels. The helpers at the top read, write,
 * paint and edit those cells, so the mark and the column order must stay the same in them and in
 * the printer. BtLimparClick returns everything to the empty state.
 */
#include "reporting/labels/UFEtqVend.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/labels/UControlesEtiqueta.h"
#include "reporting/labels/UFImprimirEtiqueta.h"
#include "reporting/labels/UFTabEtqConfig.h"
#include "reporting/labels/UImpressaoEtiquetas.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Owner letter used to list the layouts, to read the chosen one and to open the configuration
// window; the three must agree, or a code picked here would not be found when it is read.
const QString etv_letra = QStringLiteral("V");

// Column 0 shows a marked row (".") as a checked box; the last column takes
// up to two digits; no other cell is edited.
class etv_Delegado : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Column 0 is drawn wholly by hand, so its "." never appears as text and the cell keeps the base
  // colour even when its row is selected.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    if (indice.column() != 0) {
      QStyleOptionViewItem o = opcao;
      if (indice.column() == 4) o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
      QStyledItemDelegate::paint(p, o, indice);
      return;
    }
    p->fillRect(opcao.rect, opcao.palette.base());
    // An unmarked row gets only the background, not an empty box.
    if (indice.data(Qt::DisplayRole).toString() != u".") return;
    QStyleOptionButton caixa;
    const QWidget* w = opcao.widget;
    // The option may carry no widget; the application's style then supplies the indicator's size
    // and look.
    const QStyle* estilo = w ? w->style() : QApplication::style();
    const QRect r = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, w);
    // Centres the indicator in the cell: with a 13-pixel indicator in the 20-pixel column, the
    // centre is pixel 9, so the box starts at 9 - 6 = 3.
    caixa.rect = QRect(opcao.rect.center().x() - r.width() / 2, opcao.rect.center().y() - r.height() / 2, r.width(),
                       r.height());
    caixa.state = QStyle::State_Enabled | QStyle::State_On;
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, w);
  }
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& indice) const override
  {
    // Returning no editor keeps the mark and the field texts read-only. The last column is worked
    // out from the model because the number of fields changes with the layout.
    if (indice.column() != indice.model()->columnCount() - 1) return nullptr;
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("EdQtdEtiquetas"));
    e->setMaxLength(2);
    // Accepts nothing or one or two digits, so a count lies between 0 and 99 or is left blank. The
    // editor owns the validator and frees it when the edit ends.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), e));
    return e;
  }
};

// Builds a digits-only edit of at most tamanho characters; 3 gives the pattern \d{0,3}. Blank is
// accepted too, so whoever reads the text must give blank a meaning.
QLineEdit* etv_numero(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
  return e;
}

// A cell that was never filled has no item, and it reads as an empty text, which also counts as
// unmarked.
QString etv_celula(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

// Puts a new item in the cell; the table takes ownership and deletes the item it replaces, so no
// pointer to an old item may be kept. The flags are set anew on each call, so a cell that must
// stay editable needs editavel passed again.
void etv_poe(QTableWidget* g, int l, int c, const QString& texto, bool editavel = false)
{
  auto* i = new QTableWidgetItem(texto);
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editavel) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  g->setItem(l, c, i);
}

} // namespace

// The layout list is not read here but in showEvent; the constructor only builds the controls and
// leaves them in the cleared state.
TFEtqVend::TFEtqVend(QWidget* pai) : TFrmBasico(pai)
{
  // Its caller owns it (created, shown modally and freed by the caller):
  // closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FEtqVend"));
  setWindowTitle(QStringLiteral("Impressão da Etiqueta Vendedor"));
  montaTela();
  TFuncoesObjetos::PCentralizaForm(this);
}

// Builds the controls, then the connections, and ends with BtLimparClick, which touches nearly all
// of the controls and so has to come last.
void TFEtqVend::montaTela()
{
  resize(640, 460);
  auto* corpo = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  m_codEtiq = etv_numero(this, "CodEtiq", 3);
  m_mostraEtiq = new TComboLookup(this);
  m_mostraEtiq->setObjectName(QStringLiteral("MostraEtiq"));
  // Ties the lookup to the code edit; the connections below keep the two in step in both
  // directions.
  m_mostraEtiq->setCodigo(m_codEtiq);
  m_btProc = FBotaoEtiqueta(this, "BtProc", QStringLiteral("&OK"));
  topo->addWidget(new QLabel(QStringLiteral("Etiqueta:"), this), 0, 0);
  topo->addWidget(m_codEtiq, 0, 1);
  topo->addWidget(m_mostraEtiq, 0, 2);
  topo->addWidget(m_btProc, 0, 3);
  m_numeroEtiquetas = etv_numero(this, "NumeroEtiquetas", 2);
  m_numSaltarEtq = etv_numero(this, "NumSaltarEtq", 2);
  topo->addWidget(new QLabel(QStringLiteral("Quantidade de Etiquetas por vendedor:"), this), 1, 0, 1, 2);
  topo->addWidget(m_numeroEtiquetas, 1, 2);
  topo->addWidget(new QLabel(QStringLiteral("Saltar quantas etiquetas?"), this), 2, 0, 1, 2);
  topo->addWidget(m_numSaltarEtq, 2, 2);
  corpo->addLayout(topo);
  m_chkMarca = new QCheckBox(QStringLiteral("Marca/desmarca todos os vendedores"), this);
  m_chkMarca->setObjectName(QStringLiteral("ChkMarca"));
  corpo->addWidget(m_chkMarca);
  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QStringLiteral("GridVend"));
  // The delegate belongs to the grid and is freed with it.
  m_grid->setItemDelegate(new etv_Delegado(m_grid));
  m_grid->verticalHeader()->hide();
  // Typing a digit on a count cell starts the edit at once; in the other columns these triggers
  // lead nowhere, as the delegate creates no editor there.
  m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
  // The filter sees only keys sent to the grid itself, so a key typed in an open count editor does
  // not reach it.
  m_grid->installEventFilter(this);
  corpo->addWidget(m_grid, 1);
  auto* botoes = new QHBoxLayout;
  m_btImp = FBotaoEtiqueta(this, "BtImp", QStringLiteral("&Imprimir"));
  m_btConfig = FBotaoEtiqueta(this, "BtConfig", QStringLiteral("&Configurar"));
  m_btLimpar = FBotaoEtiqueta(this, "BtLimpar", QStringLiteral("&Limpar"));
  auto* sair = FBotaoEtiqueta(this, "BtSair", QStringLiteral("&Sair"));
  botoes->addStretch();
  for (QPushButton* b : {m_btImp, m_btConfig, m_btLimpar, sair}) botoes->addWidget(b);
  corpo->addLayout(botoes);

  connect(m_btProc, &QPushButton::clicked, this, &TFEtqVend::BtProcClick);
  connect(m_btImp, &QPushButton::clicked, this, &TFEtqVend::BtImpClick);
  connect(m_btConfig, &QPushButton::clicked, this, &TFEtqVend::BtConfigClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFEtqVend::BtLimparClick);
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  // clicked, unlike toggled, is not emitted by setChecked, so clearing the box from code leaves
  // the rows' marks alone.
  connect(m_chkMarca, &QCheckBox::clicked, this, &TFEtqVend::ChkMarcaClick);
  // The lookup follows the typed code; a choice puts its key into the code.
  connect(m_codEtiq, &QLineEdit::textEdited, this, [this](const QString& t) {
    m_mostraEtiq->setCurrentIndex(m_mostraEtiq->findData(t.trimmed()));
  });
  connect(m_mostraEtiq, QOverload<int>::of(&QComboBox::activated), this,
          [this] { m_codEtiq->setText(m_mostraEtiq->KeyValue().toString()); });
  // A double click on the last column is left to open the count editor; on any other column it
  // toggles the row's mark.
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) {
    if (c != m_grid->columnCount() - 1) PAlternaMarca(l);
  });
  BtLimparClick();
}

// Reloads the layouts every time the window is shown, and starts with no layout chosen and the
// cursor in the code.
void TFEtqVend::showEvent(QShowEvent* e)
{
  TFrmBasico::showEvent(e);
  PAbreListaEtiquetas();
  m_mostraEtiq->setCurrentIndex(-1);
  m_codEtiq->setFocus();
}

// The name is the visible text and the code is the item's key, which findData and KeyValue rely
// on. The whole list is read before the first item is added, so a failed read shows its message
// and leaves the lookup empty.
void TFEtqVend::PAbreListaEtiquetas()
{
  m_mostraEtiq->clear();
  try {
    for (const auto& [cod, nome] : TConfigEtiquetaDao::FListaEtiquetas(conexao(), etv_letra))
      m_mostraEtiq->adicionaItem(nome, cod);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // A combo box selects the first item added to it when it was empty, so the choice is removed
  // again here.
  m_mostraEtiq->setCurrentIndex(-1);
}

// Writes the normalized code back to the edit before searching, because the list is keyed by that
// form and BtProcClick later reads the layout with the edit's text. A blank code fails like an
// unknown one. On failure both controls are emptied and the code gets the focus.
bool TFEtqVend::FEtiquetaValida()
{
  QString cod = m_codEtiq->text().trimmed();
  if (!cod.isEmpty()) cod = TConfigEtiquetaDao::FCodigo(cod);
  m_codEtiq->setText(cod);
  const int i = cod.isEmpty() ? -1 : m_mostraEtiq->findData(cod);
  if (i < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Etiqueta não cadastrada!"));
    m_codEtiq->clear();
    m_mostraEtiq->setCurrentIndex(-1);
    m_codEtiq->setFocus();
    return false;
  }
  m_mostraEtiq->setCurrentIndex(i);
  return true;
}

// Gives Enter a meaning that depends on the focused control, and leaves the rest to the base
// window.
bool TFEtqVend::FTeclaEnter()
{
  QWidget* foco = QApplication::focusWidget();
  if (foco == m_codEtiq) {
    // A blank code may be left with Enter, since the layout can still be picked in the lookup; a
    // code that is not found keeps the focus here.
    if (!m_codEtiq->text().trimmed().isEmpty() && !FEtiquetaValida()) return true;
    return TFrmBasico::FTeclaEnter();
  }
  // Copies the current choice into the code before Enter goes on, for a choice that was made
  // without the activated signal.
  if (foco == m_mostraEtiq && m_mostraEtiq->currentIndex() >= 0) m_codEtiq->setText(m_mostraEtiq->KeyValue().toString());
  // Inside the grid Enter marks in column 0 and ends an edit elsewhere; it never moves on.
  if (foco == m_grid || (foco && m_grid->isAncestorOf(foco))) {
    if (foco == m_grid && m_grid->currentColumn() == 0 && m_grid->currentRow() >= 0) PAlternaMarca(m_grid->currentRow());
    // With the focus on the grid the key ends here; with the focus in a count editor inside it,
    // false leaves the key to the editor.
    return foco != m_grid ? false : true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFEtqVend::FTeclaEsc()
{
  // While the list is dropped down, Esc is not taken for the window, so it can close the list
  // first.
  if (m_mostraEtiq->ListVisible()) return false;
  return TFrmBasico::FTeclaEsc();
}

bool TFEtqVend::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grid && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Space toggles the mark in column 0. Returning true keeps the key from the table's own
    // handling; in other columns it goes on as usual.
    if (k->key() == Qt::Key_Space && m_grid->currentColumn() == 0 && m_grid->currentRow() >= 0) {
      PAlternaMarca(m_grid->currentRow());
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Ignores a row outside the grid, and a grid without field columns, as it is before a layout has
// been loaded.
void TFEtqVend::PAlternaMarca(int linha)
{
  if (linha < 0 || linha >= m_grid->rowCount() || m_grid->columnCount() < 2) return;
  etv_poe(m_grid, linha, 0, etv_celula(m_grid, linha, 0) == u"." ? QString() : QStringLiteral("."));
}

// Toggles only the rows whose mark differs from the box: with rows marked, unmarked, marked and
// the box checked, only the second changes.
void TFEtqVend::ChkMarcaClick()
{
  const bool marca = m_chkMarca->isChecked();
  for (int l = 0; l < m_grid->rowCount(); ++l)
    if ((etv_celula(m_grid, l, 0) == u".") != marca) PAlternaMarca(l);
}

// Runs the command once just to learn its fields. With n fields the grid gets n + 2 columns: for
// three fields, 0 is the mark, 1 to 3 the fields and 4 the count. When there are no rows it warns
// and leaves the grid disabled.
bool TFEtqVend::FCarregaColunas(const QString& sql, const QStringList& nomes)
{
  TConsultasSomenteLeitura execucao(conexao());
  std::unique_ptr<TConsulta> q = execucao.novaConsulta();
  q->setSQL(sql);
  execucao.abrir(*q);
  if (q->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum item foi selecionado."));
    return false;
  }
  const int n = q->FieldCount();
  m_grid->setColumnCount(n + 2);
  QStringList titulos{QString()};
  // A field without a name in the list takes the name the query gives it.
  for (int i = 0; i < n; ++i) titulos << nomes.value(i, q->Fields(i).FieldName());
  titulos << QStringLiteral("Nº Etq.");
  m_grid->setHorizontalHeaderLabels(titulos);
  m_grid->setColumnWidth(0, 20);
  // Seven pixels per character of the field's size, with a minimum of ten characters: size 3 gives
  // 70 pixels and size 40 gives 280.
  for (int i = 0; i < n; ++i) m_grid->setColumnWidth(i + 1, 7 * qMax(10, q->Fields(i).Size()));
  m_grid->setColumnWidth(n + 1, 40);
  m_grid->setEnabled(true);
  return true;
}

// Needs the columns already set by FCarregaColunas for the same command, since the cells are
// placed by field position. The order is appended to the text, so sql must come without an ORDER
// BY of its own.
void TFEtqVend::PCarregaVendedores(const QString& sql)
{
  TConsultasSomenteLeitura execucao(conexao());
  std::unique_ptr<TConsulta> q = execucao.novaConsulta();
  q->setSQL(sql + QStringLiteral(" ORDER BY NOME"));
  execucao.abrir(*q);
  // A blank quantity counts as 1; each row starts with this value and can then be changed on its
  // own.
  const QString porVendedor = m_numeroEtiquetas->text().trimmed().isEmpty() ? QStringLiteral("1") : m_numeroEtiquetas->text().trimmed();
  // Drops the placeholder row that BtProcClick left.
  m_grid->setRowCount(0);
  for (; !q->Eof(); q->Next()) {
    const int l = m_grid->rowCount();
    m_grid->insertRow(l);
    etv_poe(m_grid, l, 0, QString());
    for (int i = 0; i < q->FieldCount(); ++i) {
      const TCampo& c = q->Fields(i);
      QString t;
      // Numbers are written with up to 15 significant digits and a decimal comma, so 1234.5
      // becomes "1234,5", and a null number becomes "0". The texts built here are what the printer
      // receives.
      if (c.DataType() == TTipoCampo::ftFloat)
        t = c.IsNull() ? QStringLiteral("0") : QString::number(c.AsFloat(), 'g', 15).replace(u'.', u',');
      else
        t = c.AsString();
      etv_poe(m_grid, l, i + 1, t);
    }
    etv_poe(m_grid, l, q->FieldCount() + 1, porVendedor, true);
  }
  m_btImp->setEnabled(m_grid->rowCount() > 0);
}

// Each early return after the grid is emptied leaves it disabled and printing off, so rows of a
// previous layout cannot be printed under the new code.
void TFEtqVend::BtProcClick()
{
  if (m_mostraEtiq->currentIndex() < 0 && m_codEtiq->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Escolha a etiqueta antes de fazer qualquer filtro!"));
    m_mostraEtiq->setFocus();
    return;
  }
  // A typed code takes precedence; the lookup's key is used only when the code is blank.
  if (m_mostraEtiq->currentIndex() >= 0 && m_codEtiq->text().trimmed().isEmpty())
    m_codEtiq->setText(m_mostraEtiq->KeyValue().toString());
  if (!FEtiquetaValida()) return;
  m_btImp->setEnabled(false);
  m_grid->clear();
  m_grid->setColumnCount(0);
  m_grid->setRowCount(1);
  m_grid->setEnabled(false);
  try {
    const std::optional<TConfigEtiqueta> e = TConfigEtiquetaDao::FLeEtiqueta(conexao(), m_codEtiq->text(), etv_letra);
    if (!e || e->Comando.trimmed().isEmpty()) return;
    // The stored command is printed only as rebuilt from its checked fields.
    const QStringList campos = TComandoEtiqueta::FCamposDoComando(e->Comando);
    TImpressaoEtiquetas::PValidaCampos(conexao(), campos, {QStringLiteral("VENDEND")});
    // The second argument must match what the printer passes for VENDEND, because it rebuilds the
    // command the same way to name the grid's columns.
    const QString sql = TComandoEtiqueta::FMontaComando(campos, true);
    if (!FCarregaColunas(sql, campos)) return;
    PCarregaVendedores(sql);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The new rows all start unmarked, so the box has to start unchecked too.
  m_chkMarca->setChecked(false);
  m_grid->setFocus();
  if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
}

// Requires at least one marked row, but passes the whole grid on, marks included. A blank number
// of positions to skip converts to 0.
void TFEtqVend::BtImpClick()
{
  bool algum = false;
  for (int l = 0; l < m_grid->rowCount() && !algum; ++l) algum = etv_celula(m_grid, l, 0) == u".";
  if (!algum) {
    TMessageUtil::FInformacao(QStringLiteral("Escolha um dos vendedores para a impressão da etiqueta."));
    m_grid->setFocus();
    return;
  }
  TFImprimirEtiqueta impressora(this);
  impressora.PImprimeEtiquetas(conexao(), m_grid, QStringLiteral("VENDEND"), m_numSaltarEtq->text().toInt(),
                               m_codEtiq->text(), this);
}

// The list is read again and the grid emptied afterwards, since layouts may have changed and the
// loaded columns came from the earlier command.
void TFEtqVend::BtConfigClick()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString cod = m_codEtiq->text().trimmed();
  QApplication::restoreOverrideCursor();
  TFTabEtqConfig::PAbre(etv_letra, cod, this);
  PAbreListaEtiquetas();
  BtLimparClick();
}

// Also serves as the starting state, called at the end of montaTela.
void TFEtqVend::BtLimparClick()
{
  m_codEtiq->clear();
  m_mostraEtiq->setCurrentIndex(-1);
  // clear() removes the items and headers but keeps the dimensions, so both counts are set to zero
  // as well.
  m_grid->clear();
  m_grid->setColumnCount(0);
  m_grid->setRowCount(0);
  m_grid->setEnabled(false);
  m_chkMarca->setChecked(false);
  m_btImp->setEnabled(false);
  m_numeroEtiquetas->setText(QStringLiteral("1"));
  m_numSaltarEtq->setText(QStringLiteral("0"));
  m_codEtiq->setFocus();
}
