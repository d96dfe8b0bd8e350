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

// A processed CT-e of layout 2.00 made by hand: taker in toma03, a CPF
// recipient, ICMS20, two carried NF-e and three dup; %1 is its signature.
const char* const kCte200 = R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="2.00">
 <CTe>
  <infCte versao="2.00" Id="CTe43120178408960000182570010000000051000000052">
   <ide>
    <cUF>43</cUF><cCT>00000005</cCT><CFOP>5353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>
    <forPag>1</forPag><mod>57</mod><serie>1</serie><nCT>5</nCT><dhEmi>2013-05-02T10:11:12</dhEmi>
    <tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>2</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi>
    <verProc>1.0</verProc><cMunEnv>4314902</cMunEnv><xMunEnv>PORTO ALEGRE</xMunEnv><UFEnv>RS</UFEnv>
    <modal>01</modal><tpServ>0</tpServ><cMunIni>4314902</cMunIni><xMunIni>PORTO ALEGRE</xMunIni><UFIni>RS</UFIni>
    <cMunFim>4205407</cMunFim><xMunFim>FLORIANOPOLIS</xMunFim><UFFim>SC</UFFim><retira>1</retira>
    <toma03><toma>3</toma></toma03>
   </ide>
   <compl><xObs>CARGA FRAGIL</xObs></compl>
   <emit>
    <CNPJ>78408960000182</CNPJ><IE>0960123456</IE><xNome>TRANSPORTES DO SUL LTDA</xNome><xFant>SUL</xFant>
    <enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro>
     <cMun>4314902</cMun><xMun>PORTO ALEGRE</xMun><CEP>90010000</CEP><UF>RS</UF><fone>5132221111</fone></enderEmit>
   </emit>
   <rem>
    <CNPJ>81639791000104</CNPJ><IE>3010264714</IE><xNome>REMETENTE SA</xNome>
    <enderReme><xLgr>AV BRASIL</xLgr><nro>1</nro><xBairro>CENTRO</xBairro><cMun>4314902</cMun>
     <xMun>PORTO ALEGRE</xMun><UF>RS</UF></enderReme>
   </rem>
   <dest>
    <CPF>72304553915</CPF><xNome>JOSE DA SILVA</xNome>
    <enderDest><xLgr>RUA A</xLgr><nro>2</nro><xBairro>TRINDADE</xBairro><cMun>4205407</cMun>
     <xMun>FLORIANOPOLIS</xMun><UF>SC</UF></enderDest>
   </dest>
   <vPrest><vTPrest>150.00</vTPrest><vRec>150.00</vRec><Comp><xNome>FRETE</xNome><vComp>150.00</vComp></Comp></vPrest>
   <imp><ICMS><ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>135.00</vBC><pICMS>12.00</pICMS><vICMS>16.20</vICMS></ICMS20></ICMS></imp>
   <infCTeNorm>
    <infCarga><vCarga>1000.00</vCarga><proPred>MADEIRA</proPred>
     <infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>500.0000</qCarga></infQ></infCarga>
    <infDoc>
     <infNFe><chave>43130581639791000104550010000001231000001234</chave></infNFe>
     <infNFe><chave>43130581639791000104550010000001241000001240</chave></infNFe>
    </infDoc>
    <infModal versaoModal="2.00"><rodo><RNTRC>12345678</RNTRC></rodo></infModal>
    <cobr>
     <fat><nFat>5</nFat><vOrig>150.00</vOrig><vLiq>150.00</vLiq></fat>
     <dup><nDup>5/1</nDup><dVenc>2013-06-01</dVenc><vDup>50.00</vDup></dup>
     <dup><nDup>5/2</nDup><dVenc>2013-07-01</dVenc><vDup>50.00</vDup></dup>
     <dup><nDup>5/3</nDup><dVenc>2013-08-01</dVenc><vDup>50.00</vDup></dup>
    </cobr>
   </infCTeNorm>
  </infCte>
 %1</CTe>
 <protCTe versao="2.00">
  <infProt><tpAmb>2</tpAmb><verAplic>RS20130502</verAplic><chCTe>43120178408960000182570010000000051000000052</chCTe>
   <dhRecbto>2013-05-02T10:15:00</dhRecbto><nProt>143130000000001</nProt><cStat>100</cStat>
   <xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>
 </protCTe>
</cteProc>
)";

} // namespace

QString processado200()
{
  const QString id = QStringLiteral("CTe43120178408960000182570010000000051000000052");
  return QString::fromUtf8(kCte200).arg(assinaturaFicticia(id));
}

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

namespace {

const QRegularExpression& reDeclaracao()
{
  static const QRegularExpression re(QStringLiteral("^<\\?xml[^>]*>\\s*"));
  return re;
}

QString idDoCTe(const QString& doc)
{
  return QRegularExpression(QStringLiteral("Id=\"(CTe[0-9]{44})\"")).match(doc).captured(1);
}

// The document (without its XML declaration) signed with a dummy signature
// and wrapped in a cteProc of that version with an authorising protocol.
QString emCteProc(QString doc, const QString& versao)
{
  const QString id = idDoCTe(doc);
  doc.replace(QStringLiteral("</CTe>"), assinaturaFicticia(id) + QStringLiteral("</CTe>"));
  const QString prot =
    QStringLiteral("<protCTe versao=\"%2\"><infProt><tpAmb>2</tpAmb><verAplic>TESTE</verAplic><chCTe>%1</chCTe>"
                   "<dhRecbto>2019-06-14T12:05:00-03:00</dhRecbto><nProt>135190000000001</nProt>"
                   "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat>"
                   "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
      .arg(id.mid(3), versao);
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\">")
           .arg(versao) +
         doc + prot + QStringLiteral("</cteProc>");
}

} // namespace

// The sample as a processed CT-e: the document with a dummy signature and a
// service type of the published set, and an authorisation protocol.
QString processado(QString doc)
{
  doc.remove(reDeclaracao());
  doc.replace(QRegularExpression(QStringLiteral("<tpServ>[^<]*</tpServ>")), QStringLiteral("<tpServ>0</tpServ>"));
  return emCteProc(doc, QStringLiteral("3.00"));
}

QString processado400()
{
  QString doc = amostra(kAmostra4);
  doc.remove(reDeclaracao());
  const QString id = idDoCTe(doc);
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
  return emCteProc(doc, QStringLiteral("4.00"));
}

} // namespace amostracte
