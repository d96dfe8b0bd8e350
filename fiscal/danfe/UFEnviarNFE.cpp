/*
 * Sends one NF-e from a small frameless dialog, which also serves as a plain message window for
 * countdowns. PEnviarNFe stores the options and opens the dialog modally; showEvent starts a short
 * timer, whose handler runs FEnviar, keeps the answer in FResultado and closes the window. If the
 * window is already visible, FEnviar runs at once instead. FEnviar gives TFluxoEnvioNFe the
 * callbacks built by FGanchosEnvio and, for the length of the send, points the SVC routines at the
 * same window. Flow, SVC routines and DANFE step share the invoice number, series and status
 * through the window's fields, so number and series must be set before the send.
 */
#include "UFEnviarNFE.h"
#include "UEmissaoDanfe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "ui_UFEnviarNFE.h"
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so the next instancia() builds a
// new window instead of returning a dangling one.
QPointer<TfEnviarNFE>& fen_instancia()
{
  static QPointer<TfEnviarNFE> janela;
  return janela;
}

// Removes a file the run wrote, however the run ends.
struct fen_Apaga {
  // May be filled in after construction: the generators below write the path into it once the
  // guard already exists. While it is empty nothing is deleted.
  QString caminho;
  ~fen_Apaga()
  {
    if (!caminho.isEmpty()) QFile::remove(caminho);
  }
};

// While a send runs, the SVC routines talk to the window; their previous
// services come back however the send ends.
class fen_ServicosSvc {
public:
  // The services in force are saved in the initialiser list, before the body replaces them; the
  // other way round the old ones would be lost.
  explicit fen_ServicosSvc(TServicosEnvioSVC durante) : m_anteriores(TEnviarNFEContigenciaSVC::servicos())
  {
    TEnviarNFEContigenciaSVC::PDefineServicos(std::move(durante));
  }
  ~fen_ServicosSvc() { TEnviarNFEContigenciaSVC::PDefineServicos(std::move(m_anteriores)); }
  // A copy would put the saved services back a second time, possibly in the middle of a later
  // send.
  fen_ServicosSvc(const fen_ServicosSvc&) = delete;
  fen_ServicosSvc& operator=(const fen_ServicosSvc&) = delete;

private:
  TServicosEnvioSVC m_anteriores;
};

} // namespace

// Creates the window on first use, without a parent, and returns that same one until it is
// destroyed.
TfEnviarNFE* TfEnviarNFE::instancia()
{
  if (!fen_instancia()) fen_instancia() = new TfEnviarNFE;
  return fen_instancia();
}

// Null when no window exists. Unlike instancia() it never creates one.
TfEnviarNFE* TfEnviarNFE::instanciaExistente() { return fen_instancia(); }

TfEnviarNFE::TfEnviarNFE(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TfEnviarNFE>())
{
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(340, 173);
  ui->LbMensagem->clear();
  ui->ImgFundo->setVisible(SistemaAtual != QLatin1String("MXT"));
  ui->lblFechar->setVisible(true);
  TimerFProcessar = new QTimer(this);
  TimerFProcessar->setObjectName(QStringLiteral("TimerFProcessar"));
  TimerFProcessar->setSingleShot(true);
  // The 100 ms let the event loop paint the dialog before FEnviar takes over the GUI thread.
  TimerFProcessar->setInterval(100);
  connect(TimerFProcessar, &QTimer::timeout, this, &TfEnviarNFE::TimerFProcessarTimer);
  if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
  // The waits of the NF-e processing show their countdown here; they ask it
  // whether to stop only while a send runs (the send registers that).
  TEstadoProcessoNFe& e = TProcessoNFe::estado();
  // Passes true for message-only, so a countdown that makes the window appear does not start a
  // send through showEvent.
  e.mostrarContagem = [](const QString& texto) { TfEnviarNFE::PExibeMensagem(texto, true); };
}

TfEnviarNFE::~TfEnviarNFE()
{
  // This state outlives the window. Left in place, the callback would make the next countdown
  // build a new window through instancia().
  TProcessoNFe::estado().mostrarContagem = nullptr;
  TProcessoNFe::PRegistrarConsultaAbandono({});
}

// The send occupies the GUI thread, so the label would not repaint without processEvents. The same
// call delivers key presses, which is how Escape reaches keyPressEvent during a send; it also
// means other event handlers can run in the middle of one.
void TfEnviarNFE::PMensagem(const QString& texto)
{
  ui->LbMensagem->setText(texto);
  QCoreApplication::processEvents();
}

void TfEnviarNFE::PExibeMensagem(const QString& texto, bool somenteMensagem)
{
  TfEnviarNFE* f = instancia();
  // Must be set before show(), because showEvent reads it to decide whether to start the timer.
  // With false, showing a hidden window outside a send starts one.
  f->FSomenteMensagem = somenteMensagem;
  f->show();
  f->ui->Progresso->setValue(0);
  f->PMensagem(texto);
}

bool TfEnviarNFE::FRejeicaoCadastrada(const QString& texto) const
{
  return TFluxoEnvioNFe::FRejeicaoCadastrada(TConexoesPrograma::get()->CnOrvalis(), texto);
}

// A filial made only of blanks counts as not set and gives EmpresaAtual. Otherwise it is returned
// as stored, not trimmed.
QString TfEnviarNFE::FFilial() const { return m_filial.trimmed().isEmpty() ? EmpresaAtual : m_filial; }

void TfEnviarNFE::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // Spontaneous events come from the window system, such as restoring a minimised window, and are
  // not reported as a new use of the routine.
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Shown again while a send runs (made visible by a step): no second send.
  if (!FSomenteMensagem && !m_enviando) TimerFProcessar->start();
  ui->lblFechar->setVisible(true);
}

// `resultado` receives the text of the send on both paths. When the window is hidden, every field
// is reset before exec(), since exec shows the dialog and so starts the timer that uses them.
void TfEnviarNFE::PEnviarNFe(bool gerarDanfe, bool cobranca, bool imprimeDireto, int copias, QString& resultado)
{
  FGerarDanfe = gerarDanfe;
  FCobranca = cobranca;
  FImprimeDireto = imprimeDireto;
  if (isVisible()) {
    // Already showing (a countdown, say): the send runs now with the stored
    // copies, ESC as it stands.
    resultado = FEnviar(gerarDanfe, cobranca, imprimeDireto);
    return;
  }
  FCopiasDanfe = copias;
  FSair = false;
  // An ESC of an earlier send or countdown no longer stands.
  ui->lblFechar->setText(QStringLiteral("Fechar (ESC)"));
  // A window last shown only for a text would otherwise never start the send.
  FSomenteMensagem = false;
  // The previous send's word must not pass for this one's.
  FResultado.clear();
  // Blocks until TimerFProcessarTimer calls done(), by which time FResultado holds the send's
  // answer or its error text.
  exec();
  resultado = FResultado;
}

// Turns exceptions into the result text, because Qt does not support one leaving a slot into the
// event loop. EErro has its own handler for its QString message; the text of other exceptions is
// converted from the local 8-bit encoding.
void TfEnviarNFE::TimerFProcessarTimer()
{
  TimerFProcessar->stop();
  try {
    FResultado = FEnviar(FGerarDanfe, FCobranca, FImprimeDireto);
  } catch (const EErro& e) {
    if (FResultado.isEmpty()) FResultado = e.mensagem();
  } catch (const std::exception& e) {
    if (FResultado.isEmpty()) FResultado = QString::fromLocal8Bit(e.what());
  }
  // Outside the try, so it runs after a failure too; otherwise the modal dialog would stay open
  // and PEnviarNFe would not return.
  done(1);
}

// Most of these callbacks capture `this`, so the returned object must not outlive the window.
// FEnviar keeps to that by using it in a local flow object.
TJanelaEnvioNFe TfEnviarNFE::FGanchosEnvio()
{
  const QString filial = FFilial();
  const auto caixa = [](const QString& titulo, const QString& texto) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, titulo, texto);
  };
  TJanelaEnvioNFe j;
  j.mensagem = [this](const QString& texto) { PMensagem(texto); };
  j.tornarVisivel = [this] {
    if (!isVisible()) show();
  };
  j.saiu = [this] { return FSaiu(); };
  // FStatus is also written by the SVC service atualizaStatus, so the flow reads through `status`
  // whichever letter was set last, by either side.
  j.definirStatus = [this](const QString& letra) { FStatus = letra; };
  j.status = [this] { return FStatus; };
  j.aviso = caixa;
  j.gerarDanfe = [this](bool email, bool imprimir, bool direta, int copias) {
    return FGeraDanfeEnviaEmail(email, imprimir, direta, copias);
  };
  j.erroDanfe = [this] { return FErroDanfe(); };
  j.atualizaContingencia = [](int valor) { TEnviarNFEContigenciaSVC::PAtualizaContingencia(valor); };
  j.enviarSVC = [this](const QStringList& numeros, const QStringList& series, bool cobranca) {
    // PEnviarSVC needs lists it can modify, so it works on copies of the const arguments. The
    // access keys go to m_chavesSvc, emptied first so that none of an earlier attempt remain.
    QStringList n = numeros, s = series;
    m_chavesSvc.clear();
    QString mensagem;
    TEnviarNFEContigenciaSVC::PEnviarSVC(n, s, m_chavesSvc, cobranca, mensagem);
    return mensagem;
  };
  j.nfExportacao = [this] { return TEnviarNFEContigenciaSVC::FNFExportacao(FNumNF, FSerie.trimmed()); };
  j.enviarEPEC = [this](const QStringList& numeros, const QStringList& series, QString& mensagem) {
    // Starts from the keys the last enviarSVC left in m_chavesSvc, so the order of the two calls
    // matters. The copy keeps that list unchanged.
    QStringList n = numeros, s = series, c = m_chavesSvc;
    mensagem.clear();
    TEnviarNFEContigenciaSVC::PEnviarEPEC(n, s, c, mensagem);
    // Success is judged by the message alone: any text at all counts as failure.
    return mensagem.isEmpty();
  };
  j.statusServicoSVC = [] { return TEnviarNFEContigenciaSVC::FStatusServicoSVC(); };
  // filial is fixed when the callbacks are built, while FNumNF and FSerie are read at the time of
  // the call and so follow changes made by setNumNF and setSerie.
  j.marcaNFSubstituidaSVC = [this, filial] {
    TEnviarNFEContigenciaSVC::PMarcaNFSubstituidaSVC(FNumNF, FSerie, filial);
  };
  return j;
}

QString TfEnviarNFE::FEnviar(bool gerarDanfe, bool cobranca, bool imprimeDireto)
{
  // Tells showEvent that a send is running. The old value comes back on every way out, exceptions
  // included.
  const QScopedValueRollback<bool> enviando(m_enviando, true);
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  const QString filial = FFilial();

  // The SVC routines report to this window while the send runs; what the
  // program has not given them goes to the NF-e routines themselves.
  TServicosEnvioSVC svc = TEnviarNFEContigenciaSVC::servicos();
  // Works on a copy of the current services. The ones that talk to the window are overwritten;
  // those further down are filled in only where still empty, so a routine installed by the program
  // takes precedence.
  svc.mensagem = [this](const QString& texto) { PMensagem(texto); };
  svc.sair = [this] { return FSaiu(); };
  svc.atualizaStatus = [this](const QString& letra) { FStatus = letra; };
  svc.setNumNF = [this](const QString& numNf) { FNumNF = numNf; };
  svc.setSerie = [this](const QString& serie) { FSerie = serie; };
  svc.exibir = [this] {
    if (!isVisible()) show();
  };
  svc.rejeicaoCadastrada = [this](const QString& texto) { return FRejeicaoCadastrada(texto); };
  if (!svc.transmitir)
    svc.transmitir = [filial](TConexaoBanco* c, QStringList& notas, QStringList& series, QStringList& chaves) {
      QString resultado;
      TProcessoNFe::FTransmitirXML(c, filial, notas, series, chaves, false, true, true, resultado);
      return resultado;
    };
  if (!svc.confereChave)
    svc.confereChave = [](TConexaoBanco* c, const QString& codEmpresa, const QString& serie, const QString& numNf) {
      // The service receives series before number, FConfereChaveAcesso takes number before series.
      // All are strings, so the compiler would not notice a swap.
      return TProcessoNFe::FConfereChaveAcesso(c, codEmpresa, numNf, serie);
    };
  if (!svc.consultarStatusServico)
    svc.consultarStatusServico = [](TConexaoBanco* c, const QString& id, const QString& url,
                                    const QString& codEmpresa) {
      QString mensagem;
      // Here too the order changes: the service gets url before codEmpresa, the routine wants
      // codEmpresa first.
      TProcessoNFe::PConsultarStatusServico(c, id, codEmpresa, url, mensagem);
      return mensagem;
    };
  if (!svc.enviarEPEC)
    svc.enviarEPEC = [](QStringList& notas, QStringList& series, QStringList& chaves) {
      QString mensagem;
      TEnviarNFEContigenciaSVC::PEnviarEPEC(notas, series, chaves, mensagem);
      return mensagem;
    };
  // Takes svc over by move, so every service must be set before this line. Being declared before
  // the flow, it is destroyed after it, and the window's services stay in force for the flow's
  // whole life.
  fen_ServicosSvc servicos(std::move(svc));

  TFluxoEnvioNFe fluxo(FGanchosEnvio(), TGeradorEnvioNFe::FPadrao(cn, filial, FNumNF, FSerie));
  fluxo.numNf = FNumNF;
  fluxo.serie = FSerie;
  fluxo.contingencia = FContingencia;
  fluxo.gerarDanfe = gerarDanfe;
  fluxo.cobranca = cobranca;
  fluxo.imprimeDireto = imprimeDireto;
  fluxo.copiasDanfe = FCopiasDanfe;
  return fluxo.FExecutar();
}

// Enter is swallowed, and Escape never reaches QDialog, which would close the window in mid-send.
// Escape only sets FSair, and only while lblFechar is not hidden; the first press also changes the
// label.
void TfEnviarNFE::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
  if (evento->key() == Qt::Key_Escape) {
    if (!ui->lblFechar->isHidden()) {
      if (!FSair) {
        ui->lblFechar->setText(QStringLiteral("Encerrando..."));
        QCoreApplication::processEvents();
      }
      FSair = true;
    }
    return;
  }
  QDialog::keyPressEvent(evento);
}

// Returns true as soon as printing or mailing has succeeded, even if a later step fails. If the
// DANFE prints and the mail does not go, the result is true and m_erroDanfe holds the reason, so
// callers need to look at both.
bool TfEnviarNFE::FGeraDanfeEnviaEmail(bool enviaEmail, bool imprimeDanfe, bool impressaoDireta, int copias)
{
  m_erroDanfe.clear();
  bool resultado = false;
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  const QString filial = m_filial.trimmed().isEmpty() ? EmpresaAtual : m_filial;
  try {
    const auto para = nfe::linha(cn, QStringLiteral("SELECT ENVIOPDF FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                                 {{QStringLiteral("PCODEMPRESA"), filial}});
    const bool envioPdf = !para.vazia && para.texto.trimmed() == QLatin1String("S");
    const auto nota = nfe::linha(cn,
                                 QStringLiteral("SELECT CODOPER FROM NFSAIDC WHERE CODEMPRESA = :PCODEMPRESA AND "
                                                "NUMNF = :PNUMNF AND SERIE = :PSERIE"),
                                 {{QStringLiteral("PCODEMPRESA"), filial},
                                  {QStringLiteral("PNUMNF"), FNumNF},
                                  {QStringLiteral("PSERIE"), FSerie}});
    // Caught by the handler below like any other EErro: the method returns false with this text in
    // m_erroDanfe.
    if (nota.vazia)
      throw EErro(QStringLiteral("Nota Fiscal ") + FNumNF +
                  QStringLiteral(" não encontrada na base de dados para geração do DANFE."));
    const QString tipoAjuste = TClassGerarXmlNfe::FTipoAjusteOperacao(cn, nota.texto.trimmed());
    const bool ajuste = tipoAjuste == QLatin1String("1") || tipoAjuste == QLatin1String("2");
    // The PDF is named from the number; it goes whatever happens.
    fen_Apaga pdf{danfe::FArquivoPdfDanfe(cn, filial, FNumNF)};
    TConsulta q(cn);
    // Every call generates its own XML, deleted when the lambda ends and so after FEmitirDanfe has
    // used it. The PDF's guard belongs to the method, which keeps that file until after the mail.
    // The lambda has the namespace's name, but a name before :: ignores variables, so danfe::
    // still means the namespace.
    const auto danfe = [&](bool imprimir) {
      fen_Apaga xml;
      TClassGerarXmlNfe::PGerarArquivoDanfe(q, filial, FNumNF, FSerie, xml.caminho);
      danfe::FEmitirDanfe(cn, EmpresaAtual, xml.caminho, filial, FNumNF, FSerie, imprimir, ajuste, impressaoDireta, copias);
    };
    if (imprimeDanfe) {
      PMensagem(QStringLiteral("Gerando DANFE."));
      danfe(true);
      // Reached only if danfe(true) did not throw, so a DANFE that failed is not marked as
      // printed.
      TClassGerarXmlNfe::PMarcarDanfeImpresso(cn, q, filial, FNumNF, FSerie);
      resultado = true;
    }
    if (enviaEmail) {
      // When printing was asked for, danfe(true) has already written the PDF under the same
      // ENVIOPDF setting. Only a mail without printing needs this extra run, which prints nothing.
      if (!imprimeDanfe && envioPdf) danfe(false);
      fen_Apaga distribuicao;
      TClassGerarXmlNfe::PGerarArquivoDistribuicao(q, filial, FNumNF, FSerie, distribuicao.caminho);
      PMensagem(QStringLiteral("Enviando e-mail."));
      // A mail that did not go is a failure of the run, not a success.
      if (!TClassGerarXmlNfe::FEnviarEmailNFe(cn, filial, FNumNF, FSerie, distribuicao.caminho, false, false))
        throw EErro(QStringLiteral("O e-mail da Nota Fiscal ") + FNumNF + QStringLiteral(" não foi enviado."));
      resultado = true;
    }
  } catch (const EErro& e) {
    // What was already printed or sent still counts.
    m_erroDanfe = e.mensagem();
  }
  return resultado;
}
