/*
 * Edits the other suppliers of one material in a grid of code, name and reference. The constructor
 * loads the rows, and OK hands the whole grid to PGravaFornecedoresMaterial in one call. Enter
 * drives the typing and reaches PEnterGrade in two ways: through the Enter handler, and through a
 * focus move into or out of the grid while the last key was Enter. The event filter records that
 * key, and a flag keeps the focus route from starting the logic while it is running. Text being
 * typed is not in its cell yet, so the buttons and the Enter logic commit the open editor before
 * they read the grid.
 */
#include "purchasing/janelas/UCadMatFor.h"
#include "ui_UCadMatFor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "purchasing/materiais/UCadastroMateriais.h"
#include "purchasing/materiais/UCodigoMaterial.h"
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>

using namespace materiais;

namespace {
// The supplier relations go through the program's SQL connection, in a
// transaction of their own there.
TConexaoBanco* cmf_cn() { return TConexoesPrograma::get()->CnOrvalis(); }
} // namespace

TFCadMatFor::TFCadMatFor(TMateriais* cadastro)
  : TFrmBasico(cadastro), ui(std::make_unique<Ui::TFCadMatFor>()), m_cadastro(cadastro)
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FCadMatFor"));
  setWindowTitle(QStringLiteral("Cadastro de Material --> Outros Fornecedores"));
  setWindowFlag(Qt::Window);
  resize(406, 228);
  // Code and main supplier are copied at opening, so OK saves with these values even if the
  // owner's fields change meanwhile.
  m_codMat = TCodigoMaterial::FFormaNormal(cadastro->campo("CodMat")->text().trimmed());
  m_principal = cadastro->campo("CodFornec")->text().trimmed();
  ui->CodMaterial->setText(m_codMat);
  ui->MostraMaterial->setText(cadastro->campo("Descricao")->text());

  QTableWidget* g = ui->GridFornec;
  g->setColumnCount(3);
  g->setHorizontalHeaderLabels({QStringLiteral("CodFornecedor"), QStringLiteral("Nome do Fornecedor"), QString::fromUtf8("Referência")});
  g->setColumnWidth(0, 79);
  g->setColumnWidth(1, 208);
  g->setColumnWidth(2, 90);
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // The grid starts with one row and keeps it when there are no suppliers or the read fails.
  // BtAddClick relies on a last row existing, and BtRemClick blanks the only row instead of
  // removing it.
  g->setRowCount(1);
  try {
    const QList<TFornecedorMaterial> linhas = FFornecedoresMaterial(cmf_cn(), m_codMat);
    if (!linhas.isEmpty()) g->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
      setTexto(i, 0, linhas[i].codFornec);
      setTexto(i, 1, linhas[i].nome);
      setTexto(i, 2, linhas[i].codMatFornec);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Rewrites each code trimmed, and gives a blank row an item in its code column, since setTexto
  // creates missing items.
  for (int i = 0; i < g->rowCount(); ++i) setTexto(i, 0, texto(i, 0));
  g->setCurrentCell(0, 0);
  // Entering or leaving the grid while the last key is Enter runs its Enter
  // logic; focus going to or coming back from another window (a message
  // box, the supplier search) is no such move.
  connect(qApp, &QApplication::focusChanged, this, &TFCadMatFor::PFocoMudou);
  connect(ui->BtnOK, &QPushButton::clicked, this, &TFCadMatFor::BtnOKClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->BtAdd, &QPushButton::clicked, this, &TFCadMatFor::BtAddClick);
  connect(ui->BtRem, &QPushButton::clicked, this, &TFCadMatFor::BtRemClick);
}

TFCadMatFor::~TFCadMatFor()
{
  // The focus moves as the controls go: the grid is no longer there to look at.
  disconnect(qApp, nullptr, this, nullptr);
}

// A cell that has no item reads as empty, the same as one holding only blanks.
QString TFCadMatFor::texto(int linha, int coluna) const
{
  const QTableWidgetItem* it = ui->GridFornec->item(linha, coluna);
  return it ? it->text().trimmed() : QString();
}

void TFCadMatFor::setTexto(int linha, int coluna, const QString& t)
{
  QTableWidgetItem* it = ui->GridFornec->item(linha, coluna);
  if (!it) {
    it = new QTableWidgetItem;
    ui->GridFornec->setItem(linha, coluna, it);
  }
  it->setText(t);
  // The name is the supplier's, never typed.
  if (coluna == 1) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

void TFCadMatFor::LimpaLinha(bool codigo, bool nome, bool referencia)
{
  QTableWidget* g = ui->GridFornec;
  const int r = g->currentRow();
  if (r < 0) return;
  if (codigo) setTexto(r, 0, {});
  if (nome) setTexto(r, 1, {});
  if (referencia) setTexto(r, 2, {});
  // Clearing a middle row makes a wholly blank last row surplus, so that one goes. With three
  // rows, the second current and the third blank, two remain. When the current row is the last it
  // stays, as the place to type.
  const int ultima = g->rowCount() - 1;
  if (g->rowCount() > 1 && r != ultima && texto(ultima, 0).isEmpty() && texto(ultima, 1).isEmpty()
      && texto(ultima, 2).isEmpty())
    g->removeRow(ultima);
}

void TFCadMatFor::PNovaLinha()
{
  QTableWidget* g = ui->GridFornec;
  g->setRowCount(g->rowCount() + 1);
  // Going through setTexto makes the name cell read-only from the start, even while blank.
  for (int c = 0; c < 3; ++c) setTexto(g->rowCount() - 1, c, {});
  g->setCurrentCell(g->rowCount() - 1, 0);
}

void TFCadMatFor::BtAddClick()
{
  QTableWidget* g = ui->GridFornec;
  PConfirmaEdicao();
  const int ultima = g->rowCount() - 1;
  // A row is added only when the last one has a code, so repeated clicks do not pile up blank
  // rows.
  if (!texto(ultima, 0).isEmpty()) PNovaLinha();
  else if (g->currentRow() == ultima || g->currentRow() < 0) {
    g->setCurrentCell(ultima, 0);
    LimpaLinha(true, true, true);
  }
  // The last row has no code yet but the cursor is on an earlier row: the
  // cursor goes to the last row, and the row it was on keeps what it holds.
  else g->setCurrentCell(ultima, 0);
  g->setFocus();
}

void TFCadMatFor::BtRemClick()
{
  QTableWidget* g = ui->GridFornec;
  PConfirmaEdicao();
  // With no current row the first one is taken.
  const int r = qMax(0, g->currentRow());
  if (g->rowCount() >= 2) {
    g->removeRow(r);
  } else {
    for (int c = 0; c < 3; ++c) setTexto(0, c, {});
  }
  g->setFocus();
}

void TFCadMatFor::PConfirmaEdicao()
{
  QTableWidget* g = ui->GridFornec;
  // The cell being typed in keeps its text before the grid is read.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor && g->isAncestorOf(editor)) {
    // The commit must come before the close, because closing an editor discards text that was not
    // committed. NoHint closes it without opening an editor in another cell.
    emit g->itemDelegate()->commitData(editor);
    emit g->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool TFCadMatFor::FNaGrade(const QWidget* w) const
{
  return w && (w == ui->GridFornec || ui->GridFornec->isAncestorOf(w));
}

bool TFCadMatFor::FNaJanela(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

void TFCadMatFor::PFocoMudou(QWidget* antes, QWidget* agora)
{
  // PEnterGrade itself moves the focus, by closing the editor or showing a box, and the flag keeps
  // those moves from calling it again. The key test leaves out moves that follow some other key.
  if (m_logicaEnterEmCurso || !FUltimaTeclaEnterGrade()) return;
  const bool saiu = FNaGrade(antes) && !FNaGrade(agora) && FNaJanela(agora);
  const bool entrou = FNaGrade(agora) && !FNaGrade(antes) && FNaJanela(antes);
  if (saiu || entrou) PEnterGrade();
}

bool TFCadMatFor::FUltimaTeclaEnterGrade() const
{
  return m_ultimaTecla == Qt::Key_Return || m_ultimaTecla == Qt::Key_Enter;
}

void TFCadMatFor::PEnterGrade()
{
  QTableWidget* g = ui->GridFornec;
  // The rollback restores the flag on every return below, and also when an exception leaves the
  // method.
  const QScopedValueRollback<bool> emCurso(m_logicaEnterEmCurso, true);
  PConfirmaEdicao();
  const int r = g->currentRow();
  const int c = g->currentColumn();
  if (r < 0) return;
  if (c == 1) return;
  // Enter on the reference finishes the row: with a code it goes on to a new or blank last row,
  // without one the row is wiped.
  if (c == 2) {
    if (!texto(r, 0).isEmpty()) BtAddClick();
    else LimpaLinha(true, true, true);
    return;
  }
  if (texto(r, 0).isEmpty()) {
    // The focus test keeps the search closed when Enter has already taken the focus out of the
    // grid, to a button for instance. A code brought back is only placed in the cell; the
    // duplicate test and the name lookup wait for the next Enter.
    if (!FPesqFornece && FNaGrade(QApplication::focusWidget())) {
      TFPesqFornece::FPesquisa();
      setTexto(r, 0, VCodFornecPesq.trimmed());
    }
    return;
  }
  // Padding comes before the duplicate test, so "12" becomes "000012" and matches a row that
  // already holds it in that form.
  const QString codigo = FZeroEsquerda(texto(r, 0), 6);
  setTexto(r, 0, codigo);
  for (int i = 0; i < g->rowCount(); ++i)
    if (i != r && texto(i, 0) == codigo) {
      TMessageUtil::FAlerta(QString::fromUtf8("Código já registrado no grid!"));
      LimpaLinha(true, true, true);
      TMessageUtil::FAlerta(QString::fromUtf8("Código inválido!"));
      g->setCurrentCell(g->currentRow(), 0);
      return;
    }
  try {
    if (const auto nome = FNomeFornecedor(cmf_cn(), codigo)) {
      setTexto(r, 1, *nome);
      // Forgetting the Enter keeps a later focus move, such as a mouse click on a button, from
      // running the logic again on the reference column.
      m_ultimaTecla = 0;
      g->setCurrentCell(r, 2);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

bool TFCadMatFor::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // Inside the grid Enter is handled here and does not reach the base class, and the focus is put
  // back on the grid afterwards.
  if (f == ui->GridFornec || ui->GridFornec->isAncestorOf(f)) {
    PEnterGrade();
    ui->GridFornec->setFocus();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFCadMatFor::eventFilter(QObject* alvo, QEvent* evento)
{
  QTableWidget* g = ui->GridFornec;
  auto* w = qobject_cast<QWidget*>(alvo);
  // The window keeps the last key pressed in it; releasing it does not
  // forget it.
  if (evento->type() == QEvent::KeyPress && w && w == QApplication::focusWidget() && FNaJanela(w))
    m_ultimaTecla = static_cast<QKeyEvent*>(evento)->key();
  if (evento->type() == QEvent::KeyPress && w && w == QApplication::focusWidget() && FNaGrade(w)) {
    const int r = g->currentRow();
    if (r >= 0) {
      // Name and reference belong to the code, so they go once it is blank. If the code of the
      // first of three rows was erased, the next key clears the rest of that row and then removes
      // it, as it is not the last.
      if (g->currentColumn() == 0 && texto(r, 0).isEmpty()) {
        setTexto(r, 1, {});
        setTexto(r, 2, {});
      }
      if (r != g->rowCount() - 1 && texto(r, 0).isEmpty() && texto(r, 1).isEmpty() && texto(r, 2).isEmpty()) g->removeRow(r);
    }
  }
  // The base class gets the event in every case, so the bookkeeping above does not swallow keys.
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFCadMatFor::BtnOKClick()
{
  PConfirmaEdicao();
  QList<TFornecedorMaterial> linhas;
  // Rows are passed as they stand, blank ones included.
  for (int i = 0; i < ui->GridFornec->rowCount(); ++i) linhas << TFornecedorMaterial{texto(i, 0), texto(i, 1), texto(i, 2)};
  try {
    PGravaFornecedoresMaterial(cmf_cn(), m_codMat, m_principal, linhas);
  } catch (const EErro& e) {
    // Nothing was saved; the grid stays as typed.
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Reached only when the save raised no EErro, so a failed save leaves the window open for
  // another try.
  accept();
}

void TFCadMatFor::done(int resultado)
{
  // In a QDialog accept and reject both end in done, so the owner refreshes its main supplier
  // after Cancel as well as after OK.
  TFrmBasico::done(resultado);
  if (m_cadastro) m_cadastro->PAtualizaFornecedorPrincipal();
}
