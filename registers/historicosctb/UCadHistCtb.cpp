/*
 * Runs the register window of the accounting histories (HISTCTB) on top of TFrmCadastro, replacing
 * the base's confirm, search and previous/next handlers with its own. Checks, lookups and writes
 * go through a THistCtbBO made on the table's connection, while the window's table supplies the
 * row on screen. Two in-memory data sets feed the search grid and the panel that lists accounts.
 * The mode letter from Opcao() decides what a checked code leads to: opening the fields, deleting
 * or browsing. An account's description and list button follow the state of its edit.
 */
#include "registers/historicosctb/UCadHistCtb.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/contabil/UContaContabil.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/historicosctb/UFCoringa.h"
#include "registers/historicosctb/UHistCtbBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kHistColCodigo = QStringLiteral("CODIGOHIS");
const QString kHistColDescricao = QStringLiteral("DESCRICAO");
const QString kHistColDebito = QStringLiteral("CTDEBVALIDA");
const QString kHistColCredito = QStringLiteral("CTCREVALIDA");
const QString kHistColNatureza = QStringLiteral("NATLANCAMENTOS");
const QString kHistColTodas = QStringLiteral("TODASFILIAIS");
const QString kHistColAlterData = QStringLiteral("CODALTERDATA");

// The edit mask of an account field: digits where the chart's mask has its
// characters, its separators kept.
QString mascaraContaHistCtb(const QString& mascaraContabil)
{
  // Without a chart mask the result is empty, and montaCampos then sets no input mask on the
  // account fields.
  if (mascaraContabil.trimmed().isEmpty()) return {};
  QString r;
  // A chart mask of 9.99.999 gives 9\.99\.999 here: the separators are escaped so that Qt takes
  // them as literal characters, and each other character asks for a digit.
  for (const QChar c : mascaraContabil) r += c == u'.' ? QStringLiteral("\\.") : QStringLiteral("9");
  // What follows the semicolon is Qt's blank character, so positions not yet typed show as spaces.
  return r + QStringLiteral("; ");
}

QLineEdit* novoEditHistCtb(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

} // namespace

// No columns are given for the printed lines, as PGeraImpressao below is overridden and lays out
// each line itself.
TConfigCadastro TCadHistCtb::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadHistCtb");
  c.legenda = QStringLiteral("Cadastro de Históricos Contábeis");
  c.tabela = QStringLiteral("HISTCTB");
  c.camposChave = {kHistColCodigo};
  c.ordemPesquisa = {kHistColDescricao};
  c.larguraChave = THistCtbBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("00001");
  c.msgTabelaVazia = msghistctb::kNenhumHistorico;
  c.msgChaveBranco = msghistctb::kCodigoBranco;
  c.msgChaveInvalida = msghistctb::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msghistctb::kCodigoNaoCadastrado;
  c.msgDescricaoBranco = msghistctb::kDescricaoBranco;
  c.msgConfirmaExclusao = msghistctb::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.gradeExclui = false;
  c.gradeHabilitaOk = false;
  c.nomeGrade = QStringLiteral("GridHistCtb");
  c.colunasGrade = {{kHistColDescricao, QStringLiteral("Descrição"), 300},
                    {kHistColCodigo, QStringLiteral("Código"), 50},
                    {kHistColDebito, QStringLiteral("Conta Débito"), 110},
                    {kHistColCredito, QStringLiteral("Conta Crédito"), 110},
                    {kHistColNatureza, QStringLiteral("Nat. Lançamento"), 90}};
  c.nomeMotorLista = QStringLiteral("PFCadHistCtb");
  c.tituloLista = QStringLiteral("Relatório Histórico Contábel");
  c.cabecalhoLista =
    QStringLiteral("Codigo,000;Descricao,028;Nat.Lancamento,060;Conta Deb.,081;Conta Cred.,102");
  c.larguraLista = 118;
  return c;
}

TCadHistCtb::TCadHistCtb(QWidget* pai)
  : TFrmCadastro(configuracao(), pai), m_contas(std::make_unique<TDadosMemoria>()),
    m_pesquisa(std::make_unique<TDadosMemoria>())
{
  // Order matters in this constructor: montaCampos creates the widgets that the bindings use, the
  // bindings come before PInicializa, and the export flag must be known before PCamposVisiveis.
  m_mascaraContaVazia = FMascaraContaVazia();
  montaCampos();

  setCampoChave(m_codigo);
  setCampoDescricao(m_descricao, kHistColDescricao);
  m_descricao->setMaxLength(70);
  // A group box holds no text of its own, so this field carries two functions: one gives the
  // letter of the checked button, the other checks the button for a stored letter.
  adicionaCampo({kHistColNatureza, m_natureza, true, true, {}, [this] { return QVariant(FNatureza()); },
                 [this](const QVariant& v) {
                   // Any letter other than D or C, an empty one included, checks Indiferente, so
                   // one button is checked after each load.
                   const QString n = v.toString().trimmed();
                   (n == u"D" ? m_rbDebito : n == u"C" ? m_rbCredito : m_rbIndiferente)->setChecked(true);
                 }});
  // The check of each account is tied to its side, debit or credit, through the flag the lambda
  // passes.
  adicionaCampo({kHistColDebito, m_ctDeb, true, true, [this] { return FValidaConta(true); }, {}, {}});
  adicionaCampo({kHistColCredito, m_ctCre, true, true, [this] { return FValidaConta(false); }, {}, {}});
  adicionaCampo({kHistColAlterData, m_codAlterData, true, true, {}, {}, {}});

  // The column is looked for before it is read, so a database without it leaves the flag at its
  // default. An EErro raised on the way turns the flag off and the window still opens.
  try {
    if (TFuncoesBD::FExisteCampo(conexao(), QStringLiteral("PARACTB"), QStringLiteral("EXPORTAALTERDATA"))) {
      // Read as the chart of accounts reads it.
      m_exportaAlterData =
        TFuncoesBD::FBuscaValor(conexao(), QStringLiteral("PARACTB"), {}, {}, {}, QStringLiteral("EXPORTAALTERDATA"))
          ->AsBoolean();
    }
  } catch (const EErro&) {
    m_exportaAlterData = false;
  }

  // The search grid shows the histories the branch sees, by description.
  grade()->setDados(m_pesquisa.get());
  // The base's slot is disconnected before the window's own is connected. With both connected, one
  // click would run the two handlers one after the other.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  connect(BtOk(), &QPushButton::clicked, this, &TCadHistCtb::BtOkHistClick);
  disconnect(BtPesq(), &QPushButton::clicked, this, &TFrmCadastro::BtPesqClick);
  connect(BtPesq(), &QPushButton::clicked, this, &TCadHistCtb::BtPesqHistClick);
  disconnect(BtAnterior(), &QPushButton::clicked, this, &TFrmCadastro::BtAnteriorClick);
  connect(BtAnterior(), &QPushButton::clicked, this, [this] { PNavegaHist(false); });
  disconnect(BtProximo(), &QPushButton::clicked, this, &TFrmCadastro::BtProximoClick);
  connect(BtProximo(), &QPushButton::clicked, this, [this] { PNavegaHist(true); });

  PInicializa();
  // Called after the flag is read, so that the Alter Data field and its label are shown or hidden
  // accordingly.
  PCamposVisiveis();
}

TCadHistCtb::~TCadHistCtb() = default;

// Builds the fields by hand into the base's panel, then the account list panel. The edits and
// buttons are kept in members, because the bindings, checks and enabling code reach them there.
void TCadHistCtb::montaCampos()
{
  QWidget* p = painelCampos();
  auto* g = new QGridLayout(p);
  g->setContentsMargins(0, 0, 0, 0);

  m_codigo = novoEditHistCtb(p, "CodigoHis");
  m_codigo->setMaximumWidth(70);
  g->addWidget(new QLabel(QStringLiteral("Código"), p), 0, 0);
  g->addWidget(m_codigo, 0, 1);

  m_btCoringa = new QPushButton(QStringLiteral("?"), p);
  m_btCoringa->setObjectName(QStringLiteral("BtCoringa"));
  m_btCoringa->setToolTip(QStringLiteral("Explica os coringas usados na descrição!"));
  m_btCoringa->setAutoDefault(false);
  auto* coringas = new QHBoxLayout;
  coringas->addStretch();
  coringas->addWidget(new QLabel(QStringLiteral("Coringas?"), p));
  coringas->addWidget(m_btCoringa);
  coringas->addWidget(new QLabel(QStringLiteral("<F1>"), p));
  g->addLayout(coringas, 0, 2, 1, 2);
  connect(m_btCoringa, &QPushButton::clicked, this, &TCadHistCtb::BtCoringaClick);

  m_descricao = novoEditHistCtb(p, "Descricao");
  g->addWidget(new QLabel(QStringLiteral("Descrição"), p), 1, 0);
  g->addWidget(m_descricao, 1, 1, 1, 3);

  m_natureza = new QGroupBox(QStringLiteral("&Nat. Lançamento"), p);
  m_natureza->setObjectName(QStringLiteral("NatLancamentos"));
  auto* radios = new QHBoxLayout(m_natureza);
  m_rbDebito = new QRadioButton(QStringLiteral("&Debito"), m_natureza);
  m_rbDebito->setObjectName(QStringLiteral("rbDebito"));
  m_rbCredito = new QRadioButton(QStringLiteral("&Crédito"), m_natureza);
  m_rbCredito->setObjectName(QStringLiteral("rbCredito"));
  m_rbIndiferente = new QRadioButton(QStringLiteral("&Indiferente"), m_natureza);
  m_rbIndiferente->setObjectName(QStringLiteral("rbIndiferente"));
  m_rbIndiferente->setChecked(true);
  for (QRadioButton* r : {m_rbDebito, m_rbCredito, m_rbIndiferente}) radios->addWidget(r);
  g->addWidget(m_natureza, 2, 0, 1, 4);

  const QString mascara = mascaraContaHistCtb(MascaraCtbAtual);
  // Builds one account row: edit, list button and description. The three pointers are taken by
  // reference, so the call fills the members themselves; rows 3 and 4 of the grid come from the
  // two calls below.
  const auto linhaConta = [&](int linha, const QString& rotulo, QLineEdit*& conta, QLineEdit*& descricao,
                              QPushButton*& botao, const char* nomeConta, const char* nomeDescricao,
                              const char* nomeBotao) {
    conta = novoEditHistCtb(p, nomeConta);
    if (!mascara.isEmpty()) conta->setInputMask(mascara);
    conta->setMinimumWidth(110);
    descricao = novoEditHistCtb(p, nomeDescricao);
    descricao->setReadOnly(true);
    // The description is output only and stays out of the Tab order, as does the button, so Tab
    // goes from account to account.
    descricao->setFocusPolicy(Qt::NoFocus);
    botao = new QPushButton(QStringLiteral("..."), p);
    botao->setObjectName(QString::fromLatin1(nomeBotao));
    botao->setToolTip(QStringLiteral("Abre a tabela de Contas Contábeis em Crédito"));
    botao->setAutoDefault(false);
    botao->setFocusPolicy(Qt::NoFocus);
    // Button and description start disabled; PSincronizaBotoesContas enables them together with
    // the account edit.
    botao->setEnabled(false);
    descricao->setEnabled(false);
    g->addWidget(new QLabel(rotulo, p), linha, 0);
    g->addWidget(conta, linha, 1);
    g->addWidget(botao, linha, 2);
    g->addWidget(descricao, linha, 3);
    // An account emptied leaves no description beside it.
    connect(conta, &QLineEdit::textChanged, descricao, [descricao](const QString& t) {
      if (THistCtbBO::FContaVazia(t)) descricao->clear();
    });
  };
  linhaConta(3, QStringLiteral("Conta Débito"), m_ctDeb, m_descDeb, m_abreDeb, "CtDebValida", "DescCtDeb", "AbreDeb");
  linhaConta(4, QStringLiteral("Conta Crédito"), m_ctCre, m_descCre, m_abreCred, "CtCreValida", "DescCtCre", "AbreCred");
  connect(m_abreDeb, &QPushButton::clicked, this, &TCadHistCtb::AbreDebClick);
  connect(m_abreCred, &QPushButton::clicked, this, &TCadHistCtb::AbreCredClick);

  m_rotuloAlterData = new QLabel(QStringLiteral("Cód. Alter Data"), p);
  m_codAlterData = novoEditHistCtb(p, "edtCodAlterData");
  m_codAlterData->setMaxLength(10);
  m_codAlterData->setMaximumWidth(110);
  g->addWidget(m_rotuloAlterData, 5, 0);
  g->addWidget(m_codAlterData, 5, 1);
  g->setColumnStretch(3, 1);

  // The account list panel: over the fields, hidden until a list is asked for.
  m_painelContas = new QGroupBox(this);
  m_painelContas->setObjectName(QStringLiteral("GbContas"));
  m_painelContas->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(m_painelContas);
  m_gradeContas = new TGradeDados(m_painelContas);
  m_gradeContas->setObjectName(QStringLiteral("GridContas"));
  m_gradeContas->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gradeContas->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gradeContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid reads from m_contas, which PAbreContas refills each time a list is asked for. The
  // object therefore has to exist before this method runs, and the constructor's initialiser list
  // sees to that.
  m_gradeContas->setDados(m_contas.get());
  m_gradeContas->adicionaColuna(QStringLiteral("CONTAANAL"), QStringLiteral("Conta"), 110);
  m_gradeContas->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250);
  // The filter lets eventFilter turn Enter and Esc in this grid into the panel's Ok and Cancel.
  m_gradeContas->installEventFilter(this);
  connect(m_gradeContas, &QAbstractItemView::doubleClicked, this, &TCadHistCtb::btOkContasClick);
  v->addWidget(m_gradeContas, 1);
  auto* botoes = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Ok <ENTER>"), m_painelContas);
  ok->setObjectName(QStringLiteral("btOkContas"));
  ok->setAutoDefault(false);
  auto* cancela = new QPushButton(QStringLiteral("Cancel <ESC>"), m_painelContas);
  cancela->setObjectName(QStringLiteral("btCancelContas"));
  cancela->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(cancela);
  v->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, &TCadHistCtb::btOkContasClick);
  connect(cancela, &QPushButton::clicked, this, &TCadHistCtb::btCancelContasClick);
  m_painelContas->hide();
}

// A new object for each call, on the connection of the window's table, so reads and writes share
// that connection's transaction.
THistCtbBO TCadHistCtb::bo() const { return THistCtbBO(tabela()->conexao()); }

QString TCadHistCtb::FNatureza() const
{
  if (m_rbDebito->isChecked()) return QStringLiteral("D");
  if (m_rbCredito->isChecked()) return QStringLiteral("C");
  return QStringLiteral("I");
}

bool TCadHistCtb::painelContasAberto() const { return m_painelContas->isVisible(); }

// ------------------------------------------------------------------ fields

bool TCadHistCtb::FContasBloqueadas() const
{
  // True while altering, with accounts kept by branch, a history whose TODASFILIAIS is anything
  // but N. Such a history is not tied to one branch, so its accounts cannot be edited; an empty
  // column counts as shared too.
  return Opcao() == u"A" && ContasFilialAtiva && tabela()->texto(kHistColTodas).trimmed() != u"N";
}

// Copies the enabled state of each account edit to its button and description. It must run after
// every change to those edits, and it also undoes the disabling done by PAbreContas.
void TCadHistCtb::PSincronizaBotoesContas()
{
  m_abreDeb->setEnabled(m_ctDeb->isEnabled());
  m_abreCred->setEnabled(m_ctCre->isEnabled());
  m_descDeb->setEnabled(m_ctDeb->isEnabled());
  m_descCre->setEnabled(m_ctCre->isEnabled());
}

void TCadHistCtb::PCamposEnabled()
{
  // The base enables the fields first. The lock on the accounts comes next, since the base call
  // would undo it, and the buttons are matched last.
  TFrmCadastro::PCamposEnabled();
  if (FContasBloqueadas()) {
    m_ctDeb->setEnabled(false);
    m_ctCre->setEnabled(false);
  }
  PSincronizaBotoesContas();
}

void TCadHistCtb::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  PSincronizaBotoesContas();
}

void TCadHistCtb::PCamposVisiveis()
{
  TFrmCadastro::PCamposVisiveis();
  m_codAlterData->setVisible(m_exportaAlterData);
  m_rotuloAlterData->setVisible(m_exportaAlterData);
}

void TCadHistCtb::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  m_descDeb->clear();
  m_descCre->clear();
}

// HISTCTB keeps only the account codes, so the descriptions are looked up again for each row
// shown. An account that is not found leaves its description blank.
void TCadHistCtb::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  const THistCtbBO regras = bo();
  const auto descricao = [&regras](const QString& conta) {
    const auto c = regras.FLocalizaContaCt(conta);
    return c ? c->descricao : QString();
  };
  m_descDeb->setText(descricao(tabela()->texto(kHistColDebito)));
  m_descCre->setText(descricao(tabela()->texto(kHistColCredito)));
}

void TCadHistCtb::ProximoCod()
{
  // The proposed code is the code saved: it cannot be changed.
  m_codigo->setText(bo().FProximoCodigo());
  m_codigo->setEnabled(false);
  TMessageUtil::PFoco(m_descricao);
}

// Puts the row of a code on screen. The table is read again first, so a row just written or just
// deleted is seen as it now stands. False means the code was not found, and the fields keep what
// they showed.
bool TCadHistCtb::FMostraHistorico(const QString& codigo)
{
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{codigo})) return false;
  PMostraDados();
  return true;
}

// ------------------------------------------------------------------ checks

bool TCadHistCtb::FValidaChave()
{
  // A disabled code field means the code is already settled: proposed in an inclusion, or accepted
  // earlier in an alteration. It then passes without another lookup.
  if (!m_codigo->isEnabled()) return true;
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(msghistctb::kCodigoBranco);
    TMessageUtil::PFoco(m_codigo);
    return false;
  }
  // Padding comes before the tests so that they see the code as it is stored: at a width of 5, 12
  // becomes 00012.
  const QString codigo = FZeroEsquerda(m_codigo->text().trimmed(), THistCtbBO::kLarguraCodigo);
  m_codigo->setText(codigo);
  // Shared ending of the refusals: tells the message, empties the field and returns the focus to
  // it.
  const auto recusa = [this](const QString& mensagem, bool informacao) {
    if (informacao) TMessageUtil::FInformacao(mensagem);
    else TMessageUtil::FAlerta(mensagem);
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return false;
  };
  if (!FEhInteiro(codigo)) return recusa(msghistctb::kCodigoInvalido, true);
  // The code must be found both by the rules object and in the window's table. The second call
  // also fills the fields, so from here on the history is on screen.
  if (!bo().FLocalizaHistCtb(codigo) || !FMostraHistorico(codigo))
    return recusa(msghistctb::kCodigoNaoCadastrado, false);

  // In deletion the accepted code leads straight to the confirmation. False is returned although
  // the code was good, so that a caller does not go on to save.
  if (Opcao() == u"E") {
    BtOk()->setEnabled(false);
    PExclui(false);
    return false;
  }
  if (Opcao() == u"A") {
    // First pass of an alteration: the fields open, the code locks, and false stops the caller so
    // the user can edit. The next check meets the disabled code and passes at the top.
    if (!m_descricao->isEnabled()) {
      PCamposEnabled();
      m_codigo->setEnabled(false);
      BtOk()->setEnabled(true);
      TMessageUtil::PFoco(m_descricao);
      return false;
    }
  } else if (Opcao() == u"C") {
    // In consultation there is nothing to confirm, so Ok goes off and the user moves on with the
    // previous and next buttons.
    BtOk()->setEnabled(false);
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    BtAnterior()->show();
    BtProximo()->show();
    PTestaPermissao();
    PCamposNaoEnabled();
    TMessageUtil::PFoco(BtProximo());
    setRegistroSelecionado(true);
  }
  return true;
}

bool TCadHistCtb::FValidaDescricao()
{
  // Blanks are a description: only an empty field is refused.
  if (!m_descricao->isEnabled() || !m_descricao->text().isEmpty()) return true;
  TMessageUtil::FAlerta(msghistctb::kDescricaoBranco);
  TMessageUtil::PFoco(m_descricao);
  return false;
}

// Checks one account against the chart through FChecaConta and shows its description. True lets
// the user leave the field, and an empty account is accepted as well.
bool TCadHistCtb::FValidaConta(bool debito)
{
  QLineEdit* campo = debito ? m_ctDeb : m_ctCre;
  if (!campo->isEnabled()) return true;
  campo->setText(campo->text().trimmed());
  const TChecagemContaHistCtb r = bo().FChecaConta(campo->text(), debito);
  // m_peloOk is set while Ok runs all the checks. Without it, confirming with an empty account
  // would open the list in the middle of the save.
  if (r.semCodigo) {
    // Left empty: the list of the side's accounts is offered.
    if (!m_peloOk && (debito ? m_abreDeb : m_abreCred)->isEnabled()) PAbreContas(debito);
    return true;
  }
  if (!r.aceita) {
    if (r.informacao) TMessageUtil::FInformacao(r.mensagem);
    else TMessageUtil::FAlerta(r.mensagem);
    // Clearing the edit also clears the description beside it, through the textChanged connection
    // made in montaCampos.
    campo->clear();
    TMessageUtil::PFoco(campo);
    return false;
  }
  // The account is rewritten in the form the chart returned, which may differ from what was typed.
  campo->setText(r.conta.contaAnal);
  (debito ? m_descDeb : m_descCre)->setText(r.conta.descricao);
  return true;
}

// ------------------------------------------------------------------ account list panel

void TCadHistCtb::AbreDebClick() { PAbreContas(true); }
void TCadHistCtb::AbreCredClick() { PAbreContas(false); }

// Fills the account list for one side and shows the panel over the fields. PFechaContas is the way
// back.
void TCadHistCtb::PAbreContas(bool debito)
{
  // Both buttons go off while the list is open, so a second list cannot be asked for from them.
  // The refusal path below has to restore them.
  m_abreDeb->setEnabled(false);
  m_abreCred->setEnabled(false);
  QString mensagem;
  if (!bo().FContasLista(debito, *m_contas, mensagem)) {
    TMessageUtil::FAlerta(mensagem);
    PSincronizaBotoesContas();
    TMessageUtil::PFoco(debito ? m_ctDeb : m_ctCre);
    return;
  }
  // Remembers the side, since PFechaContas receives only whether to copy and must know which
  // account to fill.
  m_listaDebito = debito;
  m_painelContas->setTitle(debito ? QStringLiteral("Contas de Débito") : QStringLiteral("Contas de Crédito"));
  m_painelContas->setGeometry(88, 88, 440, 191);
  m_painelContas->show();
  m_painelContas->raise();
  m_gradeContas->setRegistroAtual(0);
  m_gradeContas->setFocus();
}

void TCadHistCtb::PFechaContas(bool copia)
{
  // A close request with the panel already hidden does nothing, so the focus is not moved.
  if (!m_painelContas->isVisible()) return;
  QLineEdit* campo = m_listaDebito ? m_ctDeb : m_ctCre;
  const int linha = m_gradeContas->registroAtual();
  // With no current row, as in an empty list, Ok closes the panel just as Cancel does and the
  // account keeps its text.
  if (copia && linha >= 0) {
    // The account goes in before its description: setting an empty account clears the description,
    // which would wipe one set earlier.
    campo->setText(m_contas->valor(linha, QStringLiteral("CONTAANAL")).toString().trimmed());
    (m_listaDebito ? m_descDeb : m_descCre)
      ->setText(m_contas->valor(linha, QStringLiteral("DESCRICAO")).toString().trimmed());
  }
  // The panel is hidden before the focus is set, and the buttons get back the state of their
  // edits. The focus then follows the order of entry: from debit to credit, from credit to Ok,
  // whether or not an account was copied.
  m_painelContas->hide();
  PSincronizaBotoesContas();
  if (m_listaDebito) TMessageUtil::PFoco(m_ctCre);
  else TMessageUtil::PFoco(BtOk());
}

void TCadHistCtb::btOkContasClick() { PFechaContas(true); }
void TCadHistCtb::btCancelContasClick() { PFechaContas(false); }

void TCadHistCtb::BtCoringaClick() { PMostraCoringas(this); }

// ------------------------------------------------------------------ modes

bool TCadHistCtb::FTabelaVaziaRecusada(TOperacaoCadastro)
{
  // True means the operation is refused and the user has been told, so callers return at once. The
  // kind of operation does not matter here.
  tabela()->Refresh();
  if (!bo().FHistCtb_IsEmpty()) return false;
  TMessageUtil::FAlerta(msghistctb::kNenhumHistorico);
  return true;
}

void TCadHistCtb::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  // The base call may have enabled the code, so it is locked afterwards: in an inclusion the code
  // comes from ProximoCod.
  if (Opcao() == u"I") {
    m_codigo->setEnabled(false);
    TMessageUtil::PFoco(m_descricao);
  }
}

// Handles Ok in two situations: over the search grid it picks the current row, otherwise it checks
// the fields and saves an inclusion or alteration. In other modes it ends after the checks.
void TCadHistCtb::BtOkHistClick()
{
  if (grade()->isVisible()) {
    if (grade()->registroAtual() >= 0) Voltacons();
    return;
  }
  // Raised just for the duration of the checks; FValidaConta reads it to keep the account list
  // closed.
  m_peloOk = true;
  const bool valido = FValidaTudo();
  m_peloOk = false;
  if (!valido) return;
  const QString acao = Opcao();
  if (acao != u"I" && acao != u"A") return;

  const QString debito = m_ctDeb->text().trimmed();
  const QString credito = m_ctCre->text().trimmed();
  // An emptied edit with an input mask still returns its separators, so plain isEmpty would take
  // it for an account.
  const bool comDebito = !THistCtbBO::FContaVazia(debito);
  const bool comCredito = !THistCtbBO::FContaVazia(credito);
  // S and 00 stand when accounts are not kept by branch. When they are, a history with a debit
  // account gets N and the current company, and one without accounts gets S or N by the user's
  // answer, also with the current company.
  QString todas = QStringLiteral("S");
  QString empresa = QStringLiteral("00");
  if (ContasFilialAtiva) {
    // A history tied to accounts of this branch serves only this branch.
    if (comDebito || comCredito) todas = QStringLiteral("N");
    else todas = TMessageUtil::FConfirmacao(msghistctb::kDemaisFiliais) ? QStringLiteral("S") : QStringLiteral("N");
    empresa = EmpresaAtual;
  }
  QVariantMap valores;
  valores.insert(kHistColDescricao, m_descricao->text());
  valores.insert(kHistColAlterData, m_codAlterData->text().trimmed());
  // An account field without a code leaves the stored account as it is.
  if (comDebito) valores.insert(kHistColDebito, debito);
  if (comCredito) valores.insert(kHistColCredito, credito);
  valores.insert(kHistColNatureza, FNatureza());
  valores.insert(kHistColTodas, todas);
  valores.insert(QStringLiteral("CODEMPRESA"), empresa);
  const QString codigo = m_codigo->text().trimmed();
  try {
    bo().PGrava(acao, codigo, valores);
  } catch (const EGravacaoHistCtb& e) {
    // The table is read again after a refusal. If the history is gone, the mode is cancelled, as
    // there is nothing left to alter; otherwise the fields keep what was typed. Exceptions of
    // unrelated types are not caught here.
    tabela()->Refresh();
    if (e.mensagem == msghistctb::kJaExcluido) {
      TMessageUtil::FAlerta(e.mensagem);
      BtCancelarClick();
    } else {
      TMessageUtil::FInformacao(e.mensagem);
    }
    return;
  }
  // Places the table on the saved row, which the steps below rely on when they return to browsing.
  FMostraHistorico(codigo);
  // An inclusion starts the next one with an empty form and a new code. An alteration begun from a
  // displayed history returns to it, and one begun by typing a code waits for another code.
  if (acao == u"I") {
    PCamposLimpa();
    PExecutaOpcao();
    ProximoCod();
  } else if (RegistroSelecionado()) {
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
  } else {
    PExecutaOpcao();
  }
}

// Shows the history before or after the one on screen. The neighbour is sought from the code in
// the field and not from the table's position, so PExclui can use it with a code that no longer
// exists.
void TCadHistCtb::PNavegaHist(bool proximo)
{
  if (FTabelaVaziaRecusada(proximo ? TOperacaoCadastro::Proximo : TOperacaoCadastro::Anterior)) return;
  const auto vizinho = bo().FVizinho(m_codigo->text().trimmed(), proximo);
  // At either end the message is shown and the screen stays as it is.
  if (!vizinho) {
    TMessageUtil::FAlerta(proximo ? msghistctb::kUltimo : msghistctb::kPrimeiro);
    return;
  }
  FMostraHistorico(vizinho->value(kHistColCodigo).toString());
  PCamposNaoEnabled();
  BtOk()->setEnabled(false);
}

void TCadHistCtb::BtPesqHistClick()
{
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Pesquisa)) return;
  // The search has its own data set, so it can come back empty even though the check above found
  // histories. The test below stops an empty grid from opening.
  bo().PPesquisa(*m_pesquisa);
  if (m_pesquisa->IsEmpty()) {
    TMessageUtil::FAlerta(msghistctb::kNenhumHistorico);
    return;
  }
  setOpcao(QStringLiteral("P"));
  // Marked as selected already here, so that what follows the grid is treated as a history on
  // display and not as a typed code.
  setRegistroSelecionado(true);
  setStatus(QStringLiteral("Pesquisa"));
  POpNaoVisiveis();
  PCamposNaoVisiveis();
  PDesabOp();
  BtVoltar()->setEnabled(true);
  BtVoltar()->show();
  grade()->show();
  grade()->setRegistroAtual(0);
  grade()->setFocus();
}

// Returns to browsing a history. From the search grid it first loads the chosen row; with the grid
// hidden it goes straight to the base's display.
void TCadHistCtb::Voltacons()
{
  if (grade()->isVisible()) {
    const int linha = grade()->registroAtual();
    if (linha < 0) return;
    // The grid holds a copy made when the search opened, so the code is taken from it and the row
    // is read again from the table. If it was deleted meanwhile, the user is told and the search
    // is left.
    const QString codigo = m_pesquisa->valor(linha, kHistColCodigo).toString().trimmed();
    grade()->hide();
    if (!FMostraHistorico(codigo)) {
      TMessageUtil::FAlerta(msghistctb::kJaExcluido);
      BtVoltarClick();
      return;
    }
  }
  TFrmCadastro::Voltacons();
}

// Deletes the history the table stands on, after confirmation, and decides what the window shows
// next. The parameter is not used.
void TCadHistCtb::PExclui(bool)
{
  const QString codigo = tabela()->texto(kHistColCodigo).trimmed();
  if (codigo.isEmpty()) return;
  // Noted before anything changes, because the ending differs: a history that was on display gives
  // way to a neighbour, a typed code does not.
  const bool exibida = RegistroSelecionado();
  if (!TMessageUtil::FConfirmacao(msghistctb::kConfirmaExclusao)) {
    if (RegistroSelecionado()) Voltacons();
    else PExecutaOpcao();
    return;
  }
  try {
    bo().PExclui(codigo);
  } catch (const EGravacaoHistCtb& e) {
    if (e.mensagem == msghistctb::kJaExcluido) TMessageUtil::FAlerta(e.mensagem);
    else TMessageUtil::FInformacao(msghistctb::kErroExclusao);
    // On either failure the mode is cancelled, and the code below, which takes the deletion as
    // done, is not reached.
    BtCancelarClick();
    return;
  }
  tabela()->Refresh();
  // The window moves to a neighbour of the deleted code.
  m_codigo->setText(codigo);
  // The next history is taken while a higher code remains, otherwise the previous one. With 00003
  // deleted and 00007 the highest, it looks forward; with 00007 deleted and 00005 the highest, it
  // looks back. The comparison is of text, so it follows the numbers only while codes share one
  // width.
  PNavegaHist(codigo < bo().FMaxCodigoHis());
  // A history that was on display gives way to the neighbour, in consultation.
  if (exibida && m_codigo->text().trimmed() != codigo) {
    // A code in the field that differs from the deleted one shows that a neighbour was found and
    // loaded.
    TFrmCadastro::Voltacons();
    return;
  }
  // A code typed in deletion, or nothing left to show: ready for another code.
  setRegistroSelecionado(false);
  setOpcao(QStringLiteral("E"));
  PExecutaOpcao();
}

// ------------------------------------------------------------------ list

void TCadHistCtb::PGeraImpressao()
{
  // The headings and width are set before the configuration dialog, which receives the engine. If
  // it returns false, nothing is printed.
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // A saved report is printed again from its file, so the table is not read at all.
  if (ImprimeArquivoSalvo) {
    motor->ReprintFile();
    return;
  }
  TDadosMemoria linhas;
  bo().PPesquisa(linhas);
  for (int i = 0; i < linhas.RecordCount(); ++i) {
    const auto texto = [&](const QString& campo) { return linhas.valor(i, campo).toString().trimmed(); };
    // Not trimmed, unlike the other columns, so the cut at 50 characters counts leading blanks
    // too.
    const QString descricao = linhas.valor(i, kHistColDescricao).toString();
    // The last argument is true only on the field that ends a line; the others stay on the same
    // line at their columns.
    motor->PrintText({}, texto(kHistColCodigo), 1, false);
    motor->PrintText({}, descricao.left(50), 8, false);
    motor->PrintText({}, texto(kHistColNatureza), 73, false);
    motor->PrintText({}, texto(kHistColDebito), 76, false);
    motor->PrintText({}, texto(kHistColCredito), 98, true);
    // A description of 70 characters prints 50 on the first line and the other 20 on a second,
    // under the same column.
    if (descricao.size() > 50) motor->PrintText({}, descricao.mid(50, 50), 8, true);
  }
  motor->NewPage();
  motor->EndDoc();
}

// ------------------------------------------------------------------ keyboard

bool TCadHistCtb::FTeclaEsc()
{
  // The account list keeps Esc for itself.
  if (m_painelContas->isVisible()) return true;
  return TFrmCadastro::FTeclaEsc();
}

bool TCadHistCtb::FTeclaF1()
{
  // Returns false while the search grid is open or the button is disabled, so F1 follows the same
  // limits as the button.
  if (grade()->isVisible() || !m_btCoringa->isEnabled()) return false;
  BtCoringaClick();
  return true;
}

bool TCadHistCtb::FTeclaAcima()
{
  // In either grid the Up key has to move the row, so it is not taken here for going back one
  // field.
  QWidget* foco = focusWidget();
  if (foco && (foco == grade() || foco == m_gradeContas)) return false;
  return TFrmCadastro::FTeclaAcima();
}

// Handles the keys of the two grids; events of other objects, and events other than key presses,
// go to the base window. Returning true consumes a key, false lets the grid have it.
bool TCadHistCtb::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress && (alvo == m_gradeContas || alvo == grade())) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    if (alvo == m_gradeContas) {
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        btOkContasClick();
        return true;
      }
      if (k == Qt::Key_Escape) {
        btCancelContasClick();
        return true;
      }
      // Other keys, such as the arrows, reach the account grid and move its row.
      return false;
    }
    // The search grid: no type-ahead.
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Voltacons();
      return true;
    case Qt::Key_Escape:
      BtVoltarClick();
      return true;
    // The movement keys are let through before the filters below, so the grid can still be
    // browsed.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return false;
    default:
      break;
    }
    const QString texto = tecla->text();
    // Typed characters are swallowed, and so are Delete and Backspace below. Keys without
    // printable text, such as the function keys, go on.
    if (!texto.isEmpty() && texto[0].isPrint()) return true;
    if (k == Qt::Key_Delete || k == Qt::Key_Backspace) return true;
    // Calls TFrmBasico directly, passing over TFrmCadastro's own filter, so that the register base
    // does not handle keys typed in this grid.
    return TFrmBasico::eventFilter(alvo, evento);
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
