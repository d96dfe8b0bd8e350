#pragma once
// XML documents of the companion program: parsed with no network access, no
// DTD and no entity expansion (a document carrying a DTD is refused), and
// written back as UTF-8 without reformatting.
#include <libxml/tree.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

struct TLiberaDocumentoXml {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TDocumentoXml = std::unique_ptr<xmlDoc, TLiberaDocumentoXml>;

// Raises std::runtime_error with a Portuguese reason when the text is not a
// well-formed document or declares a DTD.
TDocumentoXml FLerDocumentoXml(const QByteArray& texto, const QString& origem);
TDocumentoXml FLerArquivoXml(const QString& arquivo);

// The document as UTF-8 text, with its XML declaration.
QByteArray FTextoDocumento(xmlDoc* doc);
// One element (and its subtree) as text, with the namespaces it uses
// declared on it.
QByteArray FTextoElemento(xmlDoc* doc, xmlNode* elemento);

// Elements whose local name is `nome`, in document order.
void PElementosPorNome(xmlNode* raiz, const char* nome, QList<xmlNode*>& achados);

// Writes through a temporary file renamed over the target, so that no
// half-written file is ever seen under the final name.
void PGravarArquivo(const QString& arquivo, const QByteArray& conteudo);
