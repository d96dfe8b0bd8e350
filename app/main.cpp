// Program start: the application, the message boxes, the database, the main window.
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UTraducaoErro.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/base/UPastaPrograma.h"
#include "core/base/UFusoProcesso.h"

#include "fiscal/danfe/UServicoDanfe.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "parties/URegistroJanelasParties.h"
#include "sales/URegistroJanelasSales.h"
#include "optics/URegistroJanelasOptics.h"
#include "parties/clientes/UClientesPedidoParties.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UContabilEntMatPagar.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "registers/URegistroJanelasCadastros.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "purchasing/precovenda/URegistroPrecoVenda.h"
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/parametros/UFCdPaGe.h"
#include "shell/supervisor/USenhaLParam.h"
#include "reporting/textprint/UTelaImp.h"
#include "schema/UCriacaoBanco.h"
#include "shell/login/UTelaSenha.h"
#include "shell/supervisor/USenhaAlcada.h"
#include "shell/supervisor/USenhaBiometricaCliente.h"
#include "shell/supervisor/USenhaLiberacao.h"
#include "core/controles/UServicosJanelas.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/principal/UProgressoCriacaoBanco.h"
#include "shell/principal/UTraducaoQt.h"

#include "core/log/ULogArquivo.h"
#include "core/controles/UCursorMascara.h"
#include "core/controles/UCliqueMarcador.h"
#include "core/controles/UIconePrograma.h"
#include "fiscal/nfse/UDesenhoNFSe.h"
#include "fiscal/nfse/UServicoNFSe.h"

#include "core/funcoes/UFormatoBrasil.h"
#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <unistd.h>

namespace {
// A path without a host part opens the file with the embedded engine.
bool FBancoLocal(const QString& caminho) { return !FCaminhoNoServidor(caminho); }

// SIGTERM and SIGINT end the program through its normal way out: the
// handler only writes the signal's number to a pipe, and the event loop,
// reading it, leaves exec. The database client installs handlers of its own
// for both on its first attachment (which shut the engine down and leave the
// program running), so the signals are held back from the start until ours
// replace them after that attachment.
int pipeSinal[2] = {-1, -1};

void aoSinal(int sinal)
{
  const int erroAnterior = errno;
  const unsigned char n = static_cast<unsigned char>(sinal);
  ssize_t escrito = ::write(pipeSinal[1], &n, 1);
  (void)escrito;
  errno = erroAnterior;
}

sigset_t sinaisDeFim()
{
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGINT);
  return s;
}

// Before any thread exists: every thread started later inherits the mask,
// and a signal that arrives meanwhile stays pending.
void PSeguraSinais()
{
  const sigset_t s = sinaisDeFim();
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
  if (::pipe2(pipeSinal, O_CLOEXEC | O_NONBLOCK) != 0) pipeSinal[0] = pipeSinal[1] = -1;
}

// After the first attachment: our handlers replace the client's, and the
// main thread takes the signals (a pending one arrives now).
void PInstalaTratadoresSinal()
{
  if (pipeSinal[1] >= 0) {
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
  }
  const sigset_t s = sinaisDeFim();
  pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

// Ends the event loops (modal dialogs included) when a signal was written to the pipe.
void POuveSinais(QObject* dono)
{
  if (pipeSinal[0] < 0) return;
  auto* ouvinte = new QSocketNotifier(pipeSinal[0], QSocketNotifier::Read, dono);
  QObject::connect(ouvinte, &QSocketNotifier::activated, ouvinte, [] {
    unsigned char n = 0;
    int sinal = 0;
    while (::read(pipeSinal[0], &n, 1) == 1) sinal = n;
    if (sinal == 0) return;
    FLogArquivo()->info(QString(), QStringLiteral("Encerramento pedido pelo sinal %1.")
                                     .arg(sinal == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("SIGINT")));
    QCoreApplication::exit(0);
  });
}

// The program's way out: posts of the usage analytics awaited (up to their
// limit), then every connection's open transaction rolled back and its
// attachment closed.
void PEncerraPrograma()
{
  TThreadDataAnalyticsRest::encerrar();
  TConexoesPrograma::get()->desconectarTodas();
  TConexao::get()->descartarConexao();
}
} // namespace

int main(int argc, char** argv)
{
  PSeguraSinais();
  PFixaFusoHorarioProcesso();
  PFixaDatasSistemaBrasil();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ContasAPagar"));
  PInstalaIconePrograma();
  PInstalaCursorMascara();
  PInstalaCliqueMarcador();
  POuveSinais(&app);
  FInstalaTraducaoQt();
  TMessageUtil::setApresentador(std::make_shared<TApresentadorQt>());
  TSessao::get()->setModulo(QStringLiteral("PAG"));
  // The companion files every database update writes (the older steps of a
  // new database's creation included), so registered before the creation.
  PRegistraArquivosComplementares();

  try {
    // A local database file that does not exist yet is created from nothing:
    // the file, its domains, the update against the data dictionary and the
    // rows a first login needs (user ADMIN with the configured initial password).
    const QString caminho = TConexao::get()->getCaminhoBanco();
    if (FBancoLocal(caminho) && !QFileInfo::exists(caminho)) {
      const TConfiguracaoConexao cfg = TConexao::lerConfiguracao(FPastaPrograma());
      TProgressoCriacaoBanco::PCriaBancoComProgresso(caminho, cfg.usuario, cfg.senha, FSenhaInicialAdmin());
    }
    TConexao* conexao = TConexao::get();
    // A file left by an earlier, interrupted creation (or any database that
    // lacks what the login reads) is named with what to do, instead of the
    // engine's own error at the login.
    TCriacaoBanco::PVerificaPrimeiroAcesso(conexao->getConexao(), caminho);
    TConexoesPrograma::get()->configurar(TConexao::lerConfiguracao(FPastaPrograma()));
  } catch (const EErro& e) {
    PInstalaTratadoresSinal();
    TMessageUtil::FErro(e.mensagem());
    PEncerraPrograma();
    return 1;
  }
  PInstalaTratadoresSinal();

  // Which fiscal documents the branch uses, and the usage analytics of every
  // window shown (posted only when an analytics address is configured).
  PRegistraUsoFiscal();
  PRegistraDataAnalytics();
  // The customer history's NFS-e reprint and resend.
  PRegistraServicoNFSe();
  nfse::PRegistraDesenhoNFSe();

  // The windows the menu opens, by their rights keys.
  PRegistraJanelasPrincipal();
  PRegistraJanelasCadastros();
  PRegistraJanelasCompras();
  // The login reminds the listed users of the Sintegra file of the month.
  TTelaSenha::setVerificaAlertaFiscal(
    [](const QString& filial) { TConfigAlertaFiscalController::getInstancia()->verificaAlertaSintegra(filial); });
  // The operation types' essential settings and deletion ask a manager's release.
  TCadTipoOP::setSenhaLiberacao([](QWidget* pai) {
    TFSenhaAlcada dialogo(pai);
    dialogo.ShowModal();
    return dialogo.Autorizado();
  });
  // The general parameters window asks the shell's manager authorisations.
  TFCdPaGe::setLiberaParametros(
    [](const QString& chave, bool verificar, QWidget* pai) { return TFSenhaLParam::FLiberaParametros(chave, verificar, pai); });
  TFCdPaGe::setSenhaAlcada([](QWidget* pai) {
    TFSenhaAlcada dialogo(pai);
    dialogo.ShowModal();
    return dialogo.Autorizado();
  });
  // The customer liquidation's releases ask a supervisor; the purge of paid
  // documents asks a manager.
  TServicosJanelas::setSenhaAlcada([](QWidget* pai) {
    TFSenhaAlcada dialogo(pai);
    dialogo.ShowModal();
    return dialogo.Autorizado();
  });
  TServicosJanelas::setVerificaSenhaAlcada([](QWidget* pai) { return FVerificaSenhaAlcada(pai); });
  PRegistraJanelasParties();
  // The customer register enrols and identifies fingers through the shell's windows.
  PRegistraBiometriaClientes();
  // The NF-e generator writes every group of the document, not the identification alone.
  TClassGerarXmlNfe::PRegistrarDocumentoCompleto();
  // The customer history reprints and mails the DANFE through the NF-e send window.
  PRegistrarServicoDanfe();
  PRegistraJanelasSales();
  PRegistraJanelasOptics();
  PInstalaClientesPedido();
  PRegistraJanelasPayables();
  PRegistraContabilEntMat();
  PRegistraAtualizaPrecoVendaEntMat();
  PRegistraJanelasReceivables();
  PRegistraJanelasUtilitarios();
  PRegistraJanelasRelatorios();

  // The main window (its first activation shows the login), then the
  // print-destination dialog that lives for the whole run.
  auto janela = std::make_unique<TMenuPrin>();
  TTelaImp::instancia();
  janela->showMaximized();
  const int codigo = app.exec();
  janela.reset();
  PEncerraPrograma();
  return codigo;
}
