// The customer register's contacts grid: typed in place, the sendings marked
// with "*" by a double click or Space, a contact removed with Delete; the
// grid is written back as a whole by the customer's save.
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/UColunasContatoCadClie.h"
#include "parties/clientes/UFiltroEventosCadClie.h"
#include "ui_UFCadClie.h"

#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UServicosJanelas.h"
#include "parties/transportadoras/UTransportadoraRegras.h"

#include <algorithm>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

const QString kNomeContatoEmBranco = QStringLiteral("O nome do contato não pode ficar em branco.");
const QString kEmailContatoInvalido = QStringLiteral("E-mail inválido.");
constexpr int kLimiteNomeContato = 50;

// An e-mail a contact can be sent documents to.
bool emailContatoCadClieValido(const QString& email)
{
  const QString e = email.trimmed();
  return !e.isEmpty() && transportadora::FEmailValido(e);
}

// The grid's cells: the flags are never typed into (a marked one shows a
// tick), the name takes at most 50 characters, the phones take digits,
// blanks, parentheses, hyphens and points and are shown formatted; Enter in a
// cell being edited goes on as Enter on the grid does.
class TDelegadoContatosCadClie : public TDelegadoEnterCadClie {
public:
  TDelegadoContatosCadClie(QObject* pai, std::function<TColunasContatoCadClie()> colunas,
                           std::function<void()> enter)
      : TDelegadoEnterCadClie(pai, std::move(enter)), m_colunas(std::move(colunas))
  {
  }

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    const TColunasContatoCadClie col = m_colunas();
    if (col.marca(indice.column())) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
      if (indice.column() == TColunasContatoCadClie::kNome) e->setMaxLength(kLimiteNomeContato);
      if (col.telefone(indice.column()))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ().\\-]*")), e));
    }
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& indice) const override
  {
    QStyledItemDelegate::setEditorData(editor, indice);
    // A phone is edited as its digits.
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && m_colunas().telefone(indice.column()))
      e->setText(FExtraiDigitos(e->text()));
  }

  void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
  {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (e && m_colunas().telefone(indice.column())) {
      modelo->setData(indice, FFormataTelefone(FExtraiDigitos(e->text())));
      return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
  }

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    if (!m_colunas().marca(indice.column())) {
      QStyledItemDelegate::paint(pintor, opcao, indice);
      return;
    }
    // The flag: the cell's background, a tick centred when marked.
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    const bool ligada = o.text.trimmed() == TColunasContatoCadClie::marcaLigada();
    o.text.clear();
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);
    QStyleOptionButton marca;
    marca.state = QStyle::State_Enabled | (ligada ? QStyle::State_On : QStyle::State_Off);
    const QRect r = estilo->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, w);
    marca.rect = QRect(QPoint(0, 0), r.size());
    marca.rect.moveCenter(opcao.rect.center());
    if (ligada) estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, pintor, w);
  }

private:
  std::function<TColunasContatoCadClie()> m_colunas;
};

QString textoCelulaContatoCadClie(const QTableWidget* g, int linha, int coluna)
{
  const QTableWidgetItem* item = coluna >= 0 && coluna < g->columnCount() ? g->item(linha, coluna) : nullptr;
  return item ? item->text().trimmed() : QString();
}

void escreveCelulaContatoCadClie(QTableWidget* g, int linha, int coluna, const QString& texto)
{
  if (coluna < 0 || coluna >= g->columnCount()) return;
  if (QTableWidgetItem* item = g->item(linha, coluna)) item->setText(texto);
  else g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

} // namespace

// ------------------------------------------------------------------ set-up

TColunasContatoCadClie TFCadClie::FColunasContatos() const
{
  return TColunasContatoCadClie(m_usaNFe, usaOrdemServico());
}

void TFCadClie::PConfiguraGradeContatos()
{
  QTableWidget* g = ui->GridContatos;
  g->setItemDelegate(new TDelegadoContatosCadClie(
    g, [this] { return FColunasContatos(); }, [this] { PEnterGradeContatos(); }));
  g->setAlternatingRowColors(true);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid (for OK, when it can take the focus).
  g->setTabKeyNavigation(false);
  g->installEventFilter(new TFiltroEventosCadClie(this, [this](QObject*, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) return FTeclaGradeContatos(static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() == Qt::TabFocusReason &&
        ui->BtOk->isEnabled() && ui->BtOk->isVisible())
      QMetaObject::invokeMethod(this, [this] { TMessageUtil::PFoco(ui->BtOk); }, Qt::QueuedConnection);
    return false;
  }));
  connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int coluna) { PAlternaMarcaContato(coluna); });
  connect(ui->PageCliente, &QTabWidget::currentChanged, this, [this] {
    if (ui->PageCliente->currentWidget() == ui->Contatos) PTitulosGradeContatos(true);
  });
}

// The titles of the columns; with the tab shown, the PDV's title names the
// pre-sale too and the sendings' columns take their widths (never narrower
// than their titles, so that no title is cut on screen).
void TFCadClie::PTitulosGradeContatos(bool abaMostrada)
{
  const TColunasContatoCadClie col = FColunasContatos();
  QTableWidget* g = ui->GridContatos;
  QStringList titulos = {QStringLiteral("Nome Contato"), QStringLiteral("Telefone"), QStringLiteral("E-mail"),
                         QStringLiteral("Departamento"), QStringLiteral("Fax")};
  if (col.nfe >= 0) titulos << QStringLiteral("Enviar Nfe");
  titulos << QStringLiteral("Enviar Orçamento")
          << (abaMostrada ? QStringLiteral("Enviar PDV/Pré-Venda") : QStringLiteral("Enviar PDV"))
          << QStringLiteral("Enviar Boleto");
  if (col.os >= 0) titulos << QStringLiteral("Enviar O.S.");
  g->setColumnCount(int(titulos.size()));
  g->setHorizontalHeaderLabels(titulos);
  g->verticalHeader()->hide();
  for (const auto& [coluna, largura] :
       {std::pair{col.orcamento, 100}, std::pair{col.pdv, 125}, std::pair{col.boleto, 100}, std::pair{col.os, 100}}) {
    if (coluna < 0) continue;
    const int titulo = g->horizontalHeader()->sectionSizeHint(coluna);
    if (abaMostrada) g->setColumnWidth(coluna, std::max(largura, titulo));
    else if (g->columnWidth(coluna) < titulo) g->setColumnWidth(coluna, titulo);
  }
}

// The e-mail column as wide as its widest address and a margin, or 100 when
// no contact has one.
void TFCadClie::PAjustaColunaEmail()
{
  QTableWidget* g = ui->GridContatos;
  const QFontMetrics medidas(g->font());
  int largura = 0;
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    const QString email = textoCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kEmail);
    if (!email.isEmpty()) largura = std::max(largura, medidas.horizontalAdvance(email) + 20);
  }
  g->setColumnWidth(TColunasContatoCadClie::kEmail, largura > 0 ? largura : 100);
}

// ------------------------------------------------------------------ keys

bool TFCadClie::FTeclaGradeContatos(QKeyEvent* evento)
{
  if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  QTableWidget* g = ui->GridContatos;
  switch (evento->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter: PEnterGradeContatos(); return true;
  case Qt::Key_Space: {
    const TColunasContatoCadClie col = FColunasContatos();
    const int coluna = g->currentColumn();
    if (!col.marca(coluna)) return false;
    // Without the NF-e column the boletos' flag answers only to the mouse.
    if (col.nfe < 0 && coluna == col.boleto) return true;
    PAlternaMarcaContato(coluna);
    return true;
  }
  case Qt::Key_Delete: PExcluiContato(); return true;
  default: return false;
  }
}

// Esc on the grid (not in a cell being edited) with a named contact under the
// cursor returns the window to idle straight away.
bool TFCadClie::FEscGradeContatos()
{
  QTableWidget* g = ui->GridContatos;
  if (!g->hasFocus()) return false;
  if (textoCelulaContatoCadClie(g, std::max(0, g->currentRow()), TColunasContatoCadClie::kNome).isEmpty())
    return false;
  PVoltaStatus();
  return true;
}

// Enter: a contact needs its name and a valid e-mail before the cursor goes
// on to the right; from the last column to the first of the last row, a new
// row added when that one has a name.
void TFCadClie::PEnterGradeContatos()
{
  QTableWidget* g = ui->GridContatos;
  const int linha = std::max(0, g->currentRow());
  const int coluna = std::max(0, g->currentColumn());
  if (textoCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kNome).isEmpty()) {
    TMessageUtil::FAlerta(kNomeContatoEmBranco);
    g->setCurrentCell(linha, TColunasContatoCadClie::kNome);
    return;
  }
  if (coluna == TColunasContatoCadClie::kEmail &&
      !emailContatoCadClieValido(textoCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kEmail))) {
    TMessageUtil::FAlerta(kEmailContatoInvalido);
    escreveCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kEmail, QString());
    g->setCurrentCell(linha, TColunasContatoCadClie::kEmail);
    return;
  }
  if (coluna < g->columnCount() - 1) {
    g->setCurrentCell(linha, coluna + 1);
    return;
  }
  const int ultima = g->rowCount() - 1;
  if (!textoCelulaContatoCadClie(g, ultima, TColunasContatoCadClie::kNome).isEmpty()) g->insertRow(g->rowCount());
  g->setCurrentCell(g->rowCount() - 1, TColunasContatoCadClie::kNome);
}

// A sending switched off always; switched on only for a contact with a name
// and a valid e-mail. Only while the customer is being edited.
void TFCadClie::PAlternaMarcaContato(int coluna)
{
  if (m_opcao != u"I" && m_opcao != u"A") return;
  QTableWidget* g = ui->GridContatos;
  if (!FColunasContatos().marca(coluna) || g->currentRow() < 0) return;
  const int linha = g->currentRow();
  if (textoCelulaContatoCadClie(g, linha, coluna) == TColunasContatoCadClie::marcaLigada()) {
    escreveCelulaContatoCadClie(g, linha, coluna, QString());
    return;
  }
  if (textoCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kNome).isEmpty()) {
    TMessageUtil::FAlerta(kNomeContatoEmBranco);
    g->setCurrentCell(linha, TColunasContatoCadClie::kNome);
    return;
  }
  if (!emailContatoCadClieValido(textoCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kEmail))) {
    TMessageUtil::FAlerta(kEmailContatoInvalido);
    escreveCelulaContatoCadClie(g, linha, TColunasContatoCadClie::kEmail, QString());
    g->setCurrentCell(linha, TColunasContatoCadClie::kEmail);
    return;
  }
  escreveCelulaContatoCadClie(g, linha, coluna, TColunasContatoCadClie::marcaLigada());
}

// Delete: the contact under the cursor leaves the grid (the save removes it)
// after the question; the grid keeps one row. Users of levels 1 and 2 remove
// no contact, and nothing is removed while the customer is not being edited.
void TFCadClie::PExcluiContato()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(objectName());
  if (nivel == u"1" || nivel == u"2") return;
  if (m_opcao != u"I" && m_opcao != u"A") return;
  QTableWidget* g = ui->GridContatos;
  const int linha = g->currentRow();
  if (linha < 0 || !TMessageUtil::FConfirmacao(QStringLiteral("Deseja excluir este contato?"))) return;
  const int coluna = g->currentColumn();
  if (g->rowCount() > 1) {
    g->removeRow(linha);
  } else {
    for (int c = 0; c < g->columnCount(); ++c) escreveCelulaContatoCadClie(g, linha, c, QString());
  }
  g->setCurrentCell(std::min(linha, g->rowCount() - 1), std::max(0, coluna));
}
