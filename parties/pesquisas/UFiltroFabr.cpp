#include "parties/pesquisas/UFiltroFabr.h"
#include "ui_UFiltroFabr.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/USqlPesquisa.h"
#include "core/mensagens/UMessageUtil.h"

QString VCodFabricPesq;
QString VDescFabricPesq;
TFFiltroFabr* FFiltroFabr = nullptr;

TFFiltroFabr::TFFiltroFabr(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFFiltroFabr>()), m_dados(new TDadosMemoria(this))
{
  VCodFabricPesq.clear();
  VDescFabricPesq.clear();
  ui->setupUi(this);
  ui->Grade->setDados(m_dados);
  ui->Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->Grade->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->Grade->adicionaColuna(QStringLiteral("CODFABRIC"), QStringLiteral("Código"), 80);
  ui->Grade->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);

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
  connect(ui->BtPesquisar, &QPushButton::clicked, this, &TFFiltroFabr::BtPesquisarClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFFiltroFabr::BtLimparClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFFiltroFabr::BtSairClick);
  ui->Texto->setFocus(Qt::OtherFocusReason);
}

TFFiltroFabr::~TFFiltroFabr()
{
  if (FFiltroFabr == this) FFiltroFabr = nullptr;
}

bool TFFiltroFabr::FPesquisa()
{
  if (!FFiltroFabr) FFiltroFabr = new TFFiltroFabr;
  TExecutorModal::FExecuta(FFiltroFabr);
  return !VCodFabricPesq.isEmpty();
}

void TFFiltroFabr::BtPesquisarClick()
{
  m_aberto = false;
  m_dados->fecha();
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    PAplicaSqlPesquisa(FSqlPesquisaFabricante(ui->Texto->text()), &q);
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (m_dados->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem fabricantes cadastrados com essas iniciais!"));
    BtLimparClick();
    return;
  }
  m_aberto = true;
  ui->Grade->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->Grade);
}

void TFFiltroFabr::BtLimparClick()
{
  m_aberto = false;
  m_dados->fecha();
  ui->Texto->clear();
  TMessageUtil::PFoco(ui->Texto);
}

void TFFiltroFabr::BtSairClick() { close(); }

void TFFiltroFabr::PEscolhe()
{
  const int linha = ui->Grade->registroAtual();
  if (m_aberto && linha >= 0 && linha < m_dados->RecordCount()) {
    VCodFabricPesq = m_dados->valor(linha, QStringLiteral("CODFABRIC")).toString();
    VDescFabricPesq = m_dados->valor(linha, QStringLiteral("DESCRICAO")).toString();
  }
  close();
}

bool TFFiltroFabr::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado == ui->Grade || ui->Grade->isAncestorOf(deixado)) {
    PEscolhe();
    return true;
  }
  PMoveFoco(this, true);
  if (deixado == ui->Texto) BtPesquisarClick();
  return true;
}

bool TFFiltroFabr::FTeclaEsc()
{
  close();
  return true;
}

void TFFiltroFabr::done(int resultado)
{
  // An open result hands back its current row, however the window is left.
  const int linha = ui->Grade->registroAtual();
  if (m_aberto && linha >= 0 && linha < m_dados->RecordCount()) {
    VCodFabricPesq = m_dados->valor(linha, QStringLiteral("CODFABRIC")).toString();
    VDescFabricPesq = m_dados->valor(linha, QStringLiteral("DESCRICAO")).toString();
  }
  m_aberto = false;
  m_dados->fecha();
  if (FFiltroFabr == this) FFiltroFabr = nullptr;
  TFrmBasico::done(resultado);
}
