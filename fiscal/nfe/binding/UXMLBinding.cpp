#include "UXMLBinding.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <algorithm>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace xb {

namespace {

// Outside files: no network, no DTD loading, no entity substitution, and
// the parser's own limits on depth and sizes kept. Short texts are not
// packed into their nodes (XML_PARSE_COMPACT): libxml2 leaves a tree parsed
// that way out of bounds for changes, and the binding changes loaded trees.
constexpr int kXbOpcoesLeitura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

QString xbUtf8(const xmlChar* t)
{
  return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// The failure to read a file: the reason and its line, each on a line of
// its own, and the first 40 characters of that line when the family wants
// them (`trecho` then holds them, empty when there is no such line).
[[noreturn]] void xbFalhaLeitura(const QString& motivo, int linha, const TRegrasFamilia& regras = {},
                                 const QString& trecho = {})
{
  const QString quebra = regras.quebraCRLF ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString m = motivo.trimmed() + quebra + QStringLiteral("Line: ") + QString::number(linha);
  if (regras.trechoDaLinhaNoErro) m += quebra + trecho;
  throw EErro(m);
}

// The first 40 characters of a line (counted from 1) of the file's bytes.
QString xbTrechoDaLinha(const QByteArray& bytes, int linha)
{
  if (linha < 1) return {};
  qsizetype inicio = 0;
  for (int n = 1; n < linha && inicio >= 0; ++n) {
    inicio = bytes.indexOf('\n', inicio);
    if (inicio >= 0) ++inicio;
  }
  if (inicio < 0) return {};
  qsizetype fim = bytes.indexOf('\n', inicio);
  if (fim < 0) fim = bytes.size();
  QString texto = QString::fromUtf8(bytes.mid(inicio, fim - inicio));
  if (texto.endsWith(u'\r')) texto.chop(1);
  return texto.left(40);
}

QString xbNomeQualificado(xmlNodePtr no)
{
  QString nome = xbUtf8(no->name);
  if (no->ns && no->ns->prefix) nome = xbUtf8(no->ns->prefix) + u':' + nome;
  return nome;
}

// The qualified name (prefix:name) of a node that has a prefix.
[[gnu::noinline]] bool xbCasaNomeQualificado(xmlNodePtr no, const char* nome)
{
  return xbNomeQualificado(no) == QString::fromUtf8(nome);
}

// The name's bytes are compared in place (the first one before the rest):
// almost every child looked at differs from the wanted one.
inline bool xbCasaNome(xmlNodePtr no, const char* nome)
{
  if (const xmlChar* n = no->name) {
    const xmlChar* m = BAD_CAST nome;
    while (*n && *n == *m) ++n, ++m;
    if (*n == *m) return true;
  }
  if (!no->ns || !no->ns->prefix) return false;
  return xbCasaNomeQualificado(no, nome);
}

// casaElemento for a node that is there, inlined in the walks over children.
inline bool xbCasaElemento(xmlNodePtr no, const char* nome, const char* ns)
{
  if (no->type != XML_ELEMENT_NODE || !xbCasaNome(no, nome)) return false;
  // No namespace wanted: a node of any namespace matches.
  if (!ns || !*ns) return true;
  const xmlChar* href = no->ns && no->ns->href ? no->ns->href : BAD_CAST "";
  // The children of an element mostly share its namespace declaration.
  if (href == BAD_CAST ns) return true;
  return xmlStrcasecmp(href, BAD_CAST ns) == 0;
}

// The first child element of `pai` matching (name, namespace), or null.
inline xmlNodePtr xbPrimeiroFilho(xmlNodePtr pai, const char* nome, const char* ns)
{
  for (xmlNodePtr c = pai->children; c; c = c->next)
    if (xbCasaElemento(c, nome, ns)) return c;
  return nullptr;
}

struct TXbPrimeiroErro {
  bool tem = false;
  QString motivo;
  int linha = 0;
};

void xbGuardaErro(void* dados, xmlErrorPtr erro)
{
  auto* ctx = static_cast<xmlParserCtxtPtr>(dados);
  auto* p = ctx ? static_cast<TXbPrimeiroErro*>(ctx->_private) : nullptr;
  if (!p || p->tem || !erro || erro->level < XML_ERR_ERROR) return;
  p->tem = true;
  p->motivo = QString::fromUtf8(erro->message ? erro->message : "XML error");
  p->linha = erro->line;
}

} // namespace

// ---------------------------------------------------------------- context

std::shared_ptr<TContextoXml> TContextoXml::abre(const QString& arquivo, qint64 tamanhoMaximo,
                                                 const TRegrasFamilia& regras)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    xbFalhaLeitura(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo, 0, regras);
  const auto grandeDemais = [&] {
    xbFalhaLeitura(QStringLiteral("Arquivo maior que o limite de %1 bytes: %2").arg(tamanhoMaximo).arg(arquivo), 0,
                   regras);
  };
  if (f.size() > tamanhoMaximo) grandeDemais();
  // Read in pieces: the limit holds even for a file that grows meanwhile.
  // The pieces go straight into one buffer sized for the whole file.
  constexpr qint64 kPedaco = 64 * 1024;
  QByteArray bytes;
  bytes.reserve(qsizetype(std::min(f.size(), tamanhoMaximo) + kPedaco));
  qsizetype lidos = 0;
  for (;;) {
    if (bytes.size() < lidos + kPedaco) bytes.resize(lidos + kPedaco);
    const qint64 n = f.read(bytes.data() + lidos, kPedaco);
    if (n <= 0) break;
    lidos += qsizetype(n);
    if (lidos > tamanhoMaximo) grandeDemais();
  }
  bytes.resize(lidos);

  xmlParserCtxtPtr ctx = xmlNewParserCtxt();
  if (!ctx) throw EErro(QStringLiteral("Memória insuficiente para ler o arquivo ") + arquivo);
  // The first error is the reason; the parser goes on reporting after it.
  TXbPrimeiroErro primeiro;
  ctx->_private = &primeiro;
  ctx->sax->serror = &xbGuardaErro;
  const QByteArray url = QFile::encodeName(arquivo);
  const int opcoes = kXbOpcoesLeitura | (regras.semBrancos ? XML_PARSE_NOBLANKS : 0);
  xmlDocPtr doc = xmlCtxtReadMemory(ctx, bytes.constData(), int(bytes.size()), url.constData(), nullptr, opcoes);
  if (!doc || !xmlDocGetRootElement(doc)) {
    if (!primeiro.tem) {
      const xmlError* e = xmlCtxtGetLastError(ctx);
      primeiro.motivo = e && e->message ? QString::fromUtf8(e->message) : QStringLiteral("Document is empty");
      primeiro.linha = e ? e->line : 1;
    }
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctx);
    xbFalhaLeitura(primeiro.motivo, primeiro.linha, regras, xbTrechoDaLinha(bytes, primeiro.linha));
  }
  xmlFreeParserCtxt(ctx);
  if ((doc->intSubset || doc->extSubset) && !regras.aceitaDocType) {
    // Answers carry no document type; one that does is not read at all.
    xmlFreeDoc(doc);
    const int linha = int(bytes.left(bytes.indexOf("<!DOCTYPE")).count('\n')) + 1;
    xbFalhaLeitura(QStringLiteral("Documento com declaração DOCTYPE não é aceito"), linha, regras,
                   xbTrechoDaLinha(bytes, linha));
  }
  return std::shared_ptr<TContextoXml>(new TContextoXml(doc, regras));
}

TContextoXml::~TContextoXml()
{
  for (TXMLNode* o : m_objetos) o->~TXMLNode();
  m_objetos.clear();
  for (xmlNodePtr n : m_soltos) xmlFreeNode(n);
  xmlFreeDoc(m_doc);
}

xmlNodePtr TContextoXml::raiz() const
{
  xmlNodePtr ultimo = nullptr;
  for (xmlNodePtr n = m_doc->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) ultimo = n;
  return ultimo;
}

TXMLNode* TContextoXml::embrulho(xmlNodePtr no) const
{
  return static_cast<TXMLNode*>(no->_private);
}

TXMLNode* TContextoXml::guarda(xmlNodePtr no, TXMLNode* objeto)
{
  // A node wrapped again keeps its former object alive until the document goes.
  if (m_objetos.empty()) m_objetos.reserve(1024);
  m_objetos.push_back(objeto);
  no->_private = objeto;
  return objeto;
}

void TContextoXml::solta(xmlNodePtr no)
{
  if (TXMLNode* pai = no->parent ? embrulho(no->parent) : nullptr) pai->filhosMudaram();
  xmlUnlinkNode(no);
  m_soltos.push_back(no);
}

// ---------------------------------------------------------------- failures

void falhaInterface(TXMLNode* objeto)
{
  if (objeto && objeto->contexto()->regras().interfaceSemDetalhe) throw EErro(QStringLiteral("Interface not supported"));
  throw EErro(QStringLiteral("Interface not supported (%1)").arg(objeto ? objeto->NodeName() : QString()));
}

void recusaRaiz(xmlNodePtr raiz, const char* tag, const char* ns, const TRegrasFamilia& regras)
{
  if (regras.interfaceSemDetalhe) throw EErro(QStringLiteral("Interface not supported"));
  QString achado = QStringLiteral("nenhum elemento");
  if (raiz) {
    achado = xbNomeQualificado(raiz);
    achado += raiz->ns && raiz->ns->href ? QStringLiteral(" do namespace ") + xbUtf8(raiz->ns->href)
                                         : QStringLiteral(" sem namespace");
  }
  throw EErro(QStringLiteral("O documento não é um %1 do namespace %2: a raiz é %3")
                .arg(QString::fromUtf8(tag), QString::fromUtf8(ns), achado));
}

bool casaElemento(xmlNodePtr no, const char* nome, const char* ns)
{
  return no && xbCasaElemento(no, nome, ns);
}

bool casaElemento(xmlNodePtr no, const char* nome, const QString& ns)
{
  if (!no || no->type != XML_ELEMENT_NODE) return false;
  // The name first: most children differ by it, and it needs no conversion.
  if (!xbCasaNome(no, nome)) return false;
  if (ns.isEmpty()) return true;
  const xmlChar* href = no->ns ? no->ns->href : nullptr;
  if (!href || !*href) return false;
  const char* h = reinterpret_cast<const char*>(href);
  bool ascii = true;
  for (const char* p = h; *p && ascii; ++p) ascii = (static_cast<unsigned char>(*p) < 0x80);
  if (ascii) return ns.compare(QLatin1StringView(h), Qt::CaseInsensitive) == 0;
  return xbUtf8(href).compare(ns, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- node

QString TXMLNode::NodeName() const
{
  return xbNomeQualificado(m_no);
}

QString TXMLNode::LocalName() const
{
  return xbUtf8(m_no->name);
}

QString TXMLNode::NamespaceURI() const
{
  return nsProprio();
}

QString TXMLNode::nsProprio() const
{
  return m_no->ns ? xbUtf8(m_no->ns->href) : QString();
}

namespace {

// An empty text node; its text is the document's own empty name, as the
// parser gives to short texts, so it costs no allocation of its own.
xmlNodePtr xbTextoVazio(xmlDocPtr doc)
{
  const xmlChar* vazio = doc && doc->dict ? xmlDictLookup(doc->dict, BAD_CAST "", 0) : nullptr;
  if (!vazio) return xmlNewDocText(doc, BAD_CAST "");
  xmlNodePtr t = xmlNewDocText(doc, nullptr);
  if (t) t->content = const_cast<xmlChar*>(vazio);
  return t;
}

// The text of an element (an empty one is given its empty text node).
QString xbTextoDoElemento(xmlNodePtr no)
{
  xmlNodePtr f = no->children;
  if (!f) {
    xmlAddChild(no, xbTextoVazio(no->doc));
    return QString();
  }
  if (f->next || (f->type != XML_TEXT_NODE && f->type != XML_CDATA_SECTION_NODE))
    throw EErro(QStringLiteral("Element does not contain a single text node"));
  return xbUtf8(f->content);
}

} // namespace

QString TXMLNode::Text()
{
  return xbTextoDoElemento(m_no);
}

void TXMLNode::SetText(const QString& valor)
{
  const QByteArray v = valor.toUtf8();
  xmlNodePtr f = m_no->children;
  if (!f) {
    xmlAddChild(m_no, xmlNewDocTextLen(m_no->doc, BAD_CAST v.constData(), int(v.size())));
    return;
  }
  if (f->next || (f->type != XML_TEXT_NODE && f->type != XML_CDATA_SECTION_NODE))
    throw EErro(QStringLiteral("Element does not contain a single text node"));
  xmlNodeSetContentLen(f, BAD_CAST v.constData(), int(v.size()));
}

QString TXMLNode::XML() const
{
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, m_no->doc, m_no, 0, 0);
  const QString r = xbUtf8(xmlBufferContent(b));
  xmlBufferFree(b);
  return r;
}

IXMLNode TXMLNode::ChildNode(const QString& nome)
{
  const QByteArray n = nome.toUtf8();
  return m_contexto->handle(filhoPorNome(n.constData(), nullptr));
}

void TXMLNode::RegisterChildNode(const char* tag, const char* ns, TFabricaNo fabrica)
{
  const auto mesmo = [](const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); };
  bool trocado = false;
  for (TRegistro& r : m_registros)
    if (std::strcmp(r.tag, tag) == 0 && mesmo(r.ns, ns)) {
      // A second registration of a tag replaces the first.
      r.fabrica = fabrica;
      trocado = true;
      break;
    }
  if (!trocado) m_registros.push_back({tag, ns, fabrica});
  // The wrappers already made for the children are given up: they are made
  // again, by the registrations as they now stand, at the next access.
  if (m_filhosEmbrulhados) {
    for (xmlNodePtr c = m_no->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) c->_private = nullptr;
    m_filhosEmbrulhados = false;
  }
}

TFabricaNo TXMLNode::fabricaDoFilho(xmlNodePtr filho) const
{
  for (const TRegistro& r : m_registros)
    if (casaElemento(filho, r.tag, r.ns ? r.ns : hrefProprio())) return r.fabrica;
  return nullptr;
}

// A child is wrapped when it is first reached, by the registration that
// matches it then.
TXMLNode* TXMLNode::objetoDoFilho(xmlNodePtr filho)
{
  if (TXMLNode* o = m_contexto->embrulho(filho)) return o;
  const TFabricaNo f = fabricaDoFilho(filho);
  m_filhosEmbrulhados = true;
  return m_contexto->guarda(filho, (f ? f : &fabrica<TXMLNode>)(m_contexto, filho));
}

namespace {

// A new element (tag, namespace) of the object's element, placed before
// `antes` (null: appended); its object is made when it is first reached.
xmlNodePtr xbNovoFilho(TXMLNode* pai, const char* nome, const char* ns, xmlNodePtr antes)
{
  const xmlNodePtr no = pai->DOMNode();
  xmlNsPtr espaco = no->ns;
  const bool proprio = xmlStrcasecmp(BAD_CAST ns, BAD_CAST pai->hrefProprio()) == 0;
  const bool semNamespace = !ns || !*ns;
  if (!proprio) espaco = semNamespace ? nullptr : xmlSearchNsByHref(no->doc, no, BAD_CAST ns);
  xmlNodePtr novo = xmlNewDocNode(no->doc, espaco, BAD_CAST nome, nullptr);
  if (!proprio && !espaco && !semNamespace) xmlSetNs(novo, xmlNewNs(novo, BAD_CAST ns, nullptr));
  pai->filhosMudaram();
  if (antes) xmlAddPrevSibling(antes, novo);
  else xmlAddChild(no, novo);
  return novo;
}

} // namespace

TXMLNode* TXMLNode::criaFilho(const char* nome, const char* ns, xmlNodePtr antes)
{
  return objetoDoFilho(xbNovoFilho(this, nome, ns, antes));
}

TXMLNode* TXMLNode::filhoPorNome(const char* nome, const char* ns)
{
  const char* espaco = ns ? ns : hrefProprio();
  if (xmlNodePtr c = xbPrimeiroFilho(m_no, nome, espaco)) return objetoDoFilho(c);
  return criaFilho(nome, espaco, nullptr);
}

xmlNodePtr TXMLNode::elementoFilho(int posicao) const
{
  const bool todos = m_contexto->regras().posicaoEntreTodosOsNos;
  int i = 0;
  for (xmlNodePtr c = m_no->children; c; c = c->next)
    if ((todos || c->type == XML_ELEMENT_NODE) && i++ == posicao) return c;
  return nullptr;
}

namespace {

xmlAttrPtr xbAchaAtributo(xmlNodePtr no, const char* nome)
{
  // Attributes are looked up with the empty namespace, which any matches.
  for (xmlAttrPtr a = no->properties; a; a = a->next)
    if (xbCasaNome(reinterpret_cast<xmlNodePtr>(a), nome)) return a;
  return nullptr;
}

} // namespace

QString TXMLNode::xbAtributo(const char* nome)
{
  xmlAttrPtr a = xbAchaAtributo(m_no, nome);
  if (!a) {
    xmlNewProp(m_no, BAD_CAST nome, BAD_CAST "");
    return QString();
  }
  xmlChar* v = xmlNodeListGetString(m_no->doc, a->children, 1);
  const QString r = xbUtf8(v);
  xmlFree(v);
  return r;
}

void TXMLNode::xbDefineAtributo(const char* nome, const QString& valor)
{
  const QByteArray v = valor.toUtf8();
  if (xmlAttrPtr a = xbAchaAtributo(m_no, nome)) xmlSetNsProp(m_no, a->ns, a->name, BAD_CAST v.constData());
  else xmlSetProp(m_no, BAD_CAST nome, BAD_CAST v.constData());
}

QString TXMLNode::xbTextoFilho(const char* nome)
{
  // The element is read in place, needing no wrapper; one that is not there
  // is made, as by any access (its wrapper is made when it is first reached,
  // by the registrations as they stand then, as for any child).
  const char* espaco = hrefProprio();
  if (xmlNodePtr c = xbPrimeiroFilho(m_no, nome, espaco)) return xbTextoDoElemento(c);
  return xbTextoDoElemento(xbNovoFilho(this, nome, espaco, nullptr));
}

void TXMLNode::xbDefineTextoFilho(const char* nome, const QString& valor)
{
  filhoPorNome(nome, nullptr)->SetText(valor);
}

// ---------------------------------------------------------------- collections

const std::vector<xmlNodePtr>& TXMLNodeCollection::itens() const
{
  const quint64 g = m_hospede->mudancasDosFilhos();
  if (g != m_mudancasItens) {
    m_itens.clear();
    for (xmlNodePtr c = m_hospede->m_no->children; c; c = c->next)
      if (m_qualquerNamespace ? c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST m_tag)
                              : xbCasaElemento(c, m_tag, m_ns))
        m_itens.push_back(c);
    m_mudancasItens = g;
  }
  return m_itens;
}

int TXMLNodeCollection::Count() const
{
  return int(itens().size());
}

TXMLNode* TXMLNodeCollection::item(int posicao)
{
  const std::vector<xmlNodePtr>& v = itens();
  if (posicao < 0 || posicao >= int(v.size())) throw EErro(QStringLiteral("List index out of bounds (%1)").arg(posicao));
  return m_hospede->objetoDoFilho(v[size_t(posicao)]);
}

IXMLNode TXMLNodeCollection::Nodes(int posicao)
{
  return como<TXMLNode>(item(posicao));
}

TXMLNode* TXMLNodeCollection::adiciona()
{
  return m_hospede->criaFilho(m_tag, m_ns, nullptr);
}

TXMLNode* TXMLNodeCollection::insere(int posicao)
{
  // -1 or the number of children appends; beyond that there is no place.
  xmlNodePtr antes = posicao < 0 ? nullptr : m_hospede->elementoFilho(posicao);
  const bool alemDoFim = posicao > 0 && !antes && !m_hospede->elementoFilho(posicao - 1);
  if (posicao < -1 || alemDoFim) throw EErro(QStringLiteral("List index out of bounds (%1)").arg(posicao));
  return m_hospede->criaFilho(m_tag, m_ns, antes);
}

void TXMLNodeCollection::Clear()
{
  const std::vector<xmlNodePtr> v = itens();
  for (xmlNodePtr n : v) m_hospede->m_contexto->solta(n);
}

void TXMLNodeCollection::Delete(int posicao)
{
  m_hospede->m_contexto->solta(item(posicao)->m_no);
}

int TXMLNodeCollection::Remove(const IXMLNode& item)
{
  const std::vector<xmlNodePtr> v = itens();
  for (size_t i = 0; i < v.size(); ++i)
    if (item && v[i] == item->m_no) {
      m_hospede->m_contexto->solta(v[i]);
      return int(i);
    }
  return -1;
}

} // namespace xb
