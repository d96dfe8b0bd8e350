#include "shell/supervisor/USenhaSupervisor.h"
#include "ui_USenhaSupervisor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QTimer>

bool SenhaCancelada = false;
QString ClienteIdentificado;

TFSenhaSupervisor::TFSenhaSupervisor(TRegraSupervisor regra, const QString& legenda, bool comBiometria, QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFSenhaSupervisor>()), m_regra(regra), m_comBiometria(comBiometria)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
  ui->setupUi(this);
  setWindowTitle(legenda);
  PCampoMaiusculas(ui->EdUsuario);
  PCampoMaiusculas(ui->EdSenha);
  ui->PnlBiometria->hide();
  ui->LbAguarde->hide();
  connect(ui->BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
  connect(ui->BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
  connect(ui->BtReativarLeitor, &QPushButton::clicked, this, [this] { ReativaLeitor(); });

  if (m_comBiometria) {
    // The parameters are read once, when the dialog is created.
    try {
      TConsulta paraCad(TConexao::get()->getConexao());
      paraCad.setSQL(QStringLiteral("select * from ParaCad"));
      paraCad.Open();
      if (!paraCad.IsEmpty())
        if (const TCampo* modelo = paraCad.FindField(QStringLiteral("MODELOLEITORDIGITAL")))
          m_modeloLeitor = modelo->AsString().trimmed();
    } catch (const EErro&) {
      TMessageUtil::FAlerta(
        QStringLiteral("Problemas ao abrir tabela ParaCad. Atualize a base de dados para solucionar o problema."));
    }
  }
}

TFSenhaSupervisor::~TFSenhaSupervisor() { liberaLeitor(); }

QLineEdit* TFSenhaSupervisor::EdUsuario() const { return ui->EdUsuario; }
QLineEdit* TFSenhaSupervisor::EdSenha() const { return ui->EdSenha; }
QPushButton* TFSenhaSupervisor::BtOk() const { return ui->BtOk; }
QPushButton* TFSenhaSupervisor::BtCancelar() const { return ui->BtCancelar; }
QFrame* TFSenhaSupervisor::PnlBiometria() const { return ui->PnlBiometria; }
QLabel* TFSenhaSupervisor::LbMensagem() const { return ui->LbMensagem; }
QLabel* TFSenhaSupervisor::LbAguarde() const { return ui->LbAguarde; }
QPushButton* TFSenhaSupervisor::BtReativarLeitor() const { return ui->BtReativarLeitor; }

int TFSenhaSupervisor::ShowModal() { return TExecutorModal::FExecuta(this); }

TConexaoBanco* TFSenhaSupervisor::conexaoValidacao() const { return TConexao::get()->getConexao(); }

bool TFSenhaSupervisor::ValidaUsuario()
{
  TValidacaoSupervisor v;
  try {
    v = FValidaSupervisor(m_regra, conexaoValidacao(), ui->EdUsuario->text(), ui->EdSenha->text(), somenteGerente());
  } catch (const EErro& e) {
    TMessageUtil::FErro(erroConsulta(e.mensagem()));
    aposFalha();
    return false;
  }
  if (v.valido) return true;
  if (v.limpaUsuario) ui->EdUsuario->clear();
  if (v.limpaSenha) ui->EdSenha->clear();
  TMessageUtil::PMostra(v.tipo, v.tipo == TTipoMensagem::Alerta ? QStringLiteral("Alerta") : QStringLiteral("Informação"),
                        v.mensagem);
  TMessageUtil::PFoco(v.focoSenha ? ui->EdSenha : ui->EdUsuario);
  aposFalha();
  return false;
}

void TFSenhaSupervisor::BtOkClick()
{
  if (ValidaUsuario()) Confirma();
}

void TFSenhaSupervisor::BtCancelarClick() { reject(); }

bool TFSenhaSupervisor::FTeclaEsc()
{
  if (!ui->EdUsuario->text().isEmpty() || !ui->EdSenha->text().isEmpty()) {
    ui->EdUsuario->clear();
    ui->EdSenha->clear();
    ui->EdUsuario->setFocus();
  } else {
    BtCancelarClick();
  }
  return true;
}

bool TFSenhaSupervisor::FTeclaF2()
{
  if (!ui->PnlBiometria->isVisible()) return false;
  ReativaLeitor();
  return true;
}

void TFSenhaSupervisor::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // After the showing, as the reading of a synchronous reader may close the dialog at once.
  if (m_comBiometria) QTimer::singleShot(0, this, [this] { PreparaBiometria(); });
}

void TFSenhaSupervisor::hideEvent(QHideEvent* evento)
{
  liberaLeitor();
  TFrmBasico::hideEvent(evento);
}

void TFSenhaSupervisor::liberaLeitor()
{
  if (!m_anexado) return;
  m_anexado = false;
  if (TSenhaBiometrica* leitor = FLeitorBiometrico()) {
    leitor->OnCaptura = nullptr;
    leitor->OnResultado = nullptr;
  }
}

void TFSenhaSupervisor::PreparaBiometria()
{
  ui->PnlBiometria->hide();
  adjustSize();
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  if (m_modeloLeitor.isEmpty() || !leitor) return;
  try {
    if (!leitor->LeitorAtivo()) {
      ui->LbMensagem->setText(QStringLiteral("Efetuando ativação do leitor biométrico..."));
      if (!leitor->Ativar()) {
        // The panel shows the failure, so that F2 can try again.
        ui->LbMensagem->setText(QStringLiteral("Não foi possível ativar o leitor(Tecle F2 para tentar novamente.)"));
        ui->PnlBiometria->show();
        adjustSize();
        return;
      }
    }
    ui->LbMensagem->setText(QStringLiteral("Leitor biométrico ativado."));
    leitor->OnCaptura = nullptr;
    leitor->OnResultado = [this](TSenhaBiometrica* s, const QString& m) { TrataResultadoBiometria(s, m); };
    m_anexado = true;
    if (!m_candidatos) m_candidatos = FCarregaUsuariosBiometria(TConexao::get()->getConexao(), somenteGerente() &&
                                                                  m_regra == TRegraSupervisor::Liberacao);
    ui->PnlBiometria->show();
    adjustSize();
    armaLeitura();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Problemas ao iniciar leitor biométrico.\rMotivo: ") + e.mensagem());
  }
}

void TFSenhaSupervisor::TrataResultadoBiometria(TSenhaBiometrica*, const QString& mensagem)
{
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  if (!leitor || !m_candidatos) return;
  const std::unique_ptr<TUsuarioBiometrico> achado = leitor->IdentificaUsuario(*m_candidatos);
  if (!achado) {
    ui->LbMensagem->clear();
    TMessageUtil::FAlerta(QStringLiteral("Permissão não concedida."));
    return;
  }
  ui->EdUsuario->setText(achado->Nome);
  ui->EdSenha->setText(FSenhaDecodificada(achado->Referencia).trimmed());
  if (ValidaUsuario()) {
    ui->LbMensagem->setText(mensagem);
    Confirma();
  } else {
    ui->LbMensagem->setText(QStringLiteral("Não foi possível validar usuário."));
  }
}

void TFSenhaSupervisor::ReativaLeitor()
{
  ui->LbAguarde->show();
  ui->BtReativarLeitor->setEnabled(false);
  const bool ocultaMensagem = m_regra == TRegraSupervisor::Alcada;
  if (ocultaMensagem) ui->LbMensagem->hide();
  try {
    TSenhaBiometrica* leitor = FLeitorBiometrico();
    if (!leitor) {
      TMessageUtil::FAlerta(QStringLiteral("Não foi encontrado leitor biométrico para ativar.\rVerifique se o leitor esta "
                                           "instalado corretamente e reinicie o sistema."));
    } else if (leitor->Reinicia()) {
      PreparaBiometria();
      TMessageUtil::FInformacao(QStringLiteral("Reativação feita com sucesso."));
    } else {
      TMessageUtil::FInformacao(QStringLiteral("Reativação não realizada.\rVerifique se o leitor esta instalado corretamente."));
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  ui->EdUsuario->setFocus();
  ui->LbAguarde->hide();
  ui->BtReativarLeitor->setEnabled(true);
  if (ocultaMensagem) ui->LbMensagem->show();
}
