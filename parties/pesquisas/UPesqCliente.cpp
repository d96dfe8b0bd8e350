#include "parties/pesquisas/UPesqCliente.h"
#include "ui_UPesqCliente.h"
#include "parties/pesquisas/UConfigLocalPesquisa.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UUsuarioBO.h"
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QScreen>

QString VCodClientePesq;
QString VNomeClientePesq;
TFPesqCliente* FPesqCliente = nullptr;

namespace {
const QString kChavePesqCliente = QStringLiteral("COMBOCLIENTE");
const QString kSecaoPesqCliente = QStringLiteral("FPesqCliente");
const QString kChaveTipoPesqCliente = QStringLiteral("ProcurarClientePor");


// Titles of the free-use customer fields, from PARACAD (CampoLivreClie1..10).
QString tituloCampoLivreCliente(const TConsulta& paracad, const QString& campo)
{
  const QString nome = QStringLiteral("CAMPOLIVRECLIE") + campo.mid(10, 2);
  const TCampo* f = paracad.IsEmpty() ? nullptr : paracad.FindField(nome);
  return f ? f->AsString() : QString();
}
} // namespace

TFPesqCliente::TFPesqCliente(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFPesqCliente>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  ui->Grade->setDados(m_dados);
  ui->Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->Grade->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    QRect r(0, 0, width(), height());
    r.moveCenter(tela->availableGeometry().center());
    move(r.topLeft());
  }

  for (QRadioButton* rb : {ui->RbNome, ui->RbFantasia, ui->RbCnpjCpf, ui->RbTelefone})
    connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
      if (marcado) PMudaTipo();
    });
  // A double click chooses even over an empty result, which then hands back nothing.
  m_visorGrade = ui->Grade->viewport();
  m_visorGrade->installEventFilter(this);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFPesqCliente::BtOkClick);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFPesqCliente::BtLimparClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFPesqCliente::BtSairClick);
  connect(ui->BtConfigurar, &QPushButton::clicked, this, &TFPesqCliente::BtConfigurarClick);
  // Only the system's own users change the search settings.
  ui->BtConfigurar->setVisible(UsuarioAtual == QLatin1String("ADMIN") || UsuarioAtual == QLatin1String("MESTRE"));

  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  PMontaSQLPesquisa();
  PCriaHistoricoPesq();
}

TFPesqCliente::~TFPesqCliente()
{
  if (FPesqCliente == this) FPesqCliente = nullptr;
}

bool TFPesqCliente::FPesquisa()
{
  if (!FPesqCliente) FPesqCliente = new TFPesqCliente;
  // A search left without a choice gives no customer, whatever an earlier
  // one left behind.
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  TExecutorModal::FExecuta(FPesqCliente);
  return !VCodClientePesq.isEmpty();
}

void TFPesqCliente::PMontaSQLPesquisa()
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  const TConfPesquisa conf = FLeConfPesquisa(db, kChavePesqCliente);
  TColunasPesquisa colunas;
  if (conf.existe) colunas = FColunasPesquisa(db, {QStringLiteral("CLIENTE"), QStringLiteral("CIDADES")});
  m_base = FBasePesquisaCliente(conf, colunas);
  if (!m_base.recusados.isEmpty()) TMessageUtil::FAlerta(FMsgCamposRecusados(kChavePesqCliente, m_base.recusados));

  std::unique_ptr<TConsulta> paracad;
  TGradeDados* g = ui->Grade;
  g->limpaColunas();
  for (int i = 0; i < m_base.colunas.size(); ++i) {
    const QString& campo = m_base.colunas[i];
    QString titulo = m_base.titulos.value(i);
    if (campo.toUpper().contains(QLatin1String("CAMPOLIVRE"))) {
      if (!paracad) {
        paracad = std::make_unique<TConsulta>(db);
        paracad->setSQL(QStringLiteral("SELECT * FROM PARACAD"));
        paracad->Open();
      }
      titulo = tituloCampoLivreCliente(*paracad, campo.toUpper());
    }
    g->adicionaColuna(campo, titulo, campo == QLatin1String("NOME") ? 300 : 120);
  }
}

TTipoPesqCliente TFPesqCliente::tipo() const
{
  if (ui->RbFantasia->isChecked()) return TTipoPesqCliente::NomeFantasia;
  if (ui->RbCnpjCpf->isChecked()) return TTipoPesqCliente::CnpjCpf;
  if (ui->RbTelefone->isChecked()) return TTipoPesqCliente::Telefone;
  return TTipoPesqCliente::Nome;
}

void TFPesqCliente::setTipo(TTipoPesqCliente t)
{
  switch (t) {
  case TTipoPesqCliente::NomeFantasia: ui->RbFantasia->setChecked(true); break;
  case TTipoPesqCliente::CnpjCpf: ui->RbCnpjCpf->setChecked(true); break;
  case TTipoPesqCliente::Telefone: ui->RbTelefone->setChecked(true); break;
  default: ui->RbNome->setChecked(true); break;
  }
}

void TFPesqCliente::PMudaTipo()
{
  const TTipoPesqCliente t = tipo();
  // A CNPJ/CPF is typed as digits only.
  if (t == TTipoPesqCliente::CnpjCpf) {
    ui->Texto->clear();
    ui->Texto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->Texto));
  } else if (const QValidator* v = ui->Texto->validator()) {
    ui->Texto->setValidator(nullptr);
    delete v;
  }
  if (t == TTipoPesqCliente::CnpjCpf) {
    ui->LbTexto->setText(QStringLiteral("Digite o CNPJ ou CPF do cliente desejado"));
    TMessageUtil::PFoco(ui->Texto);
  } else if (t == TTipoPesqCliente::Telefone) {
    ui->LbTexto->setText(QStringLiteral("Digite o telefone ou celular do cliente desejado"));
    ui->Texto->clear();
    TMessageUtil::PFoco(ui->Texto);
  } else {
    ui->LbTexto->setText(QStringLiteral("Digite parte do nome a ser pesquisado"));
  }
}

void TFPesqCliente::BtOkClick()
{
  m_aberto = false;
  m_dados->fecha();
  PAtualizaAbaHistoricoPesq();
  const TTipoPesqCliente t = tipo();
  const TSqlPesquisa s = FSqlPesquisaCliente(m_base.sql, t, ui->Texto->text(), ui->CbDesativados->isChecked());
  ui->Texto->clear();
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    PAplicaSqlPesquisa(s, &q);
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro& e) {
    m_dados->fecha();
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu o seguinte erro na pesquisa de Clientes:\r") + e.mensagem());
    TMessageUtil::PFoco(ui->Texto);
    return;
  }
  m_aberto = true;
  PAtualizaAbaHistoricoPesq();
  if (m_dados->IsEmpty()) {
    TMessageUtil::FInformacao(t == TTipoPesqCliente::CnpjCpf    ? QStringLiteral("Não há nenhum cliente com este CNPJ/CPF.")
                              : t == TTipoPesqCliente::Telefone ? QStringLiteral("Não há nenhum cliente com este telefone ou celular.")
                                                                : QStringLiteral("Não existem clientes cadastrados com essas iniciais."));
    ui->Texto->clear();
    TMessageUtil::PFoco(ui->Texto);
    return;
  }
  ui->Grade->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->Grade);
}

void TFPesqCliente::BtLimparClick()
{
  m_aberto = false;
  m_dados->fecha();
  PAtualizaAbaHistoricoPesq();
  if (ui->Texto->isEnabled()) {
    ui->Texto->clear();
    TMessageUtil::PFoco(ui->Texto);
  }
  ui->CbDesativados->setChecked(false);
  setTipo(m_tipoLembrado);
}

void TFPesqCliente::BtSairClick() { close(); }

bool TFPesqCliente::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (deixado == ui->Grade || ui->Grade->isAncestorOf(deixado)) {
    m_escolha = true;
    close();
    return true;
  }
  if (deixado == ui->Texto) {
    if (ui->Texto->text().isEmpty() && !ui->RgPesquisarPor->isEnabled() && tipo() == TTipoPesqCliente::CnpjCpf) {
      TMessageUtil::FAlerta(QStringLiteral("Campo de pesquisa não pode ficar em branco!"));
      TMessageUtil::PFoco(ui->Texto);
      return true;
    }
    TMessageUtil::PFoco(ui->BtOk);
    return true;
  }
  if (auto* botao = qobject_cast<QPushButton*>(deixado)) {
    botao->click();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFPesqCliente::FTeclaEsc()
{
  if (!ui->Texto->text().isEmpty() || m_aberto)
    BtLimparClick();
  else
    close();
  return true;
}

bool TFPesqCliente::FTeclaAcima()
{
  // In the grid the arrow moves through the rows.
  QWidget* f = focusWidget();
  if (f == ui->Grade || ui->Grade->isAncestorOf(f)) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFPesqCliente::eventFilter(QObject* alvo, QEvent* evento)
{
  if (m_visorGrade && alvo == m_visorGrade && evento->type() == QEvent::MouseButtonDblClick) {
    m_escolha = true;
    close();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFPesqCliente::event(QEvent* evento)
{
  // The settings are read when the window first becomes active: later
  // activations (coming back from a message box) keep what the user chose.
  if (evento->type() == QEvent::WindowActivate && !m_ativado) {
    m_ativado = true;
    PAtivacao();
  }
  return TFrmBasico::event(evento);
}

void TFPesqCliente::PAtivacao()
{
  const TConfigLocalPesquisa c = FLeConfigLocalPesquisa(kSecaoPesqCliente, kChaveTipoPesqCliente, {0, QRect(pos(), size())});
  const int indice = c.tipo;
  resize(c.geometria.size());
  move(c.geometria.topLeft());
  setTipo(indice >= 0 && indice <= 3 ? TTipoPesqCliente(indice) : TTipoPesqCliente::Nome);
  try {
    if (TUsuarioBO::get()->PermitePesqClienteCPFCNPJ(UsuarioAtual)) {
      setTipo(TTipoPesqCliente::CnpjCpf);
      ui->RgPesquisarPor->setEnabled(false);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  m_tipoLembrado = tipo();
  TMessageUtil::PFoco(ui->Texto);
}

void TFPesqCliente::done(int resultado)
{
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  const int linha = ui->Grade->registroAtual();
  if (m_escolha && m_aberto && linha >= 0 && linha < m_dados->RecordCount()) {
    const QString codigo = m_dados->valor(linha, QStringLiteral("CODCLIENTE")).toString();
    try {
      TConsulta q(TConexoesPrograma::get()->DbOrvalis());
      q.setSQL(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :CODCLIENTE"));
      q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codigo);
      q.Open();
      if (!q.IsEmpty()) {
        VCodClientePesq = codigo;
        VNomeClientePesq = q.FieldByName(QStringLiteral("NOME")).AsString();
      }
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  PGravaConfiguracaoLocal();
  m_aberto = false;
  m_dados->fecha();
  if (FPesqCliente == this) FPesqCliente = nullptr;
  TFrmBasico::done(resultado);
}

void TFPesqCliente::PGravaConfiguracaoLocal()
{
  PGravaConfigLocalPesquisa(kSecaoPesqCliente, kChaveTipoPesqCliente, {int(tipo()), QRect(pos(), size())});
}
