/*
 * Lists one supplier's instalments and lets the user mark the ones to act on; derived windows
 * supply the headings and the rows. The window has two states: BtSelecaoClick locks the supplier
 * and fills the grid, BtLimparClick empties it and opens the supplier field again. Entry i of
 * m_linhas is grid row i, and the mark lives only in the text of column 0, from which counts,
 * totals and parcelasMarcadas are worked out. Each change of marks made here ends in aposMarcas,
 * where a derived window can refresh its totals.
 */
#include "payables/entry/UFParcelasFornecedor.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// BtSelecao is created but not added to m_layoutFiltros here. The starting state is not set
// either: BtLimparClick calls the pure virtual cabecalhos(), which must not run while this base is
// being constructed.
TFParcelasFornecedor::TFParcelasFornecedor(const QString& chave, const QString& titulo, QWidget* pai)
  : TFrmBasico(pai), m_chave(chave)
{
  setObjectName(chave);
  setWindowTitle(titulo);
  m_painelFiltros = new QWidget(this);
  CodFornecedor = new QLineEdit(m_painelFiltros);
  CodFornecedor->setObjectName(QStringLiteral("CodFornecedor"));
  CodFornecedor->setMaxLength(8);
  MostraFornecedor = new QLineEdit(m_painelFiltros);
  MostraFornecedor->setObjectName(QStringLiteral("MostraFornecedor"));
  MostraFornecedor->setReadOnly(true);
  BtSelecao = pgBotao(m_painelFiltros, QStringLiteral("Se&lecionar"), "BtSelecao");
  m_layoutFiltros = new QGridLayout(m_painelFiltros);
  m_layoutFiltros->addWidget(new QLabel(QStringLiteral("Fornecedor"), m_painelFiltros), 0, 0);
  m_layoutFiltros->addWidget(CodFornecedor, 0, 1);
  m_layoutFiltros->addWidget(MostraFornecedor, 0, 2, 1, 3);

  GridVencFor = new QTableWidget(this);
  GridVencFor->setObjectName(QStringLiteral("GridVencFor"));
  GridVencFor->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridVencFor->setSelectionMode(QAbstractItemView::SingleSelection);
  GridVencFor->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridVencFor->verticalHeader()->hide();

  m_painelTotais = new QWidget(this);
  m_painelTotais->setObjectName(QStringLiteral("PainelTotais"));

  auto* botoes = new QHBoxLayout;
  BtMarcar = pgBotao(this, QStringLiteral("&Marca Todos"), "BtMarcar");
  BtDesmarcar = pgBotao(this, QStringLiteral("&Desmarca Todos"), "BtDesmarcar");
  BtLimpar = pgBotao(this, QStringLiteral("&Novo Fornecedor"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  botoes->addWidget(BtMarcar);
  botoes->addWidget(BtDesmarcar);
  botoes->addStretch();
  botoes->addWidget(BtLimpar);
  botoes->addWidget(BtSair);

  auto* v = new QVBoxLayout(this);
  v->addWidget(m_painelFiltros);
  v->addWidget(GridVencFor, 1);
  v->addWidget(m_painelTotais);
  v->addLayout(botoes);

  connect(BtSelecao, &QPushButton::clicked, this, &TFParcelasFornecedor::BtSelecaoClick);
  connect(BtMarcar, &QPushButton::clicked, this, &TFParcelasFornecedor::BtMarcarClick);
  connect(BtDesmarcar, &QPushButton::clicked, this, &TFParcelasFornecedor::BtDesmarcarClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFParcelasFornecedor::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(GridVencFor, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaMarca(linha); });
}

// Leaving the supplier code by the keyboard checks it as Enter does; not
// when the focus goes to Sair or to a control clicked with the mouse. (The
// window watches every event of the application.)
bool TFParcelasFornecedor::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == CodFornecedor && evento->type() == QEvent::FocusOut) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    // The check waits for the event loop, so the focus change is finished before it opens a
    // search, shows a message or moves the focus itself.
    if ((razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason) && QApplication::focusWidget() != BtSair)
      QTimer::singleShot(0, this, [this] { PSaiFornecedor(false); });
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFParcelasFornecedor::PSaiFornecedor(bool comEnter)
{
  if (FValidaFornecedor()) aposFornecedorValido(comEnter);
}

void TFParcelasFornecedor::aposFornecedorValido(bool) { BtSelecao->setFocus(); }

void TFParcelasFornecedor::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

// Uses Brazilian separators whatever the system locale: 1234.5 gives "1.234,50".
QString TFParcelasFornecedor::formataValor(double v)
{
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// A disabled field means the list is loaded and the code was already checked. With the focus on
// "Novo Fornecedor" it fails silently, since the user is discarding the code anyway. An empty code
// opens the search and then passes whatever it leaves, so true does not prove that a supplier is
// filled in.
bool TFParcelasFornecedor::FValidaFornecedor()
{
  if (!CodFornecedor->isEnabled()) return true;
  if (BtLimpar->hasFocus()) return false;
  const QString codigo = CodFornecedor->text().trimmed();
  if (codigo.isEmpty()) {
    MostraFornecedor->clear();
    pgPesquisaFornecedor(CodFornecedor, MostraFornecedor);
  } else {
    // Brought to six characters before the lookup, "12" becoming "000012", because the query
    // compares for equality.
    CodFornecedor->setText(FZeroEsquerda(codigo, 6));
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select CodFornec, Nome From Fornece Where CodFornec = :PCodFornec"));
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(CodFornecedor->text());
    q.Open();
    if (q.IsEmpty()) {
      MostraFornecedor->clear();
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"), QStringLiteral("Fornecedor não cadastrado!"));
      CodFornecedor->clear();
      TMessageUtil::PFoco(CodFornecedor);
      return false;
    }
    MostraFornecedor->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  }
  return true;
}

// PProcessaDados must return as many cell lists as it puts in linhas, since both are read with the
// same index. m_linhas is replaced before the hooks run, because they may ask for counts and
// totals. An empty result goes back to the starting state.
void TFParcelasFornecedor::BtSelecaoClick()
{
  if (!FValidaFornecedor()) return;
  QList<TParcelaManutencao> linhas;
  QList<QStringList> celulas = PProcessaDados(linhas);
  if (linhas.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"), mensagemVazia());
    BtLimparClick();
    return;
  }
  m_linhas = linhas;
  GridVencFor->clear();
  QStringList cab = cabecalhos();
  cab.prepend(QString(10, QLatin1Char(' ')));
  GridVencFor->setColumnCount(cab.size());
  GridVencFor->setHorizontalHeaderLabels(cab);
  GridVencFor->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    GridVencFor->setItem(i, 0, new QTableWidgetItem(QStringLiteral("*")));
    for (int c = 0; c < celulas[i].size(); ++c) {
      auto* item = new QTableWidgetItem(celulas[i][c]);
      // The last two cells of a row are right-aligned: with 6 cells, indexes 4 and 5, which land
      // in grid columns 5 and 6.
      if (c >= celulas[i].size() - 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridVencFor->setItem(i, c + 1, item);
    }
  }
  m_painelTotais->setVisible(true);
  // Locked so that the supplier shown stays the one whose rows are listed.
  CodFornecedor->setEnabled(false);
  MostraFornecedor->setEnabled(false);
  BtSelecao->setEnabled(false);
  GridVencFor->setEnabled(true);
  BtMarcar->setEnabled(true);
  BtDesmarcar->setEnabled(true);
  if (BtAcao) BtAcao->setEnabled(true);
  aposSelecao();
  aposMarcas();
  GridVencFor->setCurrentCell(0, 0);
  GridVencFor->setFocus();
}

// Only an exact "*" counts. Rows without an item, as after clear(), and both forms of unmarked
// text, empty from PAlternaMarca and a space from BtDesmarcarClick, read as not marked.
bool TFParcelasFornecedor::marcada(int linha) const
{
  const QTableWidgetItem* item = GridVencFor->item(linha, 0);
  return item && item->text() == QLatin1String("*");
}

int TFParcelasFornecedor::marcadas() const
{
  int n = 0;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (marcada(i)) ++n;
  return n;
}

double TFParcelasFornecedor::totalMarcado() const
{
  double t = 0;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (marcada(i)) t += m_linhas[i].ValorAberto;
  return t;
}

QList<TParcelaManutencao> TFParcelasFornecedor::parcelasMarcadas() const
{
  QList<TParcelaManutencao> r;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (marcada(i)) r << m_linhas[i];
  return r;
}

// The range test uses m_linhas, not the grid: after BtLimparClick the grid keeps one blank row
// without items, where item() would give null.
void TFParcelasFornecedor::PAlternaMarca(int linha)
{
  if (linha < 0 || linha >= m_linhas.size()) return;
  GridVencFor->item(linha, 0)->setText(marcada(linha) ? QString() : QStringLiteral("*"));
  aposMarcas();
}

void TFParcelasFornecedor::BtMarcarClick()
{
  for (int i = 0; i < m_linhas.size(); ++i) GridVencFor->item(i, 0)->setText(QStringLiteral("*"));
  aposMarcas();
}

void TFParcelasFornecedor::BtDesmarcarClick()
{
  for (int i = 0; i < m_linhas.size(); ++i) GridVencFor->item(i, 0)->setText(QStringLiteral(" "));
  aposMarcas();
}

// cabecalhos() runs again because the grid's clear() removes the headings too. The supplier field
// is enabled before it receives the focus, and m_linhas is emptied before aposMarcas, so counts
// and totals come out as zero.
void TFParcelasFornecedor::BtLimparClick()
{
  CodFornecedor->clear();
  MostraFornecedor->clear();
  BtMarcar->setEnabled(false);
  BtDesmarcar->setEnabled(false);
  if (BtAcao) BtAcao->setEnabled(false);
  CodFornecedor->setEnabled(true);
  MostraFornecedor->setEnabled(true);
  BtSelecao->setEnabled(true);
  m_linhas.clear();
  GridVencFor->clear();
  QStringList cab = cabecalhos();
  cab.prepend(QString(10, QLatin1Char(' ')));
  GridVencFor->setColumnCount(cab.size());
  GridVencFor->setHorizontalHeaderLabels(cab);
  GridVencFor->setRowCount(1);
  m_painelTotais->setVisible(false);
  aposLimpar();
  aposMarcas();
  TMessageUtil::PFoco(CodFornecedor);
}

// A child of the grid, such as its viewport, counts as the grid. Enter there toggles the current
// row, and in the supplier field it runs the check; only what is left goes to the buttons and then
// to the base.
bool TFParcelasFornecedor::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == GridVencFor || (f && GridVencFor->isAncestorOf(f))) {
    PAlternaMarca(GridVencFor->currentRow());
    return true;
  }
  if (f == CodFornecedor) {
    PSaiFornecedor(true);
    return true;
  }
  if (pgClicaBotao(f)) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFParcelasFornecedor::FTeclaEsc()
{
  QWidget* f = focusWidget();
  if (f == GridVencFor || (f && GridVencFor->isAncestorOf(f))) {
    BtLimparClick();
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}
