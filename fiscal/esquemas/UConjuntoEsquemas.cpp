/*
 * Builds one compiled libxml2 schema from a list of XSD files in a folder. The files' target
 * namespaces are read first, then a wrapper schema that includes or imports each file is composed
 * in memory and parsed. During that parse a replacement entity loader serves only files inside the
 * folder; since libxml2 keeps one loader per process, a mutex is held until the former loader is
 * back. Parse errors reach the caller as EErro carrying the first message collected.
 */
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include "core/base/UExcecao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <mutex>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace {

// While a schema set loads, resources are read only from inside its folder.
QString g_ceqPastaPermitida;
xmlExternalEntityLoader g_ceqCarregadorAnterior = nullptr;

// Serialises the loads, as both the loader and the two globals above are shared by the whole
// process. The mutex is not recursive: a second TCeqCarregadorRestrito on the same thread while
// one is alive would deadlock.
std::mutex& ceqTrava()
{
  static std::mutex m;
  return m;
}

QString ceqCaminhoLocal(const char* url)
{
  const QString u = QString::fromUtf8(url);
  if (u.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) return QUrl(u).toLocalFile();
  if (u.contains(QStringLiteral("://"))) return {};
  return u;
}

xmlParserInputPtr ceqCarregador(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
  (void)id;
  if (!url) return nullptr;
  const QString caminho = ceqCaminhoLocal(url);
  // The canonical form resolves ".." and symbolic links before the comparison, and is empty for a
  // file that does not exist. With the folder "/a/xsd", the added slash keeps "/a/xsd2/t.xsd" out.
  const QString canonico = caminho.isEmpty() ? QString() : QFileInfo(caminho).canonicalFilePath();
  // Anything outside the folder (another folder, the network) is refused.
  if (canonico.isEmpty() || !canonico.startsWith(g_ceqPastaPermitida + u'/')) return nullptr;
  return xmlNewInputFromFile(ctxt, QFile::encodeName(canonico).constData());
}

class TCeqCarregadorRestrito {
public:
  // The lock is taken in the initialiser list, before the globals are written. As a member it is
  // released only after the destructor's body, so the former loader is restored under the lock,
  // also when an exception unwinds.
  explicit TCeqCarregadorRestrito(const QString& pasta) : trava(ceqTrava())
  {
    g_ceqPastaPermitida = QFileInfo(pasta).canonicalFilePath();
    g_ceqCarregadorAnterior = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(ceqCarregador);
  }
  ~TCeqCarregadorRestrito()
  {
    xmlSetExternalEntityLoader(g_ceqCarregadorAnterior);
    g_ceqPastaPermitida.clear();
  }

private:
  std::lock_guard<std::mutex> trava;
};

QString ceqEscapa(const QString& t) { return t.toHtmlEscaped(); }

// The namespace a schema file declares (empty for none); raises when the file cannot be read.
QString ceqNamespaceDoXsd(const QString& arquivo)
{
  xmlDoc* doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, FOpcoesLeituraSegura());
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    throw EErro(e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XSD inválido: ") + arquivo);
  }
  QString ns;
  if (xmlNode* raiz = xmlDocGetRootElement(doc)) {
    xmlChar* t = xmlGetProp(raiz, BAD_CAST "targetNamespace");
    if (t) ns = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
  }
  xmlFreeDoc(doc);
  return ns;
}

} // namespace

// Keeps only the first real error; later ones are dropped. The parent element is recorded as
// "{namespace}name", or "{}name" without a namespace, and stays empty when the node is the root or
// not an element.
void TErrosEsquema::recebe(void* dados, const xmlError* erro)
{
  auto* e = static_cast<TErrosEsquema*>(dados);
  // Warnings (a schema already imported, for one) do not stop anything.
  if (!e->primeiro.isEmpty() || !erro || !erro->message || erro->level == XML_ERR_WARNING) return;
  e->primeiro = QString::fromUtf8(erro->message).trimmed();
  if (erro->line > 0) e->primeiro += QStringLiteral(" (linha %1)").arg(erro->line);
  auto* no = static_cast<xmlNodePtr>(erro->node);
  if (no && no->type == XML_ELEMENT_NODE && no->parent && no->parent->type == XML_ELEMENT_NODE) {
    const xmlNodePtr pai = no->parent;
    const QString ns = pai->ns && pai->ns->href ? QString::fromUtf8(reinterpret_cast<const char*>(pai->ns->href)) : QString();
    e->elementoPai = u'{' + ns + u'}' + QString::fromUtf8(reinterpret_cast<const char*>(pai->name));
  }
}

// Network access is off and libxml2 prints nothing itself; the message is still available through
// xmlGetLastError.
int FOpcoesLeituraSegura() { return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; }

// The caller owns the returned schema and releases it with xmlSchemaFree; a failure raises and
// never returns null.
xmlSchemaPtr FCarregarConjuntoEsquemas(const QString& pasta, const QStringList& arquivos, const QString& espacoNomes)
{
  TErrosEsquema erros;
  QString corpo;
  for (const QString& nome : arquivos) {
    const QString caminho = QDir(pasta).filePath(nome);
    const QFileInfo info(caminho);
    if (!info.isFile()) throw EErro(QString::fromUtf8("Arquivo não encontrado: ") + caminho);
    if (!QFileInfo(info.canonicalFilePath()).canonicalPath().startsWith(QFileInfo(pasta).canonicalFilePath()))
      throw EErro(QString::fromUtf8("Arquivo fora da pasta dos XSD: ") + caminho);
    const QString ns = ceqNamespaceDoXsd(caminho);
    // Plain paths, as the files' own includes are resolved: a file reached
    // twice is then known as the same one.
    const QString local = info.canonicalFilePath();
    // XSD allows an include only within the same target namespace and an import only for a
    // different one, so the namespace read from the file decides.
    if (ns == espacoNomes)
      corpo += QStringLiteral("<xs:include schemaLocation=\"%1\"/>").arg(ceqEscapa(local));
    else
      corpo += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>").arg(ceqEscapa(ns), ceqEscapa(local));
  }
  const QByteArray conjunto =
    (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"%1\" "
                    "elementFormDefault=\"qualified\">")
       .arg(ceqEscapa(espacoNomes)) +
     corpo + QStringLiteral("</xs:schema>"))
      .toUtf8();
  // No such file is written: the name only gives the in-memory document a base address inside the
  // folder.
  const QByteArray base =
    QFile::encodeName(QDir(QFileInfo(pasta).canonicalFilePath()).filePath(QStringLiteral("conjunto.xsd")));
  TCeqCarregadorRestrito restrito(pasta);
  xmlDoc* doc = xmlReadMemory(conjunto.constData(), int(conjunto.size()), base.constData(), "UTF-8", FOpcoesLeituraSegura());
  if (!doc) throw EErro(QStringLiteral("Conjunto de XSD inválido."));
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewDocParserCtxt(doc);
  xmlSchemaSetParserStructuredErrors(pc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosEsquema::recebe), &erros);
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  // A document handed to xmlSchemaNewDocParserCtxt still belongs to the caller, so it is freed
  // here, once the parser context is gone.
  xmlFreeDoc(doc);
  if (!schema) throw EErro(erros.primeiro.isEmpty() ? QStringLiteral("XSD inválido.") : erros.primeiro);
  return schema;
}
