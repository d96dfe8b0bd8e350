/*
 * Runs the analytic cash-flow report window: it gathers the filters, checks them and produces the
 * report on the printer or as a spreadsheet. Both buttons end in executa, where PGeraFluxo
 * collects the rows into m_fluxo and an output object then walks them. The collecting and output
 * callbacks handle window events as they go, so Esc or Sair can act in the middle of a run. Those
 * handlers talk to the run through two flags: m_aborto asks it to stop, and m_processando tells
 * whether one is active. The filters are written to an ini file on destruction and read back at
 * the end of construction.
 */
#include "payables/cashflow/UFRlFluAn.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The window's events handled while rows are taken: at most every few
// hundredths of a second (the first time at once), not once per row.
class TFlEventos {
public:
  void operator()()
  {
    // A timer that was never started is not valid, so the first call goes straight through. After
    // that, a call 15 ms after the last handling returns at once and one after 45 ms does not.
    if (m_ultimo.isValid() && m_ultimo.elapsed() < 40) return;
    // This is where a key or click made during a run reaches its handler; without it m_aborto
    // could not change until the run was over.
    QCoreApplication::processEvents();
    // Restarted after the events are handled, so the time spent on them does not count towards the
    // next 40 ms.
    m_ultimo.start();
  }

private:
  // Each callback that captures a TFlEventos has its own timer, which is why those lambdas are
  // mutable.
  QElapsedTimer m_ultimo;
};

const QString kFlFormatoData = QStringLiteral("dd/MM/yyyy");
// A date field with its separators and no digits; flDataVazia treats this text as empty.
const QString kFlDataVazia = QStringLiteral("  /  /    ");
const QString kFlPerguntaAborto = QStringLiteral("Deseja abortar o processamento do relatório?");

// Drops separators and mask underscores before testing, so "  /  /    " counts as empty while "1 /
// /    " does not.
bool flDataVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }

// Gives an invalid QDate when the text is not a full day/month/year, so the date checks have to
// complete the field first.
QDate flData(const QLineEdit* e) { return QDate::fromString(e->text(), kFlFormatoData); }

// Returned by reference so that setAbridor can replace the function and PExportaExcel can test and
// call it. The one instance is shared by every window of this class and is empty until set.
std::function<void(const QString&)>& flAbridor()
{
  static std::function<void(const QString&)> a;
  return a;
}

} // namespace

// ---------------------------------------------------------------- radio group

TFaSimNao::TFaSimNao(const QString& titulo, const char* nome, QWidget* pai) : QWidget(pai)
{
  // The object name is also the key under which the answer is kept in the ini file, so changing it
  // loses the remembered answer.
  setObjectName(QString::fromLatin1(nome));
  auto* g = new QGroupBox(titulo, this);
  Sim = new QRadioButton(QStringLiteral("Sim"), g);
  Nao = new QRadioButton(QStringLiteral("Não"), g);
  auto* h = new QHBoxLayout(g);
  h->addWidget(Sim);
  h->addWidget(Nao);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(g);
  // clicked comes from the user's action and not from setChecked, so setItemIndex changes the
  // answer without emitting clicado. Clearing and restoring the filters therefore do not trigger
  // PAjustaVisuCheques.
  connect(Sim, &QRadioButton::clicked, this, &TFaSimNao::clicado);
  connect(Nao, &QRadioButton::clicked, this, &TFaSimNao::clicado);
}

// 0 is Sim, 1 is Não and -1 means that neither has been chosen yet.
int TFaSimNao::ItemIndex() const { return Sim->isChecked() ? 0 : Nao->isChecked() ? 1 : -1; }

// Any index other than 0 selects Não, so -1 cannot bring back the unanswered state. The other
// button is unchecked by Qt, as both share one group box.
void TFaSimNao::setItemIndex(int i)
{
  if (i == 0) Sim->setChecked(true);
  else Nao->setChecked(true);
}

// ---------------------------------------------------------------- window

const QString TFRlFluAn::kArquivoFiltros = QStringLiteral("RelFluAn.ini");

// Affects all windows of this class; passing an empty function returns to opening the file through
// the desktop.
void TFRlFluAn::setAbridor(std::function<void(const QString&)> abridor) { flAbridor() = std::move(abridor); }

TFRlFluAn::TFRlFluAn(QWidget* pai) : TFrmBasico(pai), PFFluAn(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlFluAn"));
  setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa Analítico"));
  // A length of 0 keeps the default limit of QLineEdit. The 2 and 3 passed below are the same
  // widths the checks use when they fill the codes with zeros.
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  const auto lista = [this](const char* nome) {
    auto* l = new TComboLookup(this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  CodEmpresa1 = edit("CodEmpresa1", 2);
  CodEmpresa2 = edit("CodEmpresa2", 2);
  MostraEmpresa1 = lista("MostraEmpresa1");
  MostraEmpresa2 = lista("MostraEmpresa2");
  // Stands in the same grid cells as the first branch code and its list, so it stays hidden unless
  // there is a single branch and those two are hidden instead.
  EditMatriz = new QLabel(this);
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  EditMatriz->hide();
  CodClasCli = edit("CodClasCli", 3);
  pgMaiusculas(CodClasCli);
  MostraStatus = lista("MostraStatus");
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  TaxaInadimplencia = pgValor(this, "TaxaInadimplencia");
  TaxaInadimplencia->setMaxLength(5);
  // Sends the field's key presses through eventFilter, which swallows the minus sign.
  TaxaInadimplencia->installEventFilter(this);
  LbInadimplencia = new QLabel(QStringLiteral("Inadimplência"), this);
  LbPercentual = new QLabel(QStringLiteral("%"), this);
  ChkNaoListarReceber = new QCheckBox(QStringLiteral("Não mostrar contas a receber"), this);
  ChkNaoListarReceber->setObjectName(QStringLiteral("ChkNaoListarReceber"));
  ConsSaldoAnt = new TFaSimNao(QStringLiteral("Considerar Saldo Anterior?"), "ConsSaldoAnt", this);
  ConsSaldoCxa = new TFaSimNao(QStringLiteral("Considerar Saldo do Caixa?"), "ConsSaldoCxa", this);
  ConsSaldoBan = new TFaSimNao(QStringLiteral("Considerar Saldo Bancário?"), "ConsSaldoBan", this);
  ConsPreData = new TFaSimNao(QStringLiteral("Considerar Cheques Pré-Recebidos"), "ConsPreData", this);
  ChPreData = new TFaSimNao(QStringLiteral("Considerar Cheques Pré-Datados"), "ChPreData", this);
  VisuCheques = new TFaSimNao(QStringLiteral("Visualizar Cheques"), "VisuCheques", this);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(EditMatriz, 0, 1, 1, 2);
  auto* a = new QLabel(QStringLiteral(" a "), this);
  a->setObjectName(QStringLiteral("LbA"));
  g->addWidget(a, 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Status"), this), 1, 0);
  g->addWidget(CodClasCli, 1, 1);
  g->addWidget(MostraStatus, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 2, 0);
  g->addWidget(DataIni, 2, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 2, 3);
  g->addWidget(DataFim, 2, 4);
  g->addWidget(LbInadimplencia, 3, 0);
  g->addWidget(TaxaInadimplencia, 3, 1);
  g->addWidget(LbPercentual, 3, 2);
  g->addWidget(ChkNaoListarReceber, 3, 4, 1, 2);
  auto* grupos = new QGridLayout;
  grupos->addWidget(ConsSaldoAnt, 0, 0);
  grupos->addWidget(ConsSaldoCxa, 0, 1);
  grupos->addWidget(ConsSaldoBan, 0, 2);
  grupos->addWidget(ConsPreData, 1, 0);
  grupos->addWidget(ChPreData, 1, 1);
  grupos->addWidget(VisuCheques, 1, 2);

  BtImp = pgBotao(this, QStringLiteral("&Imprimir"), "BtImp");
  btnExportarExcel = pgBotao(this, QStringLiteral("&Exportar"), "btnExportarExcel");
  btnExportarExcel->setToolTip(QStringLiteral("Exportar o relatório para  o Excel"));
  BtLimpar = pgBotao(this, QStringLiteral("Li&mpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  btnUnivTreinamento = pgBotao(this, QStringLiteral("?"), "btnUnivTreinamento");
  btnUnivTreinamento->setToolTip(QStringLiteral("O que faz esse relatório?"));
  btnUnivTreinamento->setFocusPolicy(Qt::NoFocus);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->hide();
  auto* hb = new QHBoxLayout;
  hb->addWidget(Barra, 1);
  for (QPushButton* b : {BtImp, btnExportarExcel, BtLimpar, BtSair, btnUnivTreinamento}) hb->addWidget(b);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(grupos);
  v->addStretch();
  v->addLayout(hb);
  v->addWidget(Status);

  connect(BtImp, &QPushButton::clicked, this, &TFRlFluAn::BtImpClick);
  connect(btnExportarExcel, &QPushButton::clicked, this, &TFRlFluAn::btnExportarExcelClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRlFluAn::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &TFRlFluAn::BtSairClick);
  connect(btnUnivTreinamento, &QPushButton::clicked, this, &TFRlFluAn::btnUnivTreinamentoClick);
  connect(ChkNaoListarReceber, &QCheckBox::toggled, this, [this](bool marcado) {
    for (QWidget* w : {static_cast<QWidget*>(TaxaInadimplencia), static_cast<QWidget*>(LbInadimplencia),
                       static_cast<QWidget*>(LbPercentual)})
      w->setEnabled(!marcado);
    // Runs when the box is ticked and also when it is unticked, so any change of the box loses the
    // typed rate. Code that sets both must set the box first.
    TaxaInadimplencia->setValue(0);
  });
  // Choosing "Sim" for the cheque lines afterwards stays allowed.
  for (TFaSimNao* r : {ConsPreData, ChPreData}) connect(r, &TFaSimNao::clicado, this, &TFRlFluAn::PAjustaVisuCheques);

  PFFluAn->PrinterName = pfEpson9pinos;
  PFFluAn->QtLines = 60;
  // The width comes from the class that lays out the lines, so page and columns stay in step.
  PFFluAn->PageWidth = TImpressaoFluxoAnalitico::kLargura;
  PFFluAn->Windows.PrintForWindows = false;
  PFFluAn->Windows.Font = QFont(QStringLiteral("Courier New"));
  PFFluAn->Windows.LineSpace = 20;
  PFFluAn->Paisagem = false;
  PFFluAn->PrinterTermic = false;

  TConexaoBanco* cn = conexao();
  pgEncheLista(cn, MostraEmpresa1, QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"),
               "CODEMPRESA", "NOMEEMPRESA");
  pgEncheLista(cn, MostraEmpresa2, QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"),
               "CODEMPRESA", "NOMEEMPRESA");
  pgEncheLista(cn, MostraStatus, QStringLiteral("SELECT CODCLASCLI, DESCRICAO FROM CLASCLI ORDER BY DESCRICAO"),
               "CODCLASCLI", "DESCRICAO");
  const auto proximo = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraEmpresa1, {}, proximo);
  pgLigaCodigoLista(this, CodEmpresa2, MostraEmpresa2, {}, proximo);
  pgLigaCodigoLista(this, CodClasCli, MostraStatus, {}, proximo);
  // An empty code left with Enter drops its list down; Esc on a dropped-down
  // branch list empties that code and moves on (and asks a run to stop).
  for (const auto& [codigo, l] : {std::pair{CodEmpresa1, MostraEmpresa1}, std::pair{CodEmpresa2, MostraEmpresa2},
                                  std::pair{CodClasCli, MostraStatus}})
    l->setCodigo(codigo);
  // By default the focus follows the order of creation, which here would visit both branch codes
  // before their lists. These calls put each list right after its code.
  setTabOrder(CodEmpresa1, MostraEmpresa1);
  setTabOrder(MostraEmpresa1, CodEmpresa2);
  setTabOrder(CodEmpresa2, MostraEmpresa2);
  setTabOrder(MostraEmpresa2, CodClasCli);
  setTabOrder(CodClasCli, MostraStatus);
  for (TComboLookup* l : {MostraEmpresa1, MostraEmpresa2}) {
    l->setEscLimpaCodigo();
    connect(l, &TComboLookup::codigoLimpoPeloEsc, this, [this] {
      // Both flags are needed: m_aborto makes the collection stop, and m_processando at false
      // makes the print or export method return once PGeraFluxo is back.
      m_aborto = true;
      m_processando = false;
    });
  }
  // The forecasts' supplier and type are read once, when the window opens.
  m_previsaoFornecedor = FLePrevisaoFornecedor(cn);
  // With one branch there is nothing to choose: its name is shown as a label and the code fields
  // are hidden, which is the state umaFilial looks at.
  if (MostraEmpresa1->count() == 1) {
    EditMatriz->setText(MostraEmpresa1->itemText(0));
    EditMatriz->show();
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(CodEmpresa2),
                       static_cast<QWidget*>(MostraEmpresa1), static_cast<QWidget*>(MostraEmpresa2)})
      w->hide();
  }
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    // Only an "S" enables the branch lists; a table without rows or a null value leaves them
    // disabled, while the code fields can still be typed in.
    const bool abre = !q.Eof() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    MostraEmpresa1->setEnabled(abre);
    MostraEmpresa2->setEnabled(abre);
  }
  // BtLimparClick enables both lists, so the state just read is kept aside and put back after it.
  const bool abre = MostraEmpresa1->isEnabled();
  BtLimparClick();
  MostraEmpresa1->setEnabled(abre);
  MostraEmpresa2->setEnabled(abre);
  // Has to come after BtLimparClick, which would otherwise wipe the restored values.
  restauraFiltros();
}

TFRlFluAn::~TFRlFluAn()
{
  // An exception leaving a destructor ends the program, so a failure to save the filters is
  // dropped. The fields can still be read here because the base class deletes its child widgets
  // later.
  try {
    guardaFiltros();
  } catch (...) {
  }
}

// isHidden tells whether the field itself was hidden, not whether the window is on screen, so the
// answer is already right in the constructor, before the first show.
bool TFRlFluAn::umaFilial() const { return CodEmpresa1->isHidden(); }

// ---------------------------------------------------------------- remembered filters

void TFRlFluAn::guardaFiltros() const
{
  QSettings ini(FPastaPrograma() + kArquivoFiltros, QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("FRlFluAn"));
  ini.setValue(QStringLiteral("CodEmpresa1"), CodEmpresa1->text());
  ini.setValue(QStringLiteral("CodEmpresa2"), CodEmpresa2->text());
  ini.setValue(QStringLiteral("CodClasCli"), CodClasCli->text());
  ini.setValue(QStringLiteral("DataIni"), DataIni->text());
  ini.setValue(QStringLiteral("DataFim"), DataFim->text());
  ini.setValue(QStringLiteral("TaxaInadimplencia"), TaxaInadimplencia->Value());
  ini.setValue(QStringLiteral("ChkNaoListarReceber"), ChkNaoListarReceber->isChecked());
  // Saved as 0, 1 or -1 under each group's object name.
  for (const TFaSimNao* r : {ConsSaldoAnt, ConsPreData, ConsSaldoCxa, ChPreData, ConsSaldoBan, VisuCheques})
    ini.setValue(r->objectName(), r->ItemIndex());
  ini.endGroup();
}

void TFRlFluAn::restauraFiltros()
{
  QSettings ini(FPastaPrograma() + kArquivoFiltros, QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("FRlFluAn"));
  // DataIni is written on each save, so its absence means nothing was remembered, and the defaults
  // set by BtLimparClick stay.
  if (!ini.contains(QStringLiteral("DataIni"))) return;
  // Texts from the file are only shown in the fields: every check runs again before a run.
  CodEmpresa1->setText(ini.value(QStringLiteral("CodEmpresa1")).toString().left(2));
  CodEmpresa2->setText(ini.value(QStringLiteral("CodEmpresa2")).toString().left(2));
  CodClasCli->setText(ini.value(QStringLiteral("CodClasCli")).toString().left(3));
  DataIni->setText(ini.value(QStringLiteral("DataIni")).toString());
  DataFim->setText(ini.value(QStringLiteral("DataFim")).toString());
  const bool semReceber = ini.value(QStringLiteral("ChkNaoListarReceber")).toBool();
  // Must precede the rate: a change of the box sets the rate to 0 and would erase a value restored
  // earlier.
  ChkNaoListarReceber->setChecked(semReceber);
  const double taxa = ini.value(QStringLiteral("TaxaInadimplencia")).toDouble();
  // A rate outside 0 to 100, or one stored along with the ticked box, becomes 0: 12.5 is kept, 120
  // and -3 are not.
  TaxaInadimplencia->setValue(semReceber || taxa < 0 || taxa > 100 ? 0 : taxa);
  for (TFaSimNao* r : {ConsSaldoAnt, ConsPreData, ConsSaldoCxa, ChPreData, ConsSaldoBan, VisuCheques}) {
    // A missing key falls back to the current answer. Whatever is not 0, including a stored -1,
    // becomes Não.
    const int i = ini.value(r->objectName(), r->ItemIndex()).toInt();
    r->setItemIndex(i == 0 ? 0 : 1);
  }
  ini.endGroup();
}

// ---------------------------------------------------------------- checks

bool TFRlFluAn::FValidaFilial1()
{
  // With a single branch the hidden fields are not checked. An empty code also passes, because
  // PGeraFluxo later fills it with the lowest branch code.
  if (umaFilial()) return true;
  const QString c = CodEmpresa1->text().trimmed();
  if (c.isEmpty()) return true;
  // Codes are compared as text, which matches numeric order only at equal width: "9" sorts after
  // "10", but "09" sorts before it.
  CodEmpresa1->setText(FZeroEsquerda(c, 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(CodEmpresa1->text());
  q.Open();
  if (q.Eof()) {
    CodEmpresa1->clear();
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."), CodEmpresa1);
    return false;
  }
  // Takes the code as stored, without the padding blanks a fixed-width column returns, so that the
  // list key and the comparison below match.
  CodEmpresa1->setText(q.Fields(0).AsString().trimmed());
  MostraEmpresa1->setKeyValue(CodEmpresa1->text());
  const QString c2 = CodEmpresa2->text().trimmed();
  // An empty second code means no upper limit yet and is not compared. FValidaFilial2 compares
  // again once that code has been padded.
  if (!c2.isEmpty() && c2 < CodEmpresa1->text()) {
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A segunda filial não pode ser inferior a primeira."), CodEmpresa1);
    return false;
  }
  return true;
}

bool TFRlFluAn::FValidaFilial2()
{
  if (umaFilial()) return true;
  const QString c = CodEmpresa2->text().trimmed();
  if (c.isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(c, 2));
  // Compared before the query, so a wrong order is reported without reading the table. If the
  // first code is empty, no text sorts below it and the test passes.
  if (CodEmpresa2->text() < CodEmpresa1->text().trimmed()) {
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A segunda filial não pode ser inferior a primeira."), CodEmpresa2);
    return false;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(CodEmpresa2->text());
  q.Open();
  if (q.Eof()) {
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."), CodEmpresa2);
    return false;
  }
  return true;
}

bool TFRlFluAn::FValidaDataIni()
{
  if (!DataIni->isEnabled()) return true;
  // An empty start becomes 01/01/1950, which gives the queries a lower bound and shows the user
  // the date in use. This check does not refuse anything.
  DataIni->setText(flDataVazia(DataIni) ? QStringLiteral("01/01/1950") : pgCompletaData(DataIni->text()));
  return true;
}

bool TFRlFluAn::FValidaDataFim()
{
  if (!DataFim->isEnabled()) return true;
  if (flDataVazia(DataFim)) {
    // An empty end becomes 01/01/2999, in effect a period without an end.
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  DataFim->setText(pgCompletaData(DataFim->text()));
  // Compares with the text in DataIni, so FValidaDataIni should have completed that field first,
  // as executa and PGeraFluxo do.
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("Data final"),
                        QStringLiteral("Fim"));
}

bool TFRlFluAn::FValidaClasse()
{
  if (!CodClasCli->isEnabled() || CodClasCli->text().trimmed().isEmpty()) return true;
  CodClasCli->setText(FZeroEsquerda(CodClasCli->text().trimmed(), 3));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODCLASCLI FROM CLASCLI WHERE CODCLASCLI = :CodClasCli"));
  q.ParamByName(QStringLiteral("CodClasCli")).setAsString(CodClasCli->text());
  q.Open();
  if (q.Eof()) {
    CodClasCli->clear();
    TMessageUtil::FAlerta(QStringLiteral("Status não cadastrado!"), CodClasCli);
    return false;
  }
  MostraStatus->setKeyValue(CodClasCli->text());
  // A valid status sends the focus on to the start date, unless the print button holds it.
  // FTeclaEnter relies on this and does not advance a second time from the code field.
  if (!BtImp->hasFocus()) TMessageUtil::PFoco(DataIni);
  return true;
}

bool TFRlFluAn::FValidaTaxa()
{
  // Only the upper limit is tested, and exactly 100 passes. Negative values are held off by
  // eventFilter while typing and by restauraFiltros when loading.
  if (TaxaInadimplencia->Value() <= 100) return true;
  TMessageUtil::FAlerta(QStringLiteral("A taxa de inadimplência não pode ser maior do que 100%."), TaxaInadimplencia);
  return false;
}

void TFRlFluAn::PAjustaVisuCheques()
{
  // When neither kind of cheque is considered there are none to list, so the cheque lines go to
  // Não. If either group is at Sim, the current choice is left as it is.
  if (!ConsPreData->sim() && !ChPreData->sim()) VisuCheques->setItemIndex(1);
}

// Reads the fields anew on each call: PGeraFluxo takes one copy for the collection and the output
// methods take another. Call it once the checks have completed the dates, or flData yields invalid
// ones.
TFiltroFluxoAnalitico TFRlFluAn::FFiltro() const
{
  TFiltroFluxoAnalitico f;
  f.CodEmpresa1 = CodEmpresa1->text().trimmed();
  f.CodEmpresa2 = CodEmpresa2->text().trimmed();
  f.CodClasCli = CodClasCli->text().trimmed();
  f.DataIni = flData(DataIni);
  f.DataFim = flData(DataFim);
  f.Taxa = TaxaInadimplencia->Value();
  f.NaoListarReceber = ChkNaoListarReceber->isChecked();
  f.ConsSaldoAnt = ConsSaldoAnt->sim();
  f.ConsSaldoCxa = ConsSaldoCxa->sim();
  f.ConsSaldoBan = ConsSaldoBan->sim();
  f.ConsPreData = ConsPreData->sim();
  f.ChPreData = ChPreData->sim();
  f.VisuCheques = VisuCheques->sim();
  return f;
}

// ---------------------------------------------------------------- buttons

void TFRlFluAn::BtLimparClick()
{
  for (QWidget* w : {static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(CodEmpresa2),
                     static_cast<QWidget*>(MostraEmpresa1), static_cast<QWidget*>(MostraEmpresa2),
                     static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim), static_cast<QWidget*>(ConsSaldoAnt),
                     static_cast<QWidget*>(ConsSaldoBan), static_cast<QWidget*>(ConsSaldoCxa)})
    w->setEnabled(true);
  CodEmpresa1->clear();
  CodEmpresa2->clear();
  CodClasCli->clear();
  // The text with separators, not an empty one, restores the blank date; the checks later replace
  // it with the widest period.
  DataIni->setText(kFlDataVazia);
  DataFim->setText(kFlDataVazia);
  ConsSaldoAnt->setItemIndex(1);
  for (TFaSimNao* r : {ConsSaldoBan, ConsSaldoCxa, ConsPreData, ChPreData}) r->setItemIndex(0);
  VisuCheques->setItemIndex(1);
  // If the box was ticked, this also enables the rate and its labels again through the toggled
  // handler.
  ChkNaoListarReceber->setChecked(false);
  // A null key is what PImprimeRelatorio reads as no status chosen, leaving the name out of the
  // heading.
  MostraStatus->setKeyValue(QVariant());
  TaxaInadimplencia->setValue(0);
  BtImp->setEnabled(true);
  Status->clear();
  m_aborto = false;
  m_processando = false;
  TMessageUtil::PFoco(umaFilial() ? DataIni : CodEmpresa1);
}

void TFRlFluAn::BtSairClick()
{
  // During a run the button only asks for a stop and the window stays open; when idle it closes
  // the window.
  if (!m_processando) {
    close();
    return;
  }
  m_aborto = true;
  m_processando = false;
}

void TFRlFluAn::btnUnivTreinamentoClick()
{
  try {
    // Read here to leave quietly when no address is registered and to quote it in the error
    // message; FAbreVideoTreinamento receives the key, not this text.
    const QString url = FUrlVideoTreinamento(conexao(), QStringLiteral("RELFLUAN")).trimmed();
    if (url.isEmpty()) return;
    // Only an http or https address, through the desktop's URL handler.
    if (!FAbreVideoTreinamento(conexao(), QStringLiteral("RELFLUAN")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao abrir a URL da explicação do relatório.\r") + e.mensagem());
  }
}

void TFRlFluAn::BtImpClick() { executa(false); }
void TFRlFluAn::btnExportarExcelClick() { executa(true); }

void TFRlFluAn::executa(bool planilha)
{
  // Events are handled during a run, so this method could be entered again from inside itself; the
  // second call leaves at once.
  if (m_processando) return;
  // The first failed check ends the chain, so the user gets one message at a time. The start date
  // goes before the end date, whose check compares the two.
  if (!FValidaFilial1() || !FValidaFilial2() || !FValidaDataIni() || !FValidaDataFim() || !FValidaTaxa()) return;
  // Esc on an idle window or on a branch list also sets m_aborto, and a leftover request would
  // stop the new run at its first test.
  m_aborto = false;
  m_processando = true;
  // BtSair is left enabled on purpose: during the run it is the button that asks for a stop.
  for (QPushButton* b : {BtImp, BtLimpar, btnExportarExcel}) b->setEnabled(false);
  try {
    if (planilha) PExportaExcel();
    else PImprimeRelatorio();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  Barra->hide();
  // Placed after the catch so that a run ended by an EErro also gives the buttons back.
  for (QPushButton* b : {BtImp, BtLimpar, btnExportarExcel}) b->setEnabled(true);
  m_processando = false;
}

// ---------------------------------------------------------------- run

bool TFRlFluAn::PGeraFluxo()
{
  // Returns false only when a check fails. An aborted collection still returns true, so callers
  // must also look at m_processando, which Esc and Sair set to false.
  if (!FValidaFilial1() || !FValidaFilial2() || !FValidaDataIni() || !FValidaDataFim()) return false;
  m_fluxo.PLimpa();
  m_processando = true;
  Status->setText(QStringLiteral("Processando registros..."));
  TConexaoBanco* cn = conexao();
  // An empty limit is replaced by the lowest or highest branch code. It is written into the field,
  // so the filter read below and the printed heading show the same range: with branches 01 to 07,
  // an empty first code and "05" give 01 to 05.
  if (CodEmpresa1->text().trimmed().isEmpty() || CodEmpresa2->text().trimmed().isEmpty()) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA), MAX(CODEMPRESA) FROM FILIAIS"));
    q.Open();
    if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(q.Fields(0).AsString().trimmed());
    if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(q.Fields(1).AsString().trimmed());
  }
  const TFiltroFluxoAnalitico f = FFiltro();
  // The question is asked only when the period and branches contain forecasts, since the second
  // operand is not evaluated otherwise.
  if (TAbatimentoPrevisoes::FExistemPrevisoes(cn, m_previsaoFornecedor, f.CodEmpresa1, f.CodEmpresa2, f.DataIni,
                                              f.DataFim) &&
      TMessageUtil::FConfirmacao(TAbatimentoPrevisoes::kPergunta)) {
    // Done before the collection starts, so the report is built from the data as this step leaves
    // it. A failure is shown and the report goes on.
    try {
      TAbatimentoPrevisoes::PAbatePrevisoes(cn, m_previsaoFornecedor, f.CodEmpresa1, f.CodEmpresa2, f.DataIni, f.DataFim);
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
  }
  try {
    // Failing to store the rate does not stop the report either, because the collection takes the
    // rate from the filter.
    PGravaTaxaInadimplencia(cn, f.Taxa);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  TColetaFluxoAnalitico coleta(cn, f, TSessao::get()->getDataMovimento());
  // Events are handled before m_aborto is tested, so an Esc processed in this very call already
  // stops the collection. Returning false is the stop signal, and no confirmation is asked at this
  // stage.
  coleta.continuar = [this, eventos = TFlEventos()]() mutable {
    eventos();
    if (!m_aborto) return true;
    Barra->hide();
    return false;
  };
  coleta.aoIniciarFonte = [this](int maximo, int posicao) {
    // The larger of the two is used so the position always fits the range: a maximum of 10 with
    // position 25 gives a bar of 25.
    Barra->setMaximum(qMax(maximo, posicao));
    Barra->setValue(posicao);
    Barra->show();
  };
  if (coleta.FExecuta(m_fluxo)) Status->clear();
  return true;
}

void TFRlFluAn::PImprimeRelatorio()
{
  // The second test catches a stop asked for during the collection; the print dialog is then not
  // opened.
  if (!PGeraFluxo() || !m_processando) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // The dialog leaves its answer in OpcaoImpressao: "C" gives up before anything is printed, and
  // "V" selects the preview below.
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  PFFluAn->SetPreview(OpcaoImpressao == u"V");
  Status->setText(QStringLiteral("Gerando relatório ..."));
  if (!FConfiguraImpressao(PFFluAn.get(), QString::fromLatin1(kChaveAcesso))) return;
  TImpressaoFluxoAnalitico::PCabecalho(PFFluAn.get(), DataIni->text(), DataFim->text(), CodEmpresa1->text(),
                                       CodEmpresa2->text(),
                                       MostraStatus->KeyValue().isNull() ? QString() : MostraStatus->currentText());
  TImpressaoFluxoAnalitico saida(PFFluAn.get(), FFiltro(), m_fluxo);
  Barra->setMaximum(int(m_fluxo.Linhas.size()));
  // The bar starts up to 51 steps ahead: at 30 for 30 lines, at 51 for 200. QProgressBar ignores
  // values above its maximum, so the later steps cannot run past the end.
  Barra->setValue(qMin(51, int(m_fluxo.Linhas.size())));
  Barra->show();
  saida.aoAvancar = [this, eventos = TFlEventos()]() mutable {
    Barra->setValue(Barra->value() + 1);
    eventos();
  };
  // Unlike the collection, the output can ask before it stops. m_aborto stays true until someone
  // resets it, so limpaPedido is what lets a run continue after the user declines.
  saida.abortoPedido = [this] { return m_aborto; };
  saida.confirmaAborto = [] { return TMessageUtil::FConfirmacao(kFlPerguntaAborto); };
  saida.limpaPedido = [this] { m_aborto = false; };
  saida.FExecuta();
  Barra->hide();
  Status->clear();
}

void TFRlFluAn::PExportaExcel()
{
  if (!PGeraFluxo() || !m_processando) return;
  Status->setText(QStringLiteral("Exportando relatório ..."));
  TPlanilhaCelulas planilha;
  // The output object keeps working on planilha through a pointer, so planilha is declared first
  // and destroyed last.
  TPlanilhaFluxoAnalitico saida(&planilha, FFiltro(), m_fluxo);
  saida.PCabecalho(QDateTime::currentDateTime());
  Barra->setMaximum(int(m_fluxo.Linhas.size()));
  Barra->setValue(0);
  Barra->show();
  saida.aoAvancar = [this, eventos = TFlEventos()]() mutable {
    eventos();
    Barra->setValue(Barra->value() + 1);
  };
  saida.abortoPedido = [this] { return m_aborto; };
  saida.confirmaAborto = [] { return TMessageUtil::FConfirmacao(kFlPerguntaAborto); };
  saida.limpaPedido = [this] { m_aborto = false; };
  saida.FExecuta();
  // What was written is saved and shown, also after an abort.
  const QString destino =
    TClassGeraRelatorioExcel::FNomeLivre(FPastaPrograma() + QStringLiteral("FluxoCaixaAnalitico.xlsx"));
  // The name returned by FNomeLivre may differ from the one proposed, so saving, m_ultimaPlanilha
  // and opening all use destino.
  planilha.PGrava(destino);
  m_ultimaPlanilha = destino;
  Barra->setValue(0);
  Barra->hide();
  Status->clear();
  // A function set through setAbridor takes the place of the desktop's program for the file.
  if (flAbridor()) flAbridor()(destino);
  else QDesktopServices::openUrl(QUrl::fromLocalFile(destino));
}

// ---------------------------------------------------------------- keyboard

bool TFRlFluAn::FTeclaEnter()
{
  // Kept before the checks run, because they can move the focus and the tests below are about the
  // field being left.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  // A failed check consumes the key, so the focus stays where the message put it instead of moving
  // to the next field.
  if ((deixado == CodEmpresa1 || deixado == MostraEmpresa1) && !FValidaFilial1()) return true;
  if ((deixado == CodEmpresa2 || deixado == MostraEmpresa2) && !FValidaFilial2()) return true;
  if ((deixado == CodClasCli || deixado == MostraStatus) && !FValidaClasse()) return true;
  if (deixado == DataIni && !FValidaDataIni()) return true;
  if (deixado == DataFim && !FValidaDataFim()) return true;
  if (deixado == TaxaInadimplencia && !FValidaTaxa()) return true;
  if (deixado == CodClasCli && !CodClasCli->text().isEmpty()) return true;  // the class check moved the focus on
  return TFrmBasico::FTeclaEnter();
}

bool TFRlFluAn::FTeclaEsc()
{
  m_aborto = true;
  // Tested before m_processando is cleared; in the reverse order Esc would try to close the window
  // in the middle of a run.
  if (!m_processando) close();
  m_processando = false;
  return true;
}

bool TFRlFluAn::FPodeFechar()
{
  if (!m_processando) return true;
  // A close refused during a run becomes a request to stop. The run is still on the call stack
  // while its events are handled, so the window must outlive it.
  m_aborto = true;
  return false;
}

bool TFRlFluAn::eventFilter(QObject* alvo, QEvent* evento)
{
  // Compares the text produced, not the key code, so the minus of the numeric keypad is caught as
  // well.
  if (alvo == TaxaInadimplencia && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->text() == QLatin1String("-"))
    return true;  // the rate cannot be negative
  return TFrmBasico::eventFilter(alvo, evento);
}

// Placed once in the main window's client area, between its toolbar and bottom panel.
void TFRlFluAn::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous shows come from the window system, such as a restore after minimizing, and do not
  // place the window. If placing returns false, the next show tries again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}
