/*
 * Runs the operation-type register window: builds its tabs in code, shows a CDOPERC row, applies
 * the rules of the chosen kind and stores or deletes the type with its dependent data in one
 * transaction. A mode button sets m_operacao and m_opcao, the fields open, the code leads to a
 * row, and Ok runs the checks before writing. Helper objects look after parts of the tabs and
 * share the window's controls. The mode has to be set before the fields are opened, because the
 * rules read it; cancelling returns to the idle state, where the access level decides the buttons.
 */
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/tiposoperacao/UAbasFiscaisTipoOP.h"
#include "registers/tiposoperacao/UCaixaCartaoTipoOP.h"
#include "registers/tiposoperacao/UCamposCfopTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "registers/tiposoperacao/UIntegracaoContabilTipoOP.h"
#include "registers/tiposoperacao/UEstadosCamposTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/tiposoperacao/UCopiaTipoOP.h"
#include "registers/tiposoperacao/UConversaoCfopTipoOP.h"
#include "registers/tiposoperacao/UListaTipoOP.h"
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/ULimiteColunas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "params/UParametrosBO.h"
#include "params/UParamtrocas.h"
#include "params/UTratamentoOffline.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Holds the function that asks for the release password, one for the whole program rather than one
// per window. A static inside the function is built at first use, so setSenhaLiberacao can fill it
// at any time. Until it is filled the function is empty, and FSenhaLiberacao then answers that the
// password was refused.
std::function<bool(QWidget*)>& tipoOpPerguntaLiberacao()
{
  static std::function<bool(QWidget*)> f;
  return f;
}

// The position of a letter is the item of the kind group: "1" is item 0, "9" item 8, "A" item 9
// and "E" item 13. FTipoOperacao goes from item to letter, PMostraDados from the stored letter to
// the item, and the captions are numbered from the same text, so a kind can't be moved here
// without moving its caption too.
const QString kTipoOpCodigos = QStringLiteral("123456789ABCDE");
// The stored form of a pair with neither half filled: four spaces, the slash, four spaces. The Ok
// checks compare against this exact text, so it has to stay what FTipoOpCfopFormatado answers for
// a blank.
const QString kTipoOpCfopVazio = QStringLiteral("    /    ");
const QString kTipoOpNomeJanela = QStringLiteral("CadTipoOp");
// The screen name under which the training video of the window is kept.
const QString kTipoOpTelaVideo = QStringLiteral("CADTPOP");
const QString kTipoOpTabelaLog = QStringLiteral("CdOperc");

const QString kTipoOpCodigoInvalido = QStringLiteral("Codigo de operação inválido!");
const QString kTipoOpJaCadastrada = QStringLiteral("Operação já cadastrada!");
const QString kTipoOpNaoCadastrado = QStringLiteral("Código não cadastrado!");
const QString kTipoOpPerguntaAlteracao = QStringLiteral(
  "O sistema irá permitir que você altere apenas alguns campos no cadastro de tipo de operação.\rCaso necessite "
  "alterar todos os campos, informe a senha de liberação.\r\rDeseja informar a senha?");
const QString kTipoOpPerguntaExclusao = QStringLiteral(
  "O sistema somente irá permitir que este tipo de operação seja excluído informando a senha de liberação.\rDeseja "
  "informar a senha de liberação agora?");
const QString kTipoOpConfirmaExclusao = QStringLiteral("Confirma exclusão deste tipo de operação?");
const QString kTipoOpEmUso = QStringLiteral(
  "Tipo de operação não pode ser excluído!\rHouveram movimentações utilizando esse tipo de operação.\rO mesmo poderá "
  "ser desativado, caso desejado.");
const QString kTipoOpExcluidoPorOutro = QStringLiteral("Este tipo de operação foi excluído por outro usuário.");

// The columns of the seven special notes, in the order of their flags.
const QStringList kTipoOpColunasNotas = {QStringLiteral("NOTACOMPLEMENTOVALOR"),  QStringLiteral("NOTACOMPLEMENTOIMPORTACAO"),
                                   QStringLiteral("NOTAFATURAMENTOECOMMERCE"), QStringLiteral("NOTACOMPLEMENTODIFAL"),
                                   QStringLiteral("NOTACOMPLEMENTOFCP"),     QStringLiteral("NOTAANULACAOFRETE"),
                                   QStringLiteral("NOTACREDITOICMS")};

// The 33 CFOPs an operation of kind E (CT-e) may carry.
const QStringList kTipoOpCfopsCte = {
  QStringLiteral("1206"), QStringLiteral("2206"), QStringLiteral("3206"), QStringLiteral("5206"), QStringLiteral("5351"),
  QStringLiteral("5352"), QStringLiteral("5353"), QStringLiteral("5354"), QStringLiteral("5355"), QStringLiteral("5356"),
  QStringLiteral("5357"), QStringLiteral("5359"), QStringLiteral("5360"), QStringLiteral("5601"), QStringLiteral("5602"),
  QStringLiteral("5603"), QStringLiteral("5605"), QStringLiteral("5606"), QStringLiteral("5932"), QStringLiteral("5949"),
  QStringLiteral("6206"), QStringLiteral("6351"), QStringLiteral("6352"), QStringLiteral("6353"), QStringLiteral("6354"),
  QStringLiteral("6355"), QStringLiteral("6356"), QStringLiteral("6357"), QStringLiteral("6359"), QStringLiteral("6360"),
  QStringLiteral("6603"), QStringLiteral("6932"), QStringLiteral("6949")};

// The movement tables whose rows keep an operation type in use.
const QStringList kTipoOpTabelasUso = {QStringLiteral("NFSAIDC"), QStringLiteral("PEDIDOC"), QStringLiteral("NFENTRC"),
                                 QStringLiteral("MOVIREC"), QStringLiteral("MOVIPAG"), QStringLiteral("CFESATC")};

// A CFOP pair as stored: "9999/9999", blank positions as spaces.
QString FTipoOpCfopFormatado(const QString& texto)
{
  // Both an empty text and a lone slash, which is what the blank pair trims to, give the blank
  // pair. Otherwise "5102" becomes "5102/    ", "/6102" becomes "    /6102", and a half longer
  // than four characters is cut, so the result is nine characters long in every case.
  if (texto.trimmed().isEmpty() || texto.trimmed() == u"/") return kTipoOpCfopVazio;
  const int barra = texto.indexOf(u'/');
  const QString a = (barra < 0 ? texto : texto.left(barra)).trimmed().left(4);
  const QString b = barra < 0 ? QString() : texto.mid(barra + 1).trimmed().left(4);
  return a.leftJustified(4, u' ') + u'/' + b.leftJustified(4, u' ');
}

// Half i (0 or 1) of a CFOP pair.
QString FTipoOpMetadeCfop(const QString& texto, int i) { return FTipoOpCfopFormatado(texto).mid(i == 0 ? 0 : 5, 4).trimmed(); }

// The integration row of a type: the whole row does not fit in the five text
// slots, so what is left goes to the overflow blob.
const QString kTipoOpInsereMvInteg = QStringLiteral(
  "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPO6) "
  "values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4, :Campo5, :Campo6)");

void PTipoOpGravaMvInteg(const QString& codigo, const QString& acao, TConsulta& linha, TConexaoBanco* conexao)
{
  // Without the integration nothing is queued. Otherwise the insert runs on the connection it is
  // given, so the row belongs to the same transaction as the change it reports; linha has to be
  // open on the type's row, which is why a deletion calls this before the row goes.
  if (!IntegracaoAtiva) return;
  TConsulta insercao(conexao);
  insercao.setSQL(kTipoOpInsereMvInteg);
  PGravaMvIntegQuery(QStringLiteral("CdOperc"), codigo, acao, linha, QStringLiteral("CdOperc"), insercao);
}

QString tipoOpSN(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

bool tipoOpConfirma(const QString& titulo, const QString& texto)
{
  // With no presenter installed there is nobody to ask, and the answer is yes. For an alteration
  // or a deletion that only leads on to the password, which has its own refusal.
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  return a ? a->confirmar(titulo, texto, false) : true;
}

QLabel* tipoOpRotulo(QWidget* pai, const QString& texto)
{
  return new QLabel(texto, pai);
}

// A control that comes and goes with the kind of operation keeps its room
// while hidden: the rest of its tab stays where it was.
void tipoOpRetemEspaco(QWidget* w)
{
  QSizePolicy p = w->sizePolicy();
  if (p.retainSizeWhenHidden()) return;
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

} // namespace

// ------------------------------------------------------------------ radio group

TGrupoItensTipoOp::TGrupoItensTipoOp(const QString& nome, const QString& titulo, const QStringList& itens,
                                     QWidget* pai)
  : QGroupBox(titulo, pai), m_grupo(new QButtonGroup(this))
{
  setObjectName(nome);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 2, 4, 2);
  l->setSpacing(0);
  // Each button's id is its position in the list, so checkedId can be used directly as the item
  // index. The object name takes the same number: item 2 of GeraLivros is found as "GeraLivros_2".
  for (int i = 0; i < itens.size(); ++i) {
    auto* b = new QRadioButton(itens[i], this);
    b->setObjectName(nome + QStringLiteral("_") + QString::number(i));
    m_grupo->addButton(b, i);
    m_botoes << b;
    l->addWidget(b);
  }
  // Moving from one item to another toggles two buttons, the old one off and the new one on. Only
  // the second is passed on, so listeners hear one change with the new index. Setting the item
  // that is already checked toggles nothing and is not announced.
  connect(m_grupo, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
    if (marcado) emit mudou(id);
  });
}

int TGrupoItensTipoOp::ItemIndex() const { return m_grupo->checkedId(); }

void TGrupoItensTipoOp::setItemIndex(int indice)
{
  if (indice >= 0 && indice < m_botoes.size()) {
    m_botoes[indice]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and then put back. Any index outside the list ends here, -1 as well as a stored
  // number with no item. The buttons going off are not announced by the constructor's handler, so
  // the -1 is emitted by hand, even when nothing was checked before.
  m_grupo->setExclusive(false);
  for (QRadioButton* b : m_botoes) b->setChecked(false);
  m_grupo->setExclusive(true);
  emit mudou(-1);
}

// ------------------------------------------------------------------ window

void TCadTipoOP::setSenhaLiberacao(std::function<bool(QWidget*)> pergunta) { tipoOpPerguntaLiberacao() = std::move(pergunta); }

// The controls have to exist before the helpers are made, because the helpers work on them through
// the window. The table is opened after that, and only then does the finished window go to its
// idle state. TAbasFiscaisTipoOP takes the window as its QObject parent and is deleted with it.
TCadTipoOP::TCadTipoOP(QWidget* pai)
  : TFrmBasico(pai),
    m_tabela(std::make_unique<TTabelaCadastro>(TConexoesPrograma::get()->DbOrvalis(), QStringLiteral("CDOPERC"),
                                               QStringList{QStringLiteral("CODOPER")})),
    m_qryCdOperc(std::make_unique<TDadosMemoria>())
{
  setObjectName(kTipoOpNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Tipos de Operação "));
  // Whether NF-e and NFS-e are in use is read once, when the window is built. m_nfe decides the
  // NF-e tab and whether PMostraDados and PGrava touch the columns in their NF-e blocks; m_nfse,
  // whether kind 1 shows the INSS box.
  const TUsoFiscal uso = TServicosJanelas::FUsoFiscal();
  m_nfe = uso.nfe;
  m_nfse = uso.nfse;
  montaJanela();
  m_abasFiscais = new TAbasFiscaisTipoOP(this);
  m_conversaoCfop = new TConversaoCfopTipoOP(*this);
  m_caixaCartao = new TCaixaCartaoTipoOP(this);
  m_contasFilial = std::make_unique<TContasFilialTipoOP>();
  m_integracaoContabil = new TIntegracaoContabilTipoOP(*this);
  PConectaRegrasNfe(*this);
  new TOpcoesTipoOP(*this);
  TCamposCfopTipoOP::PConecta(*this);
  m_telaContasFilial = new TContasFilialTelaTipoOP(*this);
  m_tabela->Open();
  carregaLookups();
  PPreparaCopiaTipoOP(*this);
  // Creation: the accounting tab only for types that generate accounting,
  // the NF-e tab only where NF-e is used; then the window rests idle.
  chkEntradaAbateICMSDesonerado->setChecked(true);
  DescontoReduzBaseIPI->setChecked(true);
  PageControl1->setTabVisible(PageControl1->indexOf(TabNfe), m_nfe);
  // The idle state is reached through the same routine as a cancel, so opening and cancelling
  // can't drift apart. It hides the two browsing buttons, which is why they are shown again
  // afterwards, disabled until a row is on display.
  BtCancelarClick();
  BtAnterior->setVisible(true);
  BtProximo->setVisible(true);
  BtAnterior->setEnabled(false);
  BtProximo->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ckINSSNfs, grpConfigEntradaProdutos, SomenteImportacao,
                                                    chUsaFormaDePagamento, chkTruncaVlrDevCompra, btnInfoComissao,
                                                    UsaSusNf, GravaCusto, rgpParceiroTributario})
    tipoOpRetemEspaco(w);
  TEstadosCamposTipoOP::PInstala(*this);
  try {
    TEstadosCamposTipoOP::PAbreContasCaixa(*this);
  } catch (const EErro&) {
    // Without the cash accounts the lookup stays empty.
  }
}

TCadTipoOP::~TCadTipoOP() = default;

QCheckBox* TCadTipoOP::novaCaixa(QWidget* pai, const char* nome, const QString& texto)
{
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

TGrupoItensTipoOp* TCadTipoOP::novoGrupo(QWidget* pai, const char* nome, const QString& titulo,
                                         const QStringList& itens)
{
  return new TGrupoItensTipoOp(QString::fromLatin1(nome), titulo, itens, pai);
}

// A size of 0 or less leaves Qt's own limit on the length; any other size stops typing at that
// many characters. The limit also cuts text set by code, not just typing.
QLineEdit* TCadTipoOP::novoEdit(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

void TCadTipoOP::montaJanela()
{
  auto* principal = new QVBoxLayout(this);
  m_painelCampos = new QWidget(this);
  m_painelCampos->setObjectName(QStringLiteral("PainelCampos"));
  auto* campos = new QVBoxLayout(m_painelCampos);
  campos->setContentsMargins(0, 0, 0, 0);

  PageControl1 = new QTabWidget(m_painelCampos);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  const auto aba = [this](const char* nome, const QString& titulo) {
    auto* w = new QWidget(PageControl1);
    w->setObjectName(QString::fromLatin1(nome));
    PageControl1->addTab(w, titulo);
    return w;
  };
  TabDadInic = aba("TabDadInic", QStringLiteral("Dados Iniciais"));
  TabComp = aba("TabComp", QStringLiteral("Complementos"));
  tabIcmsStIpi = aba("tabIcmsStIpi", QStringLiteral("ICMS/ST/IPI"));
  TabInt = aba("TabInt", QStringLiteral("Integração"));
  TabLanc = aba("TabLanc", QStringLiteral("Lanc. Contábeis"));
  TabNfe = aba("TabNfe", QStringLiteral("NF-e"));
  TabPisCofins = aba("TabPisCofins", QStringLiteral("PIS/COFINS"));
  TabContasSped = aba("TabContasSped", QStringLiteral("SPED"));
  montaDadosIniciais(TabDadInic);
  montaComplementos(TabComp);
  montaIcms(tabIcmsStIpi);
  montaIntegracao(TabInt);
  montaLancamentos(TabLanc);
  montaNfe(TabNfe);
  montaPisCofins(TabPisCofins);
  montaSped(TabContasSped);
  campos->addWidget(PageControl1);
  principal->addWidget(m_painelCampos, 1);

  // The search grid, on its own query (rows in CFOP order).
  DBGrid1 = new TGradeDados(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid shows rows held in memory apart from m_tabela, so moving in the search does not move
  // the register's table. PDaGradeParaTabela carries the choice over by code.
  DBGrid1->setDados(m_qryCdOperc.get());
  DBGrid1->hide();
  DBGrid1->installEventFilter(this);
  // The table has to be on the chosen row first, because Voltacons shows whatever row the table is
  // on. Enter on the grid takes the same two steps.
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
    PDaGradeParaTabela();
    Voltacons();
  });
  principal->addWidget(DBGrid1, 1);

  auto* painelBotoes = new QWidget(this);
  painelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
  auto* botoes = new QHBoxLayout(painelBotoes);
  botoes->setContentsMargins(0, 0, 0, 0);
  // Buttons are created disabled; HabilitaOpcao opens the mode buttons that the access level
  // allows once the window is idle. Sair and Voltar are the exceptions set further down.
  const auto botao = [this, botoes](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setEnabled(false);
    botoes->addWidget(b);
    return b;
  };
  BtInc = botao("BtInc", QStringLiteral("&Inclusão"));
  BtAlt = botao("BtAlt", QStringLiteral("&Alteração"));
  BtExc = botao("BtExc", QStringLiteral("&Exclusão"));
  BtCons = botao("BtCons", QStringLiteral("&Consulta"));
  BtLista = botao("BtLista", QStringLiteral("&Lista"));
  BtPesq = botao("BtPesq", QStringLiteral("&Pesquisa"));
  BtVoltar = botao("BtVoltar", QStringLiteral("&Voltar"));
  BtOk = botao("BtOk", QStringLiteral("&Ok"));
  BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
  BtAnterior = botao("BtAnterior", QStringLiteral("A&nterior"));
  BtProximo = botao("BtProximo", QStringLiteral("&Próximo"));
  btExportar = botao("btExportar", QStringLiteral("E&xportar"));
  btExportar->setToolTip(QStringLiteral("Exporta produtos para o banco de dados remoto"));
  btExportar->hide();
  btnConvCfop = botao("btnConvCfop", QStringLiteral("Conv. CFOP tipo produto"));
  BtSair = botao("BtSair", QStringLiteral("&Sair"));
  BtSair->setEnabled(true);
  BtVoltar->hide();
  BtVoltar->setEnabled(true);
  btnVideoTrei = new QToolButton(this);
  btnVideoTrei->setObjectName(QStringLiteral("btnVideoTrei"));
  btnVideoTrei->setText(QStringLiteral("?"));
  btnVideoTrei->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  botoes->addWidget(btnVideoTrei);
  principal->addWidget(painelBotoes);

  BarraStatus = new QStatusBar(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  BarraStatus->setSizeGripEnabled(false);
  m_status = new QLabel(BarraStatus);
  m_status->setMinimumWidth(80);
  BarraStatus->addWidget(m_status);
  principal->addWidget(BarraStatus);

  connect(BtInc, &QPushButton::clicked, this, &TCadTipoOP::BtIncClick);
  connect(BtAlt, &QPushButton::clicked, this, &TCadTipoOP::BtAltClick);
  connect(BtExc, &QPushButton::clicked, this, &TCadTipoOP::BtExcClick);
  connect(BtCons, &QPushButton::clicked, this, &TCadTipoOP::BtConsClick);
  connect(BtLista, &QPushButton::clicked, this, &TCadTipoOP::BtListaClick);
  connect(BtPesq, &QPushButton::clicked, this, &TCadTipoOP::BtPesqClick);
  connect(BtVoltar, &QPushButton::clicked, this, &TCadTipoOP::BtVoltarClick);
  connect(BtOk, &QPushButton::clicked, this, &TCadTipoOP::BtOkClick);
  connect(BtCancelar, &QPushButton::clicked, this, &TCadTipoOP::BtCancelarClick);
  connect(BtAnterior, &QPushButton::clicked, this, &TCadTipoOP::BtAnteriorClick);
  connect(BtProximo, &QPushButton::clicked, this, &TCadTipoOP::BtProximoClick);
  connect(BtSair, &QPushButton::clicked, this, &TCadTipoOP::BtSairClick);
  connect(btnVideoTrei, &QToolButton::clicked, this, &TCadTipoOP::btnVideoTreiClick);

  // Kind, accounting and bank integration follow their choices.
  connect(TpOperacao, &TGrupoItensTipoOp::mudou, this, [this] {
    // The account fields follow the kind in every case, also while a row is being shown: kind 4
    // has one account for resale and one for service, the other kinds a single one. The rules of
    // the kind wait for an open operation and a change that did not come from showing a row, as
    // PMostraDados applies them itself at its end.
    const QString tipo = FTipoOperacao();
    const bool quatro = tipo == u"4";
    ContasContabeisRevServ->setVisible(quatro);
    ContaContabil->setVisible(!quatro);
    if (m_mostrando || !m_operacao) return;
    TpOperacaoClick();
  });
  connect(GeraCtb, &TGrupoItensTipoOp::mudou, this, [this] { mostraAbaLancamentos(); });
  connect(IntBan, &TGrupoItensTipoOp::mudou, this, [this](int i) {
    Q_UNUSED(i);
    if (m_mostrando || !m_operacao) return;
    TEstadosCamposTipoOP::IntBanClick(*this);
  });
  connect(DevCmp, &QCheckBox::toggled, this, [this](bool v) {
    if (m_operacao && !m_mostrando) chkTruncaVlrDevCompra->setEnabled(v);
  });
  // Without IPI there is no credit or debit of it to generate, so the dependent box is cleared as
  // well as locked. Clearing it matters because PGrava stores the box's state whether or not it is
  // enabled.
  connect(IPI, &QCheckBox::toggled, this, [this](bool v) {
    if (m_mostrando || !m_operacao) return;
    chkGeraCredDebIpi->setEnabled(v);
    if (!v) chkGeraCredDebIpi->setChecked(false);
  });
  // Other expenses can be deducted only when the return is set against the accounts payable, item
  // 0. There is no guard for showing a row, so PMostraDados sets the group before the box: the
  // other way round this handler could clear a box just loaded.
  connect(RgAbFinDevNF, &TGrupoItensTipoOp::mudou, this, [this](int i) {
    if (i != 0) CbAbateOutrasDespesasDevCompra->setChecked(false);
    CbAbateOutrasDespesasDevCompra->setEnabled(RgAbFinDevNF->isEnabled() && i == 0);
  });
  connect(cmbNotasEspecificas, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_mostrando) PTrocaNotaEspecifica(i);
  });
  for (QLineEdit* e : {Descricao}) {
    // textEdited is sent for typing and not for setText, so writing the uppercase text back does
    // not call this again. setText moves the cursor to the end; restoring the position lets the
    // user correct a letter in the middle.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  }
  // The bank, agency and account lookups follow their edits.
  connect(CodBanco, &QLineEdit::textChanged, MostraBanco, [this](const QString& t) { MostraBanco->setKeyValue(t); });
  // textChanged also covers text set by code, so PMostraDados fills the edits and the lookups
  // follow. The opposite direction, in escolha below, uses activated, which comes from the user's
  // choice alone, so the two can't keep calling each other.
  connect(CodAgen, &QLineEdit::textChanged, MostraAgencia, [this](const QString& t) { MostraAgencia->setKeyValue(t); });
  connect(Conta, &QLineEdit::textChanged, MostraConta, [this](const QString& t) { MostraConta->setKeyValue(t); });
  // Choosing in a lookup while it has the focus writes its code into the edit.
  const auto escolha = [this](TComboLookup* l, QLineEdit* e) {
    connect(l, &QComboBox::activated, e, [l, e] {
      if (l->hasFocus() && l->KeyValue().isValid()) e->setText(l->KeyValue().toString());
    });
  };
  escolha(MostraBanco, CodBanco);
  escolha(MostraAgencia, CodAgen);
  escolha(MostraConta, Conta);
  // Entering these fields refreshes what they depend on, in eventFilter: the code applies the
  // module's limits, the bank field checks whether it is in use, and the agency and account fields
  // load their lists. MostraBanco needs no such step, as its list is loaded once by
  // carregaLookups.
  for (QWidget* w : std::initializer_list<QWidget*>{CodOper, CodBanco, CodAgen, MostraAgencia, Conta, MostraConta})
    w->installEventFilter(this);
}

void TCadTipoOP::montaDadosIniciais(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  CodOper = novoEdit(aba, "CodOper", 3);
  Descricao = novoEdit(aba, "Descricao", 25);
  NOP = novoEdit(aba, "NOP", 9);
  NOP2 = novoEdit(aba, "NOP2", 9);
  IncCfop = new QPushButton(QStringLiteral("Inclui Cfop´s"), aba);
  IncCfop->setObjectName(QStringLiteral("IncCfop"));
  IncCfop->setAutoDefault(false);
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Código")), 0, 0);
  g->addWidget(CodOper, 0, 1);
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Descrição")), 0, 2);
  g->addWidget(Descricao, 0, 3, 1, 3);
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("CFOP")), 1, 0);
  g->addWidget(NOP, 1, 1);
  g->addWidget(NOP2, 1, 2);
  g->addWidget(IncCfop, 1, 3);

  QStringList tipos;
  // One name for each letter of kTipoOpCodigos, in the same order, fourteen in both. The loop
  // below joins them: the tenth gives "&A - Ent. Via Doc. Próprio", where the ampersand makes A
  // the shortcut of that item.
  const QStringList nomes = {QStringLiteral("Serviço"), QStringLiteral("Venda"), QStringLiteral("Revenda"),
                             QStringLiteral("Revenda/Serviço"), QStringLiteral("Entradas Pagar"),
                             QStringLiteral("Liquidação a Pagar"), QStringLiteral("Liquidação a Receber"),
                             QStringLiteral("Entradas Receber"), QStringLiteral("Entrada Mercadorias"),
                             QStringLiteral("Ent. Via Doc. Próprio"), QStringLiteral("Outras Saídas"),
                             QStringLiteral("Nota de Compl. de Saída"), QStringLiteral("Nota de Compl. de Entr."),
                             QStringLiteral("CT-e")};
  for (int i = 0; i < nomes.size(); ++i) tipos << QStringLiteral("&%1 - %2").arg(kTipoOpCodigos[i]).arg(nomes[i]);
  TpOperacao = novoGrupo(aba, "TpOperacao", QStringLiteral("&Tipo de Operação"), tipos);
  g->addWidget(TpOperacao, 2, 0, 6, 2);
  // "Sim" is item 0 in all these groups. Checks all over the window read ItemIndex() == 0 as yes,
  // and the list filled at the end turns it into "S", so the order of the two captions is part of
  // the stored meaning.
  const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
  GeraRec = novoGrupo(aba, "GeraRec", QStringLiteral("Gera &Receber"), simNao);
  GeraCtb = novoGrupo(aba, "GeraCtb", QStringLiteral("Gera &Contabilidade"), simNao);
  GeraPagar = novoGrupo(aba, "GeraPagar", QStringLiteral("Gera Contas a &Pagar"), simNao);
  InfContaCxa = novoGrupo(aba, "InfContaCxa", QStringLiteral("Conta Cxa Obrigatória"), simNao);
  g->addWidget(GeraRec, 2, 2);
  g->addWidget(GeraCtb, 2, 3);
  g->addWidget(GeraPagar, 2, 4);
  g->addWidget(InfContaCxa, 2, 5);
  GeraLivros = novoGrupo(aba, "GeraLivros", QStringLiteral("Livro Fiscal Icms"),
                         {QStringLiteral("Parte não tributada é Isentas"), QStringLiteral("Parte não tributada é Outras"),
                          QStringLiteral("&Não gerar livro de ICMS"), QStringLiteral("Nf tributada Icms = Outras")});
  // The positions are stored as they are, "0" to "3", for this book and the ICMS one.
  // TpOperacaoClick opens item 3 of this group for kinds A and B alone.
  GeraLivIPI = novoGrupo(aba, "GeraLivIPI", QStringLiteral("Livro Fiscal IPI"),
                         {QStringLiteral("Parte não tributada é Isentas"), QStringLiteral("Parte não tributada é Outras"),
                          QStringLiteral("Não Gerar Livro de IPI"), QStringLiteral("Nf tributada IPI = Outras")});
  ImprimeNf = novoGrupo(aba, "ImprimeNf", QStringLiteral("Finalização do Pedido - Emitir NF"),
                        {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Opcional")});
  g->addWidget(GeraLivros, 3, 2, 1, 2);
  g->addWidget(GeraLivIPI, 3, 4, 1, 2);
  g->addWidget(ImprimeNf, 4, 2);
  rgpParceiroTributario = novoGrupo(aba, "rgpParceiroTributario",
                                    QStringLiteral("Parceiro Tributário - Destinação de mercadoria"),
                                    {QStringLiteral("&0 - Revenda"), QStringLiteral("&1 - Insumo"),
                                     QStringLiteral("&2 - Uso e Consumo Ou Ativo Imobilizado"),
                                     QStringLiteral("&3 - Bonificação")});
  g->addWidget(rgpParceiroTributario, 4, 3, 1, 3);
  chTpAtivo = novaCaixa(aba, "chTpAtivo", QStringLiteral("Ativo"));
  chUsaFormaDePagamento = novaCaixa(
    aba, "chUsaFormaDePagamento",
    QStringLiteral("Usa forma de pagamento na emissão da nota fiscal (Somente Rotina Digitação/Emissão de NF)"));
  ANTECIPAICMSARROZ = novaCaixa(aba, "ANTECIPAICMSARROZ", QStringLiteral("Antecipação do ICMS - Arroz (decreto nº 46.517)"));
  chkContraNotaProdutorRural = novaCaixa(aba, "chkContraNotaProdutorRural", QStringLiteral("Contra nota de produtor rural"));
  UsaSusNf = novaCaixa(aba, "UsaSusNf", QStringLiteral("Usa SUS na emissão de NF"));
  GravaCusto = novaCaixa(aba, "GravaCusto", QStringLiteral("Atualiza preço de custo"));
  // Shown only where the table has their columns (USASUSNF) and never by this window (GRAVACUSTO).
  UsaSusNf->hide();
  GravaCusto->hide();
  g->addWidget(chTpAtivo, 5, 2);
  g->addWidget(ANTECIPAICMSARROZ, 5, 3, 1, 3);
  g->addWidget(chUsaFormaDePagamento, 6, 2, 1, 4);
  g->addWidget(chkContraNotaProdutorRural, 7, 2, 1, 2);
  g->addWidget(UsaSusNf, 7, 4);
  g->addWidget(GravaCusto, 7, 5);
  ContaCxa = novoEdit(aba, "ContaCxa", 9);
  MostraContaCxa = new QComboBox(aba);
  MostraContaCxa->setObjectName(QStringLiteral("MostraContaCxa"));
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Conta Cx")), 8, 0);
  g->addWidget(ContaCxa, 8, 1);
  g->addWidget(MostraContaCxa, 8, 2, 1, 2);
  cmbNotasEspecificas = new QComboBox(aba);
  cmbNotasEspecificas->setObjectName(QStringLiteral("cmbNotasEspecificas"));
  cmbNotasEspecificas->addItem(QStringLiteral("(Nenhum)"));
  cmbNotasEspecificas->addItems(FNotasEspecificasTipoOp());
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Tipos de notas específicas")), 9, 0);
  g->addWidget(cmbNotasEspecificas, 9, 1, 1, 3);
  // Columns paired here need no code of their own elsewhere: PMostraDados reads them and PGrava
  // writes them by running over the list. A pair added to it is at once shown and stored, so the
  // column has to exist in CDOPERC.
  m_gruposSimNao << qMakePair(QStringLiteral("GERAREC"), GeraRec) << qMakePair(QStringLiteral("GERACTB"), GeraCtb)
                 << qMakePair(QStringLiteral("GERAPAGAR"), GeraPagar)
                 << qMakePair(QStringLiteral("INFCONTACXA"), InfContaCxa);
}

void TCadTipoOP::montaComplementos(QWidget* aba)
{
  // The boxes, the consignment groups and the returns with the note on the
  // left; the settings of product entries on the right. The tab stays within
  // a small screen, and the controls that come and go with the kind of
  // operation keep their place.
  auto* g = new QHBoxLayout(aba);
  auto* esquerda = new QVBoxLayout();
  g->addLayout(esquerda, 1);
  auto* caixas = new QGridLayout();
  esquerda->addLayout(caixas);
  auto* linhaComissao = new QHBoxLayout();
  caixas->addLayout(linhaComissao, 0, 0);
  // One line of the table makes one box. umZero tells how the column keeps it, 1 and 0 when true,
  // "S" and "N" when false, and decides which of the two binding lists receives it. The member is
  // filled through alvo, so no box of the table can be used before the loop has run.
  struct Def { const char* nome; const char* coluna; const char* texto; QCheckBox** alvo; bool umZero; };
  const Def defs[] = {
    {"Comissao", "COMISSAO", "Considerar em Comissão", &Comissao, false},
    {"MapaVenda", "MAPAVENDA", "Considerar em Vendas", &MapaVenda, false},
    {"AtualEst", "ATUALEST", "Atualiza Estoque", &AtualEst, false},
    {"SugestaoCompra", "MAPACOMPRAS", "Considerar Sugestão Compra", &SugestaoCompra, false},
    {"BaixaOrc", "BAIXAORC", "Baixa Ordem de Compras", &BaixaOrc, false},
    {"DevVenda", "DEVVENDA", "Devolução de Vendas", &DevVenda, false},
    {"DevCmp", "DEVCMP", "Devolução de Compras", &DevCmp, false},
    {"NfVenda", "SIMPLESFAT", "Emissão de NF Venda para Entrega Futura", &NfVenda, false},
    {"IsencaoISS", "ISENCAOISS", "Isenção do ISS (Conforme Lei 116)", &IsencaoISS, false},
    {"ObsLivFisc", "INFOBSLIVROFISCAL", "Informar Obs. Livros Fiscais", &ObsLivFisc, false},
    {"CbTransferenciaFiliais", "TRANSFENTREFILIAIS", "Transferência entre filiais", &CbTransferenciaFiliais, true},
    {"ckINSSNfs", "SOLICITAINSSRETIDO", "Solicita e retém INSS na NF eletrônica de serviço simples", &ckINSSNfs, false},
    {"SomenteImportacao", "", "Exige importação de pedido na emissão de NF", &SomenteImportacao, false},
    {"chkTruncaVlrDevCompra", "TRUNCAVALORESDEVCOMPRA", "Truncar valores na Dev. de Compra", &chkTruncaVlrDevCompra, true},
  };
  int linha = 0;
  // Eight boxes to a column: the ninth, number 8, starts the second column at row 0. The first box
  // goes into a row of its own with the button beside it, but still counts, which keeps the others
  // in their places.
  for (const Def& d : defs) {
    *d.alvo = novaCaixa(aba, d.nome, QString::fromUtf8(d.texto));
    if (linha == 0) linhaComissao->addWidget(*d.alvo);
    else caixas->addWidget(*d.alvo, linha % 8, linha / 8);
    ++linha;
    // SomenteImportacao has an empty column name and stays out of the lists. PMostraDados and
    // PGrava treat it by hand, because it is stored as "S" only when it is both checked and not
    // hidden.
    if (*d.coluna) (d.umZero ? m_caixas10 : m_caixasSN) << qMakePair(QString::fromLatin1(d.coluna), *d.alvo);
  }
  // Shown beside "Considerar em Comissão" when the type is an exchange type.
  btnInfoComissao = new QPushButton(QStringLiteral("?"), aba);
  btnInfoComissao->setObjectName(QStringLiteral("btnInfoComissao"));
  btnInfoComissao->setAutoDefault(false);
  btnInfoComissao->hide();
  linhaComissao->addWidget(btnInfoComissao);
  linhaComissao->addStretch();
  const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
  EntConsig = novoGrupo(aba, "EntConsig", QStringLiteral("Ent. de Merc. Consig."), simNao);
  ConsigNaoVd = novoGrupo(aba, "ConsigNaoVd", QStringLiteral("Dev. Consig. Não Vend"), simNao);
  FatMercConsig = novoGrupo(aba, "FatMercConsig", QStringLiteral("Fat. Merc. Consig."), simNao);
  DevolConsig = novoGrupo(aba, "DevolConsig", QStringLiteral("Devolução de Consig."), simNao);
  SaidaConsig = novoGrupo(aba, "SaidaConsig", QStringLiteral("Saída de Consignação"), simNao);
  FatConsig = novoGrupo(aba, "FatConsig", QStringLiteral("Faturamento Consig."), simNao);
  auto* consignacao = new QGridLayout();
  esquerda->addLayout(consignacao);
  int col = 0;
  for (auto* grp : {EntConsig, ConsigNaoVd, FatMercConsig, DevolConsig, SaidaConsig, FatConsig})
    consignacao->addWidget(grp, col / 3, col % 3), ++col;
  m_gruposSimNao << qMakePair(QStringLiteral("ENTCONSIG"), EntConsig)
                 << qMakePair(QStringLiteral("DEVCONSIGNAOVEND"), ConsigNaoVd)
                 << qMakePair(QStringLiteral("FATMERCCONSIG"), FatMercConsig)
                 << qMakePair(QStringLiteral("DEVCONSIG"), DevolConsig)
                 << qMakePair(QStringLiteral("SAIDCONSIG"), SaidaConsig)
                 << qMakePair(QStringLiteral("FATURAMENTOCONSIGNACAO"), FatConsig);
  // The items stand for S, C and N in ABATEFINANCEIRODEVOLUCAONF: PGrava picks the letter by
  // position in "SCN" and PMostraDados maps back, taking an unknown or empty value as item 1.
  RgAbFinDevNF = novoGrupo(aba, "RgAbFinDevNF", QStringLiteral("Financeiro nas devoluções de compra"),
                           {QStringLiteral("Abater contas a pagar"), QStringLiteral("Gerar crédito"),
                            QStringLiteral("Desconsiderar")});
  CbAbateOutrasDespesasDevCompra = novaCaixa(aba, "CbAbateOutrasDespesasDevCompra", QStringLiteral("Abater outras despesas"));
  auto* baixo = new QGridLayout();
  baixo->setColumnStretch(1, 1);
  esquerda->addLayout(baixo, 1);
  baixo->addWidget(RgAbFinDevNF, 0, 0);
  baixo->addWidget(CbAbateOutrasDespesasDevCompra, 1, 0, Qt::AlignTop);

  auto* obs = new QGroupBox(QStringLiteral("Observação"), aba);
  obs->setObjectName(QStringLiteral("GrpObservacao"));
  auto* lo = new QVBoxLayout(obs);
  Observacao = new QPlainTextEdit(obs);
  Observacao->setObjectName(QStringLiteral("Observacao"));
  lo->addWidget(Observacao);
  baixo->addWidget(obs, 0, 1, 2, 1);
  LbPercentual = tipoOpRotulo(aba, QStringLiteral("Percentual"));
  Percentual = new TNumEdit(aba);
  Percentual->setObjectName(QStringLiteral("Percentual"));
  Percentual->setDecimals(2);
  LbPercentual->hide();
  Percentual->hide();
  baixo->addWidget(LbPercentual, 2, 0);
  baixo->addWidget(Percentual, 2, 1);

  grpConfigEntradaProdutos = new QGroupBox(QStringLiteral("Configurações para Entrada de Produtos"), aba);
  grpConfigEntradaProdutos->setObjectName(QStringLiteral("grpConfigEntradaProdutos"));
  auto* le = new QGridLayout(grpConfigEntradaProdutos);
  const Def entrada[] = {
    {"chkEntradaDescAbateICMS", "ENTRADADESCONTOABATEICMS", "Desconto abate ICMS", &chkEntradaDescAbateICMS, true},
    {"chkEntradaDescCalcICMSItem", "ENTRADADESCCALCICMSITEM", "Desc. valor ou Perc. calcular ICMS com desconto item",
     &chkEntradaDescCalcICMSItem, true},
    {"chkEntradaNaoAproveitaST", "ENTRADANAOAPROVEITAICMSST", "Não permite aproveitamento de crédito de ICMS ST",
     &chkEntradaNaoAproveitaST, true},
    {"chkEntradaCalculaImpostoPorValor", "ENTRADACALCULAIMPOSTOPORVALOR",
     "Calcular impostos por valor, desconsiderar percentuais", &chkEntradaCalculaImpostoPorValor, true},
    {"chkEntradaDeduzIcms", "ENTRADADEDUZIRICMS", "Deduzir Crédito do ICMS ST (Fornecedor Simples Nacional)",
     &chkEntradaDeduzIcms, true},
    {"chkEntradaDescParteBaseICMSST", "ENTRADADESCBASEICMSST", "Desc. Faz Parte Base ICMS ST",
     &chkEntradaDescParteBaseICMSST, true},
    {"chkEntradaEncargosIncidemICMS", "ENTRADAENCARGOSINCIDEMICMS", "Encargos incidem sobre IPI/ICMS",
     &chkEntradaEncargosIncidemICMS, true},
    {"chkEntradaAbateICMSDesonerado", "ENTRADAABATEICMSDESONERADO", "Abater ICMS desonerado",
     &chkEntradaAbateICMSDesonerado, true},
    {"chkEntradaFaturamentoDiretoVeiculos", "ENTRADADESCONSIDERASTTOTALNF", "Desconsidera ICMS ST no total da NF",
     &chkEntradaFaturamentoDiretoVeiculos, true},
  };
  // One box under the other and the fiscal kind below them: the tab stays
  // within the width of a small screen.
  linha = 0;
  for (const Def& d : entrada) {
    *d.alvo = novaCaixa(grpConfigEntradaProdutos, d.nome, QString::fromUtf8(d.texto));
    le->addWidget(*d.alvo, linha++, 0);
    m_caixas10 << qMakePair(QString::fromLatin1(d.coluna), *d.alvo);
  }
  MostraEntradaTipoFiscal = novoGrupo(grpConfigEntradaProdutos, "MostraEntradaTipoFiscal", QStringLiteral("Tipo Fiscal"),
                                      {QStringLiteral("1-ICMS INCIDE SOBRE IPI"),
                                       QStringLiteral("2-ICMS NÃO INCIDE SOBRE IPI"),
                                       QStringLiteral("3-SUBST. TRIBUT. INCIDE SOBRE IPI")});
  le->addWidget(MostraEntradaTipoFiscal, linha, 0);
  g->addWidget(grpConfigEntradaProdutos, 0, Qt::AlignTop);
}

void TCadTipoOP::montaIcms(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  struct Def { const char* nome; const char* coluna; const char* texto; QCheckBox** alvo; };
  const Def defs[] = {
    {"ICMS", "ICMS", "ICMS", &ICMS},
    {"BaseICM", "BASEICM", "Altera Base ICMS", &BaseICM},
    {"ckIpiBaseIcms", "", "IPI Sempre Base do ICMS", &ckIpiBaseIcms},
    {"ckFreteIncideICMS", "FRETEINCIDEICMS", "Frete incide sobre o ICMS", &ckFreteIncideICMS},
    {"chkSeguroIncideICMS", "SEGUROINCIDEICMS", "Seguro incide sobre ICMS", &chkSeguroIncideICMS},
    {"IPI", "IPI", "IPI", &IPI},
    {"DescontoReduzBaseIPI", "DESCONTOREDUZBASEIPI", "Usar os descontos na redução da base de cálculo do IPI",
     &DescontoReduzBaseIPI},
    {"ckIpiIncideFrete", "", "IPI incide sobre o frete", &ckIpiIncideFrete},
    {"ckOutrasDespesasTributadas", "OUTRASDESPESASTRIBUTADAS", "IPI/ICMS incide sobre outras despesas",
     &ckOutrasDespesasTributadas},
    {"ckIpiNFNaoDestaca", "", "IPI somar ao total da NF e não ser destacado", &ckIpiNFNaoDestaca},
    {"chkGeraCredDebIpi", "GERARCREDITODEBITODEIPI", "Gerar crédito/débito de IPI", &chkGeraCredDebIpi},
    {"SubsTribManual", "SUBSTRIBMANUAL", "Informar Subst. Tributária Manualmente", &SubsTribManual},
    {"CkStDadosAdicNaoDestaca", "STDADOSADICNAODESTACAR", "Inf. complementares do valor de ICMS ST e não destacar",
     &CkStDadosAdicNaoDestaca},
    {"IPIBaseST", "IPIBASEST", "IPI Incide sobre Substituição Tributária", &IPIBaseST},
    {"ckSTNFNaoDestaca", "STNFNAODESTACA", "ST somar ao total da NF e não ser destacado", &ckSTNFNaoDestaca},
    {"CbOutrasDespesasIncideICMSST", "OUTRASDESPESASINCIDEICMSST", "Outras despesas incide sobre ICMS ST ",
     &CbOutrasDespesasIncideICMSST},
    {"chkSeguroIncideICMSST", "SEGUROINCIDEICMSST", "Seguro incide sobre ICMS ST", &chkSeguroIncideICMSST},
    {"CbFreteIncideICMSST", "FRETEINCIDEICMSST", "Frete incide sobre ICMS ST", &CbFreteIncideICMSST},
  };
  int linha = 0;
  for (const Def& d : defs) {
    *d.alvo = novaCaixa(aba, d.nome, QString::fromUtf8(d.texto));
    // Eighteen boxes in two columns of nine: box 9, ckIpiNFNaoDestaca, is at the top of the second
    // column. Row 9 is left for the group added after the loop; a nineteenth box would open a
    // third column.
    g->addWidget(*d.alvo, linha % 9, linha / 9);
    ++linha;
    // Three boxes have no column name here because their values don't follow the plain "S" or "N"
    // pattern when read or written: IPISEMPREBASEICM is stored as "S" or null, IPIINCIDEFRETE
    // counts as checked unless it is "N", and IPINFNAODESTACA is written by PGrava on its own
    // line.
    if (*d.coluna) m_caixasSN << qMakePair(QString::fromLatin1(d.coluna), *d.alvo);
  }
  gbIcmsBaseRed = new QGroupBox(QStringLiteral("ICMS com base reduzida para NFs únicas"), aba);
  gbIcmsBaseRed->setObjectName(QStringLiteral("gbIcmsBaseRed"));
  auto* lb = new QVBoxLayout(gbIcmsBaseRed);
  DescontoBaseRedICMS = novaCaixa(gbIcmsBaseRed, "DescontoBaseRedICMS", QStringLiteral("Gerar desconto na redução da base ICMS"));
  lb->addWidget(DescontoBaseRedICMS);
  m_caixasSN << qMakePair(QStringLiteral("ICMSBASEREDUZIDA"), DescontoBaseRedICMS);
  g->addWidget(gbIcmsBaseRed, 9, 0, 1, 2);
}

void TCadTipoOP::montaIntegracao(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  // The stored code is the item plus one: "1" for the first item, "3" for the last. Tests on item
  // 0 elsewhere therefore ask whether the type never integrates.
  const QStringList integra = {QStringLiteral("&1 - Nunca Integra"), QStringLiteral("&2 - Sempre Integra"),
                               QStringLiteral("&3 - Solicita Confirmação")};
  IntBan = novoGrupo(aba, "IntBan", QStringLiteral("Integração &Bancária"), integra);
  IntCxa = novoGrupo(aba, "IntCxa", QStringLiteral("Integração com o &Caixa"), integra);
  IntPreData = novoGrupo(aba, "IntPreData", QStringLiteral("Integ. Com &Pré-Datados"), integra);
  EmiteCheque = novoGrupo(aba, "EmiteCheque", QStringLiteral("&Emite Cheque"), {QStringLiteral("S&im"), QStringLiteral("&Não")});
  g->addWidget(IntBan, 0, 0);
  g->addWidget(IntCxa, 0, 1);
  g->addWidget(IntPreData, 0, 2);
  g->addWidget(EmiteCheque, 0, 3);
  m_gruposSimNao << qMakePair(QStringLiteral("EMITECHEQUE"), EmiteCheque);

  GrpDadosBancarios = new QGroupBox(QStringLiteral("&Dados Bancários"), aba);
  GrpDadosBancarios->setObjectName(QStringLiteral("GrpDadosBancarios"));
  auto* lb = new QGridLayout(GrpDadosBancarios);
  CodBanco = novoEdit(GrpDadosBancarios, "CodBanco", 4);
  CodAgen = novoEdit(GrpDadosBancarios, "CodAgen", 5);
  Conta = novoEdit(GrpDadosBancarios, "Conta", 15);  // as wide as the accounts' register keeps it
  MostraBanco = new TComboLookup(GrpDadosBancarios);
  MostraBanco->setObjectName(QStringLiteral("MostraBanco"));
  MostraAgencia = new TComboLookup(GrpDadosBancarios);
  MostraAgencia->setObjectName(QStringLiteral("MostraAgencia"));
  MostraConta = new TComboLookup(GrpDadosBancarios);
  MostraConta->setObjectName(QStringLiteral("MostraConta"));
  lb->addWidget(tipoOpRotulo(GrpDadosBancarios, QStringLiteral("Banco")), 0, 0);
  lb->addWidget(CodBanco, 0, 1);
  lb->addWidget(MostraBanco, 0, 2);
  lb->addWidget(tipoOpRotulo(GrpDadosBancarios, QStringLiteral("Agência")), 1, 0);
  lb->addWidget(CodAgen, 1, 1);
  lb->addWidget(MostraAgencia, 1, 2);
  lb->addWidget(tipoOpRotulo(GrpDadosBancarios, QStringLiteral("Conta")), 2, 0);
  lb->addWidget(Conta, 2, 1);
  lb->addWidget(MostraConta, 2, 2);
  g->addWidget(GrpDadosBancarios, 1, 0, 1, 4);
  // Digits only in the bank and agency codes; the account is taken as the
  // accounts' register keeps it (a check digit after a dash, for one).
  const QRegularExpression digitos(QStringLiteral("[0-9]*"));
  // A validator holds back typing, not text set by code, so the zero-padding of the exit checks
  // and the loading of a row are unaffected.
  for (QLineEdit* e : {CodBanco, CodAgen}) e->setValidator(new QRegularExpressionValidator(digitos, e));

  OpcaoIntegracaoFinanceiraAdmCart =
    novoGrupo(aba, "OpcaoIntegracaoFinanceiraAdmCart", QStringLiteral("Integração com Financeira/Adm. de Cartões"), integra);
  GroupTpDeIntegracao = new QGroupBox(OpcaoIntegracaoFinanceiraAdmCart);
  GroupTpDeIntegracao->setObjectName(QStringLiteral("GroupTpDeIntegracao"));
  auto* lt = new QHBoxLayout(GroupTpDeIntegracao);
  ckAdmCart = novaCaixa(GroupTpDeIntegracao, "ckAdmCart", QStringLiteral("Adm. de Cartão "));
  ckFinanceira = novaCaixa(GroupTpDeIntegracao, "ckFinanceira", QStringLiteral("Financeira"));
  CodFinanceiraAdmCart = novoEdit(GroupTpDeIntegracao, "CodFinanceiraAdmCart", 4);
  MostraFinanceiraAdmCart = new TComboLookup(GroupTpDeIntegracao);
  MostraFinanceiraAdmCart->setObjectName(QStringLiteral("MostraFinanceiraAdmCart"));
  lt->addWidget(ckAdmCart);
  lt->addWidget(ckFinanceira);
  lt->addWidget(CodFinanceiraAdmCart);
  lt->addWidget(MostraFinanceiraAdmCart);
  OpcaoIntegracaoFinanceiraAdmCart->layout()->addWidget(GroupTpDeIntegracao);
  g->addWidget(OpcaoIntegracaoFinanceiraAdmCart, 2, 0, 1, 4);
}

void TCadTipoOP::montaLancamentos(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  const auto par = [&](const char* nomeEdit, const char* nomeLookup, const QString& titulo, int linha, QLineEdit** e,
                       TComboLookup** l) {
    *e = novoEdit(aba, nomeEdit, 30);
    *l = new TComboLookup(aba);
    (*l)->setObjectName(QString::fromLatin1(nomeLookup));
    g->addWidget(tipoOpRotulo(aba, titulo), linha, 0);
    g->addWidget(*e, linha, 1);
    g->addWidget(*l, linha, 2);
  };
  par("CodEmpresa", "MostraEmpresa", QStringLiteral("Empresa"), 0, &CodEmpresa, &MostraEmpresa);
  par("ContaDeb", "MostraDebito", QStringLiteral("Conta Débito"), 1, &ContaDeb, &MostraDebito);
  par("ContaCred", "MostraCredito", QStringLiteral("Conta Crédito"), 2, &ContaCred, &MostraCredito);
  par("CodigoHis", "MostraHistorico", QStringLiteral("Histórico"), 3, &CodigoHis, &MostraHistorico);
  Formula = novoEdit(aba, "Formula", 100);
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Fórmula")), 4, 0);
  g->addWidget(Formula, 4, 1, 1, 2);
  QLineEdit** curingas[] = {&FormulaHistPd1, &FormulaHistPd2, &FormulaHistPd3, &FormulaHistPd4};
  for (int i = 0; i < 4; ++i) {
    *curingas[i] = novoEdit(aba, QStringLiteral("FormulaHistPd%1").arg(i + 1).toLatin1().constData(), 30);
    g->addWidget(*curingas[i], 5 + i / 2, 1 + i % 2);
  }
  TipoIntegracao = new QComboBox(aba);
  TipoIntegracao->setObjectName(QStringLiteral("TipoIntegracao"));
  TipoIntegracao->addItems({QStringLiteral("0 - Nenhuma"), QStringLiteral("1 - À vista"), QStringLiteral("2 - A prazo")});
  TipoIntegracao->hide();
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Tipo Integr.")), 7, 0);
  g->addWidget(TipoIntegracao, 7, 1);
  TpContabPosterior = novoGrupo(aba, "TpContabPosterior", QStringLiteral("Na ausência de lançamentos parametrizados:"),
                                {QStringLiteral("&Informar imediatamente as contas"),
                                 QStringLiteral("Informar as contas &posteriormente")});
  g->addWidget(TpContabPosterior, 8, 0, 1, 3);
  const auto botao = [aba](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, aba);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  BtIncLanc = botao("BtIncLanc", QStringLiteral("&Inclui"));
  BtAltLanc = botao("BtAltLanc", QStringLiteral("&Altera"));
  BtExcLanc = botao("BtExcLanc", QStringLiteral("&Exclui"));
  BtIncHistCtb = botao("BtIncHistCtb", QStringLiteral("Incluir Histórico Contábil"));
  g->addWidget(BtIncLanc, 9, 0);
  g->addWidget(BtAltLanc, 9, 1);
  g->addWidget(BtExcLanc, 9, 2);
  g->addWidget(BtIncHistCtb, 3, 3);
  GridIntCon = new TGradeDados(aba);
  GridIntCon->setObjectName(QStringLiteral("GridIntCon"));
  g->addWidget(GridIntCon, 10, 0, 1, 4);
}

void TCadTipoOP::montaNfe(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  const QString naoUtiliza = QStringLiteral("Não Utiliza");
  rdNfeComp = novoGrupo(aba, "rdNfeComp", QStringLiteral("Nota de Ajuste"),
                        {naoUtiliza, QStringLiteral("Transferência de Crédito"), QStringLiteral("ICMS ST de Transporte"),
                         QStringLiteral("Apropriação Crédito de ICMS do Ativo Permanente")});
  rdgExportacao = novoGrupo(aba, "rdgExportacao", QStringLiteral("Nota de Exportação"),
                            {naoUtiliza, QStringLiteral("Exportação Direta"), QStringLiteral("Exportação Direta (Drawback)"),
                             QStringLiteral("Exportação Indireta")});
  // The positions have a meaning to PHabilitaAjusteIcms and to the Ok checks: 4 is the credit
  // taken on an entry, for kind D, 5 the credit used on an outgoing note, for kind C, and 8 the
  // crediting that kind A may choose. PGrava stores the position itself in NFAJUSTEICMSST, so an
  // item put in the middle would change what stored rows mean.
  rdgNFAjusteIcmsStEst = novoGrupo(
    aba, "rdgNFAjusteIcmsStEst", QStringLiteral("NF de ajuste ICMS/ST/Estoque"),
    {naoUtiliza, QStringLiteral("Recolhimento do ICMS devido (Art. 4 e 18 da Resolução 4.855/2015)"),
     QStringLiteral("Restituição do ICMS (Art. 26 da Resolução 4.855/2015)"), QStringLiteral("Estorno de Crédito ICMS"),
     QStringLiteral("Apropriação de Crédito ICMS (Entrada)"), QStringLiteral("Utilização de Crédito ICMS (Saída)"),
     QStringLiteral("Ressarcimento de ICMS ST (Art. 27 do RICMS/2002 - ANEXO XV)"),
     QStringLiteral("Restituição de ICMS ST (Aplica-se aos CFOPs 5.603 ou 6.603)"),
     QStringLiteral("Creditamento do ICMS OP - Parágrafo 10-A do art. 66 do RICMS")});
  for (int i = 0; i < rdgNFAjusteIcmsStEst->quantidade(); ++i) rdgNFAjusteIcmsStEst->botao(i)->setToolTip(rdgNFAjusteIcmsStEst->botao(i)->text());
  rdgFaturamentoEntregaFutura = novoGrupo(aba, "rdgFaturamentoEntregaFutura",
                                          QStringLiteral(" Controle de Faturamento/Entrega Futura "),
                                          {naoUtiliza, QStringLiteral("Simples Faturamento (Venda)"),
                                           QStringLiteral("Simples Remessa (Entrega)")});
  rdNfeApuracaoICMSST = novoGrupo(aba, "rdNfeApuracaoICMSST", QStringLiteral("ICMS ST/FEM ST - Decreto 47.547 (MG)"),
                                  {naoUtiliza, QStringLiteral("Ressarcimento de ICMS ST/FEM ST"),
                                   QStringLiteral("Complemento de ICMS ST/FEM ST")});
  g->addWidget(rdNfeComp, 0, 0);
  g->addWidget(rdgExportacao, 0, 1);
  g->addWidget(rdgNFAjusteIcmsStEst, 1, 0, 1, 2);
  g->addWidget(rdgFaturamentoEntregaFutura, 2, 0);
  g->addWidget(rdNfeApuracaoICMSST, 2, 1);
  chkClienteEmpresaNFe = novaCaixa(aba, "chkClienteEmpresaNFe", QStringLiteral("Cliente com dados da empresa na emissão da NF-e"));
  ckbDevSimbolica = novaCaixa(aba, "ckbDevSimbolica",
                              QStringLiteral("Devolução simbólica de mercadoria (Aplica-se aos CFOPs 5.921 e 6.921)"));
  chkDevVariosPedidos = novaCaixa(aba, "chkDevVariosPedidos", QStringLiteral("Devolução de nota de vários pedidos"));
  chkInformarDeducaoBaseISS = novaCaixa(aba, "chkInformarDeducaoBaseISS",
                                        QStringLiteral("Permite informar valor de dedução da base de ISS para NFS-e"));
  chkIcmsDeson = novaCaixa(aba, "chkIcmsDeson", QStringLiteral("Calcula valor de ICMS desonerado"));
  grpGerarIcmsStNaoContribuinte = new QGroupBox(aba);
  grpGerarIcmsStNaoContribuinte->setObjectName(QStringLiteral("grpGerarIcmsStNaoContribuinte"));
  auto* ln = new QVBoxLayout(grpGerarIcmsStNaoContribuinte);
  chkGerarIcmsStNaoContribuinte = novaCaixa(grpGerarIcmsStNaoContribuinte, "chkGerarIcmsStNaoContribuinte",
                                            QStringLiteral("Gerar ICMS ST para vendas internas a Não Contribuinte"));
  ln->addWidget(chkGerarIcmsStNaoContribuinte);
  grpGerarIcmsStNaoContribuinte->hide();
  g->addWidget(chkClienteEmpresaNFe, 3, 0);
  g->addWidget(ckbDevSimbolica, 3, 1);
  g->addWidget(chkDevVariosPedidos, 4, 0);
  g->addWidget(chkInformarDeducaoBaseISS, 4, 1);
  g->addWidget(chkIcmsDeson, 5, 0);
  g->addWidget(grpGerarIcmsStNaoContribuinte, 5, 1);
  m_caixasSN << qMakePair(QStringLiteral("DEVOLUCAOSIMBOLICA"), ckbDevSimbolica);
  m_caixas10 << qMakePair(QStringLiteral("INFORMARDEDUCAOBASEISS"), chkInformarDeducaoBaseISS)
             << qMakePair(QStringLiteral("GERAICMSDESONERADO"), chkIcmsDeson);
}

void TCadTipoOP::montaPisCofins(QWidget* aba)
{
  auto* g = new QGridLayout(aba);
  cbGeraPISCOFINS = novaCaixa(aba, "cbGeraPISCOFINS", QStringLiteral("Não gerar valor para PIS/COFINS"));
  PercPC = new TNumEdit(aba);
  PercPC->setObjectName(QStringLiteral("PercPC"));
  PercPC->setDecimals(2);
  g->addWidget(cbGeraPISCOFINS, 0, 0);
  g->addWidget(tipoOpRotulo(aba, QStringLiteral("Percentual PIS/COFINS")), 1, 0);
  g->addWidget(PercPC, 1, 1);
  auto* base = new QGroupBox(QStringLiteral("Incluir na Base de Cálculo"), aba);
  base->setObjectName(QStringLiteral("GrpBasePisCofins"));
  auto* lb = new QGridLayout(base);
  struct Def { const char* nome; const char* coluna; const char* texto; QCheckBox** alvo; };
  const Def defs[] = {
    {"chkPisCofinsIncideFrete", "PISCOFINSINCIDEFRETE", "Frete", &chkPisCofinsIncideFrete},
    {"chkPisCofinsIncideEncargos", "PISCOFINSINCIDEENCARGOS", "Encargos", &chkPisCofinsIncideEncargos},
    {"chkPisCofinsIncideDescontos", "PISCOFINSINCIDEDESCONTOS", "Descontos", &chkPisCofinsIncideDescontos},
    {"chkPisCofinsIncideIpi", "PISCOFINSINCIDEIPI", "IPI", &chkPisCofinsIncideIpi},
    {"chkPisCofinsIncideIcmsst", "PISCOFINSINCIDEICMSST", "ICMS ST", &chkPisCofinsIncideIcmsst},
    {"chkPisCofinsIncideSeguro", "PISCOFINSINCIDESEGURO", "Seguro", &chkPisCofinsIncideSeguro},
    {"chkPisCofinsIncideOutrasDespesas", "PISCOFINSINCIDEOUTRASDESPESAS", "Outras Despesas",
     &chkPisCofinsIncideOutrasDespesas},
    {"chkPisCofinsIncideImpImportacao", "PISCOFINSINCIDEIMPIMPORTACAO", "Imposto de Importação",
     &chkPisCofinsIncideImpImportacao},
  };
  int linha = 0;
  // Four boxes to a column. These eight are also the ones TAbasFiscaisTipoOP clears and locks as a
  // set, from a list of its own; a ninth base box would have to be added to both places.
  for (const Def& d : defs) {
    *d.alvo = novaCaixa(base, d.nome, QString::fromUtf8(d.texto));
    lb->addWidget(*d.alvo, linha % 4, linha / 4);
    ++linha;
    m_caixasSN << qMakePair(QString::fromLatin1(d.coluna), *d.alvo);
  }
  g->addWidget(base, 2, 0, 1, 2);
  chkPisCofinsIncideICMS = novaCaixa(aba, "chkPisCofinsIncideICMS", QStringLiteral("Não abate ICMS da Base de Cálculo"));
  g->addWidget(chkPisCofinsIncideICMS, 3, 0);
  m_caixas10 << qMakePair(QStringLiteral("NAOGERAPISCOFINS"), cbGeraPISCOFINS)
             << qMakePair(QStringLiteral("PISCOFINSINCIDEICMS"), chkPisCofinsIncideICMS);
}

void TCadTipoOP::montaSped(QWidget* aba)
{
  auto* l = new QVBoxLayout(aba);
  PageControlSped = new QTabWidget(aba);
  PageControlSped->setObjectName(QStringLiteral("PageControlSped"));
  auto* contas = new QWidget(PageControlSped);
  contas->setObjectName(QStringLiteral("TabContasContabeis"));
  auto* outros = new QWidget(PageControlSped);
  outros->setObjectName(QStringLiteral("TabOutros"));
  PageControlSped->addTab(contas, QStringLiteral("Contas Contábeis"));
  PageControlSped->addTab(outros, QStringLiteral("Outros"));
  auto* lc = new QVBoxLayout(contas);
  ContaContabil = new TFrameContaContabil(contas);
  ContaContabil->setObjectName(QStringLiteral("ContaContabil"));
  ContaContabil->GbContaContabil->setTitle(QStringLiteral(" Conta Contábil "));
  // The frame's own hidden button must not answer for the window's Ok.
  ContaContabil->BtOk->setObjectName(QStringLiteral("BtOkContaContabil"));
  // The second frame is for kind 4 alone and starts hidden. Its receipt field is relabelled as
  // resale and its expense field as service, and PGrava stores them in CONTAANAL and
  // CONTACONTABILSERVICO.
  ContasContabeisRevServ = new TFrameContasContabeis(contas);
  ContasContabeisRevServ->setObjectName(QStringLiteral("ContasContabeisRevServ"));
  ContasContabeisRevServ->GbContas->setTitle(QStringLiteral(" Contas Contábeis - Revenda/Serviço "));
  ContasContabeisRevServ->LbContaReceita->setText(QStringLiteral("Revenda"));
  ContasContabeisRevServ->LbContaDespesa->setText(QStringLiteral("Serviço"));
  ContasContabeisRevServ->CkDispensaEcd->hide();
  ContasContabeisRevServ->hide();
  lc->addWidget(ContaContabil);
  lc->addWidget(ContasContabeisRevServ);
  auto* lOutros = new QVBoxLayout(outros);
  auto* gbRegE316 = new QGroupBox(QStringLiteral(" Registro E316 "), outros);
  gbRegE316->setObjectName(QStringLiteral("gbRegE316"));
  lOutros->addWidget(gbRegE316);
  lOutros->addStretch();
  auto* lo = new QGridLayout(gbRegE316);
  cmbRegE316 = new QComboBox(gbRegE316);
  cmbRegE316->setObjectName(QStringLiteral("cmbRegE316"));
  // The first three characters of an item are what PGrava stores, and FIndiceRegistroE316 answers
  // positions in this order: 000 is item 1, 003 item 2, 006 item 3 and 090 item 4, with the blank
  // first. The two have to be changed together.
  cmbRegE316->addItems({QString(), QStringLiteral("000 - ICMS a recolher"),
                        QStringLiteral("003 - Antecipação do diferencial de alíquotas do ICMS"),
                        QStringLiteral("006 - ICMS resultante da alíquota adicional dos itens incluídos no Fundo de "
                                       "Combate à Pobreza"),
                        QStringLiteral("090 - Outras obrigações do ICMS")});
  lo->addWidget(tipoOpRotulo(gbRegE316, QStringLiteral("Código da obrigação recolhida ou a recolher")), 0, 0);
  lo->addWidget(cmbRegE316, 0, 1);
  l->addWidget(PageControlSped);
}

void TCadTipoOP::carregaLookups()
{
  TConexaoBanco* c = m_tabela->conexao();
  // The try is inside the helper, so a list that fails costs that list and not the window. An item
  // shows one column and answers with the other, the code, as its key.
  const auto carrega = [c](TComboLookup* l, const QString& sql, const QString& chave, const QString& texto) {
    try {
      TConsulta q(c);
      q.setSQL(sql);
      q.Open();
      for (; !q.Eof(); q.Next()) l->adicionaItem(q.FieldByName(texto).AsString(), q.FieldByName(chave).AsString());
    } catch (const EErro&) {
      // A lookup without its table stays empty.
    }
  };
  carrega(MostraBanco, QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY NOMEBANCO"),
          QStringLiteral("CODBANCO"), QStringLiteral("NOMEBANCO"));
  // The ledger accounts of company "00", by description.
  const QString contas = QStringLiteral("Select Contact.Contaanal, Contact.Codempresa, Contact.Descricao From Contact "
                                        "Where Contact.Codempresa = '00' Order By 3");
  // Both frames get the same accounts, loaded one after the other in a single try, so if the first
  // fails the second isn't loaded either. PHabilitaContasContabeis keeps the account fields locked
  // while the first list is empty.
  try {
    ContaContabil->Query().setSQL(contas);
    ContaContabil->PAbreLista();
    ContasContabeisRevServ->Query().setSQL(contas);
    ContasContabeisRevServ->PAbreLista();
  } catch (const EErro&) {
  }
}

// ------------------------------------------------------------------ state helpers

QString TCadTipoOP::statusTexto() const { return m_status->text(); }

QString TCadTipoOP::FNivelAcessoTela() const { return TServicosJanelas::FNivelAcesso(kTipoOpNomeJanela.toUpper()); }

QString TCadTipoOP::FTipoOperacao() const
{
  // An index of -1, no kind chosen, answers an empty text. PGrava tests for that before it looks
  // the kind up in a list of letters, since an empty text is found in any text.
  const int i = TpOperacao->ItemIndex();
  return i >= 0 && i < kTipoOpCodigos.size() ? QString(kTipoOpCodigos[i]) : QString();
}

void TCadTipoOP::abreDadosIniciais() { PageControl1->setCurrentWidget(TabDadInic); }

void TCadTipoOP::mostraAbaLancamentos()
{
  PageControl1->setTabVisible(PageControl1->indexOf(TabLanc), GeraCtb->ItemIndex() == 0);
}

QList<QWidget*> TCadTipoOP::controlesEssenciais() const
{
  return {TpOperacao, GeraRec, GeraCtb, GeraPagar, AtualEst, NfVenda, IPIBaseST, MapaVenda, Comissao, DevVenda, DevCmp,
          IntBan, IntCxa, IntPreData, OpcaoIntegracaoFinanceiraAdmCart, RgAbFinDevNF, CbAbateOutrasDespesasDevCompra,
          ckbDevSimbolica, chkDevVariosPedidos, CbOutrasDespesasIncideICMSST, CbFreteIncideICMSST,
          chkSeguroIncideICMSST, cmbNotasEspecificas};
}

void TCadTipoOP::PBloqueiaEssenciais(bool bloqueia)
{
  // Unlocking opens everything on the list, and the lines further down then close again what a
  // field's own condition forbids: the other-expenses box when the return isn't set against the
  // accounts payable. The IPI box is locked in both directions.
  for (QWidget* w : controlesEssenciais()) w->setEnabled(!bloqueia);
  if (bloqueia)
    if (TOpcoesTipoOP* opcoes = TOpcoesTipoOP::de(*this)) opcoes->PAlteracaoRestrita();
  ckIpiNFNaoDestaca->setEnabled(false);
  if (!bloqueia) {
    chkInformarDeducaoBaseISS->setEnabled(true);
    cbGeraPISCOFINS->setEnabled(true);
    if (RgAbFinDevNF->ItemIndex() != 0) CbAbateOutrasDespesasDevCompra->setEnabled(false);
  }
}

bool TCadTipoOP::FListaAberta() const
{
  // An open popup is found through the view of its combo, which is visible only while the list is
  // down. FTeclaAcima uses the answer to leave the up arrow to the list.
  for (auto* l : findChildren<QComboBox*>())
    if (l->view() && l->view()->isVisible()) return true;
  return false;
}

void TCadTipoOP::HabilitaOpcao()
{
  // Level 3 may do everything, level 2 everything except deleting, level 1 may consult and search;
  // any other answer leaves these buttons closed. The focus goes to Inclusão if it is open and
  // otherwise to Consulta, so it isn't sent to a disabled button.
  const QString nivel = FNivelAcessoTela();
  const bool tres = nivel == u"3", dois = nivel == u"2", um = nivel == u"1";
  BtInc->setEnabled(tres || dois);
  BtAlt->setEnabled(tres || dois);
  BtExc->setEnabled(tres);
  BtCons->setEnabled(tres || dois || um);
  BtLista->setEnabled(tres || dois);
  BtPesq->setEnabled(tres || dois || um);
  BtCancelar->setEnabled(false);
  if (tres) m_status->clear();
  // A client database of the offline integration does not change registers.
  TTratamentoOffline offline(conexao(), true);
  // Runs after the levels, because it takes away what they gave: an active server connection on a
  // database that is not the server's closes the three buttons that write, whatever the level.
  if (offline.FConexaoServidorAtiva() && !offline.FBancoServidor()) {
    BtInc->setEnabled(false);
    BtAlt->setEnabled(false);
    BtExc->setEnabled(false);
  }
  if (BtInc->isEnabled()) BtInc->setFocus();
  else if (BtCons->isEnabled()) BtCons->setFocus();
}

void TCadTipoOP::PTestaPermissao()
{
  const QString nivel = FNivelAcessoTela();
  // Opens buttons for a row on display: Exclusão needs level 3, Alteração 2 or 3. A lower level
  // closes nothing here, so the buttons keep the state they came with, and the offline test below
  // has the last word.
  if (nivel == u"3") {
    BtAlt->setEnabled(true);
    BtExc->setEnabled(true);
  } else if (nivel == u"2") {
    BtAlt->setEnabled(true);
  }
  TTratamentoOffline offline(conexao(), true);
  if (offline.FConexaoServidorAtiva() && !offline.FBancoServidor()) {
    BtAlt->setEnabled(false);
    BtExc->setEnabled(false);
  }
}

void TCadTipoOP::PVoltaOpcao()
{
  BtOk->setEnabled(true);
  BtCancelar->setEnabled(true);
  for (QPushButton* b : {BtAlt, BtExc, BtCons, BtLista, BtPesq, BtInc, btExportar}) b->setEnabled(false);
  // A release holds for one operation. Alteração and Exclusão come through here before their
  // password question, so a password given for an earlier type can't carry over.
  m_liberado = false;
  m_alteracaoLimitada = false;
  static const QMap<QString, QString> textos = {{QStringLiteral("I"), QStringLiteral("Inclusão")},
                                                {QStringLiteral("A"), QStringLiteral("Alteração")},
                                                {QStringLiteral("E"), QStringLiteral("Exclusão")},
                                                {QStringLiteral("C"), QStringLiteral("Consulta")},
                                                {QStringLiteral("P"), QStringLiteral("Pesquisa")}};
  m_status->setText(textos.value(m_opcao));
}

void TCadTipoOP::POpVisiveis()
{
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtSair, BtCancelar}) b->show();
  btnVideoTrei->show();
}

void TCadTipoOP::POpNaoVisiveis()
{
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtSair, BtCancelar}) b->hide();
  btnVideoTrei->hide();
}

// ------------------------------------------------------------------ field states

void TCadTipoOP::PCamposEnabled()
{
  TEstadosCamposTipoOP::PCamposEnabled(*this);
  // PCamposEnabled and PTestaopcao call each other: in Alteração the rules ask for the fields to
  // be opened first, and opening the fields ends in the rules. The flag breaks the circle:
  // PTestaopcao sees it and goes straight to the rules, and a nested call here stops after opening
  // the fields.
  if (m_dentroCamposEnabled) return;
  m_dentroCamposEnabled = true;
  try {
    // The exchange hands over the note that the kind was changed, left by PTestaopcao, and clears
    // it, so a later opening of the fields isn't taken for a change of kind.
    PTestaopcao(false, std::exchange(m_mudouTipoPendente, false));
  } catch (...) {
    // An exception must also lower the flag: left up, later calls would open the fields and skip
    // the rules.
    m_dentroCamposEnabled = false;
    throw;
  }
  m_dentroCamposEnabled = false;
  // The special notes decide the financial switches last.
  TOpcoesTipoOP::de(*this)->PAplicaNotasEspeciais();
  // A limited change keeps the essential options locked.
  if (m_opcao == u"A" && m_alteracaoLimitada) {
    PBloqueiaEssenciais(true);
    Descricao->setEnabled(true);
  }
}

void TCadTipoOP::PCamposNaoEnabled() { TEstadosCamposTipoOP::PCamposNaoEnabled(*this); }

void TCadTipoOP::PCamposLimpa()
{
  TEstadosCamposTipoOP::PCamposLimpa(*this);
  if (m_integracaoContabil) m_integracaoContabil->PLimpaGridIntCon();
}

void TCadTipoOP::PCamposVisiveis() { TEstadosCamposTipoOP::PCamposVisiveis(*this); }

void TCadTipoOP::PCamposNaoVisiveis() { TEstadosCamposTipoOP::PCamposNaoVisiveis(*this); }

// ------------------------------------------------------------------ special notes

void TCadTipoOP::PSelecionaNotaEspecifica()
{
  // The first flag that is set wins, in the order of kTipoOpColunasNotas, as the list can show one
  // note. The list is searched by text because the rules of the kind may have removed some notes
  // and shifted positions. m_mostrando stops the change from being taken as the user's choice.
  for (int i = 0; i < 7; ++i)
    if (m_notas[i]) {
      m_mostrando = true;
      cmbNotasEspecificas->setCurrentIndex(cmbNotasEspecificas->findText(FNotasEspecificasTipoOp()[i]));
      m_mostrando = false;
      return;
    }
}

void TCadTipoOP::PTrocaNotaEspecifica(int /*indice*/)
{
  // The chosen note's setter runs, then the kind's rules again.
  if (!m_mostrando) TOpcoesTipoOP::de(*this)->cmbNotasEspecificasChange();
}

// ------------------------------------------------------------------ kind rules

namespace {
} // namespace

void TCadTipoOP::PAplicaRegrasTipo() { PTestaopcao(false); }

void TCadTipoOP::PTestaopcao(bool soNotas, bool mudouTipo)
{
  const bool edita = m_operacao && (m_opcao == u"I" || m_opcao == u"A");
  // In Alteração the fields are opened first; opening them ends in these rules.
  if (!soNotas && edita && m_opcao == u"A" && !m_dentroCamposEnabled) {
    // PCamposEnabled takes no argument, so the fact that the kind changed is parked in a member
    // and picked up there. The call comes back here with m_dentroCamposEnabled up and then runs
    // the rules below.
    m_mudouTipoPendente = mudouTipo;
    PCamposEnabled();
    return;
  }
  // The rules are handed this copy of the screen and answer a set of effects, which
  // PAplicaEfeitosTipo then carries out. The mode is left empty when no operation is open, even if
  // m_opcao still holds the last one.
  TSituacaoTipoOp s;
  s.tipo = FTipoOperacao();
  s.modo = m_operacao ? m_opcao : QString();
  s.liberado = m_liberado;
  s.mudouTipo = mudouTipo;
  s.colunaUsaSus = FColunaUsaSus();
  s.nop = NOP->text();
  s.nop2 = NOP2->text();
  s.itemFinanceiroDevolucao = RgAbFinDevNF->ItemIndex();
  s.financeiroDevolucaoHabilitado = RgAbFinDevNF->isEnabled();
  s.comissaoHabilitada = Comissao->isEnabled();
  s.codigoDeTroca = edita && m_opcao == u"A" && FCodigoDeTroca();
  const TRegrasAplicadasTipoOp regras = FRegrasTipoOp(s);
  if (regras.limpaCreditoIcms) m_notas[6] = false;

  // The special notes the kind offers, with the type's own note selected.
  QStringList atuais;
  for (int i = 0; i < cmbNotasEspecificas->count(); ++i) atuais << cmbNotasEspecificas->itemText(i);
  // m_mostrando is raised while the list changes, so the change isn't taken as the user's, and
  // then returned to its former value instead of to false, so a caller that had raised it still
  // finds it so. The list itself is rebuilt only if the notes on offer differ.
  const bool mostrando = m_mostrando;
  m_mostrando = true;
  if (atuais != regras.notas) {
    cmbNotasEspecificas->clear();
    cmbNotasEspecificas->addItems(regras.notas);
  }
  // Item 0, the first of the list, is the choice when no flag is set. If the type has a note that
  // its kind doesn't offer, findText answers -1 and the combo shows no selection.
  int alvo = 0;
  for (int i = 0; i < 7; ++i)
    if (m_notas[i]) {
      alvo = cmbNotasEspecificas->findText(FNotasEspecificasTipoOp()[i]);
      break;
    }
  if (cmbNotasEspecificas->currentIndex() != alvo) cmbNotasEspecificas->setCurrentIndex(alvo);
  m_mostrando = mostrando;
  if (edita) cmbNotasEspecificas->setEnabled(regras.notasHabilitadas);
  if (soNotas) return;

  if (regras.limpaNop2) NOP2->clear();
  PAplicaEfeitosTipo(regras);
  btnInfoComissao->setVisible(regras.mostraInfoComissao);
}

void TCadTipoOP::PAplicaEfeitosTipo(const TRegrasAplicadasTipoOp& regras)
{
  using O = TOpcaoTipoOp;
  // Ties each option of the rules to the controls it moves. An option may drive several controls,
  // which then share one effect: ICMS, BaseICM and IPI open and close together. An effect on an
  // option that isn't in the table reaches no control.
  const QList<QPair<O, QList<QWidget*>>> controles = {
    {O::PercentualPisCofins, {PercPC}},
    {O::Nop, {NOP}},
    {O::Nop2, {NOP2}},
    {O::ConsiderarVendas, {MapaVenda}},
    {O::ConsiderarComissao, {Comissao}},
    {O::IcmsBaseIpi, {ICMS, BaseICM, IPI}},
    {O::IpiIncidencias, {ckIpiBaseIcms, ckIpiIncideFrete, ckOutrasDespesasTributadas}},
    {O::GeraReceber, {GeraRec}},
    {O::LivroFiscalIcms, {GeraLivros}},
    {O::GeraPagar, {GeraPagar}},
    {O::ContaCaixaObrigatoria, {InfContaCxa}},
    {O::AtualizaEstoqueEntrega, {AtualEst, NfVenda}},
    {O::BaixaOrdemCompras, {BaixaOrc}},
    {O::DevolucaoVendas, {DevVenda}},
    {O::DevolucaoCompras, {DevCmp}},
    {O::IpiNaoDestaca, {ckIpiNFNaoDestaca}},
    {O::EntradaConsignacao, {EntConsig}},
    {O::DevolucaoConsignacao, {DevolConsig}},
    {O::SaidaConsignacao, {SaidaConsig}},
    {O::DevConsigNaoVendida, {ConsigNaoVd}},
    {O::FaturamentoConsignacao, {FatConsig}},
    {O::FatMercConsignacao, {FatMercConsig}},
    {O::FinalizacaoPedido, {ImprimeNf}},
    {O::FreteSeguroIcms, {ckFreteIncideICMS, chkSeguroIncideICMS}},
    {O::ExigeImportacaoPedido, {SomenteImportacao}},
    {O::SubstTributariaManual, {SubsTribManual}},
    {O::IsencaoIss, {IsencaoISS}},
    {O::IpiBaseSt, {IPIBaseST}},
    {O::OutrasDespesasIcmsSt, {CbOutrasDespesasIncideICMSST}},
    {O::FreteSeguroIcmsSt, {CbFreteIncideICMSST, chkSeguroIncideICMSST}},
    {O::DevolucaoSimbolica, {ckbDevSimbolica}},
    {O::DevolucaoVariosPedidos, {chkDevVariosPedidos}},
    {O::UsaSus, {UsaSusNf}},
    {O::IntegracaoBancaria, {IntBan, IntPreData, GrpDadosBancarios, EmiteCheque}},
    {O::IntegracaoCaixa, {IntCxa}},
    {O::ContaCaixa, {ContaCxa, MostraContaCxa}},
    {O::FinanceiroDevolucao, {RgAbFinDevNF}},
    {O::AbaterOutrasDespesas, {CbAbateOutrasDespesasDevCompra}},
    {O::ContraNotaProdutor, {chkContraNotaProdutorRural}},
    {O::AtualizaPrecoCusto, {GravaCusto}},
    {O::IcmsDesonerado, {chkIcmsDeson}},
    {O::GeraContabilidade, {GeraCtb}},
    {O::InformarObsLivros, {ObsLivFisc}},
    {O::RetemInssNfs, {ckINSSNfs}},
    {O::NaoGeraPisCofins, {cbGeraPISCOFINS}},
    {O::SugestaoCompra, {SugestaoCompra}},
    {O::AdmCartoes, {OpcaoIntegracaoFinanceiraAdmCart}},
    {O::EntradaProdutos, {grpConfigEntradaProdutos}},
  };
  // Outside Inclusão and Alteração the rules only show, hide and uncheck:
  // the fields of a shown type stay locked.
  const bool edita = m_operacao && (m_opcao == u"I" || m_opcao == u"A");
  for (const auto& [opcao, widgets] : controles) {
    // An effect has three independent parts. The states of visibility and of enabling may be
    // absent, which leaves the control as it is, so false and not stated are different things.
    // Unchecking applies to check boxes; for groups and edits the cast gives null and nothing
    // happens.
    const TEfeitoOpcaoTipoOp& e = regras[opcao];
    for (QWidget* w : widgets) {
      if (e.desmarca)
        if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(false);
      if (e.visivel) {
        tipoOpRetemEspaco(w);
        w->setVisible(*e.visivel);
      }
      if (e.habilitada && edita) w->setEnabled(*e.habilitada);
    }
  }
  // Repeated last because the IpiNaoDestaca effect above may have enabled the box; it stays locked
  // whatever the rules say.
  ckIpiNFNaoDestaca->setEnabled(false);
}

void TCadTipoOP::TpOperacaoClick()
{
  const QString t = FTipoOperacao();
  const bool edita = m_operacao && (m_opcao == u"I" || m_opcao == u"A");
  ckINSSNfs->setVisible(t == u"1" && m_nfse);
  grpConfigEntradaProdutos->setVisible(t == u"9");
  if (QRadioButton* b = GeraLivIPI->botao(3)) b->setEnabled(FTipoOpEntre(t, "AB"));
  PTestaopcao(false, true);
  // Set after the rules, so the import box ends as stated here even if an effect moved it: it
  // shows for kinds 1 to 4. The payment-form box shows for those and for A, B and C.
  SomenteImportacao->setVisible(FTipoOpEntre(t, "1234"));
  chUsaFormaDePagamento->setVisible(FTipoOpEntre(t, "1234ABC"));
  // The adjustment note: kind A keeps only "Não Utiliza" and the ICMS OP
  // crediting; the other kinds up to A start from "Não Utiliza".
  const int ordem = int(FTiposOperacaoOrdem().indexOf(t));
  if (ordem >= 0 && ordem <= 9) {
    if (t == u"A") {
      for (int i = 1; i <= 7; ++i) rdgNFAjusteIcmsStEst->botao(i)->setEnabled(false);
    } else {
      rdgNFAjusteIcmsStEst->setItemIndex(0);
      for (int i = 0; i < rdgNFAjusteIcmsStEst->quantidade(); ++i) rdgNFAjusteIcmsStEst->botao(i)->setEnabled(true);
    }
  }
  if (edita) PHabilitaAjusteIcms();
  if (edita) {
    // The query behind FGeraNotaUnica runs for kinds 2, 3 and 4 only. Here and in the lines below,
    // a box that ends up closed is cleared too, so no mark made under the former kind is stored.
    DescontoBaseRedICMS->setEnabled(FTipoOpEntre(t, "234") && FGeraNotaUnica());
    if (!DescontoBaseRedICMS->isEnabled()) DescontoBaseRedICMS->setChecked(false);
    DescontoReduzBaseIPI->setEnabled(FTipoOpEntre(t, "9A"));
    if (!DescontoReduzBaseIPI->isEnabled()) DescontoReduzBaseIPI->setChecked(false);
    PHabilitaStNaoDestaca();
    if (!ckSTNFNaoDestaca->isEnabled()) ckSTNFNaoDestaca->setChecked(false);
    // A sales return doesn't create a receivable. Instead of refusing, the group is moved to "Não"
    // after telling the user; a group that is locked is left alone. The Ok check repeats the
    // correction without that condition.
    if (DevVenda->isChecked() && GeraRec->isEnabled() && GeraRec->ItemIndex() == 0) {
      TMessageUtil::FInformacao(QStringLiteral("Para devolução de vendas o tipo de operação não gera receber."));
      GeraRec->setItemIndex(1);
    }
    PHabilitaContasContabeis(true);
    ContaCxa->setEnabled(t == u"9");
    MostraContaCxa->setEnabled(t == u"9");
  }
  btnConvCfop->setEnabled(t == u"9");
  // The box may be opened only in an edit and while PIS/COFINS is generated; for kinds outside 3,
  // 4, 9, A, B and C the helper checks and locks it whatever is passed.
  m_abasFiscais->PHabilitaPisCofinsIncideIcms(edita && !cbGeraPISCOFINS->isChecked());
  TEstadosCamposTipoOP::PRestringeTiposModulo(*this);
}

void TCadTipoOP::PHabilitaAjusteIcms()
{
  const QString t = FTipoOperacao();
  TGrupoItensTipoOp* ajuste = rdgNFAjusteIcmsStEst;
  ajuste->setEnabled(FTipoOpEntre(t, "BCD"));
  rdNfeApuracaoICMSST->setEnabled(FTipoOpEntre(t, "CD"));
  if (!rdNfeApuracaoICMSST->isEnabled()) rdNfeApuracaoICMSST->setItemIndex(0);
  // Kind A isn't among B, C and D, so the group was just closed; here it is opened again with two
  // items, none and the last one. Items 4 to 7 are set once more further down for every kind: 4
  // opens for D, 5 to 7 for C.
  if (t == u"A") {
    ajuste->setEnabled(true);
    for (int i = 0; i < ajuste->quantidade(); ++i) ajuste->botao(i)->setEnabled(i == 0 || i == 8);
  }
  // Kinds B and D can't keep item 3, the reversal of credit, so a choice made under another kind
  // falls back to none.
  if (FTipoOpEntre(t, "BD") && ajuste->ItemIndex() == 3) ajuste->setItemIndex(0);
  ajuste->botao(4)->setEnabled(t == u"D");
  for (int i : {5, 6, 7}) ajuste->botao(i)->setEnabled(t == u"C");
  if (t != u"D" && ajuste->ItemIndex() == 4) PConfirmaOpcaoCreditoIcms(QStringLiteral("C"));
  if (t != u"C" && ajuste->ItemIndex() == 5) PConfirmaOpcaoCreditoIcms(QStringLiteral("D"));
  if (ajuste->isEnabled() && ajuste->ItemIndex() == 2) chkClienteEmpresaNFe->setEnabled(true);
  // Any regime other than "S" lets kinds 2, 3, 4, A and B calculate the exempted ICMS. The test is
  // also passed when the regime could not be read, as the answer is then empty. With "S" the box
  // is left as it stands.
  if (FRegimeTributarioFilial() != u"S") {
    chkIcmsDeson->setEnabled(FTipoOpEntre(t, "234AB"));
    if (!chkIcmsDeson->isEnabled()) chkIcmsDeson->setChecked(false);
  }
  // Kind C joins the other kinds only when the type is a DIFAL complement, the note kept at
  // position 3.
  cmbRegE316->setEnabled(FTipoOpEntre(t, "234BE") || (t == u"C" && m_notas[3]));
  rdgFaturamentoEntregaFutura->setEnabled(FTipoOpEntre(t, "23"));
  if (FGeraIcmsStNaoContribuinte()) {
    grpGerarIcmsStNaoContribuinte->setEnabled(true);
    chkGerarIcmsStNaoContribuinte->setEnabled(true);
  }
}

void TCadTipoOP::PConfirmaOpcaoCreditoIcms(const QString& tipo)
{
  // "D" selects the wording for entries and any other value the wording for outgoing notes. A yes
  // sets item 4 with the description "APROPRIAÇÃO DE CRÉDITO", or item 5 with "UTILIZAÇÃO DE
  // CRÉDITO"; a no goes back to item 0.
  const bool entrada = tipo == u"D";
  const QString x = entrada ? QStringLiteral("Apropriação") : QStringLiteral("Utilização");
  const QString y = entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída");
  const QString z = entrada ? QStringLiteral("Entr.") : QStringLiteral("Saída");
  const QString natureza = tipo + QStringLiteral(" - Nota de Compl. de ") + z;
  const QString texto =
    QStringLiteral("A opção \"") + x + QStringLiteral(" de crédito ICMS(") + y +
    QStringLiteral(")\" apenas pode ser selecionada ") + QStringLiteral("com o tipo de operação(natureza) \"") +
    natureza + QStringLiteral("\" localizado ") + QStringLiteral("na aba \"Dados Iniciais\".") + QStringLiteral("\r\r") +
    QStringLiteral("Ao clicar em \"Sim\" o sistema realizará a alteração automática, definindo o ") +
    QStringLiteral("tipo de operação para \"") + natureza + QStringLiteral("\" e a descrição como ") +
    QStringLiteral("\"") + x + QStringLiteral(" de Crédito\".") + QStringLiteral("\r\r") +
    QStringLiteral(" Deseja continuar?");
  if (TMessageUtil::FConfirmacao(texto, true)) {
    rdgNFAjusteIcmsStEst->setItemIndex(entrada ? 4 : 5);
    Descricao->setText(x.toUpper() + QStringLiteral(" DE CRÉDITO"));
  } else {
    rdgNFAjusteIcmsStEst->setItemIndex(0);
  }
}

void TCadTipoOP::PHabilitaContasContabeis(bool habilita)
{
  const QString t = FTipoOperacao();
  // Kinds 5 to 8, the payables and receivables, carry no ledger account. Their account fields are
  // closed in an edit and, at the end, emptied, also when the call is to lock, so an account of
  // the former kind isn't stored with the type.
  const bool financeiro = FTipoOpEntre(t, "5678");
  QList<QWidget*> unica = {ContaContabil->LbContaContabil, ContaContabil->EdContaContabil,
                           ContaContabil->CbContaContabil};
  QList<QWidget*> par = {ContasContabeisRevServ->LbContaReceita, ContasContabeisRevServ->EdContaReceita,
                         ContasContabeisRevServ->CbContaReceita, ContasContabeisRevServ->LbContaDespesa,
                         ContasContabeisRevServ->EdContaDespesa, ContasContabeisRevServ->CbContaDespesa};
  if (!habilita) {
    for (QWidget* w : unica + par) w->setEnabled(false);
  } else if (m_opcao == u"I" || m_opcao == u"A") {
    // An empty chart of accounts keeps the fields closed, since there would be no account to
    // choose. The count of the first frame stands for both, as they load the same query.
    const bool conta = !financeiro && ContaContabil->CbContaContabil->count() > 0;
    for (QWidget* w : unica + par) w->setEnabled(conta);
  }
  if (m_telaContasFilial) m_telaContasFilial->PHabilitaContasPorFilial(habilita);
  if (financeiro) {
    ContaContabil->EdContaContabil->clear();
    ContaContabil->CbContaContabil->setKeyValue(QVariant());
    for (QLineEdit* e : {ContasContabeisRevServ->EdContaReceita, ContasContabeisRevServ->EdContaDespesa}) e->clear();
    ContasContabeisRevServ->CbContaReceita->setKeyValue(QVariant());
    ContasContabeisRevServ->CbContaDespesa->setKeyValue(QVariant());
  }
}

void TCadTipoOP::PHabilitaStNaoDestaca()
{
  const QString t = FTipoOperacao();
  bool oftalmologia = false;
  try {
    TConsulta q(m_tabela->conexao());
    q.setSQL(QStringLiteral("SELECT DADOSOFTALMOLOGICOSCLI, GRAVARRECEITAS FROM PARACAD"));
    q.Open();
    // Both parameters have to agree, "S" in one and "P" in the other; no row in PARACAD counts as
    // no. When they do, kind A may also add the ST to the total of the note.
    oftalmologia = !q.IsEmpty() && q.FieldByName(QStringLiteral("DADOSOFTALMOLOGICOSCLI")).AsString() == u"S" &&
                   q.FieldByName(QStringLiteral("GRAVARRECEITAS")).AsString() == u"P";
  } catch (const EErro&) {
    // Without those parameters only kind B adds the ST to the total.
  }
  ckSTNFNaoDestaca->setEnabled(t == u"B" || (oftalmologia && t == u"A"));
}

bool TCadTipoOP::FGeraNotaUnica()
{
  try {
    TConsulta q(m_tabela->conexao());
    q.setSQL(QStringLiteral("SELECT SELECIONADO_IMPRESSO FROM TABULANF WHERE UPPER(NOME) = 'GERA NOTA UNICA'"));
    q.Open();
    // The first table can settle it alone; the query on TABULANFEMP is made only if it did not say
    // yes, and there one row marked "S" is enough. A table that can't be read counts as no.
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("SELECIONADO_IMPRESSO")).AsString() == u"S") return true;
    TConsulta e(m_tabela->conexao());
    e.setSQL(QStringLiteral("SELECT COUNT(*) FROM TABULANFEMP WHERE UPPER(NOME) = 'GERA NOTA UNICA' "
                            "AND SELECIONADO_IMPRESSO = 'S'"));
    e.Open();
    return !e.IsEmpty() && e.Fields(0).AsString().toInt() > 0;
  } catch (const EErro&) {
    return false;
  }
}

QString TCadTipoOP::FRegimeTributarioFilial()
{
  try {
    TConsulta q(m_tabela->conexao());
    q.setSQL(QStringLiteral("SELECT REGIMETRIBUTARIO FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("REGIMETRIBUTARIO")).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

bool TCadTipoOP::FCodigoDeTroca()
{
  const QString codigo = CodOper->text().trimmed();
  if (codigo.isEmpty()) return false;
  try {
    const auto trocas = TParametrosBO::get()->getParamTrocas();
    if (!trocas) return false;
    // A type counts as an exchange type when its code equals either of the two codes in the
    // exchange parameters. Missing or unreadable parameters mean no.
    return trocas->GetCodoperdoctoident().trimmed() == codigo || trocas->GetCodoperdoctonaoident().trimmed() == codigo;
  } catch (const EErro&) {
    return false;
  }
}

bool TCadTipoOP::FColunaUsaSus()
{
  // Looked up once per window: -1 is not asked yet, 0 no column, 1 column present. PTestaopcao
  // asks at every run of the rules, so the answer is kept. A failed lookup is kept as no for as
  // long as the window lives.
  if (m_colunaUsaSus < 0) {
    try {
      m_colunaUsaSus = TFuncoesBD::FExisteCampo(m_tabela->conexao(), QStringLiteral("CDOPERC"), QStringLiteral("USASUSNF")) ? 1 : 0;
    } catch (const EErro&) {
      m_colunaUsaSus = 0;
    }
  }
  return m_colunaUsaSus == 1;
}

bool TCadTipoOP::FMoveComEnter(QWidget* foco)
{
  // True means that the focus was moved here and the key is used up; false lets FTeclaEnter go on
  // to its next handler. That is also the answer when the tab was changed but no field there could
  // take the focus.
  if (!m_operacao || !foco) return false;
  const QString t = FTipoOperacao();
  const auto dentro = [foco](QWidget* grupo) { return foco == grupo || grupo->isAncestorOf(foco); };
  if (dentro(GeraPagar)) {
    if (t != u"9") return false;
    PageControl1->setCurrentWidget(TabComp);
    if (AtualEst->isEnabled() && AtualEst->isVisible()) {
      AtualEst->setFocus();
      return true;
    }
    return false;
  }
  if (dentro(InfContaCxa)) {
    if (!FTipoOpEntre(t, "5678") || TSessao::get()->getModulo() == mRNF) return false;
    PageControl1->setCurrentWidget(TabInt);
    // The focus goes to the item already chosen, and to the first one if none is chosen or the
    // chosen one is closed.
    for (int i = 0; i < IntBan->quantidade(); ++i)
      if (QRadioButton* b = IntBan->botao(i); b->isChecked() && b->isEnabled()) {
        b->setFocus();
        return true;
      }
    if (IntBan->isEnabled() && IntBan->botao(0)) {
      IntBan->botao(0)->setFocus();
      return true;
    }
    return false;
  }
  // Post-dated cheques that may be integrated need the bank data, so these fields are opened even
  // if bank integration had closed them.
  if (dentro(IntPreData) && IntPreData->ItemIndex() > 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{EmiteCheque, GrpDadosBancarios, CodBanco, MostraBanco, CodAgen,
                                                       MostraAgencia, Conta, MostraConta})
      w->setEnabled(true);
    CodBanco->setFocus();
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ showing

void TCadTipoOP::PMostraDados()
{
  const TTabelaCadastro& t = *m_tabela;
  const auto txt = [&t](const char* c) { return t.texto(QString::fromLatin1(c)); };
  const auto num = [&t](const char* c) { return t.valor(QString::fromLatin1(c)).toInt(); };
  // The changes that follow come from the row, not from the user. Without the flag, setting the
  // kind during an operation would run TpOperacaoClick while the other fields still hold the
  // previous row.
  m_mostrando = true;
  NOP->setText(txt("NOP"));
  NOP2->setText(txt("NOP2"));
  // indexOf answers 0 for an empty text, which would turn a row without a kind into kind 1; the
  // test for empty on the next line prevents that. Such a row leaves the kind group as it was.
  const int tipo = kTipoOpCodigos.indexOf(txt("TPOPERACAO").trimmed());
  if (!txt("TPOPERACAO").trimmed().isEmpty() && tipo >= 0) TpOperacao->setItemIndex(tipo);
  Observacao->setPlainText(txt("OBSERVACAO"));
  // "S" is the one text read as checked, and 1 the one number, so an empty column shows as
  // unchecked and, in the groups, as "Não".
  for (const auto& p : m_caixasSN) p.second->setChecked(t.texto(p.first) == u"S");
  for (const auto& p : m_caixas10) p.second->setChecked(t.valor(p.first).toInt() == 1);
  for (const auto& p : m_gruposSimNao) p.second->setItemIndex(t.texto(p.first) == u"S" ? 0 : 1);
  chTpAtivo->setChecked(txt("ATIVO") == u"S");
  chUsaFormaDePagamento->setChecked(txt("USAFORMADEPAGAMENTO") == u"S");
  ANTECIPAICMSARROZ->setChecked(txt("ANTECIPAICMSARROZ") == u"S");
  // Cleared first: if the column is missing the box is hidden and must not keep the mark of an
  // earlier row.
  UsaSusNf->setChecked(false);
  UsaSusNf->setVisible(t.campos().contains(QStringLiteral("USASUSNF")));
  if (!UsaSusNf->isHidden()) UsaSusNf->setChecked(txt("USASUSNF") == u"S");
  GravaCusto->setChecked(txt("GRAVACUSTO") == u"S");
  chkContraNotaProdutorRural->setChecked(txt("CONTRANOTAPRODUTOR") == u"S");
  ckIpiBaseIcms->setChecked(txt("IPISEMPREBASEICM") == u"S");
  // The opposite default from the lines around it: an empty column counts as yes.
  ckIpiIncideFrete->setChecked(txt("IPIINCIDEFRETE") != u"N");
  SomenteImportacao->setChecked(txt("SOMENTEIMPORTACAO") == u"S");
  for (int i = 0; i < 7; ++i) TOpcoesTipoOP::de(*this)->PSetNotaEspecifica(i, t.valor(kTipoOpColunasNotas[i]).toInt() == 1);
  cmbNotasEspecificas->setCurrentIndex(0);
  PSelecionaNotaEspecifica();
  const int livros = QStringLiteral("0123").indexOf(txt("GERALIVROS").trimmed());
  if (!txt("GERALIVROS").trimmed().isEmpty() && livros >= 0) GeraLivros->setItemIndex(livros);
  const int livIpi = QStringLiteral("0123").indexOf(txt("GERALIVROIPI").trimmed());
  // A missing or unknown value is shown as item 2, no IPI book, which is also what PGrava writes
  // when nothing is chosen. The ICMS book above has no such default and keeps the item it had.
  GeraLivIPI->setItemIndex(!txt("GERALIVROIPI").trimmed().isEmpty() && livIpi >= 0 ? livIpi : 2);
  ckIpiNFNaoDestaca->setChecked(txt("IPINFNAODESTACA") == u"S");
  const auto integracao = [&txt](TGrupoItensTipoOp* g, const char* coluna) {
    const QString v = txt(coluna).trimmed();
    // "1" to "3" become items 0 to 2. An empty value is tested for because indexOf would find it
    // at 0; it leaves the group untouched.
    const int i = QStringLiteral("123").indexOf(v);
    if (!v.isEmpty() && i >= 0) g->setItemIndex(i);
  };
  integracao(IntBan, "INTBAN");
  integracao(IntCxa, "INTCXA");
  integracao(IntPreData, "INTPREDATA");
  // After the cash integration, whose choice moves it: the stored value holds.
  InfContaCxa->setItemIndex(txt("INFCONTACXA") == u"S" ? 0 : 1);
  {
    const QString d = txt("CONTACXA_PADRAO").trimmed();
    // The stored account has digits alone: "1234567" is shown as "12.34.567", which fills the nine
    // places of the field. Any other length is shown as it is, and PGrava removes the points
    // again.
    ContaCxa->setText(d.size() == 7 ? d.left(2) + u'.' + d.mid(2, 2) + u'.' + d.mid(4) : d);
  }
  CodBanco->setText(txt("CODBANCO"));
  CodAgen->setText(txt("CODAGEN"));
  Conta->setText(txt("CONTA"));
  PercPC->setValue(t.valor(QStringLiteral("PERCPISCOFINS")).toDouble());
  Percentual->setValue(t.valor(QStringLiteral("PERCENTUAL")).toDouble());
  CodOper->setText(txt("CODOPER"));
  // A description longer than the field takes (written while the NF-e was in
  // use) is shown whole, so that an alteration keeps it as it was.
  PMostraTextoInteiro(Descricao, txt("DESCRICAO"));
  NOP->setEnabled(false);
  const QString imprime = txt("IMPRIMENF");
  ImprimeNf->setItemIndex(imprime == u"S" ? 0 : imprime == u"N" ? 1 : 2);
  const QString vinculo = txt("OPCAOVINCULO").trimmed();
  // A type without a link shows no item at all instead of the first one, since -1 unchecks the
  // group.
  OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(vinculo.isEmpty() ? -1 : QStringLiteral("123").indexOf(vinculo));
  const QString tipoVinculo = txt("TIPOVINCULO");
  ckAdmCart->setChecked(tipoVinculo == u"A");
  ckFinanceira->setChecked(tipoVinculo == u"F");
  CodFinanceiraAdmCart->setText(txt("CODVINCULO"));
  const QString abate = txt("ABATEFINANCEIRODEVOLUCAONF");
  RgAbFinDevNF->setItemIndex(abate == u"S" ? 0 : abate == u"N" ? 2 : 1);
  // After the group, whose change handler clears this box for items 1 and 2. The column counts
  // only together with "S", so a 1 left beside another value isn't shown.
  CbAbateOutrasDespesasDevCompra->setChecked(abate == u"S" && num("ABATEOUTRASDESPESASDEVCOMPRA") == 1);
  if (m_nfe) {
    const QString ajuste = txt("NFEAJUSTE").trimmed();
    rdNfeComp->setItemIndex(ajuste.isEmpty() ? 0 : ajuste.toInt());
    const QString exportacao = txt("OPERACAOEXPORTACAO").trimmed();
    rdgExportacao->setItemIndex(exportacao.isEmpty() ? 0 : exportacao.toInt());
    rdgNFAjusteIcmsStEst->setItemIndex(num("NFAJUSTEICMSST"));
    rdgFaturamentoEntregaFutura->setItemIndex(num("FATURAMENTOENTREGAFUTURA"));
    chkClienteEmpresaNFe->setChecked(num("CLIENTEEMPRESANFE") == 1);
    const QString k = FTipoOperacao();
    // For kinds C and D two separate flags can override the position just read: credit taken shows
    // item 4, credit used item 5, and if both are 1 the second, set last, is the one shown.
    if (k == u"C" || k == u"D") {
      if (num("APROPRIACAOCREDITOICMS") == 1) rdgNFAjusteIcmsStEst->setItemIndex(4);
      if (num("UTILIZACAOCREDITOICMS") == 1) rdgNFAjusteIcmsStEst->setItemIndex(5);
    }
    rdNfeApuracaoICMSST->setItemIndex(num("NFAPURACAOICMSST"));
  }
  mostraAbaLancamentos();
  chkDevVariosPedidos->setChecked(txt("DEVOLUCAOVARIOSPEDIDOS") == u"S");
  if (FTipoOperacao() == u"4") {
    ContasContabeisRevServ->EdContaReceita->setText(txt("CONTAANAL"));
    ContasContabeisRevServ->CbContaReceita->setKeyValue(txt("CONTAANAL"));
    ContasContabeisRevServ->EdContaDespesa->setText(txt("CONTACONTABILSERVICO"));
    ContasContabeisRevServ->CbContaDespesa->setKeyValue(txt("CONTACONTABILSERVICO"));
  } else {
    ContaContabil->EdContaContabil->setText(txt("CONTAANAL"));
    ContaContabil->CbContaContabil->setKeyValue(txt("CONTAANAL"));
  }
  bool e316Legivel = true;  // an unreadable code shows the blank item
  cmbRegE316->setCurrentIndex(TAbasFiscaisTipoOP::FIndiceRegistroE316(txt("REGISTROE316").trimmed(), &e316Legivel));
  rgpParceiroTributario->setItemIndex(num("PARCEIROTRIBDESTINACAOMERC"));
  chkGerarIcmsStNaoContribuinte->setChecked(FGeraIcmsStNaoContribuinte() && num("GERAICMSSTNAOCONTRIBUINTE") == 1);
  // Null and 0 are different here: 0 is the first fiscal kind, null means none was chosen. toInt
  // alone would give 0 for both.
  const int tipoFiscal = t.valor(QStringLiteral("ENTRADATIPOFISCAL")).isNull() ? -1 : num("ENTRADATIPOFISCAL");
  MostraEntradaTipoFiscal->setItemIndex(tipoFiscal);
  m_mostrando = false;
  abreDadosIniciais();
  m_integracaoContabil->PMostraLancs(CodOper->text().trimmed());
  m_conversaoCfop->PCarregaConversaoCfop();
  try {
    m_contasFilial->PCarregaContasPorFilial(m_tabela->conexao(), CodOper->text().trimmed());
  } catch (const EErro& e) {
    // A failure here is told to the user without leaving: the row is already on screen, and the
    // rules of the kind below still have to run over it.
    TMessageUtil::FErro(e.mensagem());
  }
  // Last, because the rules read the fields just filled. They also decide which notes and controls
  // this kind shows.
  PAplicaRegrasTipo();
}

// ------------------------------------------------------------------ storing

QVariantMap TCadTipoOP::PGrava()
{
  // The map goes from column to value. A column missing from it is one this screen has no say in
  // at the moment, such as USASUSNF while its box is hidden; a null or empty value is there on
  // purpose and is handed on as such.
  QVariantMap r;
  const QString tipo = FTipoOperacao();
  r[QStringLiteral("DESCRICAO")] = Descricao->text().trimmed();
  r[QStringLiteral("NOP")] = FTipoOpCfopFormatado(NOP->text());
  r[QStringLiteral("PERCENTUAL")] = Percentual->Value();
  r[QStringLiteral("OBSERVACAO")] = Observacao->toPlainText();
  // Kinds 2, 3, 4, 9, A, B and E have a second pair; the others store null, so a pair left on
  // screen by an earlier kind isn't kept. The kind is tested for empty because contains accepts an
  // empty text.
  r[QStringLiteral("NOP2")] = QStringLiteral("2349ABE").contains(tipo) && !tipo.isEmpty()
                                ? QVariant(FTipoOpCfopFormatado(NOP2->text()))
                                : QVariant();
  // The letter is taken by position: item 0 gives "S", 1 "N", 2 "D". With nothing chosen the
  // optional "D" is stored, which PMostraDados shows as item 2.
  static const QString imprime = QStringLiteral("SND");
  const int iImprime = ImprimeNf->ItemIndex();
  r[QStringLiteral("IMPRIMENF")] = iImprime >= 0 ? QString(imprime[iImprime]) : QStringLiteral("D");
  r[QStringLiteral("PERCPISCOFINS")] = PercPC->Value();
  if (!UsaSusNf->isHidden())
    r[QStringLiteral("USASUSNF")] = QStringLiteral("1234").contains(tipo) && !tipo.isEmpty() && UsaSusNf->isChecked()
                                      ? QStringLiteral("S")
                                      : QString();
  if (!GravaCusto->isHidden())
    r[QStringLiteral("GRAVACUSTO")] = tipo == u"A" && GravaCusto->isChecked() ? QStringLiteral("S") : QString();
  if (!chkContraNotaProdutorRural->isHidden())
    r[QStringLiteral("CONTRANOTAPRODUTOR")] = chkContraNotaProdutorRural->isChecked() ? QStringLiteral("S") : QString();
  // The note flags are taken from m_notas, not from the combo, which may not list a note that the
  // kind doesn't offer.
  for (int i = 0; i < 7; ++i) r[kTipoOpColunasNotas[i]] = m_notas[i] ? 1 : 0;
  r[QStringLiteral("IPISEMPREBASEICM")] = ckIpiBaseIcms->isChecked() ? QVariant(QStringLiteral("S")) : QVariant();
  r[QStringLiteral("ATIVO")] = tipoOpSN(chTpAtivo->isChecked());
  r[QStringLiteral("USAFORMADEPAGAMENTO")] =
    !chUsaFormaDePagamento->isHidden() ? tipoOpSN(chUsaFormaDePagamento->isChecked()) : QStringLiteral("N");
  r[QStringLiteral("IPIINCIDEFRETE")] = tipoOpSN(ckIpiIncideFrete->isChecked());
  // Hidden counts as unchecked, so changing to a kind without this box drops a mark the user can
  // no longer see.
  r[QStringLiteral("SOMENTEIMPORTACAO")] = tipoOpSN(SomenteImportacao->isChecked() && !SomenteImportacao->isHidden());
  r[QStringLiteral("TPOPERACAO")] = tipo;
  r[QStringLiteral("ANTECIPAICMSARROZ")] = tipoOpSN(ANTECIPAICMSARROZ->isChecked());
  // The boxes and groups bound while the tabs were built are stored as they stand, locked or
  // hidden ones included. A rule that closes a box therefore has to uncheck it too if its mark is
  // not to be stored.
  for (const auto& p : m_caixasSN) r[p.first] = tipoOpSN(p.second->isChecked());
  for (const auto& p : m_caixas10) r[p.first] = p.second->isChecked() ? 1 : 0;
  for (const auto& p : m_gruposSimNao) r[p.first] = tipoOpSN(p.second->ItemIndex() == 0);
  r[QStringLiteral("IPINFNAODESTACA")] = QStringLiteral("N");
  if (!m_nfe) r[QStringLiteral("DEVOLUCAOVARIOSPEDIDOS")] = QStringLiteral("N");
  else r[QStringLiteral("DEVOLUCAOVARIOSPEDIDOS")] = tipoOpSN(chkDevVariosPedidos->isChecked());
  // No item chosen: no IPI book.
  r[QStringLiteral("GERALIVROIPI")] = GeraLivIPI->ItemIndex() >= 0 ? QString::number(GeraLivIPI->ItemIndex()) : QStringLiteral("2");
  // Here no choice means no entry in the map, unlike the IPI book just above, which then gets "2".
  if (GeraLivros->ItemIndex() >= 0) r[QStringLiteral("GERALIVROS")] = QString::number(GeraLivros->ItemIndex());
  const auto integracao = [&r](TGrupoItensTipoOp* g, const char* coluna) {
    if (g->ItemIndex() >= 0) r[QString::fromLatin1(coluna)] = QString::number(g->ItemIndex() + 1);
  };
  integracao(IntBan, "INTBAN");
  integracao(IntCxa, "INTCXA");
  integracao(IntPreData, "INTPREDATA");
  integracao(OpcaoIntegracaoFinanceiraAdmCart, "OPCAOVINCULO");
  // One letter for two boxes: if both are checked the card administrator wins. With neither, "N",
  // the link code is stored empty even if the field still holds one.
  const QString tipoVinculo = ckAdmCart->isChecked() ? QStringLiteral("A") : ckFinanceira->isChecked() ? QStringLiteral("F") : QStringLiteral("N");
  r[QStringLiteral("TIPOVINCULO")] = tipoVinculo;
  r[QStringLiteral("CODVINCULO")] = tipoVinculo == u"N" ? QString() : CodFinanceiraAdmCart->text().trimmed();
  r[QStringLiteral("CODBANCO")] = CodBanco->text().trimmed();
  r[QStringLiteral("CODAGEN")] = CodAgen->text().trimmed();
  r[QStringLiteral("CONTA")] = Conta->text().trimmed();
  if (m_nfe) {
    // qMax turns the -1 of no choice into 0, which is "Não Utiliza" in these groups, so no
    // negative number is stored.
    r[QStringLiteral("NFEAJUSTE")] = QString::number(qMax(0, rdNfeComp->ItemIndex()));
    r[QStringLiteral("OPERACAOEXPORTACAO")] = QString::number(qMax(0, rdgExportacao->ItemIndex()));
    r[QStringLiteral("NFAJUSTEICMSST")] = qMax(0, rdgNFAjusteIcmsStEst->ItemIndex());
    r[QStringLiteral("FATURAMENTOENTREGAFUTURA")] = qMax(0, rdgFaturamentoEntregaFutura->ItemIndex());
    r[QStringLiteral("CLIENTEEMPRESANFE")] = chkClienteEmpresaNFe->isEnabled() && chkClienteEmpresaNFe->isChecked() ? 1 : 0;
    r[QStringLiteral("NFAPURACAOICMSST")] = qMax(0, rdNfeApuracaoICMSST->ItemIndex());
  }
  static const QString abate = QStringLiteral("SCN");
  const int iAbate = RgAbFinDevNF->ItemIndex();
  if (iAbate >= 0) r[QStringLiteral("ABATEFINANCEIRODEVOLUCAONF")] = QString(abate[iAbate]);
  r[QStringLiteral("ABATEOUTRASDESPESASDEVCOMPRA")] = CbAbateOutrasDespesasDevCompra->isChecked() ? 1 : 0;
  if (tipo == u"4") {
    r[QStringLiteral("CONTAANAL")] = ContasContabeisRevServ->EdContaReceita->text().trimmed();
    r[QStringLiteral("CONTACONTABILSERVICO")] = ContasContabeisRevServ->EdContaDespesa->text().trimmed();
  } else {
    r[QStringLiteral("CONTAANAL")] = ContaContabil->EdContaContabil->text().trimmed();
    r[QStringLiteral("CONTACONTABILSERVICO")] = QVariant();
  }
  // Items 4 and 5 are stored twice, as a position in NFAJUSTEICMSST where NF-e is used and as
  // these flags in all cases; PMostraDados reads the flags after the position.
  r[QStringLiteral("APROPRIACAOCREDITOICMS")] = rdgNFAjusteIcmsStEst->ItemIndex() == 4 ? 1 : 0;
  r[QStringLiteral("UTILIZACAOCREDITOICMS")] = rdgNFAjusteIcmsStEst->ItemIndex() == 5 ? 1 : 0;
  r[QStringLiteral("REGISTROE316")] = cmbRegE316->currentText().left(3).trimmed();
  r[QStringLiteral("CONTACXA_PADRAO")] = ContaCxa->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
  if (!rgpParceiroTributario->isHidden())
    r[QStringLiteral("PARCEIROTRIBDESTINACAOMERC")] = qMax(0, rgpParceiroTributario->ItemIndex());
  r[QStringLiteral("GERAICMSSTNAOCONTRIBUINTE")] =
    FGeraIcmsStNaoContribuinte() && chkGerarIcmsStNaoContribuinte->isChecked() ? 1 : 0;
  // No choice is stored as -1, which PMostraDados puts back as no item.
  r[QStringLiteral("ENTRADATIPOFISCAL")] = MostraEntradaTipoFiscal->ItemIndex();
  return r;
}

bool TCadTipoOP::FUsarLog(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT USARLOG FROM PARACAD"));
  q.Open();
  // No row in PARACAD means no log. A read error isn't caught here: it goes up to the caller and
  // stops the save or deletion it belongs to.
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("USARLOG")).AsString() == u"S";
}

bool TCadTipoOP::FGravaTipo(const QString& acao)
{
  TConexaoBanco* c = m_tabela->conexao();
  const QString codigo = FZeroEsquerda(CodOper->text().trimmed(), 3);
  try {
    // The row and all that hangs from it, logs, integration, ledger entries, conversions and
    // branch accounts, are written between here and confirmar. An EErro from any step jumps to the
    // catch and confirmar is not reached, so no part is confirmed alone.
    TTransacao transacao(c);
    // The row as the database holds it now, read where it is written.
    TConsulta atual(c);
    atual.setSQL(QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :CODOPER"));
    atual.ParamByName(QStringLiteral("CODOPER")).setValue(codigo);
    atual.Open();
    // The code may have been free when it was typed and taken by another user since; in Alteração
    // the row may have been deleted in the same way. This reading, inside the transaction, decides
    // it.
    if (acao == u"I" && !atual.IsEmpty()) throw EErro(kTipoOpJaCadastrada);
    if (acao == u"A" && atual.IsEmpty()) throw EErro(kTipoOpExcluidoPorOutro);
    // Kept before the write, because afterwards the row holds the new value and the change could
    // not be told any more.
    const QString estoqueAntes = acao == u"A" ? atual.FieldByName(QStringLiteral("ATUALEST")).AsString() : QString();
    atual.Close();

    QVariantMap valores = PGrava();
    if (acao == u"I") {
      valores[QStringLiteral("CODOPER")] = codigo;
      m_tabela->inserir(valores);
    } else {
      // alterar is given no key, so the table is brought up to date and placed on the code first.
      // If the code isn't found, the row is gone and the save stops.
      m_tabela->Refresh();
      if (!m_tabela->Locate(QVariantList{codigo})) throw EErro(kTipoOpExcluidoPorOutro);
      m_tabela->alterar(valores);
    }
    // A change of the stock switch is always audited.
    const QString estoque = valores.value(QStringLiteral("ATUALEST")).toString();
    // An inclusion has no former value, so "S" or "N" differs from the empty text and is logged
    // every time. An alteration logs a line such as "N -> S" only when the switch moved. This
    // entry is made even where the general log is off.
    if (estoqueAntes != estoque) {
      const QString nota = acao == u"I" ? QStringLiteral("Complemento Atualiza Estoque: ") + estoque
                                        : QStringLiteral("Complemento Atualiza Estoque: ") + estoqueAntes +
                                            QStringLiteral(" -> ") + estoque;
      PGravaMovLog(kTipoOpTabelaLog, codigo, acao, nota, c);
    }
    if (FUsarLog(c)) PGravaMovLog(kTipoOpTabelaLog, codigo, acao, QString(), c);
    TConsulta linha(c);
    // The integration gets the row read back after the write, with what the database now holds,
    // also in the columns this window doesn't fill.
    linha.setSQL(QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :CODOPER"));
    linha.ParamByName(QStringLiteral("CODOPER")).setValue(codigo);
    linha.Open();
    PTipoOpGravaMvInteg(codigo, acao, linha, c);
    // The children are written after the type itself, with its padded code, on the same
    // connection. The false given to the conversion goes with storing; the deletion passes true.
    m_integracaoContabil->PGravaLancs(c, codigo);
    m_conversaoCfop->FGravaConversaoCfop(c, codigo, false);
    m_contasFilial->FGravaContasPorFilial(c, codigo, acao, FTipoOperacao());
    transacao.confirmar();
  } catch (const EErro& e) {
    // Database errors are put into words for the user, while the refusals thrown here are already
    // messages. The table is then read again and placed on the code, so browsing goes on from what
    // the database holds.
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    m_tabela->Refresh();
    m_tabela->Locate(QVariantList{codigo});
    return false;
  }
  // The table is refreshed after the transaction is confirmed, so browsing starts from the type
  // just stored. The copy below also waits for the confirmation, so a failed save is not copied.
  m_tabela->Refresh();
  m_tabela->Locate(QVariantList{codigo});
  // Stored here: now the copy in the secondary database, if any.
  PCopiaCdOperc(*this, codigo);
  return true;
}

bool TCadTipoOP::FOperacaoEmUso(TConexaoBanco* conexao, const QString& codigo)
{
  QStringList testes;
  // A table for which no CODOPER column is found is passed over instead of making the whole query
  // fail. If all are passed over, nothing is left to test and the answer is no.
  for (const QString& t : kTipoOpTabelasUso)
    if (TFuncoesBD::FExisteCampo(conexao, t, QStringLiteral("CODOPER")))
      testes << QStringLiteral("EXISTS (SELECT 1 FROM %1 X WHERE X.CODOPER = CDOPERC.CODOPER)").arg(t);
  if (testes.isEmpty()) return false;
  TConsulta q(conexao);
  // With two tables found, the condition reads EXISTS (...) OR EXISTS (...). The type's own row
  // comes back if at least one of them has a movement with its code; no movement rows are fetched.
  q.setSQL(QStringLiteral("SELECT CDOPERC.CODOPER FROM CDOPERC WHERE CDOPERC.CODOPER = :CODOPER AND (%1)")
             .arg(testes.join(QStringLiteral(" OR "))));
  q.ParamByName(QStringLiteral("CODOPER")).setValue(codigo);
  q.Open();
  return !q.IsEmpty();
}

bool TCadTipoOP::FExcluiTipo(const QString& codigo)
{
  TConexaoBanco* c = m_tabela->conexao();
  try {
    TTransacao transacao(c);
    // Put in use or removed meanwhile? Checked again where the deletion happens.
    if (FOperacaoEmUso(c, codigo)) {
      transacao.cancelar();
      TMessageUtil::FAlerta(kTipoOpEmUso);
      return false;
    }
    TConsulta linha(c);
    linha.setSQL(QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :CODOPER"));
    linha.ParamByName(QStringLiteral("CODOPER")).setValue(codigo);
    linha.Open();
    if (linha.IsEmpty()) throw EErro(kTipoOpExcluidoPorOutro);
    // The integration row is made before the deletion, from a row that still exists; after excluir
    // there would be nothing left to copy.
    PTipoOpGravaMvInteg(codigo, QStringLiteral("E"), linha, c);
    if (!m_tabela->excluir(QVariantList{codigo})) throw EErro(kTipoOpExcluidoPorOutro);
    if (FUsarLog(c)) PGravaMovLog(kTipoOpTabelaLog, codigo, QStringLiteral("E"), QString(), c);
    // The rows of CDOPERC_CADUSUA, the ledger entries, the CFOP conversion and the branch accounts
    // go in the same transaction, so they aren't left behind for a type later created under the
    // same code.
    TConsulta usuarios(c);
    usuarios.setSQL(QStringLiteral("DELETE FROM CDOPERC_CADUSUA WHERE CODOPER = :PCODOPER"));
    usuarios.ParamByName(QStringLiteral("PCODOPER")).setValue(codigo);
    usuarios.ExecSQL();
    m_integracaoContabil->PExcluiLancs(c, codigo);
    m_conversaoCfop->FGravaConversaoCfop(c, codigo, true);
    m_contasFilial->FGravaContasPorFilial(c, codigo, QStringLiteral("E"), FTipoOperacao());
    transacao.confirmar();
  } catch (const EErro& e) {
    const QString texto = dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem();
    TMessageUtil::PMostra(TTipoMensagem::Erro, QStringLiteral("Erro"),
                          QStringLiteral("Ocorreu um erro durante a operação:\r") + texto +
                            QStringLiteral("\rTente novamente!"));
    m_tabela->Refresh();
    m_tabela->Locate(QVariantList{codigo});
    return false;
  }
  // The table moves to the row that followed the deleted one.
  const int linhaAntes = m_tabela->RecNo();
  m_tabela->Refresh();
  if (!m_tabela->IsEmpty()) m_tabela->setRecNo(qMin(qMax(0, linhaAntes), m_tabela->RecordCount() - 1));
  PApagaCdOpercRemoto(*this, codigo);
  return true;
}

bool TCadTipoOP::PExclui()
{
  const QString codigo = FZeroEsquerda(CodOper->text().trimmed(), 3);
  // Declining counts as a normal end: the answer is true and the window goes on as after a
  // deletion, with the row still there. False is answered only when a confirmed deletion failed,
  // which lets BtOkClick stay where it is.
  if (!TMessageUtil::FConfirmacao(kTipoOpConfirmaExclusao)) {
    // Refused: as after a deletion, below.
  } else if (!FExcluiTipo(codigo)) {
    return false;
  }
  // With a row on display the window shows the row the table now stands on and goes on browsing,
  // or goes idle if no type is left; without one it goes back to asking for a code.
  if (m_registroSelecionado) {
    if (m_tabela->IsEmpty()) {
      BtCancelarClick();
      return true;
    }
    PCamposNaoEnabled();
    PMostraDados();
    for (QPushButton* b : {BtAnterior, BtProximo, btExportar}) b->setEnabled(true);
    BtAnterior->show();
    BtProximo->show();
    BtProximo->setFocus();
    PTestaPermissao();
  } else {
    PCamposLimpa();
    PCamposEnabled();
    abreDadosIniciais();
    TMessageUtil::PFoco(CodOper);
  }
  return true;
}

// ------------------------------------------------------------------ release password

bool TCadTipoOP::FSenhaLiberacao()
{
  // An unset question counts as a refusal, so without a password dialog nothing is released. A
  // refusal also clears and locks the fields, which both callers follow with a return to the idle
  // state.
  const bool liberado = tipoOpPerguntaLiberacao() ? tipoOpPerguntaLiberacao()(this) : false;
  if (liberado) return true;
  PCamposLimpa();
  PCamposNaoEnabled();
  return false;
}

bool TCadTipoOP::FLiberaAlteracaoCompleta()
{
  // There are three ways out. Not wanting the password gives a limited alteration: false, but the
  // operation stays open. A refused password cancels everything: false, with m_operacao down. An
  // accepted one gives true. BtAltClick looks at m_operacao to tell the two refusals apart.
  if (!tipoOpConfirma(QStringLiteral("Alteração de Tipo de Operação"), kTipoOpPerguntaAlteracao)) {
    // Limited alteration: the essential options stay as they are.
    m_alteracaoLimitada = true;
    PBloqueiaEssenciais(true);
    Descricao->setEnabled(true);
    return false;
  }
  if (!FSenhaLiberacao()) {
    BtCancelar->setEnabled(true);
    BtCancelar->setFocus();
    BtCancelarClick();
    return false;
  }
  // Before the rules, because PTestaopcao copies m_liberado into what it hands them. The essential
  // options are opened first, then TOpcoesTipoOP has its turn, and the rules close what the kind
  // doesn't allow.
  m_liberado = true;
  PBloqueiaEssenciais(false);
  TOpcoesTipoOP::de(*this)->PAlteracaoLiberada();
  PAplicaRegrasTipo();
  return true;
}

// ------------------------------------------------------------------ mode buttons

void TCadTipoOP::BtIncClick()
{
  m_operacao = true;
  abreDadosIniciais();
  PCamposLimpa();
  m_conversaoCfop->setLista(std::nullopt);
  m_contasFilial->limpa();
  // The mode has to be in place before PVoltaOpcao, which shows its name, and before
  // PCamposEnabled, whose rules open the fields by it. The clearing and the empty conversion and
  // branch lists come first, so nothing of the last type gets into the new one.
  m_opcao = QStringLiteral("I");
  PVoltaOpcao();
  PCamposEnabled();
  if (m_nfe) {
    rdNfeComp->setItemIndex(0);
    rdgExportacao->setItemIndex(0);
    rdNfeApuracaoICMSST->setItemIndex(0);
    ckFreteIncideICMS->setChecked(true);
  }
  ProximoCod();
  chTpAtivo->setChecked(true);
  chUsaFormaDePagamento->setChecked(true);
  TMessageUtil::PFoco(CodOper);
  // Choosing item 0 announces nothing if it was already chosen, so the state of the dependent box
  // is set by hand on the next line.
  RgAbFinDevNF->setItemIndex(0);
  CbAbateOutrasDespesasDevCompra->setEnabled(RgAbFinDevNF->isEnabled());
  TEstadosCamposTipoOP::PRestringeTiposModulo(*this);
}

void TCadTipoOP::BtAltClick()
{
  m_operacao = true;
  abreDadosIniciais();
  m_opcao = QStringLiteral("A");
  PVoltaOpcao();
  m_avisoDav = false;
  PCamposEnabled();
  // Without a row on display the user first types the code; CodOperExit then finds it and asks for
  // the password. With one, the question comes in this call.
  if (!m_registroSelecionado) {
    TMessageUtil::PFoco(CodOper);
    return;
  }
  // The key of a stored type can't be changed: PGrava leaves CODOPER out of its map, and
  // FGravaTipo adds it for an inclusion only.
  CodOper->setEnabled(false);
  // Anterior and Próximo stay as they were: browsing goes on in the alteration.
  TMessageUtil::PFoco(Descricao);
  // The pre-sale lock follows a full alteration; a limited one keeps those options locked already.
  if (FLiberaAlteracaoCompleta() && !CodOper->text().trimmed().isEmpty()) TOpcoesTipoOP::de(*this)->PVerificaTipoDav();
  // CFOPs of the type missing from table CFOP are only warned about.
  if (m_operacao) FValidaCfopCadastrado(*this);
}

void TCadTipoOP::BtExcClick()
{
  m_operacao = true;
  abreDadosIniciais();
  m_opcao = QStringLiteral("E");
  PVoltaOpcao();
  // The password is asked before a code is typed or a row deleted; a no or a refused password ends
  // the operation.
  if (!tipoOpConfirma(QStringLiteral("Exclusão de Tipo de Operação"), kTipoOpPerguntaExclusao)) {
    BtCancelarClick();
    return;
  }
  if (!FSenhaLiberacao()) {
    BtCancelarClick();
    return;
  }
  m_liberado = true;
  if (m_registroSelecionado) {
    PExclui();
  } else {
    PCamposEnabled();
    PCamposLimpa();
    TMessageUtil::PFoco(CodOper);
  }
}

void TCadTipoOP::BtConsClick()
{
  m_operacao = true;
  abreDadosIniciais();
  m_opcao = QStringLiteral("C");
  PVoltaOpcao();
  // With a row on display there is nothing to ask for: the row stays, and only the buttons and the
  // status have changed.
  if (m_registroSelecionado) return;
  PCamposEnabled();
  PCamposLimpa();
  CodOper->setEnabled(true);
  TMessageUtil::PFoco(CodOper);
}

void TCadTipoOP::ProximoCod()
{
  m_tabela->setOrdem({});
  m_tabela->Refresh();
  QString codigo = QStringLiteral("001");
  if (!m_tabela->IsEmpty()) {
    m_tabela->Last();
    bool ok = false;
    // The next code is the last one plus one: after "009" comes "010". An empty table starts at
    // "001". A last code with letters can't be counted on from, so the message is shown and the
    // field is left for the user to fill.
    const qlonglong ultimo = m_tabela->texto(QStringLiteral("CODOPER")).trimmed().toLongLong(&ok);
    if (!ok) {
      TMessageUtil::FErro(QStringLiteral("'") + m_tabela->texto(QStringLiteral("CODOPER")).trimmed() +
                          QStringLiteral("' is not a valid integer value"));
      return;
    }
    codigo = FZeroEsquerda(QString::number(ultimo + 1), 3);
  }
  CodOper->setText(codigo);
  CodOper->setEnabled(true);
  TMessageUtil::PFoco(CodOper);
}

void TCadTipoOP::CodOperExit()
{
  QString codigo = CodOper->text().trimmed();
  // The format is refused here only when the last key was Enter; the Ok check covers the other
  // ways of leaving.
  if (FUltimaTeclaEnter() && !FEhInteiro(codigo)) {
    TMessageUtil::FAlerta(kTipoOpCodigoInvalido);
    return;
  }
  if (m_operacao) {
    // A user on the way to Sair or Cancelar is giving up, so a bad code must not hold them back
    // with a message.
    if (BtSair->hasFocus() || BtCancelar->hasFocus()) return;
    if (codigo.size() < 3) codigo = FZeroEsquerda(codigo, 3);
    CodOper->setText(codigo);
    m_tabela->setOrdem({});
    m_tabela->Refresh();
    if (m_tabela->Locate(QVariantList{codigo})) {
      // In an inclusion a code that is found is an error; in the other modes a code that isn't
      // found is. In both cases the field is emptied and takes the focus again.
      if (m_opcao == u"I") {
        TMessageUtil::FAlerta(kTipoOpJaCadastrada);
        CodOper->clear();
        TMessageUtil::PFoco(CodOper);
        return;
      }
      PCamposNaoEnabled();
      PMostraDados();
      m_avisoDav = false;
      if (m_opcao == u"A" && !m_registroSelecionado) {
        PCamposEnabled();
        // False covers both the limited alteration, already set up, and a cancelled one, so in
        // either case the steps for a full alteration are skipped.
        if (!FLiberaAlteracaoCompleta()) return;
        TOpcoesTipoOP* opcoes = TOpcoesTipoOP::de(*this);
        opcoes->PVerificaTipoDav();
        // An FCP complement keeps the NF-e adjustment options closed; a freight
        // annulment applies its own locks.
        if (m_notas[kNotaComplementoFcp]) opcoes->PHabilitaNotaAjuste(false);
        if (m_notas[kNotaAnulacaoFrete] && !opcoes->FAplicaNotaAnulacaoFrete()) return;
      } else if (m_opcao == u"E") {
        PExclui();
      } else if (m_opcao == u"C") {
        // There is nothing to confirm in a consultation, so Ok closes. m_registroSelecionado goes
        // up below, and from then on Alteração and Exclusão act on this row without asking for a
        // code.
        BtOk->setEnabled(false);
        BtAnterior->show();
        BtProximo->show();
        BtAnterior->setEnabled(true);
        BtProximo->setEnabled(true);
        btExportar->setEnabled(true);
        PTestaPermissao();
        PCamposNaoEnabled();
        BtProximo->setFocus();
        m_registroSelecionado = true;
        btnConvCfop->setEnabled(FTipoOperacao() == u"9");
      }
    } else if (m_opcao != u"I") {
      TMessageUtil::FAlerta(kTipoOpNaoCadastrado);
      CodOper->clear();
      TMessageUtil::PFoco(CodOper);
      if (m_opcao == u"A") PAplicaRegrasTipo();
    }
  }
  TEstadosCamposTipoOP::PRestringeTiposModulo(*this);
  if (m_opcao == u"C") TabNfe->setEnabled(false);
}

// ------------------------------------------------------------------ bank fields

void TCadTipoOP::CodBancoEnter()
{
  // Item 0 is "Nunca Integra". With bank and post-dated integration both at it, the bank data has
  // no use, so entering the field empties and closes the three edits and the cheque group closes
  // with them.
  if (!m_operacao || IntBan->ItemIndex() != 0 || IntPreData->ItemIndex() != 0) return;
  for (QLineEdit* e : {CodBanco, CodAgen, Conta}) {
    e->clear();
    e->setEnabled(false);
  }
  EmiteCheque->setEnabled(false);
}

void TCadTipoOP::CodAgenEnter()
{
  // The chosen agency is kept aside because clear empties the list along with the choice. The list
  // is filled with the agencies of the bank now typed, and the choice is put back.
  const QVariant atual = MostraAgencia->KeyValue();
  MostraAgencia->clear();
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :CODBANCO ORDER BY NOMEAGEN"));
  q.ParamByName(QStringLiteral("CODBANCO")).setValue(CodBanco->text().trimmed());
  q.Open();
  for (; !q.Eof(); q.Next())
    MostraAgencia->adicionaItem(q.FieldByName(QStringLiteral("NOMEAGEN")).AsString(),
                                q.FieldByName(QStringLiteral("CODAGEN")).AsString());
  MostraAgencia->setKeyValue(atual);
}

void TCadTipoOP::ContaEnter()
{
  // Same steps as for the agencies, limited by bank and agency both. The query reads no name, so
  // the account number is both what is shown and the key.
  const QVariant atual = MostraConta->KeyValue();
  MostraConta->clear();
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral(
    "SELECT CONTA FROM CONTAS WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN ORDER BY CONTA"));
  q.ParamByName(QStringLiteral("CODBANCO")).setValue(CodBanco->text().trimmed());
  q.ParamByName(QStringLiteral("CODAGEN")).setValue(CodAgen->text().trimmed());
  q.Open();
  for (; !q.Eof(); q.Next())
    MostraConta->adicionaItem(q.FieldByName(QStringLiteral("CONTA")).AsString(),
                              q.FieldByName(QStringLiteral("CONTA")).AsString());
  MostraConta->setKeyValue(atual);
}

bool TCadTipoOP::CodBancoExit2()
{
  // A closed field isn't checked, since Ok runs this check in all cases and the kind may not use a
  // bank.
  if (!CodBanco->isEnabled()) return true;
  QString codigo = CodBanco->text().trimmed();
  // An empty bank answers false unless the user has gone to the list to choose one. The Ok checks
  // know this and ignore the false for a field that was empty.
  if (codigo.isEmpty()) return !MostraBanco->hasFocus() ? false : true;
  // Four digits, so "1" is looked up as "0001", and the padded form is put back on screen because
  // PGrava stores the text of the field.
  codigo = FZeroEsquerda(codigo, 4);
  CodBanco->setText(codigo);
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral("SELECT CODBANCO FROM BANCOS WHERE CODBANCO = :CODBANCO"));
  q.ParamByName(QStringLiteral("CODBANCO")).setValue(codigo);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Banco inválido!"));
    CodBanco->clear();
    TMessageUtil::PFoco(CodBanco);
    return false;
  }
  // A click on Ok has already moved the focus there; taking it away would pull the user back into
  // the fields. The agency and account checks make the same exception.
  if (!BtOk->hasFocus()) TMessageUtil::PFoco(CodAgen);
  return true;
}

bool TCadTipoOP::CodAgenExit2()
{
  if (!CodAgen->isEnabled()) return true;
  QString codigo = CodAgen->text().trimmed();
  // Unlike the bank, an empty agency is accepted. A filled one is padded to five digits and has to
  // exist under the bank on screen, so changing the bank can make a good agency invalid.
  if (!codigo.isEmpty()) {
    codigo = FZeroEsquerda(codigo, 5);
    CodAgen->setText(codigo);
    TConsulta q(m_tabela->conexao());
    q.setSQL(QStringLiteral("SELECT CODAGEN FROM AGENCIA WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN"));
    q.ParamByName(QStringLiteral("CODBANCO")).setValue(CodBanco->text().trimmed());
    q.ParamByName(QStringLiteral("CODAGEN")).setValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Agência inválida!"));
      CodAgen->clear();
      TMessageUtil::PFoco(CodAgen);
      return false;
    }
    if (!BtOk->hasFocus()) TMessageUtil::PFoco(Conta);
  }
  MostraAgencia->setKeyValue(CodAgen->text());
  return true;
}

bool TCadTipoOP::ContaExit2()
{
  if (!Conta->isEnabled()) return true;
  // Taken as typed, with no padding, because an account may hold a dash. The query needs all three
  // parts, so the same number at another agency is not accepted.
  const QString conta = Conta->text().trimmed();
  if (conta.isEmpty()) return true;
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral(
    "SELECT CONTA FROM CONTAS WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN AND CONTA = :CONTA"));
  q.ParamByName(QStringLiteral("CODBANCO")).setValue(CodBanco->text().trimmed());
  q.ParamByName(QStringLiteral("CODAGEN")).setValue(CodAgen->text().trimmed());
  q.ParamByName(QStringLiteral("CONTA")).setValue(conta);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Conta inválida!"));
    Conta->clear();
    TMessageUtil::PFoco(Conta);
    return false;
  }
  if (!BtOk->hasFocus()) TMessageUtil::PFoco(EmiteCheque->botao(0));
  return true;
}

// ------------------------------------------------------------------ Ok

bool TCadTipoOP::FGeraIcmsStNaoContribuinte() { return FUsaIcmsStNaoContribuinte(*this); }

// The NF-e notes and their CFOP rules answer the steps they own.
bool TCadTipoOP::FValidaPassoOk(TPassoOkTipoOp passo)
{
  if (passo == TPassoOkTipoOp::EmpresaContabil) return m_integracaoContabil->CodEmpresaExit2();
  if (passo == TPassoOkTipoOp::ConversaoCfop) return m_conversaoCfop->FValidaConversaoCfop();
  if (passo == TPassoOkTipoOp::Cfops) return TCamposCfopTipoOP::FValidaCfopsOk(*this);
  // The steps are split by owner: three go to the helper that holds the data, and all others must
  // pass both the NF-e rules and TOpcoesTipoOP. If the NF-e rules refuse, the second is not asked.
  return FValidaPassoOkNfe(*this, passo) && TOpcoesTipoOP::de(*this)->FValidaPassoOk(passo);
}

bool TCadTipoOP::FValidaTrocaPdv()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT TPOPTROCA FROM PARAFAT"));
  q.Open();
  // The check matters for one code alone, the type set as the exchange type of the point of sale.
  // Without a parameter row, or for any other code, the alteration passes.
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("TPOPTROCA")).AsString().trimmed() != CodOper->text().trimmed())
    return true;
  if (FTipoOperacao() == u"A" && DevVenda->isChecked()) return true;
  TMessageUtil::FInformacao(QStringLiteral(
    "Não será possível aplicar as alterações realizadas.\rEste tipo de operação está sendo usado como troca no PDV, e "
    "deve ser do tipo:\r\"A - Ent. Via Doc. Próprio\" e \"Devolução de Vendas\"."));
  return false;
}

bool TCadTipoOP::FExecutaChecagensOk()
{
  const QString tipo = FTipoOperacao();
  // Shows the reason, moves to the field to correct and answers false, so a refusal is one return
  // statement. A null field is for rules that no single field can settle.
  const auto recusa = [](const QString& msg, QWidget* foco) {
    TMessageUtil::FAlerta(msg);
    if (foco) TMessageUtil::PFoco(foco);
    return false;
  };
  // The order is what the user meets: the first rule that fails ends the check. Some steps further
  // down correct a field or give notice instead of refusing.
  if (!FValidaPassoOk(TPassoOkTipoOp::EmpresaContabil)) return false;
  if (tipo == u"B" && (m_notas[5] || cmbNotasEspecificas->currentText() == FNotasEspecificasTipoOp()[5]) &&
      !FValidaPassoOk(TPassoOkTipoOp::AnulacaoFrete))
    return false;
  if (!FValidaPassoOk(TPassoOkTipoOp::RestituicaoIcmsSt)) return false;
  if (!FValidaPassoOk(TPassoOkTipoOp::Cfops)) return false;
  if (!ContaContabil->isHidden() && ContaContabil->EdContaContabil->isEnabled() && !ContaContabil->FValidaConta())
    return false;
  if (!FValidaPassoOk(TPassoOkTipoOp::NotasComplemento)) return false;
  // The answer is not used, so this step doesn't stop the save. CfopDevolucao and OfertasDevolucao
  // further down are called in the same way.
  if (rdgNFAjusteIcmsStEst->ItemIndex() == 8 && tipo == u"A") FValidaPassoOk(TPassoOkTipoOp::CreditamentoIcmsOp);
  if (!FEhInteiro(CodOper->text().trimmed())) return recusa(kTipoOpCodigoInvalido, CodOper);
  if (!FValidaPassoOk(TPassoOkTipoOp::TransferenciaRessarcimento)) return false;
  const QString nop = FTipoOpCfopFormatado(NOP->text());
  const QString nop2 = FTipoOpCfopFormatado(NOP2->text());
  // Item 3 is the credit on permanent assets. It takes exactly one CFOP, 1604: the first test is
  // for the first half, the second for anything in the other three places, and the field that
  // holds the excess is the one emptied.
  if (m_nfe && rdNfeComp->ItemIndex() == 3 && tipo == u"A") {
    if (FTipoOpMetadeCfop(nop, 0) != u"1604") {
      NOP->clear();
      return recusa(QStringLiteral("Para operações de entrada via documento próprio com apropriação de crédito do ativo "
                                   "permanente o primeiro CFOP deverá ser 1604."),
                    NOP);
    }
    if (!FTipoOpMetadeCfop(nop, 1).isEmpty() || nop2 != kTipoOpCfopVazio) {
      QLineEdit* campo = !FTipoOpMetadeCfop(nop, 1).isEmpty() ? NOP : NOP2;
      campo->clear();
      return recusa(QStringLiteral("Para operações de entrada via documento próprio com apropriação de crédito do ativo "
                                   "permanente deverá ser informado apenas o primeiro CFOP com o código 1604."),
                    campo);
    }
  }
  // Both pairs are split, so up to four codes are tested; empty places pass. The focus goes to the
  // first field even when the wrong code is in the second.
  if (tipo == u"E") {
    for (const QString& par : {nop, nop2})
      for (int i = 0; i < 2; ++i) {
        const QString c = FTipoOpMetadeCfop(par, i);
        if (!c.isEmpty() && !kTipoOpCfopsCte.contains(c))
          return recusa(QStringLiteral("Existem CFOPs inválidos para emissão de CT-e."), NOP);
      }
  }
  if (!FValidaPassoOk(TPassoOkTipoOp::EntregaFutura)) return false;
  if (Descricao->text().trimmed().isEmpty()) return recusa(QStringLiteral("Descrição não pode ficar em branco!"), Descricao);
  // The bank, agency and account are checked again, however their fields were left.
  const bool bancoInformado = !CodBanco->text().trimmed().isEmpty();
  // The flag is taken before the call because a failed check empties the field. The call comes
  // first in the condition, so it runs even for an empty bank, where its false doesn't count.
  if (!CodBancoExit2() && bancoInformado) return false;
  if (!CodAgenExit2() || !ContaExit2()) return false;
  // Item 0 is "Sim". Each pair joins a movement of consigned goods with a return, and one type
  // can't be both.
  if ((EntConsig->ItemIndex() == 0 && DevolConsig->ItemIndex() == 0) ||
      (SaidaConsig->ItemIndex() == 0 && ConsigNaoVd->ItemIndex() == 0))
    return recusa(QStringLiteral("A operação não pode ser \"Entrada de Mercadoria Consignada\" e \r\"Devolução de "
                                 "Consignação\" ao mesmo tempo, ou \"Saída de Consignação\" e\r\"Devolução de "
                                 "Consignação Não Vendida\"."),
                  nullptr);
  if (FatConsig->ItemIndex() == 0 && AtualEst->isChecked())
    return recusa(QStringLiteral("A operação não pode Atualizar Estoque e Faturar Consignação ao mesmo tempo!"), AtualEst);
  if (FatMercConsig->ItemIndex() == 0 && AtualEst->isChecked())
    return recusa(QStringLiteral("A operação não pode Atualizar Estoque e Faturar Mercadoria Consignada ao mesmo tempo!"),
                  AtualEst);
  // The focus goes to the receivable group if the user can change it, otherwise to the returns
  // box, which is then the one to uncheck.
  if (DevCmp->isChecked() && GeraRec->ItemIndex() == 0)
    return recusa(QStringLiteral("O sistema irá bloquear a gravação do tipo de operação, porque as        \rinformações "
                                 "de gerar receber e devolução de compras estão habilitadas.  \rDesmarque uma das "
                                 "informações citadas para gravar!"),
                  GeraRec->isEnabled() ? static_cast<QWidget*>(GeraRec->botao(0)) : DevCmp);
  if (!FValidaPassoOk(TPassoOkTipoOp::DevolucaoSimbolica)) return false;
  FValidaPassoOk(TPassoOkTipoOp::CfopDevolucao);
  if (!FValidaPassoOk(TPassoOkTipoOp::NotaExportacao)) return false;
  if (((tipo == u"D" && rdgNFAjusteIcmsStEst->ItemIndex() == 4) ||
       (tipo == u"C" && rdgNFAjusteIcmsStEst->ItemIndex() == 5)) &&
      !FValidaPassoOk(TPassoOkTipoOp::DescricaoCreditoIcms)) {
    TMessageUtil::PFoco(Descricao);
    return false;
  }
  // Corrected and reported rather than refused, so the save goes on with "Não". The deletion is
  // left out, as it stores no new value.
  if ((m_opcao == u"I" || m_opcao == u"A") && DevVenda->isChecked() && GeraRec->ItemIndex() == 0) {
    TMessageUtil::FInformacao(QStringLiteral("Para devolução de vendas o tipo de operação não gera receber."));
    GeraRec->setItemIndex(1);
  }
  if (!FValidaPassoOk(TPassoOkTipoOp::Cfop5929Icms)) {
    ICMS->setChecked(false);
    TMessageUtil::PFoco(CodOper);
    return false;
  }
  // For kind 4 the resale account may stand alone, the service account may not. The SPED tab is
  // brought forward first, because a field on a hidden page can't take the focus.
  if (tipo == u"4" && !ContasContabeisRevServ->EdContaDespesa->text().trimmed().isEmpty() &&
      ContasContabeisRevServ->EdContaReceita->text().trimmed().isEmpty()) {
    PageControl1->setCurrentWidget(TabContasSped);
    return recusa(QStringLiteral("No caso de informar uma conta de Serviço, informe também a conta de revenda."),
                  ContasContabeisRevServ->EdContaReceita);
  }
  // The import complement, note 1, demands four settings at once: no payable, no stock, ICMS on
  // and 3949 as the first CFOP. Each is tested alone so that the message names the one to change.
  if (tipo == u"D" && m_notas[1]) {
    if (GeraPagar->ItemIndex() != 1)
      return recusa(QStringLiteral("No caso de utilizar Nota de Complemento de Importação, a opçao Gera Contas a Pagar "
                                   "deve estar marcada como \"Não\"."),
                    GeraPagar->botao(1));
    if (AtualEst->isChecked())
      return recusa(QStringLiteral("No caso de utilizar Nota de Complemento de Importação, a opção Atualiza Estoque deve "
                                   "estar desmarcada."),
                    AtualEst);
    if (!ICMS->isChecked())
      return recusa(QStringLiteral("No caso de utilizar Nota de Complemento de Importação, a opção ICMS deve estar "
                                   "marcada."),
                    ICMS);
    if (FTipoOpMetadeCfop(nop, 0) != u"3949")
      return recusa(QStringLiteral("No caso de utilizar Nota de Complemento de Importação, o CFOP deverá ser o 3949."),
                    NOP);
  }
  if (m_opcao != u"E" && tipo == u"9" && !FValidaPassoOk(TPassoOkTipoOp::ConversaoCfop)) return false;
  // Item 0 is resale, which may have several CFOPs. Any other destination needs a single one: with
  // the first half filled, none of the other three may be. A type without a first CFOP passes this
  // test.
  if (rgpParceiroTributario->ItemIndex() > 0 && !FTipoOpMetadeCfop(nop, 0).isEmpty() &&
      (!FTipoOpMetadeCfop(nop, 1).isEmpty() || !FTipoOpMetadeCfop(nop2, 0).isEmpty() || !FTipoOpMetadeCfop(nop2, 1).isEmpty()))
    return recusa(QStringLiteral("Atenção. Para operações cuja destinação da mercadoria seja diferente de ‘Revenda’ "
                                 "deverá ser indicado apenas um CFOP correspondente à destinação. "),
                  NOP);
  FValidaPassoOk(TPassoOkTipoOp::OfertasDevolucao);
  return true;
}

void TCadTipoOP::BtOkClick()
{
  // PVoltaOpcao leaves Ok open in the search too, where there is nothing to store.
  if (m_pesquisa) return;
  try {
    if (!FExecutaChecagensOk()) return;
    if (m_opcao == u"I") {
      if (!FGravaTipo(QStringLiteral("I"))) return;
    } else if (m_opcao == u"A") {
      if (!FValidaTrocaPdv()) return;
      if (!FGravaTipo(QStringLiteral("A"))) return;
    } else if (m_opcao == u"E") {
      // A deletion that was done or declined ends Ok as a save does.
      if (!PExclui()) return;
    } else {
      return;
    }
  } catch (const EErro& e) {
    // A check that could not read the database stops Ok; nothing was written.
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    return;
  }
  if (m_nfe) rdNfeComp->setItemIndex(0);
  CodFinanceiraAdmCart->clear();
  MostraFinanceiraAdmCart->setKeyValue(QVariant());
  // A finished operation ends like a cancelled one: fields cleared and closed, mode buttons set
  // again by the access level. The returns above this line keep the operation open for another
  // try.
  BtCancelarClick();
}

// ------------------------------------------------------------------ cancel, browsing, search

void TCadTipoOP::BtCancelarClick()
{
  // Down before anything is cleared: the handlers of the kind and the bank integration test it, so
  // clearing the fields doesn't run the rules of the kind.
  m_operacao = false;
  m_avisoDav = false;
  for (QLineEdit* e : {CodEmpresa, ContaDeb, ContaCred, CodigoHis, Formula}) e->clear();
  abreDadosIniciais();
  BtOk->setEnabled(false);
  if (m_nfe) {
    rdNfeComp->setItemIndex(0);
    rdgExportacao->setItemIndex(0);
  }
  PCamposLimpa();
  PCamposNaoEnabled();
  BtAnterior->hide();
  BtProximo->hide();
  m_registroSelecionado = false;
  mostraAbaLancamentos();
  HabilitaOpcao();
}

void TCadTipoOP::BtSairClick()
{
  m_operacao = false;
  close();
}

void TCadTipoOP::PNavega(bool proximo)
{
  m_tabela->setOrdem({});
  if (m_tabela->IsEmpty()) return;
  // The list is a ring: past the last row it goes to the first, before the first to the last, with
  // a beep to tell the user. An empty table has already returned.
  if (!(proximo ? m_tabela->Next() : m_tabela->Prior())) {
    proximo ? m_tabela->First() : m_tabela->Last();
    QApplication::beep();
  }
  PCamposNaoEnabled();
  PMostraDados();
  // In Alteração the next row is opened for editing straight away: the rules, run in this mode,
  // open the fields on their own. In the other modes the row is only shown, and Ok and the two
  // options for purchase returns are closed.
  if (m_opcao == u"A") {
    PVoltaOpcao();
    PAplicaRegrasTipo();
    return;
  }
  BtOk->setEnabled(false);
  RgAbFinDevNF->setEnabled(false);
  CbAbateOutrasDespesasDevCompra->setEnabled(false);
  btnConvCfop->setEnabled(FTipoOperacao() == u"9");
}

void TCadTipoOP::BtAnteriorClick() { PNavega(false); }
void TCadTipoOP::BtProximoClick() { PNavega(true); }

void TCadTipoOP::PAbreGrade()
{
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral("Select * From CdOperc Order By CdOperc.NOP"));
  q.Open();
  // The rows are taken into memory, so the query can end with this function while the grid goes on
  // showing them. Changes made later appear at the next search.
  m_qryCdOperc->carrega(q);
  // The titled columns are laid once, on the first search: a grid without
  // columns of its own shows every field of its rows, under their raw names.
  if (!m_colunasPesquisaDefinidas) {
    m_colunasPesquisaDefinidas = true;
    DBGrid1->limpaColunas();
    const QList<QPair<const char*, const char*>> colunas = {
      {"CODOPER", "Código"}, {"NOP", "Nat. Imprimir"}, {"DESCRICAO", "Descrição"}, {"COMISSAO", "Comissão"},
      {"MAPAVENDA", ""}, {"GERAREC", "Gera Receber"}, {"ICMS", ""}, {"IPI", ""}, {"BASEICM", "Altera Base ICMS"},
      {"ATUALEST", "Atualiza Estoque"}, {"GERACTB", "Gera Contabilidade"}, {"GERALIVROS", "Gera Livros Fiscais"},
      {"TPOPERACAO", "Tipo de Operação"}, {"GERAPAGAR", "Gera Contas Pagar"}, {"BAIXAORC", "Baixa Ordem de Compras"},
      {"DEVVENDA", ""}, {"DEVCMP", ""}, {"INTBAN", ""}, {"INTCXA", ""}, {"INTPREDATA", ""}, {"EMITECHEQUE", ""},
      {"CODBANCO", ""}, {"CODAGEN", ""}, {"CONTA", ""}};
    for (const auto& c : colunas) {
      const QString campo = QString::fromLatin1(c.first);
      const QString titulo = *c.second ? QString::fromUtf8(c.second) : campo;
      DBGrid1->adicionaColuna(campo, titulo, 80);
    }
  }
}

void TCadTipoOP::PDaGradeParaTabela()
{
  const int linha = DBGrid1->registroAtual();
  if (linha < 0) return;
  const QString codigo = m_qryCdOperc->valor(linha, QStringLiteral("CODOPER")).toString();
  m_tabela->setOrdem({});
  // The rows in the grid may be older than the table, so the table is read again and the row is
  // found by its code. Its position would not do, as the grid is sorted by CFOP.
  m_tabela->Refresh();
  m_tabela->Locate(QVariantList{codigo});
}

void TCadTipoOP::BtPesqClick()
{
  // Set early, as PVoltaOpcao shows the mode's name. The grid takes the place of the fields and
  // the mode buttons, so Voltar, Esc, Enter or a double click lead back.
  m_opcao = QStringLiteral("P");
  POpNaoVisiveis();
  PAbreGrade();
  PCamposNaoVisiveis();
  m_pesquisa = true;
  PVoltaOpcao();
  DBGrid1->show();
  if (!m_qryCdOperc->IsEmpty()) DBGrid1->setRegistroAtual(0);
  BtVoltar->show();
  BtVoltar->setEnabled(true);
  DBGrid1->setFocus();
}

void TCadTipoOP::Voltacons()
{
  PCamposVisiveis();
  PMostraDados();
  abreDadosIniciais();
  mostraAbaLancamentos();
  POpVisiveis();
  DBGrid1->hide();
  BtVoltar->hide();
  // PTestaPermissao opens Alteração and Exclusão for the row; the loop below closes the buttons
  // that start something else. What remains is to change, delete, browse or cancel.
  PTestaPermissao();
  BtAnterior->show();
  BtProximo->show();
  btnVideoTrei->show();
  BtAnterior->setEnabled(true);
  BtProximo->setEnabled(true);
  BtProximo->setFocus();
  for (QPushButton* b : {BtInc, BtPesq, BtLista, BtCons, btExportar}) b->setEnabled(false);
  m_opcao = QStringLiteral("P");
  m_registroSelecionado = true;
  BtCancelar->setEnabled(true);
  BtOk->setEnabled(false);
  m_pesquisa = false;
  PCamposNaoEnabled();
  btnConvCfop->setEnabled(FTipoOperacao() == u"9");
}

void TCadTipoOP::BtVoltarClick()
{
  // Goes back without showing a row: the buttons return to what the access level gives and the
  // fields reappear. Esc calls this as well and then still moves the table to the grid's row.
  HabilitaOpcao();
  m_pesquisa = false;
  POpVisiveis();
  DBGrid1->hide();
  BtVoltar->hide();
  BtCancelar->show();
  btnVideoTrei->show();
  PCamposVisiveis();
}

void TCadTipoOP::BtListaClick() { PListaTiposOperacao(this, m_tabela->conexao()); }

void TCadTipoOP::btnVideoTreiClick()
{
  try {
    // The address is read first so that its absence can end quietly, with no message. If there is
    // one but it can't be opened, it is quoted in the message, through the same catch that shows
    // database errors.
    const QString url = FUrlVideoTreinamento(conexao(), kTipoOpTelaVideo).trimmed();
    if (url.isEmpty()) return;
    // Only a web address (http or https with a host) is handed to the desktop.
    if (!FAbreVideoTreinamento(conexao(), kTipoOpTelaVideo))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}

// ------------------------------------------------------------------ keyboard and window

bool TCadTipoOP::FTeclaEnter()
{
  // The handlers are tried in turn, and the first that uses the key ends it: a button is pressed,
  // the grid chooses its row, then come the moves between tabs, the CFOP fields and finally the
  // plain move to the next field.
  QWidget* foco = focusWidget();
  if (auto* b = qobject_cast<QPushButton*>(foco); b && isAncestorOf(b)) {
    if (b->isEnabled()) b->click();
    return true;
  }
  if (foco == DBGrid1) {
    PDaGradeParaTabela();
    Voltacons();
    return true;
  }
  if (FMoveComEnter(foco)) return true;
  if (TCamposCfopTipoOP::FMoveComEnter(*this, foco)) return true;
  // foco still names the field being left, although the focus has moved by now. Its check runs
  // after the move so that a refusal can bring the focus back; before it, the move would take the
  // user away again.
  if (!TFrmBasico::FTeclaEnter()) return false;
  // A field left with Enter runs its check.
  if (foco == CodOper) CodOperExit();
  else if (foco == CodBanco || foco == MostraBanco) CodBancoExit2();
  else if (foco == CodAgen || foco == MostraAgencia) CodAgenExit2();
  else if (foco == Conta || foco == MostraConta) ContaExit2();
  else if (foco == NOP) TCamposCfopTipoOP::NOPExit(*this);
  else if (foco == NOP2) TCamposCfopTipoOP::NOP2Exit(*this);
  else if (foco == Descricao) TOpcoesTipoOP::de(*this)->DescricaoExit();
  else if (foco == ContaCxa || foco == MostraContaCxa) TOpcoesTipoOP::de(*this)->FValidaContaCaixa();
  else if (m_telaContasFilial) m_telaContasFilial->FSaiComEnter(foco);
  return true;
}

bool TCadTipoOP::FTeclaAcima()
{
  QWidget* foco = focusWidget();
  // These use the arrow themselves: the grids to change rows, the note to change lines, an open
  // list to change items. False lets them have it.
  if (foco == DBGrid1 || foco == GridIntCon || foco == Observacao || FListaAberta()) return false;
  if (m_telaContasFilial && foco == m_telaContasFilial->grdCtaCtbFilial) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TCadTipoOP::FTeclaEsc()
{
  // Esc means one step back, and which step depends on the state: from the search to the fields,
  // from the idle window out of it, from an open operation to the idle window. Consulta being open
  // is the sign of the idle state.
  m_operacao = false;
  if (m_pesquisa) {
    BtVoltarClick();
    PDaGradeParaTabela();
    abreDadosIniciais();
    return true;
  }
  if (BtCons->isEnabled() && BtCons->isVisible()) {
    close();
    return true;
  }
  PCamposNaoEnabled();
  PCamposLimpa();
  BtOk->setEnabled(false);
  BtAnterior->hide();
  BtProximo->hide();
  abreDadosIniciais();
  m_registroSelecionado = false;
  HabilitaOpcao();
  if (m_nfe) rdNfeComp->setItemIndex(0);
  return true;
}

namespace {
bool tipoOpClica(QPushButton* b)
{
  // Function keys obey the same limits as the mouse: a button closed by the access level or hidden
  // by the search doesn't answer to its key either. False leaves the key unused.
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}
} // namespace

bool TCadTipoOP::FTeclaF2() { return tipoOpClica(BtInc); }
bool TCadTipoOP::FTeclaF3() { return tipoOpClica(BtAlt); }
bool TCadTipoOP::FTeclaF4() { return tipoOpClica(BtExc); }
bool TCadTipoOP::FTeclaF5() { return tipoOpClica(BtCons); }
bool TCadTipoOP::FTeclaF6() { return tipoOpClica(BtLista); }
bool TCadTipoOP::FTeclaF8() { return tipoOpClica(BtPesq); }

bool TCadTipoOP::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::FocusIn) {
    // The lists are loaded from the database in here, and an exception must not leave an event
    // handler, as Qt doesn't support throwing through its event loop. It becomes a message, and
    // the event goes on.
    try {
      if (alvo == CodOper) {
        TEstadosCamposTipoOP::PVisibilidadeModulo(*this);
        TEstadosCamposTipoOP::PRestringeTiposModulo(*this);
      } else if (alvo == CodBanco) CodBancoEnter();
      else if (alvo == CodAgen || alvo == MostraAgencia) CodAgenEnter();
      else if (alvo == Conta || alvo == MostraConta) ContaEnter();
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  if (alvo == DBGrid1 && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // The grid neither searches by typing nor deletes.
    if (tecla == Qt::Key_Delete) return true;
    // Arrows and function keys carry no printable text and pass, so moving in the grid still
    // works.
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (!texto.isEmpty() && texto[0].isPrint()) return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TCadTipoOP::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A spontaneous show comes from the system, as when a minimized window is restored; positioning
  // and the first set-up belong to the shows asked for by the program.
  if (evento->spontaneous()) return;
  PPosicionaJanelaCadastro(this);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  TEstadosCamposTipoOP::FormShow(*this);
}

void TCadTipoOP::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // Coming back to the window while it is idle reads the access level and the offline state again,
  // so a change made meanwhile takes effect. With an operation, a row or a search open the buttons
  // belong to that state and are left alone.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !m_operacao && !m_registroSelecionado &&
      !m_pesquisa)
    HabilitaOpcao();
}
