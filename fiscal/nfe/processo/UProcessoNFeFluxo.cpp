// The processing of one note: checks, settings, assembly, signing, storage
// and the lot file.
#include "UProcessoNFe.h"

#include "commerce/ecf/URegistrosECFBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/support/UExecutaProcesso.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"

#include <QFile>
#include <QSaveFile>

namespace fluxonfe {

const QString kRemetente = QStringLiteral("TClassGerarXmlNfe");

// Takes a snapshot of the shared state. Callers build a new one at each use, so settings loaded
// between two steps are seen by the later step, while a session already built does not change.
TSessaoNFe sessaoDoEstado(TConexaoBanco* conexao, const QString& codEmpresa)
{
  const TEstadoProcessoNFe& e = TProcessoNFe::estado();
  TSessaoNFe s;
  s.conexao = conexao;
  s.codEmpresaLogada = codEmpresa;
  // Empty settings are not copied, which leaves the session's own initial version and environment
  // in force until the parameters are loaded.
  if (!e.versaoLayout.isEmpty()) s.versaoLayout = e.versaoLayout;
  if (!e.tipoAmbiente.isEmpty()) s.tipoAmbiente = e.tipoAmbiente;
  s.versaoAplicacao = e.versaoApl;
  s.permiteA3EtapaUnica = e.permiteA3EtapaUnica;
  return s;
}

QStringList linhasDoArquivo(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Arquivo %1 não encontrado.").arg(caminho));
  QString texto = QString::fromUtf8(f.readAll());
  // Line ends are unified and one final line break is dropped, so joining the lines with a line
  // feed restores the text without it. The lines a and b, each ended by CR LF, give two entries
  // and no empty third. An empty file gives one empty entry.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (texto.endsWith(u'\n')) texto.chop(1);
  return texto.split(u'\n');
}

} // namespace fluxonfe

using namespace fluxonfe;

// Success means an empty `mensagem`. It relies on the unsigned file written by PMontarXMLNFe and
// on the signer path and settings already being in the shared state.
bool TProcessoNFe::FAssinaNFe(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa, QString& mensagem)
{
  const TEstadoProcessoNFe& e = estado();
  mensagem.clear();
  const QString exibir = nfe::texto(conexao,
                                    QStringLiteral("SELECT EXIBIRSENHACERTIFICADO FROM PARANFE WHERE CODEMPRESA = "
                                                   ":PCODEMPRESA"),
                                    {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
                           .trimmed();
  const QString assinado = FArquivoXml(QStringLiteral("NFE_ASSINADA"), numNf, QStringLiteral(".XML"));
  const QStringList argumentos{e.caminhoAssinador, QStringLiteral("assina"), QStringLiteral("infNFe"),
                               FArquivoXml(QStringLiteral("XML_NFE"), numNf, QStringLiteral(".XML")), assinado};
  // A signed file of an earlier run must not pass for this one's.
  PApagarArquivo(assinado);
  QByteArray saida, erro;
  // The captured output is not evaluated here. Whether signing worked is judged by validating the
  // signed file, and since the old one was deleted, a run that produced nothing cannot pass on an
  // earlier result.
  FExecutaProcesso(argumentos, saida, erro, e.limiteExecucaoMs, e.certificadoA3 == QLatin1String("S"), exibir,
                   FEntradaAssinador(conexao, codEmpresa));
  PGravaIniCertificado(conexao, codEmpresa);
  // Validation takes the bare file name, whereas the signer was given the full path. Both must be
  // built from the same prefix, number and extension.
  TClassGerarXmlNfe::FValidarXML(sessaoDoEstado(conexao, codEmpresa), QStringLiteral("NFE"),
                                 QStringLiteral("NFE_ASSINADA") + numNf + QStringLiteral(".XML"), codEmpresa,
                                 e.versaoLayout, mensagem);
  if (!mensagem.isEmpty()) {
    FInstanciaLog()->Info(kRemetente, QStringLiteral("Retorno Validação XML: %1").arg(mensagem));
    QString traduzida;
    // The raw validation text goes to the log first. The translation replaces it only when one was
    // found, so an unknown error still reaches the user.
    TClassMsgErroNFe().FTraduzirErro(mensagem, e.certificadoA3 == QLatin1String("S"), traduzida);
    if (!traduzida.isEmpty()) mensagem = traduzida;
  }
  return mensagem.isEmpty();
}

// `resultado` is both the answer and the gate: each step fills it on failure, and the next one
// starts only while it is empty. The order matters, because assembly fills `chave`, signing reads
// the assembled file and storage reads the signed one.
void TProcessoNFe::PProcessarNotaFiscal(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tpEmis,
                                        const QString& numNf, const QString& serie, const QString& gerarLote,
                                        QStringList& notas, QStringList& series, QStringList& chaves, bool faturamento,
                                        bool permiteA3EtapaUnica, QString& resultado)
{
  TEstadoProcessoNFe& e = estado();
  resultado.clear();
  // 1. The NF-e tools are rewritten from the program's own copies.
  resultado = FReescreverProgramas(conexao, codEmpresa);
  if (!resultado.isEmpty()) return;
  // 2-3. Notes already authorised or cancelled, and blank CSOSN.
  resultado = FVerificarSituacaoNota(conexao, codEmpresa, numNf, serie);
  if (!resultado.isEmpty()) return;
  QString chave;
  // Captures by reference, so the same call logs an empty key before assembly and the real one
  // after it.
  auto sufixo = [&] { return QStringLiteral(". Nota:%1 ChaveAcesso:%2").arg(numNf, chave); };
  // EErro exceptions from here on become `resultado`. One thrown by the two checks above goes to
  // the caller instead.
  try {
    resultado = TClassGerarXmlNfe::PVerificarCSOSN(sessaoDoEstado(conexao, codEmpresa), numNf, codEmpresa, serie);
    if (!resultado.isEmpty()) return;
    // 4. Only a note that passed its checks sets the state the transmission reads.
    e.caminhoAssinador = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
    e.permiteA3EtapaUnica = permiteA3EtapaUnica;
    // 6-8.
    PGerarIniNFe(conexao, QString(), codEmpresa);
    // Loads the version, environment and certificate type that the steps below read from the
    // shared state, so it has to come before the check for empty parameters and before assembly.
    PCarregarParametrosNFe(conexao, codEmpresa);
    PIniciaLog(QStringLiteral("NFe"), e.log);
    TLog* log = FInstanciaLog();
    log->Info(kRemetente, QStringLiteral("GerarXMLNFe Nota:%1").arg(numNf));
    // 9.
    if (e.versaoLayout.isEmpty() || e.tipoAmbiente.isEmpty()) {
      resultado = QStringLiteral("Deverá ser informado os parâmetros de versão e tipo de ambiente da NF-e.");
      return;
    }
    // 10. Assembly.
    log->Info(kRemetente, QStringLiteral("Processar Nota Fiscal") + sufixo());
    const QString naoAssinado = FArquivoXml(QStringLiteral("XML_NFE"), numNf, QStringLiteral(".XML"));
    {
      // The inner scope ends the header query as soon as the XML is assembled, before signing and
      // storage begin.
      TConsulta cabecalho(conexao);
      TClassGerarXmlNfe::PMontarXMLNFe(sessaoDoEstado(conexao, codEmpresa), cabecalho, codEmpresa, numNf, serie, tpEmis,
                                       e.diretorioXml, chave, faturamento, resultado);
    }
    if (!resultado.isEmpty()) return;
    // 11.
    log->Info(kRemetente, QStringLiteral("Processou Nota Fiscal") + sufixo());
    // The three lists grow together and are matched by index. The entry is made once assembly has
    // succeeded, and a later failure in signing or storage does not take it out again; `resultado`
    // tells the caller about that.
    notas << numNf;
    series << serie.trimmed();
    chaves << chave;
    // Has to happen between assembly and signing, because the signature covers the content as it
    // stands when signed.
    PRemoverNamespaceVazio(naoAssinado);
    // 12. One-step A3: the tool signs and sends later; the row is stored without a signed text.
    if (e.certificadoA3 == QLatin1String("S") && permiteA3EtapaUnica) {
      log->Info(kRemetente, QStringLiteral("Gravar NFEAssinada CertificadoA3") + sufixo());
      // The empty list stands for the absent signed text. This path ends here: no lot file is
      // written even when `gerarLote` is "S", and the unsigned file is kept.
      if (FGravarNFEAssinada(conexao, codEmpresa, numNf, serie, chave, {}, resultado))
        TRegistrosECFBO::getInstancia()->GerarRegistrosJ1J2(codEmpresa, numNf, serie);
      return;
    }
    // 13. Signing.
    log->Info(kRemetente, QStringLiteral("Assina NFe") + sufixo());
    // The returned flag is not needed, since it only says whether `resultado` is empty, which is
    // tested after the log line. The storage call below works the same way.
    FAssinaNFe(conexao, numNf, codEmpresa, resultado);
    log->Info(kRemetente, QStringLiteral("GerarXMLNFe RetornoFAssinaNFe Nota:%1 Retorno:%2").arg(numNf, resultado));
    if (!resultado.isEmpty()) return;
    // 14. Storage.
    const QStringList assinado =
      linhasDoArquivo(FArquivoXml(QStringLiteral("NFE_ASSINADA"), numNf, QStringLiteral(".XML")));
    FGravarNFEAssinada(conexao, codEmpresa, numNf, serie, chave, assinado, resultado);
    log->Info(kRemetente, QStringLiteral("Gravar NFEAssinada") + sufixo() + QStringLiteral(" Retorno:%1").arg(resultado));
    log->Info(kRemetente,
              QStringLiteral("GerarXMLNFe RetornoFGravarNFeAssinada Nota:%1 Retorno:%2").arg(numNf, resultado));
    if (!resultado.isEmpty()) return;
    // The PAF-ECF J1 and J2 registers of the invoice whose NF-e was stored.
    TRegistrosECFBO::getInstancia()->GerarRegistrosJ1J2(codEmpresa, numNf, serie);
    // 15.
    if (gerarLote != QLatin1String("S")) {
      // Without a lot the signed text is already stored in COMPLNFE, so the unsigned file has
      // served its purpose. With a lot it is deleted only after the lot file is written.
      PApagarArquivo(naoAssinado);
      return;
    }
    // 16. The lot file: the header and the signed text share the first line.
    const QString id = FProximoIdLote(conexao);
    bool ok = false;
    const qint64 idLote = id.trimmed().toLongLong(&ok);
    // When the conversion fails, `id` holds the database error from FProximoIdLote, which is why
    // it is quoted as the reason.
    if (!ok) {
      resultado = QStringLiteral("Erro ao buscar número do lote. Motivo: %1").arg(id);
      return;
    }
    // This lot holds a single note, so the synchronous setting applies directly. The note's own
    // declaration is removed because the header already supplies one.
    const QString lote = FCabecalhoLote(e.versaoEnviLoteXml, idLote, e.envioSincrono) +
                         FTextoSemDeclaracao(assinado.join(u'\n')).trimmed() + QStringLiteral("\n</enviNFe>\n");
    QSaveFile f(FArquivoXml(QStringLiteral("XML_LOTE"), numNf, QStringLiteral(".XML")));
    const QByteArray conteudo = lote.toUtf8();
    // A failure here does not undo the storage: the row is already committed and the registers
    // generated. Only the lot file is missing, and the unsigned file stays in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
      resultado = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName());
      return;
    }
    PApagarArquivo(naoAssinado);
  } catch (const EErro& erro) {
    resultado = erro.mensagem();
  }
}
