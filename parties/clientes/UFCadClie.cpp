#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sessao/UUsuarioBO.h"
#include "params/UTratamentoOffline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString kTelaCadClie = QStringLiteral("FCADCLIE");
const QString kAbortarCadClie = QStringLiteral("Deseja realmente abortar esta operação?");
const QString kDicaCpfCnpjCadClie = QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7");

TConexaoBanco* cnCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

QString nivelTelaCadClie() { return TServicosJanelas::FNivelAcesso(kTelaCadClie); }

bool usuarioMestreCadClie(const QString& usuario)
{
  const QString u = usuario.trimmed().toUpper();
  return u == u"MESTRE" || u == u"ADMIN";
}

} // namespace

TFCadClie::TFCadClie(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFCadClie>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FCadClie"));
  setWindowTitle(QStringLiteral("Cadastro de Clientes"));

  m_barraStatus = new QStatusBar(this);
  m_barraStatus->setObjectName(QStringLiteral("BarraStatus"));
  m_barraStatus->setSizeGripEnabled(false);
  m_status = new QLabel(m_barraStatus);
  m_status->setObjectName(QStringLiteral("StatusModo"));
  m_status->setMinimumWidth(120);
  m_dica = new QLabel(m_barraStatus);
  m_dica->setObjectName(QStringLiteral("StatusDica"));
  m_barraStatus->addWidget(m_status);
  m_barraStatus->addWidget(m_dica, 1);
  ui->vlPrincipal->addWidget(m_barraStatus);

  connect(ui->BtInc, &QPushButton::clicked, this, &TFCadClie::BtIncClick);
  connect(ui->BtAlt, &QPushButton::clicked, this, &TFCadClie::BtAltClick);
  connect(ui->BtExc, &QPushButton::clicked, this, &TFCadClie::BtExcClick);
  connect(ui->BtCons, &QPushButton::clicked, this, &TFCadClie::BtConsClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFCadClie::BtCancelarClick);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFCadClie::BtSairClick);
  connect(ui->Desativado, &QCheckBox::toggled, this, [this](bool marcado) {
    ui->Desativado->setStyleSheet(marcado ? QStringLiteral("color: red") : QString());
  });
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  // The search line and its grid show only while searching.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbPesquisa, ui->cbTipoFiltro, ui->EdtPesquisa, ui->BtLocalizar,
                                                    ui->GridCliente, ui->BtVoltar})
    w->hide();
  // Buttons of windows not in this program yet: the selection of customers,
  // the registers of classes, segments, sellers and terms, the credit file,
  // the fuel-supply contract, the prescriptions and their copy, the history
  // and the export to a second database.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtLista, ui->BtProcura, ui->BtEtiqueta, ui->BtFichaCadastral,
                                                    ui->btContratoAbast, ui->BtReceitas, ui->btCopiaDados, ui->btExportar,
                                                    ui->BtIncluiStatus, ui->BtIncluiSeg, ui->BtIncluiVend, ui->BtIncluiVend2,
                                                    ui->BtIncluiPrazo, ui->BtIncluiTransp, ui->BtIncluiCidade, ui->btPaises,
                                                    ui->BtIncluiOpCel})
    w->hide();
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->DadosOftalmologicos), false);

  PLeParametros();
  PCriaAvulso();
  PProvaCartoes();

  // Optical data: prescriptions ("P") or the consultations tab ("C").
  if (m_dadosOftalmologicos == u"S" && m_gravarReceitas == u"C")
    ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->DadosOftalmologicos), true);
  ui->lblCarenciaDebitoPDV->setVisible(m_carenciaDebitoPdv != 0);
  ui->CarenciaDebitoPDV->setVisible(m_carenciaDebitoPdv != 0);
  ui->DespesasAcessorias->setVisible(m_despAcessoria == u"S");
  ui->LbDespAcessoria->setVisible(m_despAcessoria == u"S");
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->TabProdRural), m_vendeAgrotoxicos == u"S");
  try {
    m_listaPermitida = TUsuarioBO::get()->PossuiPermissaoListaClientes(UsuarioAtual.trimmed());
  } catch (const EErro&) {
    m_listaPermitida = false;
  }
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  PAplicaCamposLivres();
  PCamposNaoEnabled();
  HabilitaOpcao();
}

TFCadClie::~TFCadClie() = default;

// ------------------------------------------------------------------ set-up

void TFCadClie::PLeParametros()
{
  auto le = [](const QString& tabela, const QStringList& colunas, auto&& guarda) {
    try {
      TConsulta q(cnCadClie());
      q.setSQL(QStringLiteral("Select * From ") + tabela);
      q.Open();
      for (const QString& c : colunas) {
        TCampo* campo = q.FindField(c);
        guarda(c, campo && !q.IsEmpty() ? campo->AsString().trimmed() : QString());
      }
    } catch (const EErro&) {
    }
  };
  QStringList paracad = {QStringLiteral("CODCLIENTEEMP"), QStringLiteral("BLOQCLIAOCADASTRAR"),
                         QStringLiteral("CLIENTEUTILIZAENDERECOUNICO"), QStringLiteral("DADOSOFTALMOLOGICOSCLI"),
                         QStringLiteral("GRAVARRECEITAS")};
  for (int i = 1; i <= 10; ++i) paracad << QStringLiteral("CAMPOLIVRECLIE%1").arg(i);
  le(QStringLiteral("PARACAD"), paracad, [this](const QString& c, const QString& v) {
    if (c == u"CODCLIENTEEMP") m_codClienteEmp = v;
    else if (c == u"BLOQCLIAOCADASTRAR") m_bloqueiaAoCadastrar = v == u"S";
    else if (c == u"CLIENTEUTILIZAENDERECOUNICO") m_enderecoUnicoPadrao = v == u"1";
    else if (c == u"DADOSOFTALMOLOGICOSCLI") m_dadosOftalmologicos = v;
    else if (c == u"GRAVARRECEITAS") m_gravarReceitas = v;
    else m_camposLivres[c.mid(14).toInt() - 1] = v;
  });
  le(QStringLiteral("PARATLM"),
     {QStringLiteral("CARENCIADEBITOPDV"), QStringLiteral("DESPACESSORIACLIENTE"), QStringLiteral("EXIBEFICHACADASTRALCLIENTE")},
     [this](const QString& c, const QString& v) {
       if (c == u"CARENCIADEBITOPDV") m_carenciaDebitoPdv = v.toInt();
       else if (c == u"DESPACESSORIACLIENTE") m_despAcessoria = v;
       else m_exibeFicha = v;
     });
  le(QStringLiteral("PARAFAT"), {QStringLiteral("VENDEAGROTOXICOS")},
     [this](const QString&, const QString& v) { m_vendeAgrotoxicos = v; });
}

// Every installation keeps the walk-in customer "00000000".
void TFCadClie::PCriaAvulso()
{
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select CodCliente From Cliente Where CodCliente = :Cod"));
    q.ParamByName(QStringLiteral("Cod")).setAsString(QStringLiteral("00000000"));
    q.Open();
    if (!q.IsEmpty()) return;
    TConsulta i(cnCadClie());
    i.setSQL(QStringLiteral("Insert Into Cliente (CodCliente, Nome, NomeFantasia, Endereco, Bairro, Estado, Pessoa_FJ) "
                            "Values ('00000000', 'CLIENTE AVULSO', 'CLIENTE AVULSO', 'RUA', 'BAIRRO', 'MG', 'F')"));
    i.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// The card columns exist only in some databases: the tab shows when they do.
void TFCadClie::PProvaCartoes()
{
  const int aba = ui->PageCliente->indexOf(ui->Cartoes);
  ui->PageCliente->setTabVisible(aba, false);
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral("Select Cartao1 From Cliente"));
    q.Open();
    m_cartoesDisponiveis = true;
  } catch (const EErro&) {
    m_cartoesDisponiveis = false;
  }
  ui->PageCliente->setTabVisible(aba, m_cartoesDisponiveis);
  ui->gbCartao1->setVisible(m_cartoesDisponiveis);
  ui->gbCartao2->setVisible(m_cartoesDisponiveis);
}

// Captions of the free fields; an empty one hides its field, and the tab
// shows only with one of them.
void TFCadClie::PAplicaCamposLivres()
{
  bool algum = false;
  for (int i = 1; i <= 10; ++i) {
    auto* rotulo = findChild<QLabel*>(QStringLiteral("CampoLivre%1").arg(i));
    auto* campo = findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i));
    const QString legenda = m_camposLivres[i - 1];
    if (!legenda.isEmpty()) rotulo->setText(legenda);
    rotulo->setVisible(!legenda.isEmpty());
    campo->setVisible(!legenda.isEmpty());
    algum = algum || !legenda.isEmpty();
  }
  ui->PageCliente->setTabVisible(ui->PageCliente->indexOf(ui->CampPes), algum);
}

void TFCadClie::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_opcao.isEmpty()) HabilitaOpcao();
}

// ------------------------------------------------------------------ status

QString TFCadClie::statusTexto() const { return m_status->text(); }
QString TFCadClie::dicaTexto() const { return m_dica->text(); }
void TFCadClie::setStatus(const QString& texto) { m_status->setText(texto); }
void TFCadClie::setDica(const QString& texto) { m_dica->setText(texto); }

// ------------------------------------------------------------------ rights

bool TFCadClie::FEmpresaQWT() const
{
  return RazaoEmpresa.trimmed().section(QLatin1Char(' '), 0, 0).toUpper() == u"QWT";
}

bool TFCadClie::FBancoOffline() const
{
  try {
    TTratamentoOffline offline(cnCadClie(), true);
    return offline.FConexaoServidorAtiva() && !offline.FBancoServidor();
  } catch (const EErro&) {
    return false;
  }
}

bool TFCadClie::FUsuarioPodeDesativar(const QString& usuario)
{
  if (usuarioMestreCadClie(usuario)) return true;
  try {
    TConsulta q(cnCadClie());
    q.setSQL(QStringLiteral(
      "Select Sum(Total) As Total From ("
      " Select Count(*) As Total From CadUsua"
      "  Where Usuario = :PUsuario And Gerente = 'S' And Trim(Alfa) = '97386'"
      " Union All"
      " Select Count(*) From CadUsua C Join AcessoModulo M On M.Usuario = C.Usuario"
      "  Where C.Usuario = :PUsuario And C.Gerente = 'S' And M.TipoAcesso = 1"
      " Union All"
      " Select Count(*) From CadUsua C Join AcessoModulo M On M.Usuario = C.Usuario"
      "  Join Acessos A On A.Usuario = C.Usuario And A.SistemaC = M.SistemaC"
      "  Where C.Usuario = :PUsuario And C.Gerente = 'S' And M.TipoAcesso = 2"
      "  And A.OpcaoMenu = 'CLIENTE' And A.NivelAcess = 3)"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario.trimmed());
    q.Open();
    return q.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0;
  } catch (const EErro&) {
    return false;
  }
}

void TFCadClie::HabilitaOpcao()
{
  if (m_status->text() == u"Pesquisa" && ui->BtPesq->isEnabled()) {
    TMessageUtil::PFoco(ui->EdtPesquisa);
    return;
  }
  setStatus({});
  setDica({});
  m_opcao.clear();
  m_clienteNaTela = false;
  PCamposLimpa();
  for (QPushButton* b : {ui->BtOk, ui->BtImprimir, ui->BtCancelar, ui->BtProximo, ui->BtAnterior, ui->btExportar,
                         ui->BtImportar})
    b->setEnabled(false);
  ui->BtProcura->setEnabled(true);
  ui->BtEtiqueta->setEnabled(true);

  const QString nivel = nivelTelaCadClie();
  QPushButton* foco = nullptr;
  if (nivel == u"4" || nivel == u"3" || nivel == u"2") {
    ui->BtInc->setEnabled(true);
    ui->BtAlt->setEnabled(nivel == u"3" || (nivel == u"2" && !FEmpresaQWT()));
    ui->BtExc->setEnabled(nivel == u"3");
    ui->BtCons->setEnabled(true);
    ui->BtPesq->setEnabled(true);
    ui->BtLista->setEnabled(m_listaPermitida);
    foco = ui->BtInc;
  } else if (nivel == u"1") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtLista}) b->setEnabled(false);
    ui->BtCons->setEnabled(true);
    ui->BtPesq->setEnabled(true);
    foco = ui->BtCons;
  } else {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtLista}) b->setEnabled(false);
  }
  if (FBancoOffline() && m_codClienteEmp != u"S" && m_codClienteEmp != u"E") {
    for (QPushButton* b : {ui->BtInc, ui->BtAlt, ui->BtExc}) b->setEnabled(false);
    foco = ui->BtCons;
  }
  if (foco && foco->isEnabled()) TMessageUtil::PFoco(foco);
}

void TFCadClie::PTestaPermissao()
{
  const QString nivel = nivelTelaCadClie();
  if (nivel == u"3") {
    ui->BtAlt->setEnabled(true);
    ui->BtExc->setEnabled(true);
  } else if (nivel == u"2") {
    ui->BtAlt->setEnabled(!FEmpresaQWT());
  }
  if (!FBancoOffline()) return;
  if (m_codClienteEmp != u"S") {
    ui->BtAlt->setEnabled(false);
    ui->BtExc->setEnabled(false);
    if (m_opcao == u"E") {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                            QStringLiteral("Não é possível excluir este cliente pois existe integração offline e o mesmo "
                                           "só poderá ser excluído no servidor."));
      ui->BtCancelar->click();
    }
    return;
  }
  const QString codigo = ui->CodCliente->text().trimmed();
  if (!codigo.isEmpty() && codigo.left(2) != EmpresaAtual.trimmed().left(2)) {
    ui->BtExc->setEnabled(false);
    if (m_opcao == u"E") {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                            QStringLiteral("Não é possível excluir este cliente pois o mesmo não pertence a esta filial."));
      ui->BtCancelar->click();
    }
  }
}

// ------------------------------------------------------------------ modes

void TFCadClie::BtIncClick()
{
  m_opcao = QStringLiteral("I");
  PExecutaOpcao();
}

void TFCadClie::BtAltClick()
{
  m_opcao = QStringLiteral("A");
  PExecutaOpcao();
}

void TFCadClie::BtExcClick()
{
  m_opcao = QStringLiteral("E");
  PExecutaOpcao();
}

void TFCadClie::BtConsClick()
{
  m_opcao = QStringLiteral("C");
  PExecutaOpcao();
  m_codigoAExibir.clear();
}

void TFCadClie::PExecutaOpcao()
{
  ui->BtCancelar->setEnabled(true);
  ui->BtOk->setEnabled(m_opcao != u"C");
  for (QPushButton* b : {ui->BtAlt, ui->BtExc, ui->BtCons, ui->BtPesq, ui->BtInc, ui->BtLista, ui->BtProcura,
                         ui->BtEtiqueta, ui->BtAnterior, ui->BtProximo, ui->BtReceitas})
    b->setEnabled(false);
  ui->btnRecuperaCPFCNPJ->setEnabled(false);
  ui->btExportar->setEnabled(false);
  if (m_opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    PCamposLimpa();
    ui->BtImportar->setEnabled(true);
    ui->btnRecuperaCPFCNPJ->setEnabled(true);
    ui->BtImprimir->setEnabled(false);
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    ui->CodCliente->setEnabled(m_codClienteEmp == u"M");
    TMessageUtil::PFoco(m_codClienteEmp == u"M" ? static_cast<QWidget*>(ui->CodCliente) : ui->CGCCPF);
    return;
  }
  // Alteration, deletion and consultation start by choosing the customer.
  setStatus(m_opcao == u"A" ? QStringLiteral("Alteração") : m_opcao == u"E" ? QStringLiteral("Exclusão")
                                                                            : QStringLiteral("Consulta"));
  setDica(kDicaCpfCnpjCadClie);
  PCamposLimpa();
  ui->BtImprimir->setEnabled(false);
  ui->CodCliente->setEnabled(true);
  ui->CGCCPF->setEnabled(true);
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  TMessageUtil::PFoco(ui->CodCliente);
}

bool TFCadClie::FConfirmaAbandono()
{
  if (m_opcao != u"I" && m_opcao != u"A") return true;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  return !a || a->confirmar(QStringLiteral("Confirmação"), kAbortarCadClie, true);
}

void TFCadClie::BtCancelarClick()
{
  if (!ui->BtOk->hasFocus() && !FConfirmaAbandono()) return;
  m_codigoAExibir.clear();
  PVoltaStatus();
}

void TFCadClie::PVoltaStatus()
{
  setDica({});
  m_clienteNaTela = false;
  PCamposNaoEnabled();
  ui->BtReceitas->setEnabled(false);
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  HabilitaOpcao();
  ui->btCopiaDados->setEnabled(false);
  m_codigoAExibir.clear();
}

void TFCadClie::BtSairClick() { close(); }

bool TFCadClie::FPodeFechar() { return FConfirmaAbandono(); }

// ------------------------------------------------------------------ fields

void TFCadClie::PCamposNaoEnabled()
{
  for (QWidget* w : ui->PageCliente->findChildren<QWidget*>()) {
    if (w == ui->Observacao || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QToolButton*>(w) || qobject_cast<QPushButton*>(w))
      w->setEnabled(false);
  }
  ui->CGCCPF->setReadOnly(false);
  ui->GridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const bool editando = m_opcao == u"I" || m_opcao == u"A";
  ui->Observacao->setEnabled(!editando);
  ui->Observacao->setReadOnly(!editando);
  ui->btListarContas->hide();
  ui->btCopiaDados->setEnabled(false);
  ui->BtCadDigitais->setEnabled(false);
}

void TFCadClie::PCamposLimpa()
{
  for (QLineEdit* e : ui->PageCliente->findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->clear();
  }
  for (TComboLookup* c : ui->PageCliente->findChildren<TComboLookup*>()) c->setKeyValue({});
  for (QComboBox* c : ui->PageCliente->findChildren<QComboBox*>())
    if (!qobject_cast<TComboLookup*>(c)) c->setCurrentIndex(-1);
  for (QCheckBox* c : ui->PageCliente->findChildren<QCheckBox*>()) c->setChecked(false);
  ui->Observacao->clear();
  ui->Ativo->hide();
  ui->Usuario->clear();
  ui->pnlHintEmail->clear();
  ui->pnlHintEmail->setToolTip({});
  ui->CliBloqueado->setChecked(m_opcao == u"I" && m_bloqueiaAoCadastrar);
  ui->EnderecoUnico->setChecked(m_enderecoUnicoPadrao);
  ui->BtFichaCadastral->setEnabled(false);
  ui->btContratoAbast->setEnabled(false);
  ui->PNomeCliente->clear();
}

// ------------------------------------------------------------------ keys

bool TFCadClie::clicaSeHabilitado(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return true;
  b->click();
  return true;
}

bool TFCadClie::FTeclaF2() { return clicaSeHabilitado(ui->BtInc); }
bool TFCadClie::FTeclaF3() { return clicaSeHabilitado(ui->BtAlt); }
bool TFCadClie::FTeclaF4() { return clicaSeHabilitado(ui->BtExc); }
bool TFCadClie::FTeclaF5() { return clicaSeHabilitado(ui->BtCons); }
