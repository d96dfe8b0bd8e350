// Schema validation of a generated or signed NF-e file against the schema
// files configured for its type and layout version.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/nfe/support/UMensagemNFe.h"
#include <QFile>
#include <algorithm>
#include <QHash>
#include <memory>
#include <mutex>
#include <libxml/parser.h>

namespace {

// A schema set read once per process and kept for every later document.
struct TValEsquema {
  xmlSchemaPtr esquema = nullptr;
  ~TValEsquema() { xmlSchemaFree(esquema); }
};

std::mutex& valTrava()
{
  static std::mutex m;
  return m;
}

QHash<QString, std::shared_ptr<TValEsquema>>& valEsquemas()
{
  static QHash<QString, std::shared_ptr<TValEsquema>> h;
  return h;
}

std::shared_ptr<TValEsquema> valEsquema(const QString& pasta, const QStringList& arquivos, const QString& ns)
{
  const QString chave = pasta + u'\n' + ns + u'\n' + arquivos.join(u'\n');
  std::lock_guard<std::mutex> t(valTrava());
  auto& h = valEsquemas();
  const auto it = h.constFind(chave);
  if (it != h.constEnd()) return it.value();
  auto e = std::make_shared<TValEsquema>();
  e->esquema = FCarregarConjuntoEsquemas(pasta, arquivos, ns);
  h.insert(chave, e);
  return e;
}

// The lines the elements of a document saved unformatted have in its file:
// the root on the line after the declaration, and a new line after each line
// break of a text (those of attribute values are written as references).
void valNumerarLinhas(xmlNodePtr no, long& linha)
{
  for (; no; no = no->next) {
    if (no->type == XML_ELEMENT_NODE) {
      no->line = static_cast<unsigned short>(std::min(linha, 65535L));
      valNumerarLinhas(no->children, linha);
    } else if (no->content && (no->type == XML_TEXT_NODE || no->type == XML_CDATA_SECTION_NODE ||
                               no->type == XML_COMMENT_NODE || no->type == XML_PI_NODE)) {
      for (const xmlChar* c = no->content; *c; ++c)
        if (*c == '\n') ++linha;
    }
  }
}

QString valPasta(QString p)
{
  p.replace(u'\\', u'/');
  while (p.endsWith(u'/')) p.chop(1);
  return p;
}

} // namespace

void TClassGerarXmlNfe::FValidarXML(const TSessaoNFe& sessao, const QString& tipoArquivo, const QString& nomeArquivo,
                                    const QString& codEmpresa, const QString& versao, QString& resultado)
{
  TConexaoBanco* cn = sessao.conexao;
  resultado.clear();
  // The parameters and the schema list, as the session last read them.
  const nfe::TMemoDocumento memo(sessao.memoConsultas());
  const nfe::TRespostaConsulta par =
    nfe::linha(cn,
               QStringLiteral("SELECT DIRETORIOXSD, DIRETORIOXML, PORTALFISCAL, VERSAOLAYOUT, LOG FROM PARANFE WHERE "
                              "CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  // The trace of the emission, switched by the branch's log setting when no
  // step of this process has opened it yet.
  PIniciaLog(QStringLiteral("NFe"), par.vazia ? QString() : par.textos.at(4).trimmed());
  TLog* log = FInstanciaLog();
  const QString pastaXsd = par.vazia ? QString() : valPasta(par.textos.at(0).trimmed());
  const QString pastaXml = par.vazia ? QString() : valPasta(par.textos.at(1).trimmed());
  QString ns = par.vazia ? QString() : par.textos.at(2).trimmed();
  if (ns.isEmpty()) ns = sessao.portalFiscal;
  const QString layout = versao.trimmed().isEmpty() ? (par.vazia ? QString() : par.textos.at(3).trimmed())
                                                    : versao.trimmed();
  log->Info({}, QStringLiteral("FValidarXML NomeArquivo: %1").arg(nomeArquivo));
  QStringList arquivos;
  for (const QString& a :
       nfe::primeiraColuna(cn,
                           QStringLiteral("SELECT NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO = :PTIPO AND VERSAOXML = "
                                          ":PVERSAO ORDER BY ORDEM"),
                           {{QStringLiteral("PTIPO"), tipoArquivo}, {QStringLiteral("PVERSAO"), layout}}))
    arquivos << a.trimmed();
  // Without schema files nothing could be checked: that is no success.
  if (arquivos.isEmpty()) {
    resultado = QStringLiteral("Nenhum arquivo XSD configurado para o tipo %1 na versão %2 (Parâmetros da NF-e).")
                  .arg(tipoArquivo, layout);
    log->Erro({}, resultado);
    return;
  }
  std::shared_ptr<TValEsquema> esquema;
  try {
    esquema = valEsquema(pastaXsd, arquivos, ns);
  } catch (const EErro& e) {
    resultado = QStringLiteral("Erro ao carregar os XSD's: %1").arg(e.mensagem());
    log->Erro({}, resultado);
    return;
  }
  log->Info({}, QStringLiteral("FValidarXML Incluido XSDs Tipo: %1").arg(tipoArquivo));
  QString nome = nomeArquivo;
  nome.replace(u'\\', u'/');
  if (!nome.startsWith(u'/')) nome.prepend(u'/');
  const QString caminho = pastaXml + nome;
  // The document the session has just saved as that file is validated as it
  // is, its elements numbered with the lines they have in the file; any other
  // file is read back. No network, no DTD, no entities.
  xmlDocPtr guardado = sessao.memoConsultas()->documentoGuardado(caminho);
  if (guardado) {
    long linha = 2; // after the XML declaration
    valNumerarLinhas(xmlDocGetRootElement(guardado), linha);
  }
  xmlDocPtr doc = guardado ? guardado : xmlReadFile(QFile::encodeName(caminho).constData(), nullptr, FOpcoesLeituraSegura());
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    resultado = QStringLiteral("Erro ao carregar o XML. %1")
                  .arg(e && e->message ? QString::fromUtf8(e->message).trimmed() : caminho);
    log->Erro({}, QStringLiteral("FValidarXML ") + resultado);
    return;
  }
  TErrosEsquema erros;
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema->esquema);
  xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosEsquema::recebe), &erros);
  const int r = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  if (!guardado) xmlFreeDoc(doc);
  if (r == 0) return;
  QString motivo = erros.primeiro.isEmpty() ? QStringLiteral("O documento não atende aos XSD's.") : erros.primeiro;
  if (!erros.elementoPai.isEmpty()) motivo += QStringLiteral("\r\nElemento pai: '%1'").arg(erros.elementoPai);
  TMensagemnfeDao(cn).FTraduzirErroValidacao(motivo, resultado);
}
