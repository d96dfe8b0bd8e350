/*
 * Parses the dictionary XML with libxml2 and gives the typed views their access to the tree. Both
 * loaders go through carrega, which parses the bytes, and raiz, which checks the root element and
 * puts the document under shared ownership. Each view reached from that root carries the same
 * shared pointer beside its raw node. Reading attributes or looking for children through an empty
 * view gives an empty result, while writing through one throws EErro.
 */
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QStringList>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace dicionario {
namespace {

const xmlChar* x(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool ehElemento(xmlNodePtr no, const char* nome)
{
  return no && no->type == XML_ELEMENT_NODE && xmlStrcmp(no->name, x(nome)) == 0;
}

} // namespace

QString TNoXML::atributo(const char* nome) const
{
  if (!m_no) return {};
  // xmlGetProp returns an allocated copy, so it has to be freed once it is converted.
  xmlChar* v = xmlGetProp(m_no, x(nome));
  if (!v) return {};
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return r;
}

void TNoXML::setAtributo(const char* nome, const QString& valor)
{
  if (!m_no) throw EErro(QStringLiteral("Elemento inexistente no dicionário de dados."));
  xmlSetProp(m_no, x(nome), x(valor.toUtf8().constData()));
}

TNoXML TNoXML::filho(const char* nome) const
{
  if (m_no)
    for (xmlNodePtr n = m_no->children; n; n = n->next)
      if (ehElemento(n, nome)) return TNoXML(m_documento, n);
  // The empty view lets calls be chained: for a table without a PK element, PK().Count() is 0 and
  // FListaChave gives empty text.
  return TNoXML(m_documento, nullptr);
}

TNoXML TNoXML::filhoCriado(const char* nome)
{
  TNoXML f = filho(nome);
  if (f.existe()) return f;
  if (!m_no) throw EErro(QStringLiteral("Elemento inexistente no dicionário de dados."));
  return TNoXML(m_documento, xmlNewChild(m_no, nullptr, x(nome), nullptr));
}

int TNoXML::contaItens(const char* item) const
{
  int n = 0;
  if (m_no)
    for (xmlNodePtr c = m_no->children; c; c = c->next)
      if (ehElemento(c, item)) ++n;
  return n;
}

TNoXML TNoXML::item(const char* item, int indice) const
{
  int n = 0;
  // n advances only on elements of the wanted name, since && skips the rest for text nodes and
  // other elements. With index 1, the first match compares 0 and the second compares 1 and is
  // returned.
  if (m_no && indice >= 0)
    for (xmlNodePtr c = m_no->children; c; c = c->next)
      if (ehElemento(c, item) && n++ == indice) return TNoXML(m_documento, c);
  throw EErro(QStringLiteral("Índice %1 fora dos limites da lista de %2.").arg(indice).arg(QString::fromLatin1(item)));
}

TNoXML TNoXML::primeiroItem(const char* item) const
{
  if (m_no)
    for (xmlNodePtr c = m_no->children; c; c = c->next)
      if (ehElemento(c, item)) return TNoXML(m_documento, c);
  return TNoXML(m_documento, nullptr);
}

// The search starts at this node's next sibling, so it is called on an item, whereas primeiroItem
// is called on the collection.
TNoXML TNoXML::proximoItem(const char* item) const
{
  if (m_no)
    for (xmlNodePtr c = m_no->next; c; c = c->next)
      if (ehElemento(c, item)) return TNoXML(m_documento, c);
  return TNoXML(m_documento, nullptr);
}

TNoXML TNoXML::adicionaItem(const char* item)
{
  if (!m_no) throw EErro(QStringLiteral("Elemento inexistente no dicionário de dados."));
  return TNoXML(m_documento, xmlNewChild(m_no, nullptr, x(item), nullptr));
}

// With three items, index 1 puts the new one before the second, and index 3 or more appends.
TNoXML TNoXML::insereItem(const char* nomeItem, int indice)
{
  if (indice >= contaItens(nomeItem)) return adicionaItem(nomeItem);
  // A negative index throws here, before the new node is allocated.
  xmlNodePtr antes = item(nomeItem, indice).m_no;
  xmlNodePtr novo = xmlNewDocNode(m_documento.get(), nullptr, x(nomeItem), nullptr);
  xmlAddPrevSibling(antes, novo);
  return TNoXML(m_documento, novo);
}

QByteArray TXMLDicionarioDeDadosType::xml() const
{
  if (!m_documento) return {};
  xmlChar* buffer = nullptr;
  int tamanho = 0;
  // The final 0 asks for no added indentation. The buffer belongs to the caller.
  xmlDocDumpFormatMemoryEnc(m_documento.get(), &buffer, &tamanho, "UTF-8", 0);
  QByteArray r(reinterpret_cast<const char*>(buffer), tamanho);
  xmlFree(buffer);
  return r;
}

namespace {
QString junta(QStringList partes) { return partes.join(','); }
} // namespace

QString FListaChave(const TXMLTabelaType& tabela)
{
  QStringList r;
  const TXMLPKType pk = tabela.PK();
  for (int i = 0; i < pk.Count(); ++i) r << pk[i].Nome();
  return junta(r);
}

// A Campos value may itself hold several columns, so constraints "A,B" and "C" give "A,B,C", with
// no mark of where one ends.
QString FListaUnique(const TXMLTabelaType& tabela)
{
  QStringList r;
  const TXMLUNQSType unqs = tabela.UNQS();
  for (int i = 0; i < unqs.Count(); ++i) r << unqs[i].Campos();
  return junta(r);
}

TXMLTabelaType FTabela(const TXMLDicionarioDeDadosType& dicionario, const QString& nome)
{
  for (auto t = dicionario.Tabelas().Primeiro(); t.existe(); t = t.Proximo())
    if (t.Nome() == nome) return t;
  return TXMLTabelaType();
}

} // namespace dicionario

namespace {

// Takes ownership of doc. origem is empty or starts with a space, because it is joined directly to
// the message text.
dicionario::TXMLDicionarioDeDadosType raiz(xmlDocPtr doc, const QString& origem)
{
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    QString motivo = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("documento vazio");
    if (e && e->line > 0) motivo += QStringLiteral(" (linha %1)").arg(e->line);
    throw EErro("O dicionário de dados" + origem + " não pôde ser lido: " + motivo);
  }
  // Ownership is taken before the root is checked, so the document is also freed when that check
  // throws.
  std::shared_ptr<_xmlDoc> documento(doc, xmlFreeDoc);
  xmlNodePtr r = xmlDocGetRootElement(doc);
  if (!r || xmlStrcmp(r->name, reinterpret_cast<const xmlChar*>("DicionarioDeDados")) != 0)
    throw EErro("O dicionário de dados" + origem + " não pôde ser lido: o elemento raiz não é DicionarioDeDados");
  return dicionario::TXMLDicionarioDeDadosType(dicionario::TNoXML(documento, r));
}

// No network access while parsing, and no messages printed by libxml2: raiz words the failure
// itself.
constexpr int kOpcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

dicionario::TXMLDicionarioDeDadosType carrega(const QByteArray& xml, const QString& origem)
{
  // Clears the error left by an earlier parse, so that raiz does not report it as the cause of
  // this one.
  xmlResetLastError();
  return raiz(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", kOpcoes), origem);
}

} // namespace

dicionario::TXMLDicionarioDeDadosType CarregaDicionarioDeDados(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EErro("O dicionário de dados " + arquivo + " não pôde ser aberto: " + f.errorString());
  return carrega(f.readAll(), " " + arquivo);
}

dicionario::TXMLDicionarioDeDadosType CarregaDicionarioDeDadosTexto(const QByteArray& xml)
{
  return carrega(xml, QString());
}
