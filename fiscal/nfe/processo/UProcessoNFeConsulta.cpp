// The questions put to SEFAZ besides sending: the request documents, the
// service status of the authoriser (SVC included) and the situation of one
// note by its access key.
#include "UProcessoNFe.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/binding/UretConsStatServXsd.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/UFusoHorarioBO.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"

#include <QFile>
#include <QSaveFile>
#include <libxml/tree.h>

namespace consultanfe {

const QString kRemetenteConsulta = QStringLiteral("TClassGerarXmlNfe");

// Owns the document and, through it, every node attached to it. Node pointers taken from `doc` die
// with this object, so the text has to be produced while it is still in scope. Keep it as a local:
// a copy would free the same document twice.
struct TDocConsulta {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  ~TDocConsulta() { xmlFreeDoc(doc); }
};

// A root in the namespace with its versao; children added with escaped text.
xmlNodePtr raizConsulta(xmlDocPtr doc, const char* nome, const QString& ns, const QString& versao)
{
  xmlNodePtr r = xmlNewDocNode(doc, nullptr, BAD_CAST nome, nullptr);
  xmlDocSetRootElement(doc, r);
  // The namespace is declared on the root and also set as the root's own. filhoConsulta passes the
  // parent's namespace on, so children need no declaration of their own. libxml2 copies the
  // strings, which lets the temporary UTF-8 buffers end with each statement.
  xmlSetNs(r, xmlNewNs(r, BAD_CAST ns.toUtf8().constData(), nullptr));
  xmlSetProp(r, BAD_CAST "versao", BAD_CAST versao.toUtf8().constData());
  return r;
}

// xmlNewTextChild escapes special characters, so a reason text such as "A & B" cannot break the
// document. Leaving out `valor` passes a null content and creates an element without text, which
// is how the protNFe and infProt containers are made.
xmlNodePtr filhoConsulta(xmlNodePtr pai, const char* nome, const QString& valor = QString())
{
  return xmlNewTextChild(pai, pai->ns, BAD_CAST nome, valor.isNull() ? nullptr : BAD_CAST valor.toUtf8().constData());
}

QString declaracao() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void gravaLinha(const QString& arquivo, const QString& texto)
{
  // The request appears under its final name only after commit, so a reader does not find a
  // half-written file there.
  QSaveFile f(arquivo);
  const QByteArray b = texto.toUtf8();
  if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

// One line: the declaration and the request. With `brancoNaRaiz` the start
// tag of the root ends in " >" (the lot-result request is written so).
void gravaPedidoConsulta(const QString& arquivo, const char* raiz, const QString& versao,
                         const QList<QPair<const char*, QString>>& filhos, bool brancoNaRaiz = false)
{
  TDocConsulta d;
  xmlNodePtr r = raizConsulta(d.doc, raiz, QString::fromLatin1(nfebinding::kNamespaceNFe), versao);
  // The order of the list becomes the order of the elements. The NF-e schemas define these as
  // sequences, so callers must list the children in schema order.
  for (const auto& [nome, valor] : filhos) filhoConsulta(r, nome, valor);
  QString texto = TProcessoNFe::FTextoDoNo(d.doc, r);
  if (brancoNaRaiz) {
    // The first closing bracket of the text ends the root's start tag, because the declaration is
    // added only later. The blank goes just before it, and a root without children, which closes
    // itself with a slash, is left alone.
    const qsizetype fim = texto.indexOf(u'>');
    if (fim > 0 && texto.at(fim - 1) != u'/') texto.insert(fim, u' ');
  }
  gravaLinha(arquivo, declaracao() + texto);
}

QString amigavelConsulta(TConexaoBanco* conexao, const QString& cStat, const QString& xMotivo)
{
  QString r;
  TMensagemnfeDao(conexao).FMensagemAmigavel(cStat, xMotivo, false, QString(), QString(), QString(), r);
  return r;
}

QString naoEncontrado(const QString& arquivo)
{
  return QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(arquivo);
}

// "dd/mm/yyyy hh:nn:ss" of a SEFAZ date-time text.
QString dataHoraTexto(const QString& t)
{
  // Works by fixed positions: day at 8, month at 5, year at 0 and the time at 11 for eight
  // characters. The offset is dropped, so a text ending in T14:30:00-03:00 gives 14:30:00. Fewer
  // than 19 characters give a null string instead of a partial date.
  return t.size() < 19 ? QString() : t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4) + u' ' + t.mid(11, 8);
}

// Goes from the branch to its state and from there to the numeric UF code that the web service
// calls carry.
QString estadoCodigo(TConexaoBanco* conexao, const QString& codEmpresa)
{
  return QString::number(TClassGerarXmlNfe::FCodigoUF(TProcessoNFe::FEstadoFilial(conexao, codEmpresa)));
}

// Deletes the file on every way out of the scope, early returns and exceptions included. The
// object has to be a named local; a temporary would delete the file at the end of its own
// statement.
struct TApagaAoSair {
  QString caminho;
  ~TApagaAoSair() { TProcessoNFe::PApagarArquivo(caminho); }
};

} // namespace consultanfe

using namespace consultanfe;

void TProcessoNFe::PGerarConsStatServ(const QString& uf, const QString& arquivo, const QString& versao,
                                      const QString& tpAmb)
{
  gravaPedidoConsulta(arquivo, "consStatServ", versao,
                      {{"tpAmb", tpAmb},
                       {"cUF", QString::number(TClassGerarXmlNfe::FCodigoUF(uf.trimmed()))},
                       {"xServ", QStringLiteral("STATUS")}});
  // The result of the wait is not looked at here; a failed write has already been reported by an
  // exception from gravaPedidoConsulta.
  FAguardaArqRetorno(arquivo, false);
}

void TProcessoNFe::PGerarConsReciNFe(const QString& arquivo, const QString& nRec, const QString& versao,
                                     const QString& tpAmb)
{
  // The last argument asks for the blank before the end of the root's start tag, which the other
  // two requests are written without.
  gravaPedidoConsulta(arquivo, "consReciNFe", versao, {{"tpAmb", tpAmb}, {"nRec", nRec}}, true);
  FAguardaArqRetorno(arquivo, false);
}

void TProcessoNFe::PGerarConsSitNFe(const QString& arquivo, const QString& chave, const QString& versao,
                                    const QString& tpAmb)
{
  gravaPedidoConsulta(arquivo, "consSitNFe", versao,
                      {{"tpAmb", tpAmb}, {"xServ", QStringLiteral("CONSULTAR")}, {"chNFe", chave}});
}

// The outcome travels in `mensagem`: empty means the service accepted the query as available, any
// other text is for the user. It also reloads the shared state from estado(), so the settings of
// `codEmpresa` replace those loaded before. A return file that cannot be parsed leaves by an
// exception instead.
void TProcessoNFe::PConsultarStatusServico(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa,
                                           const QString& url, QString& mensagem)
{
  TEstadoProcessoNFe& e = estado();
  mensagem.clear();
  PDefineFalhaCertificadoA3(false);
  PCarregarParametrosNFe(conexao, codEmpresa);
  // Asked of the branch's own row: a branch without one keeps no environment
  // of the branch queried before it.
  const QString ambiente =
    nfe::texto(conexao, QStringLiteral("SELECT TIPOAMBIENTE FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
      .trimmed();
  // The check uses the value just read and not the shared state, which may still hold the
  // environment loaded for another branch.
  if (ambiente.isEmpty()) {
    mensagem = QStringLiteral("Falta informação do tipo de ambiente nos parametros da NFe.");
    return;
  }
  mensagem = FReescreverProgramas(conexao, codEmpresa);
  if (!mensagem.isEmpty()) return;
  e.caminhoAssinador = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
  const QString pedido = FArquivoXml(QStringLiteral("ConsSitWs"), numNf.trimmed(), QStringLiteral(".xml"));
  // Declared before the request is written, so the file is removed even when writing it or a later
  // step throws.
  const TApagaAoSair apaga{pedido};
  PGerarConsStatServ(FEstadoFilial(conexao, codEmpresa), pedido, e.versaoDadosCabecXml, e.tipoAmbiente);
  // An address given by the caller wins over the registered one. PVerificarServicoSefaz passes
  // none and so takes the registered address for the state, layout version and environment in the
  // shared state.
  const QString endereco = url.trimmed().isEmpty()
                             ? FUrlWebService(conexao, e.ufws, e.versaoLayout, e.tipoAmbiente, QStringLiteral("1"))
                             : url.trimmed();
  if (endereco.isEmpty()) {
    mensagem = QStringLiteral("A URL para a consulta da situação do serviço na SEFAZ não foi cadastrada.");
    return;
  }
  const QString retorno = FArquivoXml(QStringLiteral("RetSitWs"), numNf.trimmed(), QStringLiteral(".xml"));
  // An answer left by an earlier query under the same note number would otherwise be read as this
  // one's.
  PApagarArquivo(retorno);
  PGerarIniNFe(conexao, QString(), codEmpresa);
  // The signing tool also makes the web service calls. Its arguments are positional: program,
  // operation, address, "UF code;header version", request file and return file. The return path is
  // passed a second time for PExecutarWs itself.
  PExecutarWs({e.caminhoAssinador, QStringLiteral("status"), endereco,
               estadoCodigo(conexao, codEmpresa) + u';' + e.versaoCabecXml, pedido, retorno},
              retorno, codEmpresa, conexao, e.certificadoA3 == QLatin1String("S"));
  // Certificate trouble is evaluated before waiting for the file, so its message is not hidden by
  // the one about a missing return.
  TTrataRetornoCertificadoA3(conexao, retorno, codEmpresa).FAvaliar(mensagem);
  if (!mensagem.isEmpty()) return;
  if (!FAguardaArqRetorno(retorno, false)) {
    // An execution error is marked by a leading dash, which is cut before display: "-Falha" is
    // shown as "Falha". A text without the dash gives way to the message about the missing file.
    const QString falha = FErroExecucaoWs(retorno);
    mensagem = falha.startsWith(u'-') ? falha.mid(1) : naoEncontrado(retorno);
    return;
  }
  // A successful wait is not taken as proof of the file; its presence is checked again before
  // parsing.
  if (!QFile::exists(retorno)) {
    mensagem = naoEncontrado(retorno);
    return;
  }
  try {
    const auto r = retConsStatServXsd::LoadretConsStatServ(retorno);
    const QString cStat = r->Get_cStat().trimmed();
    if (!cStat.isEmpty()) {
      // The SEFAZ clock and offset are kept for the emission times; a failure there changes nothing here.
      try {
        const QString dh = r->Get_dhRecbto().trimmed();
        // The SEFAZ text is split into three values: its last six characters are the offset, such
        // as -03:00, dataHoraTexto supplies the date in day/month/year form, and the eight
        // characters from position 11 are the time.
        TFusoHorarioBO::getInstancia(conexao)->PGravarFusoSefaz(dh.right(6), dataHoraTexto(dh).left(10),
                                                                dh.mid(11, 8));
      } catch (const EErro&) {
      }
    }
    // Two codes leave the message empty, which callers read as permission to go on. Code 114 gets
    // its own prefix, and any other code, an empty one included, shows the friendly text for the
    // returned reason.
    if (cStat == QLatin1String("107") || cStat == QLatin1String("113")) mensagem.clear();
    else if (cStat == QLatin1String("114"))
      mensagem = QStringLiteral("SVC desabilitada") + amigavelConsulta(conexao, cStat, r->Get_xMotivo());
    else mensagem = amigavelConsulta(conexao, cStat, r->Get_xMotivo());
  } catch (const EErro& erro) {
    // Parsing problems leave as a plain EErro that carries only the message, unlike PConsultarNFe,
    // which turns them into its `mensagem`.
    throw EErro(erro.mensagem());
  }
}

void TProcessoNFe::PVerificarServicoSefaz(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa,
                                          QString& mensagem)
{
  PConsultarStatusServico(conexao, numNf, codEmpresa, QString(), mensagem);
}

bool TProcessoNFe::FContingenciaSVC(TConexaoBanco* conexao, const QString& numNf, const QString& serie,
                                    const QString& codEmpresa)
{
  // The shared flag answers for all notes without touching the database; only when it is off does
  // the note's own row decide. The series must be in its two-character form to find that row.
  if (estado().contingenciaSvc) return true;
  return nfe::texto(conexao,
                    QStringLiteral("SELECT STATUSCONTING FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = "
                                   ":PNUMNF AND SERIE = :PSERIE"),
                    {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                     {QStringLiteral("PNUMNF"), numNf.trimmed()},
                     {QStringLiteral("PSERIE"), FSerieComplNFe(serie)}})
           .trimmed() == QLatin1String("SVC");
}

// All outputs are cleared first, so a failure leaves no values of an earlier query. EErro
// exceptions end up in `mensagem` and do not reach the caller. Success is the text "Concluído."
// and not an empty message, so callers must not test for emptiness here.
void TProcessoNFe::PConsultarNFe(TConexaoBanco* conexao, const QString& chave, QString& detalhe,
                                 QString& dataProtocolo, QString& protocolo, QString& cStat,
                                 const QString& codEmpresa, bool svc, QString& mensagem)
{
  TEstadoProcessoNFe& e = estado();
  mensagem.clear();
  detalhe.clear();
  dataProtocolo.clear();
  protocolo.clear();
  cStat.clear();
  try {
    e.caminhoAssinador = FPastaPrograma() + QStringLiteral("ZIV_Assinatura_NF-e.exe");
    PCarregarParametrosNFe(conexao, codEmpresa);
    // The situation query has a version column of its own. The same value goes into the request
    // document and into the header argument below, so the two agree.
    const QString versaoSit =
      nfe::texto(conexao, QStringLiteral("SELECT VERSAOCONSSITXML FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                 {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
        .trimmed();
    // The clock can be replaced through the shared state. Its reading names the request file down
    // to the second, while the return file is named by the access key.
    const QDateTime agora = e.relogio ? e.relogio() : QDateTime::currentDateTime();
    const QString pedido =
      FArquivoXml(QStringLiteral("Consulta"), agora.toString(QStringLiteral("ddMMyyHHmmss")), QStringLiteral(".xml"));
    // The key names the return file: digits only, checked before anything is written.
    const QString retorno = FArquivoXml(QStringLiteral("RetConsulta"), chave.trimmed(), QStringLiteral(".xml"));
    PGerarConsSitNFe(pedido, chave.trimmed(), versaoSit, e.tipoAmbiente);
    // In SVC contingency the address is that of the contingency authoriser of the branch;
    // otherwise it is that of the state in the loaded settings.
    const QString uf = svc ? FTipoContingencia(codEmpresa, conexao).trimmed() : e.ufws;
    const QString url = FUrlWebService(conexao, uf, e.versaoLayout, e.tipoAmbiente, QStringLiteral("6"));
    // An answer of an earlier query must not pass for this one's.
    PApagarArquivo(retorno);
    PGerarIniNFe(conexao, QString(), codEmpresa);
    PExecutarWs({e.caminhoAssinador, QStringLiteral("consultanota"), url,
                 estadoCodigo(conexao, codEmpresa) + u';' + versaoSit, pedido, retorno},
                retorno, codEmpresa, conexao, e.certificadoA3 == QLatin1String("S"));
    TTrataRetornoCertificadoA3(conexao, retorno, codEmpresa).FAvaliar(mensagem);
    if (!mensagem.isEmpty()) return;
    PLerRetornoConsulta(conexao, retorno, cStat, detalhe, dataProtocolo, protocolo);
    const QString semArquivo = QStringLiteral("Arquivo da consulta não foi retornado.");
    // Compares against the exact text PLerRetornoConsulta puts in `detalhe` when there is no file.
    // The two literals must stay identical, or a missing answer would be reported as concluded.
    mensagem = detalhe == semArquivo ? semArquivo : QStringLiteral("Concluído.");
  } catch (const EErro& erro) {
    mensagem = erro.mensagem();
  }
}

void TProcessoNFe::PLerRetornoConsulta(TConexaoBanco* conexao, const QString& arquivo, QString& cStat,
                                       QString& detalhe, QString& dataProtocolo, QString& protocolo)
{
  // The result of the wait is ignored because the existence test right after it decides.
  FAguardaArqRetorno(arquivo, false);
  if (!QFile::exists(arquivo)) {
    detalhe = QStringLiteral("Arquivo da consulta não foi retornado.");
    return;
  }
  try {
    const auto r = retConsSitNFeXsd::LoadretConsSitNFe(arquivo);
    cStat = r->Get_cStat().trimmed();
    detalhe = amigavelConsulta(conexao, cStat, r->Get_xMotivo());
    // The date and protocol come from the protocol group inside the answer, while the status and
    // reason come from its top level. The two levels can carry different values.
    const auto inf = r->Get_protNFe()->Get_infProt();
    dataProtocolo = dataHoraTexto(inf->Get_dhRecbto().trimmed());
    protocolo = inf->Get_nProt().trimmed();
  } catch (const EErro&) {
    // An error halfway through may have filled some outputs already. All of them are emptied, so
    // the caller does not see a status without its protocol, and `detalhe` is replaced by the
    // not-found text.
    cStat.clear();
    dataProtocolo.clear();
    protocolo.clear();
    detalhe = naoEncontrado(QStringLiteral("da consulta ") + arquivo);
  }
}

// Recasts the answer about one note in the shape of a lot result, so that it can be read as one.
// The given `chave` is written as the note's key, and the protocol fields are copied from the
// answer.
QString TProcessoNFe::FMontarRetornoConsulta(const QString& chave, const QString& versao,
                                             const retConsSitNFeXsd::IXMLTRetConsSitNFe& retorno, const QString& ns)
{
  // A blank version becomes "SEF". The resulting value is used for both versao attributes and both
  // verAplic elements.
  const QString v = versao.trimmed().isEmpty() ? QStringLiteral("SEF") : versao.trimmed();
  TDocConsulta d;
  xmlNodePtr r = raizConsulta(d.doc, "retConsReciNFe", ns, v);
  filhoConsulta(r, "tpAmb", retorno->Get_tpAmb());
  filhoConsulta(r, "verAplic", v);
  filhoConsulta(r, "nRec", retorno->Get_cUF());
  // The outer status is fixed at 104 whatever the answer says; the note's own status goes into
  // infProt further down. A reader must take the fate of the note from there.
  filhoConsulta(r, "cStat", QStringLiteral("104"));
  filhoConsulta(r, "xMotivo", retorno->Get_xMotivo());
  filhoConsulta(r, "cUF", retorno->Get_cUF());
  xmlNodePtr prot = filhoConsulta(r, "protNFe");
  xmlSetProp(prot, BAD_CAST "versao", BAD_CAST v.toUtf8().constData());
  xmlNodePtr inf = filhoConsulta(prot, "infProt");
  const auto p = retorno->Get_protNFe()->Get_infProt();
  filhoConsulta(inf, "tpAmb", p->Get_tpAmb());
  filhoConsulta(inf, "verAplic", v);
  filhoConsulta(inf, "chNFe", chave);
  filhoConsulta(inf, "dhRecbto", p->Get_dhRecbto());
  filhoConsulta(inf, "nProt", p->Get_nProt());
  filhoConsulta(inf, "digVal", p->Get_digVal());
  filhoConsulta(inf, "cStat", p->Get_cStat());
  filhoConsulta(inf, "xMotivo", p->Get_xMotivo());
  // The SEFAZ message pair is written only when the shared setting asks for it; otherwise the
  // elements are absent, not empty.
  if (estado().mensagemSefaz) {
    filhoConsulta(inf, "cMsg", p->Get_cMsg());
    filhoConsulta(inf, "xMsg", p->Get_xMsg());
  }
  return declaracao() + TProcessoNFe::FTextoDoNo(d.doc, r);
}
