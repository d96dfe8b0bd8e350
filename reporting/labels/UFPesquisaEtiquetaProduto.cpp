/*
 * Searches label layouts by name and returns the code of the one chosen. PPesquisa fills
 * m_resultado and the grid together, row for row, and CodEtiq uses the grid's current row as an
 * index into that list. FPesquisa wraps the whole exchange: it creates the window, runs it
 * modally, reads the code and frees the window.
 */
#include "reporting/labels/UFPesquisaEtiquetaProduto.h"

#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/labels/UConfigEtiqueta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFPesquisaEtiquetaProduto::TFPesquisaEtiquetaProduto(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FPesquisaEtiquetaProduto"));
  setWindowTitle(QStringLiteral("Pesquisa de Etiquetas"));
  auto* raiz = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Nome"), this));
  edNome = new QLineEdit(this);
  edNome->setObjectName(QStringLiteral("edNome"));
  edNome->setMaxLength(15);
  // Turns the typed name into capitals. setText moves the cursor to the end, so its position is
  // saved and restored, which allows editing in the middle of the text. setText does not emit
  // textEdited, so this does not call itself.
  connect(edNome, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = edNome->cursorPosition();
    edNome->setText(t.toUpper());
    edNome->setCursorPosition(p);
  });
  linha->addWidget(edNome, 1);
  btPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
  btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
  linha->addWidget(btPesquisar);
  raiz->addLayout(linha);

  grdEtiquetas = new QTableWidget(0, 2, this);
  grdEtiquetas->setObjectName(QStringLiteral("grdEtiquetas"));
  grdEtiquetas->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
  grdEtiquetas->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdEtiquetas->setSelectionMode(QAbstractItemView::SingleSelection);
  grdEtiquetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdEtiquetas->horizontalHeader()->setStretchLastSection(true);
  grdEtiquetas->verticalHeader()->hide();
  raiz->addWidget(grdEtiquetas, 1);

  auto* botoes = new QHBoxLayout;
  btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
  // Confirming stays disabled until a search returns rows.
  btConfirmar->setEnabled(false);
  btLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  btLimpar->setObjectName(QStringLiteral("btLimpar"));
  btSair = new QPushButton(QStringLiteral("&Sair"), this);
  btSair->setObjectName(QStringLiteral("btSair"));
  for (QPushButton* b : {btConfirmar, btLimpar, btSair}) {
    // In a dialog, push buttons are auto-default and would react to Enter by themselves; turning
    // that off leaves the key to FTeclaEnter.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  btPesquisar->setAutoDefault(false);
  raiz->addLayout(botoes);

  connect(btPesquisar, &QPushButton::clicked, this, &TFPesquisaEtiquetaProduto::PPesquisa);
  connect(btConfirmar, &QPushButton::clicked, this, &TFPesquisaEtiquetaProduto::PConfirma);
  connect(btLimpar, &QPushButton::clicked, this, &TFPesquisaEtiquetaProduto::PLimpa);
  connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdEtiquetas, &QTableWidget::cellDoubleClicked, this, [this](int, int) { PConfirma(); });
  resize(420, 320);
}

// Stores the letter trimmed and in capitals, so " v " becomes "V".
void TFPesquisaEtiquetaProduto::setTabela(const QString& letra)
{
  m_tabela = letra.trimmed().isEmpty() ? QStringLiteral("P") : letra.trimmed().toUpper();
}

// Rows and results match by position, so the grid must not be sorted or filtered apart from
// m_resultado. The bounds check covers a grid without a current row, where the index is -1.
QString TFPesquisaEtiquetaProduto::CodEtiq() const
{
  const int l = grdEtiquetas->currentRow();
  return l >= 0 && l < m_resultado.size() ? m_resultado[l].first : QString();
}

// Each search replaces the previous result, so one that finds nothing also empties the grid and
// disables confirming.
void TFPesquisaEtiquetaProduto::PPesquisa()
{
  m_resultado = TConfigEtiquetaDao::FListaEtiquetas(conexao(), m_tabela, edNome->text());
  // The rows must exist before the items are set, as a table ignores items outside its size.
  grdEtiquetas->setRowCount(int(m_resultado.size()));
  for (int i = 0; i < m_resultado.size(); ++i) {
    grdEtiquetas->setItem(i, 0, new QTableWidgetItem(m_resultado[i].first));
    grdEtiquetas->setItem(i, 1, new QTableWidgetItem(m_resultado[i].second));
  }
  btConfirmar->setEnabled(!m_resultado.isEmpty());
  if (m_resultado.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Etiqueta não cadastrada!"));
    edNome->clear();
    TMessageUtil::PFoco(edNome);
    return;
  }
  // Makes the first result current, so Enter can confirm it at once without moving in the grid.
  grdEtiquetas->setCurrentCell(0, 0);
  TMessageUtil::PFoco(grdEtiquetas);
}

// The list and the rows are emptied together, which also makes the next Esc close the window.
void TFPesquisaEtiquetaProduto::PLimpa()
{
  edNome->clear();
  m_resultado.clear();
  grdEtiquetas->setRowCount(0);
  btConfirmar->setEnabled(false);
  TMessageUtil::PFoco(edNome);
}

// Without a current row the window simply stays open.
void TFPesquisaEtiquetaProduto::PConfirma()
{
  if (!CodEtiq().isEmpty()) accept();
}

// Esc works in two steps: with results on screen it clears them, and without results it closes the
// window, even if a name has been typed.
bool TFPesquisaEtiquetaProduto::FTeclaEsc()
{
  if (!m_resultado.isEmpty()) {
    PLimpa();
    return true;
  }
  reject();
  return true;
}

// Enter searches from the name and confirms from the grid; with the focus elsewhere the base
// window decides.
bool TFPesquisaEtiquetaProduto::FTeclaEnter()
{
  QWidget* f = QApplication::focusWidget();
  if (f == edNome) {
    PPesquisa();
    return true;
  }
  if (f == grdEtiquetas) {
    PConfirma();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

QString TFPesquisaEtiquetaProduto::FPesquisa(const QString& tabela, QWidget* pai)
{
  TFPesquisaEtiquetaProduto* j = new TFPesquisaEtiquetaProduto(pai);
  // The chosen code is read from the window after it has closed, so closing must not free it; the
  // delete below does that once the code has been copied.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  j->setTabela(tabela);
  const bool ok = TExecutorModal::FExecuta(j) == QDialog::Accepted;
  const QString cod = ok ? j->CodEtiq() : QString();
  delete j;
  return cod;
}
