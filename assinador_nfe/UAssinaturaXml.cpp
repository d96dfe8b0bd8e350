/*
 * Parses a document, collects the elements to sign and inserts a signature after each one in the
 * tree, then serialises the tree. FAssinarXml gathers the targets before the first insertion and
 * hands them one by one to assinadorAssinarElemento. That function canonicalises the target for
 * the digest, builds SignedInfo inside the tree and canonicalises it for the RSA signature.
 * Failures leave as std::runtime_error, so no partly signed text is returned.
 */
#include "UAssinaturaXml.h"
#include "UDocumentoXml.h"
#include <libxml/c14n.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace {

const char* const kAssinadorNsDsig = "http://www.w3.org/2000/09/xmldsig#";

struct TAssinadorSubarvore {
  xmlNode* raiz;
};

// Walks up the parent chain, so the root itself and everything below it count as inside; a null
// node gives false.
bool assinadorDentro(xmlNode* no, xmlNode* raiz)
{
  for (; no; no = no->parent)
    if (no == raiz) return true;
  return false;
}

// Visibility of a node for the canonical form of one subtree: a namespace
// node belongs to the element it is in scope on.
int assinadorVisivel(void* dados, xmlNode* no, xmlNode* pai)
{
  xmlNode* raiz = static_cast<TAssinadorSubarvore*>(dados)->raiz;
  // A namespace record has no parent link of its own, so its place is judged by the element passed
  // in pai.
  if (no && no->type == XML_NAMESPACE_DECL) return assinadorDentro(pai, raiz) ? 1 : 0;
  return assinadorDentro(no, raiz) ? 1 : 0;
}

QByteArray assinadorCanonico(xmlDoc* doc, xmlNode* raiz)
{
  TAssinadorSubarvore s{raiz};
  xmlBuffer* buffer = xmlBufferCreate();
  xmlOutputBuffer* saida = xmlOutputBufferCreateBuffer(buffer, nullptr);
  const int r = xmlC14NExecute(doc, assinadorVisivel, &s, XML_C14N_1_0, nullptr, 0, saida);
  // Closing flushes what the writer still holds, so the buffer is read only afterwards; r is
  // tested after the release so that a failure leaks nothing.
  xmlOutputBufferClose(saida);
  QByteArray texto(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  if (r < 0) throw std::runtime_error("Falha na canonicalização do XML");
  return texto;
}

// Gives the 20 raw digest bytes, which become 28 characters in Base64.
QByteArray assinadorSha1(const QByteArray& dados)
{
  unsigned char resumo[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()), resumo);
  return QByteArray(reinterpret_cast<const char*>(resumo), SHA_DIGEST_LENGTH);
}

// xmlNewChild reads the text as XML content, where & would start an entity; the values passed here
// are Base64, which has none. Empty text creates an element without content.
xmlNode* assinadorFilho(xmlNode* pai, xmlNs* ns, const char* nome, const QByteArray& texto = {})
{
  return xmlNewChild(pai, ns, BAD_CAST nome, texto.isEmpty() ? nullptr : BAD_CAST texto.constData());
}

xmlNode* assinadorAlgoritmo(xmlNode* pai, xmlNs* ns, const char* nome, const char* algoritmo)
{
  xmlNode* n = assinadorFilho(pai, ns, nome);
  xmlNewProp(n, BAD_CAST "Algorithm", BAD_CAST algoritmo);
  return n;
}

void assinadorAssinarElemento(xmlDoc* doc, xmlNode* alvo, const TCertificadoA1& certificado)
{
  xmlChar* idBruto = xmlGetProp(alvo, BAD_CAST "Id");
  const QByteArray id = idBruto ? QByteArray(reinterpret_cast<const char*>(idBruto)) : QByteArray();
  xmlFree(idBruto);
  if (id.isEmpty())
    throw std::runtime_error(QStringLiteral("O elemento %1 não tem o atributo Id")
                                 .arg(QString::fromUtf8(reinterpret_cast<const char*>(alvo->name)))
                                 .toStdString());
  // The digest is taken before the signature exists (it is outside the
  // signed element anyway, so the enveloped transform removes nothing).
  const QByteArray resumo = assinadorSha1(assinadorCanonico(doc, alvo)).toBase64();

  xmlNode* assinatura = xmlNewDocNode(doc, nullptr, BAD_CAST "Signature", nullptr);
  xmlNs* ns = xmlNewNs(assinatura, BAD_CAST kAssinadorNsDsig, nullptr);
  xmlSetNs(assinatura, ns);
  // The signature joins the tree before SignedInfo is canonicalised: inclusive C14N writes the
  // namespaces in scope from the ancestors, so a detached node could give other bytes than a
  // verifier computes.
  xmlAddNextSibling(alvo, assinatura);

  xmlNode* info = assinadorFilho(assinatura, ns, "SignedInfo");
  assinadorAlgoritmo(info, ns, "CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  assinadorAlgoritmo(info, ns, "SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  xmlNode* referencia = assinadorFilho(info, ns, "Reference");
  xmlNewProp(referencia, BAD_CAST "URI", BAD_CAST("#" + id).constData());
  xmlNode* transformacoes = assinadorFilho(referencia, ns, "Transforms");
  assinadorAlgoritmo(transformacoes, ns, "Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  assinadorAlgoritmo(transformacoes, ns, "Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  assinadorAlgoritmo(referencia, ns, "DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1");
  assinadorFilho(referencia, ns, "DigestValue", resumo);

  // SignedInfo must be complete here, since a later change to it would invalidate the signature;
  // SignatureValue and KeyInfo lie outside it and can follow. assinarSha1 does the hashing, so it
  // gets the canonical bytes and not a digest.
  const QByteArray valor = certificado.assinarSha1(assinadorCanonico(doc, info)).toBase64();
  assinadorFilho(assinatura, ns, "SignatureValue", valor);
  xmlNode* chave = assinadorFilho(assinatura, ns, "KeyInfo");
  xmlNode* dados = assinadorFilho(chave, ns, "X509Data");
  assinadorFilho(dados, ns, "X509Certificate", certificado.certificadoDer().toBase64());
}

} // namespace

QByteArray FAssinarXml(const QByteArray& documento, const QString& origem, const QByteArray& elemento,
                       const TCertificadoA1& certificado)
{
  TDocumentoXml doc = FLerDocumentoXml(documento, origem);
  QList<xmlNode*> alvos;
  PElementosPorNome(xmlDocGetRootElement(doc.get()), elemento.constData(), alvos);
  if (alvos.isEmpty())
    throw std::runtime_error(
        QStringLiteral("Elemento %1 não encontrado em %2").arg(QString::fromUtf8(elemento), origem).toStdString());
  for (xmlNode* alvo : alvos) assinadorAssinarElemento(doc.get(), alvo, certificado);
  return FTextoDocumento(doc.get());
}
