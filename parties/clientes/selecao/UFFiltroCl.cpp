// "Seleção de Clientes": construction, look-ups, the purposes' set-up, the
// foot buttons, the clear operation and the keys.
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/listagens/UBotoesSelecao.h"
#include "parties/clientes/selecao/UFFiltroClCriterios.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeVariaveis.h"
#include "core/controles/URolagemCampos.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/selecao/UFSeleStatus.h"
#include "parties/fornecedores/UFConfigVendas.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include "registers/parametros/UFDlgListaGruProd.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QAbstractItemView>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

// The one shared window. PAbre fills it and the destructor empties it, so it does not dangle after
// the window deletes itself on closing.
TFFiltroCl* FFiltroCl = nullptr;

// The map lives inside the function and is built on the first call, so a registration made during
// static initialisation finds it ready whatever the order of the source files. The key is the
// purpose.
QMap<int, std::function<void(TFFiltroCl&)>>& FExecucoesFiltroCl()
{
  static QMap<int, std::function<void(TFFiltroCl&)>> m;
  return m;
}

// Built on first use like the map above. It stays empty until setConfiguracaoPersonalizada fills
// it, so BtConfigurarClick tests it before calling.
std::function<void(TFFiltroCl&)>& FConfiguracaoPersonalizadaFiltroCl()
{
  static std::function<void(TFFiltroCl&)> f;
  return f;
}

namespace {

// The object name matters beyond styling: edit() and other look-ups find the fields by it, so
// renaming one breaks them without a compile error.
QLineEdit* fcl_edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  if (maiusculas)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText moves the cursor to the end, so the position is saved and put back; otherwise
      // typing in the middle of a word would jump. setText does not emit textEdited, so this slot
      // does not call itself.
      if (t == t.toUpper()) return;
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  return e;
}

QRadioButton* fcl_radio(QWidget* pai, QLayout* l, const QString& texto, const char* nome)
{
  auto* r = new QRadioButton(texto, pai);
  r->setObjectName(QString::fromLatin1(nome));
  l->addWidget(r);
  return r;
}

} // namespace

// The order of the steps counts. The code list must exist before montaTela, which appends to it;
// the widgets must exist before carregaListas, which finds the lists by name; and PMostraSelecao
// comes last because it shows and hides what the others built.
TFFiltroCl::TFFiltroCl(QWidget* pai)
  : TFrmBasico(pai), m_query(std::make_unique<TConsulta>(conexao())), m_codigos(new QList<TCriterioCodigo>)
{
  setObjectName(QStringLiteral("FFiltroCl"));
  setWindowTitle(QStringLiteral("Seleção de Clientes"));
  setAttribute(Qt::WA_DeleteOnClose);
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PFFiltroCl"));
  montaTela();
  carregaListas();
  // The listing columns start from their default order.
  PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), QStringLiteral("FFILTROCL"));
  // Both parameters are optional. A database error leaves the defaults in place, and an error in
  // the first query also skips the second, so the company field then stays visible.
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select First 1 ClienteAV From ParaFat"));
    q.Open();
    if (!q.Eof()) m_clienteAV = q.Fields(0).AsString().trimmed();
    q.setSQL(QStringLiteral("Select First 1 CodClienteEmp From ParaCad"));
    q.Open();
    // A missing row counts as no: the company field shows only for a stored "S", blanks around it
    // ignored.
    const bool empresa = !q.Eof() && q.Fields(0).AsString().trimmed() == u"S";
    for (QWidget* w : {static_cast<QWidget*>(m_empresa), m_empresa->property("rotulo").value<QWidget*>()})
      if (w) w->setVisible(empresa);
  } catch (const EErro&) {
  }
  // The window starts as a listing, with the documents and letters tabs hidden. PAbre sets the
  // purpose again right after, so this state matters to a window created by other means.
  PMostraSelecao(fiListagem, 0, false, false, m_abaCliente);
}

TFFiltroCl::~TFFiltroCl()
{
  // The list is a plain pointer owned by this class. Its entries merely point to widgets, which Qt
  // deletes as children of the window.
  delete m_codigos;
  if (FFiltroCl == this) FFiltroCl = nullptr;
}

// Reuses the open window when there is one. Otherwise the window catalogue is asked first, and the
// window is created directly if the catalogue does not know the name or returns another type.
TFFiltroCl* TFFiltroCl::PAbre(int finalidade)
{
  if (!FFiltroCl) {
    QWidget* w = TCatalogoJanelas::existe(QStringLiteral("FFiltroCl")) ? TCatalogoJanelas::abrir(QStringLiteral("FFiltroCl"))
                                                                       : nullptr;
    FFiltroCl = qobject_cast<TFFiltroCl*>(w);
    if (!FFiltroCl) FFiltroCl = new TFFiltroCl(QApplication::activeWindow());
  }
  TFFiltroCl* j = FFiltroCl;
  // The purpose is set again on a reused window too. Criteria typed earlier survive this, since
  // PMostraSelecao does not call PLimpaSelecao. The documents tab appears here for labels alone.
  j->PMostraSelecao(finalidade, 0, finalidade == fiEtiquetas, false, j->m_abaCliente);
  j->show();
  j->raise();
  j->activateWindow();
  return j;
}

void TFFiltroCl::setConfiguracaoPersonalizada(std::function<void(TFFiltroCl&)> configura)
{
  FConfiguracaoPersonalizadaFiltroCl() = std::move(configura);
}

// A second registration for the same purpose replaces the first, and an empty function removes the
// entry, so the map does not hold functions that cannot be called.
void TFFiltroCl::setExecucao(int finalidade, std::function<void(TFFiltroCl&)> execucao)
{
  if (execucao)
    FExecucoesFiltroCl().insert(finalidade, std::move(execucao));
  else
    FExecucoesFiltroCl().remove(finalidade);
}

// ------------------------------------------------------------------ layout

void TFFiltroCl::montaTela()
{
  auto* corpo = new QVBoxLayout(this);
  corpo->setContentsMargins(4, 4, 4, 2);
  // The tabs scroll inside the window when the working area is lower than
  // they are: the buttons and the status bar below them stay in sight.
  auto* rolagem = new TRolagemCampos(this);
  m_abas = new QTabWidget;
  m_abas->setObjectName(QStringLiteral("PageControl"));
  rolagem->setWidget(m_abas);
  corpo->addWidget(rolagem, 1);
  m_abaCliente = new QWidget;
  m_abaCliente->setObjectName(QStringLiteral("TabCliente"));
  m_abaCartas = new QWidget;
  m_abaCartas->setObjectName(QStringLiteral("TabCartas"));
  m_abaDocumentos = new QWidget;
  m_abaDocumentos->setObjectName(QStringLiteral("TabDocumentos"));
  m_abas->addTab(m_abaCliente, QStringLiteral("Dados Cliente"));
  m_abas->addTab(m_abaCartas, QStringLiteral("Dados para Cartas"));
  m_abas->addTab(m_abaDocumentos, QStringLiteral("Docs. Selecionados"));
  // Creates the criteria fields and the lists. carregaListas relies on their object names, so it
  // can run only after this.
  montaCriterios(m_abaCliente);

  // The documents tab: the documents grid (letters) and the labels grid.
  auto* ld = new QVBoxLayout(m_abaDocumentos);
  m_gridDocumentos = new QTableWidget(m_abaDocumentos);
  m_gridDocumentos->setObjectName(QStringLiteral("GridDocumentos"));
  m_gridEtiquetas = new QTableWidget(m_abaDocumentos);
  m_gridEtiquetas->setObjectName(QStringLiteral("GridEtiquetas"));
  ld->addWidget(m_gridDocumentos, 1);
  ld->addWidget(m_gridEtiquetas, 1);
  m_popOrdena = new QMenu(this);
  m_popOrdena->setObjectName(QStringLiteral("PopOrdena"));
  m_itemOrdena = m_popOrdena->addAction(QStringLiteral("Ordenar por "));
  m_itemOrdena->setObjectName(QStringLiteral("OrdenarPor"));
  connect(m_popOrdena, &QMenu::aboutToShow, this, [this] {
    // With no current cell currentColumn is -1, so the first column is taken, as in
    // POrdenaDocumentos; caption and sort must agree. The title is read at each opening because
    // the current column changes between them.
    const int coluna = qMax(0, m_gridDocumentos->currentColumn());
    const QTableWidgetItem* titulo = m_gridDocumentos->horizontalHeaderItem(coluna);
    m_itemOrdena->setText(QStringLiteral("Ordenar por ") + (titulo ? titulo->text() : QString()));
  });
  connect(m_itemOrdena, &QAction::triggered, this, &TFFiltroCl::POrdenaDocumentos);
  for (QTableWidget* g : {m_gridDocumentos, m_gridEtiquetas}) {
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& ponto) {
      // The menu sorts the documents grid: while that grid is hidden (the
      // labels purpose) there is nothing for it to sort, and it stays shut.
      if (m_gridDocumentos->isHidden()) return;
      // A table reports the requested point in the coordinates of its viewport, not of the whole
      // widget; mapping from the grid itself would shift the menu by the size of the headers.
      m_popOrdena->popup(g->viewport()->mapToGlobal(ponto));
    });
  }
  auto* lc = new QVBoxLayout(m_abaCartas);
  m_emailCartas = new QCheckBox(QStringLiteral("Enviar cartas por e-mail"), m_abaCartas);
  m_emailCartas->setObjectName(QStringLiteral("CbEmailCartas"));
  m_btEmail = new QPushButton(QStringLiteral("Configurar envio e-mail"), m_abaCartas);
  m_btEmail->setObjectName(QStringLiteral("BtConfigEmail"));
  lc->addWidget(m_emailCartas);
  lc->addWidget(m_btEmail);
  lc->addStretch(1);

  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const QString& texto, const char* nome) { return FBotaoSelecao(this, botoes, texto, nome); };
  m_btOk = botao(QStringLiteral("&Ok"), "BtOk");
  m_btConfigurar = botao(QStringLiteral("&Configurar"), "BtConfigurar");
  m_btLimpar = botao(QStringLiteral("Li&mpar"), "BtLimpar");
  m_btSair = botao(QStringLiteral("&Sair"), "BtSair");
  botoes->addStretch(1);
  m_registrosImp = new QLabel(QStringLiteral("0"), this);
  m_registrosImp->setObjectName(QStringLiteral("LbRegistros"));
  botoes->addWidget(new QLabel(QStringLiteral("Registros Para Impressão"), this));
  botoes->addWidget(m_registrosImp);
  corpo->addLayout(botoes);
  m_statusBar = new QStatusBar(this);
  m_statusBar->setObjectName(QStringLiteral("StatusBar"));
  m_statusBar->setSizeGripEnabled(false);
  // The value is also a state: FTeclaEsc takes anything above 0 as a run in progress and asks
  // before cancelling. PLimpaSelecao puts it back to 0.
  m_progresso = new QProgressBar(m_statusBar);
  m_progresso->setObjectName(QStringLiteral("Progresso"));
  m_progresso->setMaximumWidth(220);
  m_progresso->setValue(0);
  m_progresso->setTextVisible(false);
  m_statusBar->addPermanentWidget(m_progresso);
  corpo->addWidget(m_statusBar);

  connect(m_btOk, &QPushButton::clicked, this, &TFFiltroCl::BtOkClick);
  connect(m_btConfigurar, &QPushButton::clicked, this, &TFFiltroCl::BtConfigurarClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFFiltroCl::BtLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &TFFiltroCl::BtSairClick);
}

// Stacks the groups in rows 0 to 4 of one grid: order, product groups, criteria, print order
// beside report kind, and label. The search result covers the same five rows, hidden until needed.
// The closing PAplicaOrdem brings the range fields into line with the order checked at the start.
void TFFiltroCl::montaCriterios(QWidget* aba)
{
  auto* la = new QGridLayout(aba);
  la->setContentsMargins(4, 4, 4, 4);

  m_grpOrdem = new QGroupBox(QStringLiteral("(*) Selecionar / Ordenar por"), aba);
  m_grpOrdem->setObjectName(QStringLiteral("RgOrdem"));
  auto* lo = new QHBoxLayout(m_grpOrdem);
  // The positions in this list are used elsewhere: index 0 is the numeric order, which
  // PAplicaOrdem, PPreparaFinalidade and FCriteriosVazios test or set by number. A new order
  // belongs at the end.
  m_ordens = {fcl_radio(m_grpOrdem, lo, QStringLiteral("&Numérica"), "RbNumerica"),
              fcl_radio(m_grpOrdem, lo, QStringLiteral("&Alfabética"), "RbAlfabetica"),
              fcl_radio(m_grpOrdem, lo, QStringLiteral("&Endereço"), "RbEndereco"),
              fcl_radio(m_grpOrdem, lo, QStringLiteral("Nome &Fantasia"), "RbFantasia"),
              fcl_radio(m_grpOrdem, lo, QStringLiteral("C&idades"), "RbCidades")};
  m_ordens[0]->setChecked(true);
  m_excel = new QCheckBox(QStringLiteral("Exportar para o Excel"), m_grpOrdem);
  m_excel->setObjectName(QStringLiteral("CbExcel"));
  lo->addWidget(m_excel);
  la->addWidget(m_grpOrdem, 0, 0, 1, 2);

  m_grpGrupos = new QGroupBox(QStringLiteral("&Grupos de Produtos"), aba);
  m_grpGrupos->setObjectName(QStringLiteral("GrpGrupos"));
  auto* lg = new QHBoxLayout(m_grpGrupos);
  m_gruposUm = fcl_radio(m_grpGrupos, lg, QStringLiteral("Contendo pelo menos &um dos grupos"), "RbGruposUm");
  m_gruposTodos = fcl_radio(m_grpGrupos, lg, QStringLiteral("Contendo &todos os grupos escolhidos"), "RbGruposTodos");
  m_gruposUm->setChecked(true);
  auto* btGrupos = new QPushButton(QStringLiteral("Escolher Grupos"), m_grpGrupos);
  btGrupos->setObjectName(QStringLiteral("BtGrupos"));
  btGrupos->setAutoDefault(false);
  lg->addWidget(btGrupos);
  m_textoGrupos = new QLabel(m_grpGrupos);
  m_textoGrupos->setObjectName(QStringLiteral("LbGrupos"));
  lg->addWidget(m_textoGrupos, 1);
  connect(btGrupos, &QPushButton::clicked, this, &TFFiltroCl::BtGruposClick);
  la->addWidget(m_grpGrupos, 1, 0, 1, 2);

  m_grpCriterios = new QGroupBox(aba);
  m_grpCriterios->setObjectName(QStringLiteral("GrpCriterios"));
  auto* g = new QGridLayout(m_grpCriterios);
  g->setVerticalSpacing(2);
  // The criteria grid has six columns, two blocks of three: label, field and list at columns 0 to
  // 2 and again at 3 to 5. These two variables hold the block being filled, and the helpers below
  // share them by reference.
  int linha = 0, coluna = 0;
  const auto rotulo = [&](const QString& t) {
    auto* r = new QLabel(t, m_grpCriterios);
    g->addWidget(r, linha, coluna);
    return r;
  };
  // Goes to the right-hand block, then to the next row: from row 2, column 0 to row 2, column 3,
  // then to row 3, column 0.
  const auto proxima = [&] {
    if (coluna == 0) {
      coluna = 3;
    } else {
      coluna = 0;
      ++linha;
    }
  };
  // Builds one coded criterion: label, code field and list, tied together by ligaCodigo and
  // recorded in m_codigos with the message for an unknown code. It ends by moving to the next
  // block, so a caller that needs the cell just used must save linha and coluna beforehand.
  const auto codigo = [&](const QString& titulo, const char* nome, int tamanho, const char* nomeLista,
                          const QString& mensagem, bool maiusculas = false) {
    QLabel* r = rotulo(titulo);
    QLineEdit* e = fcl_edit(m_grpCriterios, nome, tamanho, maiusculas);
    // Room for about nine pixels a character plus the frame: a 2-character code gets 34 pixels, a
    // 5-character one 61.
    e->setMaximumWidth(tamanho * 9 + 16);
    // The label travels with the field as a property, so code holding just the field can hide or
    // disable its caption too, as the constructor and PAplicaPraca do.
    e->setProperty("rotulo", QVariant::fromValue<QWidget*>(r));
    auto* l = new TComboLookup(m_grpCriterios);
    l->setObjectName(QString::fromLatin1(nomeLista));
    l->setMinimumWidth(150);
    g->addWidget(e, linha, coluna + 1);
    g->addWidget(l, linha, coluna + 2);
    ligaCodigo(e, l);
    m_codigos->append({e, l, tamanho, mensagem});
    proxima();
    return std::make_pair(e, l);
  };

  // The customer range: codes with names beside them, or texts.
  rotulo(QStringLiteral("Valor Inicial"));
  m_valorIni = fcl_edit(m_grpCriterios, "EdValorIni", 60, true);
  m_nomeIni = fcl_edit(m_grpCriterios, "EdNomeIni", 60, true);
  auto* li = new QHBoxLayout;
  li->addWidget(m_valorIni);
  li->addWidget(m_nomeIni, 1);
  // The range takes the other five columns of its row. The column stays at 0 here, so the row is
  // advanced by hand and not by proxima.
  g->addLayout(li, linha, 1, 1, 5);
  ++linha;
  rotulo(QStringLiteral("Valor Final"));
  m_valorFim = fcl_edit(m_grpCriterios, "EdValorFim", 60, true);
  m_nomeFim = fcl_edit(m_grpCriterios, "EdNomeFim", 60, true);
  auto* lf = new QHBoxLayout;
  lf->addWidget(m_valorFim);
  lf->addWidget(m_nomeFim, 1);
  g->addLayout(lf, linha, 1, 1, 5);
  ++linha;
  // In numeric order the name belongs to the code beside it and goes when the code is emptied. In
  // the other orders the name field is itself the bound typed by the user, so it must be left
  // alone.
  connect(m_valorIni, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty() && m_ordens[0]->isChecked()) m_nomeIni->clear();
  });
  connect(m_valorFim, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty() && m_ordens[0]->isChecked()) m_nomeFim->clear();
  });

  rotulo(QStringLiteral("Tipo Pessoa"));
  // Built by hand because its two values are fixed: the list needs no query, and the field is not
  // recorded in m_codigos.
  m_pessoa = fcl_edit(m_grpCriterios, "EdPessoa", 1, true);
  m_pessoa->setMaximumWidth(30);
  m_cbPessoa = new TComboLookup(m_grpCriterios);
  m_cbPessoa->setObjectName(QStringLiteral("CbPessoa"));
  m_cbPessoa->adicionaItem(QStringLiteral("Física"), QStringLiteral("F"));
  m_cbPessoa->adicionaItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  m_cbPessoa->setKeyValue(QVariant());
  g->addWidget(m_pessoa, linha, 1);
  g->addWidget(m_cbPessoa, linha, 2);
  ligaCodigo(m_pessoa, m_cbPessoa);
  proxima();
  m_empresa = codigo(QStringLiteral("Empresa"), "EdEmpresa", 2, "CbEmpresa", QStringLiteral("Empresa não cadastrada.")).first;
  m_praca = codigo(QStringLiteral("Praça Trabalho"), "EdPraca", 4, "CbPraca",
                   QStringLiteral("Praça de trabalho não cadastrada.")).first;
  auto estado = codigo(QStringLiteral("Estado"), "EdEstado", 2, "CbEstado", QStringLiteral("Estado não cadastrado."), true);
  m_estado = estado.first;
  m_cbEstado = estado.second;
  auto cidade = codigo(QStringLiteral("Cidade"), "EdCidade", 5, "CbCidade", QStringLiteral("Código da cidade não cadastrado."));
  m_cidade = cidade.first;
  m_cbCidade = cidade.second;
  rotulo(QStringLiteral("Bairro"));
  m_bairro = fcl_edit(m_grpCriterios, "EdBairro", 30, true);
  g->addWidget(m_bairro, linha, coluna + 1, 1, 2);
  proxima();
  // The call below moves on to the next block, so the cell is remembered here for placing the list
  // again together with its button.
  const int linhaStatus = linha, colunaStatus = coluna;
  auto status = codigo(QStringLiteral("Status"), "EdStatus", 3, "CbStatus", QStringLiteral("Código de status não cadastrado."));
  m_codStatus = status.first;
  auto* btStatus = new QPushButton(QStringLiteral("..."), m_grpCriterios);
  btStatus->setObjectName(QStringLiteral("BitBtn1"));
  btStatus->setToolTip(QStringLiteral("Seleciona vários status"));
  btStatus->setAutoDefault(false);
  btStatus->setMaximumWidth(28);
  // The list and the button share the list's cell.
  g->removeWidget(status.second);
  auto* ls = new QHBoxLayout;
  ls->addWidget(status.second, 1);
  ls->addWidget(btStatus);
  g->addLayout(ls, linhaStatus, colunaStatus + 2);
  connect(btStatus, &QPushButton::clicked, this, &TFFiltroCl::BtStatusClick);
  m_forma = codigo(QStringLiteral("Forma de Pgto"), "EdForma", 2, "CbForma", QStringLiteral("Forma de pagamento não cadastrada.")).first;
  m_prazo = codigo(QStringLiteral("Prazo de Pgto"), "EdPrazo", 3, "CbPrazo",
                   QStringLiteral("Código do prazo não cadastrado ou desativado.")).first;
  m_vendedor = codigo(QStringLiteral("Vendedor"), "EdVendedor", 4, "CbVendedor",
                      QStringLiteral("Código de vendedor não cadastrado.")).first;
  m_segmento = codigo(QStringLiteral("Segmento"), "EdSegmento", 3, "CbSegmento",
                      QStringLiteral("Código de segmento não cadastrado.")).first;
  m_transp = codigo(QStringLiteral("Transportadora"), "EdTransp", 4, "CbTransp",
                    QStringLiteral("Código de transportadora não cadastrado.")).first;
  auto rota = codigo(QStringLiteral("Rota"), "EdRota", 5, "CbRota", QStringLiteral("Rota não cadastrada."));
  m_rota = rota.first;
  m_cbRota = rota.second;
  // Closed by anything but Esc or Enter, the route list moves on.
  m_cbRota->view()->installEventFilter(this);
  // The open list sits in a popup window of its own. Keys reach the view, while opening and
  // closing are seen on that window, so eventFilter has to watch both.
  m_cbRota->view()->window()->installEventFilter(this);
  m_responsavel = codigo(QStringLiteral("Responsável"), "EdResponsavel", 4, "CbResponsavel",
                         QStringLiteral("Código do responsável não cadastrado.")).first;

  // The rows that follow span the full width and must start at column 0. The fourteen blocks above
  // fill seven rows exactly, so nothing moves now; with an odd number of blocks this keeps the
  // next row from overlapping the last one.
  if (coluna != 0) proxima();
  auto* lb = new QHBoxLayout;
  auto* grpBloq = new QGroupBox(m_grpCriterios);
  auto* lbq = new QHBoxLayout(grpBloq);
  // Radio buttons exclude each other within one parent, so each trio needs a group box of its own.
  // The defaults, index 1 here and index 0 for active customers, are repeated in PLimpaSelecao and
  // FCriteriosVazios and must change together.
  m_bloqueio = {fcl_radio(grpBloq, lbq, QStringLiteral("Bloqueados"), "RbBloqueados"),
                fcl_radio(grpBloq, lbq, QStringLiteral("Não-Bloq."), "RbNaoBloqueados"),
                fcl_radio(grpBloq, lbq, QStringLiteral("Ambos"), "RbBloqAmbos")};
  m_bloqueio[1]->setChecked(true);
  auto* grpAtivo = new QGroupBox(m_grpCriterios);
  auto* lat = new QHBoxLayout(grpAtivo);
  m_ativo = {fcl_radio(grpAtivo, lat, QStringLiteral("Ativos"), "RbAtivos"),
             fcl_radio(grpAtivo, lat, QStringLiteral("Inativos"), "RbInativos"),
             fcl_radio(grpAtivo, lat, QStringLiteral("Ambos"), "RbAtivoAmbos")};
  m_ativo[0]->setChecked(true);
  lb->addWidget(grpBloq);
  lb->addWidget(grpAtivo);
  g->addLayout(lb, linha++, 0, 1, 6);

  auto* lan = new QHBoxLayout;
  lan->addWidget(new QLabel(QStringLiteral("Dia/Mês de Aniversário"), m_grpCriterios));
  m_aniIni = fcl_edit(m_grpCriterios, "EdAniversarioIni", 5, false);
  // With this mask an untouched field still returns its slash as text, which is why
  // FCriteriosVazios removes slashes before deciding that a field is empty.
  m_aniIni->setInputMask(QStringLiteral("99/99;_"));
  m_aniIni->setMaximumWidth(60);
  m_aniFim = fcl_edit(m_grpCriterios, "EdAniversarioFim", 5, false);
  m_aniFim->setInputMask(QStringLiteral("99/99;_"));
  m_aniFim->setMaximumWidth(60);
  lan->addWidget(m_aniIni);
  lan->addWidget(new QLabel(QStringLiteral("a"), m_grpCriterios));
  lan->addWidget(m_aniFim);
  lan->addSpacing(12);
  lan->addWidget(new QLabel(QStringLiteral("Período de Vendas:"), m_grpCriterios));
  m_vendaIni = fcl_edit(m_grpCriterios, "EdVendaIni", 10, false);
  m_vendaFim = fcl_edit(m_grpCriterios, "EdVendaFim", 10, false);
  for (QLineEdit* e : {m_vendaIni, m_vendaFim}) e->setMaximumWidth(90);
  lan->addWidget(m_vendaIni);
  lan->addWidget(new QLabel(QStringLiteral("a"), m_grpCriterios));
  lan->addWidget(m_vendaFim);
  lan->addStretch(1);
  g->addLayout(lan, linha++, 0, 1, 6);

  auto* lcob = new QHBoxLayout;
  m_cobranca = new QCheckBox(QStringLiteral("Somente cobranças em aberto em determinado período"), m_grpCriterios);
  m_cobranca->setObjectName(QStringLiteral("CbCobranca"));
  m_grpCobranca = new QGroupBox(QStringLiteral("Período de cobrança"), m_grpCriterios);
  m_grpCobranca->setObjectName(QStringLiteral("GrpCobranca"));
  auto* lpc = new QHBoxLayout(m_grpCobranca);
  lpc->setContentsMargins(4, 0, 4, 0);
  lpc->addWidget(new QLabel(QStringLiteral("Em aberto:"), m_grpCobranca));
  m_cobIni = fcl_edit(m_grpCobranca, "EdCobrancaIni", 10, false);
  m_cobFim = fcl_edit(m_grpCobranca, "EdCobrancaFim", 10, false);
  for (QLineEdit* e : {m_cobIni, m_cobFim}) e->setMaximumWidth(90);
  lpc->addWidget(m_cobIni);
  lpc->addWidget(new QLabel(QStringLiteral("a"), m_grpCobranca));
  lpc->addWidget(m_cobFim);
  // The period is closed until the box is checked. Unchecking also erases the dates, so no period
  // stays behind in fields the user can no longer edit.
  m_grpCobranca->setEnabled(false);
  connect(m_cobranca, &QCheckBox::toggled, this, [this](bool marcado) {
    m_grpCobranca->setEnabled(marcado);
    if (!marcado) {
      m_cobIni->clear();
      m_cobFim->clear();
    }
  });
  lcob->addWidget(m_cobranca);
  lcob->addWidget(m_grpCobranca, 1);
  g->addLayout(lcob, linha++, 0, 1, 6);

  // The contacts' department, in a group of its own: "Contatos" heads it.
  auto* grpContatos = new QGroupBox(QStringLiteral("Contatos"), m_grpCriterios);
  grpContatos->setObjectName(QStringLiteral("GrpContatos"));
  auto* lct = new QHBoxLayout(grpContatos);
  lct->setContentsMargins(4, 0, 4, 0);
  lct->addWidget(new QLabel(QStringLiteral("Departamento"), grpContatos));
  // This list has no code field: carregaListas stores the department's name both as the text and
  // as the key.
  m_depto = new TComboLookup(grpContatos);
  m_depto->setObjectName(QStringLiteral("deptoContatos"));
  m_depto->setMinimumWidth(180);
  lct->addWidget(m_depto);
  lct->addStretch(1);
  g->addWidget(grpContatos, linha++, 0, 1, 6);
  la->addWidget(m_grpCriterios, 2, 0, 1, 2);

  m_grpOrdemImp = new QGroupBox(QStringLiteral("Ordem de Impressão (*)"), aba);
  m_grpOrdemImp->setObjectName(QStringLiteral("RgOrdemImpressao"));
  auto* loi = new QHBoxLayout(m_grpOrdemImp);
  m_ordemImp = {fcl_radio(m_grpOrdemImp, loi, QStringLiteral("Campo selecionado"), "RbCampoSelecionado"),
                fcl_radio(m_grpOrdemImp, loi, QStringLiteral("Mês/Dia (Aniversário)"), "RbAniversario"),
                fcl_radio(m_grpOrdemImp, loi, QStringLiteral("CEP"), "RbCep")};
  m_ordemImp[0]->setChecked(true);
  la->addWidget(m_grpOrdemImp, 3, 0);

  m_grpRelatorio = new QGroupBox(QStringLiteral("Relatório"), aba);
  m_grpRelatorio->setObjectName(QStringLiteral("rgRelatorio"));
  auto* lr = new QHBoxLayout(m_grpRelatorio);
  // The buttons are stored by report kind, not by place on the screen. The place comes from
  // m_posicoes, and PPreparaFinalidade lays the row out again for each purpose.
  m_relatorios[reTotal] = fcl_radio(m_grpRelatorio, lr, QStringLiteral("Total"), "RbTotal");
  m_relatorios[reTabulado] = fcl_radio(m_grpRelatorio, lr, QStringLiteral("Tabulado"), "RbTabulado");
  m_relatorios[reParcial] = fcl_radio(m_grpRelatorio, lr, QStringLiteral("Parcial"), "RbParcial");
  m_relatorios[rePersonalizado] = fcl_radio(m_grpRelatorio, lr, QStringLiteral("Personalizado"), "RbPersonalizado");
  // The clicked signal comes from the user and not from setChecked, so code that checks a kind has
  // to call PAplicaRelatorio itself.
  for (QRadioButton* r : m_relatorios) connect(r, &QRadioButton::clicked, this, &TFFiltroCl::PAplicaRelatorio);
  la->addWidget(m_grpRelatorio, 3, 1);

  m_grpEtiqueta = new QGroupBox(aba);
  m_grpEtiqueta->setObjectName(QStringLiteral("GrpEtiqueta"));
  auto* le = new QHBoxLayout(m_grpEtiqueta);
  le->setContentsMargins(4, 0, 4, 0);
  auto* rotCod = new QLabel(QStringLiteral("Código"), m_grpEtiqueta);
  rotCod->setObjectName(QStringLiteral("LbCodEtiqueta"));
  m_codEtiq = fcl_edit(m_grpEtiqueta, "EdCodEtiqueta", 3, false);
  m_codEtiq->setMaximumWidth(50);
  auto* rotNome = new QLabel(QStringLiteral("Nome Etiqueta"), m_grpEtiqueta);
  rotNome->setObjectName(QStringLiteral("LbNomeEtiqueta"));
  m_cbEtiq = new TComboLookup(m_grpEtiqueta);
  m_cbEtiq->setObjectName(QStringLiteral("CbEtiqueta"));
  ligaCodigo(m_codEtiq, m_cbEtiq);
  le->addWidget(rotCod);
  le->addWidget(m_codEtiq);
  le->addWidget(rotNome);
  le->addWidget(m_cbEtiq, 1);
  la->addWidget(m_grpEtiqueta, 4, 0, 1, 2);

  // The search result lies over the criteria.
  m_gridVendas = new QTableWidget(aba);
  m_gridVendas->setObjectName(QStringLiteral("GridVendas"));
  m_gridVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Spans the five rows and two columns of the tab, over the criteria. PRestauraCriterios hides it
  // again.
  la->addWidget(m_gridVendas, 0, 0, 5, 2);
  m_gridVendas->hide();
  // This grid and the next get no cell in the layout and start hidden. PLimpaSelecao empties them
  // along with the visible ones.
  m_gridTot = new QTableWidget(aba);
  m_gridTot->setObjectName(QStringLiteral("GridTot"));
  m_gridTot->hide();
  m_gridAux = new QTableWidget(aba);
  m_gridAux->setObjectName(QStringLiteral("GridAux"));
  m_gridAux->hide();

  for (QRadioButton* r : m_ordens) connect(r, &QRadioButton::clicked, this, &TFFiltroCl::PAplicaOrdem);
  // textChanged also fires when code changes the field, so clearing it in PLimpaSelecao opens the
  // state and city again without a separate call.
  connect(m_praca, &QLineEdit::textChanged, this, &TFFiltroCl::PAplicaPraca);
  connect(m_pessoa, &QLineEdit::textChanged, this, [this](const QString& t) {
    m_cbPessoa->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
  });
  // The numeric order was checked before its signal was connected, and setChecked would not emit
  // clicked anyway, so the range fields get their first state here.
  PAplicaOrdem();
}

// Ties a code and its list in both directions. Both connections use signals that come from the
// user alone, so the two cannot call each other in a loop; in return, code that changes one side
// has to set the other as well.
void TFFiltroCl::ligaCodigo(QLineEdit* codigo, TComboLookup* lista)
{
  lista->setCodigo(codigo);
  lista->setEscLimpaCodigo(codigo);
  // An unknown code makes findData return -1, which leaves the list without a choice while the
  // typed code stays. The text is trimmed because the keys are trimmed on loading: " 12" still
  // finds "12".
  connect(codigo, &QLineEdit::textEdited, lista, [lista](const QString& t) {
    lista->setCurrentIndex(t.trimmed().isEmpty() ? -1 : lista->findData(t.trimmed()));
  });
  connect(lista, QOverload<int>::of(&QComboBox::activated), codigo,
          [codigo, lista] { codigo->setText(lista->KeyValue().toString()); });
}

void TFFiltroCl::carregaListas()
{
  // The first column of the query becomes the key and the second the text shown. The error is
  // caught per list, so one missing table does not stop the others from loading.
  const auto carrega = [this](TComboLookup* lista, const QString& sql) {
    lista->clear();
    try {
      TConsulta q(conexao());
      q.setSQL(sql);
      q.Open();
      for (; !q.Eof(); q.Next()) lista->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
    } catch (const EErro&) {
      // A look-up this installation does not keep stays empty.
    }
    // A combo box selects its first item when it is filled from empty. Without this line the
    // window would open with a choice nobody made.
    lista->setCurrentIndex(-1);
  };
  // Pairs the object name of a list with its query, so the names must match those given in
  // montaCriterios; a name that is not found is skipped silently. States have no separate
  // description, so their column is selected twice.
  const QList<QPair<QString, QString>> fontes = {
    {QStringLiteral("CbEmpresa"), QStringLiteral("Select CodEmpresa, NomeEmpresa From Filiais Order By CodEmpresa")},
    {QStringLiteral("CbPraca"), QStringLiteral("Select CodPraca, Max(Descricao) From PracTra Group By CodPraca")},
    {QStringLiteral("CbEstado"), QStringLiteral("Select Estado, Estado As Sigla From Estados Order By Estado")},
    {QStringLiteral("CbStatus"), QStringLiteral("Select CodClasCli, Descricao From ClasCli Order By CodClasCli")},
    {QStringLiteral("CbForma"), QStringLiteral(" Select forpgto.codforma, forpgto.descforma  from forpgto order by forpgto.descforma    ")},
    {QStringLiteral("CbPrazo"), QStringLiteral(" Select condpag.codprazo, condpag.descricao  from condpag order by condpag.descricao    ")},
    {QStringLiteral("CbVendedor"), QStringLiteral("Select CodVendedor, Nome From Vendend Order By Nome")},
    {QStringLiteral("CbSegmento"), QStringLiteral("Select CodSegmento, Descricao From CadSegm Order By Descricao")},
    {QStringLiteral("CbTransp"), QStringLiteral("Select CodTranspt, Nome From Transpt Order By Nome")},
    {QStringLiteral("CbRota"), QStringLiteral("Select CodRota, NomeRota From Rotas Order By NomeRota")},
    {QStringLiteral("CbResponsavel"),
     QStringLiteral("Select CodResponsavel, Nome From ResponsavelCliente Order By Nome")},
    {QStringLiteral("CbEtiqueta"), QStringLiteral("Select CodEtiq, Nome From ConfigEtiqueta Where Tabela = 'C' Order By CodEtiq")},
  };
  for (const auto& [nome, sql] : fontes)
    if (auto* l = findChild<TComboLookup*>(nome)) carrega(l, sql);
  // Cities have a loader of their own because their query depends on the state typed.
  carregaCidades();
  m_depto->clear();
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("Select Distinct Trim(Departamento) From ClienteContatos "
                            "Where Trim(Coalesce(Departamento, '')) <> '' Order By 1"));
    q.Open();
    for (; !q.Eof(); q.Next()) m_depto->adicionaItem(q.Fields(0).AsString(), q.Fields(0).AsString());
  } catch (const EErro&) {
  }
  m_depto->setCurrentIndex(-1);
}

// Loads the cities of the typed state, or of the whole table when the state is empty. The text
// joins both, as in "Campinas - SP"; the Coalesce keeps a city without a state from becoming null
// as a whole.
void TFFiltroCl::carregaCidades()
{
  m_cbCidade->clear();
  TConsulta q(conexao());
  const QString uf = m_estado->text().trimmed();
  q.SQL() << QStringLiteral("Select CodCidade, Cidade || ' - ' || Coalesce(Estado, '') From Cidades")
          << (uf.isEmpty() ? QString() : QStringLiteral("Where Estado = :PUF")) << QStringLiteral("Order By Cidade");
  // The parameter exists only when the Where line was added, so it is set under the same
  // condition.
  if (!uf.isEmpty()) q.ParamByName(QStringLiteral("PUF")).setAsString(uf);
  q.Open();
  for (; !q.Eof(); q.Next()) m_cbCidade->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
  // Clearing the list dropped its choice, so it is taken again from the code still in the field.
  m_cbCidade->setKeyValue(m_cidade->text().trimmed().isEmpty() ? QVariant() : QVariant(m_cidade->text().trimmed()));
}

QLineEdit* TFFiltroCl::edit(const QString& nome) const { return findChild<QLineEdit*>(nome); }

// Sorts by the current column, or the first when there is none. The kind of comparison comes from
// m_tipoOrdem if one was set, otherwise 0. A grid without columns is left alone.
void TFFiltroCl::POrdenaDocumentos()
{
  if (m_gridDocumentos->columnCount() == 0) return;
  const int coluna = qMax(0, m_gridDocumentos->currentColumn());
  const int linha = m_gridDocumentos->currentRow();
  POrdenaGrid(m_gridDocumentos, coluna, m_gridDocumentos->columnCount(), m_tipoOrdem ? m_tipoOrdem(coluna) : 0);
  // Restores the row by its number, not by its document: after the sort, that row may hold another
  // one.
  if (linha >= 0) m_gridDocumentos->setCurrentCell(linha, coluna);
}

// ------------------------------------------------------------------ purposes

void TFFiltroCl::PMostraSelecao(int finalidade, int posicaoAbaCliente, bool abaDocumentos, bool abaCartas,
                                QWidget* pagina)
{
  // Stored first because PPreparaFinalidade, called at the end, decides everything by it.
  m_finalidade = finalidade;
  const int atual = m_abas->indexOf(m_abaCliente);
  // The tabs can change places, so each is found through its widget and not by a fixed index. The
  // target is kept within the existing tabs, 0 to 2 for the three built here.
  if (atual != posicaoAbaCliente) m_abas->tabBar()->moveTab(atual, qBound(0, posicaoAbaCliente, m_abas->count() - 1));
  m_abas->setTabVisible(m_abas->indexOf(m_abaDocumentos), abaDocumentos);
  m_abas->setTabVisible(m_abas->indexOf(m_abaCartas), abaCartas);
  m_emailCartas->setVisible(abaCartas);
  m_btEmail->setVisible(abaCartas);
  // A null page leaves the current tab as it is.
  if (pagina) m_abas->setCurrentWidget(pagina);
  PPreparaFinalidade();
}

void TFFiltroCl::PPreparaFinalidade()
{
  // Every opening starts from the whole window: nothing an earlier purpose
  // hid stays hidden.
  PRestauraCriterios();
  // Shows everything first so that the cases below need only hide what their purpose lacks. A
  // widget hidden in some case has to be in this list or in PRestauraCriterios, or it stays hidden
  // when the window is reused.
  for (QWidget* w : std::initializer_list<QWidget*>{m_grpEtiqueta, m_grpOrdemImp, m_excel, m_btConfigurar, m_grpRelatorio,
                                                    m_gridDocumentos, m_gridEtiquetas})
    w->show();
  for (QRadioButton* r : m_ordens) r->setVisible(true);
  m_ordens[0]->setText(QStringLiteral("&Numérica"));
  m_abas->setTabText(m_abas->indexOf(m_abaDocumentos), QStringLiteral("Docs. Selecionados"));
  setWindowTitle(QStringLiteral("Seleção de Clientes"));
  switch (m_finalidade) {
  case fiCartas:
    setWindowTitle(QStringLiteral("Seleção para cartas"));
    // Positions below 100 give the place of a kind in the row; 100 and above mean that the purpose
    // does not offer it. The same limit is tested when showing the buttons and in
    // RelatorioEscolhido.
    m_posicoes[reTotal] = 0, m_posicoes[reTabulado] = 1, m_posicoes[reParcial] = 2, m_posicoes[rePersonalizado] = 3;
    setRelatorio(reTabulado);
    m_grpRelatorio->hide();
    m_grpEtiqueta->hide();
    m_btConfigurar->hide();
    m_excel->hide();
    // The only order of the letters.
    for (int i = 1; i < m_ordens.size(); ++i) m_ordens[i]->hide();
    m_ordens[0]->setText(QStringLiteral("Numerica"));
    // The other orders are hidden by now, so one left checked by an earlier purpose could not be
    // changed by the user.
    m_ordens[0]->setChecked(true);
    break;
  case fiPesquisa:
    // No kind is below 100 here, so a search has no report kind and RelatorioEscolhido returns -1.
    m_posicoes[reTotal] = 100, m_posicoes[reTabulado] = 101, m_posicoes[reParcial] = 102, m_posicoes[rePersonalizado] = 103;
    m_grpRelatorio->hide();
    m_grpEtiqueta->hide();
    m_grpOrdemImp->hide();
    m_excel->hide();
    m_btConfigurar->hide();
    break;
  case fiListagem:
    m_posicoes[reTotal] = 0, m_posicoes[reTabulado] = 1, m_posicoes[reParcial] = 2, m_posicoes[rePersonalizado] = 100;
    setRelatorio(reTabulado);
    m_grpEtiqueta->hide();
    break;
  case fiEtiquetas:
    m_posicoes[reTotal] = 100, m_posicoes[reTabulado] = 0, m_posicoes[reParcial] = 101, m_posicoes[rePersonalizado] = 1;
    setRelatorio(reTabulado);
    m_excel->hide();
    m_btConfigurar->hide();
    m_abas->setTabText(m_abas->indexOf(m_abaDocumentos), QStringLiteral("Visualização"));
    // Labels use the other grid of the tab. Hiding this one also keeps the sort menu shut.
    m_gridDocumentos->hide();
    break;
  }
  // The kinds offered, in their positions.
  auto* lr = static_cast<QHBoxLayout*>(m_grpRelatorio->layout());
  QList<QPair<int, QRadioButton*>> ordem;
  // Takes the buttons out of the row and collects them with their positions, so they can be added
  // again in order. For labels the positions 100, 0, 101 and 1 give Tabulado, Personalizado, then
  // Total and Parcial, both hidden.
  for (int k = 0; k < 4; ++k) {
    lr->removeWidget(m_relatorios[k]);
    m_relatorios[k]->setVisible(m_posicoes[k] < 100);
    ordem.append({m_posicoes[k], m_relatorios[k]});
  }
  std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [p, r] : ordem) lr->addWidget(r);
  if (m_finalidade == fiPesquisa) {
    // An exclusive radio button cannot be unchecked while it is the checked one of its group, so
    // exclusivity is lifted for the change and restored afterwards.
    for (QRadioButton* r : m_relatorios) r->setAutoExclusive(false), r->setChecked(false), r->setAutoExclusive(true);
  }
  // Comes last because it depends on the final positions and the checked kind, and setChecked did
  // not trigger it.
  PAplicaRelatorio();
}

TFFiltroCl::TRelatorio TFFiltroCl::RelatorioEscolhido() const
{
  // A kind that is checked but not offered by the purpose counts as no choice, so the result is -1
  // and not a kind the user cannot see.
  for (int k = 0; k < 4; ++k)
    if (m_relatorios[k]->isChecked() && m_posicoes[k] < 100) return TRelatorio(k);
  return TRelatorio(-1);
}

bool TFFiltroCl::RelatorioMarcado() const { return int(RelatorioEscolhido()) >= 0; }

// Checks the button and nothing more; PAplicaRelatorio has to follow for the dependent fields.
// Values outside 0 to 3, such as the -1 for no choice, are ignored.
void TFFiltroCl::setRelatorio(TRelatorio r)
{
  if (int(r) >= 0 && int(r) < 4) m_relatorios[r]->setChecked(true);
}

void TFFiltroCl::PAplicaRelatorio()
{
  const TRelatorio r = RelatorioEscolhido();
  // The Excel mark does not carry over from one kind to another: it is cleared on every call, and
  // the box opens again for the tabulated kind alone.
  m_excel->setChecked(false);
  // The button serves two purposes. In a listing it sets up the columns of the tabulated kind; for
  // labels it opens the custom layout, so it follows a different kind in each.
  if (m_finalidade == fiListagem) m_btConfigurar->setVisible(r == reTabulado);
  if (m_finalidade == fiEtiquetas) m_btConfigurar->setVisible(r == rePersonalizado);
  m_excel->setEnabled(r == reTabulado);
  const bool pers = r == rePersonalizado;
  for (QWidget* w : m_grpEtiqueta->findChildren<QWidget*>()) w->setEnabled(pers);
  if (pers) {
    if (m_codEtiq->isVisible()) m_codEtiq->setFocus();
  } else {
    m_codEtiq->clear();
    // Clearing the code does not emit textEdited, so the list would keep its old choice without
    // this line.
    m_cbEtiq->setCurrentIndex(-1);
  }
}

// Switches the range between codes and free text. In numeric order the code fields show and the
// name fields are closed; in the others the codes disappear and the names widen to take the typed
// bounds. The four fields are emptied first, since a bound typed for one order has no meaning in
// another.
void TFFiltroCl::PAplicaOrdem()
{
  const bool num = m_ordens[0]->isChecked();
  for (QLineEdit* e : {m_valorIni, m_valorFim, m_nomeIni, m_nomeFim}) e->clear();
  m_valorIni->setVisible(num);
  m_valorFim->setVisible(num);
  m_valorIni->setEnabled(num);
  m_valorFim->setEnabled(num);
  m_valorIni->setMaxLength(8);
  m_valorFim->setMaxLength(8);
  m_valorIni->setMaximumWidth(90);
  m_valorFim->setMaximumWidth(90);
  // Free text bounds on the name, address, trade name or city.
  for (QLineEdit* n : {m_nomeIni, m_nomeFim}) {
    n->setEnabled(!num);
    n->setMinimumWidth(num ? 0 : 418);
  }
}

// A work area and a state or city exclude each other. Filling the area erases and closes both
// fields with their labels and lists; emptying it opens them again but does not bring the erased
// values back.
void TFFiltroCl::PAplicaPraca()
{
  const bool praca = !m_praca->text().trimmed().isEmpty();
  for (QLineEdit* e : {m_estado, m_cidade}) {
    if (praca) e->clear();
    e->setEnabled(!praca);
    if (auto* r = e->property("rotulo").value<QWidget*>()) r->setEnabled(!praca);
  }
  for (TComboLookup* l : {m_cbEstado, m_cbCidade}) {
    // The lists follow a code only when the user types it, so erasing the fields above does not
    // reach them.
    if (praca) l->setCurrentIndex(-1);
    l->setEnabled(!praca);
  }
}

// ------------------------------------------------------------------ buttons

void TFFiltroCl::BtConfigurarClick()
{
  // The custom kind takes its own path and returns before the column set-up below. If no function
  // was registered, the click does nothing.
  if (RelatorioEscolhido() == rePersonalizado) {
    // The label-layout editor belongs to the labels purpose.
    if (const auto& configura = FConfiguracaoPersonalizadaFiltroCl()) configura(*this);
    return;
  }
  try {
    // Restores the default order before the window for configuring the columns opens, so the user
    // starts from it and not from an earlier arrangement.
    PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), QStringLiteral("FFILTROCL"));
    m_colunasConfiguradas = true;
    TFConfigVendas::PAbre(QStringLiteral("FFILTROCL"), this);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (m_abas->currentWidget() == m_abaCliente) {
    for (QRadioButton* r : m_ordens)
      if (r->isChecked()) r->setFocus();
  }
}

void TFFiltroCl::BtLimparClick()
{
  PLimpaSelecao();
  // Raises the stop flag, as BtSairClick and FTeclaEsc do when they leave or cancel.
  m_parar = true;
  if (m_finalidade == fiCartas) {
    m_abas->setCurrentWidget(m_abaCartas);
    // The letter code is not created by montaTela, so it is looked up by name and skipped when
    // absent.
    if (auto* codigo = m_abaCartas->findChild<QLineEdit*>(QStringLiteral("CodCarta"))) codigo->setFocus();
  } else if (m_finalidade == fiPesquisa || m_finalidade == fiListagem) {
    m_btConfigurar->setEnabled(true);
    m_abas->setCurrentWidget(m_abaCliente);
    m_ordens[0]->setChecked(true);
    // setChecked does not emit clicked, so the range fields must be switched back to codes by this
    // call.
    PAplicaOrdem();
    m_ordens[0]->setFocus();
  }
}

// Clears before closing because a successful close also schedules the window's deletion. If
// closeEvent refuses while the window is busy, it stays open with its criteria already cleared.
void TFFiltroCl::BtSairClick()
{
  m_parar = true;
  PLimpaSelecao();
  close();
}

void TFFiltroCl::BtStatusClick()
{
  TFSeleStatus dialogo(this);
  try {
    // The current selection goes into the dialog and is replaced by its result. On an error the
    // assignment does not take place, so the earlier selection stands.
    m_selecaoStatus = dialogo.PSelecionaStatus(conexao(), m_selecaoStatus);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  focusNextChild();
}

// The groups travel as one text separated by slashes. A result such as "1/ 2//3" becomes the list
// 1, 2, 3: empty parts are skipped in the split, the rest trimmed, and parts made of blanks alone
// removed afterwards.
void TFFiltroCl::BtGruposClick()
{
  const QString texto = PSelecionaGruposProduto(m_grupos.join(QLatin1Char('/')));
  m_grupos = texto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (QString& g : m_grupos) g = g.trimmed();
  m_grupos.removeAll(QString());
  m_textoGrupos->setText(m_grupos.join(QLatin1Char('/')));
}

// ------------------------------------------------------------------ clear

void TFFiltroCl::PRestauraCriterios()
{
  // Undoes the view of a search result: the grid goes and the criteria beneath return, with Ok and
  // Configurar enabled. PPreparaFinalidade may still hide some of this for its purpose.
  m_gridVendas->hide();
  m_grpGrupos->show();
  m_grpCriterios->show();
  m_grpOrdem->show();
  m_btOk->setEnabled(true);
  m_btConfigurar->setEnabled(true);
}

// Returns the window to its starting values. The chosen order is left as it is; BtLimparClick
// resets it for searches and listings.
void TFFiltroCl::PLimpaSelecao()
{
  m_query->Close();
  m_query->SQL().Clear();
  m_registros = 0;
  m_registrosImp->setText(QStringLiteral("0"));
  // An editable combo box has an inner line edit that findChildren also returns. Those are skipped
  // here, because their lists are reset separately below.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
  m_selecaoStatus.clear();
  m_grupos.clear();
  m_textoGrupos->clear();
  m_colunasConfiguradas = false;
  m_gruposUm->setChecked(true);
  m_excel->setChecked(false);
  m_cobranca->setChecked(false);
  for (TComboLookup* l : findChildren<TComboLookup*>()) l->setCurrentIndex(-1);
  for (QTableWidget* g : {m_gridDocumentos, m_gridEtiquetas, m_gridAux, m_gridVendas, m_gridTot}) {
    // clearContents keeps the column titles, which the next fill can use again; the rows are then
    // removed.
    g->clearContents();
    g->setRowCount(0);
  }
  // The labels grid keeps one empty row under its titles.
  m_gridEtiquetas->setRowCount(1);
  // Gives the empty row real items, so code that asks for a cell of it does not get a null
  // pointer. The table takes ownership of them.
  for (int c = 0; c < m_gridEtiquetas->columnCount(); ++c) m_gridEtiquetas->setItem(0, c, new QTableWidgetItem());
  m_progresso->setValue(0);
  m_ordemImp[0]->setChecked(true);
  m_bloqueio[1]->setChecked(true);
  m_ativo[0]->setChecked(true);
  PRestauraCriterios();
  // A purpose that does not offer the tabulated kind, such as the search, must stay without a
  // checked one.
  if (m_abas->currentWidget() == m_abaCliente && m_posicoes[reTabulado] < 100) {
    // Choosing the kind is a click on it: "&Configurar" and the Excel box follow.
    setRelatorio(reTabulado);
    PAplicaRelatorio();
  }
  m_statusBar->clearMessage();
}

// Tells whether the window still holds its starting values; FTeclaEsc then closes instead of
// clearing. A new criterion with a default of its own has to be tested here and reset in
// PLimpaSelecao.
bool TFFiltroCl::FCriteriosVazios() const
{
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    QString t = e->text();
    // The birthday fields return "/" when blank, because of their mask; without this they would
    // count as filled.
    t.remove(QLatin1Char('/'));
    if (!t.trimmed().isEmpty()) return false;
  }
  // The second kind of the purpose is the one a fresh window shows.
  bool segunda = false;
  for (int k = 0; k < 4; ++k) segunda = segunda || (m_relatorios[k]->isChecked() && m_posicoes[k] == 1);
  return m_ordens[0]->isChecked() && segunda && m_ordemImp[0]->isChecked() && m_ativo[0]->isChecked() &&
         m_bloqueio[1]->isChecked() && m_gruposUm->isChecked() && !m_excel->isChecked() && !m_cobranca->isChecked();
}

// ------------------------------------------------------------------ keys, life

bool TFFiltroCl::FTeclaEsc()
{
  // The cases run from the most specific to the most general and the first match ends the method:
  // an open search result, the focused documents grid, a run in progress, then the criteria. The
  // key counts as handled in all of them.
  if (m_gridVendas->isVisible()) {
    PLimpaSelecao();
    return true;
  }
  if (m_gridDocumentos->hasFocus()) {
    PLimpaSelecao();
    return true;
  }
  if (m_progresso->value() > 0) {
    if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja cancelar o processamento?"))) {
      m_parar = true;
      PLimpaSelecao();
    }
    return true;
  }
  // With criteria filled, Esc clears them; with the window at its starting values, it closes.
  if (FCriteriosVazios()) {
    m_parar = true;
    close();
  } else {
    PLimpaSelecao();
  }
  return true;
}

bool TFFiltroCl::FTeclaAcima()
{
  QWidget* f = focusWidget();
  // While a list is open the up arrow belongs to it, so the key is not used to move between
  // fields.
  for (TComboLookup* l : findChildren<TComboLookup*>())
    if (l->ListVisible()) return false;
  // The grids need the arrow for their own rows, and the fields of the billing period are left out
  // too. The focus may be null, so it is tested before asking for its ancestor.
  if (f == m_gridVendas || f == m_gridEtiquetas || f == m_gridDocumentos || (f && m_grpCobranca->isAncestorOf(f)))
    return false;
  return TFrmBasico::FTeclaAcima();
}

void TFFiltroCl::closeEvent(QCloseEvent* e)
{
  // Closing deletes the window, so it is refused while m_ocupada is set: the work in progress
  // would go on with a destroyed object.
  if (m_ocupada) {
    e->ignore();
    return;
  }
  m_query->Close();
  TFrmBasico::closeEvent(e);
}

void TFFiltroCl::showEvent(QShowEvent* e)
{
  TFrmBasico::showEvent(e);
  // Positions the window on its first showing only, when its size is known. Later showings leave
  // it where the user moved it.
  if (!m_posicionada) {
    m_posicionada = true;
    PPosiciona();
  }
}

void TFFiltroCl::PPosiciona()
{
  // Inside the main window the frame is moved, in the work area's terms.
  QMdiSubWindow* moldura = nullptr;
  // Climbs the parents to find an MDI frame. If there is one, the frame must move, since moving
  // the form would shift it inside its own frame.
  for (QWidget* w = parentWidget(); w && !moldura; w = w->parentWidget()) moldura = qobject_cast<QMdiSubWindow*>(w);
  QWidget* movida = moldura ? static_cast<QWidget*>(moldura) : window();
  QMainWindow* principal = moldura ? qobject_cast<QMainWindow*>(window()) : nullptr;
  // Without a frame, the main window is sought among the other top-level windows, and the first
  // one found is kept.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!principal && w != window()) principal = qobject_cast<QMainWindow*>(w);
  const bool ordemServico = TSessao::get()->getCodigoModulo() == u"ORS";
  if (!principal || ordemServico) {
    // Centred on the desktop (or, as a child window, on the work area).
    const QRect area = moldura && moldura->mdiArea() ? moldura->mdiArea()->viewport()->rect()
                       : screen()                    ? screen()->availableGeometry()
                                                     : QRect();
    // Centres within the area: 600 pixels in an area of 1000 start 200 from its edge. A window
    // larger than the area would get a negative offset, so 0 is used and its top left corner stays
    // in view.
    if (area.isValid())
      movida->move(area.x() + qMax(0, (area.width() - movida->width()) / 2),
                   area.y() + qMax(0, (area.height() - movida->height()) / 2));
    return;
  }
  const QToolBar* barra = principal->findChild<QToolBar*>();
  const QWidget* painel = principal->findChild<QWidget*>(QStringLiteral("PainelTopo"));
  // The central widget gives the usable size, without menu and status bar; the whole window serves
  // when there is none. A missing tool bar or panel is passed on as no size.
  const QSize cliente = principal->centralWidget() ? principal->centralWidget()->size() : principal->size();
  QPoint p = TFPesqProjeto::FPosicaoCentral(cliente, barra ? barra->size() : QSize(), painel ? painel->height() : 0,
                                            movida->size());
  // The title bar stays within reach.
  p = QPoint(qMax(0, p.x()), qMax(0, p.y()));
  // A frame moves in the coordinates of its work area, a window of its own in those of the screen,
  // so the same point needs converting in the second case.
  movida->move(moldura ? p : principal->mapToGlobal(p));
}

// Follows the route list from opening to closing. Showing it resets the flag, a key press records
// whether it was Esc or Enter, and hiding it moves the focus on unless one of those two closed it.
bool TFFiltroCl::eventFilter(QObject* alvo, QEvent* evento)
{
  if (m_cbRota && alvo == m_cbRota->view() && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    m_rotaEscEnter = k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter;
  } else if (m_cbRota && alvo == m_cbRota->view()->window() && alvo != this && evento->type() == QEvent::Show) {
    m_rotaEscEnter = false;
  } else if (m_cbRota && alvo == m_cbRota->view()->window() && alvo != this && evento->type() == QEvent::Hide) {
    // The move is queued because the list is still closing at this point. By the time it runs the
    // focus may have gone elsewhere or the list may be open again, so both are checked then.
    if (!m_rotaEscEnter)
      QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_cbRota->hasFocus() && !m_cbRota->ListVisible()) focusNextChild();
        },
        Qt::QueuedConnection);
    m_rotaEscEnter = false;
  }
  // The events are only observed here; the base class decides whether one is stopped.
  return TFrmBasico::eventFilter(alvo, evento);
}
