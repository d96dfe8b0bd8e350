// "Lista de Contas p/ Filiais": the customer's reduced ledger account in each
// branch, edited in a panel opened by F12 or its button; the logged branch's
// account is the one of the field "Conta Contábil". The save writes the list
// to COMPCLIENTE.
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/UFiltroEventosCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Column order of GridContas, which must match the header labels set below. The popup list has its
// own order: account in 0, analytic account in 1, description in 2.
constexpr int kColFilialContas = 0, kColContaContas = 1, kColDescricaoContas = 2;

TConexaoBanco* cnContasCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// A cell that was never written has no item, so item() gives null and the cell reads as empty
// text.
QString textoContasCadClie(const QTableWidget* g, int linha, int coluna)
{
  const QTableWidgetItem* item = g->item(linha, coluna);
  return item ? item->text().trimmed() : QString();
}

// Reusing an existing item keeps its flags. With the grid's signals unblocked, setText also runs
// the itemChanged handler connected in PConfiguraContasFiliais.
void escreveContasCadClie(QTableWidget* g, int linha, int coluna, const QString& texto)
{
  if (QTableWidgetItem* item = g->item(linha, coluna)) item->setText(texto);
  else g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// The branch column is never typed into, the description brings the cursor
// back to the account.
class TDelegadoContasCadClie : public TDelegadoEnterCadClie {
public:
  using TDelegadoEnterCadClie::TDelegadoEnterCadClie;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    // Only the account column gets an editor. For the others a null editor makes the view refuse
    // the edit.
    if (indice.column() != kColContaContas) {
      // The editor's parent is the table's viewport, so the table is one level up. The move is
      // queued because the view is still handling the edit request; the row is copied since the
      // index is only good during this call.
      if (auto* g = qobject_cast<QTableWidget*>(pai ? pai->parentWidget() : nullptr);
          g && indice.column() == kColDescricaoContas)
        QMetaObject::invokeMethod(g, [g, linha = indice.row()] { g->setCurrentCell(linha, kColContaContas); },
                                  Qt::QueuedConnection);
      return nullptr;
    }
    return TDelegadoEnterCadClie::createEditor(pai, opcao, indice);
  }
};

} // namespace

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraContasFiliais()
{
  ui->btListarContas->setText(QStringLiteral("F12 - Incluir Cta. nas Filiais"));
  ui->btListarContas->setToolTip(QStringLiteral("Abre a Lista p/ criar a conta contabil do Cliente p/ cada empresa."));

  m_btLimparContas = new QPushButton(QStringLiteral("Limpar Lista"), ui->gbContas);
  m_btLimparContas->setObjectName(QStringLiteral("btLimparContas"));
  ui->hl_40->insertWidget(0, m_btLimparContas);

  // The chart of accounts to choose from, shown on request over the grid.
  m_listaContas = new QTableWidget(this);
  // As a popup the list is a top-level window, although it has a parent, so its position is given
  // in screen coordinates. A click outside closes it without passing through PEscolheContaDaLista,
  // and the grid's row keeps what it had.
  m_listaContas->setWindowFlags(Qt::Popup);
  m_listaContas->setObjectName(QStringLiteral("ListaContas"));
  m_listaContas->setColumnCount(3);
  m_listaContas->setHorizontalHeaderLabels({QStringLiteral("Conta"), QStringLiteral("Conta Analítica"),
                                            QStringLiteral("Descrição")});
  m_listaContas->verticalHeader()->hide();
  m_listaContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_listaContas->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_listaContas->setSelectionMode(QAbstractItemView::SingleSelection);
  m_listaContas->horizontalHeader()->setStretchLastSection(true);
  m_listaContas->hide();

  QTableWidget* g = ui->GridContas;
  g->setColumnCount(3);
  g->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Conta"), QStringLiteral("Descrição")});
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setTabKeyNavigation(false);
  // The delegate gets the same Enter action as the event filter below, so confirming inside a cell
  // editor and pressing Enter on the grid share one path.
  g->setItemDelegate(new TDelegadoContasCadClie(g, [this] { PEnterGradeContas(); }));
  g->installEventFilter(new TFiltroEventosCadClie(this, [this](QObject*, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    PEnterGradeContas();
    return true;
  }));
  // Esc is caught here too: left to the popup, it would only close the list, while
  // PEscolheContaDaLista(false) also empties the row's account and returns the focus to the grid.
  m_listaContas->installEventFilter(new TFiltroEventosCadClie(this, [this](QObject*, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Escape) return false;
    PEscolheContaDaLista(tecla != Qt::Key_Escape);
    return true;
  }));
  connect(g, &QTableWidget::cellDoubleClicked, this, [this] { PMostraListaContas(); });
  // Clearing the description raises itemChanged again, but for column 2, which fails the first
  // test, so the handler does not loop.
  connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) {
    // An account emptied takes its description with it.
    if (item->column() == kColContaContas && item->text().trimmed().isEmpty() &&
        !textoContasCadClie(g, item->row(), kColDescricaoContas).isEmpty())
      escreveContasCadClie(g, item->row(), kColDescricaoContas, QString());
  });
  connect(m_listaContas, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheContaDaLista(true); });
  connect(ui->btListarContas, &QPushButton::clicked, this, &TFCadClie::btListarContasClick);
  connect(ui->btFecharContas, &QPushButton::clicked, this, &TFCadClie::btFecharContasClick);
  connect(m_btLimparContas, &QPushButton::clicked, this, &TFCadClie::btLimparContasClick);
}

// One row per branch, its code and the start of its name; the accounts of
// the rows already there stay with their branch.
void TFCadClie::PMontaLinhasFiliais()
{
  QTableWidget* g = ui->GridContas;
  // The accounts are saved before the rows are dropped, keyed by the first two characters of the
  // branch cell: "01 - Matriz" goes under "01". The lookup below uses the whole trimmed code, so
  // the match relies on two-character codes.
  QHash<QString, QPair<QString, QString>> contas;
  for (int linha = 0; linha < g->rowCount(); ++linha)
    contas.insert(textoContasCadClie(g, linha, kColFilialContas).left(2),
                  {textoContasCadClie(g, linha, kColContaContas), textoContasCadClie(g, linha, kColDescricaoContas)});
  // Keeps the itemChanged handler quiet during the rebuild; the blocker gives the signals back on
  // leaving, after a database error as well.
  const QSignalBlocker bloqueio(g);
  g->setRowCount(0);
  try {
    TConsulta f(cnContasCadClie());
    f.setSQL(QStringLiteral("Select Filiais.CodEmpresa, Filiais.NomeEmpresa From Filiais Order By CodEmpresa"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next()) {
      const QString codigo = f.Fields(0).AsString().trimmed();
      const int linha = g->rowCount();
      g->insertRow(linha);
      // The text must start with the code, because FLinhaFilialLogada and the next rebuild read it
      // back from there. Code "01" with name "Comercial Exemplo" gives "01 - Comercial": ten
      // characters of the name, the last a blank that is trimmed.
      auto* filial = new QTableWidgetItem((codigo + QStringLiteral(" - ") + f.Fields(1).AsString().left(10)).trimmed());
      filial->setFlags(filial->flags() & ~Qt::ItemIsEditable);
      g->setItem(linha, kColFilialContas, filial);
      // A branch without a saved entry gets a pair of empty strings, hence blank cells.
      const auto conta = contas.value(codigo);
      g->setItem(linha, kColContaContas, new QTableWidgetItem(conta.first));
      g->setItem(linha, kColDescricaoContas, new QTableWidgetItem(conta.second));
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// The description of a reduced account of the chart; EErro from the database.
std::optional<QString> TFCadClie::FDescricaoContaReduzida(const QString& conta) const
{
  // Text that is not an integer, such as "12a" or an empty string, returns nullopt without a
  // query, the same answer as an account missing from the chart. An account found with a blank
  // description returns an empty string instead, so callers can tell the two apart.
  bool numero = false;
  const int reduzida = conta.trimmed().toInt(&numero);
  if (!numero) return std::nullopt;
  TConsulta q(cnContasCadClie());
  q.setSQL(QStringLiteral("Select Descricao From ContaCt Where ContaRedu = :PConta"));
  q.ParamByName(QStringLiteral("PConta")).setAsInteger(reduzida);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.Fields(0).AsString().trimmed();
}

// Returns -1 when no row belongs to the logged branch, for instance before the rows have been
// built; callers must test for it before using the row.
int TFCadClie::FLinhaFilialLogada() const
{
  for (int linha = 0; linha < ui->GridContas->rowCount(); ++linha)
    if (textoContasCadClie(ui->GridContas, linha, kColFilialContas).left(2) == EmpresaAtual.trimmed()) return linha;
  return -1;
}

// ------------------------------------------------------------------ the panel

void TFCadClie::btListarContasClick()
{
  QTableWidget* g = ui->GridContas;
  const bool inclusao = m_opcao == u"I";
  PMontaLinhasFiliais();
  {
    const QSignalBlocker bloqueio(g);
    // In mode "I" each opening starts from a blank list, with only the logged branch filled from
    // CtCtBred. In other modes the accounts kept by PMontaLinhasFiliais stay.
    if (inclusao) {
      for (int linha = 0; linha < g->rowCount(); ++linha) {
        escreveContasCadClie(g, linha, kColContaContas, QString());
        escreveContasCadClie(g, linha, kColDescricaoContas, QString());
      }
      // The account typed for the logged branch.
      const int logada = FLinhaFilialLogada();
      if (logada >= 0 && !ui->CtCtBred->text().trimmed().isEmpty()) {
        escreveContasCadClie(g, logada, kColContaContas, ui->CtCtBred->text().trimmed());
        try {
          // An account not found keeps its number with a blank description. A database error is
          // shown, and the panel still opens.
          escreveContasCadClie(g, logada, kColDescricaoContas,
                               FDescricaoContaReduzida(ui->CtCtBred->text()).value_or(QString()));
        } catch (const EErro& e) {
          TMessageUtil::FErro(e.mensagem());
        }
      }
    }
  }
  // Modes "I" and "A" allow editing; in any other the panel opens for viewing, with no edit
  // triggers and the clear button disabled.
  const bool editando = m_opcao == u"I" || m_opcao == u"A";
  g->setEditTriggers(editando ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
  ui->gbContas->setMinimumHeight(139);
  ui->gbContas->show();
  g->setColumnWidth(kColFilialContas, 100);
  g->setColumnWidth(kColContaContas, 70);
  // With a grid 500 wide the description takes 300, so the three columns add up to 470; below a
  // width of 300 it stays at 100.
  g->setColumnWidth(kColDescricaoContas, std::max(100, g->width() - 200));
  ui->btListarContas->hide();
  m_btLimparContas->setEnabled(editando);
  // The list can always be closed, also when it is only looked at.
  ui->btFecharContas->setEnabled(true);
  if (g->rowCount() > 0) g->setCurrentCell(0, kColContaContas);
  g->setFocus();
}

// The mode is not tested here; btListarContasClick enables the button only for "I" and "A". The
// branch column is left alone, so the rows remain tied to their branches.
void TFCadClie::btLimparContasClick()
{
  QTableWidget* g = ui->GridContas;
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    escreveContasCadClie(g, linha, kColContaContas, QString());
    escreveContasCadClie(g, linha, kColDescricaoContas, QString());
  }
  g->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Conta"), QStringLiteral("Descrição")});
  g->setColumnWidth(kColFilialContas, 100);
  g->setColumnWidth(kColContaContas, 75);
  g->setColumnWidth(kColDescricaoContas, std::max(100, g->width() - 200));
  if (g->rowCount() > 0) g->setCurrentCell(0, kColContaContas);
  g->setFocus();
}

// Closing gives the logged branch's account to "Conta Contábil".
void TFCadClie::btFecharContasClick()
{
  m_listaContas->hide();
  ui->gbContas->hide();
  ui->btListarContas->show();
  const int logada = FLinhaFilialLogada();
  // Without a row for the logged branch the account counts as empty, which clears both CtCtBred
  // and the lookup combo.
  const QString conta = logada >= 0 ? textoContasCadClie(ui->GridContas, logada, kColContaContas) : QString();
  ui->CtCtBred->setText(conta);
  if (conta.isEmpty()) ui->MostraContaContabil->setKeyValue({});
  if (ui->CtCtBred->isEnabled()) TMessageUtil::PFoco(ui->CtCtBred);
}

// Esc closes the chart's list (emptying the row's account) or the panel.
bool TFCadClie::FEscContasFiliais()
{
  // isHidden looks at the panel's own hidden state, so a panel that is open inside a page not on
  // show still counts as open. False tells the caller that Esc was not used here.
  if (ui->gbContas->isHidden()) return false;
  if (m_listaContas->isVisible()) PEscolheContaDaLista(false);
  else btFecharContasClick();
  return true;
}

// The panel closed, as when the window goes back to idle.
void TFCadClie::PFechaContasFiliais()
{
  // The list exists only after PConfiguraContasFiliais has run, hence the null test. Unlike
  // btFecharContasClick, this leaves CtCtBred as it is.
  if (!m_listaContas) return;
  m_listaContas->hide();
  ui->gbContas->hide();
}

// ------------------------------------------------------------------ editing

// Enter on an account looks it up: found, its description and the next row
// (or the button that closes the list); missing, the row emptied. Without an
// account, or on the description, the chart's list is shown.
void TFCadClie::PEnterGradeContas()
{
  // Outside "I" and "A" Enter does nothing, though the grid's filter still consumes the key.
  if (m_opcao != u"I" && m_opcao != u"A") return;
  QTableWidget* g = ui->GridContas;
  const int linha = g->currentRow();
  if (linha < 0) return;
  const QString conta = textoContasCadClie(g, linha, kColContaContas);
  if (g->currentColumn() != kColContaContas || conta.isEmpty()) {
    PMostraListaContas();
    return;
  }
  std::optional<QString> descricao;
  try {
    descricao = FDescricaoContaReduzida(conta);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // After a database error the row and the cursor stay as they were, so Enter can be tried
    // again.
    return;
  }
  if (!descricao) {
    TMessageUtil::FAlerta(QStringLiteral("Conta não cadastrada."));
    escreveContasCadClie(g, linha, kColContaContas, QString());
    escreveContasCadClie(g, linha, kColDescricaoContas, QString());
    g->setCurrentCell(linha, kColContaContas);
    return;
  }
  // Writes the account back without its surrounding blanks.
  escreveContasCadClie(g, linha, kColContaContas, conta);
  escreveContasCadClie(g, linha, kColDescricaoContas, *descricao);
  // With three rows, Enter on row 1 goes to row 2, and on row 2, the last, to btFecharContas.
  if (linha + 1 < g->rowCount()) g->setCurrentCell(linha + 1, kColContaContas);
  else TMessageUtil::PFoco(ui->btFecharContas);
}

void TFCadClie::PMostraListaContas()
{
  if (m_opcao != u"I" && m_opcao != u"A") return;
  // The chart is read on the first opening and its rows are then reused; while the list is empty,
  // each opening asks the database again.
  if (m_listaContas->rowCount() == 0) {
    try {
      TConsulta q(cnContasCadClie());
      q.setSQL(QStringLiteral("select ContaRedu, ContaAnal, Descricao from ContaCt order by ContaRedu"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        const int linha = m_listaContas->rowCount();
        m_listaContas->insertRow(linha);
        // The cells follow the order of the select, on which PEscolheContaDaLista relies when it
        // takes columns 0 and 2.
        for (int c = 0; c < 3; ++c) m_listaContas->setItem(linha, c, new QTableWidgetItem(q.Fields(c).AsString().trimmed()));
      }
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return;
    }
  }
  // Over the account and description columns, as tall as a few accounts.
  QTableWidget* g = ui->GridContas;
  const int altura = 240;
  // The list's bottom edge lines up with the grid's: in a grid 150 high it starts 90 above the
  // grid's top. The x of 105 clears the 100-wide branch column, and the limit below stops it from
  // starting above screen coordinate 0.
  const QPoint canto = g->mapToGlobal(QPoint(105, g->height() - altura));
  m_listaContas->setGeometry(canto.x(), std::max(0, canto.y()), std::max(200, g->width() - 127), altura);
  m_listaContas->show();
  // Row 0 is picked only when nothing is current, so a later opening returns to the row used last.
  if (m_listaContas->rowCount() > 0 && m_listaContas->currentRow() < 0) m_listaContas->setCurrentCell(0, 0);
  m_listaContas->setFocus();
}

// The account chosen in the list (or none, by Esc) into the grid's row.
void TFCadClie::PEscolheContaDaLista(bool escolhe)
{
  QTableWidget* g = ui->GridContas;
  const int linha = g->currentRow();
  const int escolhida = m_listaContas->currentRow();
  if (linha >= 0) {
    // Confirming with no current row in the list acts like Esc: the account and description of the
    // grid's row are emptied.
    const bool comConta = escolhe && escolhida >= 0;
    escreveContasCadClie(g, linha, kColContaContas, comConta ? m_listaContas->item(escolhida, 0)->text() : QString());
    escreveContasCadClie(g, linha, kColDescricaoContas, comConta ? m_listaContas->item(escolhida, 2)->text() : QString());
  }
  m_listaContas->hide();
  if (linha >= 0) g->setCurrentCell(linha, kColContaContas);
  g->setFocus();
}
