/*
 * Builds the window of the general cost balance report, checks its filters and runs the report.
 * The typed codes drive the lookup lists and the lists write back to the codes, while the report
 * type decides which check boxes and date options can be used. A run validates the filters, asks
 * for the output option, lets TSaldoGeralCustos fill two in-memory tables and hands them to
 * TImpressaoSaldoGeralCustos for one of four layouts. Events are still processed during printing,
 * so a disabled BtImprimir, m_executando and m_interromper together tell the key, close and
 * activation handlers that a run is on and carry the request to stop it.
 */
#include "payables/cashflow/UFRlGCusto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "registers/master/UFrmCadastro.h"
#include <QApplication>
#include <QHelpEvent>
#include <QShowEvent>
#include <QToolTip>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

namespace {
// Shows every hint of the application for the current pause.
class TRgcuPausaDicas : public QObject {
public:
  // Milliseconds a hint stays on screen. The value is shared by the whole application: the window
  // raises it to 10000 on construction and closeEvent puts 2500 back.
  int pausa = 2500;
  static TRgcuPausaDicas& instancia()
  {
    // The filter is created and installed once, on first use, so qApp must already exist. qApp
    // becomes its parent and therefore owns it; later calls only return the same object.
    static TRgcuPausaDicas* f = [] {
      auto* r = new TRgcuPausaDicas;
      r->setParent(qApp);
      qApp->installEventFilter(r);
      return r;
    }();
    return *f;
  }
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // Returning false lets the event go on to its normal handling, so only hint requests for
    // widgets that have a hint text are taken over here.
    if (evento->type() != QEvent::ToolTip || !alvo->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(alvo);
    if (w->toolTip().isEmpty()) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), w->toolTip(), w, QRect(), pausa);
    // True ends the event here. Otherwise the widget would go on to show the same hint itself,
    // with its own duration instead of pausa.
    return true;
  }
};

QString rgcu_dicaDetalhar()
{
  return QStringList{QStringLiteral("  Atenção! "), QString(),
                     QStringLiteral("  Os relatórios analítico e sintético não podem ser comparados com  "),
                     QStringLiteral("  os relatórios analítico e sintético detalhados, pois as condições de "),
                     QStringLiteral("  busca das movimentações e os cálculos utilizados diferem da versão "),
                     QStringLiteral("  padrão para a versão detalhada."), QStringLiteral("  ")}
    .join(QLatin1Char('\n'));
}

// Takes the caption of the detail check box as a parameter, so the help text quotes the option
// just as the screen shows it, even if the caption changes.
QString rgcu_dicaAjuda(const QString& detalhar)
{
  const QString q = QLatin1Char('"') + detalhar + QLatin1Char('"');
  return QStringList{QStringLiteral("  Atenção! "), QString(),
                     QStringLiteral("  Os relatórios analítico e sintético não podem ser comparados com  "),
                     QStringLiteral("  os relatórios analítico e sintético quando utilizado o filtro "),
                     QStringLiteral("  ") + q + QStringLiteral(", pois as condições de busca das "),
                     QStringLiteral("  movimentações e os cálculos utilizados diferem da versão "),
                     QStringLiteral("  padrão para a versão detalhada."), QString(),
                     QStringLiteral("  Quando utilizado o filtro ") + q + QStringLiteral(", é usado"),
                     QStringLiteral("  como base os valores de pagamento de cada parcela gerada do documento. "),
                     QStringLiteral("  A parcela pode conter juros/multas e descontos que podem divergir "),
                     QStringLiteral("  do valor original."), QString(),
                     QStringLiteral("  Quando o filtro ") + q + QStringLiteral(" não for utilizado,"),
                     QStringLiteral("  serão considerados os valores originais dos documentos e não os valores"),
                     QStringLiteral("  liquidados."), QStringLiteral("  ")}
    .join(QLatin1Char('\n'));
}

// A masked date field with nothing typed can still hold its separators: "  /  /    " loses the
// slashes, is trimmed to nothing and counts as empty, which a plain isEmpty() would miss.
bool rgcu_vazia(const QString& data) { return QString(data).remove(QLatin1Char('/')).trimmed().isEmpty(); }
// Text that is not a real date in this format, such as "31/02/2020", gives an invalid QDate rather
// than an error.
QDate rgcu_data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }

// Builds a titled row of radio buttons whose group ids are their positions in itens. The rest of
// the class relies on these ids through checkedId() and button(n), so reordering the captions
// changes the meaning of the filters. The buttons are named after the group, for example
// RGTipoRel0 and RGTipoRel1. padrao must be a valid position, since button() returns null for an
// unknown id.
QButtonGroup* rgcu_grupo(QWidget* dono, QVBoxLayout* coluna, const QString& nome, const QString& titulo,
                         const QStringList& itens, int padrao)
{
  auto* g = new QGroupBox(titulo, dono);
  auto* l = new QHBoxLayout(g);
  auto* grupo = new QButtonGroup(dono);
  grupo->setObjectName(nome);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    r->setObjectName(nome + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  grupo->button(padrao)->setChecked(true);
  coluna->addWidget(g);
  return grupo;
}
} // namespace

TFRlGCusto::TFRlGCusto(QWidget* pai)
  : TFrmBasico(pai), FConexao(TConexoesPrograma::get()->DbOrvalis()), PFRlGCusto(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlGCusto"));
  setWindowTitle(QStringLiteral("Relatório de Saldo Geral de Custos"));
  const auto edita = [this](const QString& nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
  };
  const auto lista = [this](const QString& nome) {
    auto* c = new TComboLookup(this);
    c->setObjectName(nome);
    return c;
  };
  CodEmpresa1 = edita(QStringLiteral("CodEmpresa1"), 2);
  CodEmpresa2 = edita(QStringLiteral("CodEmpresa2"), 2);
  MostraEmpresa1 = lista(QStringLiteral("MostraEmpresa1"));
  MostraEmpresa2 = lista(QStringLiteral("MostraEmpresa2"));
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  CodCentroCusto = edita(QStringLiteral("CodCentroCusto"), 7);
  MostraCentroCusto = lista(QStringLiteral("MostraCentroCusto"));

  auto* principal = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  g->addWidget(DataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 3);
  g->addWidget(DataFim, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this), 2, 0);
  g->addWidget(CodCentroCusto, 2, 1);
  g->addWidget(MostraCentroCusto, 2, 2, 1, 4);
  principal->addLayout(g);
  // Ids used from here on: 0 is the synthetic report, 1 the analytic one.
  RGTipoRel = rgcu_grupo(this, principal, QStringLiteral("RGTipoRel"), QStringLiteral("Tipo de Relatório"),
                         {QStringLiteral("Sintético"), QStringLiteral("Analítico")}, 0);
  // Ids used from here on: 0 searches by payment date, 1 by issue date, which is the default.
  PagEmi = rgcu_grupo(this, principal, QStringLiteral("PagEmi"), QStringLiteral("Pesquisar por data de:"),
                      {QStringLiteral("Pagamento"), QStringLiteral("Emissão")}, 1);
  const auto marca = [this, principal](const QString& nome, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(nome);
    principal->addWidget(c);
    return c;
  };
  TCentroCusto = marca(QStringLiteral("TCentroCusto"), QStringLiteral("Mostrar todos centros de custo"));
  CbDetalhar = marca(QStringLiteral("CbDetalhar"), QStringLiteral("Detalhar relatório sintético"));
  CbDetalharCaixa = marca(QStringLiteral("CbDetalharCaixa"), QStringLiteral("Detalhar por conta caixa"));
  cbListaContaSemMov =
    marca(QStringLiteral("cbListaContaSemMov"), QStringLiteral("Exibir conta caixa sem movimento."));
  // Both detail options carry the same warning, since either of them switches to the detailed
  // calculation whose totals cannot be compared with the plain reports.
  CbDetalhar->setToolTip(rgcu_dicaDetalhar());
  CbDetalharCaixa->setToolTip(rgcu_dicaDetalhar());
  ImgAjudaFone = new QLabel(QStringLiteral("?"), this);
  ImgAjudaFone->setObjectName(QStringLiteral("ImgAjudaFone"));
  ImgAjudaFone->setToolTip(rgcu_dicaAjuda(CbDetalhar->text()));
  principal->addWidget(ImgAjudaFone);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  principal->addWidget(Barra);
  auto* botoes = new QHBoxLayout;
  const auto botao = [this, botoes](const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    botoes->addWidget(b);
    return b;
  };
  BtImprimir = botao(QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"));
  BtLimpar = botao(QStringLiteral("BtLimpar"), QStringLiteral("&Limpar"));
  BtSair = botao(QStringLiteral("BtSair"), QStringLiteral("&Sair"));
  principal->addLayout(botoes);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));
  Status->setFixedWidth(50);
  principal->addWidget(Status);

  {
    TConsulta q(FConexao);
    q.setSQL("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
    q.Open();
    // Each branch goes into both lists with its name as the visible text and its trimmed code as
    // the item's key. The code field's text is matched against that key later.
    for (; !q.Eof(); q.Next())
      for (TComboLookup* c : {MostraEmpresa1, MostraEmpresa2})
        c->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  {
    TConsulta q(FConexao);
    q.setSQL("Select CENTROCUSTO, DESCRICAO From CentroCusto order by Descricao");
    q.Open();
    for (; !q.Eof(); q.Next())
      MostraCentroCusto->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  // The branch lists open only when the general parameters allow it.
  if (FExisteCampo(FConexao, QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    // An empty table or a value other than "S" disables both lists. The code fields stay enabled,
    // so a branch can still be typed. Without the column this block is skipped and the lists keep
    // their initial state.
    const bool abre = !q.Eof() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    MostraEmpresa1->setEnabled(abre);
    MostraEmpresa2->setEnabled(abre);
  }
  // Ties a code field to its list in both directions. Typing selects the matching item, and
  // choosing an item writes its code. There is no endless loop, because QComboBox emits activated
  // only for a choice made by the user, not for a selection set by code.
  const auto liga = [this](QLineEdit* e, TComboLookup* c) {
    connect(e, &QLineEdit::textChanged, this, [c](const QString& t) { c->setKeyValue(t.trimmed()); });
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [e, c](int i) { e->setText(c->itemData(i).toString()); });
    // Entered with Enter while the code is empty, the list drops down.
    c->setCodigo(e);
    // Closing the list on an item moves on, unless it was closed with Enter or Esc.
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c](int) {
      if (!FUltimaTeclaEnter() && !FUltimaTeclaEsc() && focusWidget() == c) focusNextChild();
    });
  };
  liga(CodEmpresa1, MostraEmpresa1);
  liga(CodEmpresa2, MostraEmpresa2);
  liga(CodCentroCusto, MostraCentroCusto);
  {
    // Qt's default tab order follows creation, which would visit both branch codes before their
    // lists. This sequence puts each list right after its own code.
    QWidget* const ordem[] = {CodEmpresa1, MostraEmpresa1, CodEmpresa2, MostraEmpresa2, DataIni,
                              DataFim,     CodCentroCusto, MostraCentroCusto};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  }
  // idClicked and clicked fire for user clicks only, not for setChecked(). Code that changes these
  // options itself must therefore call the handlers by hand, as PLimpaFiltros and RGTipoRelClick
  // do.
  connect(RGTipoRel, &QButtonGroup::idClicked, this, [this](int) { RGTipoRelClick(); });
  connect(CbDetalhar, &QCheckBox::clicked, this, &TFRlGCusto::CbDetalharClick);
  connect(CbDetalharCaixa, &QCheckBox::clicked, this, &TFRlGCusto::CbDetalharCaixaClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFRlGCusto::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRlGCusto::PLimpaFiltros);
  // During a run closeEvent refuses the close, and the flag set here is what stops the printing.
  // When idle the flag has no effect, since BtImprimirClick clears it before each run.
  connect(BtSair, &QPushButton::clicked, this, [this] {
    m_interromper = true;
    close();
  });
  // Must come after all controls exist: it touches every filter and, through RGTipoRelClick, sets
  // the initial enabled state of the options.
  PLimpaFiltros();
  TRgcuPausaDicas::instancia().pausa = 10000;
}

TFRlGCusto::~TFRlGCusto() = default;

int TFRlGCusto::pausaDicas() { return TRgcuPausaDicas::instancia().pausa; }

void TFRlGCusto::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Positioning is tried again on each later show until it reports success, and then never
  // repeated. Spontaneous events, such as the system restoring a minimized window, are left out so
  // that they do not move it.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Inside the main window every activation of the window's frame (another
  // window of the main window was active, or the menu opened it again) resets
  // the filters; a run in progress keeps them.
  QMdiSubWindow* moldura = nullptr;
  // Climbs the parents to the nearest MDI frame. A window opened outside the main window finds
  // none and gets no reset on activation.
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  // The remembered frame keeps repeated shows from connecting the reset twice. If the window has
  // moved to another frame, the old connection is removed first, so only the current frame can
  // clear the filters.
  if (moldura && moldura != m_moldura) {
    if (m_moldura) disconnect(m_moldura, &QMdiSubWindow::aboutToActivate, this, nullptr);
    m_moldura = moldura;
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, [this] {
      // Both tests are needed: the button is disabled from the start of BtImprimirClick, including
      // the time the output dialog is open, while m_executando covers only the printing phase.
      if (BtImprimir->isEnabled() && !m_executando) PLimpaFiltros();
    });
  }
}

bool TFRlGCusto::FTeclaEnter()
{
  // While a report runs the window leaves its keys to the controls.
  if (!BtImprimir->isEnabled()) return false;
  // A field left with Enter is checked; a refusal keeps the focus where the check put it.
  QWidget* deixado = focusWidget();
  if (deixado == CodEmpresa1 || deixado == MostraEmpresa1) {
    // True means the key has been dealt with. After a refusal this keeps the base class from
    // moving the focus away from the field the check chose.
    if (!FValidaFilialInicial()) return true;
    if (!CodEmpresa1->text().trimmed().isEmpty()) {
      // With a code filled in, the focus skips the list beside it, which already shows that
      // branch. With an empty code the base class handles Enter, so the list can still be reached.
      TMessageUtil::PFoco(CodEmpresa2);
      return true;
    }
  } else if (deixado == CodEmpresa2 || deixado == MostraEmpresa2) {
    if (!FValidaFilialFinal()) return true;
    if (!CodEmpresa2->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(DataIni);
      return true;
    }
  } else if (deixado == DataIni) {
    if (!FValidaDataInicial()) return true;
  } else if (deixado == DataFim) {
    if (!FValidaDataFinal()) return true;
  } else if (deixado == CodCentroCusto || deixado == MostraCentroCusto) {
    if (!FValidaCentroCusto()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFRlGCusto::FTeclaAcima()
{
  // Up moves back one control unless a branch list is open.
  if (MostraEmpresa1->ListVisible() || MostraEmpresa2->ListVisible()) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFRlGCusto::RGTipoRelClick()
{
  // The two report types offer opposite options: all cost centres and the detailed synthetic
  // layout belong to type 0, detail by cash account to type 1. Options that do not apply are
  // unticked as well as disabled, because filtro() reads their ticks without looking at whether
  // they are enabled.
  const bool analitico = RGTipoRel->checkedId() == 1;
  TCentroCusto->setEnabled(!analitico);
  CbDetalhar->setEnabled(!analitico);
  CbDetalharCaixa->setEnabled(analitico);
  if (analitico) {
    TCentroCusto->setChecked(false);
    CbDetalhar->setChecked(false);
  } else {
    CbDetalharCaixa->setChecked(false);
  }
  // Unticking by code raises no clicked signal, so both handlers are called to bring the date
  // options in line. For example, ticking CbDetalhar locks the date choice on issue; switching to
  // analytic unticks it, and these calls unlock the choice again.
  CbDetalharClick();
  CbDetalharCaixaClick();
}

void TFRlGCusto::CbDetalharClick()
{
  // The detailed layout forces the issue date and then locks the choice. Both detail handlers test
  // both boxes for the lock, so the result does not depend on which of them runs last.
  if (CbDetalhar->isChecked()) PagEmi->button(1)->setChecked(true);
  for (QAbstractButton* b : PagEmi->buttons()) b->setEnabled(!CbDetalhar->isChecked() && !CbDetalharCaixa->isChecked());
}

void TFRlGCusto::CbDetalharCaixaClick()
{
  if (CbDetalharCaixa->isChecked()) PagEmi->button(1)->setChecked(true);
  else cbListaContaSemMov->setChecked(false);
  cbListaContaSemMov->setEnabled(CbDetalharCaixa->isChecked());
  for (QAbstractButton* b : PagEmi->buttons()) b->setEnabled(!CbDetalhar->isChecked() && !CbDetalharCaixa->isChecked());
}

void TFRlGCusto::PLimpaFiltros()
{
  // The lists need no clearing of their own: emptying a code field emits textChanged, which passes
  // an empty key to the linked list.
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, DataIni, DataFim, CodCentroCusto}) e->clear();
  RGTipoRel->button(0)->setChecked(true);
  PagEmi->button(1)->setChecked(true);
  TCentroCusto->setChecked(false);
  CbDetalhar->setChecked(false);
  CbDetalharCaixa->setChecked(false);
  cbListaContaSemMov->setChecked(false);
  // Applies the enabled states for the synthetic type just selected, since setChecked() does not
  // trigger the click handlers.
  RGTipoRelClick();
  TMessageUtil::PFoco(CodEmpresa1);
}

// Returns the branch codes in ascending order. BtImprimirClick depends on that order when it takes
// the first and last as the default range.
QStringList TFRlGCusto::filiais() const
{
  TConsulta q(FConexao);
  q.setSQL("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// An empty code is accepted here; BtImprimirClick fills it in later. A refused code is cleared and
// gets the focus back, and the caller must stop on false.
bool TFRlGCusto::FValidaFilialInicial()
{
  if (CodEmpresa1->text().trimmed().isEmpty()) return true;
  // The code is brought to width 2 before the lookup and the comparison below. Both work on text,
  // where "03" and "3" are different codes and order follows number only at equal width.
  CodEmpresa1->setText(FZeroEsquerda(CodEmpresa1->text().trimmed(), 2));
  if (!filiais().contains(CodEmpresa1->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não cadastrada."));
    CodEmpresa1->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  const QString fim = CodEmpresa2->text().trimmed();
  if (!fim.isEmpty() && fim < CodEmpresa1->text()) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª filial não pode ser inferior a primeira."));
    // An inverted range clears both codes and restarts at the first one. The same refusal in
    // FValidaFilialFinal clears only the second code and keeps the first.
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  return true;
}

bool TFRlGCusto::FValidaFilialFinal()
{
  if (CodEmpresa2->text().trimmed().isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(CodEmpresa2->text().trimmed(), 2));
  if (!filiais().contains(CodEmpresa2->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não cadastrada."));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  const QString ini = CodEmpresa1->text().trimmed();
  if (!ini.isEmpty() && CodEmpresa2->text() < ini) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª filial não pode ser inferior a primeira."));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  return true;
}

bool TFRlGCusto::FValidaDataInicial()
{
  if (rgcu_vazia(DataIni->text())) {
    // A blank start becomes an early date, leaving the period practically open at that end. It
    // returns without comparing the two dates; only a typed start goes through FValidaPeriodo.
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("data final"),
                        QStringLiteral("Ini"));
}

bool TFRlGCusto::FValidaDataFinal()
{
  // The start is filled first, so the period check below has a date at both ends even if the user
  // went straight to the final date.
  if (rgcu_vazia(DataIni->text())) DataIni->setText(QStringLiteral("01/01/1950"));
  if (rgcu_vazia(DataFim->text())) {
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("Data final"),
                        QStringLiteral("Fim"));
}

bool TFRlGCusto::FValidaCentroCusto()
{
  if (CodCentroCusto->text().trimmed().isEmpty()) return true;
  CodCentroCusto->setText(FZeroEsquerda(CodCentroCusto->text().trimmed(), 7));
  TConsulta q(FConexao);
  q.setSQL("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :CC");
  q.ParamByName("CC").setAsString(CodCentroCusto->text());
  q.Open();
  if (q.Eof()) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de custo não cadastrado."));
    CodCentroCusto->clear();
    TMessageUtil::PFoco(CodCentroCusto);
    return false;
  }
  // Needed even though typing already updates the list: setText() emits textChanged only when the
  // text really changes, so a code already at full width would not refresh the list here.
  MostraCentroCusto->setKeyValue(CodCentroCusto->text());
  return true;
}

// Copies the screen into a plain filter. It must be called after the validations, which replace
// blank dates; a date left blank would be passed on as an invalid QDate.
TFiltroSaldoCustos TFRlGCusto::filtro() const
{
  TFiltroSaldoCustos f;
  f.CodEmpresa1 = CodEmpresa1->text().trimmed();
  f.CodEmpresa2 = CodEmpresa2->text().trimmed();
  f.DataIni = rgcu_data(DataIni->text());
  f.DataFim = rgcu_data(DataFim->text());
  f.CodCentroCusto = CodCentroCusto->text().trimmed();
  f.TipoRel = RGTipoRel->checkedId();
  f.PagEmi = PagEmi->checkedId();
  f.Detalhar = CbDetalhar->isChecked();
  f.DetalharCaixa = CbDetalharCaixa->isChecked();
  f.TodosCentros = TCentroCusto->isChecked();
  f.ListaContaSemMov = cbListaContaSemMov->isChecked();
  return f;
}

void TFRlGCusto::BtImprimirClick()
{
  // Keeps a second call from starting a run inside the current one, which is possible because
  // printing processes pending events.
  if (!BtImprimir->isEnabled()) return;
  Status->clear();
  // The disabled button doubles as the sign of a run for FTeclaEnter, closeEvent, reject and the
  // activation reset, so it has to stay disabled until everything below is finished.
  BtImprimir->setEnabled(false);
  BtLimpar->setEnabled(false);
  m_interromper = false;
  bool chegouImpressao = false;
  try {
    const QStringList f = filiais();
    // Blank branch codes become the whole range: with branches 01, 02 and 05 registered, the
    // report runs from 01 to 05. The values are written to the screen, so the validations and
    // filtro() see them.
    if (CodEmpresa1->text().trimmed().isEmpty() && !f.isEmpty()) CodEmpresa1->setText(f.first());
    if (CodEmpresa2->text().trimmed().isEmpty() && !f.isEmpty()) CodEmpresa2->setText(f.last());
    // The chain stops at the first refusal, so the user gets one message and the focus stays on
    // the field concerned.
    if (FValidaFilialInicial() && FValidaCentroCusto() && FValidaDataInicial() && FValidaDataFinal()) {
      TTelaImp* tela = TTelaImp::instancia();
      tela->setChave(QString::fromLatin1(kChaveAcesso));
      tela->ShowModal();
      // Option "C" prints nothing and shows the window again with its filters kept, because
      // chegouImpressao is still false. "V" turns on the preview; other options print without it.
      if (OpcaoImpressao == u"C") {
        show();
      } else {
        PFRlGCusto->SetPreview(OpcaoImpressao == u"V");
        // The run works from this copy, taken before any events are processed. Later changes on
        // the screen cannot mix two sets of filters in one report.
        const TFiltroSaldoCustos filtroRun = filtro();
        TDadosMemoria temp, detalhado;
        TSaldoGeralCustos g(FConexao);
        {
          TCursorEspera espera;
          // Fills both tables before printing starts. An EErro raised here goes to the catch below
          // with chegouImpressao still false, so the user keeps the filters and can try again.
          g.PExecuta(filtroRun, temp, detalhado);
        }
        if (filtroRun.detalhado()) PagEmi->button(0)->setChecked(true);
        Barra->setVisible(true);
        // From here Esc means stop the printing instead of clearing the filters.
        m_executando = true;
        chegouImpressao = true;
        TOpcoesImpressaoCustos o;
        o.DataIni = DataIni->text();
        o.DataFim = DataFim->text();
        o.CodCentroCusto = filtroRun.CodCentroCusto;
        o.TodosCentros = filtroRun.TodosCentros;
        o.ListaContaSemMov = filtroRun.ListaContaSemMov;
        o.NomeEmpresaLogada = NomeFilialAtual;
        o.TituloJanelaPrincipal = TituloSistema;
        // Receives a pointer to g, so g must outlive it. Declaring g earlier in the same block
        // ensures this, as locals are destroyed in reverse order.
        TImpressaoSaldoGeralCustos imp(FConexao, &g);
        // The request to stop is cooperative: processEvents() below delivers Esc, the exit button
        // or a close, whose handlers only set m_interromper, and the printing reads the flag
        // through this callback.
        imp.PedidoInterrupcao = [this] { return m_interromper; };
        imp.ProcessaMensagens = [this] {
          if (AoImprimirLinha) AoImprimirLinha();
          QCoreApplication::processEvents();
        };
        imp.PIniciaBarra = [this](int m) {
          // A maximum of 0 would turn the bar into Qt's endless busy indicator, so a report with
          // no steps gets a maximum of 1.
          Barra->setMaximum(std::max(1, m));
          Barra->setValue(0);
        };
        imp.PAvancaBarra = [this] { Barra->setValue(std::min(Barra->maximum(), Barra->value() + 1)); };
        imp.PStatus = [this](const QString& s) { Status->setText(s); };
        FConfiguraImpressao(PFRlGCusto.get(), QString::fromLatin1(kChaveAcesso));
        PFRlGCusto->PageHeader = true;
        if (PFRlGCusto->BeginDoc()) {
          // The detail by cash account must be tested before the plain analytic case, which would
          // otherwise take every report of type 1. This is the only layout whose result is checked
          // for having no data.
          if (filtroRun.TipoRel == 1 && filtroRun.DetalharCaixa) {
            if (!imp.PImprimeAnaliticoDetalhado(PFRlGCusto.get(), temp, detalhado, o))
              TMessageUtil::FInformacao(QStringLiteral("Não existem dados para gerar o relatório."));
          } else if (filtroRun.TipoRel == 1) {
            imp.PImprimeAnalitico(PFRlGCusto.get(), temp, o);
          } else if (filtroRun.Detalhar) {
            imp.PImprimeSinteticoDetalhado(PFRlGCusto.get(), temp, detalhado, o);
          } else {
            imp.PImprimeSintetico(PFRlGCusto.get(), temp, o);
          }
        }
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // The filters are cleared once printing was reached, even if it was interrupted or BeginDoc()
  // returned false. A refused filter, a cancelled dialog or an error before that point leaves them
  // as typed.
  if (chegouImpressao) PLimpaFiltros();
  Barra->setVisible(false);
  Barra->setValue(0);
  // These steps follow the catch so that a refusal, a cancelled dialog and an EErro also leave the
  // window usable.
  BtImprimir->setEnabled(true);
  BtLimpar->setEnabled(true);
  m_executando = false;
  m_interromper = false;
  Status->clear();
}

bool TFRlGCusto::FTeclaEsc()
{
  if (m_executando) {
    m_interromper = true;
    return true;
  }
  // When idle, Esc works in two stages: with an open list or any code or date filled in it clears
  // the filters, and the next press closes the window. Report type and check boxes alone do not
  // count, so changing only those lets the first Esc close it.
  const bool algo = MostraEmpresa1->ListVisible() || MostraEmpresa2->ListVisible() ||
                    MostraCentroCusto->ListVisible() || !CodEmpresa1->text().trimmed().isEmpty() || !CodEmpresa2->text().trimmed().isEmpty() ||
                    !CodCentroCusto->text().trimmed().isEmpty() || !rgcu_vazia(DataIni->text()) ||
                    !rgcu_vazia(DataFim->text());
  if (algo) PLimpaFiltros();
  else if (BtImprimir->isEnabled()) close();
  else PLimpaFiltros();
  return true;
}

void TFRlGCusto::closeEvent(QCloseEvent* evento)
{
  if (!BtImprimir->isEnabled()) {
    // Closing during a run is a request to stop it.
    m_interromper = true;
    evento->ignore();
    return;
  }
  // Reached only when the close is accepted, so the long pause stays in force while a run keeps
  // the window open.
  TRgcuPausaDicas::instancia().pausa = 2500;
  TFrmBasico::closeEvent(evento);
}

void TFRlGCusto::reject()
{
  // The dialog's own Esc never hides the window during a run.
  if (!BtImprimir->isEnabled()) {
    m_interromper = true;
    return;
  }
  TFrmBasico::reject();
}
