/*
 * Sends one NF-e and reduces the outcome to a single text that FExecutar returns. FEnviar takes
 * the SVC path or the normal one, and each either ends with its text or hands on to PProtocolo,
 * which checks the key and the authorisation before the DANFE is made. When the normal path gets
 * no usable answer, PFalhaComunicacao decides whether the NF-e had arrived after all or the branch
 * has to enter contingency. The number, series and key lists are shared by these steps and are
 * emptied at the start of each send. FPadrao builds the usual routines, bound to one connection
 * and one invoice.
 */
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/bd/UConsulta.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/sistema/USistema.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/UConsultasNFe.h"

namespace fluxo_envio_nfe {

// Exactly 36 characters long, the length that both paths cut from an answer before comparing it
// with this text.
const QString kFalhaInternet = QStringLiteral("Falha de comunicação com a internet.");
const QString kReimprimir = QStringLiteral("Tente reimprimir através da Pesquisa/Status NF-e");

// Any result other than zero counts as an A3 certificate error.
bool ehA3(const QString& texto) { return TTrataRetornoCertificadoA3::FErroCertificadoA3(texto) != 0; }

// While a send runs, the generator's waits ask the window whether the user pressed ESC.
class TRegistroAbandono {
public:
  explicit TRegistroAbandono(std::function<bool()> saiu) { TProcessoNFe::PRegistrarConsultaAbandono(std::move(saiu)); }
  // Registers an empty function, so that waits after the send do not call into a window that may
  // be gone.
  ~TRegistroAbandono() { TProcessoNFe::PRegistrarConsultaAbandono({}); }
  // A copy would clear the registration when it died, while the send was still running.
  TRegistroAbandono(const TRegistroAbandono&) = delete;
  TRegistroAbandono& operator=(const TRegistroAbandono&) = delete;
};

} // namespace fluxo_envio_nfe

using namespace fluxo_envio_nfe;

// The lambdas copy the strings but hold just the pointer to the connection, which must therefore
// outlive the generator that is returned.
TGeradorEnvioNFe TGeradorEnvioNFe::FPadrao(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                           const QString& serie)
{
  TGeradorEnvioNFe g;
  g.processar = [=](QStringList& numeros, QStringList& series, QStringList& chaves, bool cobranca, QString& erro) {
    // Emission type "1" is the normal one; the SVC send uses "6" or "7" and EPEC "4".
    TProcessoNFe::PProcessarNotaFiscal(conexao, codEmpresa, QStringLiteral("1"), numNf, serie, QStringLiteral("S"),
                                       numeros, series, chaves, cobranca, true, erro);
  };
  g.transmitir = [=](const QStringList& numeros, const QStringList& series, const QStringList& chaves) {
    QString resultado;
    TProcessoNFe::FTransmitirXML(conexao, codEmpresa, numeros, series, chaves, false, true, false, resultado);
    return resultado;
  };
  g.verificaInternet = [](bool avisar) {
    auto& e = TProcessoNFe::estado();
    // A check placed in the state of TProcessoNFe takes precedence over the system's.
    return e.verificaInternet ? e.verificaInternet(avisar) : FVerificaInternet(avisar);
  };
  g.esperar = [](int ms) {
    auto& e = TProcessoNFe::estado();
    if (e.dormir) e.dormir(ms);
  };
  g.rejeicaoCadastrada = [=](const QString& texto) { return TFluxoEnvioNFe::FRejeicaoCadastrada(conexao, texto); };
  g.motivoDenegacao = [=]() {
    QString texto;
    FMotivoDenegacaoNFe(codEmpresa, numNf, serie, texto, false, false, conexao);
    return texto;
  };
  g.falhaA3 = []() { return FFalhaCertificadoA3(); };
  g.verificarServicoSefaz = [=]() {
    // Needs a name so that it lives until the query is over. The query's message is dropped:
    // PFalhaComunicacao looks at falhaA3 afterwards instead.
    const TCursorEspera ampulheta;
    QString mensagem;
    TProcessoNFe::PVerificarServicoSefaz(conexao, QStringLiteral("TesteAssinaturaA3"), codEmpresa, mensagem);
  };
  g.consultarChaveAcesso = [=](const QString& chave) {
    return TProcessoNFe::PConsultarChaveAcesso(conexao, codEmpresa, numNf, serie, chave, true);
  };
  g.confereChave = [=]() { return TProcessoNFe::FConfereChaveAcesso(conexao, codEmpresa, numNf, serie); };
  g.notaAutorizada = [=]() { return TProcessoNFe::FNotaAutorizada(conexao, codEmpresa, numNf, numNf, serie); };
  // Reads one PARANFE value of the branch, trimmed. The lambdas below capture it by copy, so it
  // remains valid after FPadrao returns.
  auto parametro = [=](const QString& sql) {
    return nfe::texto(conexao, sql, {{QStringLiteral("PCODEMPRESA"), codEmpresa}}).trimmed();
  };
  g.envioSincrono = [=]() {
    // This setting is on with "1", while CONSULTARNFE below is on with "S"; any other value, an
    // empty one included, means off.
    return parametro(QStringLiteral("SELECT USAENVIOSINCRONO FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA")) ==
           QStringLiteral("1");
  };
  g.consultarNFe = [=]() {
    return parametro(QStringLiteral("SELECT CONSULTARNFE FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA")) ==
           QStringLiteral("S");
  };
  g.consultarSituacao = [=](const QString& chave, QString& cStat, QString& detalhe, QString& resultado) {
    // Looked up again at each query, so the consultation follows the contingency state the invoice
    // has at that moment.
    const bool svc = TProcessoNFe::FContingenciaSVC(conexao, numNf, serie, codEmpresa);
    QString dataProtocolo, protocolo;
    TProcessoNFe::PConsultarNFe(conexao, chave, detalhe, dataProtocolo, protocolo, cStat, codEmpresa, svc, resultado);
  };
  g.log = [](const QString& texto) { FInstanciaLog()->Info(QStringLiteral("TfEnviarNFE"), texto); };
  return g;
}

bool TFluxoEnvioNFe::FRejeicaoCadastrada(TConexaoBanco* conexao, const QString& texto)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT MENSAGEMAMIGAVEL FROM MENSAGENSNFE WHERE MENSAGEMAMIGAVEL IS NOT NULL"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // A blank kept message would match every text, a failed connection included.
    const QString m = q.Fields(0).AsString();
    // The blank test trims but the search uses the kept message as stored, with its spaces and
    // letter case.
    if (!m.trimmed().isEmpty() && texto.contains(m)) return true;
  }
  return false;
}

QString TFluxoEnvioNFe::FTextoRejeicao(const QString& sefaz)
{
  return QStringLiteral("No envio da Nota Fiscal Eletrônica houve rejeição, avaliar a mensagem abaixo.\r\n") + sefaz;
}

// Turns an error into the result text, so a caller tells it from success just by the text not
// being empty. The A3 failure thrown by PFalhaComunicacao arrives this way.
QString TFluxoEnvioNFe::FExecutar()
{
  // A send that ends with an exception must not hand back the previous send's word.
  FResultado.clear();
  try {
    FResultado = FEnviar();
  } catch (const EErro& e) {
    if (FResultado.isEmpty()) FResultado = e.mensagem();
  } catch (const std::exception& e) {
    if (FResultado.isEmpty()) FResultado = QString::fromLocal8Bit(e.what());
  }
  return FResultado;
}

QString TFluxoEnvioNFe::FEnviar()
{
  FNumeros.clear();
  FSeries.clear();
  FChaves.clear();
  // Armed unless the consultation in PProtocolo disarms it, so sends that skip the consultation
  // still print.
  FDanfeArmado = true;
  // Kept in a local so that the registration covers both paths and PProtocolo, and ends even when
  // one of them throws.
  TRegistroAbandono abandono(J.saiu);
  QString resultado;
  const TPasso passo = contingencia ? PCaminhoSVC(resultado) : PCaminhoNormal(resultado);
  if (passo == TPasso::Protocolo) PProtocolo(resultado);
  return resultado;
}

bool TFluxoEnvioNFe::FComInternet()
{
  // While it fails, up to three retries 200 ms apart; a final check decides.
  bool ok = G.verificaInternet(false);
  for (int i = 0; !ok && i < 3; ++i) {
    G.esperar(200);
    ok = G.verificaInternet(false);
  }
  return G.verificaInternet(false);
}

// When this returns true the letter "T" and the word "Saiu" are already set, and the caller just
// has to end its path. With false, resultado is untouched.
bool TFluxoEnvioNFe::FSair(QString& resultado, bool registrar)
{
  if (!J.saiu()) return false;
  J.definirStatus(QStringLiteral("T"));
  resultado = QStringLiteral("Saiu");
  if (registrar) G.log(QStringLiteral("ESC Tela"));
  return true;
}

// A DANFE error is just shown in a box, with advice to reprint. It does not change the result of
// the send, because the NF-e itself has already gone through.
void TFluxoEnvioNFe::PDanfe(bool email, bool imprimir, bool direta, int copias)
{
  J.gerarDanfe(email, imprimir, direta, copias);
  const QString erro = J.erroDanfe();
  if (!erro.isEmpty()) J.aviso(QStringLiteral("Atenção."), erro + QStringLiteral("\r") + kReimprimir);
}

TFluxoEnvioNFe::TPasso TFluxoEnvioNFe::PCaminhoSVC(QString& resultado)
{
  J.atualizaContingencia(1);
  G.log(QStringLiteral("Envio SVC"));
  // Checked before anything is generated. Contingency was switched on just above and has to be
  // switched off again here, or the branch would stay in it without having sent anything.
  if (!FComInternet()) {
    G.verificaInternet(true);
    resultado = QStringLiteral(
      "No envio da Nota Fiscal Eletrônica houve falha de comunicação \rcom a SEFAZ.\r\nNão foi possível identificar o "
      "status do serviço SVC.\r\nO sistema será retirado de contingência, tente emitir novamente a NF-e.");
    J.atualizaContingencia(0);
    G.log(QStringLiteral("Tirou Contigencia"));
    return TPasso::Fim;
  }
  J.tornarVisivel();
  J.mensagem(QStringLiteral("Iniciando envio SVC."));
  FNumeros << numNf;
  FSeries << serie.trimmed();
  G.log(QStringLiteral("Iniciando envio SVC.. Nota: ") + numNf);
  QString mensagem = J.enviarSVC(FNumeros, FSeries, cobranca);
  if (mensagem.left(36) == kFalhaInternet) {
    resultado = mensagem;
    return TPasso::Fim;
  }
  // The 31 characters are the whole sentence that TEnviarNFEContigenciaSVC writes when SVC is
  // disabled, with the same spelling.
  if (mensagem.left(31) == QStringLiteral("Contigência SVC não disponível.")) {
    // An export NF-e cannot go through EPEC; the user must read why it was not sent.
    if (J.nfExportacao()) {
      resultado = mensagem;
      return TPasso::Fim;
    }
    J.tornarVisivel();
    J.mensagem(QStringLiteral("Iniciando envio EPEC."));
    G.log(QStringLiteral("Iniciando envio EPEC.. Nota: ") + numNf);
    QString epec;
    if (J.enviarEPEC(FNumeros, FSeries, epec)) J.definirStatus(QStringLiteral("N"));
    // From here the EPEC text replaces the SVC one, so a cancellation below shows why EPEC failed.
    mensagem = epec;
  }
  // The letter, not the message, decides how the send ended. Letters other than the four tested
  // below go on to the protocol check, unless the user has left.
  const QString letra = J.status();
  if (letra == QStringLiteral("C")) {
    resultado = mensagem.isEmpty() ? QStringLiteral("Operação Cancelada.")
                                   : mensagem + QStringLiteral("\rOperação Cancelada.");
    return TPasso::Fim;
  }
  if (letra == QStringLiteral("N")) {
    // Uses set arguments, one copy and not direct, instead of the print settings that PProtocolo
    // follows.
    PDanfe(true, true, false, 1);
    resultado.clear();
    return TPasso::Fim;
  }
  if (letra == QStringLiteral("S")) {
    // Sent through SVC but the user left before the checks: say so instead of an empty word.
    resultado = J.saiu() ? QStringLiteral("Saiu") : QString();
    return TPasso::Fim;
  }
  if (letra == QStringLiteral("D")) {
    resultado = mensagem.isEmpty() ? QStringLiteral("Uso Denegado") : mensagem;
    return TPasso::Fim;
  }
  // Reached just with a letter that none of the tests above took.
  if (FSair(resultado, false)) return TPasso::Fim;
  return TPasso::Protocolo;
}

TFluxoEnvioNFe::TPasso TFluxoEnvioNFe::PCaminhoNormal(QString& resultado)
{
  J.mensagem(QStringLiteral("Gerando XML."));
  G.log(QStringLiteral("Sistema em Modo Normal"));
  QString erro;
  G.processar(FNumeros, FSeries, FChaves, cobranca, erro);
  if (!erro.isEmpty()) {
    resultado = erro;
    G.log(QStringLiteral("Não foi possível gerar o XML: ") + erro);
    return TPasso::Fim;
  }
  // Leaving here means that the XML exists but nothing has been transmitted.
  if (FSair(resultado, true)) return TPasso::Fim;
  J.mensagem(QStringLiteral("Transmitindo XML."));
  G.log(QStringLiteral("Transmitindo Nota: ") + numNf);
  const QString msg = G.transmitir(FNumeros, FSeries, FChaves);
  // An empty answer is success. ESC at this point skips the checks and the DANFE but does not take
  // back the transmission.
  if (msg.isEmpty()) return FSair(resultado, true) ? TPasso::Fim : TPasso::Protocolo;

  // Returns the step as well, so each rejection test can set the text, log it and end the path in
  // one statement.
  auto rejeitar = [&](const QString& texto) {
    resultado = FTextoRejeicao(texto);
    G.log(QStringLiteral("Rejeicao: ") + texto + QStringLiteral(". Nota: ") + numNf);
    return TPasso::Fim;
  };
  if (msg.left(36) == kFalhaInternet) {
    resultado = msg;
    G.log(msg);
    return TPasso::Fim;
  }
  // Cuts the 10-character marker: "-Rejeicao-Duplicidade" is reported as "Duplicidade".
  if (msg.left(10) == QStringLiteral("-Rejeicao-")) return rejeitar(msg.mid(10));
  if (msg.mid(4, 11) == QStringLiteral("- Rejeicao:")) return rejeitar(msg.mid(11));
  // The marker is searched first, so the registered messages are read from the database just when
  // it is absent.
  if (msg.trimmed().contains(QStringLiteral("- Rejeicao:")) || G.rejeicaoCadastrada(msg)) return rejeitar(msg);
  if (msg.left(12) == QStringLiteral("Uso Denegado")) {
    resultado = G.motivoDenegacao() + QStringLiteral("\r") + QStringLiteral("\n") +
                QStringLiteral("A numeração da nota fiscal não ") + QStringLiteral("poderá ser reutilizada.");
    G.log(QStringLiteral("Uso Denegado. ") + msg + QStringLiteral(". Nota: ") + numNf);
    return TPasso::Fim;
  }
  if (ehA3(msg)) {
    resultado = msg;
    return TPasso::Fim;
  }
  // No known answer matched, so the outcome is uncertain and msg is not passed on: the next method
  // finds out for itself what happened.
  return PFalhaComunicacao(resultado);
}

TFluxoEnvioNFe::TPasso TFluxoEnvioNFe::PFalhaComunicacao(QString& resultado)
{
  // The service query signs with the certificate and may itself reveal an A3 failure, hence the
  // second look at falhaA3 right after it. It is skipped when there is no internet or the failure
  // is already known.
  if (G.verificaInternet(false) && !G.falhaA3()) G.verificarServicoSefaz();
  if (G.falhaA3()) throw EErro(QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado."));
  if (FSair(resultado, true)) return TPasso::Fim;
  if (!FComInternet()) {
    // Asked again because the retries take time in which the user may have pressed ESC.
    if (FSair(resultado, true)) return TPasso::Fim;
    G.verificaInternet(true);
    J.aviso(QStringLiteral("Alerta"),
            QStringLiteral("No envio da Nota Fiscal Eletrônica houve falha de comunicação \rcom a SEFAZ.\r\nConsulte a "
                           "NF-e, pela rotina de NF-e -> Pesquisa Status NF-e."));
    resultado = kFalhaInternet;
    G.log(QStringLiteral("NF enviada para Pesquisa Status NF-e.. Nota: ") + numNf);
    return TPasso::Fim;
  }
  if (FSair(resultado, false)) return TPasso::Fim;
  J.tornarVisivel();
  const QString falha = QStringLiteral("Falha de comunicação com SEFAZ, iniciando envio SVC.");
  J.mensagem(falha);
  G.log(falha);
  // The answer may have been lost after the NF-e arrived, so its key is consulted before
  // contingency begins. If it is found, contingency is switched off and the protocol is checked,
  // which avoids issuing the same sale twice. value(0) gives an empty key when the list is empty.
  if (G.consultarChaveAcesso(FChaves.value(0))) {
    J.atualizaContingencia(0);
    resultado.clear();
    return TPasso::Protocolo;
  }
  J.mensagem(QStringLiteral("Consultando Status SVC."));
  // A silent SVC is just logged and does not stop the switch to contingency.
  if (!J.statusServicoSVC()) {
    G.log(QStringLiteral("A consulta ao servidor SVC não obteve retorno."));
    G.log(QStringLiteral("Após tentativa de transmição SVC será realizada tentativa de envio EPEC."));
  }
  J.atualizaContingencia(1);
  resultado = QStringLiteral("Contigencia");
  G.log(QStringLiteral("Altera Para Nfe Contingencia"));
  J.atualizaContingencia(1);
  // What the send records about the NF-e goes in together or not at all.
  G.log(QStringLiteral("Atualiza ComplNFe.. Nota: ") + numNf);
  G.log(QStringLiteral("Atualiza ComplNFeNFSubstituida.. Nota: ") + numNf);
  G.log(QStringLiteral("Atualiza NFSaidc.. Nota: ") + numNf);
  G.log(QStringLiteral("Atualiza ComplNFeNFSubstituida.. Nota: ") + numNf);
  // The result stays "Contigencia": this path does not send through SVC itself, it leaves the
  // branch in contingency and the NF-e marked as replaced.
  J.marcaNFSubstituidaSVC();
  return TPasso::Fim;
}

void TFluxoEnvioNFe::PProtocolo(QString& resultado)
{
  J.mensagem(QStringLiteral("Conferindo Protocolo."));
  G.log(QStringLiteral("Conferindo ChaveAcesso. Nota: ") + numNf);
  // The key comes first, because the protocol of an NF-e whose key disagrees proves nothing about
  // this invoice.
  if (!G.confereChave()) {
    J.aviso(QStringLiteral("Operação Cancelada"),
            QStringLiteral("No envio da Nota Fiscal Eletrônica houve inconsistência da chave\rde acesso com o arquivo "
                           "xml retornado pela SEFAZ.\r\n\r\nVerificar na função pesquisa status NF-e a situação desta "
                           "nota\rfiscal eletrônica com a opção de consultar."));
    resultado = QStringLiteral("Chave");
    return;
  }
  G.log(QStringLiteral("Conferindo Protocolo. Nota: ") + numNf);
  if (!G.notaAutorizada()) {
    J.aviso(QStringLiteral("Atenção."),
            QStringLiteral("O número do protocolo da NF-e não foi registrado ou status da NF-e difere de autorizada."));
    resultado = QStringLiteral("Inconsistencia");
    return;
  }
  // The extra query is made just for sends that are not synchronous and when the branch asks for
  // it; otherwise the DANFE follows directly.
  if (!G.envioSincrono() && G.consultarNFe()) {
    J.mensagem(QStringLiteral("Consultando NF-e."));
    G.log(QStringLiteral("Consultando NF-e. Nota: ") + numNf);
    // Disarmed until a query gives a usable text, so three failed attempts print nothing.
    FDanfeArmado = false;
    QString texto, cStat, motivo;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
      texto.clear();
      cStat.clear();
      motivo.clear();
      G.consultarSituacao(FChaves.value(0), cStat, motivo, texto);
      if (ehA3(texto)) {
        // The box announces a new attempt, so it is shown on the first failure alone; later ones
        // are just kept in resultado.
        if (tentativa == 1)
          J.aviso(QStringLiteral("Alerta."),
                  QStringLiteral("Não foi possível consultar a nota fiscal na secretaria da fazenda antes da emissão "
                                 "do DANFE.\r") + texto + QStringLiteral("\r") +
                    QStringLiteral("Será feita uma nova tentativa de consulta."));
        resultado = texto;
        continue;
      }
      // Any text that is not a certificate error ends the loop, whether or not it means
      // authorised: that is judged after it. An empty text leads straight to the next attempt.
      if (!texto.isEmpty()) {
        FDanfeArmado = true;
        break;
      }
    }
    // Judges the last attempt alone. A lasting A3 error skips this block and leaves through the
    // FDanfeArmado test below, with its text as the result.
    if (!ehA3(texto) && !TProcessoNFe::FAutorizada(cStat)) {
      if (cStat == QStringLiteral("999"))
        J.aviso(QStringLiteral("Atenção."),
                QStringLiteral("Não foi possível consultar a NF-e na SEFAZ. \rRealize a consulta manualmente através "
                               "da rotina \"Nf-e/Pesquisa Status\" ou no portal da SEFAZ utilizando a chave de acesso."));
      else
        J.aviso(QStringLiteral("Atenção."), QStringLiteral("Nota fiscal eletrônica não foi autorizada. \r") +
                                              (texto == QStringLiteral("Concluído.") ? motivo : texto));
      resultado = QStringLiteral("Inconsistencia");
      G.log(QStringLiteral("Inconsistencia. Nota: ") + numNf);
      return;
    }
  }
  if (!FDanfeArmado) return;
  // An A3 error from an earlier attempt may still be in resultado although a later one succeeded,
  // and the send would then look failed.
  resultado.clear();
  G.log(QStringLiteral("Gerar Danfe. Nota: ") + numNf);
  // One setting governs both the e-mail and the printing.
  PDanfe(gerarDanfe, gerarDanfe, imprimeDireto, copiasDanfe);
}
