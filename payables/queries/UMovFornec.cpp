/*
 * Builds the query window for one supplier's payable movements and moves it between two states:
 * filters open with the grid hidden, and filters locked with the grid filled. BtOkClick checks the
 * fields and runs PConsMovForn, which keeps the rows read in m_linhas and paints them in the same
 * order. MovFornecDblClick relies on that order to find the movement behind a grid row and show
 * its detail panel. NovaConsultaClick undoes the run, and Esc walks the same states backwards.
 * Whether the panel and the grid are visible is itself the state that FTeclaEsc tests.
 */
#include "payables/queries/UMovFornec.h"
#include "core/controles/UCursorEspera.h"
#include "core/base/UExcecao.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "core/funcoes/UNumeros.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/ULinhaRelatorio.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QPair>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFCoMovFo::TFCoMovFo(QWidget* pai) : TMovFiltroJanela(pai)
{
  setObjectName(QStringLiteral("FCoMovFo"));
  setWindowTitle(QStringLiteral("Consulta Movimentação Por Fornecedor"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  const int linha = PMontaFiltros(g);
  PMontaTipoMovimento(g, linha);
  // MMovAListar is null until PMontaTipoMovimento has built it, so this assignment has to stay
  // after that call.
  m_aposMoeda = MMovAListar;
  auto* botoes = new QHBoxLayout;
  BtOk = new QPushButton(QStringLiteral("&OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  NovaConsulta = new QPushButton(QStringLiteral("&Limpar"), this);
  NovaConsulta->setObjectName(QStringLiteral("NovaConsulta"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  for (QPushButton* b : {BtOk, NovaConsulta, BtSair}) {
    // In a dialog Qt lets Enter press an auto-default button; with that off, the key is left to
    // the field checks in FTeclaEnter.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  m_aposTipoMov = BtOk;
  MovFornec = new QTableWidget(this);
  MovFornec->setObjectName(QStringLiteral("MovFornec"));
  MovFornec->setColumnCount(8);
  MovFornec->setHorizontalHeaderLabels({QStringLiteral("Emp."), QStringLiteral("Data Movimento"),
                                        QStringLiteral("Tipo Documento."), QStringLiteral("Cod. Documento."),
                                        QStringLiteral("Tipo Movimento"), QStringLiteral("D/C"),
                                        QStringLiteral("Valor Movimento"), QString()});
  // The eighth column carries the raw movement type code of the row, without a heading and out of
  // the user's sight.
  MovFornec->setColumnHidden(7, true);
  MovFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
  MovFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MovFornec->verticalHeader()->hide();
  MovFornec->verticalHeader()->setDefaultSectionSize(18);
  // Seven widths for eight columns: the hidden one needs none, so the loop stops at 7.
  const int larguras[] = {29, 82, 111, 111, 87, 26, 104};
  for (int i = 0; i < 7; ++i) PLarguraColuna(MovFornec, i, larguras[i]);
  MovFornec->hide();
  raiz->addWidget(MovFornec, 1);
  Historico = new QFrame(this);
  Historico->setObjectName(QStringLiteral("Historico"));
  Historico->setFrameShape(QFrame::Panel);
  Historico->setFrameShadow(QFrame::Raised);
  auto* hl = new QVBoxLayout(Historico);
  MmHistorico = new QPlainTextEdit(Historico);
  MmHistorico->setObjectName(QStringLiteral("MmHistorico"));
  MmHistorico->setReadOnly(true);
  hl->addWidget(MmHistorico);
  // The panel belongs to no layout and floats over the window, so it needs a position and size of
  // its own.
  Historico->setGeometry(90, 105, 420, 200);
  Historico->hide();
  connect(BtOk, &QPushButton::clicked, this, &TFCoMovFo::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TFCoMovFo::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(MovFornec, &QTableWidget::cellDoubleClicked, this, [this](int, int) { MovFornecDblClick(); });
  NovaConsulta->setEnabled(false);
  pgTamanhoInicial(this, 700, 480, MovFornec);
}

// Picks the check that belongs to the focused field. Any other focus, such as the grid, leaves ok
// true and goes straight to FEnterCodigoComLista. The supplier is checked with true here, so an
// empty code opens the search, while BtOkClick calls the same check without it.
bool TFCoMovFo::FTeclaEnter()
{
  QWidget* f = focusWidget();
  bool ok = true;
  if (f == CodEmpresa1) ok = FValidaFilial(true);
  else if (f == CodEmpresa2) ok = FValidaFilial(false);
  else if (f == CodFornec) ok = FValidaFornecedor(true);
  else if (f == DataIni) ok = FValidaData(true);
  else if (f == DataFim) ok = FValidaData(false);
  else if (f == CodMoeda) ok = FValidaMoeda();
  else if (f == MMovAListar) ok = MMovAListarExit2();
  return FEnterCodigoComLista(f, ok);
}

void TFCoMovFo::BtOkClick()
{
  // The button stays disabled from a successful run until NovaConsultaClick; this test also stops
  // a direct call of the slot in that state.
  if (!BtOk->isEnabled()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor deve ser informado!"), CodFornec);
    return;
  }
  // The checks run from left to right and stop at the first refusal, so the user sees one message
  // at a time. An unknown movement type does not stop the run: its code is emptied and the query
  // takes every type.
  if (!FValidaFilial(true) || !FValidaFilial(false) || !FValidaFornecedor() || !FValidaData(true) ||
      !FValidaData(false) || !FValidaMoeda() || !MMovAListarExit2())
    return;
  TCursorEspera espera;
  try {
    PConsMovForn();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Reached only when the query succeeded. After an error the fields stay open for another try;
  // after a run they are locked, so the filters on screen remain those of the rows shown.
  PHabCampos(false);
  BtOk->setEnabled(false);
}

void TFCoMovFo::PHabCampos(bool sim)
{
  PHabFiltros(sim);
  for (QWidget* w : std::initializer_list<QWidget*>{MMovAListar, MostraMovAListar}) w->setEnabled(sim);
}

void TFCoMovFo::PConsMovForn()
{
  // An empty end of the branch range is widened and written back into its field, so the screen
  // shows the range really used: both empty gives 00 to 99.
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(QStringLiteral("00"));
  if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(QStringLiteral("99"));
  TFiltroMovFornec f;
  f.CodEmpresaIni = CodEmpresa1->text();
  f.CodEmpresaFim = CodEmpresa2->text();
  f.CodFornec = CodFornec->text();
  f.CodMoeda = CodMoeda->text();
  f.TipoMov = MMovAListar->text();
  f.DataIni = FData(DataIni);
  f.DataFim = FData(DataFim);
  // The read comes before any change to the grid: if it throws, m_linhas and the hidden grid stay
  // as they were.
  m_linhas = TMovFornecDados::FLinhas(conexao(), f);
  // The grid is painted once, after it is filled; the mask and the texts of
  // each movement type are worked out once.
  MovFornec->setUpdatesEnabled(false);
  // The rows must exist before setItem is called on them.
  MovFornec->setRowCount(int(m_linhas.size()));
  const TMascaraValor mascara(QStringLiteral("###,###,##0.00"));
  // Stands in for the description when the document type is not registered and the join brought
  // none.
  const QString semTipo(15, QLatin1Char(' '));
  QHash<QString, QPair<QString, QString>> tipos;
  int r = 0;
  for (const TLinhaMovFornec& l : m_linhas) {
    auto tipo = tipos.constFind(l.TipoMov);
    if (tipo == tipos.constEnd())
      tipo = tipos.insert(l.TipoMov, qMakePair(FDescTipoMov(l.TipoMov), FDebCredTipoMov(l.TipoMov)));
    const QString c[8] = {l.CodEmpresa, FDataRelatorio(l.DtMovimento), l.DescTipo.isEmpty() ? semTipo : l.DescTipo,
                          l.CodDocto,   tipo->first,                   tipo->second,
                          mascara.formata(l.Valor), l.TipoMov};
    // The loop covers all eight columns, the hidden one included; only column 6, the amount, is
    // aligned to the right.
    for (int i = 0; i < 8; ++i) {
      auto* it = new QTableWidgetItem(c[i]);
      if (i == 6) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      MovFornec->setItem(r, i, it);
    }
    ++r;
  }
  MovFornec->setUpdatesEnabled(true);
  MovFornec->show();
  MovFornec->setEnabled(true);
  MovFornec->setFocus();
  if (!m_linhas.empty()) MovFornec->selectRow(0);
  NovaConsulta->setEnabled(true);
}

void TFCoMovFo::MovFornecDblClick()
{
  const int r = MovFornec->currentRow();
  // The grid row is used directly as the index into m_linhas. This holds only while the grid keeps
  // the order in which it was filled, so letting the user sort it would show the wrong movement.
  if (m_linhas.empty() || r < 0 || r >= int(m_linhas.size())) return;
  Historico->move(90, 105);
  Historico->show();
  Historico->raise();
  // The grid is blocked while the panel is open, so no second movement can be opened over it;
  // closing the panel in FTeclaEsc enables it again.
  MovFornec->setEnabled(false);
  MmHistorico->setPlainText(TMovFornecDados::FHistorico(conexao(), m_linhas[size_t(r)]).join(QLatin1Char('\n')));
}

void TFCoMovFo::NovaConsultaClick()
{
  // The fields are enabled first because a disabled widget does not take the focus given at the
  // end.
  PHabCampos(true);
  PLimpaFiltros();
  MMovAListar->clear();
  MostraMovAListar->setCurrentIndex(-1);
  Historico->hide();
  MmHistorico->clear();
  m_linhas.clear();
  MovFornec->setRowCount(0);
  MovFornec->setEnabled(true);
  MovFornec->hide();
  BtOk->setEnabled(true);
  // With a single branch the range is hidden, so typing starts at the supplier.
  if (quantasFiliais() == 1) CodFornec->setFocus();
  else CodEmpresa1->setFocus();
}

bool TFCoMovFo::FTeclaEsc()
{
  // The panel is tested before the grid because both are visible while it is open; in the other
  // order one Esc would throw away the whole query. Only with neither showing does the key reach
  // the base window.
  if (Historico->isVisible()) {
    Historico->hide();
    MmHistorico->clear();
    MovFornec->setEnabled(true);
    return true;
  }
  if (MovFornec->isVisible()) {
    NovaConsultaClick();
    return true;
  }
  return TMovFiltroJanela::FTeclaEsc();
}
