/*
 * Gives the signer and the SOAP client their XML reading and writing on top of libxml2, and writes
 * result files. Text enters through FLerDocumentoXml, which refuses malformed input, so its
 * callers get a tree that has a root. The tree keeps its blanks as parsed and is written back
 * without added indentation, because a change of white space inside a signed element would break
 * its digest.
 */
#include "UDocumentoXml.h"
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {

void assinadorSemMensagensXml(void*, const char*, ...) {}

} // namespace

TDocumentoXml FLerDocumentoXml(const QByteArray& texto, const QString& origem)
{
  // Parser messages would go to standard error; the reason is given instead.
  xmlSetGenericErrorFunc(nullptr, assinadorSemMensagensXml);
  // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading, no network.
  const int opcoes = XML_PARSE_NONET;
  TDocumentoXml doc(xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, opcoes));
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    QString motivo = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
    throw std::runtime_error(
        QStringLiteral("XML inválido em %1: %2").arg(origem, motivo).toStdString());
  }
  // A DOCTYPE sets intSubset even without declarations in it, so an accepted document can use only
  // the predefined entities and character references.
  if (doc->intSubset || doc->extSubset)
    throw std::runtime_error(
        QStringLiteral("XML inválido em %1: declaração DTD não é aceita").arg(origem).toStdString());
  if (!xmlDocGetRootElement(doc.get()))
    throw std::runtime_error(QStringLiteral("XML inválido em %1: documento vazio").arg(origem).toStdString());
  return doc;
}

TDocumentoXml FLerArquivoXml(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo).toStdString());
  return FLerDocumentoXml(f.readAll(), QFileInfo(arquivo).fileName());
}

QByteArray FTextoDocumento(xmlDoc* doc)
{
  xmlChar* texto = nullptr;
  int tamanho = 0;
  xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
  QByteArray r(reinterpret_cast<const char*>(texto), tamanho);
  xmlFree(texto);
  return r;
}

// The result has no XML declaration, so it can be placed inside another document.
QByteArray FTextoElemento(xmlDoc* doc, xmlNode* elemento)
{
  // A copy in a document of its own carries the namespaces in scope.
  TDocumentoXml copia(xmlNewDoc(BAD_CAST "1.0"));
  xmlNode* no = xmlDocCopyNode(elemento, copia.get(), 1);
  xmlDocSetRootElement(copia.get(), no);
  xmlReconciliateNs(copia.get(), no);
  xmlBuffer* buffer = xmlBufferCreate();
  xmlSaveCtxt* ctx = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveTree(ctx, no);
  // Closing the context flushes it; the buffer may be incomplete before that.
  xmlSaveClose(ctx);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  (void)doc;
  return r;
}

// Walks raiz, its following siblings and their descendants in document order, adding to achados
// without clearing it. The name is compared without prefix, and a match is searched inside as
// well.
void PElementosPorNome(xmlNode* raiz, const char* nome, QList<xmlNode*>& achados)
{
  for (xmlNode* n = raiz; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST nome)) achados.append(n);
    PElementosPorNome(n->children, nome, achados);
  }
}

// QSaveFile writes to a temporary file that replaces the target only at commit, so a failed or
// short write leaves the earlier file as it was.
void PGravarArquivo(const QString& arquivo, const QByteArray& conteudo)
{
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}
