/*
 * Builds the paid-accounts report window in code, checks its filters and runs one query whose rows
 * go either to the printer or preview or to an Excel file. Both buttons pass through
 * preparaConsulta, which validates the fields, freezes them in m_filtro and opens QueryPagos; the
 * printing and export classes then walk that query. The flags m_ocupado and m_interromper tie the
 * run to the keyboard and the close button: events are processed between rows, so the window stays
 * reachable while a run uses its members. Field texts and a few check boxes survive between
 * openings in an INI file.
 */
#include "payables/queries/URelatPagos.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/URolagemCampos.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UExportaRelatPagos.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

// Points to the window constructed last; null when that one has been destroyed.
TRelatPagos* RelatPagos = nullptr;

namespace {

// The object name is more than a label: restauraOpcoes and gravaOpcoes find the fields by it
// through findChild, so renaming one also changes its key in the INI file. The parent owns the
// control.
QLineEdit* rpEdit(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  return e;
}

TComboLookup* rpLista(QWidget* pai, const char* nome)
{
  auto* l = new TComboLookup(pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

// Only digits are typed into a code.
void rpSoDigitos(QLineEdit* e)
{
  // textEdited fires for the user's typing only, so the setText inside does not call this again
  // and codes written by the program pass unfiltered. The comparison spares a needless setText,
  // which would send the cursor to the end of the field.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString d = pgDigitos(t);
    if (d != t) e->setText(d);
  });
}

// A radio group: the items in order, the first checked.
QGroupBox* rpGrupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, QButtonGroup*& grupo)
{
  // The id of each button is its position in `itens`, so checkedId() can be compared with the
  // constants of the query and print classes; reordering the texts changes the meaning of the ids.
  // The list needs at least one item, as button 0 is checked at the end. `grupo` is handed back
  // through the reference and belongs to the box.
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QString::fromLatin1(nome));
  auto* l = new QVBoxLayout(g);
  grupo = new QButtonGroup(g);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  grupo->button(0)->setChecked(true);
  return g;
}

// Judged by the digits, because a field holding nothing but its separators still has a text.
bool rpDataVazia(const QLineEdit* e) { return pgDigitos(e->text()).isEmpty(); }

// Text that is not a full dd/MM/yyyy date gives an invalid QDate, which the callers test with
// isValid().
QDate rpData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

// `sql` must contain the parameter :V; the typed value is bound to it and never joined to the
// statement. One row is enough for true.
bool rpExiste(TConexaoBanco* cn, const QString& sql, const QString& valor)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName("V").setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// Stored properties: the control's name, "_" and the property.
const char* const kRpTextos[] = {"Codbanco", "CodCC",     "CodEmpresa1", "CodEmpresa2", "CodForma",  "CodFornec",
                                 "CodMoeda", "CodTipoFor", "ContaCxFim", "ContaCxIni",  "DataFim",   "DataIni",
                                 "EmissaoFim", "EmissaoIni", "mskVencimentoIni", "mskVencimentoFim", "NumDoc",
                                 "NumDocPgto"};
// Each name has to match an object name set in montaTela; a name that is not found is skipped
// silently. The "Visualizar" boxes and the radio groups are in neither list, so they start from
// their defaults at each opening.
const char* const kRpMarcas[] = {"BoxChequesPre", "CkSeleciona", "ConsEst"};

} // namespace

// The order matters: the lists must exist before they are filled, and checking a radio button from
// code emits no idClicked, so the two click handlers are called by hand to bring the dependent
// controls into line. rgTotalizClick comes last because it decides on rgOrdena from both the
// totals and the report type.
TRelatPagos::TRelatPagos(QWidget* pai)
  : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()), QueryPagos(std::make_unique<TConsulta>(conexao())),
    PFRelPg(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("RelatPagos"));
  setWindowTitle(QStringLiteral("Relatório de Contas Pagas"));
  montaTela();
  carregaListas();
  TipoRelClick();
  rgTotalizClick();
  RgConsideraContaCaixa->setEnabled(false);
  RelatPagos = this;
}

TRelatPagos::~TRelatPagos()
{
  // A window created later may already have taken the pointer over; only the one it points to may
  // clear it.
  if (RelatPagos == this) RelatPagos = nullptr;
}

// `r` is the running grid row, shared by reference with the helper lambdas. Only the last widget
// of a row is added with r++, so a control inserted in the middle of a row must leave `r` alone.
// The signals are connected at the end, when every control they touch exists.
void TRelatPagos::montaTela()
{
  auto* principal = new QVBoxLayout(this);
  // The fields scroll inside the window when the working area is lower than
  // they are: the buttons below them stay in sight.
  auto* rolagem = new TRolagemCampos(this);
  auto* painel = new QWidget(rolagem);
  painel->setObjectName(QStringLiteral("PainelCampos"));
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(0, 0, 0, 0);
  rolagem->setWidget(painel);
  principal->addWidget(rolagem, 1);
  int r = 0;
  // The widgets are created on the window, but adding them to the grid makes them children of the
  // scrolled panel. findChild still reaches them, since it searches recursively.
  const auto rotulo = [&](const QString& t) { g->addWidget(new QLabel(t, this), r, 0); };

  rotulo(QStringLiteral("Filial"));
  PainelFiliais = new QWidget(this);
  {
    auto* h = new QHBoxLayout(PainelFiliais);
    h->setContentsMargins(0, 0, 0, 0);
    CodEmpresa1 = rpEdit(PainelFiliais, "CodEmpresa1", 2);
    MostraFilial1 = rpLista(PainelFiliais, "MostraFilial1");
    CodEmpresa2 = rpEdit(PainelFiliais, "CodEmpresa2", 2);
    MostraFilial2 = rpLista(PainelFiliais, "MostraFilial2");
    h->addWidget(CodEmpresa1);
    h->addWidget(MostraFilial1);
    h->addWidget(new QLabel(QStringLiteral(" a "), PainelFiliais));
    h->addWidget(CodEmpresa2);
    h->addWidget(MostraFilial2);
  }
  // The range panel and the single-branch label share this cell; carregaListas leaves just one of
  // them visible.
  g->addWidget(PainelFiliais, r, 1, 1, 3);
  LbFilialUnica = new QLabel(this);
  LbFilialUnica->setObjectName(QStringLiteral("LbFilialUnica"));
  LbFilialUnica->setVisible(false);
  g->addWidget(LbFilialUnica, r++, 1, 1, 3);

  rotulo(QStringLiteral("Fornecedor"));
  CodFornec = rpEdit(this, "CodFornec", 6);
  MostraFornec = rpEdit(this, "MostraFornec", 50);
  // The supplier name is derived from the code and never typed, so the field takes neither input
  // nor focus and Tab passes over it.
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  g->addWidget(CodFornec, r, 1);
  g->addWidget(MostraFornec, r++, 2, 1, 2);

  rotulo(QStringLiteral("Tipo de Documento"));
  TipoDocto = new QListWidget(this);
  TipoDocto->setObjectName(QStringLiteral("TipoDocto"));
  TipoDocto->setFlow(QListView::TopToBottom);
  TipoDocto->setWrapping(true);
  TipoDocto->setMaximumHeight(80);
  CkSeleciona = new QCheckBox(QStringLiteral("Selecionar Todos"), this);
  CkSeleciona->setObjectName(QStringLiteral("CkSeleciona"));
  g->addWidget(TipoDocto, r, 1, 1, 2);
  g->addWidget(CkSeleciona, r++, 3);

  // Adds one row made of a code field and its list. The member pointers are passed by reference
  // and receive the new controls; the list's contents come later, from carregaListas, and the link
  // between the two from pgLigaCodigoLista.
  const auto codigoLista = [&](const QString& texto, QLineEdit*& codigo, const char* nomeCod, int tam,
                               TComboLookup*& lista, const char* nomeLista, bool digitos) {
    rotulo(texto);
    codigo = rpEdit(this, nomeCod, tam);
    if (digitos) rpSoDigitos(codigo);
    lista = rpLista(this, nomeLista);
    g->addWidget(codigo, r, 1);
    g->addWidget(lista, r++, 2, 1, 2);
  };
  codigoLista(QStringLiteral("Tipo de Fornecedor"), CodTipoFor, "CodTipoFor", 3, MostraTipoFor, "MostraTipoFor", true);
  codigoLista(QStringLiteral("Moeda"), CodMoeda, "CodMoeda", 2, MostraMoeda, "MostraMoeda", true);
  codigoLista(QStringLiteral("Forma Pagamento"), CodForma, "CodForma", 2, MostraForma, "MostraForma", true);
  codigoLista(QStringLiteral("Banco"), Codbanco, "Codbanco", 4, MostraBanco, "MostraBanco", true);
  // These three are not built by codigoLista, so their digit filter is connected here.
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec}) rpSoDigitos(e);

  rotulo(QStringLiteral("Conta Caixa"));
  {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    ContaCxIni = new QLineEdit(w);
    ContaCxIni->setObjectName(QStringLiteral("ContaCxIni"));
    // Two, two and three digits. The text of a masked field keeps its dots even when nothing is
    // typed, so the account is read through pgDigitos everywhere: "01.02.003" becomes "0102003".
    ContaCxIni->setInputMask(QStringLiteral("99.99.999;_"));
    MostraCCIni = rpLista(w, "MostraCCIni");
    ContaCxFim = new QLineEdit(w);
    ContaCxFim->setObjectName(QStringLiteral("ContaCxFim"));
    ContaCxFim->setInputMask(QStringLiteral("99.99.999;_"));
    MostraCCFim = rpLista(w, "MostraCCFim");
    h->addWidget(ContaCxIni);
    h->addWidget(MostraCCIni);
    h->addWidget(new QLabel(QStringLiteral(" a "), w));
    h->addWidget(ContaCxFim);
    h->addWidget(MostraCCFim);
    g->addWidget(w, r++, 1, 1, 3);
  }
  rotulo(QStringLiteral("Considerar a Conta Caixa da"));
  RgConsideraContaCaixa = rpGrupo(this, "RgConsideraContaCaixa", QString(),
                                  {QStringLiteral("Entrada do documento"), QStringLiteral("Liquidação")},
                                  GrConsideraContaCaixa);
  g->addWidget(RgConsideraContaCaixa, r++, 1, 1, 3);

  rotulo(QStringLiteral("Centro Custo"));
  CodCC = rpEdit(this, "CodCC", 7);
  pgMaiusculas(CodCC);
  MostraCC = rpLista(this, "MostraCC");
  g->addWidget(CodCC, r, 1);
  g->addWidget(MostraCC, r++, 2, 1, 2);

  const auto periodo = [&](const QString& texto, QLineEdit*& ini, const char* nIni, QLineEdit*& fim, const char* nFim) {
    rotulo(texto);
    ini = pgEditData(this, nIni);
    fim = pgEditData(this, nFim);
    g->addWidget(ini, r, 1);
    g->addWidget(new QLabel(QStringLiteral(" a "), this), r, 2);
    g->addWidget(fim, r++, 3);
  };
  periodo(QStringLiteral("Pagos de"), DataIni, "DataIni", DataFim, "DataFim");
  periodo(QStringLiteral("Emitidos em"), EmissaoIni, "EmissaoIni", EmissaoFim, "EmissaoFim");
  periodo(QStringLiteral("Vencidos de"), mskVencimentoIni, "mskVencimentoIni", mskVencimentoFim, "mskVencimentoFim");

  rotulo(QStringLiteral("Nº Docto Pagto"));
  NumDocPgto = rpEdit(this, "NumDocPgto", 15);
  g->addWidget(NumDocPgto, r++, 1);
  rotulo(QStringLiteral("Nº Docto:"));
  NumDoc = rpEdit(this, "NumDoc", 15);
  g->addWidget(NumDoc, r++, 1);
  ConsEst = new QCheckBox(QStringLiteral("Considerar Estornos"), this);
  ConsEst->setObjectName(QStringLiteral("ConsEst"));
  BoxChequesPre = new QCheckBox(QStringLiteral("Incluir Cheques Pré-Datados"), this);
  BoxChequesPre->setObjectName(QStringLiteral("BoxChequesPre"));
  g->addWidget(ConsEst, r, 1);
  g->addWidget(BoxChequesPre, r++, 2, 1, 2);

  auto* visu = new QGroupBox(QStringLiteral("Visualizar "), this);
  visu->setObjectName(QStringLiteral("Visualizar"));
  {
    auto* l = new QVBoxLayout(visu);
    chkVisuHist = new QCheckBox(QStringLiteral("Históricos"), visu);
    chkVisuHist->setObjectName(QStringLiteral("chkVisuHist"));
    chkVisuObs = new QCheckBox(QStringLiteral("Observações"), visu);
    chkVisuObs->setObjectName(QStringLiteral("chkVisuObs"));
    chkContaCaixa = new QCheckBox(QStringLiteral("Contas Caixa"), visu);
    chkContaCaixa->setObjectName(QStringLiteral("chkContaCaixa"));
    l->addWidget(chkVisuHist);
    l->addWidget(chkVisuObs);
    l->addWidget(chkContaCaixa);
  }
  rgTotaliz = rpGrupo(this, "rgTotaliz", QStringLiteral("Totalização"),
                      {QStringLiteral("&Nenhuma"), QStringLiteral("Por &Dia"), QStringLiteral("Por &Fornecedor"),
                       QStringLiteral("Por &Mês")},
                      GrTotaliz);
  rgOrdena = rpGrupo(this, "rgOrdena", QStringLiteral("Ordernar por Data"),
                     {QStringLiteral("Liquidação"), QStringLiteral("Vencimento")}, GrOrdena);
  TipoRel = rpGrupo(this, "TipoRel", QStringLiteral("Tipo de Relatório"),
                    {QStringLiteral("&Analítico"), QStringLiteral("Sin&tético"), QStringLiteral("&Resumido")}, GrTipoRel);
  {
    // The output options in a column beside the filters: the whole form fits
    // a laptop screen without scrolling.
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("PainelOpcoes"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : {static_cast<QWidget*>(visu), rgTotaliz, rgOrdena, TipoRel}) v->addWidget(x);
    v->addStretch(1);
    // Spans the rows 0 to r - 1 in the fifth column, so it has to come after the last filter row;
    // a row added below this point would not be covered.
    g->addWidget(w, 0, 4, r, 1);
  }
  {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    BtImp = pgBotao(w, QStringLiteral("&Imprimir"), "BtImp");
    btnExportarExcel = pgBotao(w, QStringLiteral("E&xportar"), "btnExportarExcel");
    BtLimpoa = pgBotao(w, QStringLiteral("&Limpar"), "BtLimpoa");
    BtLimpoa->setToolTip(QStringLiteral("Limpa todos os campos"));
    BtSair = pgBotao(w, QStringLiteral("&Sair"), "BtSair");
    for (QPushButton* b : {BtImp, btnExportarExcel, BtLimpoa, BtSair}) h->addWidget(b);
    principal->addWidget(w);
  }
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  principal->addWidget(Barra);

  connect(BtImp, &QPushButton::clicked, this, &TRelatPagos::BtImpClick);
  connect(btnExportarExcel, &QPushButton::clicked, this, &TRelatPagos::btnExportarExcelClick);
  connect(BtLimpoa, &QPushButton::clicked, this, &TRelatPagos::BtLimpoaClick);
  connect(BtSair, &QPushButton::clicked, this, &TRelatPagos::close);
  connect(CkSeleciona, &QCheckBox::clicked, this, &TRelatPagos::CkSelecionaClick);
  connect(GrTipoRel, &QButtonGroup::idClicked, this, &TRelatPagos::TipoRelClick);
  connect(GrTotaliz, &QButtonGroup::idClicked, this, &TRelatPagos::rgTotalizClick);
  // textChanged also fires for setText, so the name follows a code that is restored, padded or
  // cleared by the program. The old name goes first: "00012" leaves the field blank, and the
  // lookup runs only at six characters, as with "000123".
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    MostraFornec->clear();
    if (t.trimmed().size() != 6) return;
    if (m_dm2->FLocalizaFornecedor(t.trimmed()))
      MostraFornec->setText(m_dm2->Fornece().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  });
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, {}, avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, {}, avanca);
  pgLigaCodigoLista(this, CodTipoFor, MostraTipoFor, {}, avanca);
  pgLigaCodigoLista(this, CodMoeda, MostraMoeda, {}, avanca);
  pgLigaCodigoLista(this, CodForma, MostraForma, {}, avanca);
  pgLigaCodigoLista(this, Codbanco, MostraBanco, {}, avanca);
  pgLigaCodigoLista(this, CodCC, MostraCC, {}, avanca);
  // Besides moving on, choosing an account may enable or disable the group that tells which
  // document's account counts, so that is worked out before the focus moves.
  pgLigaContaCaixa(this, ContaCxIni, MostraCCIni, [this] {
    atualizaConsideraConta();
    focusNextChild();
  });
  pgLigaContaCaixa(this, ContaCxFim, MostraCCFim, [this] {
    atualizaConsideraConta();
    focusNextChild();
  });
}

void TRelatPagos::carregaListas()
{
  TConexaoBanco* cn = conexao();
  // The branches are ordered by code and not by name because FFiltro takes the first and the last
  // item as the ends of a range left blank.
  pgEncheLista(cn, MostraFilial1, "SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA", "CODEMPRESA",
               "NOMEEMPRESA");
  pgEncheLista(cn, MostraFilial2, "SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA", "CODEMPRESA",
               "NOMEEMPRESA");
  pgEncheLista(cn, MostraTipoFor, "SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY DESCTIPO", "CODTIPO", "DESCTIPO");
  pgEncheLista(cn, MostraMoeda, "SELECT CODMOEDA, DESCRICAO FROM IDENMOE ORDER BY CODMOEDA", "CODMOEDA", "DESCRICAO");
  pgEncheLista(cn, MostraForma, "SELECT CODFORMA, DESCFORMA FROM FORPGTO ORDER BY DESCFORMA", "CODFORMA", "DESCFORMA");
  pgEncheLista(cn, MostraBanco, "SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY NOMEBANCO", "CODBANCO", "NOMEBANCO");
  pgEncheLista(cn, MostraCC, "SELECT CENTROCUSTO, DESCRICAO FROM CENTROCUSTO ORDER BY DESCRICAO", "CENTROCUSTO",
               "DESCRICAO");
  // Seven single-character wildcards: only accounts of exactly seven characters are offered, the
  // number of digits the field mask holds. Shorter, higher-level accounts stay out.
  const QString contas = QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CONTACX LIKE '_______' "
                                        "ORDER BY DESCRICAO");
  pgEncheLista(cn, MostraCCIni, contas, "CONTACX", "DESCRICAO");
  pgEncheLista(cn, MostraCCFim, contas, "CONTACX", "DESCRICAO");
  TipoDocto->clear();
  TConsulta q(cn);
  q.setSQL("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY DESCTIPO");
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // FFiltro gets the type back from the first two characters of this text, so "CH - ..." yields
    // "CH". The code must stay at the front when the wording changes.
    auto* item = new QListWidgetItem(q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") +
                                       q.Fields(1).AsString().trimmed(),
                                     TipoDocto);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows its check box only once it has a check state, so the unchecked state is
    // set explicitly.
    item->setCheckState(Qt::Unchecked);
  }
  // One branch: its name instead of the range.
  if (MostraFilial1->count() == 1) {
    // From here on the hidden code fields no longer count: FValidaFilial accepts them unread and
    // FFiltro takes both ends of the range from the list's single item.
    m_filialUnica = true;
    PainelFiliais->setVisible(false);
    LbFilialUnica->setText(MostraFilial1->itemText(0));
    LbFilialUnica->setVisible(true);
  }
  TConsulta p(cn);
  p.setSQL("SELECT * FROM PARACAD");
  p.Open();
  // Without this column both lists stay enabled. With it, only "S" keeps them open; an empty table
  // or another value disables them and leaves the typed codes as the way to choose a branch.
  if (TCampo* c = p.FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    const bool abre = !p.IsEmpty() && c->AsString().trimmed() == QLatin1String("S");
    MostraFilial1->setEnabled(abre);
    MostraFilial2->setEnabled(abre);
  }
}

void TRelatPagos::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Runs once, at the first show made by the program; spontaneous events come from the window
  // system, for example when a minimized window returns. The default position is set before
  // restauraOpcoes so that a stored position can override it.
  if (!m_restaurado && !evento->spontaneous()) {
    m_restaurado = true;
    PPosicionaJanelaCadastro(this);
    restauraOpcoes();
    if (!m_filialUnica) TMessageUtil::PFoco(CodEmpresa1);
    else TMessageUtil::PFoco(CodFornec);
  }
}

// A key missing from the file leaves its control as it is, so a first run without a file keeps the
// defaults. Setting the texts fires textChanged, which for instance looks the supplier's name up
// again.
void TRelatPagos::restauraOpcoes()
{
  QSettings ini(FPastaPrograma() + QString::fromLatin1(kArquivoOpcoes), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("RelPagos"));
  for (const char* nome : kRpTextos) {
    const QString chave = QString::fromLatin1(nome) + QStringLiteral("_Text");
    if (!ini.contains(chave)) continue;
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setText(ini.value(chave).toString());
  }
  for (const char* nome : kRpMarcas) {
    const QString chave = QString::fromLatin1(nome) + QStringLiteral("_Checked");
    if (!ini.contains(chave)) continue;
    if (auto* c = findChild<QCheckBox*>(QString::fromLatin1(nome))) c->setChecked(ini.value(chave).toString() == u"1");
  }
  // setChecked emits no clicked signal, so the document types are ticked by calling the handler.
  // Nothing is needed for an unchecked box, as carregaListas left every type unticked.
  if (CkSeleciona->isChecked()) CkSelecionaClick();
  if (ini.contains(QStringLiteral("NormPos"))) {
    const QStringList p = ini.value(QStringLiteral("NormPos")).toString().split(QLatin1Char(','));
    // Four numbers are expected: left, top, right and bottom. Only the corner is used, so
    // "100,80,900,680" moves the window to 100,80 and leaves its size alone.
    if (p.size() == 4) move(p[0].toInt(), p[1].toInt());
  }
  // The restored accounts may have selected something in their lists, so the dependent group is
  // evaluated after all the texts are in place.
  atualizaConsideraConta();
}

void TRelatPagos::gravaOpcoes()
{
  QSettings ini(FPastaPrograma() + QString::fromLatin1(kArquivoOpcoes), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("RelPagos"));
  for (const char* nome : kRpTextos)
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome)))
      ini.setValue(QString::fromLatin1(nome) + QStringLiteral("_Text"), e->text());
  for (const char* nome : kRpMarcas)
    if (auto* c = findChild<QCheckBox*>(QString::fromLatin1(nome)))
      ini.setValue(QString::fromLatin1(nome) + QStringLiteral("_Checked"), c->isChecked() ? "1" : "0");
  // Of the window values written from here on, restauraOpcoes reads back only NormPos.
  ini.setValue(QStringLiteral("FormVersion"), 0);
  ini.setValue(QStringLiteral("Flags"), 0);
  ini.setValue(QStringLiteral("ShowCmd"), 1);
  ini.setValue(QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
  const QRect g = geometry();
  // QRect::right() is left + width - 1, so one is added to store the outer edge: a window at 100
  // that is 800 wide has right() 899 and is stored as 900. The bottom is treated the same way.
  ini.setValue(QStringLiteral("NormPos"),
               QStringLiteral("%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.right() + 1).arg(g.bottom() + 1));
  ini.setValue(QStringLiteral("PixelsPerInch"), logicalDpiX());
  ini.setValue(QStringLiteral("Visible"), 0);
}

// While a run is active the close is refused, because the code further up the call stack still
// uses the query, the printer and the progress bar owned by this window. The options are saved
// only when the window really closes.
void TRelatPagos::closeEvent(QCloseEvent* evento)
{
  if (m_ocupado) {
    // A run in progress: only a stop is asked for, between two rows.
    m_interromper = 1;
    evento->ignore();
    return;
  }
  gravaOpcoes();
  TFrmBasico::closeEvent(evento);
}

// Returns true in both cases, as the key is dealt with here. During a run it only raises the flag
// that verificaInterrupcao looks at; otherwise it closes the window and so saves the options.
bool TRelatPagos::FTeclaEsc()
{
  if (m_ocupado) {
    Barra->setVisible(false);
    m_interromper = 1;
    return true;
  }
  close();
  return true;
}

// Pairs each list with the field holding its code. eventFilter and FTeclaEnter both walk these
// pairs, so a new list needs an entry here to get the Esc and Enter behaviour.
QList<QPair<TComboLookup*, QLineEdit*>> TRelatPagos::listas() const
{
  return {{MostraFilial1, CodEmpresa1}, {MostraFilial2, CodEmpresa2}, {MostraTipoFor, CodTipoFor},
          {MostraMoeda, CodMoeda},      {MostraForma, CodForma},      {MostraBanco, Codbanco},
          {MostraCC, CodCC},            {MostraCCIni, ContaCxIni},    {MostraCCFim, ContaCxFim}};
}

bool TRelatPagos::eventFilter(QObject* alvo, QEvent* evento)
{
  // Esc is the window's own over a dropped-down list too.
  if (pgEventoEsc(evento))
    for (const auto& [lista, codigo] : listas()) {
      // Only an open list is handled here; with all of them closed the event goes on to the base
      // class. The list is closed before the Esc action, which may close the window, and returning
      // true keeps the list from handling the key as well.
      if (!FListaAberta(lista)) continue;
      evento->accept();
      lista->hidePopup();
      FTeclaEsc();
      return true;
    }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TRelatPagos::FTeclaEnter()
{
  // Read before the base handler runs, since that may move the focus and the checks below belong
  // to the field in which Enter was pressed. If that field is refused, the last loop sees whatever
  // control has the focus by then.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodEmpresa1) FValidaFilial(true);
  else if (deixado == CodEmpresa2) FValidaFilial(false);
  else if (deixado == CodFornec) FValidaFornecedor(true);
  else if (deixado == CodTipoFor) FValidaTipoFor();
  else if (deixado == CodMoeda) FValidaMoeda();
  else if (deixado == CodForma) FValidaForma();
  else if (deixado == Codbanco || deixado == MostraBanco) FValidaBanco();
  else if (deixado == CodCC) FValidaCentroCusto();
  else if (deixado == ContaCxIni || deixado == ContaCxFim) {
    // The cast holds because `deixado` was just compared with these two fields.
    FValidaContaCaixa(static_cast<QLineEdit*>(deixado));
    atualizaConsideraConta();
  } else if (deixado == DataIni || deixado == DataFim) {
    FValidaData(DataIni, DataFim, deixado == DataIni, QStringLiteral("A data inicial não pode ser maior que a final."),
                QStringLiteral("Data final não pode ser menor que a inicial."));
  } else if (deixado == EmissaoIni || deixado == EmissaoFim) {
    FValidaData(EmissaoIni, EmissaoFim, deixado == EmissaoIni,
                QStringLiteral("A emissão inicial não pode ser maior que a final."),
                QStringLiteral("Emissao final não pode ser menor que a inicial."));
  }
  // A list reached by Enter while its code is empty drops down.
  for (const auto& [lista, codigo] : listas())
    if (focusWidget() == lista && lista->isEnabled() &&
        (codigo->inputMask().isEmpty() ? codigo->text().trimmed().isEmpty() : pgDigitos(codigo->text()).isEmpty()))
      lista->showPopup();
  return true;
}

void TRelatPagos::atualizaConsideraConta()
{
  // The choice between the entry's and the settlement's account matters only with an account
  // filter, so one selected end of the range is enough to enable it.
  RgConsideraContaCaixa->setEnabled(!MostraCCIni->currentText().isEmpty() || !MostraCCFim->currentText().isEmpty());
}

// Checks one end of the branch range; `primeira` tells which. A blank end passes, as FFiltro
// replaces it with the first or last branch.
bool TRelatPagos::FValidaFilial(bool primeira)
{
  if (m_filialUnica) return true;
  QLineEdit* e = primeira ? CodEmpresa1 : CodEmpresa2;
  if (e->text().trimmed().isEmpty()) return true;
  e->setText(FZeroEsquerda(e->text().trimmed(), 2));
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V"), e->text()))
    return pgRecusa(e, QStringLiteral("Empresa não cadastrada."), true);
  // The codes are compared as text, which gives the numeric order only at equal length: "09" is
  // below "10", but "9" would not be. The padding above sees to that for the field being checked,
  // and FValidaCampos checks both fields in turn.
  const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
  if (!a.isEmpty() && !b.isEmpty() && b < a)
    return pgRecusa(e, QStringLiteral("A segunda filial não pode ser inferior a primeira."), true);
  return true;
}

// With `comEnter`, a blank code opens the supplier search; before a run it passes silently and
// means no supplier filter. A filled code is padded to six digits, so "123" becomes "000123", and
// must exist.
bool TRelatPagos::FValidaFornecedor(bool comEnter)
{
  if (CodFornec->text().trimmed().isEmpty()) {
    if (comEnter) pgPesquisaFornecedor(CodFornec, MostraFornec);
    return true;
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  if (!m_dm2->FLocalizaFornecedor(CodFornec->text())) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  MostraFornec->setText(m_dm2->Fornece().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

bool TRelatPagos::FValidaTipoFor()
{
  if (CodTipoFor->text().trimmed().isEmpty()) return true;
  // Padded to the three digits the lookup expects: "7" becomes "007". The currency, payment form
  // and bank checks follow the same pattern with widths 2, 2 and 4.
  CodTipoFor->setText(FZeroEsquerda(CodTipoFor->text().trimmed(), 3));
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM TIPOFOR WHERE CODTIPO = :V"), CodTipoFor->text()))
    return pgRecusa(CodTipoFor, QStringLiteral("Tipo de fornecedor não cadastrado."), true);
  return true;
}

// Checks one end of a period, and its order against the other end when that one is filled.
// `inicial` selects the end being checked, which is also the one refused, with its own message,
// when the order is wrong: a start of the 10th with an end of the 1st of the same month is refused
// at whichever field was checked.
bool TRelatPagos::FValidaData(QLineEdit* ini, QLineEdit* fim, bool inicial, const QString& msgIni, const QString& msgFim)
{
  QLineEdit* e = inicial ? ini : fim;
  QLineEdit* outra = inicial ? fim : ini;
  // A blank end becomes a far limit and is written into the field, so an untouched period turns
  // into 01/01/1901 to 01/01/2999 instead of an invalid date.
  if (rpDataVazia(e)) e->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
  else e->setText(pgCompletaData(e->text()));
  if (!rpData(e).isValid()) return pgRecusa(e, QStringLiteral("Data inválida."), true);
  // The other end may not have been typed yet, so it is left blank and there is nothing to
  // compare.
  if (rpDataVazia(outra)) return true;
  outra->setText(pgCompletaData(outra->text()));
  if (!rpData(outra).isValid()) return pgRecusa(outra, QStringLiteral("Data inválida."), true);
  if (rpData(ini) > rpData(fim)) return pgRecusa(e, inicial ? msgIni : msgFim, true);
  return true;
}

bool TRelatPagos::FValidaMoeda()
{
  if (CodMoeda->text().trimmed().isEmpty()) return true;
  CodMoeda->setText(FZeroEsquerda(CodMoeda->text().trimmed(), 2));
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM IDENMOE WHERE CODMOEDA = :V"), CodMoeda->text()))
    return pgRecusa(CodMoeda, QStringLiteral("Código de moeda não cadastrado."), true);
  return true;
}

bool TRelatPagos::FValidaForma()
{
  if (CodForma->text().trimmed().isEmpty()) return true;
  CodForma->setText(FZeroEsquerda(CodForma->text().trimmed(), 2));
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM FORPGTO WHERE CODFORMA = :V"), CodForma->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Código da forma não cadastrado."));
    // Unlike the other codes, an unknown payment form is replaced by "01". The result is still
    // false, so a run stops and the user sees the new code before trying again.
    CodForma->setText(QStringLiteral("01"));
    TMessageUtil::PFoco(CodForma);
    return false;
  }
  return true;
}

bool TRelatPagos::FValidaBanco()
{
  if (Codbanco->text().trimmed().isEmpty()) return true;
  Codbanco->setText(FZeroEsquerda(Codbanco->text().trimmed(), 4));
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM BANCOS WHERE CODBANCO = :V"), Codbanco->text()))
    return pgRecusa(Codbanco, QStringLiteral("Banco não cadastrado."), true);
  return true;
}

bool TRelatPagos::FValidaContaCaixa(QLineEdit* conta)
{
  const QString d = pgDigitos(conta->text());
  if (d.isEmpty()) return true;
  // The run's own range ends, written into the fields by an earlier run.
  if ((conta == ContaCxIni && d == u"0000000") || (conta == ContaCxFim && d == u"9999999")) return true;
  // A partly typed account is refused without a query: "01.02" has four digits, and the length
  // test comes first.
  if (d.size() != 7 || !rpExiste(conexao(), QStringLiteral("SELECT 1 FROM PCONTAS WHERE CONTACX = :V"), d))
    return pgRecusa(conta, QStringLiteral("Conta caixa não cadastrada."), true);
  return true;
}

bool TRelatPagos::FValidaCentroCusto()
{
  if (CodCC->text().trimmed().isEmpty()) return true;
  // A cost centre is looked up as typed, without zero padding, because its field is not restricted
  // to digits.
  if (!rpExiste(conexao(), QStringLiteral("SELECT 1 FROM CENTROCUSTO WHERE CENTROCUSTO = :V"), CodCC->text().trimmed()))
    return pgRecusa(CodCC, QStringLiteral("Centro de custo não cadastrado."), true);
  return true;
}

// The chain stops at the first refusal, so the user gets one message at a time. Each period is
// checked twice on purpose: the first call fills a blank start, the second a blank end and then
// compares the two. Once this returns true all six dates are valid, which FFiltro relies on.
bool TRelatPagos::FValidaCampos()
{
  return FValidaFilial(true) && FValidaFilial(false) && FValidaFornecedor(false) && FValidaTipoFor() &&
         FValidaData(DataIni, DataFim, true, QStringLiteral("A data inicial não pode ser maior que a final."),
                     QStringLiteral("Data final não pode ser menor que a inicial.")) &&
         FValidaData(DataIni, DataFim, false, QStringLiteral("A data inicial não pode ser maior que a final."),
                     QStringLiteral("Data final não pode ser menor que a inicial.")) &&
         FValidaData(EmissaoIni, EmissaoFim, true, QStringLiteral("A emissão inicial não pode ser maior que a final."),
                     QStringLiteral("Emissao final não pode ser menor que a inicial.")) &&
         FValidaData(EmissaoIni, EmissaoFim, false, QStringLiteral("A emissão inicial não pode ser maior que a final."),
                     QStringLiteral("Emissao final não pode ser menor que a inicial.")) &&
         FValidaData(mskVencimentoIni, mskVencimentoFim, true,
                     QStringLiteral("O Vencimento inicial não pode ser maior que o final."),
                     QStringLiteral("Vencimento final não pode ser menor que o inicial.")) &&
         FValidaData(mskVencimentoIni, mskVencimentoFim, false,
                     QStringLiteral("O Vencimento inicial não pode ser maior que o final."),
                     QStringLiteral("Vencimento final não pode ser menor que o inicial.")) &&
         FValidaMoeda() && FValidaForma() && FValidaBanco() && FValidaContaCaixa(ContaCxIni) &&
         FValidaContaCaixa(ContaCxFim) && FValidaCentroCusto();
}

QString TRelatPagos::descCentroCusto() const
{
  // Without a code the description is empty, whatever the list shows.
  return CodCC->text().trimmed().isEmpty() ? QString() : MostraCC->currentText().trimmed();
}

// Turns the fields into the query's filter. It expects FValidaCampos to have passed, as the dates
// are converted without another test. It is not const because it may write the ends of the account
// range back into the fields.
TFiltroRelatPagos TRelatPagos::FFiltro()
{
  TFiltroRelatPagos f;
  QString e1 = CodEmpresa1->text().trimmed(), e2 = CodEmpresa2->text().trimmed();
  // A blank start means the first branch and a blank end the last one, so leaving both blank
  // covers the whole list. An empty list leaves the codes empty.
  if (m_filialUnica || e1.isEmpty()) e1 = MostraFilial1->count() ? MostraFilial1->itemData(0).toString() : QString();
  if (m_filialUnica || e2.isEmpty())
    e2 = MostraFilial2->count() ? MostraFilial2->itemData(MostraFilial2->count() - 1).toString() : QString();
  if (m_filialUnica) e2 = e1;
  f.CodEmpresaIni = e1;
  f.CodEmpresaFim = e2;
  f.CodFornec = CodFornec->text().trimmed();
  f.CodTipoFor = CodTipoFor->text().trimmed();
  f.CodMoeda = CodMoeda->text().trimmed();
  f.CodForma = CodForma->text().trimmed();
  f.CodBanco = Codbanco->text().trimmed();
  QString c1 = pgDigitos(ContaCxIni->text()), c2 = pgDigitos(ContaCxFim->text());
  // One account is enough to make a range: with only "01.01.001" typed as the start, the end
  // becomes "9999999" and appears in its field. With both blank nothing is filled in and the
  // filter stays empty. FValidaContaCaixa lets these two limits through on the next run.
  if (!c1.isEmpty() || !c2.isEmpty()) {
    if (c1.isEmpty()) ContaCxIni->setText(c1 = QStringLiteral("0000000"));
    if (c2.isEmpty()) ContaCxFim->setText(c2 = QStringLiteral("9999999"));
  }
  f.ContaCxIni = c1;
  f.ContaCxFim = c2;
  // Id 1 is the second button, "Liquidação".
  f.ContaCaixaLiquidacao = GrConsideraContaCaixa->checkedId() == 1;
  f.CentroCusto = CodCC->text().trimmed();
  f.DataIni = rpData(DataIni);
  f.DataFim = rpData(DataFim);
  f.EmissaoIni = rpData(EmissaoIni);
  f.EmissaoFim = rpData(EmissaoFim);
  f.VencIni = rpData(mskVencimentoIni);
  f.VencFim = rpData(mskVencimentoFim);
  f.NumDocPgto = NumDocPgto->text().trimmed();
  f.NumDoc = NumDoc->text().trimmed();
  // Only ticked types are listed; with none ticked the list stays empty.
  for (int i = 0; i < TipoDocto->count(); ++i)
    if (TipoDocto->item(i)->checkState() == Qt::Checked) f.TiposDocto << TipoDocto->item(i)->text().left(2);
  f.ConsideraEstornos = ConsEst->isChecked();
  f.IncluiCheques = BoxChequesPre->isChecked();
  f.Totalizacao = GrTotaliz->checkedId();
  f.Ordem = GrOrdena->checkedId();
  return f;
}

// These choices affect the layout and not the rows, so they are kept apart from the filter;
// printing and export both use them.
TOpcoesImpressaoRelatPagos TRelatPagos::FOpcoes() const
{
  TOpcoesImpressaoRelatPagos o;
  o.Tipo = GrTipoRel->checkedId();
  o.Historicos = chkVisuHist->isChecked();
  o.Observacoes = chkVisuObs->isChecked();
  o.ContasCaixa = chkContaCaixa->isChecked();
  o.DescCentroCusto = descCentroCusto();
  return o;
}

void TRelatPagos::PMontaSQL()
{
  // The filter is kept in a member so that printing and export work with the values the query was
  // opened with, and not with fields read a second time.
  m_filtro = FFiltro();
  TConsultaRelatPagos::PAbre(*QueryPagos, m_filtro);
}

void TRelatPagos::ficaOcupado()
{
  m_ocupado = true;
  m_interromper = 0;
}

// Undoes everything a run changes. It can be called twice in a row without harm, which happens
// when an error leaves imprime: its guard calls it first and BtImpClick again. The export button
// comes back only without totals, the same rule as in rgTotalizClick.
void TRelatPagos::ficaLivre()
{
  btnExportarExcel->setEnabled(GrTotaliz->checkedId() == TConsultaRelatPagos::kTotNenhuma);
  BtImp->setEnabled(true);
  BtLimpoa->setEnabled(true);
  Barra->setVisible(false);
  Barra->reset();
  m_ocupado = false;
  m_interromper = 0;
}

bool TRelatPagos::FAbortaRelatorio()
{
  return TMessageUtil::FConfirmacao(QStringLiteral("Deseja abortar o processamento do relatório?"));
}

// Called during printing; true means stop. Processing the pending events is what lets an Esc or a
// close request reach the window and set m_interromper to 1. The user then confirms: a yes ends
// the run, a no clears the flag so that the question does not return until a new request.
bool TRelatPagos::verificaInterrupcao()
{
  QCoreApplication::processEvents();
  if (m_interromper != 1) return false;
  if (FAbortaRelatorio()) {
    m_ocupado = false;
    return true;
  }
  m_interromper = 0;
  return false;
}

// Checks, the branch defaults and the query; false (idle again) when there is nothing to do.
bool TRelatPagos::preparaConsulta()
{
  // The busy test comes first because events are processed during a run, so a second call could
  // arrive in the middle of the first and reopen the query being read.
  if (m_ocupado || !FValidaCampos()) return false;
  ficaOcupado();
  // Whatever the query throws, the window is made idle again before the error goes on to the
  // button handler, which shows it. The wait cursor lives only inside this block and is gone
  // before any message appears.
  try {
    TCursorEspera espera;
    PMontaSQL();
  } catch (...) {
    ficaLivre();
    throw;
  }
  if (QueryPagos->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há dados para gerar o relatório."));
    ficaLivre();
    return false;
  }
  // BtSair stays enabled: during a run it leads to closeEvent, which turns the click into a
  // request to stop.
  for (QPushButton* b : {BtImp, btnExportarExcel, BtLimpoa}) b->setEnabled(false);
  Barra->setRange(0, QueryPagos->RecordCount());
  Barra->setValue(0);
  Barra->setVisible(true);
  return true;
}

void TRelatPagos::BtImpClick()
{
  try {
    imprime();
  } catch (const EErro& e) {
    // Made idle before the message, so that the window is usable again once it is dismissed. This
    // also covers errors thrown before the guard in imprime exists.
    ficaLivre();
    TMessageUtil::FErro(e.mensagem());
  }
}

void TRelatPagos::imprime()
{
  if (!preparaConsulta()) return;
  // Frees the window on every way out: a cancelled dialog, the normal end or an exception. It is
  // created only after preparaConsulta succeeds, since that method cleans up after itself when it
  // returns false.
  struct TRpLivre {
    TRelatPagos* j;
    ~TRpLivre() { j->ficaLivre(); }
  } livre{this};
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // "C" leaves without printing, and the guard restores the buttons; "V" switches the preview on,
  // and other values switch it off.
  if (OpcaoImpressao == u"C") return;
  PFRelPg->SetPreview(OpcaoImpressao == u"V");
  // A stop requested before printing starts must not interrupt the first rows.
  m_interromper = 0;
  TImpressaoRelatPagos imp(PFRelPg.get(), conexao());
  // The callbacks capture the window, and `imp` is a local object destroyed before this method
  // returns. Through them the printer asks whether to stop, sets the bar's maximum and advances it
  // by one step.
  imp.FInterromper = [this] { return verificaInterrupcao(); };
  imp.aoMaximo = [this](int n) { Barra->setRange(0, n); };
  imp.aoPasso = [this] { Barra->setValue(Barra->value() + 1); };
  imp.PImprime(*QueryPagos, m_filtro, FOpcoes());
}

void TRelatPagos::btnExportarExcelClick()
{
  // A disabled button emits no click, but the method can also be called directly; this keeps the
  // rule that only a report without totals is exported.
  if (!btnExportarExcel->isEnabled()) return;
  // Declared outside the try block so that the handlers can free the copy before they show a
  // message.
  std::unique_ptr<TDadosMemoria> dados;
  try {
    if (!preparaConsulta()) return;
    // The rows are first copied to memory and the workbook is built from the copy. The bar
    // therefore fills twice: once over the query's rows and again over the copied ones, with a new
    // range set in between.
    dados = TExportaRelatPagos::FCopiaDados(*QueryPagos, m_filtro, [this] {
      QCoreApplication::processEvents();
      Barra->setValue(Barra->value() + 1);
    });
    TClassGeraRelatorioExcel excel;
    TExportaRelatPagos::PConfigura(excel, FOpcoes());
    // Only a raw pointer is passed, so `dados` has to outlive GerarRelatorio; it is released after
    // that call.
    excel.DadosPrincipal = dados.get();
    Barra->setRange(0, dados->RecordCount());
    Barra->setValue(0);
    QString arquivo;
    excel.GerarRelatorio(false, arquivo, [this] {
      QCoreApplication::processEvents();
      Barra->setValue(Barra->value() + 1);
      return true;
    });
    dados.reset();
    ficaLivre();
    // An empty path means there is no file to announce, so the method ends without a message.
    if (!arquivo.isEmpty())
      TMessageUtil::FInformacao(QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + arquivo);
  } catch (const EErro& e) {
    dados.reset();
    ficaLivre();
    TMessageUtil::FErro(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r") + e.mensagem() +
                        QStringLiteral("\r") + e.nomeClasse());
  } catch (const std::exception& e) {
    dados.reset();
    ficaLivre();
    TMessageUtil::FErro(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r") +
                        QString::fromUtf8(e.what()) + QStringLiteral("\rException"));
  }
}

void TRelatPagos::BtLimpoaClick()
{
  // Ignored during a run, when clearing would change the choices on which the buttons' state
  // depends.
  if (m_ocupado) return;
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec, CodTipoFor, CodMoeda, CodForma, Codbanco,
                       ContaCxIni, ContaCxFim, CodCC, DataIni, DataFim, EmissaoIni, EmissaoFim, mskVencimentoIni,
                       mskVencimentoFim, NumDocPgto, NumDoc})
    e->clear();
  // A null key leaves the list without a selection.
  for (TComboLookup* l : {MostraFilial1, MostraFilial2, MostraTipoFor, MostraMoeda, MostraForma, MostraBanco,
                          MostraCCIni, MostraCCFim, MostraCC})
    l->setKeyValue(QVariant());
  CkSeleciona->setChecked(false);
  // Neither setChecked here nor those on the radio buttons below emit the click signals, so the
  // handlers are called by hand. They read the checked state, so they have to come after the
  // buttons are reset.
  CkSelecionaClick();
  for (QCheckBox* c : {ConsEst, BoxChequesPre, chkVisuHist, chkVisuObs, chkContaCaixa}) c->setChecked(false);
  GrTotaliz->button(0)->setChecked(true);
  GrOrdena->button(0)->setChecked(true);
  GrTipoRel->button(0)->setChecked(true);
  TipoRelClick();
  rgTotalizClick();
  RgConsideraContaCaixa->setEnabled(false);
  if (!m_filialUnica) TMessageUtil::PFoco(CodEmpresa1);
}

void TRelatPagos::CkSelecionaClick()
{
  // Every type takes the state of the box, so types ticked one by one are overwritten in both
  // directions.
  for (int i = 0; i < TipoDocto->count(); ++i)
    TipoDocto->item(i)->setCheckState(CkSeleciona->isChecked() ? Qt::Checked : Qt::Unchecked);
}

// Enables only the options that the chosen report type uses: the detailed one has them all, the
// synthetic one loses the remarks and cash accounts, and the summary also loses the histories, the
// totals and the order.
void TRelatPagos::TipoRelClick()
{
  const int tipo = GrTipoRel->checkedId();
  const bool analitico = tipo == TOpcoesImpressaoRelatPagos::kAnalitico;
  const bool resumido = tipo == TOpcoesImpressaoRelatPagos::kResumido;
  for (QCheckBox* c : {chkVisuObs, chkContaCaixa}) {
    c->setEnabled(analitico);
    // Options that are switched off are also unticked, because FOpcoes reads the ticks without
    // looking at whether the box is enabled.
    if (!analitico) c->setChecked(false);
  }
  chkVisuHist->setEnabled(!resumido);
  if (resumido) chkVisuHist->setChecked(false);
  rgTotaliz->setEnabled(!resumido);
  rgOrdena->setEnabled(!resumido);
  // A disabled order goes back to the settlement date, since FFiltro would still pass on the
  // hidden choice.
  if (!rgOrdena->isEnabled()) GrOrdena->button(0)->setChecked(true);
}

void TRelatPagos::rgTotalizClick()
{
  const int tot = GrTotaliz->checkedId();
  // Totals by day or by month fix the order at the settlement date, button 0; without totals or
  // with totals by supplier the user may choose it.
  const bool fixa = tot == TConsultaRelatPagos::kTotDia || tot == TConsultaRelatPagos::kTotMes;
  if (fixa) GrOrdena->button(0)->setChecked(true);
  rgOrdena->setEnabled(!fixa && GrTipoRel->checkedId() != TOpcoesImpressaoRelatPagos::kResumido);
  // The busy test keeps a click on the totals during a run from enabling the export again.
  btnExportarExcel->setEnabled(tot == TConsultaRelatPagos::kTotNenhuma && !m_ocupado);
}
