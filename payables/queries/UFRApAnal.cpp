/*
 * Builds a parameter window for an analytical accounts payable report, checks the filters typed in
 * it and runs the report to the printer or to a spreadsheet. Both runs start in FValidaCampos,
 * which checks the fields and locks the window, then PMontaSQL turns the fields into a filter and
 * opens DocuPag, and PFinalizaProcesso unlocks the window. While rows are processed,
 * verificaInterrupcao lets window events through, so that Esc or closing can set m_interromper and
 * ask for a stop. The control states are read from an INI file at the first show and written back
 * on closing, matched by object name, so those names are part of the stored format.
 */
#include "payables/queries/UFRApAnal.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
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
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The object name is what restauraOpcoes and gravaOpcoes search by. A size of 0 sets no length
// limit, as for the fields whose length comes from an input mask.
QLineEdit* rnj_edit(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho) e->setMaxLength(tamanho);
  return e;
}

QString rnj_textoCelula(const QTableWidget* grade, int linha, int coluna)
{
  // A cell that was never filled has no item, so the null case reads as empty text, the same as a
  // blank supplier row.
  const QTableWidgetItem* it = grade->item(linha, coluna);
  return it ? it->text().trimmed() : QString();
}

TComboLookup* rnj_lista(QWidget* pai, const char* nome, const char* campo)
{
  auto* l = new TComboLookup(pai);
  l->setObjectName(QString::fromLatin1(nome));
  // The help keyword carries the object name of the code field that the list goes with.
  l->setHelpKeyword(QString::fromLatin1(campo));
  l->setMinimumWidth(160);
  return l;
}

// Makes a box of radio buttons whose group ids are the positions in itens. Those ids are what the
// filter, the options and the INI file carry, so changing the order of the items changes the
// meaning of stored values. The list must hold at least one item.
QGroupBox* rnj_grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens,
                     QButtonGroup*& grupo, int colunas)
{
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QString::fromLatin1(nome));
  auto* l = new QGridLayout(g);
  grupo = new QButtonGroup(g);
  // Rounds the row count up and fills column by column. Five items in two columns give (5 + 2 - 1)
  // / 2 = 3 rows: items 0 to 2 go down the first column, and item 3 lands on row 3 % 3 = 0, column
  // 3 / 3 = 1.
  const int linhas = (int(itens.size()) + colunas - 1) / colunas;
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r, i % linhas, i / linhas);
  }
  grupo->button(0)->setChecked(true);
  return g;
}

// Looks at the digits alone, so separators left in the text by a mask don't make a field count as
// filled.
bool rnj_vazia(const QLineEdit* e) { return pgDigitos(e->text()).isEmpty(); }

// Gives an invalid QDate for text that is not a full dd/MM/yyyy date; callers test isValid()
// before relying on it.
QDate rnj_data(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

// The statement must name its parameter V. The value is bound to it, not joined to the SQL text.
bool rnj_existe(TConexaoBanco* cn, const QString& sql, const QString& valor)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("V")).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// Stored properties, in the store's order: control and property.
struct TRnjPropriedade {
  // Object name of the control, searched with findChild; for RgOrdem and SimpCom it is compared by
  // name to pick the button group.
  const char* controle;
  // Only the second half of the key, as in "CodCC_Text". How a value is read or written depends on
  // the type of control found, not on this text.
  const char* propriedade;
};
// The order counts when restoring: RgOrdem comes before SimpCom, so a layout that requires date
// order has the last word. With RgOrdem stored as 1 and a by-date SimpCom, SimpComClick puts the
// order back to 0.
const TRnjPropriedade rnj_kPropriedades[] = {
  {"CbMensalFornecedor", "Checked"}, {"CbPreDatado", "Checked"}, {"chkVisuHist", "Checked"},
  {"CkSeleciona", "Checked"},        {"CodCC", "Text"},          {"CodEmpresa1", "Text"},
  {"CodEmpresa2", "Text"},           {"CodMoeda", "Text"},       {"ContaCxFim", "Text"},
  {"ContaCxIni", "Text"},            {"DataEntradaFim", "Text"}, {"DataEntradaIni", "Text"},
  {"DataFim", "Text"},               {"DataFimEmi", "Text"},     {"DataIni", "Text"},
  {"DataIniEmi", "Text"},            {"EscFor", "Checked"},      {"RgOrdem", "ItemIndex"},
  {"SimpCom", "ItemIndex"},          {"TipoFor", "Text"},        {"UmForPag", "Checked"},
  {"CodFornec", "Text"},
};

} // namespace

// The data objects are created before the body runs because carregaListas reads through m_dm2, and
// montaTela goes first because carregaListas fills the controls it makes.
TFRApAnal::TFRApAnal(QWidget* pai)
  : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()), DocuPag(std::make_unique<TConsulta>(conexao())),
    PFAPgAn(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRApAnal"));
  setWindowTitle(QStringLiteral("Relatório de Contas a Pagar Analítico"));
  montaTela();
  carregaListas();
  CodMoeda->setText(QStringLiteral("01"));
  UmForPag->setEnabled(false);
  // Brings the supplier part to its start state: the code field disabled, since EscFor is not
  // ticked, and one blank row in the grid.
  EscForClick();
}

// Defaulted here, where the headers of the classes held by unique_ptr are included, as deleting
// them needs complete types.
TFRApAnal::~TFRApAnal() = default;

// Lays everything on one grid, with r as the current row. The lambdas share r by reference, and
// the last widget placed on a row advances it, so moving a block also moves what follows it.
void TFRApAnal::montaTela()
{
  auto* g = new QGridLayout(this);
  int r = 0;
  // Writes to column 0 without advancing r; the field placed next on the same row does that.
  const auto rotulo = [&](const QString& t) { g->addWidget(new QLabel(t, this), r, 0); };
  // Builds a "from - to" pair of code fields, each with its list, and hands the four controls back
  // through the reference parameters.
  const auto par = [&](QWidget* w, QLineEdit*& a, const char* na, int ta, TComboLookup*& la, const char* nla,
                       QLineEdit*& b, const char* nb, int tb, TComboLookup*& lb, const char* nlb) {
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    a = rnj_edit(w, na, ta);
    la = rnj_lista(w, nla, na);
    b = rnj_edit(w, nb, tb);
    lb = rnj_lista(w, nlb, nb);
    h->addWidget(a);
    h->addWidget(la);
    h->addWidget(new QLabel(QStringLiteral(" a "), w));
    h->addWidget(b);
    h->addWidget(lb);
  };
  rotulo(QStringLiteral("Filial"));
  PainelFiliais = new QWidget(this);
  par(PainelFiliais, CodEmpresa1, "CodEmpresa1", 2, MostraFilial1, "MostraFilial1", CodEmpresa2, "CodEmpresa2", 2,
      MostraFilial2, "MostraFilial2");
  g->addWidget(PainelFiliais, r, 1, 1, 3);
  // Shares the grid cell of PainelFiliais. One of the two is shown at a time: the label takes over
  // when there is a single branch.
  EditMatriz = new QLabel(this);
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  EditMatriz->setVisible(false);
  g->addWidget(EditMatriz, r++, 1, 1, 3);

  auto* tipos = new QGroupBox(QStringLiteral("Filtro de Tipos de Documentos"), this);
  {
    auto* l = new QVBoxLayout(tipos);
    FiltroTipoDocto = new QListWidget(tipos);
    FiltroTipoDocto->setObjectName(QStringLiteral("FiltroTipoDocto"));
    FiltroTipoDocto->setViewMode(QListView::ListMode);
    FiltroTipoDocto->setFlow(QListView::TopToBottom);
    FiltroTipoDocto->setWrapping(true);
    FiltroTipoDocto->setMaximumHeight(90);
    CkSeleciona = new QCheckBox(QStringLiteral("Selecionar Todos"), tipos);
    CkSeleciona->setObjectName(QStringLiteral("CkSeleciona"));
    l->addWidget(FiltroTipoDocto);
    l->addWidget(CkSeleciona);
  }
  g->addWidget(tipos, r++, 0, 1, 4);

  const auto codigoLista = [&](const QString& texto, QLineEdit*& codigo, const char* nc, int tam, TComboLookup*& lista,
                               const char* nl) {
    rotulo(texto);
    codigo = rnj_edit(this, nc, tam);
    lista = rnj_lista(this, nl, nc);
    g->addWidget(codigo, r, 1);
    g->addWidget(lista, r++, 2, 1, 2);
  };
  codigoLista(QStringLiteral("Tipo de Fornecedor"), TipoFor, "TipoFor", 3, MostraTipoFor, "MostraTipoFor");
  codigoLista(QStringLiteral("C. Custo"), CodCC, "CodCC", 7, MostraCenCus, "MostraCenCus");
  pgMaiusculas(CodCC);
  rotulo(QStringLiteral("Conta Caixa"));
  {
    auto* w = new QWidget(this);
    par(w, ContaCxIni, "ContaCxIni", 0, MostraCCIni, "MostraCCIni", ContaCxFim, "ContaCxFim", 0, MostraCCFim,
        "MostraCCFim");
    // The mask puts dots between the digits, so text() gives "01.02.003" for the account
    // "0102003". Code that needs the account itself goes through pgDigitos.
    ContaCxIni->setInputMask(QStringLiteral("99.99.999;_"));
    ContaCxFim->setInputMask(QStringLiteral("99.99.999;_"));
    g->addWidget(w, r++, 1, 1, 3);
  }
  // Returns the panel so that a whole period can be hidden at once, as is done for the entry
  // dates.
  const auto periodo = [&](const QString& texto, QLineEdit*& ini, const char* ni, QLineEdit*& fim, const char* nf) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(texto, w));
    ini = pgEditData(w, ni);
    fim = pgEditData(w, nf);
    h->addWidget(ini);
    h->addWidget(new QLabel(QStringLiteral(" a "), w));
    h->addWidget(fim);
    g->addWidget(w, r++, 0, 1, 4);
    return w;
  };
  periodo(QStringLiteral("Período Emissão"), DataIniEmi, "DataIniEmi", DataFimEmi, "DataFimEmi");
  codigoLista(QStringLiteral("Moeda"), CodMoeda, "CodMoeda", 2, MostraMoeda, "MostraMoeda");
  periodo(QStringLiteral("Período Vencimento"), DataIni, "DataIni", DataFim, "DataFim");
  PainelEntrada = periodo(QStringLiteral("Data Entrada"), DataEntradaIni, "DataEntradaIni", DataEntradaFim,
                          "DataEntradaFim");
  // Stays hidden until carregaListas has read the parameter that turns entry dates on. The date
  // checks skip hidden fields, so hiding it also turns its validation off.
  PainelEntrada->setVisible(false);

  EscFor = new QCheckBox(QStringLiteral("Escolher fornecedor"), this);
  EscFor->setObjectName(QStringLiteral("EscFor"));
  g->addWidget(EscFor, r++, 0, 1, 2);
  rotulo(QStringLiteral("Fornecedor: "));
  CodFornec = rnj_edit(this, "CodFornec", 6);
  MostraFornec = rnj_edit(this, "MostraFornec", 0);
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  g->addWidget(CodFornec, r, 1);
  g->addWidget(MostraFornec, r++, 2, 1, 2);
  FornecImp = new QTableWidget(0, 2, this);
  FornecImp->setObjectName(QStringLiteral("FornecImp"));
  FornecImp->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
  FornecImp->setColumnWidth(0, 64);
  FornecImp->setColumnWidth(1, 543);
  FornecImp->verticalHeader()->setVisible(false);
  FornecImp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FornecImp->setSelectionBehavior(QAbstractItemView::SelectRows);
  FornecImp->setMaximumHeight(110);
  // Lets eventFilter show the hint for the Delete key and act on it while the grid has the focus.
  FornecImp->installEventFilter(this);
  g->addWidget(FornecImp, r++, 0, 1, 4);

  SimpCom = rnj_grupo(this, "SimpCom", QStringLiteral("&Relatório"),
                      {QStringLiteral("Sim&ples"), QStringLiteral("&Completo"), QStringLiteral("Completo por &Data"),
                       QStringLiteral("Completo c/ Centro C&usto"), QStringLiteral("Somente R&esumo Mensal")},
                      GrSimpCom, 2);
  RgOrdem = rnj_grupo(this, "RgOrdem", QStringLiteral("Ordem"), {QStringLiteral("Data"), QStringLiteral("Alfabética")},
                      GrOrdem, 1);
  auto* opcoes = new QWidget(this);
  {
    auto* v = new QVBoxLayout(opcoes);
    v->setContentsMargins(0, 0, 0, 0);
    CbMensalFornecedor = new QCheckBox(QStringLiteral("Totalizar por mês"), opcoes);
    CbMensalFornecedor->setObjectName(QStringLiteral("CbMensalFornecedor"));
    CbPreDatado = new QCheckBox(QStringLiteral("Incluir cheques pré-datados emitidos"), opcoes);
    CbPreDatado->setObjectName(QStringLiteral("CbPreDatado"));
    UmForPag = new QCheckBox(QStringLiteral("Um fornecedor por página"), opcoes);
    UmForPag->setObjectName(QStringLiteral("UmForPag"));
    chkVisuHist = new QCheckBox(QStringLiteral("Visualizar Histórico Completo"), opcoes);
    chkVisuHist->setObjectName(QStringLiteral("chkVisuHist"));
    for (QCheckBox* c : {CbMensalFornecedor, CbPreDatado, UmForPag, chkVisuHist}) v->addWidget(c);
  }
  {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(SimpCom);
    h->addWidget(RgOrdem);
    h->addWidget(opcoes);
    g->addWidget(w, r++, 0, 1, 4);
  }
  {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    BtImp = pgBotao(w, QStringLiteral("&Imprimir"), "BtImp");
    BtImp->setToolTip(QStringLiteral("Imprime o relatório"));
    btnExcel = pgBotao(w, QStringLiteral("E&xportar"), "btnExcel");
    BtLimpar = pgBotao(w, QStringLiteral("&Limpar"), "BtLimpar");
    BtLimpar->setToolTip(QStringLiteral("Limpa todos os campos"));
    BtSair = pgBotao(w, QStringLiteral("&Sair"), "BtSair");
    BtSair->setToolTip(QStringLiteral("Abandona esta opção"));
    for (QPushButton* b : {BtImp, btnExcel, BtLimpar, BtSair}) h->addWidget(b);
    g->addWidget(w, r++, 0, 1, 4);
  }
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  g->addWidget(Barra, r++, 0, 1, 4);
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  g->addWidget(StatusBar1, r++, 0, 1, 4);

  // The option controls below are tied to clicked and idClicked, which setChecked doesn't emit.
  // Code that changes a box or radio button itself must therefore call the matching handler, as
  // PInicializa and restauraOpcoes do.
  connect(BtImp, &QPushButton::clicked, this, &TFRApAnal::BtImpClick);
  connect(btnExcel, &QPushButton::clicked, this, &TFRApAnal::btnExcelClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRApAnal::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &TFRApAnal::close);
  connect(CkSeleciona, &QCheckBox::clicked, this, &TFRApAnal::CkSelecionaClick);
  connect(GrSimpCom, &QButtonGroup::idClicked, this, &TFRApAnal::SimpComClick);
  connect(GrOrdem, &QButtonGroup::idClicked, this, &TFRApAnal::RgOrdemClick);
  connect(EscFor, &QCheckBox::clicked, this, &TFRApAnal::EscForClick);
  connect(chkVisuHist, &QCheckBox::clicked, this, &TFRApAnal::EscForClick);
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, {}, avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, {}, avanca);
  pgLigaCodigoLista(this, TipoFor, MostraTipoFor, {}, avanca);
  pgLigaCodigoLista(this, CodCC, MostraCenCus, {}, avanca);
  pgLigaCodigoLista(this, CodMoeda, MostraMoeda, {}, avanca);
  pgLigaContaCaixa(this, ContaCxIni, MostraCCIni, avanca);
  pgLigaContaCaixa(this, ContaCxFim, MostraCCFim, avanca);
}

// Fills the lists and then reads the parameters that decide which controls are shown or enabled.
// It needs the controls from montaTela.
void TFRApAnal::carregaListas()
{
  TConexaoBanco* cn = conexao();
  pgEncheLista(m_dm2->Filiais(), MostraFilial1, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(m_dm2->Filiais(), MostraFilial2, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(cn, MostraTipoFor, QStringLiteral("SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY CODTIPO"), "CODTIPO",
               "DESCTIPO");
  pgEncheLista(cn, MostraCenCus, QStringLiteral("SELECT CENTROCUSTO, DESCRICAO FROM CENTROCUSTO ORDER BY DESCRICAO"),
               "CENTROCUSTO", "DESCRICAO");
  pgEncheLista(m_dm2->IdenMoe(), MostraMoeda, "CODMOEDA", "DESCRICAO", "CODMOEDA");
  // Only the debit accounts of seven digits.
  const QString contas = QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CHAR_LENGTH(TRIM(CONTACX)) = 7 "
                                        "AND DC = 'D' ORDER BY DESCRICAO");
  pgEncheLista(cn, MostraCCIni, contas, "CONTACX", "DESCRICAO");
  pgEncheLista(cn, MostraCCFim, contas, "CONTACX", "DESCRICAO");
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY TIPODOCTO"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // FFiltro takes the document type back from the first two characters of this text, so the code
    // part must keep its width of two in front of the dash.
    auto* item = new QListWidgetItem(FAlinhaEsquerda(q.Fields(0).AsString().trimmed(), 2) + QStringLiteral("-") +
                                       q.Fields(1).AsString().trimmed(),
                                     FiltroTipoDocto);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // With one branch there is nothing to choose: its name replaces the fields, the branch checks
  // pass at once and FFiltro uses that branch for both ends.
  if (MostraFilial1->count() == 1) {
    m_filialUnica = true;
    PainelFiliais->setVisible(false);
    EditMatriz->setText(MostraFilial1->itemText(0));
    EditMatriz->setVisible(true);
  }
  TConsulta p(cn);
  p.setSQL(QStringLiteral("SELECT * FROM PARACAD"));
  p.Open();
  // If PARACAD has no such column the lists stay as they are. If it has one, an empty table or any
  // value but "S" disables them.
  if (TCampo* c = p.FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    const bool abre = !p.IsEmpty() && c->AsString().trimmed() == QLatin1String("S");
    MostraFilial1->setEnabled(abre);
    MostraFilial2->setEnabled(abre);
  }
  TConsulta e(cn);
  e.setSQL(QStringLiteral("SELECT FIRST 1 PEDDTENTRADA FROM PARAPAG"));
  e.Open();
  // A missing row counts as no, so entry dates stay out of the window unless the parameter is "S".
  m_usaEntrada = !e.IsEmpty() && e.Fields(0).AsString().trimmed() == QLatin1String("S");
  PainelEntrada->setVisible(m_usaEntrada);
}

// ---------------------------------------------------------------- checks

bool TFRApAnal::FValidaFilial1()
{
  // The fields are hidden in this case and FFiltro ignores their text.
  if (m_filialUnica) return true;
  if (!CodEmpresa1->text().trimmed().isEmpty()) {
    // The codes are compared as text, so they need equal width: "9" would sort after "10", while
    // "09" sorts before it.
    CodEmpresa1->setText(FZeroEsquerda(CodEmpresa1->text().trimmed(), 2));
    if (!m_dm2->FExiste(m_dm2->Filiais(), CodEmpresa1->text()))
      return pgRecusa(CodEmpresa1, QStringLiteral("Filial não cadastrada."), true);
  }
  // An empty second branch sets no limit here. If it sorts before the first, as "02" does before
  // "03", it is cleared and the first field is refused.
  const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
  if (!b.isEmpty() && b < a) {
    CodEmpresa2->clear();
    return pgRecusa(CodEmpresa1, QStringLiteral("A segunda filial não pode ser inferior a primeira."), true);
  }
  return true;
}

bool TFRApAnal::FValidaFilial2()
{
  // An empty end is valid; FFiltro then takes the last branch of the list.
  if (m_filialUnica || CodEmpresa2->text().trimmed().isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(CodEmpresa2->text().trimmed(), 2));
  if (CodEmpresa2->text() < CodEmpresa1->text().trimmed())
    return pgRecusa(CodEmpresa2, QStringLiteral("A segunda filial não pode ser inferior a primeira."), true);
  if (!m_dm2->FExiste(m_dm2->Filiais(), CodEmpresa2->text()))
    return pgRecusa(CodEmpresa2, QStringLiteral("Filial não cadastrada."), true);
  return true;
}

bool TFRApAnal::FValidaDataIni(QLineEdit* data)
{
  // isVisibleTo asks whether the field would show if the window did, so the check works before the
  // window is on screen and still skips the hidden entry panel.
  if (!data->isVisibleTo(this)) return true;
  // An empty start is written into the field as a very early date, so the user sees the range that
  // is used and the end check has a valid start to compare with.
  if (rnj_vazia(data)) data->setText(QStringLiteral("01/01/1901"));
  else data->setText(pgCompletaData(data->text()));
  if (!rnj_data(data).isValid()) return pgRecusa(data, QStringLiteral("Data inválida."), true);
  return true;
}

// Expects the start to have been checked first. An empty end becomes 01/01/2999, and the
// comparison is skipped if the start is not a valid date.
bool TFRApAnal::FValidaDataFim(QLineEdit* ini, QLineEdit* fim)
{
  if (!fim->isVisibleTo(this)) return true;
  if (rnj_vazia(fim)) fim->setText(QStringLiteral("01/01/2999"));
  else fim->setText(pgCompletaData(fim->text()));
  if (!rnj_data(fim).isValid()) return pgRecusa(fim, QStringLiteral("Data inválida."), true);
  // The same day at both ends passes; only an earlier end is refused.
  if (rnj_data(ini).isValid() && rnj_data(fim) < rnj_data(ini))
    return pgRecusa(fim, QStringLiteral("Data final deverá ser maior que a data inicial."), false);
  return true;
}

bool TFRApAnal::FValidaTipoFor()
{
  // Empty means no filter by supplier type. Otherwise the code is padded before the lookup, so "7"
  // is searched as "007".
  if (!TipoFor->isEnabled() || TipoFor->text().trimmed().isEmpty()) return true;
  TipoFor->setText(FZeroEsquerda(TipoFor->text().trimmed(), 3));
  if (!m_dm2->FExiste(m_dm2->TipoFor(), TipoFor->text()))
    return pgRecusa(TipoFor, QStringLiteral("Tipo de fornecedor não cadastrado."), true);
  return true;
}

bool TFRApAnal::FValidaContaCx(QLineEdit* conta)
{
  // Works on the digits, since the masked text has dots even when nothing was typed.
  const QString d = pgDigitos(conta->text());
  if (!conta->isEnabled() || d.isEmpty()) return true;
  // The range's own ends, written into the fields by an earlier run.
  if ((conta == ContaCxIni && d == u"0000000") || (conta == ContaCxFim && d == u"9999999")) return true;
  // An account must have its seven digits and be a debit account, the same condition that selects
  // the accounts offered in the two lists.
  if (d.size() != 7 || !rnj_existe(conexao(), QStringLiteral("SELECT 1 FROM PCONTAS WHERE CONTACX = :V AND DC = 'D'"), d))
    return pgRecusa(conta, QStringLiteral("Conta caixa não cadastrada."), true);
  return true;
}

bool TFRApAnal::FValidaMoeda()
{
  // Empty is accepted and leaves the currency blank in the filter; "1" is padded to "01" and
  // written back before the lookup.
  if (!CodMoeda->isEnabled() || CodMoeda->text().trimmed().isEmpty()) return true;
  CodMoeda->setText(FZeroEsquerda(CodMoeda->text().trimmed(), 2));
  if (!m_dm2->FExiste(m_dm2->IdenMoe(), CodMoeda->text()))
    return pgRecusa(CodMoeda, QStringLiteral("Código de moeda não cadastrado."), true);
  return true;
}

bool TFRApAnal::FValidaCentroCusto()
{
  // Empty means no cost center filter. The padded code is written back, so FFiltro later reads the
  // same text that was looked up.
  if (!CodCC->isEnabled() || CodCC->text().trimmed().isEmpty()) return true;
  CodCC->setText(FZeroEsquerda(CodCC->text().trimmed(), 7));
  if (!rnj_existe(conexao(), QStringLiteral("SELECT 1 FROM CENTROCUSTO WHERE CENTROCUSTO = :V"), CodCC->text()))
    return pgRecusa(CodCC, QStringLiteral("Centro de custo não cadastrado."), true);
  return true;
}

// Collects the codes in grid order. The blank row that the grid keeps when no supplier is chosen
// is left out.
QStringList TFRApAnal::fornecedores() const
{
  QStringList r;
  for (int i = 0; i < FornecImp->rowCount(); ++i)
    if (auto* it = FornecImp->item(i, 0); it && !it->text().trimmed().isEmpty()) r << it->text().trimmed();
  return r;
}

// Serves both as a check and as the way suppliers enter the grid. While the field is enabled it
// returns true in one case, a print with the field empty and at least one supplier in the grid. A
// valid code is moved to the grid and the result is still false, with the field ready for the next
// one.
bool TFRApAnal::FValidaFornecedor()
{
  if (!CodFornec->isEnabled()) return true;
  // A print with an empty field must use the list as it stands, whereas leaving the empty field
  // with Enter opens the supplier search.
  const bool imprimir = BtImp->hasFocus() || m_viaImprimir;
  if (CodFornec->text().trimmed().isEmpty()) {
    if (imprimir) {
      if (!fornecedores().isEmpty()) return true;
      TMessageUtil::FAlerta(QStringLiteral("Você optou por escolher os fornecedores.\rEscolha pelo menos um."));
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    // The search may end without a choice, so the field is tested again before its text is used.
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  if (!m_dm2->FLocalizaFornecedor(codigo)) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  // FLocalizaFornecedor has just looked up the supplier, and the name is read from this same
  // query, so no other lookup may come between them.
  TConsulta& q = m_dm2->Fornece();
  // A code already in the grid is not added twice; the field is cleared just the same.
  if (!fornecedores().contains(codigo)) {
    // The empty data row takes the first supplier; a new row the next ones.
    int l = FornecImp->rowCount() - 1;
    // Only the last row can be the blank one. With one blank row, l stays 0 and that row is
    // filled; with two filled rows, l goes from 1 to 2 and a third is inserted.
    if (l < 0 || !rnj_textoCelula(FornecImp, l, 0).isEmpty()) FornecImp->insertRow(++l);
    FornecImp->setItem(l, 0, new QTableWidgetItem(codigo));
    FornecImp->setItem(l, 1, new QTableWidgetItem(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed()));
  }
  CodFornec->clear();
  MostraFornec->clear();
  if (!imprimir) TMessageUtil::PFoco(CodFornec);
  return false;
}

bool TFRApAnal::FValidaCampos()
{
  // Events are handled during a run, so a command can arrive while one is in progress; it must not
  // start a second.
  if (m_ocupado) return false;
  // Stops at the first refusal, so the user deals with one field at a time. Each start date is
  // checked before its end, which is compared with it, and the supplier check comes last because
  // it can open a search or change the grid.
  const bool ok = FValidaFilial1() && FValidaFilial2() && FValidaDataIni(DataIniEmi) &&
                  FValidaDataFim(DataIniEmi, DataFimEmi) && FValidaDataIni(DataIni) && FValidaDataFim(DataIni, DataFim) &&
                  FValidaTipoFor() && FValidaContaCx(ContaCxIni) && FValidaContaCx(ContaCxFim) && FValidaMoeda() &&
                  FValidaCentroCusto() && FValidaDataIni(DataEntradaIni) &&
                  FValidaDataFim(DataEntradaIni, DataEntradaFim) && (!EscFor->isChecked() || FValidaFornecedor());
  if (!ok) return false;
  // From here the window is locked. A caller that gets true must reach PFinalizaProcesso, or these
  // buttons stay disabled. BtSair is left enabled because closing is one way to ask for a stop.
  for (QPushButton* b : {btnExcel, BtImp, BtLimpar}) b->setEnabled(false);
  m_ocupado = true;
  m_interromper = 0;
  Barra->setValue(0);
  Barra->setVisible(true);
  return true;
}

// Undoes the lock set by FValidaCampos, after a finished, stopped, empty or failed run alike, and
// drops a stop request that came too late.
void TFRApAnal::PFinalizaProcesso()
{
  StatusBar1->clear();
  Barra->setVisible(false);
  for (QPushButton* b : {btnExcel, BtImp, BtLimpar}) b->setEnabled(true);
  m_ocupado = false;
  m_interromper = 0;
}

// ---------------------------------------------------------------- runs

TFiltroRapAnal TFRApAnal::FFiltro()
{
  // Turns the fields into the filter. It is more than a reader: a half-filled cash account range
  // is completed on screen as well.
  TFiltroRapAnal f;
  QString e1 = CodEmpresa1->text().trimmed(), e2 = CodEmpresa2->text().trimmed();
  // A blank start means the first branch in the list, and a blank end the last one. With an empty
  // list both stay as empty text.
  if (m_filialUnica || e1.isEmpty()) e1 = MostraFilial1->count() ? MostraFilial1->itemData(0).toString() : QString();
  if (m_filialUnica || e2.isEmpty())
    e2 = MostraFilial2->count() ? MostraFilial2->itemData(MostraFilial2->count() - 1).toString() : QString();
  f.CodEmpresaIni = e1;
  f.CodEmpresaFim = e2;
  f.VencIni = rnj_data(DataIni).isValid() ? rnj_data(DataIni) : QDate(1901, 1, 1);
  f.VencFim = rnj_data(DataFim).isValid() ? rnj_data(DataFim) : QDate(2999, 1, 1);
  f.UsaEntrada = m_usaEntrada;
  f.EntradaIni = rnj_data(DataEntradaIni).isValid() ? rnj_data(DataEntradaIni) : QDate(1901, 1, 1);
  f.EntradaFim = rnj_data(DataEntradaFim).isValid() ? rnj_data(DataEntradaFim) : QDate(2999, 1, 1);
  QString c1 = pgDigitos(ContaCxIni->text()), c2 = pgDigitos(ContaCxFim->text());
  // One end alone makes an open range. With only "0102003" as the start, the end becomes
  // "9999999", in the filter and in the field. With both empty, both stay empty in the filter.
  if (!c1.isEmpty() || !c2.isEmpty()) {
    if (c1.isEmpty()) ContaCxIni->setText(c1 = QStringLiteral("0000000"));
    if (c2.isEmpty()) ContaCxFim->setText(c2 = QStringLiteral("9999999"));
  }
  f.ContaCxIni = c1;
  f.ContaCxFim = c2;
  // The emission range depends on its start: without one neither end is set, and with one an
  // unreadable end becomes 01/01/2999.
  if (!rnj_vazia(DataIniEmi)) {
    f.EmissaoIni = rnj_data(DataIniEmi);
    f.EmissaoFim = rnj_data(DataFimEmi).isValid() ? rnj_data(DataFimEmi) : QDate(2999, 1, 1);
  }
  f.CentroCusto = CodCC->text().trimmed();
  f.CodMoeda = CodMoeda->text().trimmed();
  f.TipoFor = TipoFor->text().trimmed();
  // Without the EscFor tick the supplier list stays empty, whatever the grid holds.
  if (EscFor->isChecked()) f.Fornecedores = fornecedores();
  // Only the ticked types are added, so with no tick the list goes out empty.
  for (int i = 0; i < FiltroTipoDocto->count(); ++i)
    if (FiltroTipoDocto->item(i)->checkState() == Qt::Checked)
      f.TiposDocto << FiltroTipoDocto->item(i)->text().left(2).trimmed();
  f.ChequesPre = CbPreDatado->isChecked();
  // The group ids are the item positions set in montaTela, so the radio buttons must stay in step
  // with the layout constants of TRapAnalDados.
  f.Layout = GrSimpCom->checkedId();
  f.Ordem = GrOrdem->checkedId();
  return f;
}

// Gathers what shapes the output, not the query. Call it after FFiltro, which may have filled in
// the account ends printed in Titulo3.
TOpcoesRapAnal TFRApAnal::FOpcoes() const
{
  TOpcoesRapAnal o;
  o.Layout = GrSimpCom->checkedId();
  o.Ordem = GrOrdem->checkedId();
  // SimpComClick hides this box for the monthly summary but leaves its tick, so the layout has to
  // be tested here too.
  o.TotalizaMesFornecedor = CbMensalFornecedor->isChecked() && o.Layout != TRapAnalDados::kResumoMensal;
  o.ChequesPre = CbPreDatado->isChecked();
  o.Historico = chkVisuHist->isChecked();
  o.UmFornecedorPorPagina = UmForPag->isChecked();
  o.VencIniTexto = DataIni->text();
  o.VencFimTexto = DataFim->text();
  // The line with the account range appears only when the first list shows an account; a range
  // typed as an end alone gets no such line.
  if (!MostraCCIni->currentText().isEmpty())
    o.Titulo3 = pgDigitos(ContaCxIni->text()) + QStringLiteral(" - ") + MostraCCIni->currentText() +
                QStringLiteral("  a  ") + pgDigitos(ContaCxFim->text()) + QStringLiteral(" - ") +
                MostraCCFim->currentText();
  return o;
}

void TFRApAnal::PMontaSQL(bool diasNumericos)
{
  StatusBar1->setText(QStringLiteral(" Aguarde, Realizando Filtragem..."));
  // Lets the status text be painted before the query holds the thread.
  QCoreApplication::processEvents();
  // The filter is kept in a member, and PAbre receives that same object.
  m_filtro = FFiltro();
  TRapAnalDados::PAbre(*DocuPag, m_filtro, diasNumericos);
}

bool TFRApAnal::FConfirmaInterrupcao()
{
  return TMessageUtil::FConfirmacao(QStringLiteral("Deseja abortar o processamento do relatório?"));
}

// Called during the row loop of both runs; true tells the caller to stop. It may show a question
// and handle other window events, so the state of the window can change during the call.
bool TFRApAnal::verificaInterrupcao()
{
  // The window's events (a stop asked, the progress shown) are handled every
  // few milliseconds, not at every row.
  if (m_interromper != 1 && m_ultimosEventos.isValid() && m_ultimosEventos.elapsed() < 40) return false;
  // This is where a pending Esc or close is delivered and sets m_interromper, so the flag has to
  // be tested after it. Rows that come within 40 ms of the last pass return before this point.
  QCoreApplication::processEvents();
  m_ultimosEventos.start();
  if (m_interromper != 1) return false;
  // The user may still refuse the stop; the request is then cleared so that the question doesn't
  // come back at the next row.
  if (FConfirmaInterrupcao()) {
    m_ocupado = false;
    return true;
  }
  m_interromper = 0;
  return false;
}

void TFRApAnal::BtImpClick()
{
  // Tells FValidaFornecedor that a print was asked for, whatever control has the focus. It is
  // reset right after the check, so that a later Enter in the supplier field is not taken for a
  // print.
  m_viaImprimir = true;
  const bool ok = FValidaCampos();
  m_viaImprimir = false;
  if (!ok) return;
  // An EErro is shown here and goes no further, so the unlocking below still takes place.
  try {
    PImprime();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  PFinalizaProcesso();
}

void TFRApAnal::PImprime()
{
  // The print dialog leaves the user's choice in the global OpcaoImpressao: "C" gives up before
  // any query is run, and "V" turns the preview on.
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FRApAnal"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    raise();
    return;
  }
  PFAPgAn->SetPreview(OpcaoImpressao == u"V");
  {
    // The inner block limits the wait cursor to the query, so it is gone before the alert for an
    // empty result.
    TCursorEspera espera;
    PMontaSQL(true);
  }
  if (DocuPag->IsEmpty()) {
    TMessageUtil::FAlerta(QString::fromUtf8(TRapAnalDados::kSemDados));
    return;
  }
  FConfiguraImpressao(PFAPgAn.get(), QStringLiteral("FRApAnal"));
  Barra->setRange(0, DocuPag->RecordCount());
  Barra->setValue(0);
  // FOpcoes is called after PMontaSQL on purpose, since the query step may complete the account
  // range that the title shows.
  TImpressaoRapAnal imp(PFAPgAn.get(), FOpcoes());
  // With the timer invalid, the first row handles window events at once instead of relying on the
  // time of an earlier run.
  m_ultimosEventos.invalidate();
  // The callbacks use this window and its progress bar, so the window must outlive the print. True
  // from the first one means stop.
  imp.FInterromper = [this] { return verificaInterrupcao(); };
  imp.aoPasso = [this] { Barra->setValue(Barra->value() + 1); };
  // The rows go to the printer as they are read from the query.
  imp.PImprime(TRapAnalDados::FLeitor(*DocuPag));
}

void TFRApAnal::btnExcelClick()
{
  if (!FValidaCampos()) return;
  PExportaExcel();
  PFinalizaProcesso();
}

// Differs from the print in that the whole result is first copied to memory and the spreadsheet is
// made from that copy. Errors are handled inside, so btnExcelClick goes on to PFinalizaProcesso.
void TFRApAnal::PExportaExcel()
{
  try {
    {
      TCursorEspera espera;
      PMontaSQL();
    }
    if (DocuPag->IsEmpty()) {
      TMessageUtil::FAlerta(QString::fromUtf8(TRapAnalDados::kSemDados));
      return;
    }
    TDadosMemoria dados;
    dados.carrega(*DocuPag);
    TClassGeraRelatorioExcel excel;
    TRapAnalDados::PConfiguraExcel(excel, windowTitle());
    // The generator gets a pointer to a local object. The data is declared before the generator,
    // so it is destroyed after it.
    excel.DadosPrincipal = &dados;
    Barra->setRange(0, dados.RecordCount());
    Barra->setValue(0);
    QString arquivo;
    m_ultimosEventos.invalidate();
    // The sense is the reverse of FInterromper in the print: here false stops the run and true
    // goes on to the next row.
    excel.GerarRelatorio(true, arquivo, [this] {
      if (verificaInterrupcao()) return false;
      Barra->setValue(Barra->value() + 1);
      return true;
    });
    // The message depends on the path filled in by the generator; with an empty path nothing is
    // announced.
    if (!arquivo.isEmpty())
      TMessageUtil::FInformacao(QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + arquivo);
  } catch (const EErro& e) {
    // After a failure the window returns to its default filters before the message is shown, so
    // the user has to enter them again.
    PLimpaFiltros();
    PInicializa();
    TMessageUtil::FErro(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r") + e.mensagem() +
                        QStringLiteral("\rEErro"));
  } catch (const std::exception& e) {
    PLimpaFiltros();
    PInicializa();
    TMessageUtil::FErro(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r") +
                        QString::fromUtf8(e.what()) + QStringLiteral("\rException"));
  }
}

// ---------------------------------------------------------------- clearing

void TFRApAnal::regraFilialUsuario()
{
  // With one branch or none there is no branch to fix, and the focus goes to the first filter
  // still in use.
  if (MostraFilial1->count() < 2) {
    TMessageUtil::PFoco(FiltroTipoDocto);
    return;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, USUARIO FROM CADUSUA WHERE USUARIO = :PMUSUARIO"));
  q.ParamByName(QStringLiteral("PMUSUARIO")).setAsString(UsuarioAtual);
  q.Open();
  // A user without a row, or with a blank branch, may choose freely. Otherwise both ends are set
  // to the user's branch and the four controls are disabled, which makes the range that one
  // branch.
  const QString filial = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  const bool livre = filial.isEmpty();
  if (!livre) {
    CodEmpresa1->setText(filial);
    CodEmpresa2->setText(filial);
  }
  for (QWidget* w : {static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(CodEmpresa2),
                     static_cast<QWidget*>(MostraFilial1), static_cast<QWidget*>(MostraFilial2)})
    w->setEnabled(livre);
  TMessageUtil::PFoco(livre ? static_cast<QWidget*>(CodEmpresa1) : static_cast<QWidget*>(FiltroTipoDocto));
}

// Clears part of the filters. The branch rule comes after the clearing, since it may write the
// user's branch into the fields just emptied.
void TFRApAnal::PLimpaFiltros()
{
  PEsvaziaFornecedores();
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoFor, DataIni, DataFim}) e->clear();
  for (TComboLookup* l : {MostraFilial1, MostraFilial2, MostraTipoFor}) l->setKeyValue(QVariant());
  CodMoeda->setText(QStringLiteral("01"));
  regraFilialUsuario();
}

// Puts every option back to its default. Dependent controls are adjusted after the boxes and radio
// buttons are set, and the branch rule after the fields are cleared; in the other order their
// results would be lost.
void TFRApAnal::PInicializa()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoFor, CodCC, ContaCxIni, ContaCxFim, DataIniEmi, DataFimEmi,
                       CodMoeda, DataIni, DataFim, DataEntradaIni, DataEntradaFim, CodFornec, MostraFornec})
    e->clear();
  for (TComboLookup* l : {MostraFilial1, MostraFilial2, MostraTipoFor, MostraCenCus, MostraCCIni, MostraCCFim,
                          MostraMoeda})
    l->setKeyValue(QVariant());
  for (QCheckBox* c : {CkSeleciona, EscFor, CbMensalFornecedor, CbPreDatado, UmForPag, chkVisuHist})
    c->setChecked(false);
  GrSimpCom->button(0)->setChecked(true);
  GrOrdem->button(0)->setChecked(true);
  // Changing the buttons from code runs no click handler, so the three are called by hand to bring
  // the dependent controls into line.
  SimpComClick();
  RgOrdemClick();
  EscForClick();
  PEsvaziaFornecedores();
  regraFilialUsuario();
  for (int i = 0; i < FiltroTipoDocto->count(); ++i) FiltroTipoDocto->item(i)->setCheckState(Qt::Unchecked);
  // The currency was cleared with the other fields, so its default has to be set again.
  CodMoeda->setText(QStringLiteral("01"));
  m_ocupado = false;
}

void TFRApAnal::BtLimparClick()
{
  PLimpaFiltros();
  PInicializa();
}

// ---------------------------------------------------------------- dependent controls

void TFRApAnal::SimpComClick()
{
  // Layouts from kCompletoData on are tied to date order: the order box is disabled and moved to
  // its first item, and RgOrdemClick then updates what depends on it.
  const int l = GrSimpCom->checkedId();
  const bool porData = l >= TRapAnalDados::kCompletoData;
  RgOrdem->setEnabled(!porData);
  if (porData) {
    GrOrdem->button(0)->setChecked(true);
    RgOrdemClick();
  }
  const bool resumo = l == TRapAnalDados::kResumoMensal;
  chkVisuHist->setEnabled(!resumo);
  // The full history doesn't go with the monthly summary, so the tick is removed along with the
  // access to it.
  if (resumo) chkVisuHist->setChecked(false);
  CbMensalFornecedor->setVisible(!resumo);
}

void TFRApAnal::RgOrdemClick()
{
  // Id 1 is the alphabetical order. It changes the caption of the total box from month to
  // supplier, and it is the only order that allows one supplier per page.
  const bool alfa = GrOrdem->checkedId() == 1;
  CbMensalFornecedor->setText(alfa ? QStringLiteral("Totalizar por Fornecedor") : QStringLiteral("Totalizar por Mês"));
  UmForPag->setEnabled(alfa);
  if (!alfa) UmForPag->setChecked(false);
}

void TFRApAnal::EscForClick()
{
  const bool escolhe = EscFor->isChecked();
  CodFornec->setEnabled(escolhe);
  MostraFornec->setEnabled(escolhe);
  // The focus moves only if the field is on screen; the constructor also calls this method, when
  // nothing is shown yet.
  if (escolhe && CodFornec->isVisible()) TMessageUtil::PFoco(CodFornec);
  // Removing the tick discards the suppliers already chosen; ticking the box again starts from a
  // blank grid.
  if (!escolhe) PEsvaziaFornecedores();
}

void TFRApAnal::CkSelecionaClick()
{
  // Overwrites every individual tick. The INI file stores the state of this box but not the ticks,
  // so restoring brings back all or none.
  for (int i = 0; i < FiltroTipoDocto->count(); ++i)
    FiltroTipoDocto->item(i)->setCheckState(CkSeleciona->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void TFRApAnal::PEsvaziaFornecedores()
{
  // Going through 0 rows drops the old items; the one row added afterwards is blank, ready for the
  // first supplier.
  FornecImp->setRowCount(0);
  FornecImp->setRowCount(1);
}

void TFRApAnal::PExcluiFornecedorAtual()
{
  const int l = FornecImp->currentRow();
  if (l < 0) return;
  // The grid keeps one data row: the only one is emptied, not removed.
  if (FornecImp->rowCount() == 1) {
    // takeItem hands the item over to the caller, so it must be deleted here. For a cell that is
    // already blank it gives null, which delete accepts.
    delete FornecImp->takeItem(0, 0);
    delete FornecImp->takeItem(0, 1);
    return;
  }
  if (!rnj_textoCelula(FornecImp, l, 0).isEmpty()) FornecImp->removeRow(l);
}

bool TFRApAnal::eventFilter(QObject* objeto, QEvent* evento)
{
  if (objeto == FornecImp) {
    if (evento->type() == QEvent::FocusIn)
      StatusBar1->setText(QStringLiteral("Pressione <delete> para excluir da lista o fornecedor selecionado."));
    else if (evento->type() == QEvent::FocusOut) StatusBar1->clear();
    else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
      PExcluiFornecedorAtual();
      // The key is consumed, so the grid doesn't handle it too; the focus events above still go on
      // to the base class.
      return true;
    }
  }
  return TFrmBasico::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- settings and keys

void TFRApAnal::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, for example after minimizing, and must
  // not overwrite what the user has typed since. The options are read once, and after the default
  // placement, so that a stored position prevails.
  if (!m_restaurado && !evento->spontaneous()) {
    PPosicionaJanelaCadastro(this);
    restauraOpcoes();
    m_restaurado = true;
    if (m_filialUnica) TMessageUtil::PFoco(SimpCom);
  }
}

void TFRApAnal::restauraOpcoes()
{
  QSettings ini(FPastaPrograma() + QString::fromLatin1(kArquivoOpcoes), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("ContasAPagar"));
  for (const TRnjPropriedade& p : rnj_kPropriedades) {
    const QString nome = QString::fromLatin1(p.controle);
    const QString chave = nome + u'_' + QLatin1String(p.propriedade);
    // A key not yet stored leaves the control as the constructor set it.
    if (!ini.contains(chave)) continue;
    const QString v = ini.value(chave).toString();
    if (auto* e = findChild<QLineEdit*>(nome)) e->setText(v);
    else if (auto* c = findChild<QCheckBox*>(nome)) {
      // Only the exact text "True" ticks the box. As setChecked runs no click handler, the two
      // boxes with dependent controls have theirs called here.
      c->setChecked(v == u"True");
      if (c == CkSeleciona) CkSelecionaClick();
      if (c == EscFor) EscForClick();
    } else if (nome == u"RgOrdem" || nome == u"SimpCom") {
      QButtonGroup* g = nome == u"RgOrdem" ? GrOrdem : GrSimpCom;
      // A stored number with no matching button is ignored; text that is not a number reads as 0
      // and picks the first item.
      if (QAbstractButton* b = g->button(v.toInt())) b->setChecked(true);
      if (g == GrSimpCom) SimpComClick();
      else RgOrdemClick();
    }
  }
  // A page per supplier only with the alphabetical order.
  if (GrOrdem->checkedId() != 1) UmForPag->setChecked(false);
  if (ini.contains(QStringLiteral("NormPos"))) {
    // Takes four numbers, as gravaOpcoes writes them, and uses the first two: "100,50,900,650"
    // moves the window to 100, 50 and leaves its size alone.
    const QStringList p = ini.value(QStringLiteral("NormPos")).toString().split(QLatin1Char(','));
    if (p.size() == 4) move(p[0].toInt(), p[1].toInt());
  }
}

// Writes the same keys that restauraOpcoes reads, with the type of control deciding the form of
// the value: text, "True" or "False", or the id of the chosen button.
void TFRApAnal::gravaOpcoes()
{
  QSettings ini(FPastaPrograma() + QString::fromLatin1(kArquivoOpcoes), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("ContasAPagar"));
  for (const TRnjPropriedade& p : rnj_kPropriedades) {
    const QString nome = QString::fromLatin1(p.controle);
    const QString chave = nome + u'_' + QLatin1String(p.propriedade);
    if (auto* e = findChild<QLineEdit*>(nome)) ini.setValue(chave, e->text().trimmed());
    else if (auto* c = findChild<QCheckBox*>(nome))
      ini.setValue(chave, c->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    else if (nome == u"RgOrdem") ini.setValue(chave, GrOrdem->checkedId());
    else if (nome == u"SimpCom") ini.setValue(chave, GrSimpCom->checkedId());
  }
  // Of the window entries from here on, restauraOpcoes reads back NormPos alone.
  ini.setValue(QStringLiteral("FormVersion"), 0);
  ini.setValue(QStringLiteral("Flags"), 0);
  ini.setValue(QStringLiteral("ShowCmd"), 1);
  ini.setValue(QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
  const QRect g = geometry();
  // QRect counts its last pixel as inside, so 1 is added to give outer edges: a window at 100 with
  // a width of 800 has right() = 899 and is stored as 900.
  ini.setValue(QStringLiteral("NormPos"),
               QStringLiteral("%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.right() + 1).arg(g.bottom() + 1));
  ini.setValue(QStringLiteral("PixelsPerInch"), logicalDpiX());
  ini.setValue(QStringLiteral("Visible"), 0);
}

void TFRApAnal::closeEvent(QCloseEvent* evento)
{
  if (m_ocupado) {
    // A run in progress: only a stop is asked for, at its next row.
    m_interromper = 1;
    evento->ignore();
    return;
  }
  // A window closed before its options were restored must not replace the stored ones with its
  // initial values.
  if (m_restaurado) gravaOpcoes();
  TFrmBasico::closeEvent(evento);
}

bool TFRApAnal::FTeclaEsc()
{
  // During a run Esc only records the request; verificaInterrupcao asks for confirmation once its
  // event handling returns. Otherwise it closes the window, which also saves the options.
  if (m_ocupado) {
    m_interromper = 1;
    return true;
  }
  close();
  return true;
}

bool TFRApAnal::FTeclaEnter()
{
  // The control being left is noted before the base class handles the key, since the focus may be
  // elsewhere by then and the check belongs to the field just left.
  QWidget* deixado = focusWidget();
  // Enter on a button counts as a click and involves no field check.
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  // A code field and its list lead to the same check. The results are not used here: a check that
  // refuses shows its own message, and the key counts as handled either way.
  if (deixado == CodEmpresa1 || deixado == MostraFilial1) FValidaFilial1();
  else if (deixado == CodEmpresa2 || deixado == MostraFilial2) FValidaFilial2();
  else if (deixado == TipoFor || deixado == MostraTipoFor) FValidaTipoFor();
  else if (deixado == CodMoeda || deixado == MostraMoeda) FValidaMoeda();
  else if (deixado == CodCC || deixado == MostraCenCus) FValidaCentroCusto();
  else if (deixado == ContaCxIni || deixado == MostraCCIni) FValidaContaCx(ContaCxIni);
  else if (deixado == ContaCxFim || deixado == MostraCCFim) FValidaContaCx(ContaCxFim);
  else if (deixado == DataIni) FValidaDataIni(DataIni);
  else if (deixado == DataFim) FValidaDataFim(DataIni, DataFim);
  else if (deixado == DataIniEmi) FValidaDataIni(DataIniEmi);
  else if (deixado == DataFimEmi) FValidaDataFim(DataIniEmi, DataFimEmi);
  else if (deixado == DataEntradaIni) FValidaDataIni(DataEntradaIni);
  else if (deixado == DataEntradaFim) FValidaDataFim(DataEntradaIni, DataEntradaFim);
  else if (deixado == CodFornec) FValidaFornecedor();
  return true;
}
