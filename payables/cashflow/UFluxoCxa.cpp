/*
 * Shows a month's cash flow as a calendar and, on request, the totals and documents behind one
 * day. OK checks the filters, computes the day table, fills the grid and locks the filters; a
 * double-click on a day opens the detail box with its totals, and the label in it loads or hides
 * the lists. m_data carries the computed month, then the chosen day, from one step to the next.
 * The later steps read the filters again from the fields, which is why these stay locked until
 * clearing. Esc walks the same steps back.
 */
#include "payables/cashflow/UFluxoCxa.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

TMensagensFiltroPagar fxcMensagens()
{
  TMensagensFiltroPagar m;
  m.EmpresaNaoCadastrada = QStringLiteral("Empresa não Cadastrada !");
  m.SegundaFilialInferior = QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !");
  m.TipoDoctoNaoCadastrado = QStringLiteral("Tipo de Documento não Cadastrado !");
  m.MoedaEmBranco = QStringLiteral("Moeda não pode ficar em branco !");
  m.MoedaNaoCadastrada = QStringLiteral("Moeda não cadastrada !");
  return m;
}

// Index 0 is "Sim", also the initial choice; filtroAtual tests for index 0, so the order of the
// two items carries meaning.
QComboBox* fxcSimNao(QWidget* pai, const char* nome)
{
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
  return c;
}

QLineEdit* fxcTotal(QWidget* pai, const char* nome, const QColor& cor)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  QPalette p = e->palette();
  p.setColor(QPalette::Text, cor);
  e->setPalette(p);
  return e;
}

// Starts with two rows and no columns; encheGrade sets the real size and PLimpaGrades returns to
// two rows. Titles go into row 0 as ordinary cells, which is why both headers are hidden.
QTableWidget* fxcGrade(QWidget* pai, const char* nome)
{
  auto* g = new QTableWidget(2, 0, pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setVisible(false);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  return g;
}

// A day cell of the calendar: Monday, Wednesday and Friday on aqua; the day
// number at the left, red on Sundays; the amount in the text colour, ending
// 3 pixels before the cell's right edge. The heading row is drawn as usual.
class TFxcDelegateDia : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Splits the text by position, as FTextoCelula builds it: the first two characters are the day,
  // the rest, trimmed of its blanks, is the amount. On a selected cell the highlight replaces the
  // aqua, but a Sunday number stays red.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    if (indice.row() == 0) {
      QStyledItemDelegate::paint(p, opcao, indice);
      return;
    }
    const int coluna = indice.column();
    const bool selecionada = opcao.state.testFlag(QStyle::State_Selected);
    QColor fundo = opcao.palette.color(QPalette::Base);
    if (coluna == 1 || coluna == 3 || coluna == 5) fundo = QColor(Qt::cyan);
    if (selecionada) fundo = opcao.palette.color(QPalette::Highlight);
    const QColor texto = opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::WindowText);
    // The view uses the same painter for the cells that follow, so the pen and font set here are
    // undone by restore().
    p->save();
    p->fillRect(opcao.rect, fundo);
    p->setFont(opcao.font);
    const QString t = indice.data(Qt::DisplayRole).toString();
    const QRect area = opcao.rect.adjusted(1, 6, -3, 0);
    p->setPen(coluna == 0 ? QColor(Qt::red) : texto);
    p->drawText(area, Qt::AlignLeft | Qt::AlignTop, t.left(2));
    p->setPen(texto);
    p->drawText(area, Qt::AlignRight | Qt::AlignTop, t.mid(2).trimmed());
    p->restore();
  }
};

// A total as the numeric edits show it; empty when nothing matched.
QString fxcTextoTotal(const std::optional<double>& v)
{
  return v ? TFluxoCaixaDados::FValorLista(*v) : QString();
}

} // namespace

TFluxoCxa::TFluxoCxa(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FluxoCxa"));
  setWindowTitle(QStringLiteral("Consulta de Fluxo de Caixa"));
  // Closing destroys the window, so it must live on the heap and no pointer to it may be used
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  m_filtro = new TFiltroContasPagar(this, TConexoesPrograma::get()->DbOrvalis(), fxcMensagens(), this);
  m_filtro->setMostraChequePre(false);
  m_filtro->setMostraFornecedorEPeriodo(false);

  MesAno = new QLineEdit(this);
  MesAno->setObjectName(QStringLiteral("MesAno"));
  // Digits only, with '_' for what is not typed: text() leaves these blanks out and displayText()
  // keeps them, a difference MesAnoExit2 depends on.
  MesAno->setInputMask(QStringLiteral("99/9999;_"));
  ChPreData = fxcSimNao(this, "ChPreData");
  ChPreRec = fxcSimNao(this, "ChPreRec");
  auto* opcoes = new QGridLayout;
  opcoes->addWidget(new QLabel(QStringLiteral("Mês/Ano"), this), 0, 0);
  opcoes->addWidget(MesAno, 0, 1);
  opcoes->addWidget(new QLabel(QStringLiteral("Considerar Cheques Pré-Datados"), this), 0, 2);
  opcoes->addWidget(ChPreData, 0, 3);
  opcoes->addWidget(new QLabel(QStringLiteral("Considerar Cheques Pré-Recebidos"), this), 0, 4);
  opcoes->addWidget(ChPreRec, 0, 5);

  Calendario = new QTableWidget(7, 7, this);
  Calendario->setObjectName(QStringLiteral("Calendario"));
  Calendario->verticalHeader()->setVisible(false);
  Calendario->horizontalHeader()->setVisible(false);
  Calendario->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QStringList semana{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                           QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                           QStringLiteral("Sábado")};
  for (int c = 0; c < 7; ++c) {
    // Sunday comes first because FColuna maps it to 0; another order here would put the amounts
    // under the wrong weekday.
    auto* it = new QTableWidgetItem(semana.at(c));
    it->setTextAlignment(Qt::AlignCenter);
    Calendario->setItem(0, c, it);
  }
  for (int l = 0; l < 7; ++l) Calendario->setRowHeight(l, qMax(25, Calendario->rowHeight(l)));
  pgMedeCalendario(Calendario, 102);
  // The view does not take ownership of a delegate; the parent given here frees it with the
  // calendar.
  Calendario->setItemDelegate(new TFxcDelegateDia(Calendario));
  connect(Calendario, &QTableWidget::cellDoubleClicked, this, [this] { CalendarioDblClick(); });

  LBTotal = new QLabel(this);
  LBTotal->setObjectName(QStringLiteral("LBTotal"));
  LBTotal->setStyleSheet(QStringLiteral("color: blue"));
  Label10 = new QLabel(QStringLiteral("Duplo-clique na data para mais detalhes."), this);
  Label10->setObjectName(QStringLiteral("Label10"));
  QFont negrito = Label10->font();
  negrito.setBold(true);
  negrito.setUnderline(true);
  Label10->setFont(negrito);
  auto* total = new QHBoxLayout;
  total->addWidget(Label10);
  total->addStretch();
  total->addWidget(new QLabel(QStringLiteral("Total do Mês"), this));
  total->addWidget(LBTotal);

  // The day detail, shown over the calendar.
  ValorInd = new QGroupBox(QStringLiteral("Descrição dos Valores Individualmente."), this);
  ValorInd->setObjectName(QStringLiteral("ValorInd"));
  TotRec = fxcTotal(ValorInd, "TotRec", Qt::blue);
  TotPag = fxcTotal(ValorInd, "TotPag", Qt::red);
  TotPreRec = fxcTotal(ValorInd, "TotPreRec", Qt::blue);
  TotPreData = fxcTotal(ValorInd, "TotPreData", Qt::red);
  Label11 = new QLabel(QStringLiteral("Para detalhar os documentos acima clique aqui."), ValorInd);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label11->setFont(negrito);
  Label11->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the window watches the label's mouse events in eventFilter.
  Label11->installEventFilter(this);
  BtVoltar = pgBotao(ValorInd, QStringLiteral("&Volta a tela anterior (Calendário)"), "BtVoltar");
  Valores = new QTabWidget(ValorInd);
  Valores->setObjectName(QStringLiteral("Valores"));
  GridRec = fxcGrade(Valores, "GridRec");
  GridPag = fxcGrade(Valores, "GridPag");
  GridPreRec = fxcGrade(Valores, "GridPreRec");
  GridPreEmi = fxcGrade(Valores, "GridPreEmi");
  Valores->addTab(GridRec, QStringLiteral("Contas a Receber"));
  Valores->addTab(GridPag, QStringLiteral("Contas a Pagar"));
  Valores->addTab(GridPreRec, QStringLiteral("Pré-Recebidos"));
  Valores->addTab(GridPreEmi, QStringLiteral("Pré-Emitidos"));
  auto* gd = new QGridLayout(ValorInd);
  gd->addWidget(new QLabel(QStringLiteral("Total a Receber"), ValorInd), 0, 0);
  gd->addWidget(TotRec, 0, 1);
  gd->addWidget(new QLabel(QStringLiteral("Total a Pagar"), ValorInd), 0, 2);
  gd->addWidget(TotPag, 0, 3);
  gd->addWidget(new QLabel(QStringLiteral("Total Pré-Recebidos"), ValorInd), 1, 0);
  gd->addWidget(TotPreRec, 1, 1);
  gd->addWidget(new QLabel(QStringLiteral("Total Pré-Datados"), ValorInd), 1, 2);
  gd->addWidget(TotPreData, 1, 3);
  gd->addWidget(Label11, 2, 0, 1, 3);
  gd->addWidget(BtVoltar, 2, 3);
  gd->addWidget(Valores, 3, 0, 1, 4);
  connect(BtVoltar, &QPushButton::clicked, this, &TFluxoCxa::BtVoltarClick);

  BtOk = pgBotao(this, QStringLiteral("&OK"), "BtOk");
  BtLimpar = pgBotao(this, QStringLiteral("Li&mpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  m_filtro->setBotaoOk(BtOk);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {BtOk, BtLimpar, BtSair}) botoes->addWidget(b);
  connect(BtOk, &QPushButton::clicked, this, &TFluxoCxa::BtOkClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFluxoCxa::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  auto* v = new QVBoxLayout(this);
  v->addWidget(m_filtro);
  v->addLayout(opcoes);
  v->addWidget(Calendario);
  v->addWidget(ValorInd);
  v->addStretch();
  v->addLayout(total);
  v->addLayout(botoes);
  // The month's calendar and its hint have their room from the start.
  PGuardaLugarOculto(Label10);
  pgTamanhoInicial(this, 0, 0, Calendario);
  setTabOrder(m_filtro->CodMoeda, MesAno);
  setTabOrder(MesAno, ChPreData);
  setTabOrder(ChPreData, ChPreRec);
  setTabOrder(ChPreRec, BtOk);

  // The current month.
  MesAno->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
  m_filtro->PLimpa();
  Calendario->hide();
  ValorInd->hide();
  Label10->hide();
}

TFluxoCxa::~TFluxoCxa() = default;

void TFluxoCxa::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous shows come from the window system, such as a restore from minimised, and must not
  // move the window or the focus again. m_posicionada takes the call's result, so a false one
  // leaves the next show to try again.
  if (!m_posicionada && !evento->spontaneous()) {
    m_posicionada = PPosicionaJanelaCadastro(this);
    TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->TipoDocto : m_filtro->CodEmpresa1);
  }
}

bool TFluxoCxa::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == Label11 && evento->type() == QEvent::MouseButtonRelease) {
    Label11Click();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFluxoCxa::MesAnoExit2()
{
  const QString digitos = pgDigitos(MesAno->text());
  // The mask's blanks stand for what was not typed, completed from today.
  const QString completo = pgCompletaData(QStringLiteral("01/") + MesAno->displayText());
  // The fixed day 01 turns the entry into a full date, so QDate checks month and year together; a
  // month of 13 gives no valid date.
  const QDate d = QDate::fromString(completo, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) {
    if (digitos.isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Mes/Ano não pode ficar em Branco !"));
      TMessageUtil::PFoco(MesAno);
      return false;
    }
    return pgRecusa(MesAno, QStringLiteral("Mes/Ano inválido !"), true);
  }
  // From 01/03/2024, mid(3, 7) keeps 03/2024, so a completed entry is shown in full and
  // filtroAtual can parse the field.
  MesAno->setText(completo.mid(3, 7));
  return true;
}

TFiltroFluxoCaixa TFluxoCxa::filtroAtual() const
{
  TFiltroFluxoCaixa f;
  f.CodEmpresa1 = m_filtro->codEmpresa1();
  f.CodEmpresa2 = m_filtro->codEmpresa2();
  f.TipoDocto = m_filtro->tipoDocto();
  f.CodMoeda = m_filtro->codMoeda();
  // Relies on MesAnoExit2 having accepted the field. An unreadable text would give month 0, for
  // which FDiasDoMes returns 0 and FCalculaMes an empty table.
  const QDate d = QDate::fromString(QStringLiteral("01/") + MesAno->text(), QStringLiteral("dd/MM/yyyy"));
  f.Mes = d.month();
  f.Ano = d.year();
  f.PreRec = ChPreRec->currentIndex() == 0;
  f.PreData = ChPreData->currentIndex() == 0;
  return f;
}

void TFluxoCxa::BtOkClick()
{
  BtOk->setFocus();
  if (!m_filtro->CodEmpresa1Exit2() || !m_filtro->CodEmpresa2Exit2() || !m_filtro->TipoDoctoExit2() ||
      !m_filtro->CodMoedaExit2() || !MesAnoExit2())
    return;
  TCursorEspera espera;
  // An empty end of the range becomes the first or last branch, and stays shown.
  if (m_filtro->CodEmpresa1->text().trimmed().isEmpty()) {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
    q.Open();
    m_filtro->CodEmpresa1->setText(q.Fields(0).AsString().trimmed());
  }
  m_filtro->PCompletaFiliais();
  // Read only after both ends of the branch range have been completed in the fields, so the query
  // covers the range on display.
  const TFiltroFluxoCaixa f = filtroAtual();
  QVector<double> dias;
  try {
    // A new object for each run, so quotations are read afresh. On EErro the function leaves
    // before the grid, m_data and the locks are touched, and the filters remain open for another
    // try.
    dias = TFluxoCaixaDados(TConexoesPrograma::get()->DbOrvalis(), f.CodMoeda).FCalculaMes(f);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Remembers the month the grid shows; CalendarioDblClick takes year and month from here and only
  // the day from the cell.
  m_data = QDate(f.Ano, f.Mes, 1);
  const QVector<QStringList> grade = TFluxoCaixaDados::FGrade(f.Mes, f.Ano, dias);
  double total = 0;
  for (double v : dias) total += v;
  // Grid row l goes to table row l + 1, below the weekday names. Empty cells are written too,
  // which wipes what an earlier month left there; setItem deletes the item it replaces.
  for (int l = 0; l < 6; ++l)
    for (int c = 0; c < 7; ++c) Calendario->setItem(l + 1, c, new QTableWidgetItem(grade[l][c]));
  pgMedeCalendario(Calendario, 102);
  LBTotal->setText(TFluxoCaixaDados::FTextoTotal(total));
  Calendario->show();
  Label10->show();
  PCamposNaoEnabled(false);
  BtOk->setEnabled(false);
  BtLimpar->setEnabled(true);
  BtLimpar->setFocus();
}

// True opens the filters for editing, false locks them. The month and the two cheque choices
// belong to the window itself, so they are switched apart from m_filtro.
void TFluxoCxa::PCamposNaoEnabled(bool habilita)
{
  if (habilita) m_filtro->PHabDados();
  else m_filtro->PDesabDados();
  for (QWidget* w : std::initializer_list<QWidget*>{MesAno, ChPreData, ChPreRec}) w->setEnabled(habilita);
}

void TFluxoCxa::BtLimparClick()
{
  LBTotal->clear();
  Label10->hide();
  // Put back after the reset, so clearing returns to the month last consulted and not to the
  // current one.
  const QString mes = MesAno->text();
  m_filtro->PLimpa();
  Calendario->hide();
  ValorInd->hide();
  PLimpaGrades();
  // Must come before the two branch lists are enabled below, or PHabDados would have the last word
  // on them.
  PCamposNaoEnabled(true);
  // Both branch lists open again, whatever the parameters say.
  m_filtro->MostraEmpresa1->setEnabled(true);
  m_filtro->MostraEmpresa2->setEnabled(true);
  MesAno->setText(mes);
  BtOk->setEnabled(true);
  BtLimpar->setEnabled(true);
  TMessageUtil::PFoco(m_filtro->filialUnica() ? m_filtro->TipoDocto : m_filtro->CodEmpresa1);
}

void TFluxoCxa::CalendarioDblClick()
{
  if (!Calendario->isVisible() || !Calendario->isEnabled()) return;
  const QTableWidgetItem* it = Calendario->currentItem();
  // Row 0 holds the weekday names and never counts as a day. Below it, a text starting with "05"
  // gives 5 and an empty cell 0.
  const int dia = Calendario->currentRow() >= 1 && it ? TFluxoCaixaDados::FDiaDaCelula(it->text()) : 0;
  if (dia == 0) {
    // A cell without a day opens nothing.
    TMessageUtil::FAlerta(QStringLiteral("O sistema encontrou um erro ao tentar capturar a data escolhida !"));
    return;
  }
  m_data = QDate(m_data.year(), m_data.month(), dia);
  const TFiltroFluxoCaixa f = filtroAtual();
  TTotaisDiaFluxo t;
  try {
    t = TFluxoCaixaDados(TConexoesPrograma::get()->DbOrvalis(), f.CodMoeda).FTotaisDia(f, m_data);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  Label10->hide();
  TotRec->setText(fxcTextoTotal(t.Rec));
  TotPag->setText(fxcTextoTotal(t.Pag));
  TotPreRec->setText(fxcTextoTotal(t.PreRec));
  TotPreData->setText(fxcTextoTotal(t.PreData));
  // The lists keep their own visibility inside the box, and the constructor hides only the box.
  // Without this line the first detail would open with empty lists on show, and the first click on
  // Label11 would close them instead of loading them.
  Valores->hide();
  PLimpaGrades();
  ValorInd->show();
  // BtVoltarClick enables the calendar again, BtLimparClick does not. That is why clearing is
  // disabled too while the detail is open: it has to be left through BtVoltarClick, by its button
  // or Esc.
  Calendario->setEnabled(false);
  BtOk->setEnabled(false);
  BtLimpar->setEnabled(false);
  BtVoltar->setFocus();
}

void TFluxoCxa::encheGrade(QTableWidget* g, const QStringList& titulos, const QList<QStringList>& linhas)
{
  g->clear();
  g->setColumnCount(int(titulos.size()));
  // Two rows beyond the data: the titles in row 0 and a blank row at the end. Three documents give
  // five rows, with the data in rows 1 to 3.
  g->setRowCount(int(linhas.size()) + 2);
  for (int c = 0; c < titulos.size(); ++c) g->setItem(0, c, new QTableWidgetItem(titulos.at(c)));
  // Tells the two layouts apart by their width: six titles mean documents, with the amount in
  // column 3, otherwise cheques, with it in column 5. Adding a column to either list means
  // changing this line as well.
  const int colValor = titulos.size() == 6 ? 3 : 5;
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas.at(l).size(); ++c) {
      auto* it = new QTableWidgetItem(linhas.at(l).at(c));
      if (c == colValor) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->setItem(l + 1, c, it);
    }
}

void TFluxoCxa::PLimpaGrades()
{
  for (QTableWidget* g : {GridRec, GridPag, GridPreRec, GridPreEmi}) {
    // clear() drops the items but keeps the table's dimensions, so the row count is reset
    // separately.
    g->clear();
    g->setRowCount(2);
  }
}

void TFluxoCxa::Label11Click()
{
  if (!ValorInd->isVisible()) return;
  if (Valores->isVisible()) {
    Valores->hide();
    PLimpaGrades();
    return;
  }
  const TFiltroFluxoCaixa f = filtroAtual();
  TFluxoCaixaDados d(TConexoesPrograma::get()->DbOrvalis(), f.CodMoeda);
  const auto positivo = [](const QLineEdit* e) {
    QString s = e->text().trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return !s.isEmpty() && s.toDouble() > 0;
  };
  const QStringList docRec{QStringLiteral("Empresa"), QStringLiteral("Documento"), QStringLiteral("Cliente"),
                           QStringLiteral("Valor"), QStringLiteral("Emissão"), QStringLiteral("Vencimento")};
  QStringList docPag = docRec;
  docPag[2] = QStringLiteral("Fornecedor");
  const QStringList ch{QStringLiteral("Empresa"), QStringLiteral("Banco"),   QStringLiteral("Agencia"),
                       QStringLiteral("Conta"),   QStringLiteral("Nº Cheque"), QStringLiteral("Valor"),
                       QStringLiteral("Emissão"), QStringLiteral("Entrada")};
  try {
    // The totals on display decide what is loaded: a blank, zero or negative one skips the query
    // and leaves its tab empty.
    if (positivo(TotRec)) encheGrade(GridRec, docRec, d.FListaRec(f, m_data));
    if (positivo(TotPag)) encheGrade(GridPag, docPag, d.FListaPag(f, m_data));
    if (positivo(TotPreRec)) encheGrade(GridPreRec, ch, d.FListaPreRec(f, m_data));
    if (positivo(TotPreData)) encheGrade(GridPreEmi, ch, d.FListaPreData(f, m_data));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Reached only when the needed lists have loaded; after an error they stay hidden, and the next
  // click loads them again.
  Valores->show();
}

void TFluxoCxa::BtVoltarClick()
{
  Label10->show();
  ValorInd->hide();
  Valores->hide();
  PLimpaGrades();
  // Enabled before the setFocus below, since a disabled widget cannot take the focus. BtOk stays
  // disabled because the calendar still shows the result of the locked filters.
  Calendario->setEnabled(true);
  BtLimpar->setEnabled(true);
  Calendario->setFocus();
}

bool TFluxoCxa::FTeclaEnter()
{
  // Remembered before the base class moves the focus, because the steps below concern the field
  // being left.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (deixado == MesAno && !MesAnoExit2()) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  m_filtro->FTrataEnter(deixado);
  // A type or currency accepted goes on to the next filter, past its list.
  QLineEdit* const campo = deixado == m_filtro->TipoDocto ? m_filtro->TipoDocto
                           : deixado == m_filtro->CodMoeda ? m_filtro->CodMoeda
                                                           : nullptr;
  // Jumps ahead only when the field holds something and the focus has really left it; a type leads
  // to the currency and a currency to the month. An empty field keeps the focus where the steps
  // above put it.
  if (campo && !campo->text().trimmed().isEmpty() && focusWidget() != campo)
    TMessageUtil::PFoco(campo == m_filtro->TipoDocto ? static_cast<QWidget*>(m_filtro->CodMoeda) : MesAno);
  return true;
}

bool TFluxoCxa::FTeclaEsc()
{
  // One step per key press, innermost first: an open list, the day detail, the calendar, changed
  // filters, then the window itself. The detail must be tested before the calendar, which stays
  // visible, though disabled, while the detail is open.
  if (m_filtro->FEscListaAberta()) return true;
  if (ValorInd->isVisible()) BtVoltarClick();
  else if (Calendario->isVisible()) BtLimparClick();
  else if (!m_filtro->FEmPadrao()) BtLimparClick();
  else close();
  return true;
}
