// The sending of a prepared lot to SEFAZ through the NF-e tool: the internet
// check, the one-step A3 path, signing before the send, the SVC service
// check, the send and its answer, the lot result, the repair of a note whose
// answer was lost, and the clean-up.
#include "UProcessoNFe.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/binding/UretConsStatServXsd.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"
#include "fiscal/sinc/UThreadTransmissaoNFeWSZiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace transmissaonfe {

// Sender name passed with the log lines of this unit, both the traces and the errors.
const QString kRemetenteTransmissao = QStringLiteral("TClassGerarXmlNfe");
// Marks a result as a refusal. PGravarRetornoA3, PTratarRetornoA3 and FTransmitirXML all put it in
// front, so the text must stay the same in each.
const QString kPrefixoRejeicao = QStringLiteral("-Rejeicao-");
const QString kChaveProdutorRural = QStringLiteral("UF_CONTRANFPRODRURALMOD4");

// Builds one trace line. The note number and key are filled in together, in a single pass, so a
// percent sign inside either value is not taken for a marker. The extra text goes in last, and
// only when the format has a third marker.
void traco(const QString& formato, const QString& numNf, const QString& chave, const QString& extra = QString())
{
  QString t = formato.arg(numNf, chave);
  // An empty result still fills its place in the line.
  if (formato.contains(QLatin1String("%3"))) t = t.arg(extra);
  FInstanciaLog()->Info(kRemetenteTransmissao, t);
}

// Pauses through the hook in the shared state when one is set, otherwise blocks the current
// thread. Waits in this unit should go through here so that a replacement hook covers them.
void esperar(int ms)
{
  if (TProcessoNFe::estado().dormir) TProcessoNFe::estado().dormir(ms);
  else QThread::msleep(ms);
}

// Uses the probe from the shared state when one is set, else the global check. The flag is handed
// on unchanged; FTransmitirXML passes true only for its last try, the one that warns the user.
bool internet(bool avisar)
{
  const auto& sonda = TProcessoNFe::estado().verificaInternet;
  return sonda ? sonda(avisar) : ::FVerificaInternet(avisar);
}

QString amigavelEnvio(TConexaoBanco* conexao, const QString& cStat, const QString& xMotivo, const QString& numNf,
                      const QString& codEmpresa)
{
  QString r;
  TMensagemnfeDao(conexao).FMensagemAmigavel(cStat, xMotivo, false, numNf, codEmpresa, QString(), r);
  return r;
}

// Falls back to the original reason when the translation comes back blank, so a refusal never
// loses its explanation.
QString traduzA3(const QString& motivo)
{
  QString r;
  TClassMsgErroNFe().FTraduzirErro(motivo, true, r);
  return r.trimmed().isEmpty() ? motivo : r.trimmed();
}

// Supplies the three values that kOndeNota expects. The parameter names here and in that clause
// must match, and the series has to pass through FSerieComplNFe before it is compared with the
// COMPLNFE column.
nfe::TValores linhaNota(const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  return {{QStringLiteral("PCODEMPRESA"), codEmpresa},
          {QStringLiteral("PNUMNF"), numNf.trimmed()},
          {QStringLiteral("PSERIE"), TProcessoNFe::FSerieComplNFe(serie)}};
}

const QString kOndeNota = QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE");

// Tells the errors worth another attempt from those that must reach the caller. A code missing
// from this list makes PIncluirUFProdutorRural rethrow at once.
bool conflitoOuDuplicado(const EBancoDados& e)
{
  const long c = e.codigoGds();
  return c == 335544336 || c == 335544345 || c == 335544451 || c == 335544878 || c == 335544665 || c == 335544349;
}

// Default used by FTransmitirXML when the shared state carries no synchronisation hook. It starts
// the thread with the session's movement date, not the clock's date.
void sincronizacaoPadrao(const QString& codEmpresa)
{
  TThreadTransmissaoNFeWSZiv::getInstancia()->PIniciar(
    codEmpresa, TSessao::getInstancia()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy")), tpNulo);
}

} // namespace transmissaonfe

using namespace transmissaonfe;

// Adds a state to the comma-separated list kept in one PARADIV row, creating the row when it does
// not exist. A blank state is ignored, and a state already listed leaves the row untouched.
void TProcessoNFe::PIncluirUFProdutorRural(TConexaoBanco* conexao, const QString& uf)
{
  const QString estadoUf = uf.trimmed();
  if (estadoUf.isEmpty()) return;
  // Two workstations may add two states at once: the row is read locked and
  // extended in one transaction; a conflict reads it again.
  for (int tentativa = 1;; ++tentativa) {
    try {
      TTransacao t(conexao);
      TConsulta q(conexao);
      nfe::abrir(q,
                 QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE FOR UPDATE WITH LOCK"),
                 {{QStringLiteral("PCHAVE"), kChaveProdutorRural}});
      // A missing row gives the lock nothing to hold, so two workstations can both reach the
      // INSERT. The loser gets a duplicate error, goes round again and then finds the row to
      // extend.
      const bool existe = !q.IsEmpty();
      const QString atual = existe ? q.Fields(0).AsString().trimmed() : QString();
      q.Close();
      QStringList lista;
      // Entries are trimmed only for the comparison; the stored text is kept as it is. With "SP,
      // MG" stored, adding "MG" changes nothing, while adding "RJ" writes "SP, MG,RJ".
      for (const QString& s : atual.split(u',', Qt::SkipEmptyParts)) lista << s.trimmed();
      if (lista.contains(estadoUf)) return;
      const QString novo = atual.isEmpty() ? estadoUf : atual + u',' + estadoUf;
      TConsulta g(conexao);
      g.setSQL(existe ? QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = :PVALOR WHERE ID_DESCRICAO = :PCHAVE")
                      : QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES (:PCHAVE, 'S', "
                                       ":PVALOR)"));
      nfe::vincular(g, {{QStringLiteral("PCHAVE"), kChaveProdutorRural}, {QStringLiteral("PVALOR"), novo}});
      g.ExecSQL();
      t.confirmar();
      return;
    } catch (const EBancoDados& e) {
      // Gives up on the fifth failed attempt, or at the first error of another kind, and lets the
      // caller see the exception.
      if (!conflitoOuDuplicado(e) || tentativa >= 5) throw;
    }
  }
}

// Stores an answer file in every listed note and then turns its status into a result text. Type 1
// is the answer of the service-status query; any other type is read as the answer to a sent lot.
// An empty resultado means nothing stands in the way, so callers test it for emptiness.
void TProcessoNFe::PAtualizarStatusRetorno(TConexaoBanco* conexao, const QString& codEmpresa, QString& resultado,
                                           const QStringList& chaves, const QStringList& series,
                                           const QStringList& numeros, QString& nRec, const QString& arquivo, int tipo)
{
  TEstadoProcessoNFe& e = estado();
  QString texto;
  if (!FLerArquivoTexto(arquivo, texto)) {
    // On a failed read, texto holds the reason rather than the file's content, and it becomes the
    // result. No note is changed.
    resultado = texto;
    return;
  }
  FRemoverDeclaracaoDupla(arquivo, texto);
  // Each note keeps the answer, in a transaction of its own.
  for (qsizetype i = 0; i < numeros.size(); ++i) {
    try {
      TTransacao t(conexao);
      const nfe::TValores linha = linhaNota(codEmpresa, numeros[i], series.value(i));
      // A note that cannot be locked is skipped and the loop goes on with the next one.
      if (!FTravarNotaComplNFe(conexao, codEmpresa, numeros[i], series.value(i))) continue;
      TConsulta q(conexao);
      // The type picks both the status letter and the column: V with SITSERVXML for the service
      // status, E with RECEBIMENTOXML for the lot.
      q.setSQL(tipo == 1 ? QStringLiteral("UPDATE COMPLNFE SET STATUS = 'V', SITSERVXML = :PTEXTO") + kOndeNota
                         : QStringLiteral("UPDATE COMPLNFE SET STATUS = 'E', RECEBIMENTOXML = :PTEXTO") + kOndeNota);
      nfe::vincular(q, linha);
      q.ParamByName(QStringLiteral("PTEXTO")).setAsBlob(texto.toUtf8());
      q.ExecSQL();
      t.confirmar();
    } catch (const EErro& erro) {
      // A failure in one note does not stop the others. The message may still be replaced below,
      // once the answer itself has been interpreted.
      resultado = erro.mensagem();
    }
  }
  const QString primeira = numeros.value(0).trimmed();
  try {
    if (tipo == 1) {
      const auto r = retConsStatServXsd::LoadretConsStatServ(arquivo);
      const QString cStat = r->Get_cStat().trimmed();
      // These two statuses let the sending go on. resultado is left alone, which is how an error
      // already placed there by FTransmitirXML survives this call.
      if (cStat == QLatin1String("107") || cStat == QLatin1String("113")) return;
      resultado = (cStat == QLatin1String("114") ? QStringLiteral("-SVC desabilitada-") : QString()) +
                  amigavelEnvio(conexao, cStat, r->Get_xMotivo(), primeira, codEmpresa);
      return;
    }
    const auto r = retEnviNFeXsd::LoadretEnviNFe(arquivo);
    const QString cStat = r->Get_cStat().trimmed();
    if (cStat == QLatin1String("104")) {
      const QList<TProtocoloSefaz> p = FProtocolos(r);
      // A first protocol with status 999 is turned into a message and no protocol is recorded. For
      // the others FGravaProtocolo does the recording and supplies the result.
      if (!p.isEmpty() && p.first().cStat == QLatin1String("999"))
        resultado = amigavelEnvio(conexao, p.first().cStat, p.first().xMotivo, primeira, codEmpresa);
      else resultado = FGravaProtocolo(conexao, r, numeros, series, chaves, codEmpresa, texto);
    } else if (cStat == QLatin1String("103")) {
      // The lot was taken but has no result yet. Clearing the shared flag with resultado still
      // empty sends FTransmitirXML on to FRetornoStatusLote, using the receipt number read below.
      e.envioSincrono = false;
    } else {
      // The branch's state is added to the rural producer list for later use; this send is still
      // reported with its message.
      if (cStat == QLatin1String("922")) PIncluirUFProdutorRural(conexao, FEstadoFilial(conexao, codEmpresa));
      resultado = amigavelEnvio(conexao, cStat, r->Get_xMotivo(), primeira, codEmpresa);
    }
    nRec = r->Get_infRec()->Get_nRec().trimmed();
    // "Processado" is the success word of the lot result. It becomes empty here because callers
    // treat any text as a problem.
    if (resultado == QLatin1String("Processado")) resultado.clear();
  } catch (const EErro& erro) {
    resultado = erro.mensagem();
  }
}

// Asks SEFAZ about the note by its access key and, when it is authorised or has status 125, writes
// the protocol data into the note. Returns true only when the row was written and the status in
// the answer file means authorised. In every other case the caller keeps its own message.
bool TProcessoNFe::PConsultarChaveAcesso(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                         const QString& serie, const QString& chave, bool semSvc)
{
  QString versao, portal;
  {
    // The inner block ends this query's life before the exchange with SEFAZ starts.
    TConsulta p(conexao);
    nfe::abrir(p, QStringLiteral("SELECT VERSAOPROCLOTEXML, PORTALFISCAL FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    if (!p.IsEmpty()) {
      versao = p.Fields(0).AsString().trimmed();
      portal = p.Fields(1).AsString().trimmed();
    }
  }
  QString detalhe, data, protocolo, cStat, mensagem;
  // semSvc forces the normal service; without it the note's own contingency state decides.
  const bool svc = !semSvc && FContingenciaSVC(conexao, numNf, serie, codEmpresa);
  PConsultarNFe(conexao, chave, detalhe, data, protocolo, cStat, codEmpresa, svc, mensagem);
  // With any other status the note's row is not touched.
  if (!FAutorizada(cStat) && !FStatus125(cStat)) return false;
  try {
    const auto r = retConsSitNFeXsd::LoadretConsSitNFe(FArquivoXml(QStringLiteral("RetConsulta"), chave.trimmed(),
                                                                   QStringLiteral(".xml")));
    const QString retorno = FMontarRetornoConsulta(chave.trimmed(), versao, r, portal);
    // The status inside the file is kept apart from the one given back by PConsultarNFe: cStat
    // goes into the row, while this one decides the return value.
    const QString proprio = r->Get_cStat().trimmed();
    TTransacao t(conexao);
    const nfe::TValores linha = linhaNota(codEmpresa, numNf, serie);
    if (!FTravarNotaComplNFe(conexao, codEmpresa, numNf, serie)) return false;
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("UPDATE COMPLNFE SET STATUS = :PSTATUS, STATUSPROC = :PSTATUSPROC, PROTOCOLO = :PPROTOCOLO, "
                            "DATAHORAPROTOCOLO = :PDH, RETORNOENVIOXML = :PRETORNO") +
             kOndeNota);
    nfe::vincular(q, linha);
    // Status 125 is recorded as E and so stays distinct from an authorised note, which gets A.
    q.ParamByName(QStringLiteral("PSTATUS")).setAsString(FStatus125(cStat) ? QStringLiteral("E") : QStringLiteral("A"));
    q.ParamByName(QStringLiteral("PSTATUSPROC")).setAsString(cStat);
    // The protocol is cut to its first 20 characters before it is stored.
    q.ParamByName(QStringLiteral("PPROTOCOLO")).setAsString(protocolo.left(20));
    q.ParamByName(QStringLiteral("PDH")).setAsDateTime(FDataHoraSefaz(r->Get_protNFe()->Get_infProt()->Get_dhRecbto()));
    q.ParamByName(QStringLiteral("PRETORNO")).setAsBlob(retorno.toUtf8());
    q.ExecSQL();
    t.confirmar();
    return FAutorizada(proprio);
  } catch (const EErro& erro) {
    FInstanciaLog()->Erro(kRemetenteTransmissao,
                          QStringLiteral("PConsultarChaveAcesso Nota:%1 Erro:%2").arg(numNf, erro.mensagem()));
    return false;
  }
}

// Stores the files left by a one-step A3 run in the first note, then interprets the answer.
// mensagem ends empty on success; otherwise it holds the pending text, the no-answer text, a
// refusal with its prefix or an error message.
void TProcessoNFe::PGravarRetornoA3(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                                    const QStringList& series, const QStringList& chaves, QString& mensagem)
{
  TEstadoProcessoNFe& e = estado();
  const QString n = numeros.value(0).trimmed();
  mensagem.clear();
  try {
    // A file that cannot be read leaves its column as it was.
    QStringList colunas;
    QList<QByteArray> valores;
    // Pairs each column with the file that fills it. The column name also makes the parameter name
    // further down, so a new pair here needs no other change.
    const std::pair<const char*, QString> arquivos[] = {
      {"SITSERVXML", FArquivoXml(QStringLiteral("RetSitWs"), n, QStringLiteral(".xml"))},
      {"NFEASSINADAXML", FArquivoXml(QStringLiteral("NFE_ASSINADA"), n, QStringLiteral(".xml"))},
      {"RECEBIMENTOXML", FArquivoXml(QStringLiteral("RetEnvio"), n, QStringLiteral(".xml"))},
    };
    for (const auto& [coluna, arquivo] : arquivos) {
      QString texto;
      if (!FLerArquivoTexto(arquivo, texto)) {
        FInstanciaLog()->Erro(kRemetenteTransmissao, QStringLiteral("PGravarRetornoA3 Nota:%1 %2").arg(n, texto));
        continue;
      }
      colunas << QString::fromLatin1(coluna);
      valores << texto.toUtf8();
    }
    TTransacao t(conexao);
    const nfe::TValores linha = linhaNota(codEmpresa, n, series.value(0));
    FTravarNotaComplNFe(conexao, codEmpresa, n, series.value(0));
    QString sql = QStringLiteral("UPDATE COMPLNFE SET STATUS = 'E'");
    // Only columns whose file was read are added. If the RetSitWs file alone is unreadable, the
    // statement sets STATUS, NFEASSINADAXML = :PNFEASSINADAXML and RECEBIMENTOXML =
    // :PRECEBIMENTOXML. The names come from the fixed table above; the contents are bound as
    // values.
    for (qsizetype i = 0; i < colunas.size(); ++i) sql += QStringLiteral(", %1 = :P%1").arg(colunas[i]);
    TConsulta q(conexao);
    q.setSQL(sql + kOndeNota);
    nfe::vincular(q, linha);
    for (qsizetype i = 0; i < colunas.size(); ++i)
      q.ParamByName(QStringLiteral("P") + colunas[i]).setAsBlob(valores[i]);
    q.ExecSQL();
    t.confirmar();
  } catch (const EErro& erro) {
    mensagem = erro.mensagem();
    return;
  }
  // A synchronous send has its final answer in RetEnvio; otherwise the result is in RetStatus.
  const QString retorno =
    FArquivoXml(e.envioSincrono ? QStringLiteral("RetEnvio") : QStringLiteral("RetStatus"), n, QStringLiteral(".xml"));
  if (!QFile::exists(retorno)) {
    // PTratarRetornoA3 compares its message with this same text, so both places must keep using
    // FSemRespostaSefaz.
    mensagem = FSemRespostaSefaz();
    return;
  }
  if (e.envioSincrono) {
    QString nRec, resultado;
    PAtualizarStatusRetorno(conexao, codEmpresa, resultado, chaves, series, numeros, nRec, retorno, 2);
    // The raw lot result stays in the shared state, while mensagem receives the version meant for
    // the caller.
    e.resultadoLote = resultado;
  } else {
    e.resultadoLote = FTratarMensagemStatusLote(conexao, codEmpresa, retorno, numeros, series, chaves);
  }
  const QString& r = e.resultadoLote;
  // For example, "EmProcessamento" becomes "Lote em processamento", and a text such as
  // "Duplicidade" becomes "-Rejeicao-Duplicidade".
  if (r.isEmpty() || r == QLatin1String("Processado")) mensagem.clear();
  else if (r == QLatin1String("EmProcessamento")) mensagem = QStringLiteral("Lote em processamento");
  else mensagem = kPrefixoRejeicao + r;
}

// Reads retorno_a3.txt and combines its code with what PGravarRetornoA3 found in the answer files.
// Only the folder of retStatus is used here, not the file itself.
void TProcessoNFe::PTratarRetornoA3(TConexaoBanco* conexao, const QString& codEmpresa, const QString& retStatus,
                                    const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                    QString& mensagem)
{
  mensagem.clear();
  QFile f(QFileInfo(retStatus).dir().filePath(QStringLiteral("retorno_a3.txt")));
  if (!f.open(QIODevice::ReadOnly)) {
    mensagem = QStringLiteral("Arquivo de retorno do processamento da NF-e para certificado A3 não encontrado.");
    return;
  }
  const QStringList linhas = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n');
  // The first character of line one is the code and line two is the reason. A shorter file gives
  // empty strings, which fall to the last branch below.
  const QString codigo = linhas.value(0).left(1);
  const QString motivo = linhas.value(1);
  // Code 2 ends here, before anything is written to the note.
  if (codigo == QLatin1String("2")) {
    mensagem = kPrefixoRejeicao + traduzA3(motivo);
    return;
  }
  PGravarRetornoA3(conexao, codEmpresa, numeros, series, chaves, mensagem);
  // A missing SEFAZ answer takes precedence over the code and reason from the tool.
  if (mensagem == FSemRespostaSefaz()) return;
  // Code 3 replaces the message with the untranslated reason. Code 0 keeps what PGravarRetornoA3
  // reported, and so does code 5 while the lot is still being processed. Other combinations become
  // a refusal built from the reason.
  if (codigo == QLatin1String("3")) mensagem = motivo;
  else if (codigo == QLatin1String("0") ||
           (codigo == QLatin1String("5") && mensagem == QLatin1String("Lote em processamento")))
    return;
  else mensagem = kPrefixoRejeicao + traduzA3(motivo);
}

// Runs the whole transmission and returns true when resultado ends empty. The steps sit in a
// lambda so that an early return leaves only the steps: the clean-up, the synchronisation and the
// reset of the contingency flag still follow. Lists may carry several notes, but file names,
// traces and the final query use the first one.
bool TProcessoNFe::FTransmitirXML(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                                  const QStringList& series, const QStringList& chaves, bool forcarConsultaLote,
                                  bool permiteA3EtapaUnica, bool modoSvc, QString& resultado)
{
  TEstadoProcessoNFe& e = estado();
  resultado.clear();
  const QString n = numeros.value(0).trimmed();
  const QString serie = series.value(0);
  const QString chave = chaves.value(0);
  // Changed inside the lambda and read by the clean-up, so it must name the answer file of the
  // step in progress.
  QString ultimoRetorno;
  bool abandonado = false;
  // Each step that ends the transmission returns with its result.
  const auto passos = [&]() {
      // 1.
      e.caminhoAssinador = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
      const QString uf = FEstadoFilial(conexao, codEmpresa);
      const QString codigoUf = QString::number(TClassGerarXmlNfe::FCodigoUF(uf));
      // A contingency flag that is already set is kept; modoSvc can only turn it on. The reset at
      // the end of the method keeps it from reaching the next transmission.
      if (!e.contingenciaSvc) e.contingenciaSvc = modoSvc;
      // 2. The internet, tried four times before the user is warned.
      traco(QStringLiteral("Verificando conexão internet, Nota:%1 ChaveAcesso:%2"), n, chave);
      bool conectado = internet(false);
      for (int i = 0; i < 3 && !conectado; ++i) {
        esperar(200);
        traco(QStringLiteral("Testando conexão Nota:%1 ChaveAcesso:%2"), n, chave);
        conectado = internet(false);
      }
      // The warning call is itself another check. If the connection is back by then, the
      // transmission goes on.
      if (!conectado && !internet(true)) {
        resultado = QStringLiteral("Falha de comunicação com a internet.");
        traco(QStringLiteral("Falha de comunicação com a internet. Nota:%1 ChaveAcesso:%2"), n, chave);
        return;
      }
      // 3. A one-step A3 run that failed at signing (the certificate module's
      // flag, until a service-status query clears it).
      if (FFalhaCertificadoA3()) {
        resultado = QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado.");
        return;
      }
      // 4.
      PCarregarParametrosNFe(conexao, codEmpresa);
      traco(QStringLiteral("FTransmitirXML Nota:%1 ChaveAcesso:%2"), n, chave);
      const QString idLote = FProximoIdLote(conexao).trimmed();
      PGerarIniNFe(conexao, idLote, codEmpresa);
      const bool a3 = e.certificadoA3 == QLatin1String("S");
      // The name "X" is a filler: only the folder of the built path is wanted.
      const QString pasta = QFileInfo(FArquivoXml(QStringLiteral("X"), n, QString())).path();
      // 5. One step: the tool signs and sends.
      if (a3 && permiteA3EtapaUnica) {
        // Both files have fixed names, so a leftover from another note would be read as the
        // outcome of this run.
        PApagarArquivo(QDir(pasta).filePath(QStringLiteral("retorno_a3.txt")));
        PApagarArquivo(QDir(pasta).filePath(QStringLiteral("soap_log.txt")));
        ultimoRetorno = FArquivoXml(QStringLiteral("ProcA3"), n, QString());
        PExecutarWs({e.caminhoAssinador, QStringLiteral("enviocompleto"), codigoUf, n}, ultimoRetorno, codEmpresa,
                    conexao, true);
        traco(QStringLiteral("Executando enviocompleto Nota:%1 ChaveAcesso:%2"), n, chave);
        TTrataRetornoCertificadoA3(conexao, ultimoRetorno, codEmpresa).FAvaliar(resultado);
        // A problem found in the tool's own output ends the run before retorno_a3.txt is read.
        if (!resultado.isEmpty()) return;
        PTratarRetornoA3(conexao, codEmpresa, FArquivoXml(QStringLiteral("RetStatus"), n, QStringLiteral(".xml")),
                         numeros, series, chaves, resultado);
        traco(QStringLiteral("Avalia RetornoCertA3, Nota:%1 ChaveAcesso:%2 Retorno:%3"), n, chave, resultado);
        return;
      }
      // 6. An A3 token signs here, before the send.
      if (a3) {
        const QString assinado = FArquivoXml(QStringLiteral("NFE_ASSINADA"), n, QStringLiteral(".XML"));
        // A signed file left in the folder is reused, so a repeated attempt neither signs nor
        // stores it again.
        if (!QFile::exists(assinado)) {
          traco(QStringLiteral("Assinando XML, Nota:%1 ChaveAcesso:%2"), n, chave);
          // Each helper fills resultado when it fails, so the early return already carries the
          // reason.
          if (!FAssinaNFe(conexao, n, codEmpresa, resultado)) return;
          traco(QStringLiteral("Gravando NFe Assinada, Nota:%1 ChaveAcesso:%2"), n, chave);
          QFile f(assinado);
          if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Arquivo %1 não encontrado.").arg(assinado));
          const QStringList linhas = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n');
          if (!FGravarNFEAssinada(conexao, codEmpresa, n, serie, chave, linhas, resultado)) return;
        }
        // The lot is built only when its file is missing, and after signing, so that the signed
        // note is in place first.
        if (!QFile::exists(FArquivoXml(QStringLiteral("XML_LOTE"), n, QStringLiteral(".XML"))))
          PGerarLoteArmazenado(conexao, codEmpresa, numeros, series, e.diretorioXml, e.versaoEnviLoteXml);
      }
      // 7. SVC: the contingency service must be in operation.
      const bool emSvc = FContingenciaSVC(conexao, n, serie, codEmpresa);
      const QString ufSvc = emSvc ? FTipoContingencia(codEmpresa, conexao).trimmed() : QString();
      if (emSvc) {
        traco(QStringLiteral("Verifica se Webservice SVC está Ativo Nota:%1 ChaveAcesso:%2"), n, chave);
        // The contingency service has its own address, looked up by ufSvc. Service "1" is the
        // status query here and "2" is the sending of the lot below.
        e.urlWebService = FUrlWebService(conexao, ufSvc, e.versaoLayout, e.tipoAmbiente, QStringLiteral("1"));
        const QString retSit = FArquivoXml(QStringLiteral("RetSitWs"), n, QStringLiteral(".xml"));
        QString erroSvc;
        PConsultarStatusServico(conexao, n, codEmpresa, e.urlWebService, erroSvc);
        QString nRec;
        if (!erroSvc.isEmpty()) {
          resultado = erroSvc;
          // Even when the query failed, any answer in the file is stored in the notes. resultado
          // already holds the error, and an answer that reports the service as running does not
          // clear it.
          PAtualizarStatusRetorno(conexao, codEmpresa, resultado, chaves, series, numeros, nRec, retSit, 1);
          return;
        }
        QString mensagem;
        PAtualizarStatusRetorno(conexao, codEmpresa, mensagem, chaves, series, numeros, nRec, retSit, 1);
        traco(QStringLiteral("Avalia RetornoCertA3, Nota:%1 ChaveAcesso:%2 Retorno:%3"), n, chave, mensagem);
        if (!mensagem.isEmpty()) {
          resultado = mensagem;
          return;
        }
        // The service works, so its query files are removed before the lot is sent.
        PApagarArquivo(retSit);
        PApagarArquivo(retSit + QStringLiteral(".txt"));
        PApagarArquivo(FArquivoXml(QStringLiteral("ConsSitWs"), n, QStringLiteral(".xml")));
      }
      // 8.
      if (emSvc && !ufSvc.isEmpty()) e.ufws = ufSvc;
      e.urlWebService = FUrlWebService(conexao, e.ufws, e.versaoLayout, e.tipoAmbiente, QStringLiteral("2"));
      if (e.urlWebService.isEmpty()) {
        resultado = QStringLiteral("A URL para envio do lote para SEFAZ não foi cadastrada.");
        return;
      }
      // 9. The URL and each file go as arguments of their own.
      ultimoRetorno = FArquivoXml(QStringLiteral("RetEnvio"), n, QStringLiteral(".xml"));
      // State code and header version travel as one argument joined by a semicolon: 35 and 4.00
      // give "35;4.00".
      const QStringList argumentos{e.caminhoAssinador, QStringLiteral("envia"), e.urlWebService,
                                   codigoUf + u';' + e.versaoCabecXml,
                                   FArquivoXml(QStringLiteral("XML_LOTE"), n, QStringLiteral(".XML")), ultimoRetorno};
      // An answer left by an earlier attempt must not pass for this one's.
      PApagarArquivo(ultimoRetorno);
      PExecutarWs(argumentos, ultimoRetorno, codEmpresa, conexao, a3);
      traco(QStringLiteral("ExecutarWs, Nota:%1 ChaveAcesso:%2 MParametros:%3"), n, chave, FLinhaComando(argumentos));
      traco(QStringLiteral("FAguardaArqRetorno Nota:%1 ChaveAcesso:%2"), n, chave);
      // 10.
      if (!FAguardaArqRetorno(ultimoRetorno, true)) {
        resultado = QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(ultimoRetorno);
        traco(QStringLiteral("ArqRetorno, Nota:%1 ChaveAcesso:%2 Retorno:%3"), n, chave, resultado);
      } else {
        // Given up by the user: nothing is read, and the answer stays in the folder.
        if (e.consultaAbandono && e.consultaAbandono()) {
          // resultado stays empty on this path, so this flag is what stops the clean-up from
          // deleting the answer.
          abandonado = true;
          return;
        }
        QString nRec;
        PAtualizarStatusRetorno(conexao, codEmpresa, resultado, chaves, series, numeros, nRec, ultimoRetorno, 2);
        traco(QStringLiteral("ArqRetorno, Nota:%1 ChaveAcesso:%2 Retorno:%3"), n, chave, resultado);
        // The result is final when there is a message, or when the send was synchronous and no lot
        // query is forced. Status 103 has just cleared the synchronous flag, so such a lot goes to
        // the other branch.
        if (!resultado.isEmpty() || (e.envioSincrono && !forcarConsultaLote)) {
          // One prefix, whichever spelling the SEFAZ text uses.
          const QString t = resultado.trimmed();
          // A text already carrying the prefix is left alone, so it is never doubled. Both
          // spellings are tested because either may come in the message.
          if (!resultado.startsWith(kPrefixoRejeicao) &&
              (t.contains(QLatin1String("- Rejeicao:")) || t.contains(QStringLiteral("- Rejeição:"))))
            resultado = kPrefixoRejeicao + resultado;
        } else {
          traco(QStringLiteral("Aguarda Retorno Status Lote Nota:%1 ChaveAcesso:%2"), n, chave);
          ultimoRetorno = FArquivoXml(QStringLiteral("RetStatus"), n, QStringLiteral(".xml"));
          // nRec is the receipt number taken from the answer to the send, and it identifies the
          // lot being asked about.
          resultado = FRetornoStatusLote(conexao, codEmpresa, nRec, numeros, series, chaves, 2000);
          traco(QStringLiteral("Retorno Status Lote, Nota:%1 ChaveAcesso:%2 Retorno:%3"), n, chave, resultado);
        }
      }
      // 11. The answer may have been lost: SEFAZ is asked for the note itself.
      if (!resultado.isEmpty()) {
        traco(QStringLiteral("PConsultarChaveAcesso Nota:%1 ChaveAcesso:%2"), n, chave);
        // If the note turns out to be authorised, the earlier message no longer holds and the
        // transmission counts as successful. Otherwise the message stays as it was.
        if (PConsultarChaveAcesso(conexao, codEmpresa, n, serie, chave, false)) resultado.clear();
        traco(QStringLiteral("Aguarda Retorno Status Lote Nota:%1 ChaveAcesso:%2 Retorno Consulta:%3"), n, chave,
              resultado);
      }
  };
  try {
    passos();
  } catch (const EErro& erro) {
    // An error in any step becomes the result, so the closing steps below still run.
    resultado = erro.mensagem();
  }
  // 12.
  traco(QStringLiteral("Fim FTransmitirXML Nota:%1 ChaveAcesso:%2"), n, chave);
  // After a failure or an abandoned wait the files are kept. On success they go, so that a later
  // attempt does not find them.
  if (resultado.isEmpty() && !abandonado && !n.isEmpty()) {
    try {
      if (!ultimoRetorno.isEmpty()) {
        PApagarArquivo(ultimoRetorno);
        PApagarArquivo(ultimoRetorno + QStringLiteral(".txt"));
      }
      PApagarArquivo(FArquivoXml(QStringLiteral("ProcA3"), n, QStringLiteral(".txt")));
      const QString retStatus = FArquivoXml(QStringLiteral("RetStatus"), n, QStringLiteral(".xml"));
      PApagarArquivo(retStatus);
      PApagarArquivo(retStatus + QStringLiteral(".txt"));
      PApagarArquivo(FArquivoXml(QStringLiteral("ConsLote"), n, QStringLiteral(".xml")));
    } catch (const EErro&) {
    }
  }
  esperar(1000);
  // Synchronisation starts whatever the outcome, through the hook or the default. Its failure is
  // logged and leaves resultado unchanged.
  try {
    (e.iniciarSincronizacao ? e.iniciarSincronizacao : sincronizacaoPadrao)(codEmpresa);
  } catch (const EErro& erro) {
    FInstanciaLog()->Erro(kRemetenteTransmissao, QStringLiteral("Sincronização: %1").arg(erro.mensagem()));
  }
  e.contingenciaSvc = false;
  return resultado.isEmpty();
}
