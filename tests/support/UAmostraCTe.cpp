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

QString processado400()
{
  QString doc = amostra(kAmostra4);
  doc.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>\\s*")));
  const QString id = QRegularExpression(QStringLiteral("Id=\"(CTe[0-9]{44})\"")).match(doc).captured(1);
  doc.replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"4.00\""));
  doc.replace(QStringLiteral("versaoModal=\"3.00\""), QStringLiteral("versaoModal=\"4.00\""));
  doc.replace(QStringLiteral("<tpServ></tpServ>"), QStringLiteral("<tpServ>0</tpServ>"));
  doc.replace(QRegularExpression(QStringLiteral("<indIEToma>9</indIEToma>\\s*<toma3>\\s*<toma>0</toma>\\s*</toma3>")),
              QStringLiteral("<indIEToma>1</indIEToma><toma4><toma>4</toma><CNPJ>81639791000104</CNPJ>"
                             "<IE>3010264714</IE><xNome>HOBI E CIA LTDA. - MATRIZ</xNome><enderToma>"
                             "<xLgr>AUTO VIA JOAO REOLON</xLgr><nro>02105</nro><xBairro>CENTRO</xBairro>"
                             "<cMun>4128203</cMun><xMun>UNIAO DA VITORIA</xMun><CEP>84600000</CEP><UF>PR</UF>"
                             "</enderToma></toma4>"));
  doc.replace(QStringLiteral("</xObs>\n    </compl>"),
              QStringLiteral("</xObs><ObsCont xCampo=\"PEDIDO\"><xTexto>4711</xTexto></ObsCont>"
                             "<ObsCont xCampo=\"ROTA\"><xTexto>SUL</xTexto></ObsCont>\n    </compl>"));
  doc.replace(QRegularExpression(QStringLiteral("<emit>\\s*<CNPJ>78408960000182</CNPJ>")),
              QStringLiteral("<emit><CPF>72304553915</CPF>"));
  doc.replace(doc.indexOf(QStringLiteral("</enderEmit>")), 12, QStringLiteral("</enderEmit><CRT>1</CRT>"));
  doc.replace(QStringLiteral("</infModal>"),
              QStringLiteral("</infModal><cobr><fat><nFat>4</nFat><vOrig>2300.00</vOrig><vLiq>2300.00</vLiq></fat>"
                             "<dup><nDup>001</nDup><dVenc>2012-02-06</dVenc><vDup>700.00</vDup></dup>"
                             "<dup><nDup>002</nDup><dVenc>2012-03-06</dVenc><vDup>800.00</vDup></dup>"
                             "<dup><nDup>003</nDup><dVenc>2012-04-06</dVenc><vDup>800.00</vDup></dup></cobr>"));
  doc.replace(QStringLiteral("</infCte>"),
              QStringLiteral("</infCte><infCTeSupl><qrCodCTe>https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1"
                             "&amp;tpAmb=2</qrCodCTe></infCTeSupl>")
                .arg(id.mid(3)));
  doc.replace(QStringLiteral("</CTe>"), assinaturaFicticia(id) + QStringLiteral("</CTe>"));
  const QString prot =
    QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20120106</verAplic><chCTe>%1</chCTe>"
                   "<dhRecbto>2012-01-06T17:30:00-02:00</dhRecbto><nProt>143120000000001</nProt>"
                   "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat>"
                   "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
      .arg(id.mid(3));
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">") +
         doc + prot + QStringLiteral("</cteProc>\n");
}

} // namespace amostracte
