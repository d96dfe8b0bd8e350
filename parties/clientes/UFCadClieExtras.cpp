// The customer register's fingerprints (enrolment and consultation by
// finger), the copy of another customer into a new inclusion, the opener
// "OS", the training video and the buttons that open other windows.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UCursorEspera.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"

#include <QTableWidget>

namespace {

const QString kTelaVideoCadClie = QStringLiteral("CLIENTE");
const QString kOrigemOSCadClie = QStringLiteral("OS");

TConexaoBanco* cnExtrasCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// The program's fingerprint reader, created on first use from
// PARACAD.MODELOLEITORDIGITAL; without one the user is told so.
TSenhaBiometrica* leitorExtrasCadClie()
{
  TSenhaBiometrica* leitor = FLeitorBiometrico();
  try {
    if (!leitor) leitor = FCriaLeitorBiometrico(FModeloLeitorDigital(cnExtrasCadClie()));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return nullptr;
  }
  if (!leitor)
    TMessageUtil::FInformacao(QStringLiteral("Não foi identificado um leitor digital instalado.\r"
                                             "Para maiores informações entre em contato com o suporte."));
  return leitor;
}

bool consultaPorDigitalExtrasCadClie()
{
  try {
    return FBuscaValorCampo(QStringLiteral("PARATLM"), QStringLiteral("BIOCONSULTACADCLI"), cnExtrasCadClie()).trimmed() ==
           u"S";
  } catch (const EErro&) {
    return false;
  }
}

TFCadClie::TCadastroDigitais& cadastroDigitaisCadClie()
{
  static TFCadClie::TCadastroDigitais f;
  return f;
}

TFCadClie::TIdentificacaoDigital& identificacaoDigitalCadClie()
{
  static TFCadClie::TIdentificacaoDigital f;
  return f;
}

} // namespace

void TFCadClie::setCadastroDigitais(TCadastroDigitais f) { cadastroDigitaisCadClie() = std::move(f); }

void TFCadClie::setIdentificacaoDigital(TIdentificacaoDigital f) { identificacaoDigitalCadClie() = std::move(f); }

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraJanelasLigadas()
{
  const bool pst = TSessao::get()->getModulo() == mPST;
  // Each button opens the window of its key; the window's own setting may
  // keep it hidden even when the window exists.
  struct TJanelaLigada {
    QAbstractButton* botao;
    QString chave;
    bool permitida;
  };
  const TJanelaLigada ligadas[] = {
    {ui->BtIncluiStatus, QStringLiteral("FCdClCli"), true},
    {ui->BtIncluiVend, QStringLiteral("FCdVende"), true},
    {ui->BtIncluiVend2, QStringLiteral("FCdVende"), true},
    {ui->BtLista, QStringLiteral("FFiltroCl"), true},
    {ui->BtProcura, QStringLiteral("FFiltroCl"), true},
    {ui->BtEtiqueta, QStringLiteral("FFiltroCl"), true},
    {ui->btContratoAbast, QStringLiteral("FAutAbast"), pst},
    {ui->btPaises, QStringLiteral("FCadPaises"), m_usaNFe},
  };
  for (const TJanelaLigada& l : ligadas) {
    l.botao->setVisible(l.permitida && TCatalogoJanelas::existe(l.chave));
    const QString chave = l.chave;
    // The customer selection opens for the button's purpose.
    const int finalidade = l.botao == ui->BtProcura ? TFFiltroCl::fiPesquisa
                           : l.botao == ui->BtLista ? TFFiltroCl::fiListagem
                           : l.botao == ui->BtEtiqueta ? TFFiltroCl::fiEtiquetas
                                                       : -1;
    if (finalidade >= 0)
      connect(l.botao, &QAbstractButton::clicked, this, [finalidade] { TFFiltroCl::PAbre(finalidade); });
    else
      connect(l.botao, &QAbstractButton::clicked, this, [this, chave] { PAbreJanelaLigada(chave); });
  }
  // The country is asked only of installations that issue NF-e or NFS-e.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lblPais, ui->CodPais, ui->MostraPais}) w->setVisible(m_usaNFe);

  // The copy goes with the prescriptions.
  ui->btCopiaDados->setVisible(m_dadosOftalmologicos == u"S" && m_gravarReceitas == u"P");
  connect(ui->btCopiaDados, &QPushButton::clicked, this, &TFCadClie::PCopiaDadosCliente);
  if (!cadastroDigitaisCadClie()) ui->BtCadDigitais->setVisible(false);
  connect(ui->BtCadDigitais, &QPushButton::clicked, this, &TFCadClie::BtCadDigitaisClick);

  bool comVideo = false;
  try {
    comVideo = !FUrlVideoTreinamento(cnExtrasCadClie(), kTelaVideoCadClie).trimmed().isEmpty();
  } catch (const EErro&) {
  }
  ui->btnVideoTrei->setVisible(comVideo);
  connect(ui->btnVideoTrei, &QToolButton::clicked, this, &TFCadClie::btnVideoTreiClick);
}

void TFCadClie::PAbreJanelaLigada(const QString& chave)
{
  TCursorEspera espera;
  try {
    TCatalogoJanelas::abrir(chave);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFCadClie::btnVideoTreiClick()
{
  QString url;
  try {
    url = FUrlVideoTreinamento(cnExtrasCadClie(), kTelaVideoCadClie).trimmed();
    if (url.isEmpty() || FAbreVideoTreinamento(cnExtrasCadClie(), kTelaVideoCadClie)) return;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
    return;
  }
  // Only a web address (http or https) is handed to the desktop.
  TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\rO endereço \"") + url +
                        QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
}

// ------------------------------------------------------------------ fingerprints

void TFCadClie::PCarregaDigitais(const QVariantMap& linha)
{
  m_digitais = {linha.value(QStringLiteral("DIGITAL1")).toString(), linha.value(QStringLiteral("DIGITAL2")).toString(),
                linha.value(QStringLiteral("DIGITAL3")).toString()};
}

void TFCadClie::BtCadDigitaisClick()
{
  if (!cadastroDigitaisCadClie()) return;
  TSenhaBiometrica* leitor = leitorExtrasCadClie();
  if (!leitor) return;
  try {
    leitor->Ativar();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  // Nothing is written here: the templates go with the customer's save.
  m_digitais = cadastroDigitaisCadClie()(m_digitais, ui->CodCliente->text().trimmed(), this);
}

void TFCadClie::PConsultaPorDigital()
{
  if (!identificacaoDigitalCadClie() || !consultaPorDigitalExtrasCadClie() || !leitorExtrasCadClie()) return;
  const QString codigo = identificacaoDigitalCadClie()(this);
  if (codigo.isEmpty()) return;
  ui->CodCliente->setText(codigo);
  // As if the code had been typed and left with Enter.
  CodClieExit2();
}

// ------------------------------------------------------------------ copy

void TFCadClie::PCopiaDadosCliente()
{
  const bool escolheu = TFPesqCliente::FPesquisa();
  const QString codigo = VCodClientePesq;
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  if (!escolheu) return;
  if (m_opcao != u"I") BtIncClick();
  m_codigoAExibir = codigo;
  PMostraDados();
  for (QLineEdit* e : {ui->Nome, ui->NomeFantasia, ui->CGCCPF, ui->CodCliente}) e->clear();
  ui->CodCidade->setEnabled(true);
  // Fingers and optical consultations are the chosen customer's own: the
  // new one would share his fingers, and saving it would take his
  // consultations away from him.
  m_digitais = {};
  ui->GridConsultas->setRowCount(0);
}

// ------------------------------------------------------------------ opener "OS"

void TFCadClie::PIniciaChamadaOS()
{
  if (m_chamadaOrigem == kOrigemOSCadClie && m_opcao.isEmpty()) ui->BtInc->click();
}

bool TFCadClie::FEncerraChamadaOS()
{
  if (m_chamadaOrigem != kOrigemOSCadClie) return false;
  m_opcao.clear();
  close();
  return true;
}

void TFCadClie::PConcluiChamadaOS(const QString& codigo)
{
  m_chamadaOrigem = codigo;
  m_opcao.clear();
  emit ClienteGravadoOS(codigo);
  close();
}
