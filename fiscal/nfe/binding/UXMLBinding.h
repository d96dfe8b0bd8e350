#pragma once
// Typed access to parsed XML documents. A binding object wraps one element
// of the DOM and is handed out as a shared handle that also keeps its whole
// document alive: holding the root (or any object reached from it) keeps
// every object of the document valid. Binding classes are generated from
// one table per family (UXMLBindingDeclara.inc, UXMLBindingDefine.inc).
//
// Rules every binding follows:
// - a child is looked up by its qualified or local name (letter case counts)
//   among the children whose namespace equals the wanted one, compared
//   without regard to letter case; an absent child is created empty, with
//   the parent's prefix and namespace, as the last child of the parent; an
//   absent attribute is created empty;
// - the text of an element is readable only when it holds no node or a
//   single text (or CDATA) node;
// - the wrappers of an element's children are made at once, the first time
//   one of them is reached, and kept: the same element always gives the
//   same object.
#include <QString>
#include <libxml/tree.h>
#include <memory>
#include <memory_resource>
#include <vector>

namespace xb {

class TContextoXml;
class TXMLNode;
using IXMLNode = std::shared_ptr<TXMLNode>;

// Namespace of the W3C XML Signature standard.
inline constexpr const char* kNamespaceXmlDsig = "http://www.w3.org/2000/09/xmldsig#";

// Largest file a load function accepts, in bytes.
inline constexpr qint64 kTamanhoMaximoXml = 32 * 1024 * 1024;

using TFabricaNo = TXMLNode* (*)(TContextoXml*, xmlNodePtr);

// One row of a family table, kept as data (UXMLBindingMetadados.inc) so that
// the table can be checked against its schema: a class head (`membro` null;
// for a collection, `filho` names the item tag) or one member in declaration
// order. `tipo` is the row's macro name without its XB_ prefix.
struct TMembroTabela {
  const char* classe;
  const char* tipo;
  const char* membro;
  const char* filho;
};

// What sets one family's documents apart from the default rules; each
// family's load function passes its own (the default: all off).
struct TRegrasFamilia {
  // A file that cannot be parsed fails with the parser's reason, "Line: n"
  // and the first 40 characters of that line, each on a line of its own.
  bool trechoDaLinhaNoErro = false;
  // A document element other than the expected one, and a child of another
  // class than the one asked for, fail with "Interface not supported" alone.
  bool interfaceSemDetalhe = false;
  // Blank text between elements is dropped at parsing.
  bool semBrancos = false;
  // Insert positions of a list count every child node of the host element
  // (text and comments too); off, only its child elements.
  bool posicaoEntreTodosOsNos = true;
  // A document with a DOCTYPE is read (its DTD neither loaded nor used, its
  // entities not substituted) instead of refused.
  bool aceitaDocType = false;
  // The lines of a failure to read the file are broken by CR LF.
  bool quebraCRLF = false;
  // The items of a text list made by a binding object are the children of
  // its tag in any namespace (any node is a text item).
  bool itensDeTextoEmQualquerNamespace = false;
};

template <class T>
TXMLNode* fabrica(TContextoXml* contexto, xmlNodePtr no);

// One parsed document with the binding objects made over it.
class TContextoXml : public std::enable_shared_from_this<TContextoXml> {
public:
  // Parses the file (no network, no DTD, no entity substitution); fails
  // with the parser's reason and line on an unreadable or malformed file.
  static std::shared_ptr<TContextoXml> abre(const QString& arquivo, qint64 tamanhoMaximo = kTamanhoMaximoXml,
                                            const TRegrasFamilia& regras = {});
  ~TContextoXml();
  TContextoXml(const TContextoXml&) = delete;
  TContextoXml& operator=(const TContextoXml&) = delete;

  xmlDocPtr documento() const { return m_doc; }
  const TRegrasFamilia& regras() const { return m_regras; }
  // The document element: the last element child of the document node.
  xmlNodePtr raiz() const;
  // The object that wraps the node (null when none was made yet).
  TXMLNode* embrulho(xmlNodePtr no) const;
  // Takes ownership of the object made for the node (made in memory of
  // this document, see aloca).
  TXMLNode* guarda(xmlNodePtr no, TXMLNode* objeto);
  // Memory for one object of the document, released with the document: the
  // objects of a large note are many and small, and go all at once.
  void* aloca(std::size_t tamanho, std::size_t alinhamento) { return m_memoria.allocate(tamanho, alinhamento); }
  // Keeps a node taken out of the tree until the document goes, so that
  // handles to it stay valid.
  void solta(xmlNodePtr no);

  // A handle to an object of this document, keeping the document alive.
  template <class T>
  std::shared_ptr<T> handle(T* objeto)
  {
    return std::shared_ptr<T>(shared_from_this(), objeto);
  }

private:
  TContextoXml(xmlDocPtr doc, const TRegrasFamilia& regras) : m_doc(doc), m_regras(regras) {}
  xmlDocPtr m_doc;
  TRegrasFamilia m_regras;
  // The objects made over the document; each node points at its own
  // through its _private field.
  std::pmr::monotonic_buffer_resource m_memoria{64 * 1024};
  std::vector<TXMLNode*> m_objetos;
  std::vector<xmlNodePtr> m_soltos;
};

template <class T>
TXMLNode* fabrica(TContextoXml* contexto, xmlNodePtr no)
{
  return new (contexto->aloca(sizeof(T), alignof(T))) T(contexto, no);
}

// Failure of an object that does not offer the binding class asked for.
[[noreturn]] void falhaInterface(TXMLNode* objeto);
// Failure of a document element other than the expected one.
[[noreturn]] void recusaRaiz(xmlNodePtr raiz, const char* tag, const char* ns, const TRegrasFamilia& regras = {});

// Whether the node is the element of that name (qualified or local, exact)
// in that namespace (letter case aside; an absent namespace is the empty one,
// and an empty wanted namespace is matched by any).
bool casaElemento(xmlNodePtr no, const char* nome, const QString& ns);
// The same with the namespace as the tree holds it (ASCII letter case aside).
bool casaElemento(xmlNodePtr no, const char* nome, const char* ns);

// Binding object of one element.
class TXMLNode {
public:
  TXMLNode(TContextoXml* contexto, xmlNodePtr no) : m_contexto(contexto), m_no(no) {}
  virtual ~TXMLNode() = default;
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;

  xmlNodePtr DOMNode() const { return m_no; }
  TContextoXml* contexto() const { return m_contexto; }
  QString NodeName() const;
  QString LocalName() const;
  QString NamespaceURI() const;
  // The element's text (text rules above); fails with "Element does not
  // contain a single text node" when it holds anything else.
  QString Text();
  void SetText(const QString& valor);
  // The element serialized as XML text.
  QString XML() const;
  // The child element of that name in this element's namespace (created
  // empty when absent), as its binding object.
  IXMLNode ChildNode(const QString& nome);
  // Counts the elements the binding added to or took out of this element,
  // so that its item lists know when to look again.
  quint64 mudancasDosFilhos() const { return m_mudancasFilhos; }
  void filhosMudaram() { ++m_mudancasFilhos; }

  // The class of the object made for a child element (null: a plain node).
  // The family tables generate it from their rows; otherwise the children
  // registered on the object decide.
  virtual TFabricaNo fabricaDoFilho(xmlNodePtr filho) const;
  // This element's namespace as the tree holds it ("" for none).
  const char* hrefProprio() const
  {
    return m_no->ns && m_no->ns->href ? reinterpret_cast<const char*>(m_no->ns->href) : "";
  }

protected:
  // Children of that tag in that namespace (null: this element's own) are
  // wrapped in the class the factory makes; a second registration of a tag
  // replaces the first, and children already wrapped are wrapped again at
  // the next access.
  void RegisterChildNode(const char* tag, const char* ns, TFabricaNo fabrica);

  QString xbAtributo(const char* nome);
  void xbDefineAtributo(const char* nome, const QString& valor);
  QString xbTextoFilho(const char* nome);
  void xbDefineTextoFilho(const char* nome, const QString& valor);
  template <class T>
  std::shared_ptr<T> xbFilho(const char* nome, const char* ns)
  {
    return xbComo<T>(filhoPorNome(nome, ns));
  }
  template <class T>
  std::shared_ptr<T> xbComo(TXMLNode* objeto)
  {
    return m_contexto->handle(xbConverte<T>(objeto));
  }
  template <class T>
  static T* xbConverte(TXMLNode* objeto)
  {
    T* t = dynamic_cast<T*>(objeto);
    if (!t) falhaInterface(objeto);
    return t;
  }

  QString nsProprio() const;
  // The first child element matching (name, namespace), created when absent.
  TXMLNode* filhoPorNome(const char* nome, const char* ns);
  // The object of a child element of this one, wrapping all children first.
  TXMLNode* objetoDoFilho(xmlNodePtr filho);
  // A new element (tag, namespace) placed before `antes` (null: appended).
  TXMLNode* criaFilho(const char* nome, const char* ns, xmlNodePtr antes);
  // The i-th element child, or the i-th child node of any kind when the
  // family counts them all (null when there is none).
  xmlNodePtr elementoFilho(int posicao) const;

  TContextoXml* m_contexto;
  xmlNodePtr m_no;

private:
  struct TRegistro {
    const char* tag; // a literal of the family table
    const char* ns;  // null: this element's own namespace
    TFabricaNo fabrica;
  };
  std::vector<TRegistro> m_registros;
  quint64 m_mudancasFilhos = 0;
  bool m_filhosEmbrulhados = false; // a wrapper was made for some child
  friend class TXMLNodeCollection;
};

// The repeated items (tag, namespace) under one element: the element itself
// for a collection class, the parent for a list made by a binding object.
// The items are the host's child elements of that tag and namespace, in
// document order; other children between them are not items.
class TXMLNodeCollection {
public:
  TXMLNodeCollection(TXMLNode* hospede, const char* tagItem)
    : m_hospede(hospede), m_tag(tagItem), m_ns(hospede->hrefProprio()) {}
  virtual ~TXMLNodeCollection() = default;
  TXMLNodeCollection(const TXMLNodeCollection&) = delete;
  TXMLNodeCollection& operator=(const TXMLNodeCollection&) = delete;

  int Count() const;
  // The item node at that position; fails with "List index out of bounds (%d)".
  IXMLNode Nodes(int posicao);
  void Clear();
  void Delete(int posicao);
  // Takes the item out; its position, or -1 when it is not an item.
  int Remove(const IXMLNode& item);

protected:
  // The items in document order, collected again only after the binding
  // changed the tree (reading item after item does not rescan the host).
  const std::vector<xmlNodePtr>& itens() const;
  TXMLNode* item(int posicao);
  TXMLNode* adiciona();
  TXMLNode* insere(int posicao);
  void defineTexto(TXMLNode* item, const QString& valor) { item->SetText(valor); }
  template <class T>
  std::shared_ptr<T> como(TXMLNode* objeto)
  {
    return m_hospede->m_contexto->handle(TXMLNode::xbConverte<T>(objeto));
  }

  TXMLNode* m_hospede;
  const char* m_tag; // a literal of the family table
  const char* m_ns;  // the host's namespace, held by the tree
  bool m_qualquerNamespace = false; // items of the tag in any namespace

private:
  mutable std::vector<xmlNodePtr> m_itens;
  mutable quint64 m_mudancasItens = ~quint64(0);
};

// List of element items, made and kept by the parent binding object.
template <class Item>
class TListaXml : public TXMLNodeCollection {
public:
  using TXMLNodeCollection::TXMLNodeCollection;
  std::shared_ptr<Item> Add() { return this->template como<Item>(adiciona()); }
  std::shared_ptr<Item> Insert(int posicao) { return this->template como<Item>(insere(posicao)); }
  std::shared_ptr<Item> Get_Item(int posicao) { return this->template como<Item>(item(posicao)); }
};

// List of text items (simple elements), made and kept by the parent; the
// tag type only keeps the lists of each family apart.
template <class Tag>
class TListaTextoXml : public TXMLNodeCollection {
public:
  TListaTextoXml(TXMLNode* hospede, const char* tagItem) : TXMLNodeCollection(hospede, tagItem)
  {
    m_qualquerNamespace = hospede->contexto()->regras().itensDeTextoEmQualquerNamespace;
  }
  IXMLNode Add(const QString& valor)
  {
    TXMLNode* n = adiciona();
    defineTexto(n, valor);
    return como<TXMLNode>(n);
  }
  IXMLNode Insert(int posicao, const QString& valor)
  {
    TXMLNode* n = insere(posicao);
    defineTexto(n, valor);
    return como<TXMLNode>(n);
  }
  QString Get_Item(int posicao) { return item(posicao)->Text(); }
};

// Parses the file and binds its document element to T when it is the
// element `tag` of namespace `ns`; fails otherwise.
template <class T>
std::shared_ptr<T> carregaRaiz(const QString& arquivo, const char* tag, const char* ns, const TRegrasFamilia& regras = {})
{
  std::shared_ptr<TContextoXml> c = TContextoXml::abre(arquivo, kTamanhoMaximoXml, regras);
  xmlNodePtr raiz = c->raiz();
  if (!casaElemento(raiz, tag, QString::fromUtf8(ns))) recusaRaiz(raiz, tag, ns, regras);
  return c->handle(static_cast<T*>(c->guarda(raiz, fabrica<T>(c.get(), raiz))));
}

} // namespace xb
