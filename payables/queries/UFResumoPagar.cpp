/*
 * Drives a payables summary from filter to result. The constructor builds the filter frame, the
 * result panel and the buttons; BtOkClick validates the filter, gives the derived summary its
 * hook, completes the branches and hands over to PExecuta. PExecuta copies the filter into a plain
 * record, gets the lines and totals from the derived FLinhas and fills the grid and the labels
 * below it. A shown result leaves BtOk disabled, so NovaConsultaClick has to run before the next
 * query. Keyboard handling sits on top of this: Esc depends on whether a filter list is open,
 * Enter on which control is being left.
 */
#include "payables/queries/UFResumoPagar.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kRsMascaraTotal = QStringLiteral("#,###,###,##0.00");
} // namespace

// `larguras` must hold four widths, first column included: an array parameter is only a pointer,
// so its length is not checked, and the loop below reads entries 0 to 3.
TFResumoPagar::TFResumoPagar(QWidget* pai, const QString& nomeGrade, const QString& primeira, const int larguras[4],
                             const QString& mascara, TMensagensFiltroPagar mensagens, bool comDm2)
  : TFrmBasico(pai), m_mascara(mascara)
{
  // Created before the filter, which receives the raw pointer; without comDm2 that pointer is
  // null.
  if (comDm2) m_dm2 = std::make_unique<TDm2>();
  m_filtro = new TFiltroContasPagar(this, TConexoesPrograma::get()->DbOrvalis(), std::move(mensagens), this,
                                    m_dm2.get(), comDm2);
  m_filtro->setMostraChequePre(false);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  m_grade = new QTableWidget(Panel2);
  m_grade->setObjectName(nomeGrade);
  m_grade->setColumnCount(4);
  // The labels also create the header items aligned in the loop below; horizontalHeaderItem
  // returns null for a column that has none.
  m_grade->setHorizontalHeaderLabels({primeira, QStringLiteral("Vencidos"), QStringLiteral("A Vencer"),
                                      QStringLiteral("Total")});
  for (int c = 0; c < 4; ++c) {
    PLarguraColuna(m_grade, c, larguras[c]);
    if (c > 0) m_grade->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  m_grade->verticalHeader()->setVisible(false);
  m_grade->verticalHeader()->setDefaultSectionSize(18);
  m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);

  Label9 = new QLabel(Panel2);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label11 = new QLabel(Panel2);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label12 = new QLabel(Panel2);
  Label12->setObjectName(QStringLiteral("Label12"));
  auto* vp = new QVBoxLayout(Panel2);
  vp->setContentsMargins(0, 0, 0, 0);
  vp->addWidget(m_grade, 1);
  auto* ht = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Valor Total:"), Panel2);
  // The totals under their columns.
  rotulo->setFixedWidth(m_grade->columnWidth(0));
  ht->addWidget(rotulo);
  // In column order, so that total i takes the width of column i + 1. The widths are read once,
  // which is why the columns are sized first.
  QLabel* const totais[] = {Label9, Label11, Label12};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = totais[i];
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(m_grade->columnWidth(i + 1));
    ht->addWidget(l);
  }
  ht->addStretch();
  vp->addLayout(ht);

  BtOk = pgBotao(this, QStringLiteral("&OK"), "BtOk");
  NovaConsulta = pgBotao(this, QStringLiteral("&Limpar"), "NovaConsulta");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  m_filtro->setBotaoOk(BtOk);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtOk, NovaConsulta, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addWidget(m_filtro);
  v->addWidget(Panel2, 1);
  v->addStretch();
  v->addLayout(hb);
  setTabOrder(m_filtro->CodMoeda, BtOk);
  setTabOrder(BtOk, NovaConsulta);
  setTabOrder(NovaConsulta, BtSair);

  connect(BtOk, &QPushButton::clicked, this, &TFResumoPagar::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TFResumoPagar::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where TDm2 is a complete type: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
TFResumoPagar::~TFResumoPagar() = default;

// Places the window when the program shows it, not when the window system does (a restore, for
// instance). The flag takes the function's answer, so a false one lets the next show try again.
void TFResumoPagar::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

// The global text date wins when it reads as dd/MM/yyyy; a blank or impossible one, such as
// 31/02/2024, falls back to the session's date.
QDate TFResumoPagar::dataMovimento() const
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

// Asks for the panel's own hidden state; isVisible would also be false while the window itself is
// off screen.
bool TFResumoPagar::resultadoVisivel() const { return !Panel2->isHidden(); }

void TFResumoPagar::BtOkClick()
{
  // The slot is public and can be called without a click, so a disabled button has to be honoured
  // here as well.
  if (!BtOk->isEnabled()) return;
  // Takes the focus from the field being edited, so that whatever runs on leaving it has run
  // before the validation.
  BtOk->setFocus();
  if (!m_filtro->FValidaTodos()) return;
  TCursorEspera espera;
  // The hook comes first and finds the branches as typed; PCompletaFiliais then works on what the
  // hook left.
  PAntesDaConsulta();
  m_filtro->PCompletaFiliais();
  PExecuta();
}

void TFResumoPagar::PExecuta()
{
  m_filtro->PDesabDados();
  TFiltroCoAPAna f;
  f.CodEmpresa1 = m_filtro->codEmpresa1();
  f.CodEmpresa2 = m_filtro->codEmpresa2();
  f.CodFornec = m_filtro->codFornec();
  f.TipoDocto = m_filtro->tipoDocto();
  f.TipoFor = m_filtro->tipoFor();
  f.DataIni = m_filtro->dataIni();
  f.DataFim = m_filtro->dataFim();
  f.CodMoeda = m_filtro->codMoeda();
  TTotaisRs totais;
  QList<TLinhaGrade> linhas;
  // On an EErro the filter is enabled again and BtOk, not yet touched, stays enabled, so the user
  // can correct and retry. Grid and totals are replaced only after a successful read.
  try {
    linhas = FLinhas(f, dataMovimento(), totais);
  } catch (const EErro& e) {
    m_filtro->PHabDados();
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_grade->setRowCount(0);
  m_grade->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const TLinhaGrade& l = linhas.at(i);
    // The line's total is added up here, e.g. 100.00 overdue and 250.50 to fall due give 350.50;
    // the totals under the grid come from `totais`, not from these rows.
    const double valores[] = {l.vencidos, l.aVencer, l.vencidos + l.aVencer};
    m_grade->setItem(i, 0, new QTableWidgetItem(l.primeira));
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(FFormataValor(m_mascara, valores[c]).trimmed());
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_grade->setItem(i, c + 1, item);
    }
  }
  Label9->setText(FFormataValor(kRsMascaraTotal, totais.Vencidos).trimmed());
  Label11->setText(FFormataValor(kRsMascaraTotal, totais.AVencer).trimmed());
  Label12->setText(FFormataValor(kRsMascaraTotal, totais.total()).trimmed());
  Panel2->setVisible(true);
  m_grade->setVisible(true);
  NovaConsulta->setEnabled(true);
  BtOk->setEnabled(false);
  // An empty result still shows the panel with its totals, but has no cell to select.
  if (!linhas.isEmpty()) m_grade->setCurrentCell(0, 0);
  TMessageUtil::PFoco(m_grade);
}

// Brings the window back to filter entry. The focus skips the branch field when the filter works
// with a single branch.
void TFResumoPagar::NovaConsultaClick()
{
  m_grade->setRowCount(0);
  m_filtro->PLimpa();
  NovaConsulta->setEnabled(true);
  for (QLabel* l : {Label9, Label11, Label12}) l->clear();
  m_grade->setVisible(false);
  Panel2->setVisible(false);
  m_filtro->PHabDados();
  BtOk->setEnabled(true);
  TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->CodFornec : m_filtro->CodEmpresa1);
}

// Qt sends ShortcutOverride ahead of the key press; accepting it keeps Esc from firing a shortcut
// while a list is open. The event type is tested first because only key events may be cast to
// QKeyEvent.
bool TFResumoPagar::eventFilter(QObject* alvo, QEvent* evento)
{
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && m_filtro->FAlgumaListaAberta()) {
    evento->accept();
    if (m_escNasListas) m_filtro->FEscListaAberta();
    else {
      // Esc is the window's own, whatever list is open.
      m_filtro->PFechaListas();
      FTeclaEsc();
    }
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFResumoPagar::FTeclaEnter()
{
  // Read before the base class handles Enter, which may move the focus: FTrataEnter needs the
  // control that was left. A button is clicked instead and ends the handling.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  m_filtro->FTrataEnter(deixado);
  return true;
}
