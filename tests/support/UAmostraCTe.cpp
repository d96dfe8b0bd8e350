#include "UAmostraCTe.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace amostracte {

namespace {

const char* const kAssinatura =
  "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
  "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
  "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#%1\"><Transforms>"
  "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
  "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
  "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
  "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo><SignatureValue>AAAA</SignatureValue>"
  "<KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature>";

} // namespace

QString assinaturaFicticia(const QString& id) { return QString::fromLatin1(kAssinatura).arg(id); }

QString pastaDadosCTe() { return QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte"); }

QString amostra(const char* nome)
{
  QFile f(pastaDadosCTe() + u'/' + QString::fromLatin1(nome));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
  QString t = QString::fromUtf8(f.readAll());
  if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
  return t;
}

// The sample as a processed CT-e: the document with a dummy signature and a
// service type of the published set, and an authorisation protocol.
QString processado(QString doc)
{
  doc.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>\\s*")));
  const QString id = QRegularExpression(QStringLiteral("Id=\"(CTe[0-9]{44})\"")).match(doc).captured(1);
  doc.replace(QRegularExpression(QStringLiteral("<tpServ>[^<]*</tpServ>")), QStringLiteral("<tpServ>0</tpServ>"));
  doc.replace(QStringLiteral("</CTe>"), assinaturaFicticia(id) + QStringLiteral("</CTe>"));
  const QString prot =
    QStringLiteral("<protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>TESTE</verAplic><chCTe>%1</chCTe>"
                   "<dhRecbto>2019-06-14T12:05:00-03:00</dhRecbto><nProt>135190000000001</nProt>"
                   "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat>"
                   "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
      .arg(id.mid(3));
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">") +
         doc + prot + QStringLiteral("</cteProc>");
}

} // namespace amostracte
