/*
 * Runs the window of the general account balance report: it collects branches, period and marked
 * cash accounts, gathers the figures into a memory dataset and prints or exports them. On first
 * show the window fills the account list, reads the DRE accounts and then restores the remembered
 * options, in that order. Both outputs take the same path: FValidaFiltros, then filtro() for the
 * gathering and opcoesImpressao() for the layout. Click handlers do double duty as state setters,
 * since code that changes a button must call its handler itself. m_ocupado guards the window while
 * a run is on, and closing stores the options.
 */
#include "payables/cashflow/UFRlGConta.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sistema/USistema.h"
#include "payables/cashflow/UExportaSaldoGeral.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/cashflow/UOpcoesRlGConta.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Holds the one opener shared by all windows of this class. It lives inside the function so that
// it is built on first use, and it comes back by reference so that setAbridorCadPrev can replace
// it.
std::function<void(QWidget*)>& rgc_abridorCadPrev()
{
  static std::function<void(QWidget*)> a;
  return a;
}

// Builds a titled row of radio buttons whose ids are their positions in itens. The rest of the
// window compares checkedId() with 0, 1 or 2 and the ini file stores the same numbers, so
// reordering the items changes their meaning everywhere. padrao must be a valid position, because
// button() returns null for an unknown id. caixa, when given, receives the box so that the caller
// can hide the whole group.
QButtonGroup* rgc_grupo(QWidget* dono, QVBoxLayout* coluna, const QString& nome, const QString& titulo,
                        const QStringList& itens, int padrao, QWidget** caixa = nullptr)
{
  auto* g = new QGroupBox(titulo, dono);
  auto* l = new QHBoxLayout(g);
  auto* grupo = new QButtonGroup(dono);
  grupo->setObjectName(nome);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    // The name is the group's name plus the index, such as PagEmi0 and PagEmi1.
    r->setObjectName(nome + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  grupo->button(padrao)->setChecked(true);
  coluna->addWidget(g);
  if (caixa) *caixa = g;
  return grupo;
}

QCheckBox* rgc_check(QWidget* dono, QVBoxLayout* coluna, const QString& nome, const QString& texto, bool marcado = false)
{
  auto* c = new QCheckBox(texto, dono);
  c->setObjectName(nome);
  c->setChecked(marcado);
  coluna->addWidget(c);
  return c;
}

QPushButton* rgc_botao(QWidget* dono, QHBoxLayout* linha, const QString& nome, const QString& texto)
{
  auto* b = new QPushButton(texto, dono);
  b->setObjectName(nome);
  linha->addWidget(b);
  return b;
}

// Tells whether a date field holds nothing but slashes and blanks. "  /  /    " counts as empty,
// while "01/  /    " does not.
bool rgc_vazia(const QString& data) { return QString(data).remove(QLatin1Char('/')).trimmed().isEmpty(); }
} // namespace

void TFRlGConta::setAbridorCadPrev(std::function<void(QWidget*)> abridor) { rgc_abridorCadPrev() = std::move(abridor); }

// The two parts are joined without a separator, so one of them has to bring it.
QString TFRlGConta::caminhoIni()
{
  return FPastaPrograma() + RlGConta::TOpcoesLembradas::arquivo();
}

// Builds the controls, prepares the database column the account list needs, fills the branch lists
// and connects the signals. The account list stays empty here; showEvent fills it.
TFRlGConta::TFRlGConta(QWidget* pai)
  : TFrmBasico(pai), FConexao(TConexoesPrograma::get()->DbOrvalis()), PFRLGCONTA(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlGConta"));
  setWindowTitle(QStringLiteral("Relatório de Saldo Geral de Contas"));
  PFRLGCONTA->QtLines = 60;
  PFRLGCONTA->PageWidth = 80;
  // A fixed-pitch font keeps text placed by column aligned on the page.
  PFRLGCONTA->Windows.Font = QFont(QStringLiteral("Courier New"));

  auto* principal = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  auto* direita = new QVBoxLayout;
  topo->addLayout(esquerda);
  topo->addLayout(direita);
  principal->addLayout(topo);

  auto* filtros = new QGridLayout;
  const auto edita = [this](const QString& nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
  };
  CodEmpresa1 = edita(QStringLiteral("CodEmpresa1"), 2);
  CodEmpresa2 = edita(QStringLiteral("CodEmpresa2"), 2);
  MostraEmpresa1 = new TComboLookup(this);
  MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
  MostraEmpresa2 = new TComboLookup(this);
  MostraEmpresa2->setObjectName(QStringLiteral("MostraEmpresa2"));
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  filtros->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  filtros->addWidget(CodEmpresa1, 0, 1);
  filtros->addWidget(MostraEmpresa1, 0, 2);
  filtros->addWidget(new QLabel(QStringLiteral("a"), this), 0, 3);
  filtros->addWidget(CodEmpresa2, 0, 4);
  filtros->addWidget(MostraEmpresa2, 0, 5);
  filtros->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  filtros->addWidget(DataIni, 1, 1);
  filtros->addWidget(new QLabel(QStringLiteral("a"), this), 1, 3);
  filtros->addWidget(DataFim, 1, 4);
  esquerda->addLayout(filtros);

  PagEmi = rgc_grupo(this, esquerda, QStringLiteral("PagEmi"), QStringLiteral("Pequisar por data de"),
                     {QStringLiteral("Pagamento"), QStringLiteral("Emissão")}, 1);
  ContaCaixa = rgc_grupo(this, esquerda, QStringLiteral("ContaCaixa"), QStringLiteral("Considerar conta caixa da"),
                         {QStringLiteral("Entrada"), QStringLiteral("Liquidação")}, 0, &grpContaCaixa);
  // Starts hidden and at "Não". FValidaDataFinal shows it when a forecast is registered for
  // exactly the chosen branch and period.
  ImpPrevPag = rgc_grupo(this, esquerda, QStringLiteral("ImpPrevPag"), QStringLiteral("Imprimir previsões de pagamento"),
                         {QStringLiteral("&Sim"), QStringLiteral("&Não")}, 1, &grpImpPrevPag);
  grpImpPrevPag->hide();
  RGTipoRel = rgc_grupo(this, esquerda, QStringLiteral("RGTipoRel"), QStringLiteral("Tipo de relatório"),
                        {QStringLiteral("Sintético"), QStringLiteral("Analítico")}, 0);
  rgrOrdem = rgc_grupo(this, esquerda, QStringLiteral("rgrOrdem"), QStringLiteral("Ordenar por"),
                       {QStringLiteral("Conta Caixa"), QStringLiteral("Descrição")}, 0);
  Configurar = rgc_grupo(this, esquerda, QStringLiteral("Configurar"), QStringLiteral("Configuração"),
                         {QStringLiteral("Débito"), QStringLiteral("Crédito"), QStringLiteral("Geral")}, 2);
  SubContas = rgc_check(this, esquerda, QStringLiteral("SubContas"), QStringLiteral("Imprimir totais das subcontas."), true);
  IncluirVdVista = rgc_check(this, esquerda, QStringLiteral("IncluirVdVista"), QStringLiteral("Incluir vendas à vista do caixa."));
  chkImprimirTipoDespesa = rgc_check(this, esquerda, QStringLiteral("chkImprimirTipoDespesa"),
                                     QStringLiteral("Imprimir tipo de despesa."));
  chkDataEntradaNotaFiscal =
    rgc_check(this, esquerda, QStringLiteral("chkDataEntradaNotaFiscal"),
              QStringLiteral("Considerar data de entrada para movimentos oriundos de Nota de Entrada"));
  // Stays hidden until PCarregaContasDRE finds a DRE layout for the current branch.
  ContDRE = rgc_check(this, esquerda, QStringLiteral("ContDRE"), QStringLiteral("Marcar contas caixa da DRE."));
  ContDRE->hide();
  chkContaFixa = rgc_check(this, esquerda, QStringLiteral("chkContaFixa"), QStringLiteral("Marcar contas caixa de custo fixo."));
  chkContaVariavel = rgc_check(this, esquerda, QStringLiteral("chkContaVariavel"),
                               QStringLiteral("Marcar contas caixa de custo variável."));
  TContaCxa = rgc_check(this, esquerda, QStringLiteral("TContaCxa"),
                        QStringLiteral("Mostrar todas contas caixa (Inclusive as sem movimento)."));
  SelecionarTodos = rgc_check(this, direita, QStringLiteral("SelecionarTodos"), QStringLiteral("Selecionar todas contas caixa"));
  ListaContas = new QListWidget(this);
  ListaContas->setObjectName(QStringLiteral("ListaContas"));
  direita->addWidget(ListaContas);

  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  principal->addWidget(Barra);
  auto* botoes = new QHBoxLayout;
  BtImprimir = rgc_botao(this, botoes, QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"));
  btnExportarExcel = rgc_botao(this, botoes, QStringLiteral("btnExportarExcel"), QStringLiteral("Exportar"));
  BtLimpar = rgc_botao(this, botoes, QStringLiteral("BtLimpar"), QStringLiteral("&Limpar"));
  BtSair = rgc_botao(this, botoes, QStringLiteral("BtSair"), QStringLiteral("&Sair"));
  CadPrev = rgc_botao(this, botoes, QStringLiteral("CadPrev"), QStringLiteral("Cadastrar previsões <F8>"));
  CadPrev->setToolTip(QStringLiteral("Cadastro de Previsões de pagamento"));
  btnUnivTreinamento = rgc_botao(this, botoes, QStringLiteral("btnUnivTreinamento"), QStringLiteral("?"));
  btnUnivTreinamento->setToolTip(QStringLiteral("O que faz esse relatório?"));
  principal->addLayout(botoes);
  auto* aviso = new QLabel(QStringLiteral("Atenção: O Relatório não irá imprimir movimentações sem conta caixa."), this);
  aviso->setObjectName(QStringLiteral("StatusBar1"));
  principal->addWidget(aviso);

  // Older databases lack the account switch of this report: it is added once.
  if (!FExisteCampo(FConexao, QStringLiteral("PCONTAS"), QStringLiteral("CONFRELGERALSALDO"))) {
    // Accounts that already exist get NULL in the new column, and listaContas treats NULL like
    // 'S', so they all stay available to the report.
    try {
      TTransacao transacao(FConexao);
      TConsulta q(FConexao);
      q.setSQL(QStringLiteral("Alter Table PContas Add ConfRelGeralSaldo VarChar(1)"));
      q.ExecSQL();
      transacao.confirmar();
    } catch (const EErro&) {
    }
  }
  // Branch lookups.
  {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      // The trimmed code is the item's data and the name its text; choosing a name later copies
      // this data into the code field.
      const QString c = q.Fields(0).AsString().trimmed();
      MostraEmpresa1->adicionaItem(q.Fields(1).AsString().trimmed(), c);
      MostraEmpresa2->adicionaItem(q.Fields(1).AsString().trimmed(), c);
    }
  }
  // The branch lists open only when the general parameters allow it.
  if (FExisteCampo(FConexao, QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    // An empty table or any value other than "S" locks both lists, leaving the codes to be typed.
    // Without the column this block is skipped and the lists keep their enabled state.
    const bool abre = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    MostraEmpresa1->setEnabled(abre);
    MostraEmpresa2->setEnabled(abre);
  }
  // An empty branch code left with Enter drops its list down.
  MostraEmpresa1->setCodigo(CodEmpresa1);
  MostraEmpresa2->setCodigo(CodEmpresa2);
  // Both code fields were created before the lists, so the default tab order would go from the
  // first code to the second. This chain puts each list right after its own code.
  setTabOrder(CodEmpresa1, MostraEmpresa1);
  setTabOrder(MostraEmpresa1, CodEmpresa2);
  setTabOrder(CodEmpresa2, MostraEmpresa2);
  setTabOrder(MostraEmpresa2, DataIni);
  setTabOrder(DataIni, DataFim);
  // Code and list follow each other: text changes select the entry, and a choice in the list
  // writes the code. There is no loop, because activated fires only on a choice by the user, not
  // when code moves the selection.
  connect(CodEmpresa1, &QLineEdit::textChanged, this, [this](const QString& t) { MostraEmpresa1->setKeyValue(t); });
  connect(CodEmpresa2, &QLineEdit::textChanged, this, [this](const QString& t) { MostraEmpresa2->setKeyValue(t); });
  connect(MostraEmpresa1, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { CodEmpresa1->setText(MostraEmpresa1->itemData(i).toString()); });
  connect(MostraEmpresa2, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { CodEmpresa2->setText(MostraEmpresa2->itemData(i).toString()); });
  // idClicked and clicked fire for clicks but not for setChecked. PLimpaFiltros and
  // PRestauraOpcoes therefore call the handlers by hand after setting a button.
  connect(Configurar, &QButtonGroup::idClicked, this, [this](int) { ConfigurarClick(); });
  connect(RGTipoRel, &QButtonGroup::idClicked, this, [this](int) { RGTipoRelClick(); });
  connect(PagEmi, &QButtonGroup::idClicked, this, [this](int) { PagEmiClick(); });
  connect(SelecionarTodos, &QCheckBox::clicked, this, &TFRlGConta::SelecionarTodosClick);
  connect(SubContas, &QCheckBox::clicked, this, &TFRlGConta::SelecionarTodosClick);
  connect(chkContaFixa, &QCheckBox::clicked, this, &TFRlGConta::chkContaFixaClick);
  connect(chkContaVariavel, &QCheckBox::clicked, this, &TFRlGConta::chkContaFixaClick);
  connect(ContDRE, &QCheckBox::clicked, this, &TFRlGConta::ContDREClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFRlGConta::BtImprimirClick);
  connect(btnExportarExcel, &QPushButton::clicked, this, &TFRlGConta::btnExportarExcelClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRlGConta::PLimpaFiltros);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(CadPrev, &QPushButton::clicked, this, &TFRlGConta::CadPrevClick);
  connect(btnUnivTreinamento, &QPushButton::clicked, this, &TFRlGConta::btnUnivTreinamentoClick);
  // Configurar starts at "Geral", and these two boxes work only with "Débito"; ConfigurarClick
  // enables them.
  chkContaFixa->setEnabled(false);
  chkContaVariavel->setEnabled(false);
  // Applies the starting choice "Emissão" to the dependent controls: the cash account group is
  // hidden and the entry date box is shown.
  PagEmiClick();
}

TFRlGConta::~TFRlGConta() = default;

// Does the first load once; later shows keep what the user has set. The list must exist and the
// DRE accounts must be loaded before PRestauraOpcoes, which marks items and checks whether ContDRE
// is visible.
void TFRlGConta::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (m_mostrada) return;
  // Set before the loading, so a load that throws is not repeated on the next show.
  m_mostrada = true;
  ConfigurarClick();
  PCarregaContasDRE();
  PRestauraOpcoes();
}

// Refuses to close during a run. The export processes pending events, so a close request can
// arrive while its callbacks still use this window, and BtSair stays enabled meanwhile. Otherwise
// the options are stored before the base class handles the event.
void TFRlGConta::closeEvent(QCloseEvent* evento)
{
  if (m_ocupado) {
    evento->ignore();
    return;
  }
  PGravaOpcoes();
  TFrmBasico::closeEvent(evento);
}

bool TFRlGConta::FTeclaEnter()
{
  // While a print or export runs the window leaves its keys to the controls.
  if (m_ocupado) return false;
  // A field left with Enter is checked; a refusal keeps the focus on it.
  QWidget* deixado = focusWidget();
  // The code field and its list share one check, since either can be the control being left. A
  // refusal returns before the base class gets the key.
  if ((deixado == CodEmpresa1 || deixado == MostraEmpresa1) && !FValidaFilialInicial()) return true;
  if ((deixado == CodEmpresa2 || deixado == MostraEmpresa2) && !FValidaFilialFinal()) return true;
  if (deixado == DataIni && !FValidaDataInicial()) return true;
  // Besides checking the period, this call decides whether the forecast group is shown.
  if (deixado == DataFim && !FValidaDataFinal()) return true;
  return TFrmBasico::FTeclaEnter();
}

// Goes through the button's own click, so key and mouse take the same path. During a run the key
// is left unhandled.
bool TFRlGConta::FTeclaF8()
{
  if (m_ocupado) return false;
  CadPrev->click();
  return true;
}

// Rebuilds the account list from PCONTAS, which drops every mark made before. dc limits it to "D"
// or "C", and an empty dc takes both. With porTipo the new items are marked by the fixed and
// variable boxes; otherwise they all start unmarked. The account code is kept only inside the item
// text, so FTextoItemConta and FCodigoDoItem must stay inverse to each other.
void TFRlGConta::listaContas(const QString& dc, bool porTipo)
{
  ListaContas->clear();
  TConsulta q(FConexao);
  // The pattern has seven underscores, so it accepts any seven characters, trailing blanks
  // included. A NULL switch counts as allowed.
  q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO, DC, FIXOVARIAVEL FROM PCONTAS"
                          " WHERE CONTACX LIKE '_______' AND (CONFRELGERALSALDO = 'S' OR CONFRELGERALSALDO IS NULL)"
                          " ORDER BY CONTACX"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString c = q.Fields(0).AsString().trimmed();
    const QString contaDc = q.Fields(2).AsString().trimmed();
    // The trimmed length rejects shorter codes padded with blanks: "1.01   " matches the pattern
    // but has four characters left. With dc "D", an account whose DC is "C" is skipped too.
    if (c.size() != 7 || (!dc.isEmpty() && contaDc != dc)) continue;
    auto* item = new QListWidgetItem(RlGConta::FTextoItemConta(c, q.Fields(1).AsString().trimmed(), contaDc), ListaContas);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    bool marcado = false;
    if (porTipo) {
      const QString fv = q.Fields(3).AsString().trimmed();
      // Each type needs its own box: with only chkContaFixa checked, "F" accounts are marked and
      // "V" accounts are not. Any other value stays unmarked.
      marcado = (fv == QLatin1String("F") && chkContaFixa->isChecked()) ||
                (fv == QLatin1String("V") && chkContaVariavel->isChecked());
    }
    // The state is set even when unchecked, because a list item without a check state shows no
    // box.
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
}

// Reloads the accounts for the chosen side and adjusts the options that depend on it. The new list
// has no marks, so SelecionarTodos is cleared to agree with it; setChecked does not trigger its
// click handler.
void TFRlGConta::ConfigurarClick()
{
  SelecionarTodos->setChecked(false);
  // 0 is debit, 1 is credit and 2 is both.
  const int c = Configurar->checkedId();
  const bool sintetico = RGTipoRel->checkedId() == 0;
  if (c == 0) {
    listaContas(QStringLiteral("D"), false);
    IncluirVdVista->setEnabled(false);
    // Cleared as well as disabled, because filtro() reads the checked state without looking at
    // whether the box is enabled.
    IncluirVdVista->setChecked(false);
  } else if (c == 1) {
    listaContas(QStringLiteral("C"), false);
    IncluirVdVista->setEnabled(sintetico);
    chkImprimirTipoDespesa->setChecked(false);
  } else {
    listaContas(QString(), false);
    IncluirVdVista->setEnabled(sintetico);
  }
  // The fixed and variable boxes reload the list with debit accounts only, so they are offered
  // just for that choice.
  chkContaFixa->setEnabled(c == 0);
  chkContaVariavel->setEnabled(c == 0);
}

// The analytic report has no use for these three boxes, so they are disabled.
void TFRlGConta::RGTipoRelClick()
{
  const bool analitico = RGTipoRel->checkedId() == 1;
  SubContas->setEnabled(!analitico);
  IncluirVdVista->setEnabled(!analitico);
  TContaCxa->setEnabled(!analitico);
  // opcoesImpressao() reads this box even when it is disabled, so a leftover check would still
  // reach the analytic report.
  if (analitico) TContaCxa->setChecked(false);
}

// Shows the cash account choice for a search by payment and the entry date box for a search by
// emission. Whatever gets hidden is also reset, because filtro() reads hidden controls too:
// switching to "Emissão" puts ContaCaixa back to 0, and switching to "Pagamento" unchecks the
// entry date box.
void TFRlGConta::PagEmiClick()
{
  const bool pagamento = PagEmi->checkedId() == 0;
  grpContaCaixa->setVisible(pagamento);
  if (!pagamento) ContaCaixa->button(0)->setChecked(true);
  chkDataEntradaNotaFiscal->setVisible(!pagamento);
  if (pagamento) chkDataEntradaNotaFiscal->setChecked(false);
}

// Gives each listed account the state of SelecionarTodos, overwriting marks made by hand, by type
// or by the DRE box.
void TFRlGConta::SelecionarTodosClick()
{
  const Qt::CheckState s = SelecionarTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < ListaContas->count(); ++i) ListaContas->item(i)->setCheckState(s);
}

// Serves both the fixed and the variable box: the reload reads the two together, so unchecking one
// keeps the marks of the other. Marks made by hand are lost.
void TFRlGConta::chkContaFixaClick() { listaContas(QStringLiteral("D"), true); }

// Takes the DRE layout of the current branch, not of the branches in the filter, and extracts its
// account codes for PMarcaContasDRE. A missing branch or a blank layout hides the box and leaves
// the list of codes empty.
void TFRlGConta::PCarregaContasDRE()
{
  m_contasDRE.clear();
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT DEMONSTRARESUCXA FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName("PCODEMPRESA").setAsString(EmpresaAtual);
  q.Open();
  const QString layout = q.Eof() ? QString() : q.Fields(0).AsString();
  if (layout.trimmed().isEmpty()) {
    ContDRE->hide();
    return;
  }
  ContDRE->show();
  m_contasDRE = RlGConta::FContasDRE(layout);
}

// Marks or unmarks the listed accounts that belong to the DRE and leaves the others alone.
// Unmarking also clears a DRE account the user had marked by hand. Codes absent from the current
// list, such as credit accounts while only debits are shown, have no effect.
void TFRlGConta::PMarcaContasDRE(bool marca)
{
  for (int i = 0; i < ListaContas->count(); ++i) {
    QListWidgetItem* item = ListaContas->item(i);
    const QString c = RlGConta::FCodigoDoItem(item->text());
    for (const QString& d : m_contasDRE)
      if (d.trimmed() == c) item->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
  }
}

void TFRlGConta::ContDREClick() { PMarcaContasDRE(ContDRE->isChecked()); }

// Returns the marked codes in list order, which is the order of CONTACX. An empty result makes
// FValidaFiltros refuse the run.
QStringList TFRlGConta::FContasSelecionadas()
{
  QStringList r;
  for (int i = 0; i < ListaContas->count(); ++i)
    if (ListaContas->item(i)->checkState() == Qt::Checked) r << RlGConta::FCodigoDoItem(ListaContas->item(i)->text());
  return r;
}

// Returns an empty text when the branch does not exist.
QString TFRlGConta::nomeFilial(const QString& codigo) const
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = :COD"));
  q.ParamByName("COD").setAsString(codigo);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

bool TFRlGConta::existeFilial(const QString& codigo) const
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :COD"));
  q.ParamByName("COD").setAsString(codigo);
  q.Open();
  return !q.Eof();
}

// Checks the first branch. A blank code passes, since FValidaFiltros fills it before a run. A
// refused code is cleared and the focus goes back to the field.
bool TFRlGConta::FValidaFilialInicial()
{
  if (CodEmpresa1->text().trimmed().isEmpty()) return true;
  // The code is brought to two digits before the lookup and the comparison, because codes are
  // compared as text: "9" would sort after "10", while "09" sorts before it.
  CodEmpresa1->setText(FZeroEsquerda(CodEmpresa1->text().trimmed(), 2));
  if (!existeFilial(CodEmpresa1->text())) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"), QStringLiteral("Empresa não cadastrada!"));
    CodEmpresa1->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  // The order is checked only once the second code has been filled in.
  if (!CodEmpresa2->text().trimmed().isEmpty() && CodEmpresa2->text().trimmed() < CodEmpresa1->text()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"),
                          QStringLiteral("A 2ª empresa ou filial não pode ser inferior à primeira!"));
    CodEmpresa1->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  return true;
}

// Mirror of the first check. While the first code is still blank, no second code can be lower than
// it, so only the lookup can refuse.
bool TFRlGConta::FValidaFilialFinal()
{
  if (CodEmpresa2->text().trimmed().isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(CodEmpresa2->text().trimmed(), 2));
  if (CodEmpresa2->text() < CodEmpresa1->text().trimmed()) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa não pode ser inferior a primeira!"));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  if (!existeFilial(CodEmpresa2->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada!"));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  return true;
}

// A blank start means no lower limit and becomes 01/01/1950. A filled one is checked by itself
// first, and against the end date only when there is one.
bool TFRlGConta::FValidaDataInicial()
{
  if (rgc_vazia(DataIni->text())) {
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  if (!TFuncoesTexto::FValidaDataEdit(DataIni, QStringLiteral("Data inicial"), AnoBaseAtual, false)) return false;
  if (rgc_vazia(DataFim->text())) return true;
  return TFuncoesTexto::FValidaPeriodo(DataIni, DataFim, true, AnoBaseAtual, false, QStringLiteral("Ini"),
                                       QStringLiteral("Data Final"), QStringLiteral("Data Inicial"));
}

// Checks the end of the period and then decides whether payment forecasts can be printed. It needs
// the start date, so FValidaDataInicial, which fills a blank one, has to run first.
bool TFRlGConta::FValidaDataFinal()
{
  if (rgc_vazia(DataIni->text())) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Data inicial não pode ficar em branco!"));
    DataFim->clear();
    TMessageUtil::PFoco(DataIni);
    return false;
  }
  // A blank end means no upper limit. The text written here needs no period check, so only a typed
  // date goes through FValidaPeriodo.
  if (rgc_vazia(DataFim->text())) DataFim->setText(QStringLiteral("01/01/2999"));
  else if (!TFuncoesTexto::FValidaPeriodo(DataIni, DataFim, true, AnoBaseAtual, false, QStringLiteral("Fim"),
                                          QStringLiteral("Data Final"), QStringLiteral("Data Inicial")))
    return false;
  // Forecasts are registered for one branch and one exact period, so they are looked up only when
  // both codes are equal. A forecast for 01/03 to 31/03 is not found by a run from 01/03 to 15/03.
  if (CodEmpresa1->text().trimmed() == CodEmpresa2->text().trimmed()) {
    const QDate di = QDate::fromString(DataIni->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate df = QDate::fromString(DataFim->text(), QStringLiteral("dd/MM/yyyy"));
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CADPREVPAG WHERE CODEMPRESA = :PCODEMPRESA"
                            " AND DATAINI = :PDATAINI AND DATAFIM = :PDATAFIM"));
    q.ParamByName("PCODEMPRESA").setAsString(CodEmpresa1->text().trimmed());
    q.ParamByName("PDATAINI").setAsDateTime(di.startOfDay());
    q.ParamByName("PDATAFIM").setAsDateTime(df.startOfDay());
    q.Open();
    // COUNT returns a row even when nothing matches, so the field can be read without testing for
    // the end.
    const bool existe = q.Fields(0).AsInteger() > 0;
    grpImpPrevPag->setVisible(existe);
    // The choice is still read when its group is hidden, so it goes back to "Não" when there is no
    // forecast.
    if (!existe) ImpPrevPag->button(1)->setChecked(true);
  }
  return true;
}

// Gate of both print and export. It completes blank fields, runs the four field checks and
// requires at least one marked account, stopping at the first refusal.
bool TFRlGConta::FValidaFiltros()
{
  const auto extremo = [this](const char* sql) {
    TConsulta q(FConexao);
    q.setSQL(QString::fromLatin1(sql));
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  };
  // Blank codes widen the run to all branches: with 01, 02 and 07 registered, the range becomes 01
  // to 07. This comes before the checks, which would let a blank pass.
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(extremo("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
  if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(extremo("SELECT MAX(CODEMPRESA) FROM FILIAIS"));
  // The order matters: the start date check fills in a blank start, which the end date check would
  // refuse.
  if (!FValidaFilialInicial() || !FValidaFilialFinal() || !FValidaDataInicial() || !FValidaDataFinal()) return false;
  if (FContasSelecionadas().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("É necessario selecionar uma conta caixa!"));
    TMessageUtil::PFoco(ListaContas);
    return false;
  }
  return true;
}

// Snapshot of the filters for the gathering. Call it after FValidaFiltros, which fills the blanks;
// a blank date would become an invalid QDate here.
TFiltroSaldoGeral TFRlGConta::filtro()
{
  TFiltroSaldoGeral f;
  f.CodEmpresa1 = CodEmpresa1->text().trimmed();
  f.CodEmpresa2 = CodEmpresa2->text().trimmed();
  f.DataIni = QDate::fromString(DataIni->text(), QStringLiteral("dd/MM/yyyy"));
  f.DataFim = QDate::fromString(DataFim->text(), QStringLiteral("dd/MM/yyyy"));
  f.Configurar = Configurar->checkedId();
  f.PagEmi = PagEmi->checkedId();
  f.ContaCaixa = ContaCaixa->checkedId();
  f.IncluirVdVista = IncluirVdVista->isChecked();
  f.DataEntradaNotaFiscal = chkDataEntradaNotaFiscal->isChecked();
  f.Contas = FContasSelecionadas();
  return f;
}

// Options for the layout of the report. The dates go as typed text, whereas filtro() passes them
// as QDate, and the branch names are read from the database on each call.
TOpcoesImpressaoSaldoGeral TFRlGConta::opcoesImpressao() const
{
  TOpcoesImpressaoSaldoGeral o;
  o.Configurar = Configurar->checkedId();
  o.Ordem = rgrOrdem->checkedId();
  o.Previsoes = ImpPrevPag->checkedId() == 0;
  o.MostrarTodas = TContaCxa->isChecked();
  o.ImprimirTipoDespesa = chkImprimirTipoDespesa->isChecked();
  o.DataIni = DataIni->text();
  o.DataFim = DataFim->text();
  o.CodEmpresa1 = CodEmpresa1->text().trimmed();
  o.CodEmpresa2 = CodEmpresa2->text().trimmed();
  o.NomeEmpresa1 = nomeFilial(o.CodEmpresa1);
  o.NomeEmpresa2 = nomeFilial(o.CodEmpresa2);
  return o;
}

// Starts the busy state. The flag is what handlers, keys and closeEvent test; disabling the
// buttons shows it to the user. Each call must be paired with PHabilitaBotoes.
void TFRlGConta::PDesabilitaBotoes()
{
  m_ocupado = true;
  BtImprimir->setEnabled(false);
  BtLimpar->setEnabled(false);
  btnExportarExcel->setEnabled(false);
}

// Ends the busy state. If a run skipped this call, closeEvent would go on refusing to close the
// window.
void TFRlGConta::PHabilitaBotoes()
{
  m_ocupado = false;
  BtImprimir->setEnabled(true);
  BtLimpar->setEnabled(true);
  btnExportarExcel->setEnabled(true);
}

void TFRlGConta::PIniciaBarra(int maximo)
{
  // With a minimum and maximum of 0, a QProgressBar shows an endless busy animation. An empty
  // dataset therefore gets a maximum of 1.
  Barra->setMaximum(std::max(maximo, 1));
  Barra->setValue(0);
}

// Calls beyond the maximum do nothing, so the gathering and printing steps need not match the
// announced count exactly.
void TFRlGConta::avancaBarra()
{
  if (Barra->value() < Barra->maximum()) Barra->setValue(Barra->value() + 1);
}

// Validates, lets the user choose the output in the print dialog, gathers the data into cdsTemp
// and prints from it. The dialog's answer is read from the global OpcaoImpressao: "C" leaves
// before anything is disabled, and "V" turns the preview on.
void TFRlGConta::BtImprimirClick()
{
  if (m_ocupado || !FValidaFiltros()) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    Barra->setValue(0);
    return;
  }
  PDesabilitaBotoes();
  try {
    TDadosMemoria cdsTemp;
    TSaldoGeralContas g(FConexao);
    g.PIniciaBarra = [this](int m) { PIniciaBarra(m); };
    g.PAvancaBarra = [this] { avancaBarra(); };
    // Read once, so that the gathering and the printing use the same report type.
    const bool sintetico = RGTipoRel->checkedId() == 0;
    {
      // The inner block limits the wait cursor to the gathering; it is gone before the document
      // begins.
      TCursorEspera espera;
      if (sintetico) g.PGeraSintetico(filtro(), cdsTemp);
      else g.PGeraAnalitico(filtro(), cdsTemp);
    }
    PFRLGCONTA->SetPreview(OpcaoImpressao == u"V");
    PFRLGCONTA->PageHeader = true;
    // The print engine lives as long as the window, so the header is emptied to drop what an
    // earlier run left in it.
    PFRLGCONTA->HeaderData = THeaderData();
    PFRLGCONTA->HeaderData.Left2 = NomeFilialAtual;
    PFRLGCONTA->HeaderData.Left3 = TituloSistema;
    TImpressaoSaldoGeral imp(FConexao);
    imp.PAvancaBarra = [this] { avancaBarra(); };
    // The bar starts again here: the gathering used it first, and now it counts the records to
    // print.
    PIniciaBarra(cdsTemp.RecordCount());
    const TOpcoesImpressaoSaldoGeral o = opcoesImpressao();
    FConfiguraImpressao(PFRLGCONTA.get(), QString::fromLatin1(kChaveAcesso));
    // If the document does not begin, nothing is printed, yet the buttons and the bar are still
    // restored below.
    if (PFRLGCONTA->BeginDoc()) {
      if (sintetico) imp.PImprimeSintetico(PFRLGCONTA.get(), cdsTemp, o);
      else imp.PImprimeAnalitico(PFRLGCONTA.get(), cdsTemp, o);
      PFRLGCONTA->NewPage();
      PFRLGCONTA->EndDoc();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // The buttons come back also after a failed print.
  PHabilitaBotoes();
  Barra->setValue(0);
}

// Gathers the same data as the print, then reshapes cdsTemp into exportacao, from which the
// spreadsheet is written. The bar starts again for each stage.
void TFRlGConta::btnExportarExcelClick()
{
  if (m_ocupado || !FValidaFiltros()) return;
  PDesabilitaBotoes();
  try {
    TDadosMemoria cdsTemp, exportacao;
    TSaldoGeralContas g(FConexao);
    g.PIniciaBarra = [this](int m) { PIniciaBarra(m); };
    g.PAvancaBarra = [this] { avancaBarra(); };
    const bool sintetico = RGTipoRel->checkedId() == 0;
    if (sintetico) g.PGeraSintetico(filtro(), cdsTemp);
    else g.PGeraAnalitico(filtro(), cdsTemp);
    const TOpcoesImpressaoSaldoGeral o = opcoesImpressao();
    TExportaSaldoGeral ex(FConexao);
    ex.PAvancaBarra = [this] { avancaBarra(); };
    PIniciaBarra(cdsTemp.RecordCount());
    ex.PMontaDadosExcel(cdsTemp, exportacao, sintetico, o);
    TClassGeraRelatorioExcel gerador;
    TExportaSaldoGeral::PPreparaGerador(
      gerador, exportacao, sintetico, o,
      TExportaSaldoGeral::FTitulos(sintetico, o, NomeFilialAtual, QDateTime::currentDateTime(), TituloSistema, UsuarioAtual));
    PIniciaBarra(exportacao.RecordCount());
    QString arquivo;
    gerador.GerarRelatorio(false, arquivo, [this] {
      // Lets the window repaint while the file is written. User events get through as well, and
      // m_ocupado makes a second print, export or close request have no effect.
      QApplication::processEvents();
      avancaBarra();
      return true;
    });
    // The path is filled in by the generator; while it is empty, no success message appears.
    if (!arquivo.isEmpty())
      TMessageUtil::FInformacao(QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + arquivo);
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r") + e.mensagem() +
                        QLatin1Char('\n') + e.nomeClasse());
  }
  PHabilitaBotoes();
  Barra->setValue(0);
}

// Returns the filters to their starting values. The radio buttons are set by code, which fires no
// idClicked, so each handler is called right after its group. RGTipoRel comes before Configurar
// because ConfigurarClick reads the report type to enable IncluirVdVista.
void TFRlGConta::PLimpaFiltros()
{
  CodEmpresa1->clear();
  CodEmpresa2->clear();
  DataIni->clear();
  DataFim->clear();
  RGTipoRel->button(0)->setChecked(true);
  RGTipoRelClick();
  PagEmi->button(1)->setChecked(true);
  PagEmiClick();
  Configurar->button(2)->setChecked(true);
  ConfigurarClick();
  // Reaches each check box of the window, including SubContas, which starts checked and is set
  // again below. The account items are not QCheckBox widgets; ConfigurarClick has already rebuilt
  // them unmarked.
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
  chkContaFixa->setEnabled(false);
  chkContaVariavel->setEnabled(false);
  SubContas->setChecked(true);
  Barra->setValue(0);
  TMessageUtil::PFoco(CodEmpresa1);
}

// Without a registered opener the button does nothing.
void TFRlGConta::CadPrevClick()
{
  if (rgc_abridorCadPrev()) rgc_abridorCadPrev()(this);
}

void TFRlGConta::btnUnivTreinamentoClick()
{
  // Only a web address (http or https) is opened, never a program or a local file.
  if (!FAbreVideoTreinamento(FConexao, QStringLiteral("RLGCONTA")))
    TMessageUtil::FAlerta(QStringLiteral("Falha ao abrir a URL da explicação do relatório.\r") +
                          QStringLiteral("Endereço inválido: ") +
                          FUrlVideoTreinamento(FConexao, QStringLiteral("RLGCONTA")).trimmed());
}

// Puts the stored options back, calling the handlers whose effects later steps depend on. Accounts
// marked by hand are not stored; only marks that follow from the type, DRE or select-all boxes
// come back.
void TFRlGConta::PRestauraOpcoes()
{
  RlGConta::TOpcoesLembradas o;
  try {
    o.ler(TIniArquivo(caminhoIni()));
  } catch (const EErro&) {
    // If the file cannot be read, the window keeps its starting values.
    return;
  }
  // In the stored order, each with the effect of the user's action.
  chkContaFixa->setChecked(o.chkContaFixa);
  chkContaVariavel->setChecked(o.chkContaVariavel);
  chkImprimirTipoDespesa->setChecked(o.chkImprimirTipoDespesa);
  CodEmpresa1->setText(o.CodEmpresa1);
  CodEmpresa2->setText(o.CodEmpresa2);
  // button() returns null for an unknown id, so an out-of-range number in the file leaves the
  // current choice. The other groups below are guarded the same way.
  if (QAbstractButton* b = Configurar->button(o.Configurar)) b->setChecked(true);
  // Rebuilds the list without marks and unchecks SelecionarTodos, so anything that marks accounts
  // has to come after it.
  ConfigurarClick();
  // The two boxes were set above without a click, so their marks are applied here, and only for
  // debits, where they are enabled.
  if (o.Configurar == 0 && (o.chkContaFixa || o.chkContaVariavel)) chkContaFixaClick();
  if (QAbstractButton* b = ContaCaixa->button(o.ContaCaixa)) b->setChecked(true);
  // isVisible is true only while the window itself is shown, which holds because the restore runs
  // from showEvent, after PCarregaContasDRE has shown or hidden the box.
  ContDRE->setChecked(o.ContDRE && ContDRE->isVisible());
  if (ContDRE->isChecked()) PMarcaContasDRE(true);
  DataFim->setText(o.DataFim);
  DataIni->setText(o.DataIni);
  if (QAbstractButton* b = ImpPrevPag->button(o.ImpPrevPag)) b->setChecked(true);
  // With "Débito" stored, ConfigurarClick has disabled this box, and a stored check is dropped.
  IncluirVdVista->setChecked(o.IncluirVdVista && IncluirVdVista->isEnabled());
  if (QAbstractButton* b = PagEmi->button(o.PagEmi)) b->setChecked(true);
  PagEmiClick();
  // PagEmiClick has put ContaCaixa back to 0 for a search by emission, so a stored 1 holds only
  // together with PagEmi 0.
  if (QAbstractButton* b = ContaCaixa->button(o.ContaCaixa)) b->setChecked(PagEmi->checkedId() == 0 || o.ContaCaixa == 0);
  if (QAbstractButton* b = rgrOrdem->button(o.rgrOrdem)) b->setChecked(true);
  if (QAbstractButton* b = RGTipoRel->button(o.RGTipoRel)) b->setChecked(true);
  RGTipoRelClick();
  // Runs after the type and DRE marks, so a stored select-all prevails over them.
  SelecionarTodos->setChecked(o.SelecionarTodos);
  if (o.SelecionarTodos) SelecionarTodosClick();
  SubContas->setChecked(o.SubContas);
  // Comes after RGTipoRelClick, which disables the box for the analytic report; a stored check is
  // then ignored.
  TContaCxa->setChecked(o.TContaCxa && TContaCxa->isEnabled());
}

// Collects the state of the controls when the window closes, as the counterpart of
// PRestauraOpcoes. An option added to one must be added to the other. Radio groups are stored by
// button id.
void TFRlGConta::PGravaOpcoes()
{
  RlGConta::TOpcoesLembradas o;
  o.chkContaFixa = chkContaFixa->isChecked();
  o.chkContaVariavel = chkContaVariavel->isChecked();
  o.chkImprimirTipoDespesa = chkImprimirTipoDespesa->isChecked();
  o.CodEmpresa1 = CodEmpresa1->text();
  o.CodEmpresa2 = CodEmpresa2->text();
  o.Configurar = Configurar->checkedId();
  o.ContaCaixa = ContaCaixa->checkedId();
  o.ContDRE = ContDRE->isChecked();
  o.DataFim = DataFim->text();
  o.DataIni = DataIni->text();
  o.ImpPrevPag = ImpPrevPag->checkedId();
  o.IncluirVdVista = IncluirVdVista->isChecked();
  o.PagEmi = PagEmi->checkedId();
  o.rgrOrdem = rgrOrdem->checkedId();
  o.RGTipoRel = RGTipoRel->checkedId();
  o.SelecionarTodos = SelecionarTodos->isChecked();
  o.SubContas = SubContas->isChecked();
  o.TContaCxa = TContaCxa->isChecked();
  try {
    TIniArquivo ini(caminhoIni());
    o.gravar(ini);
    ini.UpdateFile();
  } catch (const EErro&) {
    // The options are a convenience: a file that cannot be written is left as it was.
  }
}
