/*
 * Shows the pending items of one purchase order in a grid and returns the item codes the user
 * keeps chosen. PCarrega fills the grid, the code of each row in m_codigos and the choice in
 * m_escolhidos, which starts with every code. Toggling, marking or clearing changes that set and
 * then calls PPinta, which derives the row colours from it. FSelecionaItens runs the dialog
 * modally and reads the codes only after btOkClick has accepted a choice that is not empty.
 */
#include "purchasing/entry/UFDlgSelecaoItensOCImp.h"
#include "ui_UFDlgSelecaoItensOCImp.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UImportaOcEntMat.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTableWidget>
#include <cmath>

namespace {

// Decimals of the quantity mask of PARAMAT (MascaraQuant, e.g. "0.000").
int dsi_decimais(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 MASCARAQUANT FROM PARAMAT"));
  q.Open();
  const QString m = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  // The decimals are the characters after the point: "0.000" has it at index 1 of 5 characters, so
  // 5 - 1 - 1 = 3. A mask without a point, or no row in PARAMAT, gives 2.
  const qsizetype ponto = m.indexOf(QLatin1Char('.'));
  return ponto < 0 ? 2 : int(m.size() - ponto - 1);
}

// The rows chosen are light green (E0FFE0).
const QColor kCorEscolhido(0xE0, 0xFF, 0xE0);

} // namespace

TFDlgSelecaoItensOCImp::TFDlgSelecaoItensOCImp(TConexaoBanco* conexao, const QString& numeroOc, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFDlgSelecaoItensOCImp>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FDlgSelecaoItensOCImp"));
  ui->GridItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  ui->GridItens->verticalHeader()->setVisible(false);
  ui->GridItens->installEventFilter(this);
  ui->btCancel->installEventFilter(this);
  // PPinta leaves the current cell uncoloured, so each move of that cell needs a new painting.
  connect(ui->GridItens, &QTableWidget::currentCellChanged, this, [this] { PPinta(); });
  connect(ui->GridItens, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaLinha(linha); });
  connect(ui->btMarcaTodos, &QPushButton::clicked, this, [this] { PMarcaTodos(true); });
  connect(ui->btDesmarcaTodos, &QPushButton::clicked, this, [this] { PMarcaTodos(false); });
  connect(ui->btOk, &QPushButton::clicked, this, &TFDlgSelecaoItensOCImp::btOkClick);
  connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
  PCarrega(conexao, numeroOc);
}

TFDlgSelecaoItensOCImp::~TFDlgSelecaoItensOCImp() = default;

void TFDlgSelecaoItensOCImp::PCarrega(TConexaoBanco* conexao, const QString& numeroOc)
{
  const int decimais = dsi_decimais(conexao);
  const QList<entmat::TItemPendenteOc> itens = entmat::FItensPendentesOc(conexao, numeroOc);
  QTableWidget* g = ui->GridItens;
  g->setRowCount(int(itens.size()));
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (int i = 0; i < itens.size(); ++i) {
    const entmat::TItemPendenteOc& it = itens[i];
    const QStringList celulas = {it.CodItem, it.Descricao, br.toString(it.Quantidade, 'f', decimais),
                                 br.toString(it.QuantEntregue, 'f', decimais),
                                 it.DtEntrega.toString(QStringLiteral("dd/MM/yyyy"))};
    for (int c = 0; c < celulas.size(); ++c) {
      auto* item = new QTableWidgetItem(celulas[c]);
      if (c == 2 || c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->setItem(i, c, item);
    }
    // One entry per row, repeated codes included, because PPinta and PAlternaLinha go from a row
    // number to its code through this list.
    m_codigos << it.CodItem;
    m_escolhidos.insert(it.CodItem);
  }
  // The move fires PPinta through the signal, so m_codigos must already be filled here.
  if (g->rowCount() > 0) g->setCurrentCell(0, 0);
  PPinta();
}

// The focused cell keeps the grid's own colours.
void TFDlgSelecaoItensOCImp::PPinta()
{
  QTableWidget* g = ui->GridItens;
  for (int i = 0; i < g->rowCount(); ++i)
    for (int c = 0; c < g->columnCount(); ++c)
      if (QTableWidgetItem* item = g->item(i, c)) {
        const bool atual = i == g->currentRow() && c == g->currentColumn();
        // An empty QBrush gives the cell back the grid's own background.
        item->setBackground(!atual && m_escolhidos.contains(m_codigos.value(i)) ? QBrush(kCorEscolhido) : QBrush());
      }
}

void TFDlgSelecaoItensOCImp::PAlternaLinha(int linha)
{
  if (linha < 0 || linha >= m_codigos.size()) return;
  const QString codigo = m_codigos[linha];
  // remove() answers false when the code was not in the set, and that is the case in which it is
  // inserted.
  if (!m_escolhidos.remove(codigo)) m_escolhidos.insert(codigo);
  PPinta();
}

void TFDlgSelecaoItensOCImp::PMarcaTodos(bool marca)
{
  m_escolhidos.clear();
  if (marca)
    for (const QString& c : m_codigos) m_escolhidos.insert(c);
  PPinta();
  if (ui->GridItens->rowCount() > 0) ui->GridItens->setCurrentCell(0, 0);
}

QStringList TFDlgSelecaoItensOCImp::FCodigosEscolhidos() const
{
  QStringList r;
  // Walking the rows instead of the set keeps the grid's order, and a repeated code enters once:
  // rows A, B, A give A, B.
  for (const QString& c : m_codigos)
    if (m_escolhidos.contains(c) && !r.contains(c)) r << c;
  return r;
}

void TFDlgSelecaoItensOCImp::btOkClick()
{
  if (m_escolhidos.isEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Você deve selecionar ao menos um ítem."));
    return;
  }
  accept();
}

bool TFDlgSelecaoItensOCImp::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->GridItens && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
      // In an empty grid the current row is -1, which PAlternaLinha ignores.
      PAlternaLinha(ui->GridItens->currentRow());
      return true;
    }
    // Tab leaves the grid for the mark-all button instead of moving to the next cell.
    if (k->key() == Qt::Key_Tab) {
      ui->btMarcaTodos->setFocus();
      return true;
    }
  }
  // Leaving "&Cancel" brings the grid back to its first row and column.
  if (alvo == ui->btCancel && evento->type() == QEvent::FocusOut && ui->GridItens->rowCount() > 0)
    ui->GridItens->setCurrentCell(0, 0);
  return QDialog::eventFilter(alvo, evento);
}

bool TFDlgSelecaoItensOCImp::FSelecionaItens(TConexaoBanco* conexao, const QString& numeroOc, QStringList& codigos,
                                             QWidget* pai)
{
  TFDlgSelecaoItensOCImp dlg(conexao, numeroOc, pai);
  // On cancel the caller's `codigos` stays untouched.
  if (TExecutorModal::FExecuta(&dlg) != QDialog::Accepted) return false;
  codigos = dlg.FCodigosEscolhidos();
  return true;
}
