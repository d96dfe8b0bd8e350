#pragma once
// The 2.00 and 3.00 CT-e layouts side by side, for the tests that run one
// case through both: the layout's load function and version, and a
// processed CT-e of that layout written around the given content.
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include "fiscal/cte/binding/UcteProc300Xsd.h"
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/tree.h>

namespace camadascte {

template <int L>
struct Camada;
template <>
struct Camada<200> {
  static auto carrega(const QString& c) { return cteProc200Xsd::LoadcteProc(c); }
  static constexpr const char* versao = "2.00";
};
template <>
struct Camada<300> {
  static auto carrega(const QString& c) { return cteProc300Xsd::LoadcteProc(c); }
  static constexpr const char* versao = "3.00";
};

// Writes, in the folder, a processed CT-e of layout L: the infCte content,
// what follows infCte in CTe and what follows CTe in cteProc; loads it
// through the layout's own classes.
template <int L>
auto carregaDocumento(const QTemporaryDir& pasta, int numero, const QString& infCte, const QString& depoisDoInfCte = {},
                      const QString& depoisDoCTe = {})
{
  const QString caminho = pasta.filePath(QStringLiteral("cte%1_%2.xml").arg(L).arg(numero));
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\">"
                         "<CTe><infCte versao=\"%1\" Id=\"CTe1\">%2</infCte>%3</CTe>%4</cteProc>")
            .arg(QString::fromLatin1(Camada<L>::versao), infCte, depoisDoInfCte, depoisDoCTe)
            .toUtf8());
  f.close();
  return Camada<L>::carrega(caminho);
}

// The tags of a node's element children, in document order.
inline QStringList filhos(xmlNodePtr no)
{
  QStringList r;
  for (xmlNodePtr n = no->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(n->name));
  return r;
}

} // namespace camadascte
