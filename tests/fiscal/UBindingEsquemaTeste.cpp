#include "UBindingEsquemaTeste.h"
#include <QFile>
#include <QStringList>
#include <set>
#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

struct TCbXsd {
  std::map<QString, xmlNodePtr> tipos, elementos;
  std::vector<xmlDocPtr> docs;
  std::set<QString> lidos;
  ~TCbXsd()
  {
    for (xmlDocPtr d : docs) xmlFreeDoc(d);
  }
};

bool cbEhXs(xmlNodePtr n, const char* nome)
{
  return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome);
}

QString cbAtributo(xmlNodePtr n, const char* nome)
{
  xmlChar* v = xmlGetProp(n, BAD_CAST nome);
  const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return r;
}

void cbCarregaXsd(TCbXsd& x, const QString& pasta, const QString& arquivo)
{
  if (!x.lidos.insert(arquivo).second) return;
  xmlDocPtr d = xmlReadFile(QFile::encodeName(pasta + u'/' + arquivo).constData(), nullptr, XML_PARSE_NONET);
  ASSERT_TRUE(d) << arquivo.toStdString();
  x.docs.push_back(d);
  for (xmlNodePtr c = xmlDocGetRootElement(d)->children; c; c = c->next) {
    if (cbEhXs(c, "include")) cbCarregaXsd(x, pasta, cbAtributo(c, "schemaLocation"));
    else if (cbEhXs(c, "complexType")) x.tipos[cbAtributo(c, "name")] = c;
    else if (cbEhXs(c, "element")) x.elementos[cbAtributo(c, "name")] = c;
  }
}

// The element's own complex type (named or anonymous; null for a simple one).
xmlNodePtr cbTipo(TCbXsd& x, xmlNodePtr elemento)
{
  const QString tipo = cbAtributo(elemento, "type");
  if (!tipo.isEmpty()) {
    auto it = x.tipos.find(tipo.section(u':', -1));
    return it == x.tipos.end() ? nullptr : it->second;
  }
  for (xmlNodePtr c = elemento->children; c; c = c->next)
    if (cbEhXs(c, "complexType")) return c;
  return nullptr;
}

// The child elements (sequences and choices flattened) and attributes of a type.
void cbConteudo(xmlNodePtr n, QStringList& elementos, QStringList& atributos, std::map<QString, xmlNodePtr>& nos)
{
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next) {
    if (cbEhXs(c, "element")) {
      QString nome = cbAtributo(c, "name");
      if (nome.isEmpty()) nome = cbAtributo(c, "ref").section(u':', -1);
      elementos << nome;
      nos.emplace(nome, c);
    } else if (cbEhXs(c, "attribute")) {
      atributos << cbAtributo(c, "name");
    } else if (cbEhXs(c, "sequence") || cbEhXs(c, "choice") || cbEhXs(c, "all") || cbEhXs(c, "complexContent") ||
               cbEhXs(c, "simpleContent") || cbEhXs(c, "extension")) {
      cbConteudo(c, elementos, atributos, nos);
    }
  }
}

} // namespace

namespace teste {

std::map<QString, QString> bindingDiferencasDoEsquema(const std::vector<::xb::TMembroTabela>& tabela,
                                                      const QString& pasta, const QString& arquivo,
                                                      const QString& classeRaiz, const QString& elementoRaiz)
{
  TCbXsd x;
  cbCarregaXsd(x, pasta, arquivo);
  std::map<QString, std::vector<const ::xb::TMembroTabela*>> classes;
  for (const auto& m : tabela)
    if (m.membro) classes[QString::fromLatin1(m.classe)].push_back(&m);
    else classes[QString::fromLatin1(m.classe)];
  std::map<QString, QString> r;
  std::set<QString> vistas;
  std::vector<std::pair<QString, xmlNodePtr>> fila{{classeRaiz, x.elementos[elementoRaiz]}};
  while (!fila.empty()) {
    const auto [classe, elemento] = fila.front();
    fila.erase(fila.begin());
    if (!vistas.insert(classe).second) continue;
    QStringList xsdEl, xsdAt, tabEl, tabAt;
    std::map<QString, xmlNodePtr> nos;
    cbConteudo(cbTipo(x, elemento), xsdEl, xsdAt, nos);
    for (const auto* m : classes[classe]) {
      const QString tipo = QString::fromLatin1(m->tipo), nome = QString::fromLatin1(m->membro);
      if (tipo == u"ATRIBUTO") tabAt << nome;
      else tabEl << nome;
      if ((tipo == u"FILHO" || tipo == u"LISTA" || tipo == u"ITEM") && nome != u"Signature" && nos.count(nome))
        fila.push_back({QString::fromLatin1(m->filho), nos[nome]});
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
    if (!d.isEmpty()) r[classe] = d.join(u' ');
  }
  // The signature classes follow the signature standard's own schema.
  for (const auto& [classe, membros] : classes)
    if (!vistas.count(classe) && !classe.endsWith(u"Type") && !classe.endsWith(u"_ds") &&
        classe != u"CanonicalizationMethod" &&
        classe != u"SignatureMethod" && classe != u"DigestMethod")
      r[classe] = QStringLiteral("não alcançada");
  return r;
}

} // namespace teste
