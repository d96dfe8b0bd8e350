// The SVC contingency of the NF-e send: see the header.
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/epec/UGeraXMLEPEC.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "params/UParanfeDao.h"

#include <QThread>
#include <memory>

namespace envio_svc {
namespace {

// Title of the boxes that mostrarAlerta shows.
const QString kAlerta = QStringLiteral("Alerta");
const QString kContato = QStringLiteral("\n\rFavor entrar em contato com a ZIV informando a mensagem: \n\r");
// Serves both as a message and as a marker: classificarTransmissao compares the first 36
// characters of an answer with it, and the sentence is exactly 36 characters long. Rewording it
// means changing that length as well, or the comparison can no longer match.
const QString kFalhaInternet = QStringLiteral("Falha de comunicação com a internet.");
// Compared as a whole with == in classificarTransmissao, so the transmission has to return this
// exact sentence, line break included, to be recognised as an SVC silence.
const QString kSemRespostaSvc =
  QStringLiteral("Foi esperado o arquivo de retorno pela SEFAZ, mas não houve resposta.\r\nConsulte a NF-e, pela "
                 "rotina de NF-e -> Pesquisa Status NF-e.");
// Opening of two different boxes: classificarTransmissao ends it with advice to issue the NF-e
// again or, when the outcome is uncertain, with advice to consult it first.
const QString kInicioSemSvc = QStringLiteral("No envio da Nota Fiscal Eletrônica houve falha de comunicação com a "
                                             "SEFAZ.\r\nNão foi possível identificar o status do serviço SVC.\r\nO "
                                             "sistema será retirado de contingência, ");
const QString kPesquisa = QStringLiteral(" de NF-e -> Pesquisa Status NF-e.");
const QString kMotivoContingencia = QStringLiteral("Falha de comunicacao com a SEFAZ de origem");
const QString kRejeicao =
  QStringLiteral("No envio da Nota Fiscal Eletrônica houve rejeição, avaliar a mensagem abaixo");

// The one set of services shared by the helpers and by TEnviarNFEContigenciaSVC. It starts with
// every function empty, and the helpers read it without filling in defaults, so servicos() or
// PDefineServicos has to run before a helper calls a service without testing it.
TServicosEnvioSVC& atuais()
{
  static TServicosEnvioSVC s;
  return s;
}

// Fills just the services that are still empty, so it can run repeatedly without replacing what
// the program or a test has set. The window callbacks, transmitir, confereChave,
// consultarStatusServico and prepararEPEC get no default here, which is why their users test them
// before the call.
void completarPadroes(TServicosEnvioSVC& s)
{
  if (!s.gerar)
    s.gerar = [](TConexaoBanco* cn, const QString& codEmpresa, const QString& tpEmis, const QString& numNf,
                 const QString& serie, QStringList& notas, QStringList& series, QStringList& chaves, bool faturamento,
                 bool envio, QString& mensagem) {
      TProcessoNFe::PProcessarNotaFiscal(cn, codEmpresa, tpEmis, numNf, serie, QStringLiteral("S"), notas, series,
                                         chaves, faturamento, envio, mensagem);
    };
  // PEnviarEPEC reports through an output parameter while the service returns its text, so the
  // default adapts one to the other: an empty return means the event went through.
  if (!s.enviarEPEC)
    s.enviarEPEC = [](QStringList& notas, QStringList& series, QStringList& chaves) {
      QString mensagem;
      TEnviarNFEContigenciaSVC::PEnviarEPEC(notas, series, chaves, mensagem);
      return mensagem;
    };
  if (!s.verificaInternet) s.verificaInternet = [](bool avisar) { return FVerificaInternet(avisar); };
  if (!s.dormir) s.dormir = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  if (!s.agora) s.agora = [] { return QDateTime::currentDateTime(); };
  if (!s.registrar)
    s.registrar = [](const QString& texto) {
      FInstanciaLog()->Info(QStringLiteral("TEnviarNFEContigenciaSVC"), texto);
    };
}

// Returns an empty code when no branch is logged in; the queries and updates that use it then run
// with that empty code.
QString filialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

// The padded form COMPLNFE is keyed by: series "1" becomes "01", while "12" stays as it is.
QString seriePreenchida(const QString& serie) { return FZeroEsquerda(serie.trimmed(), 2); }

void mostrarAlerta(const QString& texto) { TMessageUtil::PMostra(TTipoMensagem::Alerta, kAlerta, texto); }

void janelaMensagem(const QString& texto)
{
  // The step text is optional: without a window callback the send simply runs silently.
  if (atuais().mensagem) atuais().mensagem(texto);
}

// Without a callback the answer is false, so a send that has no window cannot be abandoned.
bool janelaSair() { return atuais().sair && atuais().sair(); }

// Calls the service without testing it, relying on the default that completarPadroes gives; an
// empty std::function would throw here.
void registrar(const QString& texto) { atuais().registrar(texto); }

// The UPDATEs ("<table> SET <columns>", fixed texts) of the NF-e's rows on a
// connection and one transaction of their own: all of them or none. With `soBanco` only database
// errors are reported; any other propagates after the rollback.
void gravarNaPropria(const QStringList& comandos, const QString& numNf, const QString& serie,
                     const QString& codEmpresa, const QString& operacao, bool soBanco, const QString& valor = {})
{
  const QString textoFalha = operacao + kContato;
  std::unique_ptr<TConexaoBanco> cn;
  // Rolls back just when a transaction was really opened, because novaConexao or iniciarTransacao
  // may themselves have been what failed. An EErro from the rollback is swallowed so that the
  // handler can still report the first error.
  auto desfazer = [&cn] {
    try {
      if (cn && cn->emTransacao()) TConexao::get()->cancelarTransacao(1, cn.get());
    } catch (const EErro&) {
      // The box below reports the failure that matters.
    }
  };
  try {
    // Created inside the try so that a failure to connect is reported in the same way as a failed
    // UPDATE.
    cn.reset(TConexao::get()->novaConexao());
    TConexao::get()->iniciarTransacao(1, cn.get());
    for (const QString& tabelaColunas : comandos) {
      TConsulta q(cn.get());
      q.setSQL(QStringLiteral("UPDATE ") + tabelaColunas +
               QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"));
      // A null valor means that the command has no :PVALOR. A caller that wants to write an empty
      // text must therefore pass an empty string that is not null, as PGravaMotivoContingencia
      // does.
      if (!valor.isNull()) q.ParamByName(QStringLiteral("PVALOR")).setAsString(valor);
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
      q.ParamByName(QStringLiteral("PNUMNF")).setAsString(numNf.trimmed());
      // NFSAIDC keeps the series as the invoice was issued (the export check
      // and the DANFE read it so); COMPLNFE keeps it padded.
      const bool notaSaida = tabelaColunas.startsWith(QLatin1String("NFSAIDC "));
      q.ParamByName(QStringLiteral("PSERIE")).setAsString(notaSaida ? serie.trimmed() : seriePreenchida(serie));
      q.ExecSQL();
    }
    // Reached after every command has run, so a failure in the last one also undoes the earlier
    // ones.
    TConexao::get()->confirmarTransacao(1, cn.get());
  } catch (const EBancoDados& e) {
    // A database error is shown and ends here, whatever soBanco says: the caller gets no sign that
    // the row was not written.
    desfazer();
    mostrarAlerta(textoFalha + e.mensagem());
  } catch (const EErro& e) {
    desfazer();
    // The rollback comes first, then the same exception goes on to the caller. With soBanco false
    // it becomes a box instead, like a database error.
    if (soBanco) throw;
    mostrarAlerta(textoFalha + e.mensagem());
  } catch (const std::exception& e) {
    desfazer();
    if (soBanco) throw;
    mostrarAlerta(textoFalha + QString::fromUtf8(e.what()));
  }
}

// The quiet internet check: up to 3 retries 200 ms apart, then a confirming check.
bool internetConfirmada()
{
  TServicosEnvioSVC& s = atuais();
  bool ok = s.verificaInternet(false);
  for (int tentativa = 0; !ok && tentativa < 3; ++tentativa) {
    s.dormir(200);
    ok = s.verificaInternet(false);
  }
  return s.verificaInternet(false);
}

// Keeps the generator's SVC flag set while the send runs.
class TFlagSvc {
public:
  TFlagSvc() { TProcessoNFe::estado().contingenciaSvc = true; }
  ~TFlagSvc() { TProcessoNFe::estado().contingenciaSvc = false; }
  TFlagSvc(const TFlagSvc&) = delete;
  TFlagSvc& operator=(const TFlagSvc&) = delete;
};

// After a failed SVC transmission: EPEC when SVC or the internet answers,
// else the branch leaves contingency with the NF-e marked as sent at SVC.
void contingenciaAposFalha(QStringList& notas, QStringList& series, QStringList& chaves, const QString& numNf,
                           const QString& serie, const QString& transmissao, const QString& caixaSemInternet,
                           QString& mensagem)
{
  TServicosEnvioSVC& s = atuais();
  // The internet is probed just when SVC does not answer, because || stops at the first true.
  // Either answer is enough to try EPEC.
  if (TEnviarNFEContigenciaSVC::FStatusServicoSVC() || internetConfirmada()) {
    // An export invoice does not go to EPEC: the user sees the transmission text, contingency is
    // switched off and the send ends with "C". The text for the caller is cleared because the box
    // has already shown it.
    if (TEnviarNFEContigenciaSVC::FNFExportacao(numNf, serie)) {
      mensagem.clear();
      mostrarAlerta(transmissao);
      TEnviarNFEContigenciaSVC::PAtualizaContingencia(0);
      TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("C"));
      return;
    }
    if (s.exibir) s.exibir();
    janelaMensagem(QStringLiteral("Iniciando envio EPEC."));
    registrar(QStringLiteral("Iniciando envio EPEC."));
    // An empty answer needs nothing more, as the service has already left the letter "N". A filled
    // one is shown in a box and takes the branch out of contingency, so that the next send starts
    // in normal mode.
    const QString epec = s.enviarEPEC(notas, series, chaves);
    if (!epec.isEmpty()) {
      mensagem.clear();
      mostrarAlerta(epec);
      TEnviarNFEContigenciaSVC::PAtualizaContingencia(0);
      TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("C"));
    }
    return;
  }
  // Neither SVC nor the internet answered, so whether the NF-e arrived is unknown. It is marked as
  // sent at SVC and the letter is "S" rather than "C", since the box tells the user to consult it.
  mensagem = kFalhaInternet;
  mostrarAlerta(caixaSemInternet);
  TEnviarNFEContigenciaSVC::PGravaStatusSVC(numNf, serie, filialLogada());
  TEnviarNFEContigenciaSVC::PAtualizaContingencia(0);
  TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("S"));
}

// Turns the transmission's text into a message for the caller and an outcome letter. The tests run
// from exact openings to looser searches and the first match wins, so their order matters: a
// registered rejection, for example, is recognised before a denial, and what nothing matches is
// handled as a communication failure.
void classificarTransmissao(const QString& retorno, QStringList& notas, QStringList& series, QStringList& chaves,
                            const QString& numNf, const QString& serie, QString& mensagem)
{
  TServicosEnvioSVC& s = atuais();
  const QString letraC = QStringLiteral("C");
  if (retorno.left(36) == kFalhaInternet) {
    mensagem = kFalhaInternet;
    mostrarAlerta(kInicioSemSvc + QStringLiteral("tente emitir novamente a NF-e."));
    TEnviarNFEContigenciaSVC::PAtualizaContingencia(0);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (retorno.left(18) == QLatin1String("-SVC desabilitada-")) {
    mensagem = QStringLiteral("Contigência SVC não disponível.");
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (retorno.left(10) == QLatin1String("-Rejeicao-")) {
    mensagem = kRejeicao + QStringLiteral(":\r\n") + retorno.mid(10);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (retorno.mid(4, 11) == QLatin1String("- Rejeicao:")) {
    mensagem = kRejeicao + QStringLiteral(".\r\n") + retorno.mid(11);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (retorno.trimmed().contains(QLatin1String("- Rejeicao:"))) {
    mensagem = kRejeicao + QStringLiteral(".\r\n") + retorno;
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (s.rejeicaoCadastrada && s.rejeicaoCadastrada(retorno)) {
    mensagem = kRejeicao + QStringLiteral(".\r\n") + retorno;
    registrar(QStringLiteral("Rejeicao: ") + retorno + QStringLiteral(". Nota: ") + numNf);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else if (retorno.left(12) == QLatin1String("Uso Denegado")) {
    std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
    QString motivo;
    FMotivoDenegacaoNFe(filialLogada(), numNf, seriePreenchida(serie), motivo, false, false, cn.get());
    mensagem = motivo + QStringLiteral("\r\nA numeração da nota fiscal não poderá ser reutilizada.");
    registrar(QStringLiteral("Uso Denegado. ") + retorno + QStringLiteral(". Nota: ") + numNf);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("D"));
  } else if (retorno == kSemRespostaSvc) {
    mensagem.clear();
    contingenciaAposFalha(notas, series, chaves, numNf, serie, retorno,
                          kInicioSemSvc + QStringLiteral("consulte a NF-e, \r pela rotina") + kPesquisa,
                          mensagem);
  } else if (TTrataRetornoCertificadoA3::FErroCertificadoA3(retorno) > 0) {
    mostrarAlerta(retorno);
    TEnviarNFEContigenciaSVC::PAtualizaStatus(letraC);
  } else {
    contingenciaAposFalha(notas, series, chaves, numNf, serie, retorno,
                          kInicioSemSvc + QStringLiteral("consulte a NF-e, \rpela rotina") + kPesquisa,
                          mensagem);
  }
}

// Closes a send that was transmitted without error. The key is checked before anything is
// recorded, so an NF-e whose key disagrees with the answer is neither marked as SVC nor reported
// with "N".
void concluirEnvio(TConexaoBanco* cn, const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  TServicosEnvioSVC& s = atuais();
  janelaMensagem(QStringLiteral("Verificando chave de acesso."));
  // A missing check counts as a failed one. The service takes the series before the number, both
  // plain strings, so swapping them would still compile.
  if (!s.confereChave || !s.confereChave(cn, codEmpresa, serie, numNf)) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Operação Cancelada"),
                          QStringLiteral("No envio da Nota Fiscal Eletrônica houve inconsistência da chave de acesso "
                                         "com o arquivo xml retornado pela SEFAZ.\r\n\r\nVerificar na função pesquisa "
                                         "status NF-e a situação desta nota fiscal eletrônica com a opção de "
                                         "consultar."));
    TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("C"));
    return;
  }
  // The SVC mark, the number, the series and the contingency switch are all in place before the
  // letter "N" tells the window that the send succeeded.
  TEnviarNFEContigenciaSVC::PGravaStatusSVC(numNf, serie, codEmpresa);
  if (s.setNumNF) s.setNumNF(numNf);
  if (s.setSerie) s.setSerie(serie);
  TEnviarNFEContigenciaSVC::PAtualizaContingencia(1);
  TEnviarNFEContigenciaSVC::PAtualizaStatus(QStringLiteral("N"));
}

} // namespace
} // namespace envio_svc


// Defaults are completed on each call because the caller receives a reference and may have emptied
// a service since the last one.
TServicosEnvioSVC& TEnviarNFEContigenciaSVC::servicos()
{
  envio_svc::completarPadroes(envio_svc::atuais());
  return envio_svc::atuais();
}

void TEnviarNFEContigenciaSVC::PDefineServicos(TServicosEnvioSVC servicos)
{
  envio_svc::atuais() = std::move(servicos);
  envio_svc::completarPadroes(envio_svc::atuais());
}

// Just the value 1 switches contingency on; any other number switches it off. Errors are not
// caught here and reach the caller.
void TEnviarNFEContigenciaSVC::PAtualizaContingencia(int valor)
{
  std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
  TParanfeDao(cn.get()).AtualizarContingencia(envio_svc::filialLogada(), valor == 1);
}

// A null motive is turned into an empty one because gravarNaPropria does not bind :PVALOR for
// null; PEnviarEPEC clears the motive this way. Database errors end in a box, while other errors
// go on to the caller, unlike in the other writers.
void TEnviarNFEContigenciaSVC::PGravaMotivoContingencia(const QString& numNf, const QString& serie,
                                                         const QString& motivo)
{
  envio_svc::gravarNaPropria({QStringLiteral("COMPLNFE SET MOTIVOENTRCONTING = :PVALOR")}, numNf, serie,
                             envio_svc::filialLogada(),
                             QStringLiteral("Houve erro na gravação do motivo de contingência."), true,
                             motivo.isNull() ? QStringLiteral("") : motivo);
}

void TEnviarNFEContigenciaSVC::PGravaStatusNFe(const QString& numNf, const QString& serie, const QString& codEmpresa)
{
  envio_svc::gravarNaPropria({QStringLiteral("COMPLNFE SET STATUS = 'S'")}, numNf, serie, codEmpresa,
                             QStringLiteral("Erro ao tentar gravar status da NFe."), false);
}

void TEnviarNFEContigenciaSVC::PLimpaPedidoNFSaida(const QString& numNf, const QString& serie,
                                                    const QString& codEmpresa)
{
  envio_svc::gravarNaPropria({QStringLiteral("NFSAIDC SET CODPEDIDO = '', TIPOPEDIDO = ''")}, numNf, serie, codEmpresa,
                             QStringLiteral("Erro ao tentar gravar atualizar os dados da NFe."), false);
}

void TEnviarNFEContigenciaSVC::PGravaStatusSVC(const QString& numNf, const QString& serie, const QString& codEmpresa)
{
  envio_svc::gravarNaPropria({QStringLiteral("COMPLNFE SET STATUSCONTING = 'SVC'")}, numNf, serie, codEmpresa,
                             QStringLiteral("Erro ao tentar gravar status do SVC."), false);
}

void TEnviarNFEContigenciaSVC::PGravaNFSubstituidaSVC(const QString& numNf, const QString& serie,
                                                       const QString& codEmpresa)
{
  envio_svc::gravarNaPropria({QStringLiteral("COMPLNFE SET NFSUBSTITUIDASVC = 1")}, numNf, serie, codEmpresa,
                             QStringLiteral("Erro ao tentar gravar status da Nota."), false);
}

void TEnviarNFEContigenciaSVC::PMarcaNFSubstituidaSVC(const QString& numNf, const QString& serie,
                                                       const QString& codEmpresa)
{
  // Does the work of PGravaStatusNFe, PGravaNFSubstituidaSVC and PLimpaPedidoNFSaida, which would
  // need three transactions: here a failure on NFSAIDC also takes back the two COMPLNFE changes.
  envio_svc::gravarNaPropria({QStringLiteral("COMPLNFE SET STATUS = 'S'"),
                              QStringLiteral("COMPLNFE SET NFSUBSTITUIDASVC = 1"),
                              QStringLiteral("NFSAIDC SET CODPEDIDO = '', TIPOPEDIDO = ''")},
                             numNf, serie, codEmpresa, QStringLiteral("Erro ao tentar gravar status da NFe."), false);
}

// Passes the letter to the window and writes nothing to the database; without a callback the
// letter is lost.
void TEnviarNFEContigenciaSVC::PAtualizaStatus(const QString& letra)
{
  if (envio_svc::atuais().atualizaStatus) envio_svc::atuais().atualizaStatus(letra);
}

QString TEnviarNFEContigenciaSVC::FAutorizadorSVC()
{
  std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
  return FTipoContingencia(envio_svc::filialLogada(), cn.get());
}

// "VR" gives "7", and so does the empty authoriser of a state outside both lists.
QString TEnviarNFEContigenciaSVC::FTipoEmissaoSVC(const QString& autorizador)
{
  return autorizador == QLatin1String("VA") ? QStringLiteral("6") : QStringLiteral("7");
}

// Answers false in three cases: no address is configured for this authoriser, environment and
// layout version; no query service was set; or the query returned an error text. Exceptions are
// not turned into false but reach the caller.
bool TEnviarNFEContigenciaSVC::FStatusServicoSVC()
{
  TServicosEnvioSVC& s = servicos();
  std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
  const QString codEmpresa = envio_svc::filialLogada();
  TConsulta q(cn.get());
  q.setSQL(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = :PUFWS AND TIPOWS = '1' AND TIPOAMB = "
                          "(SELECT TIPOAMBIENTE FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA) AND VERSAOXML = "
                          "(SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA2)"));
  // PARANFEWS is searched by the authoriser's code, not by the branch's own state. The branch code
  // is bound twice because each subquery has a parameter of its own.
  q.ParamByName(QStringLiteral("PUFWS")).setAsString(FTipoContingencia(codEmpresa, cn.get()));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODEMPRESA2")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return false;
  const QString url = q.FieldByName(QStringLiteral("URLWS")).AsString();
  q.Close();
  if (!s.consultarStatusServico) return false;
  // Fourteen digits, day first and resolved to the second, so two queries within the same second
  // get the same identifier.
  const QString id = s.agora().toString(QStringLiteral("ddMMyyyyhhmmss"));
  return s.consultarStatusServico(cn.get(), id, url, codEmpresa).isEmpty();
}

// A missing invoice and a failed query both answer false. After a failure contingenciaAposFalha
// therefore goes on to EPEC, once the user has seen the box.
bool TEnviarNFEContigenciaSVC::FNFExportacao(const QString& numNf, const QString& serie)
{
  try {
    std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
    TConsulta q(cn.get());
    q.setSQL(QStringLiteral("SELECT CODOPER FROM NFSAIDC WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                            "SERIE = :PSERIE"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(envio_svc::filialLogada());
    q.ParamByName(QStringLiteral("PNUMNF")).setAsString(numNf.trimmed());
    // Goes in exactly as received, without the trimming that the NFSAIDC writer applies.
    q.ParamByName(QStringLiteral("PSERIE")).setAsString(serie);
    q.Open();
    if (q.IsEmpty()) return false;
    const QString codOper = q.FieldByName(QStringLiteral("CODOPER")).AsString();
    q.Close();
    return FOperacaoExportacao(cn.get(), codOper) > 0;
  } catch (const std::exception& e) {
    // EErro carries its text in mensagem(); other exceptions offer just what(), read here as
    // UTF-8.
    const auto* erro = dynamic_cast<const EErro*>(&e);
    envio_svc::mostrarAlerta(QStringLiteral("Erro ao tentar consultar se o tipo de operação é de exportação\n\r") +
                             (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
  }
  return false;
}

void TEnviarNFEContigenciaSVC::PEnviarSVC(QStringList& notas, QStringList& series, QStringList& chaves,
                                          bool faturamento, QString& mensagem)
{
  TServicosEnvioSVC& s = servicos();
  mensagem.clear();
  try {
    std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
    envio_svc::TFlagSvc flag;
    envio_svc::janelaMensagem(QStringLiteral("Iniciando envio da NF-e (SVC)."));
    // Thrown inside the try, so an empty list ends as any other error does: text in mensagem and
    // the letter "C".
    if (notas.isEmpty() || series.isEmpty()) throw EErro(QStringLiteral("Nenhuma NF-e informada para o envio SVC."));
    // Copied before the lists are cleared. One NF-e is sent per call, and the lists have to be
    // empty because gerar appends to them; notes left in them would be transmitted too.
    const QString numNf = notas.first();
    const QString serie = series.first();
    notas.clear();
    series.clear();
    chaves.clear();

    envio_svc::janelaMensagem(QStringLiteral("Gerando XML (SVC)."));
    // Committed on a connection of its own before the XML is generated, so the motive remains even
    // if the generation fails.
    PGravaMotivoContingencia(numNf, serie, envio_svc::kMotivoContingencia);
    const QString codEmpresa = envio_svc::filialLogada();
    // The authoriser decides the emission type: "VA" generates with "6", "VR" with "7".
    const QString tpEmis = FTipoEmissaoSVC(FTipoContingencia(codEmpresa, cn.get()));
    if (envio_svc::janelaSair()) {
      PAtualizaStatus(QStringLiteral("S"));
      return;
    }
    QString gerada;
    s.gerar(cn.get(), codEmpresa, tpEmis, numNf, serie, notas, series, chaves, faturamento, true, gerada);
    if (!gerada.isEmpty()) {
      mensagem = QStringLiteral("Não foi possível gerar o XML.\r\r Avaliar a mensagem abaixo:\r\n") + gerada;
      PAtualizaStatus(QStringLiteral("C"));
      return;
    }
    envio_svc::janelaMensagem(QStringLiteral("Transmitindo XML (SVC)."));
    // The last moment at which leaving sends nothing. After this point ESC is no longer looked at
    // here, and the transmission's answer decides the outcome.
    if (envio_svc::janelaSair()) {
      PAtualizaStatus(QStringLiteral("S"));
      return;
    }
    if (!s.transmitir) throw EErro(QStringLiteral("A transmissão da NF-e não está disponível."));
    const QString retorno = s.transmitir(cn.get(), notas, series, chaves);
    if (retorno.isEmpty())
      envio_svc::concluirEnvio(cn.get(), codEmpresa, numNf, serie);
    else
      envio_svc::classificarTransmissao(retorno, notas, series, chaves, numNf, serie, mensagem);
  } catch (const EErro& e) {
    // The send window shows the cause before "Operação Cancelada.".
    if (mensagem.isEmpty()) mensagem = e.mensagem();
    PAtualizaStatus(QStringLiteral("C"));
  }
}

void TEnviarNFEContigenciaSVC::PEnviarEPEC(QStringList& notas, QStringList& series, QStringList& chaves,
                                           QString& mensagem)
{
  TServicosEnvioSVC& s = servicos();
  std::unique_ptr<TConexaoBanco> cn(TConexao::get()->novaConexao());
  const QString codEmpresa = envio_svc::filialLogada();
  // The parameters are both input and output, so the input is copied before they are cleared for
  // gerar, which appends the regenerated notes to them.
  const QStringList numeros = notas;
  const QStringList seriesNotas = series;
  QStringList chavesEpec;
  for (qsizetype i = 0; i < numeros.size(); ++i) {
    // value(i) gives an empty string past the end, so a shorter key list is accepted. A blank key
    // keeps its place in chavesEpec, which has to stay aligned with numeros by index.
    const QString chave = chaves.value(i).trimmed();
    chavesEpec << (chave.isEmpty() ? QString() : TClassGerarXmlNfe::FAlteraChaveAcesso(chave, QStringLiteral("4")));
  }
  notas.clear();
  series.clear();
  chaves.clear();
  mensagem.clear();

  QString falha;
  // Stops at the first note that cannot be generated. Each motive is written and committed before
  // its own generation.
  for (qsizetype i = 0; i < numeros.size() && falha.isEmpty(); ++i) {
    PGravaMotivoContingencia(numeros[i], seriesNotas.value(i), envio_svc::kMotivoContingencia);
    s.gerar(cn.get(), codEmpresa, QStringLiteral("4"), numeros[i], seriesNotas.value(i), notas, series, chaves, true,
            false, falha);
  }
  if (falha.isEmpty()) {
    // A caller that knew no key takes the one the generation gave.
    for (qsizetype i = 0; i < chavesEpec.size(); ++i)
      if (chavesEpec[i].isEmpty()) chavesEpec[i] = chaves.value(i).trimmed();
    TGeraXMLEPEC gerador(cn.get());
    // Has to come before PGerarXMLEPEC, which would otherwise run without the signer and clock
    // handed over here.
    if (s.prepararEPEC) s.prepararEPEC(gerador);
    try {
      gerador.PGerarXMLEPEC(numeros, seriesNotas, codEmpresa, falha);
    } catch (const EErro&) {
      // Raised as it came: the motive stays written and nothing is given back.
      notas.clear();
      series.clear();
      chaves.clear();
      throw;
    }
    // From here on each step runs just while falha is empty, so the first failure skips the rest
    // and reaches the cancellation below.
    if (falha.isEmpty()) gerador.PEnviarEPEC(codEmpresa, numeros, seriesNotas, chavesEpec, falha);
    // The event is registered; a note whose STATUS could not be written is
    // no success either.
    if (falha.isEmpty())
      falha = TProcessoNFe::PAtualizarStatusNotas(cn.get(), codEmpresa, QStringLiteral("T"), numeros, seriesNotas,
                                                  chavesEpec);
    if (falha.isEmpty()) {
      // The window is given each note in turn, so when there are several it is left with the last
      // one.
      for (qsizetype i = 0; i < numeros.size(); ++i) {
        if (s.setNumNF) s.setNumNF(numeros[i]);
        if (s.setSerie) s.setSerie(seriesNotas.value(i));
      }
      PAtualizaStatus(QStringLiteral("N"));
      return;
    }
  }
  // Cancelled: the NF-e no longer stands in contingency; the caller gets it
  // back with its emission-type-4 key.
  for (qsizetype i = 0; i < numeros.size(); ++i) PGravaMotivoContingencia(numeros[i], seriesNotas.value(i), QString());
  notas = numeros;
  series = seriesNotas;
  // A note whose key was blank and whose generation failed comes back with its key still blank.
  chaves = chavesEpec;
  envio_svc::janelaMensagem(QStringLiteral("Operação Cancelada.\rMotivo : ") + falha);
  mensagem = falha;
}
