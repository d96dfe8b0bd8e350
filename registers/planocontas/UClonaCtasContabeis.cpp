/*
 * Drives the account copy window from the source code box: each change of its text reloads the
 * account grid and then the destination grid, so marks in both start over. A mark lives in the
 * column 0 item of its row and is set by double click, by the space bar or by the "Todas" boxes.
 * btnOKClick collects the codes behind the marks and hands them to TClonagemContasBO, which does
 * the writing. PMarcaRegistro and PMarcaTodos both keep the source branch from being marked as a
 * destination.
 */
#include "registers/planocontas/UClonaCtasContabeis.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/planocontas/UClonagemContasBO.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// The marker column of both lists: "S" marked, "N" not, drawn as a check box.
constexpr int kPcMarcador = Qt::UserRole;
// Key of the row, kept beside the marker: the reduced code as an integer in the account grid, the
// branch code as trimmed text in the branch grid. btnOKClick reads it back with the matching type.
constexpr int kPcCodigo = Qt::UserRole + 1;

QTableWidget* pcNovaGrade(QWidget* pai, const char* nome, const QStringList& titulos)
{
  auto* g = new QTableWidget(0, titulos.size(), pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  g->setColumnWidth(0, 24);
  return g;
}

QTableWidgetItem* pcItemMarcador(const QVariant& codigo)
{
  auto* i = new QTableWidgetItem;
  i->setData(kPcMarcador, QStringLiteral("N"));
  i->setData(kPcCodigo, codigo);
  // Without ItemIsUserCheckable a click on the box does not toggle it, so the check state cannot
  // drift from the "S"/"N" value that marcada reads.
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  i->setCheckState(Qt::Unchecked);
  return i;
}

QTableWidgetItem* pcItemTexto(const QString& texto)
{
  auto* i = new QTableWidgetItem(texto);
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return i;
}

} // namespace

TfrmClonaCtasContabeis::TfrmClonaCtasContabeis(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("frmClonaCtasContabeis"));
  setWindowTitle(QStringLiteral("Clonagem de Contas Contábeis"));
  auto* g = new QGridLayout(this);

  edtCodEmpresa = new QLineEdit(this);
  edtCodEmpresa->setObjectName(QStringLiteral("edtCodEmpresa"));
  edtCodEmpresa->setMaxLength(2);
  // Allows one digit or none as well as two, so a lone "1" can be typed here; FValidaOrigem pads
  // it later.
  edtCodEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtCodEmpresa));
  cmbNomeEmpresa = new QComboBox(this);
  cmbNomeEmpresa->setObjectName(QStringLiteral("cmbNomeEmpresa"));
  auto* rotuloOrigem = new QLabel(QStringLiteral("Filial de Origem"), this);
  rotuloOrigem->setBuddy(edtCodEmpresa);

  grdCtasContabeis = pcNovaGrade(this, "grdCtasContabeis", {QString(), QStringLiteral("Conta Contábil"), QStringLiteral("Descrição")});
  grdCtasContabeis->setColumnWidth(1, 120);
  // carregaContas fills a new row cell by cell by its number. With automatic sorting on, the row
  // could move after the first cell and the rest would land elsewhere. The header click sorts
  // explicitly instead.
  grdCtasContabeis->setSortingEnabled(false);
  chkTodasContas = new QCheckBox(QStringLiteral("Todas"), this);
  chkTodasContas->setObjectName(QStringLiteral("chkTodasContas"));

  grdFiliais = pcNovaGrade(this, "grdFiliais", {QString(), QStringLiteral("Empresa")});
  chkTodasFiliaisDestino = new QCheckBox(QStringLiteral("Todas"), this);
  chkTodasFiliaisDestino->setObjectName(QStringLiteral("chkTodasFiliaisDestino"));
  lblNota = new QLabel(msgclonagem::kNotaTodas, this);
  lblNota->setObjectName(QStringLiteral("lblNota"));
  lblNota->setWordWrap(true);
  lblNota->hide();
  auto* rotuloDestino = new QLabel(QStringLiteral("Filiais de destino"), this);

  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setAutoDefault(false);
  btnSair = new QPushButton(QStringLiteral("&Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  btnSair->setAutoDefault(false);

  g->addWidget(rotuloOrigem, 0, 0);
  g->addWidget(edtCodEmpresa, 0, 1);
  g->addWidget(cmbNomeEmpresa, 0, 2, 1, 2);
  g->addWidget(chkTodasContas, 1, 0);
  g->addWidget(rotuloDestino, 1, 2);
  g->addWidget(chkTodasFiliaisDestino, 1, 3);
  g->addWidget(grdCtasContabeis, 2, 0, 1, 2);
  g->addWidget(grdFiliais, 2, 2, 1, 2);
  g->addWidget(lblNota, 3, 2, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnOK);
  botoes->addWidget(btnSair);
  g->addLayout(botoes, 4, 0, 1, 4);

  // Typing a code selects the matching branch in the combo, or none if nothing matches, and
  // reloads the lists at each keystroke. m_ajustando makes the handler ignore text changes raised
  // while the combo is being filled or adjusted.
  connect(edtCodEmpresa, &QLineEdit::textChanged, this, [this](const QString& codigo) {
    if (m_ajustando) return;
    m_ajustando = true;
    cmbNomeEmpresa->setCurrentIndex(codigo.isEmpty() ? -1 : cmbNomeEmpresa->findData(codigo));
    m_ajustando = false;
    carregaContas();
  });
  // activated comes only from the user's choice, not from setCurrentIndex. Setting the text is
  // enough, as the handler above then loads the accounts.
  connect(cmbNomeEmpresa, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) edtCodEmpresa->setText(cmbNomeEmpresa->itemData(i).toString());
  });
  // clicked rather than toggled: PMarcaRegistro and the loaders call setChecked on these boxes,
  // and that must not mark or unmark whole grids.
  connect(chkTodasContas, &QCheckBox::clicked, this, [this](bool v) { PMarcaTodos(grdCtasContabeis, v); });
  connect(chkTodasFiliaisDestino, &QCheckBox::clicked, this, [this](bool v) { PMarcaTodos(grdFiliais, v); });
  connect(grdCtasContabeis, &QTableWidget::cellDoubleClicked, this,
          [this](int linha) { PMarcaRegistro(grdCtasContabeis, linha); });
  connect(grdFiliais, &QTableWidget::cellDoubleClicked, this, [this](int linha) { PMarcaRegistro(grdFiliais, linha); });
  // A click on a column title sorts the accounts by it, a second click the other way.
  grdCtasContabeis->horizontalHeader()->setSectionsClickable(true);
  connect(grdCtasContabeis->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // First click on a column sorts ascending, the second descending, the third ascending again;
    // moving to another column restarts at ascending. The marker column is remembered but not
    // sorted. Sorting moves whole rows, so marks and keys stay with their accounts.
    m_ordemDecrescente = coluna == m_colunaOrdem && !m_ordemDecrescente;
    m_colunaOrdem = coluna;
    if (coluna > 0) grdCtasContabeis->sortItems(coluna, m_ordemDecrescente ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  grdCtasContabeis->installEventFilter(this);
  grdFiliais->installEventFilter(this);
  connect(btnOK, &QPushButton::clicked, this, &TfrmClonaCtasContabeis::btnOKClick);
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

  carregaFiliaisOrigem();
  carregaDestinos();
}

TfrmClonaCtasContabeis::~TfrmClonaCtasContabeis() = default;

void TfrmClonaCtasContabeis::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  edtCodEmpresa->setFocus();
}

// ------------------------------------------------------------------ lists

void TfrmClonaCtasContabeis::carregaFiliaisOrigem()
{
  m_ajustando = true;
  cmbNomeEmpresa->clear();
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("Select  Filiais.Codempresa, Filiais.Codempresa||' - '||Filiais.Nomeempresa Nomeempresa "
                          "From Filiais Where Filiais.Filialativa = 'S'  Order By 2"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    cmbNomeEmpresa->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  // Adding the first item to an empty combo makes it current, so the selection is cleared to match
  // the empty code box.
  cmbNomeEmpresa->setCurrentIndex(-1);
  m_ajustando = false;
}

void TfrmClonaCtasContabeis::carregaContas()
{
  // Old rows go first, so an empty or unknown source leaves an empty grid and no account of the
  // previous branch can still be marked.
  fechaContas();
  const QString origem = edtCodEmpresa->text().trimmed();
  if (!origem.isEmpty()) {
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(QStringLiteral("Select Contaredu, Contaanal, Descricao From Contact Where Contact.Codempresa = :CodEmp "
                            "Order By Contaanal"));
    q.ParamByName(QStringLiteral("CodEmp")).setAsString(origem);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const int l = grdCtasContabeis->rowCount();
      grdCtasContabeis->insertRow(l);
      grdCtasContabeis->setItem(l, 0, pcItemMarcador(q.Fields(0).AsInteger()));
      grdCtasContabeis->setItem(l, 1, pcItemTexto(q.Fields(1).AsString().trimmed()));
      grdCtasContabeis->setItem(l, 2, pcItemTexto(q.Fields(2).AsString().trimmed()));
    }
  }
  // A branch marked under the previous source may be the new source itself. Rebuilding the
  // destinations drops such marks.
  carregaDestinos();
}

void TfrmClonaCtasContabeis::fechaContas()
{
  grdCtasContabeis->setRowCount(0);
  chkTodasContas->setChecked(false);
}

void TfrmClonaCtasContabeis::carregaDestinos()
{
  grdFiliais->setRowCount(0);
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("Select Filiais.Codempresa,  Filiais.Codempresa||'-'||Filiais.Nomeempresa Nomeempresa "
                          "  From Filiais Where Filiais.Filialativa = 'S' Order By 2"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const int l = grdFiliais->rowCount();
    grdFiliais->insertRow(l);
    grdFiliais->setItem(l, 0, pcItemMarcador(q.Fields(0).AsString().trimmed()));
    grdFiliais->setItem(l, 1, pcItemTexto(q.Fields(1).AsString().trimmed()));
  }
  chkTodasFiliaisDestino->setChecked(false);
  // With a single active branch there is nothing to mark in bulk, as that branch may be the
  // source.
  chkTodasFiliaisDestino->setEnabled(grdFiliais->rowCount() > 1);
  lblNota->hide();
}

bool TfrmClonaCtasContabeis::marcada(QTableWidget* grade, int linha)
{
  const QTableWidgetItem* i = grade->item(linha, 0);
  return i && i->data(kPcMarcador).toString() == u"S";
}

void TfrmClonaCtasContabeis::marcaLinha(QTableWidget* grade, int linha, bool marcar)
{
  if (QTableWidgetItem* i = grade->item(linha, 0)) {
    i->setData(kPcMarcador, marcar ? QStringLiteral("S") : QStringLiteral("N"));
    i->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmClonaCtasContabeis::PMarcaRegistro(QTableWidget* grade, int linha)
{
  // The space bar passes currentRow, which is -1 when the grid has no current cell.
  if (linha < 0 || linha >= grade->rowCount()) return;
  if (grade == grdFiliais) {
    const QString origem = edtCodEmpresa->text().trimmed();
    // Both sides are trimmed text, so "01" matches "01". While the box still holds an unpadded
    // "1", no match is found; padding it later reloads the destinations and clears their marks.
    if (!origem.isEmpty() && grade->item(linha, 0)->data(kPcCodigo).toString() == origem) {
      TMessageUtil::FAlerta(msgclonagem::kMesmaFilial);
      return;
    }
  }
  marcaLinha(grade, linha, !marcada(grade, linha));
  int marcadas = 0;
  for (int l = 0; l < grade->rowCount(); ++l) marcadas += marcada(grade, l) ? 1 : 0;
  if (grade == grdCtasContabeis) {
    // The count must also be above zero, otherwise an empty grid would show "Todas" as checked.
    chkTodasContas->setChecked(marcadas == grade->rowCount() && marcadas > 0);
  } else {
    // One row is left out of the count because the source cannot be marked: with five active
    // branches including the source, four marks check the box and show the note.
    const bool todas = marcadas == grade->rowCount() - 1 && marcadas > 0;
    chkTodasFiliaisDestino->setChecked(todas);
    lblNota->setVisible(todas);
  }
}

void TfrmClonaCtasContabeis::PMarcaTodos(QTableWidget* grade, bool marcar)
{
  const QString origem = edtCodEmpresa->text().trimmed();
  for (int l = 0; l < grade->rowCount(); ++l) {
    // The source row is explicitly unmarked even when all are being marked. The test is limited to
    // the branch grid because account rows carry reduced codes, not branch codes.
    const bool ehOrigem = grade == grdFiliais && grade->item(l, 0)->data(kPcCodigo).toString() == origem;
    marcaLinha(grade, l, marcar && !ehOrigem);
  }
  if (grade == grdFiliais) lblNota->setVisible(marcar);
}

// ------------------------------------------------------------------ checks and copy

bool TfrmClonaCtasContabeis::FValidaOrigem()
{
  const QString texto = edtCodEmpresa->text().trimmed();
  // An empty source passes so that focus can move on; btnOKClick still stops later, as no accounts
  // are listed without a source.
  if (texto.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(texto, 2);
  // "1" becomes "01". Writing it back fires textChanged, which reloads both grids for the padded
  // code and drops their marks, so it is done only when the text differs.
  if (codigo != texto) edtCodEmpresa->setText(codigo);
  if (TClonagemContasBO().FFilialAtiva(codigo)) return true;
  TMessageUtil::FAlerta(msgclonagem::kFilialNaoEncontrada);
  edtCodEmpresa->clear();
  edtCodEmpresa->setFocus();
  return false;
}

void TfrmClonaCtasContabeis::btnOKClick()
{
  // Must run before the marks are read, since padding the code rebuilds the grids. The lists below
  // then belong to the code that is passed on.
  if (!FValidaOrigem()) return;
  QList<int> contas;
  for (int l = 0; l < grdCtasContabeis->rowCount(); ++l)
    if (marcada(grdCtasContabeis, l)) contas << grdCtasContabeis->item(l, 0)->data(kPcCodigo).toInt();
  if (contas.isEmpty()) {
    TMessageUtil::FAlerta(msgclonagem::kSelecioneConta);
    grdCtasContabeis->setFocus();
    return;
  }
  QStringList destinos;
  for (int l = 0; l < grdFiliais->rowCount(); ++l)
    if (marcada(grdFiliais, l)) destinos << grdFiliais->item(l, 0)->data(kPcCodigo).toString();
  if (destinos.isEmpty()) {
    TMessageUtil::FAlerta(msgclonagem::kSelecioneFilial);
    grdFiliais->setFocus();
    return;
  }
  try {
    // On an EErro the window keeps source and marks, so the user can adjust the selection and
    // press OK again. The returned number of accounts is not used.
    TClonagemContasBO().FClonaContas(edtCodEmpresa->text().trimmed(), contas, destinos);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TMessageUtil::FInformacao(msgclonagem::kSucesso);
  edtCodEmpresa->clear();
  fechaContas();
  edtCodEmpresa->setFocus();
  carregaDestinos();
}

// ------------------------------------------------------------------ keyboard

bool TfrmClonaCtasContabeis::FTeclaEnter()
{
  // Enter on an empty source opens the branch combo instead of moving on. A code that fails
  // validation keeps the key here, with the box already cleared and focused; a valid one follows
  // the base class's handling.
  if (focusWidget() == edtCodEmpresa) {
    if (edtCodEmpresa->text().trimmed().isEmpty()) {
      cmbNomeEmpresa->setFocus();
      cmbNomeEmpresa->showPopup();
      return true;
    }
    if (!FValidaOrigem()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TfrmClonaCtasContabeis::FTeclaEsc()
{
  // The first Esc only discards the source and its accounts; the window closes on Esc once the box
  // is empty. Either way the key counts as handled.
  if (!edtCodEmpresa->text().trimmed().isEmpty()) {
    edtCodEmpresa->clear();
    fechaContas();
    return true;
  }
  close();
  return true;
}

bool TfrmClonaCtasContabeis::eventFilter(QObject* alvo, QEvent* evento)
{
  if ((alvo == grdCtasContabeis || alvo == grdFiliais) && evento->type() == QEvent::KeyPress) {
    auto* grade = static_cast<QTableWidget*>(alvo);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Consumed here so that the table does not also apply its own handling of the space key.
    // Ctrl+Delete below is swallowed without any action.
    if (tecla->key() == Qt::Key_Space) {
      PMarcaRegistro(grade, grade->currentRow());
      return true;
    }
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
