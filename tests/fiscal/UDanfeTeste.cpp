#include "UDanfeTeste.h"
#include <QFile>
#include <gtest/gtest.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace teste {

QString xmlDanfeTeste(const TNFeDanfeTeste& m)
{
  QString det;
  int n = 0;
  for (const TItemDanfeTeste& i : m.itens) {
    det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>%3</xProd>"
                          "<NCM>64011000</NCM><CFOP>6101</CFOP><uCom>UN</uCom><qCom>10.0000</qCom>"
                          "<vUnCom>50.0000000000</vUnCom><vProd>500.00</vProd><cEANTrib>SEM GTIN</cEANTrib>"
                          "<uTrib>UN</uTrib><qTrib>10.0000</qTrib><vUnTrib>50.0000000000</vUnTrib><indTot>1</indTot>%4"
                          "</prod><imposto><ICMS>%5</ICMS></imposto>%6</det>")
             .arg(++n)
             .arg(i.cProd, i.xProd, i.prodExtra, i.icms,
                  i.infAdProd.isEmpty() ? QString() : QStringLiteral("<infAdProd>%1</infAdProd>").arg(i.infAdProd));
  }
  QString cobr;
  if (m.duplicatas > 0) {
    cobr = QStringLiteral("<cobr>");
    for (int d = 1; d <= m.duplicatas; ++d)
      cobr += QStringLiteral("<dup><nDup>%1</nDup><dVenc>2018-10-%2</dVenc><vDup>10.00</vDup></dup>")
                .arg(d, 3, 10, QChar(u'0'))
                .arg(d, 2, 10, QChar(u'0'));
    cobr += QStringLiteral("</cobr>");
  }
  QString pag = QStringLiteral("<pag>");
  for (const auto& [t, v] : m.detPag)
    pag += QStringLiteral("<detPag><tPag>%1</tPag><vPag>%2</vPag></detPag>").arg(t, v);
  pag += QStringLiteral("</pag>");
  const bool antigo = m.versao == QLatin1String("1.10") || m.versao == QLatin1String("2.00");
  const QString datas = antigo ? QStringLiteral("<dEmi>2018-09-25</dEmi><dSaiEnt>2018-09-26</dSaiEnt>")
                               : QStringLiteral("<dhEmi>2018-09-25T10:00:00-03:00</dhEmi>"
                                                "<dhSaiEnt>2018-09-26T15:14:00-03:00</dhSaiEnt>");
  return QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<infNFe Id=\"NFe43180906929383000163550010000000261000010301\" versao=\"%1\"><ide><cUF>43</cUF>"
           "<natOp>Venda</natOp>%2<mod>55</mod><serie>%3</serie><nNF>%4</nNF>%5<tpNF>1</tpNF><idDest>2</idDest>"
           "<tpImp>1</tpImp><tpEmis>%6</tpEmis><tpAmb>%7</tpAmb><finNFe>1</finNFe></ide>"
           "<emit><CNPJ>06929383000163</CNPJ><xNome>%8</xNome><enderEmit><xLgr>Rua dos Testes</xLgr><nro>1020</nro>"
           "<xBairro>Centro</xBairro><xMun>SAPIRANGA</xMun><UF>RS</UF><CEP>93800000</CEP><fone>5190909090</fone>"
           "</enderEmit><IE>0018000762</IE><CRT>3</CRT></emit>"
           "<dest><CNPJ>58716523000119</CNPJ><xNome>%9</xNome><enderDest><xLgr>Av. Teste</xLgr><nro>2040</nro>"
           "<xBairro>Centro</xBairro><xMun>SAO PAULO</xMun><UF>%10</UF><CEP>04207040</CEP></enderDest>"
           "<indIEDest>1</indIEDest><IE>112006603110</IE></dest>%11"
           "<total><ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
           "<vProd>500.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
           "<vIPI>0.00</vIPI><vPIS>1.50</vPIS><vCOFINS>2.25</vCOFINS><vOutro>0.00</vOutro><vNF>%12</vNF>"
           "</ICMSTot></total><transp><modFrete>9</modFrete></transp>%13%14<infAdic><infCpl>%15</infCpl></infAdic>"
           "</infNFe></NFe>")
    .arg(m.versao,
         m.indPag.isEmpty() ? QString() : QStringLiteral("<indPag>%1</indPag>").arg(m.indPag), m.serie, m.nNF,
         datas, m.tpEmis, m.tpAmb, m.emitente, m.destNome)
    .arg(m.destUF, det, m.vNF, cobr, pag, m.infCpl);
}

QString gravarDanfeTeste(const QTemporaryDir& pasta, const TNFeDanfeTeste& m, const QString& nome)
{
  QFile f(pasta.filePath(nome));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(xmlDanfeTeste(m).toUtf8());
  return f.fileName();
}

QString gravarAmostraDanfe(const QTemporaryDir& pasta, const QString& nome)
{
  QFile a(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/nfe_layout4_com_prot.xml"));
  EXPECT_TRUE(a.open(QIODevice::ReadOnly));
  const QString t = QString::fromUtf8(a.readAll());
  const qsizetype ini = t.indexOf(QStringLiteral("<NFe"));
  const qsizetype fim = t.indexOf(QStringLiteral("</NFe>")) + 6;
  QString nfe = t.mid(ini, fim - ini);
  if (!nfe.left(nfe.indexOf(u'>')).contains(QLatin1String("xmlns=")))
    nfe.replace(0, 4, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
  QFile f(pasta.filePath(nome));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  f.write(nfe.toUtf8());
  return f.fileName();
}

} // namespace teste
