#include "receivables/boletos/UXmlServico.h"
#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

struct TEscritorXml::Dados {
  xmlBufferPtr buffer = nullptr;
  xmlTextWriterPtr escritor = nullptr;
  bool terminado = false;
};

TEscritorXml::TEscritorXml() : d(new Dados)
{
  d->buffer = xmlBufferCreate();
  d->escritor = xmlNewTextWriterMemory(d->buffer, 0);
  xmlTextWriterStartDocument(d->escritor, nullptr, "UTF-8", nullptr);
}

TEscritorXml::~TEscritorXml()
{
  if (d->escritor) xmlFreeTextWriter(d->escritor);
  if (d->buffer) xmlBufferFree(d->buffer);
  delete d;
}

void TEscritorXml::abre(const char* nome) { xmlTextWriterStartElement(d->escritor, BAD_CAST nome); }

void TEscritorXml::atributo(const char* nome, const char* valor)
{
  xmlTextWriterWriteAttribute(d->escritor, BAD_CAST nome, BAD_CAST valor);
}

void TEscritorXml::elemento(const char* nome, const QString& valor)
{
  const QByteArray v = valor.toUtf8();
  xmlTextWriterWriteElement(d->escritor, BAD_CAST nome, BAD_CAST v.constData());
}

void TEscritorXml::fecha() { xmlTextWriterEndElement(d->escritor); }

QString TEscritorXml::texto()
{
  if (!d->terminado) {
    xmlTextWriterEndDocument(d->escritor);
    xmlTextWriterFlush(d->escritor);
    d->terminado = true;
  }
  return QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer))
    .trimmed();
}

TDocumentoXml::TDocumentoXml(const QByteArray& dados)
{
  if (dados.isEmpty() || dados.size() > kTamanhoMaximo) return;
  // No entity substitution, no DTD loaded, no network.
  m_doc = xmlReadMemory(dados.constData(), int(dados.size()), nullptr, "UTF-8",
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
  if (m_doc && m_doc->intSubset) {  // a document that declares a DTD is refused
    xmlFreeDoc(m_doc);
    m_doc = nullptr;
  }
}

TDocumentoXml::~TDocumentoXml()
{
  if (m_doc) xmlFreeDoc(m_doc);
}

const xmlNode* TDocumentoXml::raiz() const { return m_doc ? xmlDocGetRootElement(m_doc) : nullptr; }

QString TDocumentoXml::FNome(const xmlNode* no)
{
  return no ? QString::fromUtf8(reinterpret_cast<const char*>(no->name)) : QString();
}

const xmlNode* TDocumentoXml::FFilho(const xmlNode* no, const char* nome)
{
  if (!no) return nullptr;
  for (const xmlNode* c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0) return c;
  return nullptr;
}

const xmlNode* TDocumentoXml::FDescendente(const xmlNode* no, const char* nome)
{
  if (!no) return nullptr;
  for (const xmlNode* c = no->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(c->name, BAD_CAST nome) == 0) return c;
    if (const xmlNode* n = FDescendente(c, nome)) return n;
  }
  return nullptr;
}

QList<const xmlNode*> TDocumentoXml::FFilhos(const xmlNode* no)
{
  QList<const xmlNode*> lista;
  if (!no) return lista;
  for (const xmlNode* c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) lista.append(c);
  return lista;
}

QString TDocumentoXml::FTexto(const xmlNode* no)
{
  if (!no) return {};
  xmlChar* t = xmlNodeGetContent(no);
  const QString s = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
  if (t) xmlFree(t);
  return s;
}
