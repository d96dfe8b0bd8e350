#pragma once
// Compares the table of a binding family (MembrosDaTabela) with the schema
// files it binds: for each class reached from the root, the members that
// only the schema or only the table has, and the order of the common ones.
#include "fiscal/nfe/binding/UXMLBinding.h"
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <map>
#include <set>
#include <vector>

namespace teste {

struct TXsdCarregado {
  std::map<QString, xmlNodePtr> tipos, elementos;
  std::vector<xmlDocPtr> docs;
  std::set<QString> lidos;
  TXsdCarregado() = default;
  TXsdCarregado(const TXsdCarregado&) = delete;
  TXsdCarregado& operator=(const TXsdCarregado&) = delete;
  ~TXsdCarregado()
  {
    for (xmlDocPtr d : docs) xmlFreeDoc(d);
  }
};

inline bool xsdEh(xmlNodePtr n, const char* nome)
{
  return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome);
}

inline QString xsdAtributo(xmlNodePtr n, const char* nome)
{
  xmlChar* v = xmlGetProp(n, BAD_CAST nome);
  const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return r;
}

// Reads the file and, once each, the files it includes.
inline void xsdCarrega(TXsdCarregado& x, const QString& pasta, const QString& arquivo)
{
  if (!x.lidos.insert(arquivo).second) return;
  xmlDocPtr d = xmlReadFile(QFile::encodeName(pasta + u'/' + arquivo).constData(), nullptr, XML_PARSE_NONET);
  ASSERT_TRUE(d) << arquivo.toStdString();
  x.docs.push_back(d);
  for (xmlNodePtr c = xmlDocGetRootElement(d)->children; c; c = c->next) {
    if (xsdEh(c, "include")) xsdCarrega(x, pasta, xsdAtributo(c, "schemaLocation"));
    else if (xsdEh(c, "complexType")) x.tipos[xsdAtributo(c, "name")] = c;
    else if (xsdEh(c, "element")) x.elementos[xsdAtributo(c, "name")] = c;
  }
}

// The element's own complex type (named or anonymous; null for a simple one).
inline xmlNodePtr xsdTipo(TXsdCarregado& x, xmlNodePtr elemento)
{
  const QString tipo = xsdAtributo(elemento, "type");
  if (!tipo.isEmpty()) {
    auto it = x.tipos.find(tipo.section(u':', -1));
    return it == x.tipos.end() ? nullptr : it->second;
  }
  for (xmlNodePtr c = elemento->children; c; c = c->next)
    if (xsdEh(c, "complexType")) return c;
  return nullptr;
}

// The child elements (sequences and choices flattened) and attributes of a type.
inline void xsdConteudo(xmlNodePtr n, QStringList& elementos, QStringList& atributos, std::map<QString, xmlNodePtr>& nos)
{
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next) {
    if (xsdEh(c, "element")) {
      QString nome = xsdAtributo(c, "name");
      if (nome.isEmpty()) nome = xsdAtributo(c, "ref").section(u':', -1);
      elementos << nome;
      nos.emplace(nome, c);
    } else if (xsdEh(c, "attribute")) {
      atributos << xsdAtributo(c, "name");
    } else if (xsdEh(c, "sequence") || xsdEh(c, "choice") || xsdEh(c, "all") || xsdEh(c, "complexContent") ||
               xsdEh(c, "simpleContent") || xsdEh(c, "extension")) {
      xsdConteudo(c, elementos, atributos, nos);
    }
  }
}

// For each class reached from the root element: where its table differs
// from its schema type ("+x" only in the schema, "-x" only in the table, "@"
// for attributes, "ordem" when the common members differ in order), and the
// classes of the table never reached. A class that several elements of
// different types share is compared with each; where they differ, each
// comparison is named "Class em ParentClass".
inline std::map<QString, QString> diferencasTabelaEsquema(const std::vector<::xb::TMembroTabela>& tabela,
                                                          const QString& pasta, const QString& raizXsd,
                                                          const QString& classeRaiz, const QString& elementoRaiz)
{
  TXsdCarregado x;
  xsdCarrega(x, pasta, raizXsd);
  std::map<QString, std::vector<const ::xb::TMembroTabela*>> classes;
  for (const auto& m : tabela)
    if (m.membro) classes[QString::fromLatin1(m.classe)].push_back(&m);
    else classes[QString::fromLatin1(m.classe)];
  struct TAlcance {
    QString classe, pai;
    xmlNodePtr elemento;
  };
  std::set<std::pair<QString, xmlNodePtr>> vistas;
  std::map<QString, std::vector<std::pair<QString, QString>>> porClasse; // class -> (parent, differences)
  std::vector<TAlcance> fila{{classeRaiz, QString(), x.elementos[elementoRaiz]}};
  while (!fila.empty()) {
    const TAlcance a = fila.front();
    fila.erase(fila.begin());
    xmlNodePtr tipo = xsdTipo(x, a.elemento);
    if (!vistas.insert({a.classe, tipo ? tipo : a.elemento}).second) continue;
    QStringList xsdEl, xsdAt, tabEl, tabAt;
    std::map<QString, xmlNodePtr> nos;
    xsdConteudo(tipo, xsdEl, xsdAt, nos);
    for (const auto* m : classes[a.classe]) {
      const QString t = QString::fromLatin1(m->tipo), nome = QString::fromLatin1(m->membro);
      if (t == u"ATRIBUTO") tabAt << nome;
      else tabEl << nome;
      if ((t == u"FILHO" || t == u"LISTA" || t == u"ITEM") && nome != u"Signature" && nos.count(nome))
        fila.push_back({QString::fromLatin1(m->filho), a.classe, nos[nome]});
    }
    QStringList d;
    for (const QString& n : xsdEl) if (!tabEl.contains(n)) d << u'+' + n;
    for (const QString& n : tabEl) if (!xsdEl.contains(n)) d << u'-' + n;
    for (const QString& n : xsdAt) if (!tabAt.contains(n)) d << QStringLiteral("@+") + n;
    for (const QString& n : tabAt) if (!xsdAt.contains(n)) d << QStringLiteral("@-") + n;
    QStringList comunsXsd, comunsTab;
    for (const QString& n : xsdEl) if (tabEl.contains(n)) comunsXsd << n;
    for (const QString& n : tabEl) if (xsdEl.contains(n)) comunsTab << n;
    if (comunsXsd != comunsTab) d << QStringLiteral("ordem");
    porClasse[a.classe].push_back({a.pai, d.join(u' ')});
  }
  std::map<QString, QString> r;
  for (const auto& [classe, alcances] : porClasse) {
    bool iguais = true;
    for (const auto& al : alcances) iguais = iguais && al.second == alcances.front().second;
    for (const auto& al : alcances)
      if (!al.second.isEmpty()) r[iguais ? classe : classe + QStringLiteral(" em ") + al.first] = al.second;
  }
  // The signature classes follow the signature standard's own schema.
  for (const auto& [classe, membros] : classes)
    if (!porClasse.count(classe) && !classe.endsWith(u"Type") && !classe.endsWith(u"_ds") &&
        classe != u"CanonicalizationMethod" && classe != u"SignatureMethod" && classe != u"DigestMethod")
      r[classe] = QStringLiteral("não alcançada");
  return r;
}

} // namespace teste
