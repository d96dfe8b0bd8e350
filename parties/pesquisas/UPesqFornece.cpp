#include "parties/pesquisas/UPesqFornece.h"
#include "ui_UPesqFornece.h"
#include "parties/pesquisas/UConfigLocalPesquisa.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QAction>
#include <QGuiApplication>
#include <QScreen>

QString VCodFornecPesq;
QString VNomeFornecPesq;
TFPesqFornece* FPesqFornece = nullptr;

namespace {
const QString kChavePesqFornece = QStringLiteral("COMBOFORNECE");
const QString kSecaoPesqFornece = QStringLiteral("FPesqFornece");
const QString kChaveTipoPesqFornece = QStringLiteral("ProcurarFornecedorPor");

TTipoPesqFornece tipoPesqForneceDoIndice(int indice)
{
  switch (indice) {
  case 1: return TTipoPesqFornece::NomeFantasia;
  case 2: return TTipoPesqFornece::CnpjCpf;
  default: return TTipoPesqFornece::Nome;
  }
}

std::function<void()>& abreConfiguracaoPesqFornece()
{
  static std::function<void()> abre = &TFConfPesq::PAbre;
  return abre;
}

} // namespace

TFPesqFornece::TFPesqFornece(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFPesqFornece>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  ui->Grade->setDados(m_dados);
  ui->Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->Grade->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // The text is typed in capitals.
  connect(ui->Texto, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString maiusculas = t.toUpper();
    if (maiusculas == t) return;
    const int cursor = ui->Texto->cursorPosition();
    ui->Texto->setText(maiusculas);
    ui->Texto->setCursorPosition(cursor);
  });
  connect(ui->Grade, &QAbstractItemView::doubleClicked, this, [this] {
    if (m_aberto) PEscolhe();
  });
  auto* configurar = new QAction(QStringLiteral("Configurar Pesquisa"), ui->Grade);
  configurar->setObjectName(QStringLiteral("ConfigurarPesquisa"));
  ui->Grade->addAction(configurar);
  ui->Grade->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(configurar, &QAction::triggered, this, &TFPesqFornece::PConfiguraPesquisa);
  connect(ui->BtPesquisar, &QPushButton::clicked, this, &TFPesqFornece::BtPesquisarClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFPesqFornece::BtLimparClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFPesqFornece::BtSairClick);

  VCodFornecPesq.clear();
  VNomeFornecPesq.clear();
  if (RazaoEmpresa == QLatin1String("TAVRIN")) ui->RbContendo->setChecked(true);
  PLeConfiguracaoLocal();
  PMontaSQLPesquisa();
}

TFPesqFornece::~TFPesqFornece()
{
  if (FPesqFornece == this) FPesqFornece = nullptr;
}

bool TFPesqFornece::FPesquisa()
{
  if (!FPesqFornece) FPesqFornece = new TFPesqFornece;
  TExecutorModal::FExecuta(FPesqFornece);
  return !VCodFornecPesq.isEmpty();
}

void TFPesqFornece::setAbreConfiguracao(std::function<void()> abre)
{
  abreConfiguracaoPesqFornece() = std::move(abre);
}

void TFPesqFornece::PConfiguraPesquisa()
{
  try {
    if (!FUsuarioGerente(TConexoesPrograma::get()->CnOrvalis(), UsuarioAtual)) {
      TMessageUtil::FAlerta(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
      return;
    }
    VTabelaPesquisa = kChavePesqFornece;
    if (const auto& abre = abreConfiguracaoPesqFornece()) abre();
    m_aberto = false;
    m_dados->fecha();
    PMontaSQLPesquisa();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFPesqFornece::PMontaSQLPesquisa()
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  const TConfPesquisa conf = FLeConfPesquisa(db, kChavePesqFornece);
  TColunasPesquisa colunas;
  if (conf.existe)
    colunas = FColunasPesquisa(db, {QStringLiteral("FORNECE"), QStringLiteral("CIDADES"), QStringLiteral("TIPOFOR")});
  m_base = FBasePesquisaFornece(conf, colunas);
  if (!m_base.recusados.isEmpty()) TMessageUtil::FAlerta(FMsgCamposRecusados(kChavePesqFornece, m_base.recusados));

  TGradeDados* g = ui->Grade;
  g->limpaColunas();
  for (int i = 0; i < m_base.colunas.size(); ++i) {
    const bool nome = m_base.colunas[i] == QLatin1String("NOME");
    g->adicionaColuna(m_base.colunas[i], m_base.titulos.value(i), nome ? 300 : 120);
  }
}

void TFPesqFornece::BtPesquisarClick()
{
  m_aberto = false;
  m_dados->fecha();
  const TSqlPesquisa s = FSqlPesquisaFornece(m_base.sql, tipoPesqForneceDoIndice(ui->cbTipoPesq->currentIndex()),
                                             ui->RbContendo->isChecked(), ui->Texto->text());
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    PAplicaSqlPesquisa(s, &q);
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_aberto = true;
  if (m_dados->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem fornecedores cadastrados com essas iniciais."));
    ui->Texto->clear();
    TMessageUtil::PFoco(ui->Texto);
    return;
  }
  ui->Grade->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->Grade);
}

void TFPesqFornece::BtLimparClick()
{
  m_aberto = false;
  m_dados->fecha();
  ui->Texto->clear();
  TMessageUtil::PFoco(ui->Texto);
}

void TFPesqFornece::BtSairClick() { close(); }

void TFPesqFornece::PEscolhe()
{
  const int linha = ui->Grade->registroAtual();
  if (!m_aberto || m_dados->IsEmpty() || linha < 0 || linha >= m_dados->RecordCount()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção! "),
                          QStringLiteral("Nenhum fornecedor foi selecionado!"));
    return;
  }
  VCodFornecPesq = m_dados->valor(linha, QStringLiteral("CODFORNEC")).toString();
  VNomeFornecPesq = m_dados->indiceCampo(QStringLiteral("NOME")) >= 0
                      ? m_dados->valor(linha, QStringLiteral("NOME")).toString()
                      : QString();
  m_escolhido = true;
  accept();
}

bool TFPesqFornece::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado == ui->Grade || ui->Grade->isAncestorOf(deixado)) {
    PEscolhe();
    return true;
  }
  PMoveFoco(this, true);
  if (deixado == ui->Texto || deixado == ui->RbIniciado || deixado == ui->RbContendo) BtPesquisarClick();
  return true;
}

bool TFPesqFornece::FTeclaEsc()
{
  if (!ui->Texto->text().isEmpty() || m_aberto)
    BtLimparClick();
  else
    close();
  return true;
}

bool TFPesqFornece::event(QEvent* evento)
{
  // Every activation starts a new search text.
  if (evento->type() == QEvent::WindowActivate) {
    ui->Texto->clear();
    ui->Texto->setFocus(Qt::OtherFocusReason);
  }
  return TFrmBasico::event(evento);
}

void TFPesqFornece::done(int resultado)
{
  if (!m_escolhido) {
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
  }
  PGravaConfiguracaoLocal();
  m_aberto = false;
  m_dados->fecha();
  if (FPesqFornece == this) FPesqFornece = nullptr;
  TFrmBasico::done(resultado);
}

void TFPesqFornece::PLeConfiguracaoLocal()
{
  TConfigLocalPesquisa padrao{0, QRect(0, 0, width(), height())};
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    padrao.geometria.moveCenter(tela->availableGeometry().center());
  const TConfigLocalPesquisa c = FLeConfigLocalPesquisa(kSecaoPesqFornece, kChaveTipoPesqFornece, padrao);
  ui->cbTipoPesq->setCurrentIndex(c.tipo >= 0 && c.tipo < ui->cbTipoPesq->count() ? c.tipo : 0);
  resize(c.geometria.size());
  move(c.geometria.topLeft());
}

void TFPesqFornece::PGravaConfiguracaoLocal()
{
  PGravaConfigLocalPesquisa(kSecaoPesqFornece, kChaveTipoPesqFornece,
                            {ui->cbTipoPesq->currentIndex(), QRect(pos(), size())});
}
