#include "parties/fornecedores/UFCdForne.h"
#include "ui_UFCdForne.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesTela.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/URodaMouse.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sistema/USistema.h"
#include "params/UTratamentoOffline.h"
#include "parties/creditos/UFHistoricoFornecedor.h"
#include "parties/fornecedores/UFornecedor.h"
#include "parties/fornecedores/UFornecedorGravacao.h"
#include "parties/fornecedores/UFImportCliente.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "registers/master/UFrmCadastro.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>

namespace {

const QString kTelaFornecedor = QStringLiteral("FCDFORNE");
const QString kAbortar = QStringLiteral("Deseja realmente abortar esta operação?");
const QString kMascaraCpf = QStringLiteral("000.000.000-00;_");
const QString kMascaraCnpj = QStringLiteral("00.000.000/0000-00;_");

std::function<void(int)>& abreSelecaoFornecedores()
{
  static std::function<void(int)> abre;
  return abre;
}

TConexaoBanco* dbFornecedores() { return TConexoesPrograma::get()->DbOrvalis(); }
TConexaoBanco* cnFornecedores() { return TConexoesPrograma::get()->CnOrvalis(); }

// A question with a title of the caller's ("Alerta", "Confirmação").
bool perguntaFornecedor(const QString& titulo, const QString& texto, bool padraoNao)
{
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  return !a || a->confirmar(titulo, texto, padraoNao);
}

void alertaFornecedor(const QString& texto) { TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), texto); }

// Keeps what is typed in capitals (or small letters).
void caixaFornecedor(QLineEdit* e, bool maiusculas)
{
  QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
    const QString novo = maiusculas ? t.toUpper() : t.toLower();
    if (novo == t) return;
    const int cursor = e->cursorPosition();
    e->setText(novo);
    e->setCursorPosition(cursor);
  });
}

QString textoLinha(const QVariantMap& linha, const char* coluna)
{
  return linha.value(QString::fromLatin1(coluna)).toString().trimmed();
}

QString mensagemErroFornecedor(const std::exception& e)
{
  if (dynamic_cast<const EBancoDados*>(&e)) return FTraduzErroBanco(e);
  if (const auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromUtf8(e.what());
}

} // namespace

void TFCdForne::setAbreSelecao(std::function<void(int)> abre) { abreSelecaoFornecedores() = std::move(abre); }

TFCdForne::TFCdForne(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFCdForne>()), m_resultado(new TDadosMemoria(this))
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FCdForne"));
  setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));

  const TBarraStatusModo barra = FCriaBarraStatusModo(this, ui->vlPrincipal);
  m_barraStatus = barra.barra;
  m_status = barra.modo;
  m_dica = barra.dica;

  // Search list.
  ui->GridFornecedor->setDados(m_resultado);
  ui->GridFornecedor->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->GridFornecedor->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->GridFornecedor->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->GridFornecedor->installEventFilter(this);
  auto* configurar = new QAction(QStringLiteral("Configurar Pesquisa"), ui->GridFornecedor);
  configurar->setObjectName(QStringLiteral("Pesquisa"));
  ui->GridFornecedor->addAction(configurar);
  ui->GridFornecedor->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(configurar, &QAction::triggered, this, &TFCdForne::PesquisaClick);
  connect(ui->GridFornecedor, &QAbstractItemView::doubleClicked, this, [this] { PSelecionaPesquisa(); });
  // The observation column shows the text of the memo.
  ui->GridFornecedor->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) {
    if (ui->GridFornecedor->campoColuna(i.column()).toUpper() != QLatin1String("OBSERVACAO")) return false;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight() : opcao.palette.base());
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : opcao.palette.text().color());
    const int linha = i.row();
    const QString texto = m_resultado->valor(linha, QStringLiteral("OBSERVACAO")).toString();
    p->drawText(opcao.rect.adjusted(2, 0, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, texto.simplified());
    return true;
  });

  // Capitals, small letters and digits.
  for (QLineEdit* e : {ui->CodFornec, ui->Nome, ui->NomeFantasia, ui->Contato, ui->Endereco, ui->Numero, ui->Bairro,
                       ui->Complemento, ui->Estado, ui->InscMun, ui->InscEst, ui->CodCliente, ui->CampoLivre1,
                       ui->CampoLivre2, ui->EdPesquisa, ui->CodTipoPes})
    caixaFornecedor(e, true);
  caixaFornecedor(ui->HomePage, false);
  caixaFornecedor(ui->EMail, false);
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  ui->CodFornec->setValidator(digitos);
  ui->TipoFornec->setValidator(digitos);
  ui->ContaRedu->setValidator(digitos);
  ui->Cep->setInputMask(QStringLiteral("00000-000;_"));
  ui->ContaCx->setInputMask(QStringLiteral("00.00.000;_"));
  ui->ComissaoPerc->setDecimals(2);
  ui->LbParaSair->setStyleSheet(QStringLiteral("color: red"));
  ui->LbParaSair->hide();
  QFont negrito = ui->LbDesativado->font();
  negrito.setBold(true);
  ui->LbDesativado->setFont(negrito);
  ui->LbDesativado->hide();

  ui->MostraTipoPes->adicionaItem(QStringLiteral("Física"), QStringLiteral("F"));
  ui->MostraTipoPes->adicionaItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  ui->MostraTipoPes->setKeyValue({});

  // Phones: digits while typed, laid out when left.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->Fone, ui->Fax, ui->Celular, ui->CodTipo, ui->ContaRedu, ui->Endereco,
                                                    ui->ContaCx, ui->CGCCPF, ui->CodCidade, ui->MostraCidade})
    w->installEventFilter(this);
  ui->Observacao->installEventFilter(this);
  // Esc on a dropped-down list closes it and empties its code for the user
  // to type it again.
  const std::pair<TComboLookup*, QLineEdit*> listasComCodigo[] = {
    {ui->MostraTipoFor, ui->CodTipo},       {ui->MostraCidade, ui->CodCidade}, {ui->MostraTipoPes, ui->CodTipoPes},
    {ui->MostraCtCtBred, ui->ContaRedu},    {ui->MostraCx, ui->ContaCx}};
  for (const auto& [lista, codigo] : listasComCodigo) {
    lista->setCodigo(codigo);
    lista->setEscLimpaCodigo(codigo);
  }

  // Coded fields and their look-ups.
  connect(ui->CodTipo, &QLineEdit::textEdited, this, [this](const QString& t) {
    ui->MostraTipoFor->setKeyValue(t.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, 3)));
  });
  connect(ui->MostraTipoFor, qOverload<int>(&QComboBox::activated), this, [this] {
    ui->CodTipo->setText(ui->MostraTipoFor->KeyValue().toString());
  });
  connect(ui->Estado, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.size() == 2) PCarregaCidades(t);
  });
  connect(ui->CodCidade, &QLineEdit::textEdited, this, [this](const QString& t) {
    ui->MostraCidade->setKeyValue(t.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, 5)));
  });
  connect(ui->MostraCidade, qOverload<int>(&QComboBox::activated), this, [this] {
    ui->CodCidade->setText(ui->MostraCidade->KeyValue().toString());
  });
  connect(ui->CodTipoPes, &QLineEdit::textChanged, this, [this](const QString& t) {
    ui->MostraTipoPes->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t));
    ui->btnConsultaCNPJ->setEnabled((m_modo == u"I" || m_modo == u"A") && ui->CodTipoPes->isEnabled() && t == u"J");
  });
  connect(ui->MostraTipoPes, qOverload<int>(&QComboBox::activated), this, [this] {
    ui->CodTipoPes->setText(ui->MostraTipoPes->KeyValue().toString());
    PMascaraCgcCpf(ui->CodTipoPes->text(), true);
  });
  connect(ui->ContaRedu, &QLineEdit::textEdited, this, [this](const QString& t) {
    ui->MostraCtCtBred->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t.toInt()));
  });
  connect(ui->MostraCtCtBred, qOverload<int>(&QComboBox::activated), this, [this] {
    ui->ContaRedu->setText(ui->MostraCtCtBred->KeyValue().toString());
  });
  connect(ui->ContaCx, &QLineEdit::textEdited, this, [this] {
    const QString d = FSomenteNumeros(ui->ContaCx->text());
    ui->MostraCx->setKeyValue(d.isEmpty() ? QVariant() : QVariant(d));
  });
  connect(ui->MostraCx, qOverload<int>(&QComboBox::activated), this, [this] {
    ui->ContaCx->setText(ui->MostraCx->KeyValue().toString());
  });
  // Legal nature: the digit and its list go together.
  connect(ui->TipoFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int v = t.toInt();
    ui->MostraTipoFornec->setCurrentIndex(t.isEmpty() || v < 1 || v > 7 ? -1 : v - 1);
  });
  connect(ui->MostraTipoFornec, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i >= 0) ui->TipoFornec->setText(ui->MostraTipoFornec->itemText(i).left(1));
  });
  connect(ui->Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
    ui->Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
  });
  // The field's own text, not the signal's: a typed letter is put in capitals
  // while the change is still being signalled, and the signal then brings
  // the text as typed after the capitals.
  connect(ui->Nome, &QLineEdit::textChanged, this, [this] {
    ui->PainelNome->setText(ui->CodFornec->text() + QStringLiteral(" - ") + ui->Nome->text());
  });
  connect(ui->CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) ui->MostraCliente->clear();
  });

  // Buttons.
  connect(ui->BtInc, &QPushButton::clicked, this, &TFCdForne::BtIncClick);
  connect(ui->BtAlt, &QPushButton::clicked, this, &TFCdForne::BtAltClick);
  connect(ui->BtExc, &QPushButton::clicked, this, &TFCdForne::BtExcClick);
  connect(ui->BtCons, &QPushButton::clicked, this, &TFCdForne::BtConsClick);
  connect(ui->BtPesq, &QPushButton::clicked, this, &TFCdForne::BtPesqClick);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &TFCdForne::BtVoltarClick);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFCdForne::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFCdForne::BtCancelarClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFCdForne::BtSairClick);
  connect(ui->BtAnterior, &QPushButton::clicked, this, &TFCdForne::BtAnteriorClick);
  connect(ui->BtProximo, &QPushButton::clicked, this, &TFCdForne::BtProximoClick);
  connect(ui->BtLocalizar, &QPushButton::clicked, this, &TFCdForne::BtLocalizarClick);
  connect(ui->btnVideoTrei, &QToolButton::clicked, this, &TFCdForne::btnVideoTreiClick);
  connect(ui->BtImportar, &QPushButton::clicked, this, &TFCdForne::PImportaCliente);
  connect(ui->btnConsultaCNPJ, &QToolButton::clicked, this, &TFCdForne::PConsultaCNPJ);
  connect(ui->BtBuscaCep, &QToolButton::clicked, this, &TFCdForne::PBuscaCep);
  ui->BtIncluirCliente->setVisible(TCatalogoJanelas::existe(QStringLiteral("FCadClie")));
  connect(ui->BtIncluirCliente, &QToolButton::clicked, this, [this] { PAbreJanelaCatalogo(QStringLiteral("FCadClie")); });
  connect(ui->BtLista, &QPushButton::clicked, this, [] { if (auto& a = abreSelecaoFornecedores()) a(0); });
  connect(ui->BtProcura, &QPushButton::clicked, this, [] { if (auto& a = abreSelecaoFornecedores()) a(1); });
  connect(ui->BtEtiqueta, &QPushButton::clicked, this, [] { if (auto& a = abreSelecaoFornecedores()) a(2); });
  const std::pair<QToolButton*, QString> inclusoes[] = {{ui->BtIncTipoFor, QStringLiteral("CadTipFor")},
                                                        {ui->BtIncluiCidade, QStringLiteral("CadCid")},
                                                        {ui->BtIncCtContabil, QStringLiteral("CadCtCtb")},
                                                        {ui->BtIncContaCx, QStringLiteral("CadPContas")}};
  for (const auto& [botao, chave] : inclusoes) {
    botao->setVisible(TCatalogoJanelas::existe(chave));
    const QString k = chave;
    connect(botao, &QToolButton::clicked, this, [this, k] { PAbreJanelaCatalogo(k); });
  }
  const bool selecao = bool(abreSelecaoFornecedores());
  for (QPushButton* b : {ui->BtLista, ui->BtProcura, ui->BtEtiqueta}) b->setVisible(selecao);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  // While the window exists the mouse wheel also moves like the arrow keys.
  new TRodaMouseSetas(this, false);
  PLeParametros();
  m_historico = new TFHistoricoFornecedor(ui->TabHistorico);
  ui->vlHistorico->addWidget(m_historico);
  // The history needs a supplier on display.
  connect(ui->Paginas, &QTabWidget::currentChanged, this, [this] {
    if (ui->Paginas->currentWidget() == ui->TabHistorico && ui->CodFornec->text().trimmed().isEmpty())
      ui->Paginas->setCurrentWidget(ui->TabDados);
  });
  PConfiguraListas();
  PCarregaListas();
  ui->LbCampoLivre1->setText(m_campoLivre1);
  ui->LbCampoLivre2->setText(m_campoLivre2);
  ui->ComissaoPerc->setVisible(m_comissaoFornecedor == 1);
  ui->LbComissao->setVisible(m_comissaoFornecedor == 1);
  PMostraCampos();
  ui->BtVoltar->hide();
  PLimpaDados();
  PDesabilitaCampos();
  PHabilitaBotoes();
  // The data page measured as it opens (the lists of accounts hidden, the
  // fields of the module shown), so the window takes the size it will show.
  ui->PainelDados->layout()->activate();
}

TFCdForne::~TFCdForne() = default;

// ------------------------------------------------------------------ set-up

void TFCdForne::PLeParametros()
{
  try {
    m_parametros = TParametrosCadFornecedor::Ler(cnFornecedores());
    TConsulta q(cnFornecedores());
    q.setSQL(QStringLiteral("Select * From Paracad"));
    q.Open();
    auto coluna = [&q](const char* nome) {
      TCampo* c = q.FindField(QString::fromLatin1(nome));
      return c && !q.IsEmpty() ? c->AsString().trimmed() : QString();
    };
    m_campoLivre1 = coluna("CAMPOLIVREFORN1");
    m_campoLivre2 = coluna("CAMPOLIVREFORN2");
    m_usarLog = coluna("USARLOG");
    m_integraWeb = coluna("INTEGRAWEBRETAGUARDA");
    // The postal-code service switch is a number, on (1) unless set otherwise.
    TCampo* buscaCep = q.FindField(QStringLiteral("BUSCACEPBRASILAPI"));
    m_buscaCepWeb = buscaCep && !q.IsEmpty() ? buscaCep->AsString().trimmed() : QStringLiteral("1");
    m_comissaoFornecedor = coluna("COMISSAOFORNECEDOR").toInt();
    m_contasPorFilial.clear();
    if (FExisteCampo(cnFornecedores(), QStringLiteral("PARACTB"), QStringLiteral("CONTASPORFILIAL")))
      m_contasPorFilial = FBuscaValorCampo(QStringLiteral("PARACTB"), QStringLiteral("CONTASPORFILIAL"), cnFornecedores()).trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFCdForne::PCarregaListas()
{
  try {
    TConsulta q(dbFornecedores());
    ui->MostraTipoFor->clear();
    q.setSQL(QStringLiteral("Select CodTipo, DescTipo From TipoFor Order By DescTipo"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      ui->MostraTipoFor->adicionaItem(q.Fields(1).AsString().trimmed() + QStringLiteral("  ") + q.Fields(0).AsString(),
                                      q.Fields(0).AsString());
    ui->MostraTipoFor->setKeyValue({});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  PReabreContasContabeis();
  PAbreContasCaixa();
}

void TFCdForne::PCarregaCidades(const QString& estado)
{
  const QVariant atual = ui->MostraCidade->KeyValue();
  ui->MostraCidade->clear();
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral("Select CodCidade, Cidade, Estado From Cidades Where Estado = :PEstado Order By Cidade"));
    q.ParamByName(QStringLiteral("PEstado")).setAsString(estado.trimmed());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      ui->MostraCidade->adicionaItem(q.Fields(1).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(2).AsString() +
                                       QStringLiteral("  ") + q.Fields(0).AsString(),
                                     q.Fields(0).AsString());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->MostraCidade->setKeyValue(atual);
}

void TFCdForne::PReabreContasContabeis()
{
  const QVariant atual = ui->MostraCtCtBred->KeyValue();
  ui->MostraCtCtBred->clear();
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral("SELECT * FROM CONTACT\nWHERE ((CONTAANAL LIKE '2%')\nOR     (CONTAANAL LIKE '3%'))\n"
                            "AND   (ANALSINT = 'A')\nORDER BY DESCRICAO,CONTAANAL"));
    q.Open();
    ui->ListaContas->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
      const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
      const QString analitica = q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed();
      const int reduzida = q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger();
      ui->MostraCtCtBred->adicionaItem(descricao + QStringLiteral("  ") + analitica, reduzida);
      const int linha = ui->ListaContas->rowCount();
      ui->ListaContas->insertRow(linha);
      ui->ListaContas->setItem(linha, 0, new QTableWidgetItem(QString::number(reduzida)));
      ui->ListaContas->setItem(linha, 1, new QTableWidgetItem(analitica));
      ui->ListaContas->setItem(linha, 2, new QTableWidgetItem(descricao));
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->MostraCtCtBred->setKeyValue(atual);
}

void TFCdForne::PAbreContasCaixa()
{
  const QVariant atual = ui->MostraCx->KeyValue();
  ui->MostraCx->clear();
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral("Select * From PContas Where ContaCx Like '_______' And DC = 'D' Order By Descricao"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      ui->MostraCx->adicionaItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed() + QStringLiteral("  ") +
                                   q.FieldByName(QStringLiteral("CONTACX")).AsString(),
                                 q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->MostraCx->setKeyValue(atual);
}

void TFCdForne::PAbreJanelaCatalogo(const QString& chave)
{
  try {
    TCatalogoJanelas::abrir(chave);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// ------------------------------------------------------------------ status

QString TFCdForne::statusTexto() const { return m_status->text(); }
QString TFCdForne::dicaTexto() const { return m_dica->text(); }
void TFCdForne::setStatus(const QString& texto) { m_status->setText(texto); }
void TFCdForne::setDica(const QString& texto) { m_dica->setText(texto); }

// ------------------------------------------------------------------ idle state and modes

void TFCdForne::PHabilitaBotoes()
{
  m_carregado = false;
  m_modo.clear();
  setStatus({});
  for (QPushButton* b : {ui->BtOk, ui->BtCancelar, ui->BtProximo, ui->BtAnterior, ui->BtImportar}) b->setEnabled(false);

  const QString nivel = TServicosJanelas::FNivelAcesso(kTelaFornecedor);
  QPushButton* foco = nullptr;
  if (nivel == u"3" || nivel == u"2") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtCons, ui->BtPesq, ui->BtLista, ui->BtProcura, ui->BtEtiqueta})
      b->setEnabled(true);
    ui->BtExc->setEnabled(nivel == u"3");
    foco = ui->BtInc;
  } else if (nivel == u"1") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtLista, ui->BtProcura}) b->setEnabled(false);
    ui->BtCons->setEnabled(true);
    ui->BtPesq->setEnabled(true);
    foco = ui->BtCons;
  } else {
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b != ui->BtSair) b->setEnabled(false);
  }
  if (FAplicaRegraOffline()) {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc}) b->setEnabled(false);
    foco = ui->BtCons;
  }
  if (foco && foco->isEnabled()) TMessageUtil::PFoco(foco);
}

bool TFCdForne::FAplicaRegraOffline()
{
  try {
    TTratamentoOffline offline(cnFornecedores(), true);
    return offline.FConexaoServidorAtiva() && !offline.FBancoServidor() && m_parametros.CodFornecEmp != u"S";
  } catch (const EErro&) {
    return false;
  }
}

void TFCdForne::BtIncClick()
{
  m_modo = QStringLiteral("I");
  PIniciaModo();
}

void TFCdForne::BtAltClick()
{
  ui->Paginas->setCurrentWidget(ui->TabDados);
  m_modo = QStringLiteral("A");
  m_recarregaCodigo = QStringLiteral("S");
  PIniciaModo();
}

void TFCdForne::BtExcClick()
{
  m_modo = QStringLiteral("E");
  PIniciaModo();
}

void TFCdForne::BtConsClick()
{
  m_modo = QStringLiteral("C");
  PIniciaModo();
}

void TFCdForne::PIniciaModo()
{
  ui->BtCancelar->setEnabled(true);
  for (QPushButton* b : {ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtInc, ui->BtLista, ui->BtProcura,
                         ui->BtEtiqueta, ui->BtAnterior, ui->BtProximo})
    b->setEnabled(false);
  setDica({});
  if (m_modo == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    ui->BtOk->setEnabled(true);
    ui->BtImportar->setEnabled(true);
    PHabilitaCampos();
    ui->Desativado->setEnabled(false);
    PLimpaDados();
    m_vinculoAceito = false;
    m_clienteDoCgcCpf.clear();
    m_digitosUltimaVerificacao.clear();
    TMessageUtil::PFoco(m_parametros.CodFornecEmp != u"M" ? ui->CGCCPF : ui->CodFornec);
  } else if (m_modo == u"A") {
    setStatus(QStringLiteral("Alteração"));
    if (m_carregado) {
      PHabilitaCampos();
      ui->CodFornec->setEnabled(false);
      TMessageUtil::PFoco(ui->Nome);
    } else {
      ui->BtOk->setEnabled(true);
      PLimpaDados();
      ui->CodFornec->setEnabled(true);
      TMessageUtil::PFoco(ui->CodFornec);
    }
  } else if (m_modo == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    if (m_carregado) {
      PExcluiFornecedor();
    } else {
      PLimpaDados();
      ui->BtOk->setEnabled(true);
      ui->CodFornec->setEnabled(true);
      TMessageUtil::PFoco(ui->CodFornec);
    }
  } else if (m_modo == u"C") {
    setStatus(QStringLiteral("Consulta"));
    setDica(QStringLiteral("Para procurar pelo CNPJ/CPF aperte F5"));
    ui->BtOk->setEnabled(true);
    PLimpaDados();
    ui->CodFornec->setEnabled(true);
    TMessageUtil::PFoco(ui->CodFornec);
  }
}

void TFCdForne::PHabilitaCampos()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(kTelaFornecedor);
  ui->Desativado->setEnabled(nivel == u"3");
  ui->CodFornec->setEnabled(m_parametros.CodFornecEmp == u"M");
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui->cmbIdentificacao, ui->Nome, ui->NomeFantasia, ui->CodTipo, ui->MostraTipoFor, ui->Endereco,
         ui->Complemento, ui->Numero, ui->Bairro, ui->Estado, ui->CodCidade, ui->MostraCidade, ui->Cep, ui->Fone,
         ui->Fax, ui->Celular, ui->CGCCPF, ui->InscEst, ui->Contato, ui->HomePage, ui->EMail, ui->InscMun,
         ui->CodCliente, ui->TipoFornec, ui->MostraTipoFornec, ui->CampoLivre1, ui->CampoLivre2, ui->Observacao,
         ui->CodTipoPes, ui->MostraTipoPes, ui->BtOk, ui->BtCancelar, ui->BtIncTipoFor, ui->BtIncluiCidade,
         ui->ComissaoPerc, ui->ContaRedu, ui->MostraCtCtBred, ui->LbContaRedu, ui->BtIncCtContabil, ui->ContaCx,
         ui->MostraCx, ui->LbContaCx, ui->BtIncContaCx})
    w->setEnabled(true);
  ui->Observacao->setReadOnly(false);
  ui->GridContatos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->ListaLinhas, ui->cmbCtbr, ui->cmbRegime, ui->GridContas,
                                                    ui->BtIncluirCliente, ui->BtBuscaCep})
    w->setEnabled(true);
  ui->cmbDetalhe->setEnabled(ui->cmbRegime->currentIndex() == 2);
  ui->btListarContas->setVisible(m_contasPorFilial == u"S");
  ui->btListarContas->setEnabled(m_contasPorFilial == u"S");
  ui->btnConsultaCNPJ->setEnabled((m_modo == u"I" || m_modo == u"A") && ui->CodTipoPes->text().trimmed() == u"J");
  m_historico->PHabilitaRodapeCredito(m_modo != u"I");
}

void TFCdForne::PDesabilitaCampos()
{
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui->Desativado, ui->CodFornec, ui->cmbIdentificacao, ui->Nome, ui->NomeFantasia, ui->CodTipo,
         ui->MostraTipoFor, ui->Endereco, ui->Complemento, ui->Numero, ui->Bairro, ui->Estado, ui->CodCidade,
         ui->MostraCidade, ui->Cep, ui->Fone, ui->Fax, ui->Celular, ui->CGCCPF, ui->InscEst, ui->Contato,
         ui->HomePage, ui->EMail, ui->InscMun, ui->CodCliente, ui->TipoFornec, ui->MostraTipoFornec,
         ui->CampoLivre1, ui->CampoLivre2, ui->Observacao, ui->CodTipoPes, ui->MostraTipoPes, ui->BtIncTipoFor,
         ui->BtIncluiCidade, ui->ComissaoPerc, ui->ContaRedu, ui->MostraCtCtBred, ui->BtIncCtContabil, ui->ContaCx,
         ui->MostraCx, ui->BtIncContaCx, ui->ListaLinhas, ui->cmbCtbr, ui->cmbRegime, ui->cmbDetalhe,
         ui->btListarContas, ui->btnConsultaCNPJ, ui->BtIncluirCliente, ui->BtBuscaCep})
    w->setEnabled(false);
  ui->GridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_historico->PHabilitaRodapeCredito(false);
}

void TFCdForne::PLimpaDados()
{
  for (QLineEdit* e : ui->TabDados->findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->clear();
  }
  ui->Observacao->clear();
  ui->Desativado->setChecked(false);
  ui->LbDesativado->hide();
  ui->MostraTipoPes->setKeyValue({});
  ui->MostraTipoFor->setKeyValue({});
  ui->MostraCidade->setKeyValue({});
  ui->MostraCtCtBred->setKeyValue({});
  ui->MostraCx->setKeyValue({});
  ui->MostraTipoFornec->setCurrentIndex(-1);
  ui->ComissaoPerc->setValue(0);
  ui->cmbIdentificacao->setCurrentIndex(0);
  ui->PainelNome->clear();
  ui->MostraCliente->clear();
  ui->CGCCPF->setInputMask({});
  PLimpaContatos();
  for (int i = 0; i < ui->ListaLinhas->count(); ++i) ui->ListaLinhas->item(i)->setCheckState(Qt::Unchecked);
  ui->ListaContas->hide();
  ui->GrupoContas->hide();
  ui->GridContas->setRowCount(0);
  ui->cmbCtbr->setKeyValue({});
  ui->cmbRegime->setCurrentIndex(-1);
  ui->cmbDetalhe->setCurrentIndex(-1);
  m_historico->PLimpa();
  ui->Paginas->setCurrentWidget(ui->TabDados);
}

bool TFCdForne::FConfirmaAbandono()
{
  if (m_modo != u"I" && m_modo != u"A") return true;
  return perguntaFornecedor(QStringLiteral("Confirmação"), kAbortar, true);
}

void TFCdForne::PVoltaAoInicio()
{
  PLimpaDados();
  PDesabilitaCampos();
  PHabilitaBotoes();
  m_codigoPendente.clear();
  m_buscaCgcArmada = m_buscaFantasiaArmada = false;
  setDica({});
}

void TFCdForne::BtCancelarClick()
{
  if (!FConfirmaAbandono()) return;
  PVoltaAoInicio();
}

void TFCdForne::BtSairClick() { close(); }

// Closing in the middle of an inclusion or alteration asks first; No keeps
// the window open with what was typed.
void TFCdForne::closeEvent(QCloseEvent* evento)
{
  if (!FPodeFechar()) {
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

bool TFCdForne::FPodeFechar()
{
  if (m_fechando) return true;
  return FConfirmaAbandono();
}

// ------------------------------------------------------------------ showing a supplier

bool TFCdForne::MontaSqlFornece(const QString& codigo, const QString& cgcCpf, const QString& nomeFantasia)
{
  QStringList condicoes;
  if (!codigo.isEmpty()) condicoes << QStringLiteral("(CODFORNEC = :PCODFORNEC)");
  if (!cgcCpf.isEmpty()) condicoes << QStringLiteral("(CGCCPF = :PCGCCPF)");
  if (!nomeFantasia.isEmpty()) condicoes << QStringLiteral("(NOMEFANTASIA = :PNOMEFANTASIA)");
  QString sql = QStringLiteral("SELECT * FROM FORNECE");
  for (int i = 0; i < condicoes.size(); ++i) sql += (i ? QStringLiteral("\nAND ") : QStringLiteral("\nWHERE ")) + condicoes[i];
  TConsulta q(dbFornecedores());
  q.setSQL(sql);
  if (!codigo.isEmpty()) q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  if (!cgcCpf.isEmpty()) q.ParamByName(QStringLiteral("PCGCCPF")).setAsString(cgcCpf);
  if (!nomeFantasia.isEmpty()) q.ParamByName(QStringLiteral("PNOMEFANTASIA")).setAsString(nomeFantasia);
  q.Open();
  m_linha.clear();
  if (q.IsEmpty()) return false;
  for (int i = 0; i < q.FieldCount(); ++i) m_linha.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
  return true;
}

void TFCdForne::PMascaraCgcCpf(const QString& tipoPessoa, bool comSeparadores)
{
  Q_UNUSED(comSeparadores);
  const QString digitos = FDigitosCgcCpf();
  if (tipoPessoa == u"F") {
    ui->CGCCPF->setInputMask(kMascaraCpf);
  } else if (tipoPessoa == u"J") {
    ui->CGCCPF->setInputMask(kMascaraCnpj);
  } else {
    ui->CGCCPF->setInputMask({});
    ui->CGCCPF->setMaxLength(14);
  }
  ui->CGCCPF->setText(digitos);
}

QString TFCdForne::FDigitosCgcCpf() const
{
  QString t = ui->CGCCPF->text();
  t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('_'));
  return t.trimmed();
}

void TFCdForne::PMostraDados()
{
  try {
    if (!m_codigoPendente.isEmpty()) {
      const QString codigo = FZeroEsquerda(m_codigoPendente, 6);
      m_codigoPendente.clear();
      if (!MontaSqlFornece(codigo, {}, {})) return;
    }
    if (m_linha.isEmpty()) return;
    const QVariantMap& l = m_linha;
    const bool inativo = textoLinha(l, "ATIVO") == u"N";
    ui->LbDesativado->setVisible(inativo);
    ui->Desativado->setChecked(inativo);

    ui->CodFornec->setText(textoLinha(l, "CODFORNEC"));
    ui->Nome->setText(textoLinha(l, "NOME"));
    ui->NomeFantasia->setText(textoLinha(l, "NOMEFANTASIA"));
    ui->CodTipo->setText(textoLinha(l, "CODTIPO"));
    ui->MostraTipoFor->setKeyValue(ui->CodTipo->text().isEmpty() ? QVariant() : QVariant(ui->CodTipo->text()));
    ui->Contato->setText(textoLinha(l, "CONTATO"));
    ui->Fone->setText(FFormataTelefone(textoLinha(l, "FONE")));
    ui->Fax->setText(FFormataTelefone(textoLinha(l, "FAX")));
    ui->Celular->setText(FFormataTelefone(textoLinha(l, "CELULAR")));
    ui->Cep->setText(textoLinha(l, "CEP"));
    ui->Endereco->setText(textoLinha(l, "ENDERECO"));
    ui->Numero->setText(textoLinha(l, "NUMERO"));
    ui->Bairro->setText(textoLinha(l, "BAIRRO"));
    ui->Complemento->setText(textoLinha(l, "COMPLEMENTO"));
    ui->Estado->setText(textoLinha(l, "ESTADO"));
    PCarregaCidades(ui->Estado->text());
    const QString cidade = textoLinha(l, "CODCIDADE");
    ui->CodCidade->setText(cidade.isEmpty() ? QString() : FZeroEsquerda(cidade, 5));
    ui->MostraCidade->setKeyValue(cidade.isEmpty() ? QVariant() : QVariant(ui->CodCidade->text()));
    ui->InscMun->setText(textoLinha(l, "INSCMUNICIPAL"));
    ui->InscEst->setText(textoLinha(l, "INSCEST"));
    ui->HomePage->setText(textoLinha(l, "HOMEPAGE"));
    ui->EMail->setText(textoLinha(l, "EMAIL"));
    const QString pessoa = textoLinha(l, "PESSOA_FJ");
    ui->CodTipoPes->setText(pessoa);
    ui->CGCCPF->setInputMask(pessoa == u"F" ? kMascaraCpf : kMascaraCnpj);
    ui->CGCCPF->setText(textoLinha(l, "CGCCPF"));
    const QString cliente = textoLinha(l, "CODCLIENTE");
    ui->CodCliente->setText(cliente);
    ui->MostraCliente->setText(cliente.isEmpty() ? QString()
                                                 : FBuscaValorCampo(QStringLiteral("CLIENTE"), QStringLiteral("NOME"),
                                                                    dbFornecedores(), QStringLiteral("CODCLIENTE = :PCODCLIENTE"),
                                                                    {{QStringLiteral("PCODCLIENTE"), cliente}}));
    ui->CampoLivre1->setText(textoLinha(l, "CAMPOLIVRE1"));
    ui->CampoLivre2->setText(textoLinha(l, "CAMPOLIVRE2"));
    const QString natureza = textoLinha(l, "TIPOFORNECE");
    ui->TipoFornec->setText(natureza);
    ui->MostraTipoFornec->setCurrentIndex(natureza.isEmpty() ? -1 : natureza.toInt() - 1);
    ui->ContaCx->setText(textoLinha(l, "CONTACX"));
    ui->MostraCx->setKeyValue(ui->ContaCx->text().isEmpty() ? QVariant() : QVariant(textoLinha(l, "CONTACX")));
    const QString conta = textoLinha(l, "CTCTBRED");
    ui->ContaRedu->setText(conta);
    ui->MostraCtCtBred->setKeyValue(conta.isEmpty() ? QVariant() : QVariant(conta.toInt()));
    ui->ComissaoPerc->setValue(l.value(QStringLiteral("COMISSAO")).toDouble());
    ui->cmbIdentificacao->setCurrentIndex(l.value(QStringLiteral("IDENTIFICACAO")).toInt() == 1 ? 1 : 0);
    ui->Observacao->setPlainText(l.value(QStringLiteral("OBSERVACAO")).toString());
    PMostraTributario(l.value(QStringLiteral("CARACTERISTICA_TRIBUTARIA")), l.value(QStringLiteral("REGIMETRIBUTARIO")),
                      l.value(QStringLiteral("DETALHE_REGIME")));
    const QString codigo = textoLinha(l, "CODFORNEC");
    PCarregaContasFiliais(codigo);
    PCarregaContatos(codigo);
    PMarcaLinhasFornecedor(codigo);
    m_historico->setModo(m_modo);
    m_historico->PMostraHistorico(codigo);
    m_historico->PCarregaFiliaisCredito();
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  const bool navega = m_modo == u"C" || m_modo == u"P";
  ui->BtAnterior->setEnabled(navega);
  ui->BtProximo->setEnabled(navega);
  m_historico->PHabilitaRodapeCredito(navega);
  if (navega) PHabilitaAlteraExclui();
}

void TFCdForne::PHabilitaAlteraExclui()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(kTelaFornecedor);
  ui->BtAlt->setEnabled(nivel == u"3" || nivel == u"2");
  ui->BtExc->setEnabled(nivel == u"3");
  bool offline = false;
  try {
    TTratamentoOffline t(cnFornecedores(), true);
    offline = t.FConexaoServidorAtiva() && !t.FBancoServidor();
  } catch (const EErro&) {
  }
  if (!offline) return;
  if (m_parametros.CodFornecEmp != u"S") {
    ui->BtAlt->setEnabled(false);
    ui->BtExc->setEnabled(false);
    if (m_modo == u"E") {
      alertaFornecedor(QStringLiteral("Não é possível excluir este fornecedor pois existe integração offline e o mesmo só "
                                      "poderá ser excluído no servidor."));
      ui->BtCancelar->click();
    }
  } else if (!ui->CodFornec->text().startsWith(EmpresaAtual.trimmed())) {
    ui->BtExc->setEnabled(false);
    if (m_modo == u"E") {
      alertaFornecedor(QStringLiteral("Não é possível excluir este fornecedor pois o mesmo não pertence a esta filial."));
      ui->BtCancelar->click();
    }
  }
}

// ------------------------------------------------------------------ search list

void TFCdForne::BtPesqClick()
{
  setStatus(QStringLiteral("Pesquisa"));
  setDica(QStringLiteral("P/ selecionar Tecle <ENTER>, ou dê um duplo click."));
  m_resultado->fecha();
  VTabelaPesquisa = QStringLiteral("FORNECE");
  {
    TConsulta configuracao(dbFornecedores());
    PConfiguraColunasPesquisa(&configuracao, m_resultado, ui->GridFornecedor);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq,
                                                    ui->BtLista, ui->BtProcura, ui->BtEtiqueta, ui->BtSair,
                                                    ui->BtAnterior, ui->BtProximo, ui->btnVideoTrei})
    w->hide();
  POcultaCampos();
  ui->BtVoltar->show();
  ui->BtVoltar->setEnabled(true);
  m_modo = QStringLiteral("P");
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbNomeFornec, ui->GridFornecedor, ui->cbCampoPesq,
                                                    ui->BtLocalizar, ui->EdPesquisa, ui->CkContendo})
    w->show();
  ui->cbCampoPesq->setCurrentIndex(0);
  ui->EdPesquisa->clear();
  ui->BtOk->setEnabled(false);
  ui->BtCancelar->setEnabled(false);
  TMessageUtil::PFoco(ui->EdPesquisa);
}

void TFCdForne::BtLocalizarClick()
{
  const bool fantasia = ui->cbCampoPesq->currentIndex() == 1;
  const bool contendo = ui->CkContendo->isChecked();
  const QString texto = ui->EdPesquisa->text();
  QString parametro;
  if (fantasia) parametro = contendo ? QLatin1Char('%') + texto.left(38) + QLatin1Char('%') : texto.left(39) + QLatin1Char('%');
  else parametro = contendo ? QLatin1Char('%') + texto.left(48) + QLatin1Char('%') : texto.left(49) + QLatin1Char('%');
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral("SELECT * FROM FORNECE\n") +
             (fantasia ? QStringLiteral("WHERE UPPER(NOMEFANTASIA) LIKE :PNOME\n") : QStringLiteral("WHERE UPPER(NOME) LIKE :PNOME\n")) +
             QStringLiteral("ORDER BY NOME"));
    q.ParamByName(QStringLiteral("PNOME")).setAsString(parametro);
    q.Open();
    m_resultado->carrega(q);
    VTabelaPesquisa = QStringLiteral("FORNECE");
    TConsulta configuracao(dbFornecedores());
    PAplicaDecimaisTabela(&configuracao, m_resultado);
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  const bool temLinhas = m_modo == u"P" && !m_resultado->IsEmpty();
  ui->BtOk->setEnabled(temLinhas);
  ui->BtCancelar->setEnabled(temLinhas);
  if (!m_resultado->IsEmpty()) ui->GridFornecedor->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->GridFornecedor);
}

void TFCdForne::PesquisaClick()
{
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  if (usuario != u"MESTRE" && usuario != u"ADMIN") {
    alertaFornecedor(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
  } else {
    VTabelaPesquisa = QStringLiteral("FORNECE");
    TFConfPesq::PAbre();
    m_resultado->fecha();
    TConsulta configuracao(dbFornecedores());
    PConfiguraColunasPesquisa(&configuracao, m_resultado, ui->GridFornecedor);
  }
  if (ui->EdPesquisa->isVisible() && ui->EdPesquisa->isEnabled()) TMessageUtil::PFoco(ui->EdPesquisa);
}

void TFCdForne::PSelecionaPesquisa()
{
  const int linha = ui->GridFornecedor->registroAtual();
  if (m_resultado->IsEmpty() || linha < 0 || linha >= m_resultado->RecordCount()) return;
  const QString codigo = m_resultado->valor(linha, QStringLiteral("CODFORNEC")).toString();
  try {
    if (!MontaSqlFornece(codigo, {}, {})) return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  setStatus(QStringLiteral("Consulta"));
  setDica({});
  PMostraCampos();
  ui->BtVoltar->hide();
  PDesabilitaCampos();
  m_modo = QStringLiteral("P");
  PMostraDados();
  ui->BtOk->setEnabled(false);
  ui->BtCancelar->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq,
                                                    ui->BtSair, ui->BtAnterior, ui->BtProximo})
    w->show();
  for (QPushButton* b : {ui->BtLista, ui->BtProcura, ui->BtEtiqueta}) b->setVisible(bool(abreSelecaoFornecedores()));
  PHabilitaAlteraExclui();
  for (QPushButton* b : {ui->BtInc, ui->BtPesq, ui->BtLista, ui->BtProcura, ui->BtEtiqueta, ui->BtCons})
    b->setEnabled(false);
  m_carregado = true;
  TMessageUtil::PFoco(ui->BtCancelar);
  ui->Paginas->setCurrentWidget(ui->TabDados);
}

void TFCdForne::BtVoltarClick()
{
  setStatus({});
  setDica({});
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq,
                                                    ui->BtSair, ui->BtAnterior, ui->BtProximo})
    w->show();
  for (QPushButton* b : {ui->BtLista, ui->BtProcura, ui->BtEtiqueta}) b->setVisible(bool(abreSelecaoFornecedores()));
  ui->BtVoltar->hide();
  PMostraCampos();
  PVoltaAoInicio();
}

void TFCdForne::PMostraCampos()
{
  ui->Paginas->show();
  ui->PainelNome->show();
  ui->btnVideoTrei->show();
  ui->BtImportar->show();
  for (QLabel* l : {ui->LbCampoLivre1, ui->LbCampoLivre2}) l->setVisible(!l->text().trimmed().isEmpty());
  ui->CampoLivre1->setVisible(!m_campoLivre1.isEmpty());
  ui->CampoLivre2->setVisible(!m_campoLivre2.isEmpty());
  PAjustaCamposModulo();
}

void TFCdForne::POcultaCampos()
{
  ui->Paginas->hide();
  ui->PainelNome->hide();
  ui->BtImportar->hide();
  PAjustaCamposModulo();
}

void TFCdForne::PAjustaCamposModulo()
{
  const bool contas = SistemaAtual != u"RNF";
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbContaCx, ui->ContaCx, ui->MostraCx, ui->LbContaRedu,
                                                    ui->ContaRedu, ui->MostraCtCtBred})
    w->setVisible(contas);
  ui->BtIncContaCx->setVisible(contas && TCatalogoJanelas::existe(QStringLiteral("CadPContas")));
  ui->BtIncCtContabil->setVisible(contas && TCatalogoJanelas::existe(QStringLiteral("CadCtCtb")));
  const bool pesquisa = m_modo == u"P" && !ui->Paginas->isVisible();
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbNomeFornec, ui->GridFornecedor, ui->cbCampoPesq,
                                                    ui->EdPesquisa, ui->BtLocalizar, ui->CkContendo})
    w->setVisible(pesquisa);
}

// ------------------------------------------------------------------ previous and next

void TFCdForne::PNavega(bool proximo)
{
  QString codigo;
  try {
    TConsulta q(cnFornecedores());
    if (m_modo == u"C") {
      q.setSQL(proximo ? QStringLiteral("Select Min(CodFornec) From Fornece Where CodFornec > :PCodFornec "
                                        "And Not CodFornec Like 'F%'")
                       : QStringLiteral("Select Max(CodFornec) From Fornece Where CodFornec < :PCodFornec "
                                        "And Not CodFornec Like 'F%'"));
      q.ParamByName(QStringLiteral("PCodFornec")).setAsString(ui->CodFornec->text());
    } else {
      q.setSQL(QStringLiteral("Select CodFornec From Fornece Where Nome = (Select %1(Nome) From Fornece "
                              "Where Nome %2 :PNome And Not CodFornec Like 'F%')")
                 .arg(proximo ? QStringLiteral("Min") : QStringLiteral("Max"), proximo ? QStringLiteral(">") : QStringLiteral("<")));
      q.ParamByName(QStringLiteral("PNome")).setAsString(ui->Nome->text());
    }
    q.Open();
    if (!q.IsEmpty()) codigo = q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  if (codigo.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          proximo ? QStringLiteral("Próximo fornecedor não encontrado.")
                                  : QStringLiteral("Fornecedor anterior não encontrado."));
    return;
  }
  m_codigoPendente = codigo;
  PMostraDados();
}

void TFCdForne::BtAnteriorClick() { PNavega(false); }
void TFCdForne::BtProximoClick() { PNavega(true); }

// ------------------------------------------------------------------ checks

TDadosCadFornecedor TFCdForne::FDadosDigitados() const
{
  TDadosCadFornecedor d;
  d.Modo = m_modo;
  d.CodigoHabilitado = ui->CodFornec->isEnabled();
  d.CgcCpfHabilitado = ui->CGCCPF->isEnabled();
  d.Codigo = ui->CodFornec->text().trimmed();
  d.Nome = ui->Nome->text();
  d.NomeFantasia = ui->NomeFantasia->text();
  d.Tipo = ui->CodTipo->text().trimmed();
  d.Endereco = ui->Endereco->text().trimmed();
  d.Numero = ui->Numero->text().trimmed();
  d.Estado = ui->Estado->text().trimmed();
  d.Cidade = ui->CodCidade->text().trimmed();
  d.Cep = ui->Cep->text();
  d.TipoPessoa = ui->CodTipoPes->text().trimmed();
  d.CgcCpf = ui->CGCCPF->text();
  d.InscEstadual = ui->InscEst->text().trimmed();
  d.TipoFornecedor = ui->TipoFornec->text().trimmed();
  d.Bairro = ui->Bairro->text();
  d.Email = ui->EMail->text();
  for (const TContatoFornecedor& k : FContatosDigitados()) d.Contatos << k.nome;
  return d;
}

QWidget* TFCdForne::FControleDoCampo(TCampoFornecedor campo) const
{
  using C = TCampoFornecedor;
  switch (campo) {
  case C::Codigo: return ui->CodFornec;
  case C::Nome: return ui->Nome;
  case C::NomeFantasia: return ui->NomeFantasia;
  case C::Tipo: return ui->CodTipo;
  case C::Endereco: return ui->Endereco;
  case C::Numero: return ui->Numero;
  case C::Estado: return ui->Estado;
  case C::Cidade: return ui->CodCidade;
  case C::Cep: return ui->Cep;
  case C::TipoPessoa: return ui->CodTipoPes;
  case C::CgcCpf: return ui->CGCCPF;
  case C::InscEstadual: return ui->InscEst;
  case C::TipoFornecedor: return ui->TipoFornec;
  case C::Bairro: return ui->Bairro;
  case C::Email: return ui->EMail;
  default: return nullptr;
  }
}

// Writes back what the checks adjusted, shows the warnings met and, for a
// refusal, its message, empties the field where the check says so and puts
// the focus on it.
void TFCdForne::PAplicaResultado(const TResultadoCadFornecedor& r, const TDadosCadFornecedor& d)
{
  if (d.Codigo != ui->CodFornec->text().trimmed() && !d.Codigo.isEmpty()) ui->CodFornec->setText(d.Codigo);
  if (d.Tipo != ui->CodTipo->text().trimmed()) ui->CodTipo->setText(d.Tipo);
  if (d.Cidade != ui->CodCidade->text().trimmed()) ui->CodCidade->setText(d.Cidade);
  if (d.InscEstadual != ui->InscEst->text().trimmed()) ui->InscEst->setText(d.InscEstadual);
  if (d.Estado != ui->Estado->text().trimmed()) ui->Estado->setText(d.Estado);
  if (d.TipoPessoa != ui->CodTipoPes->text().trimmed() && !d.TipoPessoa.isEmpty()) {
    ui->CodTipoPes->setText(d.TipoPessoa);
    PMascaraCgcCpf(d.TipoPessoa, true);
  }
  if (d.CgcCpf.isEmpty() && d.CgcCpfHabilitado) ui->CGCCPF->clear();
  for (const QString& aviso : r.Avisos) {
    if (aviso.startsWith(QStringLiteral("CNPJ já informado")))
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Alerta"), aviso);
    else
      alertaFornecedor(aviso);
  }
  if (r.Situacao != TResultadoCadFornecedor::Recusado) return;
  const QString titulo = r.Titulo.isEmpty() ? QStringLiteral("Alerta") : r.Titulo;
  // A CNPJ/CPF already used is told with the information icon, whatever the title.
  const bool informacao = titulo == u"Informação" || r.Mensagem.endsWith(QStringLiteral(" já informado."));
  TMessageUtil::PMostra(informacao ? TTipoMensagem::Informacao : TTipoMensagem::Alerta, titulo, r.Mensagem);
  QWidget* controle = FControleDoCampo(r.Campo);
  if (auto* e = qobject_cast<QLineEdit*>(controle); e && r.EsvaziarCampo) e->clear();
  if (r.Campo == TCampoFornecedor::Cidade) ui->MostraCidade->setKeyValue({});
  if (r.Campo == TCampoFornecedor::TipoFornecedor) ui->MostraTipoFornec->setCurrentIndex(-1);
  if (r.Campo == TCampoFornecedor::Contatos) {
    // The name of the row under the cursor goes, so that it is typed again.
    QTableWidget* c = ui->GridContatos;
    const int linha = c->currentRow() >= 0 ? c->currentRow() : c->rowCount() - 1;
    if (linha >= 0 && c->item(linha, 0)) c->item(linha, 0)->setText({});
    if (linha >= 0) c->setCurrentCell(linha, 0);
    ui->Paginas->setCurrentWidget(ui->TabContatos);
    TMessageUtil::PFoco(c);
    return;
  }
  ui->Paginas->setCurrentWidget(ui->TabDados);
  if (controle) TMessageUtil::PFoco(controle);
}

bool TFCdForne::FValidaCampo(TCampoFornecedor campo, QStringList* avisos)
{
  TDadosCadFornecedor d = FDadosDigitados();
  TResultadoCadFornecedor r;
  try {
    r = TFornecedorBO(cnFornecedores()).VerificarCampo(campo, d, m_parametros);
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return false;
  }
  PAplicaResultado(r, d);
  if (avisos) *avisos = r.Avisos;
  return r.Situacao != TResultadoCadFornecedor::Recusado;
}

bool TFCdForne::FValidaCodigo()
{
  if (!ui->CodFornec->isEnabled()) return true;
  TDadosCadFornecedor d = FDadosDigitados();
  TResultadoCadFornecedor r;
  bool achou = false;
  try {
    r = TFornecedorBO(cnFornecedores()).VerificarCampo(TCampoFornecedor::Codigo, d, m_parametros);
    if (r.Situacao != TResultadoCadFornecedor::Recusado && m_modo != u"I") achou = MontaSqlFornece(d.Codigo, {}, {});
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return false;
  }
  PAplicaResultado(r, d);
  if (r.Situacao == TResultadoCadFornecedor::Recusado) return false;
  const bool digitados = m_parametros.CodFornecEmp == u"M";
  if (m_modo == u"I") {
    if (!d.CodigoHabilitado) ui->CodFornec->setEnabled(false);
    return true;
  }
  if (!achou) return false;
  const bool nomeVazio = ui->Nome->text().trimmed().isEmpty();
  if (m_modo == u"A") {
    if (digitados ? (!ui->BtOk->hasFocus() || m_recarregaCodigo == u"S") : nomeVazio) PMostraDados();
    m_recarregaCodigo = QStringLiteral("N");
    PHabilitaCampos();
    ui->CodFornec->setEnabled(false);
    TMessageUtil::PFoco(ui->Nome);
    return digitados;
  }
  if (m_modo == u"E") {
    PMostraDados();
    PExcluiFornecedor();
    return false;
  }
  if (m_modo == u"C") {
    if (nomeVazio) PMostraDados();
    m_carregado = true;
    ui->BtOk->setEnabled(false);
    PHabilitaAlteraExclui();
    PDesabilitaCampos();
    ui->Observacao->setEnabled(true);
    ui->Observacao->setReadOnly(true);
    TMessageUtil::PFoco(ui->BtCancelar);
    return digitados;
  }
  return true;
}

// The CNPJ/CPF search (modes A, C and E) or the CNPJ/CPF check, then the
// customer with the same CNPJ/CPF.
bool TFCdForne::FValidaCNPJCPF()
{
  if (m_buscaCgcArmada && m_modo != u"I") {
    const QString digitos = FDigitosCgcCpf();
    if (digitos.isEmpty()) {
      alertaFornecedor(QStringLiteral("CNPJ/CPF não pode ficar em branco."));
      TMessageUtil::PFoco(ui->CGCCPF);
      return false;
    }
    bool achou = false;
    try {
      achou = MontaSqlFornece({}, digitos, {});
    } catch (const EErro& e) {
      TMessageUtil::FErro(mensagemErroFornecedor(e));
      return false;
    }
    if (!achou) {
      alertaFornecedor(QStringLiteral("Fornecedor não cadastrado."));
      ui->CGCCPF->clear();
      ui->CodTipoPes->clear();
      TMessageUtil::PFoco(ui->CGCCPF);
      return false;
    }
    m_buscaCgcArmada = false;
    PMostraAchadoNaBusca(ui->CGCCPF);
    return false;
  }
  if (!FValidaCampo(TCampoFornecedor::CgcCpf)) return false;
  // Without a person kind there is no mask: an empty field is left only by "Ok".
  if (ui->CGCCPF->isEnabled() && ui->CGCCPF->inputMask().isEmpty() && ui->CGCCPF->text().trimmed().isEmpty()
      && !ui->BtOk->hasFocus()) {
    alertaFornecedor(QStringLiteral("CNPJ/CPF não pode ficar em branco."));
    TMessageUtil::PFoco(ui->CGCCPF);
    return false;
  }
  return FPerguntaClienteDoCgcCpf();
}

// A customer with the CNPJ/CPF just checked may be linked to the supplier.
bool TFCdForne::FPerguntaClienteDoCgcCpf()
{
  const QString digitos = FDigitosCgcCpf();
  m_digitosUltimaVerificacao = digitos;
  if (digitos.isEmpty()) return true;
  QString cliente;
  try {
    cliente = FBuscaValorCampo(QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), cnFornecedores(),
                               QStringLiteral("CGCCPF = :CGCCPF"), {{QStringLiteral("CGCCPF"), digitos}})
                .trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return false;
  }
  m_clienteDoCgcCpf = cliente;
  if (!cliente.isEmpty() && ui->CodCliente->text().trimmed().isEmpty() && ui->CodCliente->isEnabled()) {
    if (perguntaFornecedor(QStringLiteral("Confirmação"),
                           QStringLiteral("Existe um cliente com esse CPF/CNPJ. Deseja fazer a amarração entre o "
                                          "fornecedor que está sendo cadastrado e o cliente?"),
                           false)) {
      m_vinculoAceito = true;
      ui->CodCliente->setText(cliente);
      return FValidaCliente();
    } else {
      m_vinculoAceito = false;
    }
  }
  return true;
}

bool TFCdForne::FBuscaNomeFantasia()
{
  if (!FValidaCampo(TCampoFornecedor::NomeFantasia)) return false;
  bool achou = false;
  try {
    achou = MontaSqlFornece({}, {}, ui->NomeFantasia->text());
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return false;
  }
  if (!achou) {
    alertaFornecedor(QStringLiteral("Fornecedor não cadastrado com este nome fantasia."));
    ui->NomeFantasia->clear();
    TMessageUtil::PFoco(ui->NomeFantasia);
    return false;
  }
  m_buscaFantasiaArmada = false;
  PMostraAchadoNaBusca(ui->NomeFantasia);
  return true;
}

// A supplier found by the CNPJ/CPF or trade-name search: shown read-only in
// consultation (the searched field closed), otherwise the mode starts again on it.
void TFCdForne::PMostraAchadoNaBusca(QWidget* campoBuscado)
{
  m_carregado = true;
  PMostraDados();
  if (m_modo == u"C") {
    campoBuscado->setEnabled(false);
    ui->BtOk->setEnabled(false);
    PHabilitaAlteraExclui();
    TMessageUtil::PFoco(ui->BtCancelar);
  } else {
    PIniciaModo();
  }
}

bool TFCdForne::FValidaContaContabil()
{
  if (!ui->ContaRedu->isEnabled() || !ui->ContaRedu->isVisible()) return true;
  const QString conta = ui->ContaRedu->text().trimmed();
  auto recusa = [this](const QString& m, bool informacao) {
    TMessageUtil::PMostra(informacao ? TTipoMensagem::Informacao : TTipoMensagem::Alerta,
                          informacao ? QStringLiteral("Informação") : QStringLiteral("Alerta"), m);
    ui->ContaRedu->clear();
    ui->MostraCtCtBred->setKeyValue({});
    if (!informacao) ui->Paginas->setCurrentWidget(ui->TabDados);
    TMessageUtil::PFoco(ui->ContaRedu);
    return false;
  };
  if (conta.isEmpty()) {
    if (ui->MostraCtCtBred->hasFocus()) return true;
    return recusa(QStringLiteral("Conta contábil não pode ficar em branco."), false);
  }
  bool numero = false;
  const int reduzida = conta.toInt(&numero);
  if (!numero) return recusa(QStringLiteral("Conta inválida (caracteres não numéricos)."), true);
  PReabreContasContabeis();
  ui->MostraCtCtBred->setKeyValue(reduzida);
  if (ui->MostraCtCtBred->currentIndex() < 0) return recusa(QStringLiteral("Conta não cadastrada."), false);
  return true;
}

bool TFCdForne::FValidaContaCaixa()
{
  if (!ui->ContaCx->isEnabled() || !ui->ContaCx->isVisible()) return true;
  const QString conta = FSomenteNumeros(ui->ContaCx->text());
  if (conta.isEmpty()) return true;
  PAbreContasCaixa();
  ui->MostraCx->setKeyValue(conta);
  if (ui->MostraCx->currentIndex() >= 0) return true;
  alertaFornecedor(QStringLiteral("Conta caixa inválida."));
  ui->ContaCx->clear();
  ui->MostraCx->setKeyValue({});
  TMessageUtil::PFoco(ui->ContaCx);
  return false;
}

// The customer of the customer field: it must exist; one with another
// CNPJ/CPF only after the user's yes. The link itself is written by the save.
bool TFCdForne::FValidaCliente(bool comEnter)
{
  if (!ui->CodCliente->isEnabled()) return true;
  if (comEnter && ui->CodCliente->text().trimmed().isEmpty() && !FPesqCliente) {
    if (TFPesqCliente::FPesquisa()) {
      ui->CodCliente->setText(VCodClientePesq.trimmed());
      ui->MostraCliente->setText(VNomeClientePesq.trimmed());
    } else {
      TMessageUtil::PFoco(ui->CodCliente);
    }
  }
  QString codigo = ui->CodCliente->text().trimmed();
  if (codigo.isEmpty()) return true;
  codigo = FZeroEsquerda(codigo, 8);
  ui->CodCliente->setText(codigo);
  QString nome, cgc;
  bool existe = false;
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral("Select * From Cliente\nWhere CodCliente =:PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo);
    q.Open();
    existe = !q.IsEmpty();
    if (existe) {
      nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
      cgc = q.FieldByName(QStringLiteral("CGCCPF")).AsString();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return false;
  }
  if (!existe) {
    alertaFornecedor(QStringLiteral("Cliente não cadastrado."));
    ui->CodCliente->clear();
    TMessageUtil::PFoco(ui->CodCliente);
    return false;
  }
  cgc.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  ui->MostraCliente->setText(nome);
  if (cgc.trimmed() != FDigitosCgcCpf()) {
    if (!perguntaFornecedor(QStringLiteral("Alerta"),
                            QStringLiteral("CNPJ/CPF do cliente difere do CNPJ/CPF do fornecedor.\rDeseja usá-lo mesmo assim?"),
                            false)) {
      ui->CodCliente->clear();
      ui->MostraCliente->clear();
      TMessageUtil::PFoco(ui->CodCliente);
      return false;
    }
  } else if (!cgc.trimmed().isEmpty() && !m_vinculoAceito) {
    // The same person: the link is agreed (the save writes it).
    if (perguntaFornecedor(QStringLiteral("Confirmação"),
                           QStringLiteral("O cliente digitado tem o mesmo CPF/CNPJ do fornecedor que está sendo alterado. "
                                          "Deseja fazer a amarração entre eles?"),
                           false))
      m_vinculoAceito = true;
  }
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  return true;
}

// "&Importar": the data of an existing customer copied into the fields.
void TFCdForne::PImportaCliente()
{
  const QString codigo = TFImportCliente::FEscolheCliente(this);
  if (codigo.isEmpty()) return;
  try {
    TConsulta q(dbFornecedores());
    q.setSQL(QStringLiteral(" Select * from Cliente \n Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(FZeroEsquerda(codigo, 8));
    q.Open();
    if (q.IsEmpty()) return;
    auto coluna = [&q](const char* nome) {
      TCampo* c = q.FindField(QString::fromLatin1(nome));
      return c ? c->AsString().trimmed() : QString();
    };
    ui->CodCliente->setText(coluna("CODCLIENTE"));
    ui->MostraCliente->setText(coluna("NOME"));
    ui->Nome->setText(coluna("NOME").left(ui->Nome->maxLength()));
    ui->NomeFantasia->setText(coluna("NOMEFANTASIA").left(ui->NomeFantasia->maxLength()));
    ui->Endereco->setText(coluna("ENDERECO"));
    ui->Bairro->setText(coluna("BAIRRO"));
    ui->Cep->setText(coluna("CEP"));
    ui->Estado->setText(coluna("ESTADO"));
    if (FExisteTabela(cnFornecedores(), QStringLiteral("COMPCLIE"))) {
      TConsulta n(cnFornecedores());
      n.setSQL(QStringLiteral(" Select EnderecoNfe, NumeroNfe, ComplementoNfe from CompClie Where CodCliente = :PCodCliente"));
      n.ParamByName(QStringLiteral("PCodCliente")).setAsString(FZeroEsquerda(codigo, 8));
      n.Open();
      if (!n.IsEmpty()) {
        QLineEdit* destinos[] = {ui->Endereco, ui->Numero, ui->Complemento};
        for (int i = 0; i < 3; ++i)
          if (!n.Fields(i).AsString().trimmed().isEmpty()) destinos[i]->setText(n.Fields(i).AsString().trimmed());
      }
    }
    PCarregaCidades(ui->Estado->text());
    ui->CodCidade->setText(coluna("CODCIDADE"));
    ui->MostraCidade->setKeyValue(ui->CodCidade->text().isEmpty() ? QVariant() : QVariant(ui->CodCidade->text()));
    ui->Fone->setText(FFormataTelefone(coluna("FONE")));
    ui->Fax->setText(FFormataTelefone(coluna("FAX")));
    ui->Celular->setText(FFormataTelefone(coluna("CELULAR")));
    const QString pessoa = coluna("PESSOA_FJ") == u"F" ? QStringLiteral("F") : QStringLiteral("J");
    ui->CodTipoPes->setText(pessoa);
    QString cgc = coluna("CGCCPF");
    cgc.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    ui->CGCCPF->setInputMask(pessoa == u"F" ? kMascaraCpf : kMascaraCnpj);
    ui->CGCCPF->setText(cgc.trimmed());
    ui->InscEst->setText(coluna("INSCEST"));
    ui->Contato->setText(coluna("CONTATO").left(ui->Contato->maxLength()));
    ui->HomePage->setText(coluna("HOMEPAGE").toLower());
    ui->EMail->setText(coluna("EMAIL").toLower());
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  TMessageUtil::PFoco(ui->CodTipo);
}

bool TFCdForne::FValidaTipoFornecedorSaida()
{
  if (!ui->TipoFornec->text().trimmed().isEmpty()) return FValidaCampo(TCampoFornecedor::TipoFornecedor);
  if (ui->BtOk->hasFocus()) return true;
  TMessageUtil::PFoco(ui->MostraTipoFornec);
  ui->MostraTipoFornec->showPopup();
  return false;
}

// ------------------------------------------------------------------ Ok

void TFCdForne::BtOkClick()
{
  if (m_modo == u"P") {
    PSelecionaPesquisa();
    return;
  }
  m_recarregaCodigo = QStringLiteral("N");
  ui->Paginas->setCurrentWidget(ui->TabDados);
  PLimpaEspacosEdits(this);
  PFechaListaContas();

  if (!FValidaCodigo()) return;
  if (m_modo == u"E") {
    if (m_carregado) PSelecionaPesquisa();
    else PIniciaModo();
    return;
  }
  if (m_modo == u"C") return;

  // The question about a customer with the same CNPJ/CPF closes the CNPJ/CPF
  // check, before the state registration and the steps that follow it.
  TDadosCadFornecedor d = FDadosDigitados();
  TResultadoCadFornecedor r;
  try {
    r = TFornecedorBO(cnFornecedores()).VerificarOk(d, m_parametros, [&](int passo) {
      TResultadoCadFornecedor ok;
      // The warnings gathered so far (CNPJ/CPF, a CNPJ already used, the
      // state registration) are shown before the step's own messages, and
      // what the checks adjusted goes back to the fields.
      TResultadoCadFornecedor ateAqui = ok;
      ateAqui.Avisos = d.Avisos;
      PAplicaResultado(ateAqui, d);
      d.Avisos.clear();
      bool passou = true;
      switch (passo) {
      case 11: passou = FPerguntaClienteDoCgcCpf(); break;
      case 13: passou = FValidaContaContabil(); break;
      case 14: passou = FValidaCliente(); break;
      case 15: passou = FValidaContaCaixa(); break;
      case 18: passou = FValidaContasFiliais(); break;
      case 21: passou = FValidaRegime(); break;
      default: break;
      }
      if (!passou) ok.Situacao = TResultadoCadFornecedor::Interrompido;
      return ok;
    });
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  if (r.Situacao == TResultadoCadFornecedor::Interrompido) return; // the step said why
  PAplicaResultado(r, d);
  if (!r.aprovado()) return;

  if (m_modo == u"I") PIncluiFornecedor();
  else if (m_modo == u"A") PAlteraFornecedor();
}

// ------------------------------------------------------------------ saving

TFornecedor TFCdForne::FFornecedorDosCampos() const
{
  TFornecedor f;
  f.SetCodfornec(ui->CodFornec->text().trimmed());
  f.SetAtivo(ui->Desativado->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
  f.SetNome(ui->Nome->text().trimmed());
  f.SetNomefantasia(ui->NomeFantasia->text().trimmed());
  f.SetCodtipo(ui->CodTipo->text().trimmed());
  f.SetEndereco(ui->Endereco->text().trimmed());
  f.SetComplemento(ui->Complemento->text().trimmed());
  f.SetNumero(ui->Numero->text().trimmed());
  f.SetBairro(ui->Bairro->text().trimmed());
  f.SetEstado(ui->Estado->text().trimmed());
  f.SetCodcidade(ui->CodCidade->text().trimmed());
  f.SetCep(FSomenteNumeros(ui->Cep->text()));
  f.SetFone(FSomenteNumeros(ui->Fone->text()));
  f.SetFax(FSomenteNumeros(ui->Fax->text()));
  f.SetCelular(FSomenteNumeros(ui->Celular->text()));
  f.SetPessoa_fj(ui->CodTipoPes->text().trimmed());
  f.SetCgccpf(FDigitosCgcCpf());
  f.SetInscest(ui->InscEst->text().trimmed());
  f.SetContato(ui->Contato->text().trimmed());
  f.SetHomepage(ui->HomePage->text().trimmed());
  f.SetEmail(ui->EMail->text().trimmed());
  f.SetInscmunicipal(ui->InscMun->text().trimmed());
  f.SetCampolivre1(ui->CampoLivre1->text().trimmed());
  f.SetCampolivre2(ui->CampoLivre2->text().trimmed());
  f.SetObservacao(ui->Observacao->toPlainText());
  f.SetCtctbred(ui->ContaRedu->text().trimmed());
  f.SetContacx(FSomenteNumeros(ui->ContaCx->text()));
  f.SetTipofornece(ui->TipoFornec->text().trimmed());
  f.SetComissao(ui->ComissaoPerc->Value());
  PTributarioDosCampos(f);
  f.SetCodcliente(ui->CodCliente->text().trimmed());
  return f;
}

// The supplier as typed, with its lists and what the customer link needs.
TGravacaoFornecedor TFCdForne::FGravacaoDosCampos() const
{
  TGravacaoFornecedor g;
  g.fornecedor = FFornecedorDosCampos();
  g.identificacao = ui->cmbIdentificacao->currentIndex() < 0 ? 0 : ui->cmbIdentificacao->currentIndex();
  g.clienteDoCgcCpf = m_clienteDoCgcCpf;
  g.vinculoAceito = m_vinculoAceito;
  g.comListas = true;
  g.contatos = FContatosDigitados();
  g.linhas = FLinhasMarcadas();
  g.contasFiliais = FContasFiliaisDigitadas();
  g.contasPorFilial = m_contasPorFilial;
  return g;
}

void TFCdForne::PIncluiFornecedor()
{
  TGravacaoFornecedor g = FGravacaoDosCampos();
  try {
    TFornecedorGravacao(dbFornecedores(), m_parametros, EmpresaAtual.trimmed(), m_usarLog == u"S").Incluir(g);
  } catch (const std::exception& e) {
    // Nothing was saved: the typed fields stay for another try.
    alertaFornecedor(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão do fornecedor : \r") +
                     mensagemErroFornecedor(e));
    return;
  }
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("O código do fornecedor ") + g.fornecedor.GetNome() + QStringLiteral(" é '") +
                          g.fornecedor.GetCodfornec() + QStringLiteral("'."));
  PIniciaModo();
}

void TFCdForne::PAlteraFornecedor()
{
  TGravacaoFornecedor g = FGravacaoDosCampos();
  try {
    TFornecedorGravacao(dbFornecedores(), m_parametros, EmpresaAtual.trimmed(), m_usarLog == u"S").Alterar(g);
  } catch (const std::exception& e) {
    // Nothing was saved: the edited fields stay for another try.
    alertaFornecedor(QStringLiteral("Atenção: Ocorreu um erro ao fazer a alteracão no fornecedor : \r") +
                     mensagemErroFornecedor(e));
    return;
  }
  if (m_carregado) {
    PVoltaAoInicio();
  } else {
    PIniciaModo();
  }
}

void TFCdForne::PExcluiFornecedor()
{
  const QString codigo = ui->CodFornec->text().trimmed();
  TFornecedorGravacao gravacao(dbFornecedores(), m_parametros, EmpresaAtual.trimmed(), m_usarLog == u"S");
  auto fim = [this] {
    if (m_carregado) PVoltaAoInicio();
    else PIniciaModo();
  };
  try {
    const QStringList clientes = gravacao.ClientesVinculados(codigo);
    if (!clientes.isEmpty()) {
      alertaFornecedor(TFornecedorGravacao::MensagemClientesVinculados(clientes));
      PVoltaAoInicio();
      return;
    }
    if (!TServicosJanelas::FNivelAcesso(kTelaFornecedor).contains(QLatin1Char('3'))) return;
    if (gravacao.VinculadoB2B(codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Não será permitido a exclusão pois o fornecedor está vinculado a um distribuidor B2B."));
      TMessageUtil::PFoco(ui->CodFornec);
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
    return;
  }
  if (!perguntaFornecedor(QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão deste fornecedor?"), false)) {
    fim();
    return;
  }
  try {
    const auto movimento = gravacao.PossuiMovimento(codigo);
    if (movimento == TFornecedorGravacao::TMovimento::Transportadora)
      alertaFornecedor(QStringLiteral("Este Fornecedor está vinculado ao cadastro de uma Transportadora.\r"
                                      "A exclusão do Fornecedor só poderá ocorrer se a Transportadora for excluída antes."));
    if (movimento != TFornecedorGravacao::TMovimento::Nenhum) {
      if (perguntaFornecedor(QStringLiteral("Confirmação"),
                             QStringLiteral("Existem movimentos para este fornecedor.\rDeseja desativá-lo?"), false)) {
        try {
          gravacao.Desativar(codigo);
        } catch (const std::exception& e) {
          alertaFornecedor(QStringLiteral("Atenção: Ocorreu um erro ao fazer com que o fornecedor fique desativado : \r") +
                           mensagemErroFornecedor(e));
        }
      }
    } else {
      try {
        gravacao.Excluir(codigo);
      } catch (const std::exception& e) {
        alertaFornecedor(QStringLiteral("Atenção: Ocorreu um erro ao fazer a exclusão do fornecedor : \r") +
                         mensagemErroFornecedor(e));
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(mensagemErroFornecedor(e));
  }
  fim();
}

// ------------------------------------------------------------------ keys

bool TFCdForne::clicaSeHabilitado(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

void TFCdForne::PTrataSaida(QWidget* deixado)
{
  using C = TCampoFornecedor;
  if (deixado == ui->CodFornec) FValidaCodigo();
  else if (deixado == ui->Nome) FValidaCampo(C::Nome);
  else if (deixado == ui->NomeFantasia) {
    if (m_buscaFantasiaArmada && m_modo != u"I") FBuscaNomeFantasia();
    else FValidaCampo(C::NomeFantasia);
  } else if (deixado == ui->CodTipo) FValidaCampo(C::Tipo);
  else if (deixado == ui->Endereco) FValidaCampo(C::Endereco);
  else if (deixado == ui->Numero) FValidaCampo(C::Numero);
  else if (deixado == ui->Estado) FValidaCampo(C::Estado);
  else if (deixado == ui->CodCidade) {
    // An empty code left with Enter goes into the city list, which drops down.
    if (!ui->CodCidade->text().trimmed().isEmpty() || !ui->MostraCidade->hasFocus()) FValidaCampo(C::Cidade);
  }
  else if (deixado == ui->Cep) {
    if (ui->Endereco->text().trimmed().isEmpty() && ui->Bairro->text().trimmed().isEmpty() &&
        ui->Estado->text().trimmed().isEmpty() && ui->CodCidade->text().trimmed().isEmpty())
      PBuscaCep();
    FValidaCampo(C::Cep);
  }
  else if (deixado == ui->CodTipoPes) {
    if (FValidaCampo(C::TipoPessoa)) {
      PMascaraCgcCpf(ui->CodTipoPes->text().trimmed(), true);
      if (ui->CGCCPF->isEnabled()) TMessageUtil::PFoco(ui->CGCCPF);
    }
  } else if (deixado == ui->CGCCPF) FValidaCNPJCPF();
  else if (deixado == ui->InscEst || deixado == ui->InscMun) {
    // A warning that lets the user go on leaves the focus going on with
    // Enter: sent back to the legal nature or the contact, the fields after
    // the registration could never be reached with Enter.
    FValidaCampo(C::InscEstadual);
  }
  else if (deixado == ui->ContaRedu) FValidaContaContabil();
  else if (deixado == ui->CodCliente) FValidaCliente(true);
  else if (deixado == ui->ContaCx) {
    // A cash account found sends the focus to the second free field.
    if (FValidaContaCaixa() && !FSomenteNumeros(ui->ContaCx->text()).isEmpty() && ui->CampoLivre2->isVisible()
        && ui->CampoLivre2->isEnabled())
      TMessageUtil::PFoco(ui->CampoLivre2);
  }
  else if (deixado == ui->TipoFornec) FValidaTipoFornecedorSaida();
  else if (deixado == ui->Bairro) FValidaCampo(C::Bairro);
  else if (deixado == ui->EMail && (m_modo == u"I" || m_modo == u"A")) FValidaCampo(C::Email);
}

bool TFCdForne::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (auto* b = qobject_cast<QAbstractButton*>(foco); b && isAncestorOf(b)) {
    if (b->isEnabled()) b->click();
    return true;
  }
  if (foco == ui->GridFornecedor) {
    PSelecionaPesquisa();
    return true;
  }
  if (foco == ui->EdPesquisa) {
    BtLocalizarClick();
    return true;
  }
  if (foco == ui->Observacao) return false;
  if (foco == ui->GridContatos || ui->GridContatos->isAncestorOf(foco)) {
    // A cell being edited is committed by its editor first.
    if (foco != ui->GridContatos) {
      QTimer::singleShot(0, this, [this] { PEnterContatos(); });
      return false;
    }
    PEnterContatos();
    return true;
  }
  if (foco == ui->GridContas || ui->GridContas->isAncestorOf(foco)) {
    if (foco != ui->GridContas) {
      QTimer::singleShot(0, this, [this] { PEnterContas(); });
      return false;
    }
    PEnterContas();
    return true;
  }
  if (foco == ui->ListaContas) {
    PEscolheContaDaLista();
    return true;
  }
  if (!TFrmBasico::FTeclaEnter()) return false;
  PTrataSaida(foco);
  // A coded field left with its code given goes past its list to the next
  // field; an empty code leaves the list focused (dropped down by itself).
  const std::pair<QLineEdit*, QComboBox*> listas[] = {{ui->TipoFornec, ui->MostraTipoFornec},
                                                      {ui->CodTipo, ui->MostraTipoFor},
                                                      {ui->CodCidade, ui->MostraCidade},
                                                      {ui->ContaRedu, ui->MostraCtCtBred},
                                                      {ui->ContaCx, ui->MostraCx}};
  for (const auto& [codigo, lista] : listas)
    if (foco == codigo && focusWidget() == lista && !lista->view()->isVisible() &&
        !(codigo == ui->ContaCx ? FSomenteNumeros(codigo->text()) : codigo->text().trimmed()).isEmpty())
      PMoveFoco(this, true);
  return true;
}

bool TFCdForne::FTeclaEsc()
{
  // A dropped-down list closes, and the code it was to fill is emptied for
  // the user to type again.
  const std::pair<QComboBox*, QLineEdit*> listas[] = {{ui->MostraTipoFor, ui->CodTipo},
                                                      {ui->MostraCidade, ui->CodCidade},
                                                      {ui->MostraTipoPes, ui->CodTipoPes},
                                                      {ui->MostraTipoFornec, ui->TipoFornec},
                                                      {ui->MostraCtCtBred, ui->ContaRedu},
                                                      {ui->MostraCx, ui->ContaCx}};
  for (const auto& [lista, codigo] : listas)
    if (lista->view()->isVisible()) {
      lista->hidePopup();
      codigo->clear();
      TMessageUtil::PFoco(codigo);
      return true;
    }
  if (focusWidget() == ui->Observacao) {
    PMoveFoco(this, false);
    return true;
  }
  if (ui->ListaContas->isVisible() && focusWidget() == ui->ListaContas) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    FTeclaDasListas(ui->ListaContas, &esc);
    return true;
  }
  if (ui->GrupoContas->isVisible()) {
    PFechaListaContas();
    return true;
  }
  if (ui->GridFornecedor->isVisible()) {
    BtVoltarClick();
    return true;
  }
  if (m_modo.isEmpty()) {
    close();
    return true;
  }
  if (!FConfirmaAbandono()) return true;
  PVoltaAoInicio();
  return true;
}

bool TFCdForne::FTeclaF2()
{
  // In a coded field F2 opens the register of its codes.
  const QWidget* foco = focusWidget();
  const std::pair<QWidget*, const char*> registros[] = {{ui->CodTipo, "CadTipFor"},
                                                        {ui->CodCidade, "CadCid"},
                                                        {ui->ContaRedu, "CadCtCtb"},
                                                        {ui->ContaCx, "CadPContas"}};
  for (const auto& [campo, chave] : registros)
    if (foco == campo) {
      if (TCatalogoJanelas::existe(QString::fromLatin1(chave))) PAbreJanelaCatalogo(QString::fromLatin1(chave));
      return true;
    }
  return clicaSeHabilitado(ui->BtInc);
}
bool TFCdForne::FTeclaF3() { return clicaSeHabilitado(ui->BtAlt); }
bool TFCdForne::FTeclaF4() { return clicaSeHabilitado(ui->BtExc); }
bool TFCdForne::FTeclaF6() { return clicaSeHabilitado(ui->BtLista); }
bool TFCdForne::FTeclaF7() { return clicaSeHabilitado(ui->BtProcura); }
bool TFCdForne::FTeclaF8() { return clicaSeHabilitado(ui->BtPesq); }

bool TFCdForne::FTeclaF5()
{
  if (m_modo.isEmpty()) return clicaSeHabilitado(ui->BtCons);
  if ((m_modo == u"A" || m_modo == u"E" || m_modo == u"C") && !m_carregado) {
    PCicloBusca();
    return true;
  }
  return false;
}

bool TFCdForne::FTeclaF11()
{
  if (!ui->Endereco->isEnabled()) return false;
  PPesquisaEndereco();
  return true;
}

bool TFCdForne::FTeclaF12()
{
  if (!ui->btListarContas->isVisible() || !ui->btListarContas->isEnabled()) return false;
  ui->btListarContas->click();
  return true;
}

bool TFCdForne::FTeclaF9()
{
  if (m_modo != u"I") return false;
  TMessageUtil::PFoco(ui->Cep);
  return true;
}

// Code, then CNPJ/CPF, then trade name, then the code again.
void TFCdForne::PCicloBusca()
{
  if (ui->CodFornec->isEnabled()) {
    ui->CodFornec->setEnabled(false);
    ui->NomeFantasia->setEnabled(false);
    ui->CGCCPF->setInputMask({});
    ui->CGCCPF->setMaxLength(14);
    ui->CGCCPF->setEnabled(true);
    TMessageUtil::PFoco(ui->CGCCPF);
    m_buscaCgcArmada = true;
    setDica(QStringLiteral("Para procurar pelo Nome Fantasia aperte F5"));
  } else if (ui->CGCCPF->isEnabled()) {
    ui->CGCCPF->setEnabled(false);
    ui->NomeFantasia->setEnabled(true);
    TMessageUtil::PFoco(ui->NomeFantasia);
    m_buscaFantasiaArmada = true;
    setDica(QStringLiteral("Para procurar pelo Código aperte F5"));
  } else {
    ui->NomeFantasia->setEnabled(false);
    ui->CGCCPF->setEnabled(false);
    ui->CodFornec->setEnabled(true);
    TMessageUtil::PFoco(ui->CodFornec);
    m_buscaCgcArmada = m_buscaFantasiaArmada = false;
    setDica(QStringLiteral("Para procurar pelo CNPJ/CPF aperte F5"));
  }
}

// ------------------------------------------------------------------ events

bool TFCdForne::eventFilter(QObject* alvo, QEvent* evento)
{
  const auto tipo = evento->type();
  if (tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    // The legal-nature list is a plain combo: its Esc is taken here.
    QWidget* lista = ui->MostraTipoFornec->view();
    auto* w = qobject_cast<QWidget*>(alvo);
    if (w && (w == lista || w == lista->window() || lista->isAncestorOf(w))) {
      ui->MostraTipoFornec->hidePopup();
      ui->TipoFornec->clear();
      TMessageUtil::PFoco(ui->TipoFornec);
      return true;
    }
  }
  if (tipo == QEvent::KeyPress && (alvo == ui->GridContatos || alvo == ui->GridContas || alvo == ui->ListaContas)
      && FTeclaDasListas(alvo, static_cast<QKeyEvent*>(evento)))
    return true;
  if (tipo == QEvent::FocusOut && alvo == ui->GridContatos && (m_modo == u"I" || m_modo == u"A")) {
    QTimer::singleShot(0, this, [this] {
      QWidget* f = focusWidget();
      if (f && f != ui->GridContatos && !ui->GridContatos->isAncestorOf(f)) FSaiContatos();
    });
  }
  if (tipo == QEvent::FocusIn && (alvo == ui->cmbCtbr || alvo == ui->cmbRegime || alvo == ui->cmbDetalhe)) {
    // The tax lists drop down as they are entered (not when their own list
    // gives the focus back or the window is activated again).
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
      QPointer<QComboBox> lista = static_cast<QComboBox*>(alvo);
      QTimer::singleShot(0, this, [lista] {
        if (lista && lista->hasFocus() && lista->isEnabled() && !lista->view()->isVisible()) lista->showPopup();
      });
    }
  }
  if (tipo == QEvent::FocusIn) {
    if (alvo == ui->CodTipo)
      setDica(QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Tipo de Fornecedor."));
    else if (alvo == ui->ContaRedu)
      setDica(QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma Conta Contábil."));
    else if (alvo == ui->ContaCx)
      setDica(QStringLiteral("Clique no botão ao lado para incluir uma Conta Caixa."));
    else if (alvo == ui->Endereco) {
      m_dicaGuardada = dicaTexto();
      setDica(QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"));
    } else if (alvo == ui->CGCCPF && m_buscaCgcArmada) {
      if (m_modo == u"C") setDica(QStringLiteral("Informe o CNPJ/CPF."));
    } else if (alvo == ui->CGCCPF && ui->CGCCPF->isEnabled()) {
      // The mask follows the person kind: none without one.
      PMascaraCgcCpf(ui->CodTipoPes->text().trimmed(), true);
    }
    else if ((alvo == ui->CodCidade || alvo == ui->MostraCidade) && !FVerificaEstadoDaCidade())
      return true;
  }
  if (tipo == QEvent::FocusOut && alvo == ui->Endereco) setDica(m_dicaGuardada);
  if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
    if (alvo == ui->Fone || alvo == ui->Fax || alvo == ui->Celular) {
      auto* e = static_cast<QLineEdit*>(alvo);
      e->setText(tipo == QEvent::FocusIn ? FExtraiDigitos(e->text()) : FFormataTelefone(e->text()));
    } else if (alvo == ui->Observacao) {
      ui->LbParaSair->setVisible(tipo == QEvent::FocusIn && ui->Observacao->isEnabled());
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// The city needs a registered state first.
bool TFCdForne::FVerificaEstadoDaCidade()
{
  const QString estado = ui->Estado->text().trimmed();
  QString mensagem;
  if (estado.isEmpty()) {
    mensagem = QStringLiteral("O estado não pode ficar em branco.");
  } else {
    try {
      if (FBuscaValorCampo(QStringLiteral("ESTADOS"), QStringLiteral("ESTADO"), cnFornecedores(),
                           QStringLiteral("ESTADO = :PESTADO"), {{QStringLiteral("PESTADO"), estado}})
            .isEmpty())
        mensagem = QStringLiteral("O estado não está cadastrado.");
    } catch (const EErro& e) {
      mensagem = mensagemErroFornecedor(e);
    }
  }
  if (mensagem.isEmpty()) {
    setDica(QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma cidade."));
    return true;
  }
  // After the focus event: the message and the way back to the state.
  QTimer::singleShot(0, this, [this, mensagem, vazio = estado.isEmpty()] {
    // Unless a check of the field just left already took the focus away.
    if (focusWidget() != ui->CodCidade && focusWidget() != ui->MostraCidade) return;
    alertaFornecedor(mensagem);
    if (!vazio) ui->Estado->clear();
    TMessageUtil::PFoco(ui->Estado);
  });
  return false;
}

void TFCdForne::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento); // reports the caption to usage analytics
  PAjustaCamposModulo();
  // Where the registers go (on a small screen the main window scrolls the
  // whole form inside the work area).
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TFCdForne::paintEvent(QPaintEvent* evento)
{
  TFrmBasico::paintEvent(evento);
  if (!m_primeiraPintura) return;
  m_primeiraPintura = false;
  if (m_integraWeb != u"S") return;
  QTimer::singleShot(0, this, [this] {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Função indisponível neste módulo\rFavor utilizar o módulo QuorvaneWEB."));
    m_fechando = true;
    close();
  });
}

void TFCdForne::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_modo.isEmpty()) PHabilitaBotoes();
}

void TFCdForne::btnVideoTreiClick()
{
  try {
    const QString url = FUrlVideoTreinamento(cnFornecedores(), QStringLiteral("CADFORNE")).trimmed();
    if (url.isEmpty()) return;
    if (!FAbreVideoTreinamento(cnFornecedores(), QStringLiteral("CADFORNE")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    alertaFornecedor(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}
