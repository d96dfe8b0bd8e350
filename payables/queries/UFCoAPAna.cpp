/*
 * Builds the detailed open-payables window, runs its query and lets the user act on single lines.
 * BtOkClick validates the filter and PMontaQuery reads the lines, which PConsAnalitico stores in
 * m_linhas and writes to the grid. From then on the grid row number is the index into m_linhas:
 * painting, double clicks and the received marks look the line up there, so the two must be filled
 * and emptied together. OK stays disabled while a result is shown, and NovaConsultaClick returns
 * the window to an empty, editable filter.
 */
#include "payables/queries/UFCoAPAna.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDlgMemo.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UFVisualizaNF.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

TFCoAPAna* FCoAPAna = nullptr;

namespace {

const QString kCaMascaraValor = QStringLiteral("###,###,##0.00");
const QColor kCaVerdeRecebido(231, 255, 231);
// These indexes follow the order of the header labels and of textos in PConsAnalitico, counted
// from 0. Moving a column means changing all three places, or the alignment and the double click
// act on the wrong one.
constexpr int kCaColValor = 5;
constexpr int kCaColHistorico = 6;

QString caValorTexto(double v) { return FFormataValor(kCaMascaraValor, v).trimmed(); }

// Each cell drawn in its line's colours: the amount right-aligned 3 pixels
// from the right edge, the rest 3 pixels from the left, 2 below the top.
class CaDelegado : public QStyledItemDelegate {
public:
  CaDelegado(TFCoAPAna* janela) : QStyledItemDelegate(janela), m_janela(janela) {}

  // Replaces the default painting completely, so the style's own selection and focus marks do not
  // appear. The colours come from the window by row number, not from the item, so a change in
  // m_linhas shows at the next repaint.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    const TCoresCoAPAna cores = m_janela->FCoresLinha(indice.row(), opcao.state & QStyle::State_Selected);
    // The painter is shared with the cells drawn after this one; save and restore keep this pen
    // and font from leaking into them.
    p->save();
    p->fillRect(opcao.rect, cores.fundo);
    p->setPen(cores.texto);
    p->setFont(opcao.font);
    const QRect r = opcao.rect.adjusted(3, 2, -3, 0);
    const int alinha = (indice.column() == kCaColValor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    p->drawText(r, alinha, indice.data().toString());
    p->restore();
  }

private:
  // Not owned. The window is also the delegate's parent object and deletes it.
  TFCoAPAna* m_janela;
};

} // namespace

// montaTela must come first, because NovaConsultaClick works on the widgets it creates. The global
// pointer is set last, once the window is complete.
TFCoAPAna::TFCoAPAna(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCoAPAna"));
  setWindowTitle(QStringLiteral("Consulta de Contas a Pagar Analítica"));
  montaTela();
  NovaConsultaClick();
  FCoAPAna = this;
}

// The comparison keeps the pointer of another window that was opened after this one.
TFCoAPAna::~TFCoAPAna()
{
  if (FCoAPAna == this) FCoAPAna = nullptr;
}

// Creates the lookup module before the filter, which receives a plain pointer to it, then the
// grid, the labels, the menu and the buttons, and connects the signals once everything they use
// exists.
void TFCoAPAna::montaTela()
{
  m_dm2 = std::make_unique<TDm2>();
  m_filtro = new TFiltroContasPagar(this, TConexoesPrograma::get()->DbOrvalis(), {}, this, m_dm2.get());
  // The supplier types in code order; by description while the list entered
  // with Enter on an empty code is dropped down.
  m_filtro->setOrdemTiposFornecedor(TFiltroContasPagar::TOrdemTiposFornecedor::DescricaoAoEntrarVoltaAoFechar);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Analitico = new QTableWidget(Panel2);
  Analitico->setObjectName(QStringLiteral("Analitico"));
  Analitico->setColumnCount(7);
  Analitico->setHorizontalHeaderLabels({QStringLiteral("Emp."), QStringLiteral("Dt. Vencimento"),
                                        QStringLiteral("Fornecedor"), QStringLiteral("Tipo Docto."),
                                        QStringLiteral("Cod. Docto."), QStringLiteral("Valor"),
                                        QStringLiteral("Histórico")});
  Analitico->horizontalHeaderItem(kCaColValor)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Widths in pixels, in column order. The last one, 7, is only a start: PConsAnalitico sets the
  // history column again after each query.
  const int larguras[] = {29, 79, 253, 26, 139, 64, 7};
  for (int c = 0; c < 7; ++c) PLarguraColuna(Analitico, c, larguras[c]);
  Analitico->verticalHeader()->setVisible(false);
  Analitico->verticalHeader()->setDefaultSectionSize(18);
  Analitico->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Analitico->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Analitico->setSelectionBehavior(QAbstractItemView::SelectRows);
  Analitico->setSelectionMode(QAbstractItemView::SingleSelection);
  Analitico->setToolTip(QStringLiteral("Dê um duplo clique na grade para visualizar os dados da Nota Fiscal"));
  Analitico->setItemDelegate(new CaDelegado(this));
  // With this policy the grid emits customContextMenuRequested, which opens popDoc further down,
  // instead of handling the menu itself.
  Analitico->setContextMenuPolicy(Qt::CustomContextMenu);
  LbInstrucao = new QLabel(QStringLiteral("Duplo clique na coluna de histórico para visualizar/alterar anotações.\n"
                                          "Duplo clique em qualquer outra coluna para visualizar a nota fiscal, caso "
                                          "exista."),
                           Panel2);
  LbInstrucao->setObjectName(QStringLiteral("LbInstrucao"));
  LbInstrucao->setStyleSheet(QStringLiteral("color: red;"));
  LbChegada = new QLabel(
    QStringLiteral("Botão direito do mouse para indicar a chegada do documento (ficará com fundo verde)"), Panel2);
  LbChegada->setObjectName(QStringLiteral("LbChegada"));
  LbChegada->setStyleSheet(QStringLiteral("color: green;"));
  LbTotal = new QLabel(Panel2);
  LbTotal->setObjectName(QStringLiteral("LbTotal"));
  LbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* vp = new QVBoxLayout(Panel2);
  vp->setContentsMargins(0, 0, 0, 0);
  vp->addWidget(Analitico, 1);
  auto* ht = new QHBoxLayout;
  ht->addWidget(LbInstrucao, 1);
  ht->addWidget(new QLabel(QStringLiteral("Valor Total:"), Panel2));
  ht->addWidget(LbTotal);
  vp->addLayout(ht);
  vp->addWidget(LbChegada);

  popDoc = new QMenu(this);
  popDoc->setObjectName(QStringLiteral("popDoc"));
  DocumentoRecebido1 = popDoc->addAction(QStringLiteral("Documento &Recebido"));
  DocumentoRecebido1->setObjectName(QStringLiteral("DocumentoRecebido1"));
  DocumentoNoRecebido1 = popDoc->addAction(QStringLiteral("Documento &Não Recebido"));
  DocumentoNoRecebido1->setObjectName(QStringLiteral("DocumentoNoRecebido1"));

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
  pgTamanhoInicial(this, 777, 442, Panel2);
  setTabOrder(m_filtro->chkChequePre, BtOk);
  setTabOrder(BtOk, NovaConsulta);
  setTabOrder(NovaConsulta, BtSair);

  connect(BtOk, &QPushButton::clicked, this, &TFCoAPAna::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TFCoAPAna::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(Analitico, &QTableWidget::cellDoubleClicked, this, &TFCoAPAna::AnaliticoDblClick);
  connect(Analitico, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // Only a data row is chosen; the menu opens over it.
    const int linha = Analitico->rowAt(pos.y());
    if (linha < 0 || linha >= m_linhas.size()) return;
    Analitico->selectRow(linha);
    popDoc->popup(Analitico->viewport()->mapToGlobal(pos));
  });
  connect(DocumentoRecebido1, &QAction::triggered, this, [this] { PMarcaRecebido(QStringLiteral("S")); });
  connect(DocumentoNoRecebido1, &QAction::triggered, this, [this] { PMarcaRecebido(QStringLiteral("N")); });
}

// Positions the window on its own first showing. Spontaneous events come from the window system,
// such as a restore after minimizing, and must not move it. While the helper returns false the
// flag stays false and the next showing tries again.
void TFCoAPAna::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

// The date that decides what is overdue. Text that is not a real dd/MM/yyyy date, such as
// 31/02/2024 or an empty string, falls back to the session's movement date.
QDate TFCoAPAna::dataMovimento() const
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

// Overdue is tested before selection, so red text survives selecting the line. An overdue received
// line is red on green, and red on the button colour once selected; a received line that is not
// overdue turns to white on the highlight colour when selected. A row outside m_linhas gets plain
// black on white.
TCoresCoAPAna TFCoAPAna::FCoresLinha(int linha, bool selecionada) const
{
  if (linha < 0 || linha >= m_linhas.size()) return {QColor(Qt::white), QColor(Qt::black)};
  const TLinhaCoAPAna& l = m_linhas.at(linha);
  const bool vencida = FVencidaCoAPAna(l, dataMovimento());
  const QColor fundo = l.DoctoRecebido == QLatin1String("S") ? kCaVerdeRecebido : QColor(Qt::white);
  if (vencida) return {selecionada ? palette().color(QPalette::Button) : fundo, QColor(Qt::red)};
  if (selecionada) return {palette().color(QPalette::Highlight), QColor(Qt::white)};
  return {fundo, QColor(Qt::black)};
}

// When the table cannot be read, the longest history among the listed lines is used, or 0 with no
// lines, so a failure here does not stop the result from being shown.
int TFCoAPAna::FTamanhoHistorico() const
{
  try {
    return FTamanhoHistoricoCoAPAna(TConexoesPrograma::get()->CnOrvalis());
  } catch (const EErro&) {
    int maior = 0;
    for (const TLinhaCoAPAna& l : m_linhas) maior = std::max(maior, int(l.Historico.size()));
    return maior;
  }
}

// ---------------------------------------------------------------------------
// Query

void TFCoAPAna::BtOkClick()
{
  // The slot is public and can be called without a click, so the disabled state is checked here as
  // well.
  if (!BtOk->isEnabled()) return;
  // Takes the focus out of the field being edited before the filter is validated.
  BtOk->setFocus();
  if (!m_filtro->FValidaTodos()) return;
  {
    // The inner block ends the life of espera as soon as the query and the filling of the grid are
    // done.
    TCursorEspera espera;
    m_filtro->PCompletaFiliais();
    PMontaQuery();
  }
}

// Locks the filter, copies its values into f and reads the lines. On a database error the filter
// is unlocked and OK stays enabled, so the user can correct and repeat.
void TFCoAPAna::PMontaQuery()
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
  f.ChequePre = m_filtro->chequePre();
  double total = 0;
  QList<TLinhaCoAPAna> linhas;
  try {
    linhas = FLinhasCoAPAna(TConexoesPrograma::get()->DbOrvalis(), f, &total);
  } catch (const EErro& e) {
    m_filtro->PHabDados();
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Stored only after the query succeeded, so filtroConsulta never returns the filter of a failed
  // attempt.
  m_filtroConsulta = f;
  PConsAnalitico(linhas, total);
  BtOk->setEnabled(false);
}

// Takes the lines over and rebuilds the grid from them, one row per line in the same order.
void TFCoAPAna::PConsAnalitico(const QList<TLinhaCoAPAna>& linhas, double total)
{
  m_linhas = linhas;
  // Going through zero rows drops the old cells before the new ones are created.
  Analitico->setRowCount(0);
  Analitico->setRowCount(int(m_linhas.size()));
  for (int i = 0; i < m_linhas.size(); ++i) {
    const TLinhaCoAPAna& l = m_linhas.at(i);
    const QString textos[] = {l.CodEmpresa,  l.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                              l.NomeFornec,  l.TipoDocto,
                              l.CodDocto,    caValorTexto(l.Valor),
                              l.Historico};
    for (int c = 0; c < 7; ++c) Analitico->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  // The panel and the grid must be shown before PInstrucoes, which hides the labels when the grid
  // is not visible.
  Panel2->setVisible(true);
  Analitico->setVisible(true);
  PInstrucoes(true);
  // A longest history of 30 characters gives 210 pixels; with no history at all the column keeps
  // 7.
  PLarguraColuna(Analitico, kCaColHistorico, std::max(7, FTamanhoHistorico() * 7));
  // The widths are minima: in the font in use no value is cut (the history
  // whole, when the screen has room for it).
  PAlargaColunasAoConteudo(Analitico);
  LbTotal->setText(caValorTexto(total));
  NovaConsulta->setEnabled(true);
  if (!m_linhas.isEmpty()) Analitico->setCurrentCell(0, 0);
  TMessageUtil::PFoco(Analitico);
}

// The double-click hint follows the focus of the grid, while the received hint stays for as long
// as the grid is visible.
void TFCoAPAna::PInstrucoes(bool gradeComFoco)
{
  LbInstrucao->setVisible(gradeComFoco && Analitico->isVisible());
  LbChegada->setVisible(Analitico->isVisible());
}

// Serves as the initial state, as the Limpar button and as Esc on a result. The lines and the rows
// are emptied together so that no row is left without its line.
void TFCoAPAna::NovaConsultaClick()
{
  m_linhas.clear();
  Analitico->setRowCount(0);
  m_filtro->PLimpa();
  NovaConsulta->setEnabled(true);
  LbTotal->clear();
  Analitico->setVisible(false);
  Panel2->setVisible(false);
  LbInstrucao->setVisible(false);
  LbChegada->setVisible(false);
  m_filtro->PHabDados();
  BtOk->setEnabled(true);
  // The focus goes in last, after PHabDados has enabled the fields, since a disabled field cannot
  // take it. With a single branch it starts at the supplier.
  TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->CodFornec : m_filtro->CodEmpresa1);
}

// ---------------------------------------------------------------------------
// Grid

void TFCoAPAna::AnaliticoDblClick(int linha, int coluna)
{
  if (linha < 0 || linha >= m_linhas.size()) return;
  if (coluna == kCaColHistorico) PEditaAnotacoes(linha);
  else if (m_linhas.at(linha).TipoDocto == QLatin1String("NF") && !m_linhas.at(linha).Cheque) PVisualizaNF(linha);
}

void TFCoAPAna::PEditaAnotacoes(int linha)
{
  // A copy, not a reference: the editor runs while the window lives on, and refilling m_linhas
  // would leave a reference dangling.
  const TLinhaCoAPAna l = m_linhas.at(linha);
  if (l.CodFornec.isEmpty()) return;
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  QString lidas;
  try {
    if (!FLeAnotacoesCoAPAna(db, l, lidas)) return;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a alteração das anotações:\r") + e.mensagem());
    return;
  }
  // lidas keeps the text as it was read and only texto is edited. Both go to the write, which can
  // then compare the stored annotations with what the user started from.
  QString texto = lidas;
  if (!TFDlgMemo::FEditaTexto(QStringLiteral("Anotações"), texto, 0, 0)) return;
  try {
    PGravaAnotacoesCoAPAna(db, l, lidas, texto);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a alteração das anotações:\r") + e.mensagem());
  }
}

// Finds the invoice number from the document's key, lets the invoice window locate it and runs
// that window modally.
void TFCoAPAna::PVisualizaNF(int linha)
{
  const TLinhaCoAPAna l = m_linhas.at(linha);
  QString numero;
  try {
    numero = TFVisualizaNF::FNumeroNF(TConexoesPrograma::get()->DbOrvalis(), l.CodEmpresa, l.TipoDocto, l.CodDocto,
                                      l.CodFornec);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The guarded pointer becomes null if the window is deleted during the modal run, hence the test
  // before close.
  QPointer<TFVisualizaNF> nf = new TFVisualizaNF();
  if (!nf->FLocalizaNF(l.CodEmpresa, l.CodFornec, numero)) return;
  TExecutorModal::FExecuta(nf);
  if (nf) nf->close();
}

// Works on the current row. Cheques are refused, and only the change from "S" to "N" asks for
// confirmation; marking as received is written at once.
void TFCoAPAna::PMarcaRecebido(const QString& valor)
{
  const int linha = Analitico->currentRow();
  if (linha < 0 || linha >= m_linhas.size()) return;
  const TLinhaCoAPAna l = m_linhas.at(linha);
  if (l.Cheque) {
    TMessageUtil::FAlerta(QString::fromUtf8(kCaChequeSemDocumento));
    return;
  }
  if (l.DoctoRecebido == QLatin1String("S") && valor == QLatin1String("N") &&
      !TMessageUtil::FConfirmacao(
        QStringLiteral("Tem certeza de que deseja marcar o documento \"%1 %2\" do fornecedor \"%3\" na filial \"%4\" "
                       "como não recebido?")
          .arg(l.TipoDocto.trimmed(), l.CodDocto.trimmed(), l.CodFornec.trimmed(), l.CodEmpresa.trimmed())))
    return;
  try {
    // The write comes before the change in m_linhas, so when it throws the line keeps its old flag
    // and colour.
    PGravaDoctoRecebidoCoAPAna(TConexoesPrograma::get()->DbOrvalis(), l, valor);
    m_linhas[linha].DoctoRecebido = valor;
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao gravar documento: \rMotivo: ") + e.mensagem());
  }
  // The cell texts do not change, only the colour worked out while painting, so the repaint has to
  // be requested.
  Analitico->viewport()->update();
}

// ---------------------------------------------------------------------------
// Keys

bool TFCoAPAna::eventFilter(QObject* alvo, QEvent* evento)
{
  // Only switches the hints; the focus event itself goes on to the base class.
  if (alvo == Analitico && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
    PInstrucoes(evento->type() == QEvent::FocusIn);
  // The list's own popup closes on the shortcut check that comes before the
  // key itself: Esc on a dropped-down list is taken there. The window does
  // what Esc does anywhere (closes or clears); when it stays, the list's code
  // is emptied and the focus moves past the list.
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && m_filtro->FAlgumaListaAberta()) {
    evento->accept();
    // The same test as in FTeclaEsc: close only with an untouched filter and no result shown.
    if (m_filtro->FEmPadrao() && BtOk->isEnabled()) {
      m_filtro->FEscListaAberta();
      close();
    } else {
      // The clearing comes first because it ends by moving the focus to the first field;
      // FEscListaAberta then has the last word on where the focus goes.
      NovaConsultaClick();
      m_filtro->FEscListaAberta();
    }
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFCoAPAna::FTeclaEnter()
{
  // Read before the base class handles Enter and moves the focus, because the filter needs the
  // field that was left, not the one entered.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  m_filtro->FTrataEnter(deixado);
  return true;
}

// With a result shown or a changed filter the first Esc clears, and the next one closes.
bool TFCoAPAna::FTeclaEsc()
{
  if (m_filtro->FEmPadrao() && BtOk->isEnabled()) close();
  else NovaConsultaClick();
  return true;
}
