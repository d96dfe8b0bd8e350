#include "shell/supervisor/USenhaBiometricaCliente.h"
#include "ui_USenhaBiometricaCliente.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/supervisor/USenhaLiberacao.h"
#include "shell/supervisor/USenhaSupervisor.h"
#include "shell/usuarios/UCadDigitais.h"
#include "parties/clientes/UFCadClie.h"
#include <QCloseEvent>
#include <QPixmap>
#include <QTimer>

namespace {
const QString kColoqueODedo = QStringLiteral("Coloque o dedo sobre o leitor e aguarde a identificação.");
}

TFSenhaBiometrica::TFSenhaBiometrica(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFSenhaBiometrica>())
{
  ui->setupUi(this);
  ui->LbNome->clear();
  ui->LbCodigo->clear();
  mostraSemFoto();
  connect(ui->btnBtOk, &QPushButton::clicked, this, &TFSenhaBiometrica::btnBtOkClick);
  connect(ui->btnBtCancelar, &QPushButton::clicked, this, &TFSenhaBiometrica::btnBtCancelarClick);
  connect(ui->BtReativarLeitor, &QPushButton::clicked, this, &TFSenhaBiometrica::PReativaLeitorBiometrico);
}

TFSenhaBiometrica::~TFSenhaBiometrica()
{
  if (m_anexado)
    if (TSenhaBiometrica* leitor = FLeitorBiometrico()) leitor->OnResultado = nullptr;
}

int TFSenhaBiometrica::ShowModal() { return TExecutorModal::FExecuta(this); }

QLabel* TFSenhaBiometrica::LbMensagem() const { return ui->LbMensagem; }
QLabel* TFSenhaBiometrica::LbNome() const { return ui->LbNome; }
QLabel* TFSenhaBiometrica::LbCodigo() const { return ui->LbCodigo; }
QLabel* TFSenhaBiometrica::ImgFoto() const { return ui->ImgFoto; }
QPushButton* TFSenhaBiometrica::btnBtOk() const { return ui->btnBtOk; }
QPushButton* TFSenhaBiometrica::btnBtCancelar() const { return ui->btnBtCancelar; }
QPushButton* TFSenhaBiometrica::BtReativarLeitor() const { return ui->BtReativarLeitor; }

TConexaoBanco* TFSenhaBiometrica::banco() const { return TConexoesPrograma::get()->DbOrvalis(); }

QString TFSenhaBiometrica::modeloLeitor() const
{
  try {
    TConsulta paraCad(banco());
    paraCad.setSQL(QStringLiteral("Select * from paracad"));
    paraCad.Open();
    const TCampo* modelo = paraCad.FindField(QStringLiteral("MODELOLEITORDIGITAL"));
    return paraCad.IsEmpty() || !modelo ? QString() : modelo->AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

void TFSenhaBiometrica::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  QTimer::singleShot(0, this, [this] {
    TMessageUtil::PMostra(TTipoMensagem::Confirmacao, QStringLiteral("Confirmação"),
                          QStringLiteral("Coloque o dedo sobre o leitor, clique em \"OK\" e aguarde a identificação."));
    PVerificaLeitorBiometrico();
  });
}

void TFSenhaBiometrica::closeEvent(QCloseEvent* evento)
{
  if (TSenhaBiometrica* leitor = FLeitorBiometrico()) {
    try {
      leitor->Desativar();
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
    if (m_anexado) {
      leitor->OnResultado = nullptr;
      m_anexado = false;
    }
  }
  TFrmBasico::closeEvent(evento);
}

void TFSenhaBiometrica::mostraSemFoto()
{
  ui->ImgFoto->setPixmap(QPixmap());
  ui->ImgFoto->setText(QStringLiteral("Sem Foto"));
}

void TFSenhaBiometrica::PCarregaImagem(const QByteArray& foto)
{
  QPixmap imagem;
  // The picture as saved (bitmap or JPEG); failing that, read as JPEG.
  if (!imagem.loadFromData(foto) && !imagem.loadFromData(foto, "JPG")) {
    mostraSemFoto();
    return;
  }
  ui->ImgFoto->setText({});
  ui->ImgFoto->setPixmap(imagem.scaled(ui->ImgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFSenhaBiometrica::PVerificaLeitorBiometrico()
{
  const QString modelo = modeloLeitor();
  if (modelo.isEmpty()) return;
  try {
    TSenhaBiometrica* leitor = FLeitorBiometrico();
    if (!leitor) leitor = FCriaLeitorBiometrico(modelo);
    if (!leitor) return;
    leitor->Ativar();
    leitor->OnCaptura = nullptr;
    leitor->OnResultado = [this](TSenhaBiometrica* s, const QString& m) { PVerificaSenhaBiometrica(s, m); };
    m_anexado = true;
    if (!m_clientes) m_clientes = FRetornaClientesBiometria(banco());
    leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Problemas ao iniciar leitor biométrico.\rMotivo: ") + e.mensagem());
  }
}

void TFSenhaBiometrica::PVerificaSenhaBiometrica(TSenhaBiometrica*, const QString&)
{
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  if (!leitor || !m_clientes || modeloLeitor().isEmpty()) return;
  const std::unique_ptr<TUsuarioBiometrico> cliente = leitor->IdentificaUsuario(*m_clientes);
  if (cliente) {
    try {
      TConsulta foto(banco());
      foto.SQL().Add(QStringLiteral("select  * from fotocliente"));
      foto.SQL().Add(QStringLiteral("where codcliente = :CodCliente"));
      foto.ParamByName(QStringLiteral("CodCliente")).setAsString(cliente->Referencia);
      foto.Open();
      if (foto.IsEmpty()) mostraSemFoto();
      else PCarregaImagem(foto.FieldByName(QStringLiteral("FOTO")).AsBytes());
    } catch (const EErro&) {
      mostraSemFoto();
    }
    m_tentativas = 0;
    m_identificado = !cliente->Referencia.isEmpty();
    ui->LbNome->setText(QStringLiteral(" - ") + cliente->Nome.left(20));
    ui->LbCodigo->setText(cliente->Referencia);
    ClienteIdentificado = cliente->Referencia;
    return;
  }
  ++m_tentativas;
  ui->LbNome->clear();
  ui->LbCodigo->clear();
  mostraSemFoto();
  if (m_tentativas > 2) {
    TMessageUtil::FAlerta(QStringLiteral("Limite de tentativas expirado, informe a senha de alçada."));
    PInformaSenha();
    return;
  }
  ui->LbMensagem->setText(QStringLiteral("Digital não reconhecida"));
  TMessageUtil::FAlerta(QStringLiteral("Não há nenhum cliente que tenha essa digital cadastrada. Tentativas restantes: ") +
                        QString::number(3 - m_tentativas) + QStringLiteral("."));
  ui->LbMensagem->setText(kColoqueODedo);
}

void TFSenhaBiometrica::PInformaSenha()
{
  if (!FVerificaSenhaAlcada(this)) return;
  ClienteIdentificado.clear();
  close();
}

void TFSenhaBiometrica::PReativaLeitorBiometrico()
{
  const QString legenda = QStringLiteral("F2 - Reativar Leitor");
  ui->BtReativarLeitor->setText(QStringLiteral("Reativando..."));
  try {
    TSenhaBiometrica* leitor = FLeitorBiometrico();
    if (!leitor) {
      ui->BtReativarLeitor->setText(legenda);
      TMessageUtil::FAlerta(QStringLiteral("Não foi encontrado leitor biométrico para ativar.\rVerifique se o leitor esta "
                                           "instalado corretamente e reinicie o sistema."));
    } else if (leitor->Reinicia()) {
      leitor->Ativar();
      leitor->OnCaptura = nullptr;
      ui->BtReativarLeitor->setText(legenda);
      TMessageUtil::FInformacao(QStringLiteral("Reativação feita com sucesso."));
    } else {
      ui->BtReativarLeitor->setText(legenda);
      TMessageUtil::FInformacao(QStringLiteral("Reativação não realizada.\rVerifique se o leitor está instalado corretamente."));
    }
  } catch (const EErro& e) {
    ui->BtReativarLeitor->setText(legenda);
    TMessageUtil::FAlerta(e.mensagem());
  }
}

void TFSenhaBiometrica::btnBtOkClick()
{
  if (m_identificado) {
    SenhaCancelada = false;
    close();
    return;
  }
  PVerificaLeitorBiometrico();
}

void TFSenhaBiometrica::btnBtCancelarClick()
{
  SenhaCancelada = true;
  close();
}

bool TFSenhaBiometrica::FTeclaEsc()
{
  btnBtCancelarClick();
  return true;
}

bool TFSenhaBiometrica::FTeclaF2()
{
  PReativaLeitorBiometrico();
  return true;
}

void PRegistraBiometriaClientes()
{
  TFCadClie::setCadastroDigitais([](const TDigitais& digitais, const QString& codCliente, QWidget* pai) {
    TCadDigitais cadastro(TConexoesPrograma::get()->CnOrvalis(), TCadDigitais::mdClientes, pai);
    return cadastro.Executar(digitais, codCliente);
  });
  TFCadClie::setIdentificacaoDigital([](QWidget* pai) {
    ClienteIdentificado.clear();
    SenhaCancelada = false;
    // The window frees itself when it closes.
    (new TFSenhaBiometrica(pai))->ShowModal();
    const QString codigo = ClienteIdentificado;
    ClienteIdentificado.clear();
    return SenhaCancelada ? QString() : codigo;
  });
}
