// The trunk of the 4.00 CT-e binding (cteProc, CTe, infCte, ide, the two
// takers and the shared address class) and the node pattern every class of
// it follows: values kept as the document writes them, absent members made
// empty in memory only, lists over the children of infCte, prefixed
// documents, and the writes.
#include "tests/finance/UMensagemErro.h"
#include "fiscal/cte/binding/UcteProc400Xsd.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

namespace c400 = cteProc400Xsd;

// One address class for every party.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLToma4&>().Get_enderToma()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLRem&>().Get_enderReme()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLExped&>().Get_enderExped()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLReceb&>().Get_enderReceb()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLDest&>().Get_enderDest()), c400::IXMLTEndereco>);

const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

QString nome(xmlNodePtr n)
{
  if (!n) return QStringLiteral("(nenhum)");
  const QString local = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
  return n->ns && n->ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + u':' + local : local;
}

// The names of the element children, in document order.
QStringList filhos(xmlNodePtr pai)
{
  QStringList r;
  for (xmlNodePtr c = pai->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << nome(c);
  return r;
}

// One member read and the text it gives.
struct TLeitura {
  const char* membro;
  std::function<QString()> le;
  const char* esperado;
};

void confere(const std::vector<TLeitura>& leituras)
{
  for (const TLeitura& l : leituras) EXPECT_EQ(l.le(), QString::fromLatin1(l.esperado)) << l.membro;
}

class CTeBindingTronco : public ::testing::Test {
protected:
  // Writes the document and keeps its bytes, to show later that no read or
  // write of the binding reached the file.
  QString grava(const QString& arquivo, const QString& texto)
  {
    const QString caminho = m_pasta.filePath(arquivo);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    m_gravado[caminho] = texto.toUtf8();
    f.write(m_gravado[caminho]);
    return caminho;
  }
  bool intocado(const QString& caminho)
  {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) && f.readAll() == m_gravado[caminho];
  }
  QTemporaryDir m_pasta;
  std::map<QString, QByteArray> m_gravado;
};

// A CT-e whose taker is one of the parties (toma3), with the four parties'
// addresses, three complemented CT-e and two authorised persons among other
// children of infCte.
const char* const kTronco =
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
  "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
  "<CTe><infCte versao=\"4.00\" Id=\"CTe43120178408960000182570010000000041000000047\">"
  "<ide><cUF>43</cUF><cCT>00000004</cCT><CFOP>6353</CFOP><natOp>PRESTACAO</natOp><mod>57</mod>"
  "<serie>001</serie><nCT>000000004</nCT><dhEmi>2012-01-06T17:25:56-02:00</dhEmi><tpImp>1</tpImp>"
  "<tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>1.0</verProc>"
  "<cMunEnv>4314902</cMunEnv><xMunEnv>PORTO ALEGRE</xMunEnv><UFEnv>RS</UFEnv><modal>01</modal><tpServ>0</tpServ>"
  "<cMunIni>0420000</cMunIni><xMunIni>ORIGEM</xMunIni><UFIni>SC</UFIni><cMunFim>0128203</cMunFim>"
  "<xMunFim>DESTINO</xMunFim><UFFim>PR</UFFim><retira>1</retira><indIEToma>1</indIEToma>"
  "<toma3><toma>0</toma></toma3></ide>"
  "<infCteComp><chCTe>1</chCTe></infCteComp>"
  "<rem><CNPJ>00000000000191</CNPJ><enderReme><xLgr>RUA A</xLgr><xMun>CIDADE DO REMETENTE</xMun>"
  "<cPais>1058</cPais><xPais>BRASIL</xPais></enderReme></rem>"
  "<exped><CPF>01234567890</CPF><enderExped><xMun>CIDADE DO EXPEDIDOR</xMun></enderExped></exped>"
  "<autXML><CNPJ>11111111111111</CNPJ></autXML>"
  "<receb><enderReceb><xMun>CIDADE DO RECEBEDOR</xMun></enderReceb></receb>"
  "<infCteComp><chCTe>2</chCTe></infCteComp>"
  "<dest><CNPJ>81639791000104</CNPJ><enderDest><xLgr>RUA D</xLgr></enderDest></dest>"
  "<infCteComp><chCTe>3</chCTe></infCteComp><autXML><CPF>07234553915</CPF></autXML>"
  "</infCte></CTe></cteProc>\n";

// Every value read as the document writes it (leading zeros, the time zone,
// both decimals of the versions), the absent ones as the empty string.
TEST_F(CTeBindingTronco, ValoresDoTroncoComoODocumentoOsEscreve)
{
  const QString caminho = grava(QStringLiteral("tronco.xml"), QString::fromLatin1(kTronco));
  const c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  const c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  const c400::IXMLIde ide = inf->Get_ide();
  confere({
    {"cteProc@versao", [&] { return raiz->Get_versao(); }, "4.00"},
    {"cteProc@ipTransmissor", [&] { return raiz->Get_ipTransmissor(); }, ""},
    {"cteProc@nPortaCon", [&] { return raiz->Get_nPortaCon(); }, ""},
    {"cteProc@dhConexao", [&] { return raiz->Get_dhConexao(); }, ""},
    {"infCte@versao", [&] { return inf->Get_versao(); }, "4.00"},
    {"infCte@Id", [&] { return inf->Get_Id(); }, "CTe43120178408960000182570010000000041000000047"},
    {"CFOP", [&] { return ide->Get_CFOP(); }, "6353"},
    {"mod", [&] { return ide->Get_mod(); }, "57"},
    {"serie", [&] { return ide->Get_serie(); }, "001"},
    {"nCT", [&] { return ide->Get_nCT(); }, "000000004"},
    {"dhEmi", [&] { return ide->Get_dhEmi(); }, "2012-01-06T17:25:56-02:00"},
    {"tpCTe", [&] { return ide->Get_tpCTe(); }, "0"},
    {"cMunIni", [&] { return ide->Get_cMunIni(); }, "0420000"},
    {"UFIni", [&] { return ide->Get_UFIni(); }, "SC"},
    {"cMunFim", [&] { return ide->Get_cMunFim(); }, "0128203"},
    {"UFFim", [&] { return ide->Get_UFFim(); }, "PR"},
    {"UFEnv", [&] { return ide->Get_UFEnv(); }, "RS"},
    {"indIEToma", [&] { return ide->Get_indIEToma(); }, "1"},
    {"indGlobalizado", [&] { return ide->Get_indGlobalizado(); }, ""},
    {"xDetRetira", [&] { return ide->Get_xDetRetira(); }, ""},
    {"dhCont", [&] { return ide->Get_dhCont(); }, ""},
    {"xJust", [&] { return ide->Get_xJust(); }, ""},
    {"toma3/toma", [&] { return ide->Get_toma3()->Get_toma(); }, "0"},
    {"toma4/toma", [&] { return ide->Get_toma4()->Get_toma(); }, ""},
    {"enderReme/xMun", [&] { return inf->Get_rem()->Get_enderReme()->Get_xMun(); }, "CIDADE DO REMETENTE"},
    {"enderReme/xPais", [&] { return inf->Get_rem()->Get_enderReme()->Get_xPais(); }, "BRASIL"},
    {"enderExped/xMun", [&] { return inf->Get_exped()->Get_enderExped()->Get_xMun(); }, "CIDADE DO EXPEDIDOR"},
    {"enderReceb/xMun", [&] { return inf->Get_receb()->Get_enderReceb()->Get_xMun(); }, "CIDADE DO RECEBEDOR"},
    // The recipient's address has no town of its own: another party's is
    // never reached.
    {"enderDest/xMun", [&] { return inf->Get_dest()->Get_enderDest()->Get_xMun(); }, ""},
    {"enderDest/xLgr", [&] { return inf->Get_dest()->Get_enderDest()->Get_xLgr(); }, "RUA D"},
    {"infCteComp", [&] { return QString::number(inf->Get_infCteComp()->Count()); }, "3"},
    {"infCteComp[0]", [&] { return inf->Get_infCteComp()->Get_Item(0)->Get_chCTe(); }, "1"},
    {"infCteComp[1]", [&] { return inf->Get_infCteComp()->Get_Item(1)->Get_chCTe(); }, "2"},
    {"infCteComp[2]", [&] { return inf->Get_infCteComp()->Get_Item(2)->Get_chCTe(); }, "3"},
    {"infCteComp[3]", [&] { return teste::mensagemErro([&] { inf->Get_infCteComp()->Get_Item(3); }); },
     "List index out of bounds (3)"},
    {"autXML", [&] { return QString::number(inf->Get_autXML()->Count()); }, "2"},
    {"autXML[0]", [&] { return inf->Get_autXML()->Get_Item(0)->Get_CNPJ(); }, "11111111111111"},
    {"autXML[1]", [&] { return inf->Get_autXML()->Get_Item(1)->Get_CPF(); }, "07234553915"},
  });

  // The absent taker was made in memory as ide's last child, holding only
  // the empty "toma" that was read; the absent address member of the
  // recipient went under enderDest, not under another party.
  xmlNodePtr ultimo = xmlGetLastChild(ide->DOMNode());
  EXPECT_EQ(nome(ultimo), "toma4");
  EXPECT_EQ(filhos(ultimo), QStringList{QStringLiteral("toma")});
  EXPECT_EQ(filhos(inf->Get_dest()->Get_enderDest()->DOMNode()), (QStringList{"xLgr", "xMun"}));
  EXPECT_EQ(filhos(inf->Get_rem()->Get_enderReme()->DOMNode()), (QStringList{"xLgr", "xMun", "cPais", "xPais"}));
  // The absent attributes read were added, empty, in memory.
  EXPECT_TRUE(xmlHasProp(raiz->DOMNode(), BAD_CAST "ipTransmissor"));
  EXPECT_TRUE(xmlHasProp(raiz->DOMNode(), BAD_CAST "dhConexao"));
  EXPECT_TRUE(intocado(caminho));
}

// A taker that is another party: its number keeps its leading zeros, the
// other number and the omitted country read empty, and toma3 is absent.
TEST_F(CTeBindingTronco, TomadorDeOutraParte)
{
  const QString caminho = grava(
    QStringLiteral("toma4.xml"),
    QStringLiteral("<cteProc xmlns=\"%1\" versao=\"4.00\"><CTe><infCte versao=\"4.00\"><ide><CFOP>5353</CFOP>"
                   "<toma4><toma>4</toma><CPF>07234553915</CPF><xNome>TOMADOR</xNome><enderToma><xLgr>RUA T</xLgr>"
                   "<nro>S/N</nro><cMun>4128203</cMun><xMun>UNIAO DA VITORIA</xMun><CEP>08460000</CEP><UF>PR</UF>"
                   "</enderToma><email>a@b.c</email></toma4><dhCont>2012-01-06T18:00:00-02:00</dhCont>"
                   "<xJust>SEM COMUNICACAO COM A SEFAZ</xJust></ide></infCte></CTe></cteProc>")
      .arg(kNsCTe));
  const c400::IXMLIde ide = c400::LoadcteProc(caminho)->Get_CTe()->Get_infCte()->Get_ide();
  const c400::IXMLToma4 toma4 = ide->Get_toma4();
  const c400::IXMLTEndereco ender = toma4->Get_enderToma();
  confere({
    {"toma", [&] { return toma4->Get_toma(); }, "4"},
    {"CPF", [&] { return toma4->Get_CPF(); }, "07234553915"},
    {"CNPJ", [&] { return toma4->Get_CNPJ(); }, ""},
    {"xNome", [&] { return toma4->Get_xNome(); }, "TOMADOR"},
    {"email", [&] { return toma4->Get_email(); }, "a@b.c"},
    {"CEP", [&] { return ender->Get_CEP(); }, "08460000"},
    {"xMun", [&] { return ender->Get_xMun(); }, "UNIAO DA VITORIA"},
    {"cPais", [&] { return ender->Get_cPais(); }, ""},
    {"xPais", [&] { return ender->Get_xPais(); }, ""},
    {"toma3/toma", [&] { return ide->Get_toma3()->Get_toma(); }, ""},
    {"dhCont", [&] { return ide->Get_dhCont(); }, "2012-01-06T18:00:00-02:00"},
    {"xJust", [&] { return ide->Get_xJust(); }, "SEM COMUNICACAO COM A SEFAZ"},
  });
  EXPECT_EQ(filhos(ide->DOMNode()), (QStringList{"CFOP", "toma4", "dhCont", "xJust", "toma3"}));
}

// The node pattern on a document whose CT-e namespace is bound to a prefix:
// members match by local name, elements made for absent members and list
// items take the parent's prefix; texts keep their blanks and CDATA gives
// its content; an element inside a text fails the read.
TEST_F(CTeBindingTronco, PadraoDosNosComPrefixo)
{
  const QString caminho = grava(
    QStringLiteral("prefixo.xml"),
    QStringLiteral("<c:cteProc xmlns:c=\"%1\" versao=\"4.00\"><c:CTe><c:infCte versao=\"4.00\">"
                   "<c:ide><c:CFOP><![CDATA[ 6353 ]]></c:CFOP><c:natOp>  FRETE </c:natOp><c:xMunIni>   </c:xMunIni><c:nCT><c:x>1</c:x></c:nCT>"
                   "<x:mod xmlns:x=\"urn:outro\">99</x:mod><c:serie/></c:ide></c:infCte></c:CTe></c:cteProc>")
      .arg(kNsCTe));
  const c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  const c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  const c400::IXMLIde ide = inf->Get_ide();
  EXPECT_EQ(ide->NodeName(), "c:ide");
  EXPECT_EQ(ide->Get_CFOP(), " 6353 ");
  EXPECT_EQ(ide->Get_natOp(), "  FRETE ");
  EXPECT_EQ(ide->Get_xMunIni(), "   ");
  EXPECT_EQ(teste::mensagemErro([&] { ide->Get_nCT(); }), "Element does not contain a single text node");
  EXPECT_EQ(teste::mensagemErro([&] { ide->Set_nCT(QStringLiteral("5")); }), "Element does not contain a single text node");
  // "mod" of another namespace is not the member: an empty one is made.
  EXPECT_EQ(ide->Get_mod(), "");
  // An empty element reads empty and is given an empty text node.
  EXPECT_EQ(ide->Get_serie(), "");
  xmlNodePtr serie = ide->DOMNode()->children;
  while (serie && nome(serie) != u"c:serie") serie = serie->next;
  ASSERT_TRUE(serie);
  ASSERT_TRUE(serie->children);
  EXPECT_EQ(serie->children->type, XML_TEXT_NODE);
  EXPECT_EQ(filhos(ide->DOMNode()), (QStringList{"c:CFOP", "c:natOp", "c:xMunIni", "c:nCT", "x:mod", "c:serie", "c:mod"}));

  // Append on the list of an infCte without items: the new autXML is the
  // last child of infCte, with the prefix, and the count becomes 1.
  const c400::IXMLAutXMLList aut = inf->Get_autXML();
  EXPECT_EQ(aut->Count(), 0);
  EXPECT_EQ(teste::mensagemErro([&] { aut->Get_Item(0); }), "List index out of bounds (0)");
  aut->Add()->Set_CNPJ(QStringLiteral("11111111111111"));
  EXPECT_EQ(aut->Count(), 1);
  EXPECT_EQ(nome(xmlGetLastChild(inf->DOMNode())), "c:autXML");
  EXPECT_EQ(aut->Get_Item(0)->Get_CNPJ(), "11111111111111");
  // Insert at 0 counts every child of infCte: the new item goes before ide.
  aut->Insert(0)->Set_CPF(QStringLiteral("1"));
  EXPECT_EQ(filhos(inf->DOMNode()), (QStringList{"c:autXML", "c:ide", "c:autXML"}));
  EXPECT_EQ(aut->Get_Item(0)->Get_CPF(), "1");
  EXPECT_EQ(aut->Get_Item(1)->Get_CNPJ(), "11111111111111");
  // The node-collection operations take items out of the tree.
  EXPECT_EQ(aut->Remove(aut->Get_Item(1)), 1);
  EXPECT_EQ(aut->Count(), 1);
  aut->Delete(0);
  EXPECT_EQ(filhos(inf->DOMNode()), QStringList{QStringLiteral("c:ide")});
  aut->Add();
  aut->Add();
  aut->Clear();
  EXPECT_EQ(aut->Count(), 0);
  EXPECT_TRUE(intocado(caminho));
}

// Every attribute and text member of the trunk writes its element or
// attribute, adding it when absent, and reads back exactly what was written;
// the file is never written.
TEST_F(CTeBindingTronco, EscritasDoTronco)
{
  const QString caminho = grava(QStringLiteral("escrita.xml"), QString::fromLatin1(kTronco));
  const c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  const c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  const c400::IXMLIde ide = inf->Get_ide();
  const c400::IXMLTEndereco ender = ide->Get_toma4()->Get_enderToma();
  const struct {
    const char* membro;
    std::function<void(const QString&)> escreve;
    std::function<QString()> le;
  } casos[] = {
    {"cteProc@versao", [&](const QString& v) { raiz->Set_versao(v); }, [&] { return raiz->Get_versao(); }},
    {"cteProc@dhConexao", [&](const QString& v) { raiz->Set_dhConexao(v); }, [&] { return raiz->Get_dhConexao(); }},
    {"infCte@Id", [&](const QString& v) { inf->Set_Id(v); }, [&] { return inf->Get_Id(); }},
    {"nCT", [&](const QString& v) { ide->Set_nCT(v); }, [&] { return ide->Get_nCT(); }},
    {"xDetRetira", [&](const QString& v) { ide->Set_xDetRetira(v); }, [&] { return ide->Get_xDetRetira(); }},
    {"xJust", [&](const QString& v) { ide->Set_xJust(v); }, [&] { return ide->Get_xJust(); }},
    {"toma3/toma", [&](const QString& v) { ide->Get_toma3()->Set_toma(v); }, [&] { return ide->Get_toma3()->Get_toma(); }},
    {"toma4/email", [&](const QString& v) { ide->Get_toma4()->Set_email(v); },
     [&] { return ide->Get_toma4()->Get_email(); }},
    {"enderToma/xPais", [&](const QString& v) { ender->Set_xPais(v); }, [&] { return ender->Get_xPais(); }},
  };
  for (const auto& c : casos) {
    const QString valor = QStringLiteral(" 007 ") + QString::fromLatin1(c.membro);
    c.escreve(valor);
    EXPECT_EQ(c.le(), valor) << c.membro;
  }
  EXPECT_EQ(filhos(ide->Get_toma4()->DOMNode()), (QStringList{"enderToma", "email"}));
  EXPECT_EQ(filhos(ender->DOMNode()), QStringList{QStringLiteral("xPais")});
  EXPECT_TRUE(intocado(caminho));
}

} // namespace
