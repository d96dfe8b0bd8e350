// The binding of the NF-e document (LoadNFe): the public 4.00 sample read
// value for value, the signature found where a signed file holds it, wrong
// roots and bad files refused, absent members created empty at the end of
// their parent, the single groups that reach only the first occurrence, the
// lists in document order, 3.10 members beside the 4.00 ones, and the 4.00
// elements without an accessor left as they are; the classes of the item
// taxes and of the groups after the items against the 4.00 schema, and
// what the printed note reads through them.
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// Fallback for a build that does not define the test data directory. The path is relative, so with
// it the tests must be started from a directory that holds tests/dados. Whatever the build passes
// instead must be a quoted string literal, because it is joined to other literals at compile time.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

namespace nx = NfeXsd;

const QString kDbAmostra = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml");

// Reads the file again at each call and returns a separate text, so a test can edit it without
// touching the file or another test. If the file cannot be opened the test is marked as failed and
// the text comes back empty; every later search in it then gives -1.
QString dbAmostra()
{
  QFile f(kDbAmostra);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// The names of the element children of the object's element, in order.
QStringList dbFilhos(const xb::TXMLNode& no)
{
  QStringList r;
  // Walks the sibling chain and keeps element nodes only, so comments and text nodes do not show
  // up. The name is libxml's local name, without the prefix: an element written n:NVE is listed as
  // NVE. An element without element children gives an empty list.
  for (xmlNodePtr c = no.DOMNode()->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
  return r;
}

// The call under test has to sit inside the function passed in; evaluated outside it, its
// exception would end the test instead of coming back as a text to compare.
QString dbFalha(const std::function<void()>& f) { return teste::nfeFalha(f); }

// One member read and the text it must give.
struct TDbValor {
  // Label printed when the row fails. The read beside it is kept as a function and not as a value,
  // so it runs when dbConfere reaches the row and not when the table is built; this matters
  // because reading an absent member adds an element to the tree.
  const char* caso;
  std::function<QString()> le;
  QString esperado;
};

void dbConfere(std::initializer_list<TDbValor> casos)
{
  // Rows run in the order written and a mismatch does not stop the loop, so one run reports all
  // the wrong members. The order is part of a test when a row creates elements, since each new one
  // goes behind the children already there.
  for (const TDbValor& c : casos) EXPECT_EQ(c.le(), c.esperado) << c.caso;
}

// Replaces the first occurrence of `de` in the text (which must be there).
QString dbTroca(QString xml, const QString& de, const QString& para)
{
  // Only the first match is replaced. In a note with three items, replacing <prod> changes item 1
  // and leaves items 2 and 3 alone.
  const qsizetype i = xml.indexOf(de);
  EXPECT_GE(i, 0) << de.toStdString();
  // A text not found has already been reported, but the check does not stop the test. The guard
  // keeps -1 from being used as a position, and the text goes on unchanged.
  if (i >= 0) xml.replace(i, de.size(), para);
  return xml;
}

// The sample with each (text, replacement) applied in turn.
QString dbAmostraCom(std::initializer_list<std::pair<QString, QString>> trocas)
{
  QString xml = dbAmostra();
  // Each search runs over the result of the replacements before it, so a pair can also match text
  // that an earlier pair put in. Pairs that insert something repeat their search text in the
  // replacement, which keeps the sample's own element in place.
  for (const auto& [de, para] : trocas) xml = dbTroca(xml, de, para);
  return xml;
}

// The sample with its one item repeated n times, numbered from 1.
QString dbAmostraComItens(int n)
{
  const QString amostra = dbAmostra();
  const qsizetype a = amostra.indexOf(QStringLiteral("<det nItem=\"1\">"));
  // The 6 is the length of </det>, so b points just past the end tag and the cut [a, b) holds the
  // whole element with both its tags.
  const qsizetype b = amostra.indexOf(QStringLiteral("</det>")) + 6;
  const QString item = amostra.mid(a, b - a);
  QString itens;
  // The inner QString(item) is a copy, so the numbering does not change the template: with n = 3
  // the copies carry nItem 1, 2 and 3, and each copy still finds nItem="1" to replace. With n = 0
  // the note is left without items.
  for (int i = 1; i <= n; ++i)
    itens += QString(item).replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
  return amostra.left(a) + itens + amostra.mid(b);
}

// Fixture that turns an edited text into a loaded note. GoogleTest builds a new object for each
// test, so each has its own temporary directory, which QTemporaryDir removes when the object is
// destroyed.
class BindingDocumentoNFe : public ::testing::Test {
protected:
  QTemporaryDir pasta;

  // Writes the text as UTF-8 and returns the path. Calls that keep the default name overwrite the
  // same n.xml, and Truncate makes sure that nothing of a longer earlier text stays behind the new
  // one.
  QString grava(const QString& conteudo, const QString& nome = QStringLiteral("n.xml"))
  {
    const QString caminho = pasta.filePath(nome);
    // A local object on purpose of order: its destructor flushes and closes the file when this
    // method returns, which is before carrega passes the path to LoadNFe.
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
    return caminho;
  }
  // Goes through a real file because LoadNFe takes a path. A failure of LoadNFe is not caught
  // here, so tests of refused texts wrap this call in dbFalha.
  nx::IXMLTNFe carrega(const QString& conteudo) { return nx::LoadNFe(grava(conteudo)); }
};

// ------------------------------------------------------------ the sample

TEST_F(BindingDocumentoNFe, AmostraLidaComOsValoresComoEscritos)
{
  // Loads the sample directly and not through a copy, so the values below are those of the file on
  // disk.
  const auto nfe = nx::LoadNFe(kDbAmostra);
  const auto inf = nfe->Get_InfNFe();
  // List positions count from 0 while nItem counts from 1: position 0 is the item with nItem 1.
  const auto det = inf->Get_Det()->Get_Item(0);
  const auto icms = det->Get_Imposto()->Get_ICMS();
  // Everything is compared as text. The quantity must come back as "10.0000" and the unit value as
  // "50", each with the decimals it was written with, and cNF with its leading zeros; a detour
  // through a number type would break such rows.
  dbConfere({
    {"infNFe/versao", [&] { return inf->Get_Versao(); }, QStringLiteral("4.00")},
    {"infNFe/Id", [&] { return inf->Get_Id(); }, QStringLiteral("NFe43180906929383000163550010000000261000010301")},
    {"ide/cNF", [&] { return inf->Get_Ide()->Get_CNF(); }, QStringLiteral("00001030")},
    {"ide/dhEmi", [&] { return inf->Get_Ide()->Get_DhEmi(); }, QStringLiteral("2018-09-25T00:00:00-03:00")},
    {"ide/procEmi", [&] { return inf->Get_Ide()->Get_ProcEmi(); }, QStringLiteral("0")},
    {"emit/CRT", [&] { return inf->Get_Emit()->Get_CRT(); }, QStringLiteral("1")},
    {"enderEmit/cMun", [&] { return inf->Get_Emit()->Get_EnderEmit()->Get_CMun(); }, QStringLiteral("4319901")},
    {"enderEmit/xCpl", [&] { return inf->Get_Emit()->Get_EnderEmit()->Get_XCpl(); }, QStringLiteral("0")},
    {"enderDest/CEP", [&] { return inf->Get_Dest()->Get_EnderDest()->Get_CEP(); }, QStringLiteral("04207040")},
    {"det/nItem", [&] { return det->Get_NItem(); }, QStringLiteral("1")},
    {"prod/qCom", [&] { return det->Get_Prod()->Get_QCom(); }, QStringLiteral("10.0000")},
    {"prod/vUnCom", [&] { return det->Get_Prod()->Get_VUnCom(); }, QStringLiteral("50")},
    {"ICMSSN202/orig", [&] { return icms->Get_ICMSSN202()->Get_orig(); }, QStringLiteral("0")},
    {"ICMSSN202/CSOSN", [&] { return icms->Get_ICMSSN202()->Get_CSOSN(); }, QStringLiteral("202")},
    {"PISOutr/CST", [&] { return det->Get_Imposto()->Get_PIS()->Get_PISOutr()->Get_CST(); }, QStringLiteral("49")},
    {"COFINSOutr/pCOFINS", [&] { return det->Get_Imposto()->Get_COFINS()->Get_COFINSOutr()->Get_pCOFINS(); },
     QStringLiteral("0.0000")},
    {"ICMSTot/vNF", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vNF(); }, QStringLiteral("500.00")},
    {"ICMSTot/vICMSDeson", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vICMSDeson(); }, QStringLiteral("0.00")},
    {"transp/modFrete", [&] { return inf->Get_Transp()->Get_modFrete(); }, QStringLiteral("9")},
    {"fat/nFat", [&] { return inf->Get_Cobr()->Get_fat()->Get_nFat(); }, QStringLiteral("173")},
    {"dup/nDup", [&] { return inf->Get_Cobr()->Get_dup()->Get_Item(0)->Get_nDup(); }, QStringLiteral("001")},
    {"dup/dVenc", [&] { return inf->Get_Cobr()->Get_dup()->Get_Item(0)->Get_dVenc(); }, QStringLiteral("2018-12-31")},
    {"detPag/tPag", [&] { return inf->Get_Pag()->Get_detPag()->Get_Item(0)->Get_tPag(); }, QStringLiteral("01")},
    {"detPag/vPag", [&] { return inf->Get_Pag()->Get_detPag()->Get_Item(0)->Get_vPag(); }, QStringLiteral("500.00")},
  });

  // The group the item does not hold is made empty, as the last child of ICMS.
  EXPECT_EQ(icms->Get_ICMS00()->Get_CST(), QString());
  // The getter of the line before did this: it found no ICMS00 and appended one behind ICMSSN202,
  // which stays the first child.
  EXPECT_EQ(dbFilhos(*icms), (QStringList{QStringLiteral("ICMSSN202"), QStringLiteral("ICMS00")}));
  // Creation follows the reads one by one. Only CST was asked for, so the new group has no orig,
  // modBC or other member.
  EXPECT_EQ(dbFilhos(*icms->Get_ICMS00()), QStringList{QStringLiteral("CST")});
  EXPECT_EQ(icms->Get_ICMS00()->NamespaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  // Two reads give the same objects.
  EXPECT_EQ(inf->Get_Ide().get(), inf->Get_Ide().get());
  // Both temporary pointers live until the comparison is over, so equal addresses mean one shared
  // object and not two that happened to reuse the same memory. A change made through one handle is
  // therefore seen through another.
  EXPECT_EQ(inf->Get_Det().get(), inf->Get_Det().get());
}

TEST_F(BindingDocumentoNFe, AssinaturaLidaNoNamespaceDaAssinaturaSemCriarOutra)
{
  // Signature lies in another namespace than the rest of the note. A getter that looked for it
  // under the namespace of NFe would miss it and append a second one, which is what the checks of
  // this test rule out.
  const auto nfe = nx::LoadNFe(kDbAmostra);
  const auto sig = nfe->Get_Signature();
  EXPECT_EQ(sig->NamespaceURI(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  EXPECT_EQ(sig->Get_SignedInfo()->Get_Reference()->Get_URI(),
            QStringLiteral("#NFe43180906929383000163550010000000261000010301"));
  EXPECT_EQ(sig->Get_SignedInfo()->Get_Reference()->Get_DigestValue(), QStringLiteral("Hwr3X8T6PR7EUzdSHZYeHpn14e4="));
  // Here the list is reached through a group of its own, and Count gives the Transform elements
  // that the sample holds.
  EXPECT_EQ(sig->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Count(), 2);
  // Placed after the reads above on purpose: a lookup that failed would have left an extra child
  // by now, and this list would show it.
  EXPECT_EQ(dbFilhos(*nfe), (QStringList{QStringLiteral("infNFe"), QStringLiteral("Signature")}));

  // An unsigned note gets its signature made in the signature namespace.
  const auto semAssinatura = carrega(
    dbTroca(dbAmostra(), dbAmostra().mid(dbAmostra().indexOf(QStringLiteral("<Signature"))), QStringLiteral("</NFe>\n")));
  // The text loaded here was cut from <Signature to its very end, which takes the closing tag of
  // the root with it; that is why the replacement puts </NFe> back.
  EXPECT_EQ(semAssinatura->Get_Signature()->NamespaceURI(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  EXPECT_EQ(dbFilhos(*semAssinatura).last(), QStringLiteral("Signature"));
  // Its parts read as empty objects and texts, made in the same namespace.
  const auto info = semAssinatura->Get_Signature()->Get_SignedInfo();
  // The namespace has to pass down from the created Signature to the groups created inside it, not
  // only to the first level.
  EXPECT_EQ(info->NamespaceURI(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  EXPECT_EQ(info->Get_Id(), QString());
  // Counting a list creates no items: the empty Transforms group gives 0, unlike a single group,
  // which would come into being by being read.
  EXPECT_EQ(info->Get_Reference()->Get_Transforms()->Count(), 0);
  // One expression creates three levels in turn, KeyInfo, X509Data and X509Certificate, and gives
  // an empty text at the end. No step returns a null pointer that the caller would have to test
  // for.
  EXPECT_EQ(semAssinatura->Get_Signature()->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), QString());
  // The certificate of the signed note comes back exactly as stored.
  const QString amostra = dbAmostra();
  // The 17 is the length of <X509Certificate>, so c is the first character of the content.
  const qsizetype c = amostra.indexOf(QStringLiteral("<X509Certificate>")) + 17;
  // The expected text is cut out of the file itself rather than copied into the test, so line
  // breaks or blanks in the certificate would have to come back too.
  EXPECT_EQ(sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(),
            amostra.mid(c, amostra.indexOf(QStringLiteral("</X509Certificate>")) - c));
}

TEST_F(BindingDocumentoNFe, RaizErradaEArquivoRuimSaoRecusados)
{
  const QString amostra = dbAmostra();
  // Each row is a text that LoadNFe has to refuse. With inteira set, the whole message must match;
  // without it the message is taken apart into its three lines, because the first one comes from
  // the parser and its wording is not fixed here.
  const struct {
    const char* caso;
    QString xml;
    QString mensagem; // the whole message, or its start
    bool inteira;
  } casos[] = {
    {"root of the processed note",
     dbTroca(dbTroca(amostra, QStringLiteral("<NFe xmlns"), QStringLiteral("<nfeProc xmlns")), QStringLiteral("</NFe>"),
             QStringLiteral("</nfeProc>")),
     QStringLiteral("Interface not supported"), true},
    {"NFe without namespace", dbTroca(amostra, QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString()),
     QStringLiteral("Interface not supported"), true},
    {"NFe of another namespace", dbTroca(amostra, QStringLiteral("inf.br/nfe\""), QStringLiteral("inf.br/cte\"")),
     QStringLiteral("Interface not supported"), true},
    {"bad tag on line 5", dbTroca(amostra, QStringLiteral("<cUF>43</cUF>"), QStringLiteral("<cUF>43</cUF><<")), QString(),
     false},
  };
  // The rows that fail on the root are well-formed XML and get through the parser; what refuses
  // them is the name or the namespace of the root element. The row with the stray << does not get
  // past the parser.
  for (const auto& c : casos) {
    const QString msg = dbFalha([&] { carrega(c.xml); });
    if (c.inteira) EXPECT_EQ(msg, c.mensagem) << c.caso;
    else {
      // The parser's reason, the line, and the line's first 40 characters,
      // broken by CR LF.
      const QStringList linhas = msg.split(QStringLiteral("\r\n"));
      // Fatal, unlike the checks around it, because the lines below index the list up to 2.
      ASSERT_EQ(linhas.size(), 3) << c.caso << ": " << msg.toStdString();
      EXPECT_FALSE(linhas[0].isEmpty());
      // The added << sits on the line of cUF, the fifth of the sample. A change to the head of the
      // sample file that moves cUF moves this number too.
      EXPECT_EQ(linhas[1], QStringLiteral("Line: 5"));
      // The source line comes with its indentation: 12 blanks and 15 characters make 27, which is
      // under the limit of 40, so it appears uncut.
      EXPECT_EQ(linhas[2], QStringLiteral("            <cUF>43</cUF><<")) << linhas[2].toStdString();
    }
  }
  // A missing file: the reason, line 0 and no source line.
  const QStringList ausente =
    dbFalha([&] { nx::LoadNFe(pasta.filePath(QStringLiteral("nao_existe.xml"))); }).split(QStringLiteral("\r\n"));
  // Three parts again, although the last one is empty: the message keeps its second separator even
  // when there is no source line to show. The joined text in the output shows what came instead.
  ASSERT_EQ(ausente.size(), 3) << ausente.join(u'|').toStdString();
  EXPECT_TRUE(ausente[0].contains(QStringLiteral("nao_existe.xml")));
  EXPECT_EQ(ausente[1], QStringLiteral("Line: 0"));
  EXPECT_EQ(ausente[2], QString());
  // An entity of an outside file is never read.
  const QString comEntidade = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE NFe [<!ENTITY e "
                                             "SYSTEM \"file:///etc/passwd\">]>\n") +
                              dbTroca(amostra.mid(amostra.indexOf(QStringLiteral("<NFe"))),
                                      QStringLiteral("<cNF>00001030</cNF>"), QStringLiteral("<cNF>&e;</cNF>"));
  // The note is rebuilt from <NFe on, because the declaration and the DOCTYPE must come before the
  // root. The entity is used inside cNF, so the load has to resolve it or fail; the test asks for
  // a failure and leaves its wording open.
  EXPECT_FALSE(dbFalha([&] { carrega(comEntidade); }).isEmpty());
}

// ------------------------------------------------------------ access rules

TEST_F(BindingDocumentoNFe, MembroAusenteCriadoVazioComoUltimoFilho)
{
  const auto nfe = nx::LoadNFe(kDbAmostra);
  const auto inf = nfe->Get_InfNFe();
  const auto det = inf->Get_Det()->Get_Item(0);
  // Each row has a read, the parent to look at afterwards and the child that must then be last in
  // it. For a nested read that child is the outermost group created: reading impostoDevol/pDevol
  // is checked on det, where impostoDevol is the new last child.
  const struct {
    const char* caso;
    std::function<QString()> le;
    // A function too, called after the read. It returns a reference to an object reached through a
    // temporary pointer, so it relies on the note holding on to the objects of its groups.
    std::function<const xb::TXMLNode&()> pai;
    QString ultimo;
  } casos[] = {
    {"ide/dEmi of a 4.00 note", [&] { return inf->Get_Ide()->Get_DEmi(); },
     [&]() -> const xb::TXMLNode& { return *inf->Get_Ide(); }, QStringLiteral("dEmi")},
    {"ide/indPag", [&] { return inf->Get_Ide()->Get_IndPag(); }, [&]() -> const xb::TXMLNode& { return *inf->Get_Ide(); },
     QStringLiteral("indPag")},
    {"emit/CPF after CRT", [&] { return inf->Get_Emit()->Get_CPF(); },
     [&]() -> const xb::TXMLNode& { return *inf->Get_Emit(); }, QStringLiteral("CPF")},
    {"enderDest/xCpl", [&] { return inf->Get_Dest()->Get_EnderDest()->Get_XCpl(); },
     [&]() -> const xb::TXMLNode& { return *inf->Get_Dest()->Get_EnderDest(); }, QStringLiteral("xCpl")},
    {"impostoDevol of the item", [&] { return det->Get_ImpostoDevol()->Get_pDevol(); },
     [&]() -> const xb::TXMLNode& { return *det; }, QStringLiteral("impostoDevol")},
    {"comb/cProdANP", [&] { return det->Get_Prod()->Get_Comb()->Get_CProdANP(); },
     [&]() -> const xb::TXMLNode& { return *det->Get_Prod(); }, QStringLiteral("comb")},
    {"IPITrib/vIPI of an item without IPI", [&] { return det->Get_Imposto()->Get_IPI()->Get_IPITrib()->Get_vIPI(); },
     [&]() -> const xb::TXMLNode& { return *det->Get_Imposto(); }, QStringLiteral("IPI")},
    {"cana/safra", [&] { return inf->Get_Cana()->Get_safra(); }, [&]() -> const xb::TXMLNode& { return *inf; },
     QStringLiteral("cana")},
    {"infAdic/obsCont/xCampo", [&] { return inf->Get_InfAdic()->Get_obsCont()->Get_xCampo(); },
     [&]() -> const xb::TXMLNode& { return *inf; }, QStringLiteral("infAdic")},
  };
  // Rows share parents, so the order matters. After the first row the last child of ide is dEmi,
  // after the second it is indPag; each row is checked before the next one appends again.
  for (const auto& c : casos) {
    EXPECT_EQ(c.le(), QString()) << c.caso;
    // Taken after the first read and compared after the second: the first may add an element, the
    // second must find it and add none.
    const QStringList filhos = dbFilhos(c.pai());
    EXPECT_EQ(filhos.last(), c.ultimo) << c.caso;
    EXPECT_EQ(c.le(), QString()) << c.caso;
    EXPECT_EQ(dbFilhos(c.pai()), filhos) << c.caso << ": read again, nothing added";
  }
  // An attribute absent reads empty and is left present and empty.
  EXPECT_EQ(inf->Get_InfAdic()->Get_obsCont()->XML(), QStringLiteral("<obsCont xCampo=\"\"/>"));
  // A setter of an absent member appends it, not at the layout's place.
  det->Get_Prod()->Set_VDesc(QStringLiteral("1.50"));
  // By now prod also holds the comb created by a row of the table, and vDesc still goes behind it.
  EXPECT_EQ(dbFilhos(*det->Get_Prod()).last(), QStringLiteral("vDesc"));
  EXPECT_EQ(det->Get_Prod()->Get_VDesc(), QStringLiteral("1.50"));
  // A text accessor on an element with children fails.
  EXPECT_EQ(dbFalha([&] { inf->Get_Total()->Text(); }), QStringLiteral("Element does not contain a single text node"));
}

TEST_F(BindingDocumentoNFe, GruposUnicosAlcancamSoOPrimeiro)
{
  // Doubles each repeatable element: two autXML, two DI with two adi in the first, two obsCont.
  // The second ones carry other values, so reading the wrong occurrence shows up as a wrong text
  // and not as a lucky match.
  const QString xml = dbAmostraCom({
    {QStringLiteral("<det nItem=\"1\">"), QStringLiteral("<autXML><CNPJ>11111111000191</CNPJ></"
                                                         "autXML><autXML><CPF>12345678909</CPF></autXML><det nItem=\"1\">")},
    {QStringLiteral("<indTot>1</indTot>"), QStringLiteral("<indTot>1</indTot><DI><nDI>1</nDI><adi><nAdicao>1</"
                                                          "nAdicao></adi><adi><nAdicao>2</nAdicao></adi></DI>"
                                                          "<DI><nDI>2</nDI></DI>")},
    {QStringLiteral("</pag>"), QStringLiteral("</pag><infAdic><obsCont xCampo=\"A\"><xTexto>um</xTexto></obsCont>"
                                              "<obsCont xCampo=\"B\"><xTexto>dois</xTexto></obsCont></infAdic>")},
  });
  // The pointer to the note itself is dropped at the end of this statement. The rest of the test
  // works through infNFe alone, so a group in hand must be enough to keep its document in memory.
  const auto inf = carrega(xml)->Get_InfNFe();
  const auto prod = inf->Get_Det()->Get_Item(0)->Get_Prod();
  // Values such as nDI 2, nAdicao 2, "B" and "dois" belong to the second occurrences and must not
  // appear here.
  dbConfere({
    {"autXML", [&] { return inf->Get_AutXML()->Get_CNPJ(); }, QStringLiteral("11111111000191")},
    {"DI", [&] { return prod->Get_DI()->Get_NDI(); }, QStringLiteral("1")},
    {"adi", [&] { return prod->Get_DI()->Get_Adi()->Get_NAdicao(); }, QStringLiteral("1")},
    {"obsCont/xCampo", [&] { return inf->Get_InfAdic()->Get_obsCont()->Get_xCampo(); }, QStringLiteral("A")},
    {"obsCont/xTexto", [&] { return inf->Get_InfAdic()->Get_obsCont()->Get_xTexto(); }, QStringLiteral("um")},
  });
  // Writing through the first leaves the second as it was.
  inf->Get_AutXML()->Set_CPF(QStringLiteral("98765432100"));
  // The first autXML held a CNPJ and no CPF. Had the setter searched beyond the first group for a
  // CPF to overwrite, this exact piece of text would be gone.
  EXPECT_TRUE(inf->XML().contains(QStringLiteral("<autXML><CPF>12345678909</CPF></autXML>")));
}

TEST_F(BindingDocumentoNFe, ListasEmOrdemDoDocumento)
{
  // The two rastro elements have an xPed between them, and the middle NVE is empty: a list must
  // neither stop at a foreign sibling nor skip an item without text.
  const QString xml = dbAmostraCom({
    {QStringLiteral("<modFrete>9</modFrete>"), QStringLiteral("<modFrete>0</modFrete><veicTransp><placa>AAA1111</"
                                                              "placa><UF>RS</UF></veicTransp>"
                                                              "<reboque><placa>BBB2222</placa></"
                                                              "reboque><reboque><placa>CCC3333</placa></reboque>"
                                                              "<vol><qVol>1</qVol><lacres><nLacre>L1</nLacre></"
                                                              "lacres><lacres><nLacre>L2</nLacre></lacres></vol>"
                                                              "<vol><qVol>2</qVol></vol><vol><qVol>3</qVol></vol>")},
    {QStringLiteral("<NCM>64011000</NCM>"),
     QStringLiteral("<NCM>64011000</NCM><NVE>AA0001</NVE><NVE></NVE><NVE>AB0002</NVE>")},
    {QStringLiteral("<indTot>1</indTot>"), QStringLiteral("<indTot>1</indTot><rastro><nLote>L-1</nLote><dVal>2020-01-31</"
                                                          "dVal></rastro><xPed>P1</xPed>"
                                                          "<rastro><nLote>L-2</nLote><dVal>2021-02-28</dVal></rastro>")},
    {QStringLiteral("<dhSaiEnt>"), QStringLiteral("<NFref><refNFe>43180906929383000163550010000000251000010300</"
                                                  "refNFe></NFref>"
                                                  "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></"
                                                  "refECF></NFref><dhSaiEnt>")},
  });
  const auto inf = carrega(xml)->Get_InfNFe();
  const auto transp = inf->Get_Transp();
  const auto prod = inf->Get_Det()->Get_Item(0)->Get_Prod();
  const auto nfref = inf->Get_Ide()->Get_NFref();
  // The counts are plain numbers, taken while the table is being built, so they describe the note
  // before the reads and additions further down.
  const struct {
    const char* caso;
    int contagem;
    int esperada;
  } contagens[] = {
    {"reboque", transp->Get_reboque()->Count(), 2},
    {"vol", transp->Get_vol()->Count(), 3},
    {"lacres of the first vol", transp->Get_vol()->Get_Item(0)->Get_lacres()->Count(), 2},
    {"NVE", prod->Get_NVE()->Count(), 3},
    {"rastro, other children between", prod->Get_Rastro()->Count(), 2},
    {"NFref", nfref->Count(), 2},
    {"med, none", prod->Get_Med()->Count(), 0},
  };
  for (const auto& c : contagens) EXPECT_EQ(c.contagem, c.esperada) << c.caso;

  // The numbers in the labels are positions from 0: "reboque 1" is the second trailer, CCC3333.
  // The empty NVE keeps position 1, so AB0002 stays at 2 and does not move up.
  dbConfere({
    {"veicTransp is the tractor", [&] { return transp->Get_veicTransp()->Get_placa(); }, QStringLiteral("AAA1111")},
    {"reboque 1", [&] { return transp->Get_reboque()->Get_Item(1)->Get_placa(); }, QStringLiteral("CCC3333")},
    {"vol 2", [&] { return transp->Get_vol()->Get_Item(2)->Get_qVol(); }, QStringLiteral("3")},
    {"lacre 1", [&] { return transp->Get_vol()->Get_Item(0)->Get_lacres()->Get_Item(1)->Get_nLacre(); },
     QStringLiteral("L2")},
    {"NVE 0", [&] { return prod->Get_NVE()->Get_Item(0); }, QStringLiteral("AA0001")},
    {"NVE 1, empty text", [&] { return prod->Get_NVE()->Get_Item(1); }, QString()},
    {"NVE 2", [&] { return prod->Get_NVE()->Get_Item(2); }, QStringLiteral("AB0002")},
    {"rastro 1 nLote", [&] { return prod->Get_Rastro()->Get_Item(1)->Get_NLote(); }, QStringLiteral("L-2")},
    {"rastro 1 dVal", [&] { return prod->Get_Rastro()->Get_Item(1)->Get_DVal(); }, QStringLiteral("2021-02-28")},
    {"NFref 0 refNFe", [&] { return nfref->Get_Item(0)->Get_RefNFe(); },
     QStringLiteral("43180906929383000163550010000000251000010300")},
    {"NFref 1 nCOO", [&] { return nfref->Get_Item(1)->Get_RefECF()->Get_NCOO(); }, QStringLiteral("000123")},
  });

  // med has no items at all, so even position 0 is refused. Nothing is created to satisfy the
  // request, in contrast to single groups.
  EXPECT_EQ(dbFalha([&] { prod->Get_Med()->Get_Item(0); }), QStringLiteral("List index out of bounds (0)"));
  // The note has one det, which makes 1 the first position past the end. The message carries the
  // position asked for.
  EXPECT_EQ(dbFalha([&] { inf->Get_Det()->Get_Item(1); }), QStringLiteral("List index out of bounds (1)"));

  // Add places the new item after all the element holds: a det after total
  // and the groups behind it, a rastro after comb.
  const auto novo = inf->Get_Det()->Add();
  // Document order puts the new det behind total, away from the first one. The list still joins
  // both, because it picks children by name wherever they stand.
  EXPECT_EQ(dbFilhos(*inf).last(), QStringLiteral("det"));
  EXPECT_EQ(inf->Get_Det()->Count(), 2);
  // The object returned by Add is the one the list gives out later, so values set through either
  // are the same values.
  EXPECT_EQ(inf->Get_Det()->Get_Item(1).get(), novo.get());
  EXPECT_GT(dbFilhos(*inf).lastIndexOf(QStringLiteral("det")), dbFilhos(*inf).indexOf(QStringLiteral("total")));
  // Called only for its effect: comb does not exist yet and is appended here, so that the next Add
  // has something other than a rastro to go behind.
  prod->Get_Comb();
  prod->Get_Rastro()->Add()->Set_NLote(QStringLiteral("L-3"));
  EXPECT_EQ(dbFilhos(*prod).last(), QStringLiteral("rastro"));
  // L-1 and L-2 hold positions 0 and 1, so the added one is at 2.
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(2)->Get_NLote(), QStringLiteral("L-3"));
  // NVE is a list of plain texts: Add takes the text itself, where the lists of groups return a
  // new object to be filled.
  prod->Get_NVE()->Add(QStringLiteral("AC0003"));
  EXPECT_EQ(prod->Get_NVE()->Get_Item(3), QStringLiteral("AC0003"));
  // Insert counts every child of the host; past the last one there is no place.
  const int filhosProd = int(dbFilhos(*prod).size());
  // Valid positions run from 0 up to the number of children, the upper end included; one more is
  // refused. Here the number of elements serves as the limit, as the text has no comment inside
  // prod.
  EXPECT_EQ(dbFalha([&] { prod->Get_Rastro()->Insert(filhosProd + 1); }),
            QStringLiteral("List index out of bounds (%1)").arg(filhosProd + 1));
  EXPECT_EQ(dbFalha([&] { prod->Get_Rastro()->Insert(-2); }), QStringLiteral("List index out of bounds (-2)"));
  // Inserting at the number of children is the same as appending.
  prod->Get_Rastro()->Insert(filhosProd)->Set_NLote(QStringLiteral("L-4"));
  EXPECT_EQ(dbFilhos(*prod).last(), QStringLiteral("rastro"));
  // Position 0 is in front of cProd, which no Add could reach, since Add goes to the end.
  prod->Get_Rastro()->Insert(0)->Set_NLote(QStringLiteral("L-0"));
  EXPECT_EQ(dbFilhos(*prod).first(), QStringLiteral("rastro"));
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(0)->Get_NLote(), QStringLiteral("L-0"));
  // L-0, L-1, L-2, L-3 and L-4: two from the text, one from Add, two from Insert. The two refused
  // calls have left nothing behind.
  EXPECT_EQ(prod->Get_Rastro()->Count(), 5);
  // Delete counts items of the list, not children of prod as Insert does. From L-0 to L-4,
  // removing 0 leaves L-1 to L-4, and position 3 is then L-4.
  prod->Get_Rastro()->Delete(0);
  prod->Get_Rastro()->Delete(3);
  // Removing an item is seen by the list at once.
  prod->Get_Rastro()->Delete(0);
  // The last removal took L-1, so L-2 and L-3 are left and L-2 has moved up to position 0.
  EXPECT_EQ(prod->Get_Rastro()->Count(), 2);
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(0)->Get_NLote(), QStringLiteral("L-2"));
}

TEST_F(BindingDocumentoNFe, PosicoesIdAusenteETextosComoEscritos)
{
  // The edits below change the first match only, so those on prod and NCM fall on item 1 of the
  // three; that is the item taken further down.
  QString xml = dbAmostraComItens(3);
  // The blank in front of Id is part of the search text, so the tag closes directly after versao.
  xml = dbTroca(xml, QStringLiteral(" Id=\"NFe43180906929383000163550010000000261000010301\""), QString());
  xml = dbTroca(xml, QStringLiteral("<xNome>UMA RAZAO SOCIAL DE TESTE QUALQUER</xNome>"),
                QStringLiteral("<xNome>  UMA  RAZAO  </xNome>"));
  // Content made of blanks alone. It must survive the load although the blanks used for
  // indentation between elements are dropped.
  xml = dbTroca(xml, QStringLiteral("<xCpl>0</xCpl>"), QStringLiteral("<xCpl>   </xCpl>"));
  // A comment before the first child of prod is a child of its own.
  xml = dbTroca(xml, QStringLiteral("<prod>"), QStringLiteral("<prod><!-- item -->"));
  // A text item is an NVE child whatever its namespace.
  xml = dbTroca(xml, QStringLiteral("<NCM>64011000</NCM>"),
                QStringLiteral("<NCM>64011000</NCM><NVE>AA0001</NVE><n:NVE xmlns:n=\"urn:outro\">AB0002</n:NVE>"));
  const auto inf = carrega(xml)->Get_InfNFe();

  // The attribute absent reads empty and is left present and empty.
  EXPECT_EQ(inf->Get_Id(), QString());
  // Depends on the read just above, which is what added the empty Id. It stands behind versao
  // because new attributes go to the end, as elements do.
  EXPECT_TRUE(inf->XML().startsWith(QStringLiteral("<infNFe versao=\"4.00\" Id=\"\">"))) << inf->XML().left(60).toStdString();
  dbConfere({
    {"blanks inside the text", [&] { return inf->Get_Emit()->Get_XNome(); }, QStringLiteral("  UMA  RAZAO  ")},
    {"leading zeros", [&] { return inf->Get_Ide()->Get_CNF(); }, QStringLiteral("00001030")},
    {"blanks only", [&] { return inf->Get_Emit()->Get_EnderEmit()->Get_XCpl(); }, QStringLiteral("   ")},
    {"0.00", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vICMS(); }, QStringLiteral("0.00")},
    {"det 2 of 3", [&] { return inf->Get_Det()->Get_Item(2)->Get_NItem(); }, QStringLiteral("3")},
  });
  // The three items in document order; a fourth goes after all infNFe holds.
  const auto dets = inf->Get_Det();
  // Fatal, because the loop that follows asks for three positions.
  ASSERT_EQ(dets->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dets->Get_Item(i)->Get_NItem(), QString::number(i + 1));
  // The caller sets the number; the item is created first and filled afterwards.
  dets->Add()->Set_NItem(QStringLiteral("4"));
  EXPECT_EQ(dets->Count(), 4);
  EXPECT_EQ(dbFilhos(*inf).last(), QStringLiteral("det"));
  // Together with the check above: the original items stay before total, and only the added one is
  // behind it.
  EXPECT_GT(dbFilhos(*inf).lastIndexOf(QStringLiteral("det")), dbFilhos(*inf).indexOf(QStringLiteral("total")));

  const auto prod = dets->Get_Item(0)->Get_Prod();
  // Two NVE elements, one in the note's namespace and one in urn:outro, and both are counted.
  ASSERT_EQ(prod->Get_NVE()->Count(), 2);
  EXPECT_EQ(prod->Get_NVE()->Get_Item(1), QStringLiteral("AB0002"));

  // Insert positions count every child node of prod: the comment is at 0,
  // cProd at 1; the blanks of the indentation are not kept.
  prod->Get_Rastro()->Insert(1)->Set_NLote(QStringLiteral("L-1"));
  // Read through libxml directly, since dbFilhos leaves comments out and could not show what
  // stands at position 0.
  const xmlNodePtr primeiro = prod->DOMNode()->children;
  ASSERT_NE(primeiro, nullptr);
  // The insertion at 1 left the comment where it was, and cProd moved from 1 to 2.
  EXPECT_EQ(primeiro->type, XML_COMMENT_NODE);
  ASSERT_NE(primeiro->next, nullptr);
  EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(primeiro->next->name)), QStringLiteral("rastro"));
  EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(primeiro->next->next->name)), QStringLiteral("cProd"));
  // Counts nodes of every type. With the comment this is one more than the elements dbFilhos
  // lists, and it is this larger number that limits Insert.
  int nos = 0;
  for (xmlNodePtr c = prod->DOMNode()->children; c; c = c->next) ++nos;
  EXPECT_EQ(dbFalha([&] { prod->Get_Rastro()->Insert(nos + 1); }), QStringLiteral("List index out of bounds (%1)").arg(nos + 1));
  // The end position in node terms. Had the number of elements been used, the new rastro would
  // have landed one place before the end.
  prod->Get_Rastro()->Insert(nos)->Set_NLote(QStringLiteral("L-2"));
  EXPECT_EQ(dbFilhos(*prod).last(), QStringLiteral("rastro"));
  EXPECT_EQ(prod->Get_Rastro()->Count(), 2);
  // L-1 was put near the front and L-2 at the end, so document order and order of creation agree
  // here.
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(1)->Get_NLote(), QStringLiteral("L-2"));
}

// ------------------------------------------------------------ layouts

TEST_F(BindingDocumentoNFe, MembrosDo310AoLadoDos400)
{
  // Turns the sample into a 3.10 note step by step: the version, indPag inside ide, dEmi in place
  // of dhEmi, and an IPI that carries clEnq.
  QString xml310 = dbAmostra();
  xml310 = dbTroca(xml310, QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""));
  xml310 = dbTroca(xml310, QStringLiteral("<mod>55</mod>"), QStringLiteral("<indPag>1</indPag><mod>55</mod>"));
  xml310 =
    dbTroca(xml310, QStringLiteral("<dhEmi>2018-09-25T00:00:00-03:00</dhEmi>"), QStringLiteral("<dEmi>2014-09-25</dEmi>"));
  xml310 = dbTroca(xml310, QStringLiteral("<PIS>"),
                   QStringLiteral("<IPI><clEnq>00001</clEnq><cEnq>999</"
                                  "cEnq><IPINT><CST>53</CST></IPINT></IPI><PIS>"));
  // No layout is chosen anywhere: the same LoadNFe and the same classes serve both versions, and
  // the version is just an attribute that can be read.
  const auto inf310 = carrega(xml310)->Get_InfNFe();
  const auto ipi = inf310->Get_Det()->Get_Item(0)->Get_Imposto()->Get_IPI();
  EXPECT_EQ(inf310->Get_Versao(), QStringLiteral("3.10"));
  EXPECT_EQ(inf310->Get_Ide()->Get_DEmi(), QStringLiteral("2014-09-25"));
  EXPECT_EQ(inf310->Get_Ide()->Get_IndPag(), QStringLiteral("1"));
  // The other direction of the mix: a member of 4.00 asked of a 3.10 note reads as empty instead
  // of failing.
  EXPECT_EQ(inf310->Get_Ide()->Get_DhEmi(), QString());
  EXPECT_EQ(ipi->Get_clEnq(), QStringLiteral("00001"));
  EXPECT_EQ(ipi->Get_IPINT()->Get_CST(), QStringLiteral("53"));
  // The item has the untaxed IPINT. Its taxed counterpart can still be asked for, so a caller need
  // not find out first which of the two is there.
  EXPECT_EQ(ipi->Get_IPITrib()->Get_pIPI(), QString());

  // 4.00 elements without accessor stay as written; the others read as usual.
  QString xml400 = dbAmostra();
  // Puts elements without accessor, descANP and encerrante, between and behind others that have
  // one, to see that they neither disturb the reads nor get lost.
  xml400 = dbTroca(xml400, QStringLiteral("</prod>"),
                   QStringLiteral("<comb><cProdANP>210203001</cProdANP><descANP>GLP</"
                                  "descANP><UFCons>RS</UFCons>"
                                  "<encerrante><nBico>1</nBico></encerrante></comb></prod>"));
  xml400 = dbTroca(xml400, QStringLiteral("</imposto>"),
                   QStringLiteral("</imposto><impostoDevol><pDevol>100.00</"
                                  "pDevol><IPI><vIPIDevol>5.00</vIPIDevol></IPI></impostoDevol>"));
  const auto nfe = carrega(xml400);
  const auto inf = nfe->Get_InfNFe();
  const auto det = inf->Get_Det()->Get_Item(0);
  // Snapshots taken before the reads. The members read between here and the comparison are all
  // present in the text, so not a single character may change.
  const QString antesProd = det->Get_Prod()->XML();
  const QString antesTot = inf->Get_Total()->Get_ICMSTot()->XML();
  EXPECT_EQ(det->Get_Prod()->Get_NCM(), QStringLiteral("64011000"));
  EXPECT_EQ(det->Get_Prod()->Get_CFOP(), QStringLiteral("6101"));
  EXPECT_EQ(det->Get_Prod()->Get_Comb()->Get_UFCons(), QStringLiteral("RS"));
  EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->Get_vST(), QStringLiteral("0.00"));
  EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->Get_vTotTrib(), QStringLiteral("0.00"));
  // Would fail if a getter missed an element that is there and appended an empty one.
  EXPECT_EQ(det->Get_Prod()->XML(), antesProd);
  EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->XML(), antesTot);
  // Makes the comparison above meaningful: the snapshots did hold these elements and were not
  // equal merely because both lacked them.
  EXPECT_TRUE(antesProd.contains(QStringLiteral("<CEST>1234567</CEST>")));
  EXPECT_TRUE(antesTot.contains(QStringLiteral("<vFCP>0.00</vFCP>")));
  EXPECT_TRUE(antesTot.contains(QStringLiteral("<vIPIDevol>0.00</vIPIDevol>")));
  // A 3.10 member read on a 4.00 group is the only change.
  EXPECT_EQ(det->Get_Prod()->Get_Comb()->Get_PMixGN(), QString());
  // The four children written in the text keep their order, encerrante included, and the one that
  // was read and not found is behind them.
  EXPECT_EQ(dbFilhos(*det->Get_Prod()->Get_Comb()),
            (QStringList{QStringLiteral("cProdANP"), QStringLiteral("descANP"), QStringLiteral("UFCons"),
                         QStringLiteral("encerrante"), QStringLiteral("pMixGN")}));
  // The IPI of the returned goods has its own class beside the item's IPI.
  EXPECT_EQ(det->Get_ImpostoDevol()->Get_pDevol(), QStringLiteral("100.00"));
  EXPECT_EQ(det->Get_ImpostoDevol()->Get_IPI()->Get_vIPIDevol(), QStringLiteral("5.00"));
  // Checked by the compiler: if the two interfaces were ever merged into one, this file would no
  // longer build.
  static_assert(!std::is_same_v<nx::IXMLIPI, nx::IXMLTIpi>);
}

TEST_F(BindingDocumentoNFe, NotaDeNovecentosENoventaItensCarrega)
{
  // The text is the sample's one item copied 990 times, so the items differ only in their number.
  const auto inf = carrega(dbAmostraComItens(990))->Get_InfNFe();
  ASSERT_EQ(inf->Get_Det()->Count(), 990);
  EXPECT_EQ(inf->Get_Det()->Get_Item(989)->Get_NItem(), QStringLiteral("990"));
  // A position in the middle, whose product value is the 500.00 of the sample because it is a copy
  // of its item.
  EXPECT_EQ(inf->Get_Det()->Get_Item(500)->Get_Prod()->Get_VProd(), QStringLiteral("500.00"));
}


// ------------------------------------------------------------ the 4.00 schema

// The NF-e 4.00 layout schema, walked by element paths from TNFe.
const QString kDbEsquema = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4/leiauteNFe_v4.00.xsd");

// Holds the parsed schema and one XPath context on it. The nodes its methods pass around belong to
// the document and are valid as long as this object lives. The current node of the context is
// shared by all queries, so each query sets it first.
class TDbLeiaute {
public:
  TDbLeiaute()
  {
    // NONET keeps libxml from fetching anything over the network. The schema is read as an
    // ordinary XML document: files it includes are not loaded, so a type defined in one of them is
    // not found by tipoDe.
    m_doc = xmlReadFile(QFile::encodeName(kDbEsquema).constData(), nullptr, XML_PARSE_NONET);
    // Leaves m_ctx null, which is how carregado reports the failure.
    if (!m_doc) return;
    m_ctx = xmlXPathNewContext(m_doc);
    // XPath 1.0 has no default namespace, so without this prefix the expressions below could not
    // name any element of the schema.
    xmlXPathRegisterNs(m_ctx, BAD_CAST "xs", BAD_CAST "http://www.w3.org/2001/XMLSchema");
  }
  ~TDbLeiaute()
  {
    // The context refers to the document and goes first.
    if (m_ctx) xmlXPathFreeContext(m_ctx);
    if (m_doc) xmlFreeDoc(m_doc);
  }
  // Both pointers are owned; a copy would free them a second time.
  TDbLeiaute(const TDbLeiaute&) = delete;
  TDbLeiaute& operator=(const TDbLeiaute&) = delete;
  // To be asked before membros, whose queries use the context without testing it.
  bool carregado() const { return m_ctx != nullptr; }

  // The names of the child elements and ("@"-prefixed) attributes of the
  // element at that path ("infNFe/total/ICMSTot"), in schema order; choices
  // and sequences flattened. Empty when the path is not in the schema.
  QStringList membros(const QString& caminho)
  {
    // Starts from the named type, which lies in no element: its depth is 0, and infNFe is an
    // element with 0 ancestors of that kind.
    xmlNodePtr escopo = tipoDe(QStringLiteral("TNFe"));
    for (const QString& passo : caminho.split(u'/')) {
      if (!escopo) return {};
      // The depth test keeps the search to direct children, however many choices and sequences lie
      // between. For infNFe/total/ICMSTot the depths asked for are 0, 1 and 2. Without it, a name
      // that also occurs deeper inside, such as a CNPJ, could match in the wrong group.
      const QList<xmlNodePtr> achados = nos(escopo,
                                            QStringLiteral(".//xs:element[@name='%1'][count(ancestor::xs:element)=%2]")
                                              .arg(passo)
                                              .arg(profundidade(escopo)));
      // A name can appear more than once in the branches of a choice; the first one is followed. A
      // step not found gives a null scope, which ends the walk with an empty list.
      escopo = achados.isEmpty() ? nullptr : escopoDoElemento(achados.first());
    }
    if (!escopo) return {};
    // Computed again for the last scope: it falls back to 0 when the final step led into a named
    // type.
    const QString nivel = QString::number(profundidade(escopo));
    QStringList r;
    for (xmlNodePtr n : nos(escopo, QStringLiteral(".//xs:element[count(ancestor::xs:element)=%1]").arg(nivel)))
      r << propriedade(n, "name");
    for (xmlNodePtr n : nos(escopo, QStringLiteral(".//xs:attribute[count(ancestor::xs:element)=%1]").arg(nivel)))
      r << u'@' + propriedade(n, "name");
    return r;
  }

private:
  static QString propriedade(xmlNodePtr n, const char* nome)
  {
    // xmlGetProp returns a copy that has to be freed, or null when the attribute is absent. Null
    // becomes an empty text, which escopoDoElemento relies on to tell an anonymous type.
    xmlChar* v = xmlGetProp(n, BAD_CAST nome);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return r;
  }
  QList<xmlNodePtr> nos(xmlNodePtr contexto, const QString& expressao)
  {
    QList<xmlNodePtr> r;
    // Expressions that begin with a dot are relative to this node. It has to be set here and not
    // by the caller, because profundidade moves it while the expression is still being put
    // together.
    m_ctx->node = contexto;
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST expressao.toUtf8().constData(), m_ctx);
    if (o && o->nodesetval)
      for (int i = 0; i < o->nodesetval->nodeNr; ++i) r << o->nodesetval->nodeTab[i];
    // Frees the result and its table of pointers, not the nodes, which stay with the document.
    // Null is accepted.
    xmlXPathFreeObject(o);
    return r;
  }
  // Number of xs:element from the root down to the node, the node included. A child of it has
  // exactly this many element ancestors, which is the number membros compares with.
  int profundidade(xmlNodePtr n)
  {
    m_ctx->node = n;
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST "count(ancestor-or-self::xs:element)", m_ctx);
    const int r = o ? int(xmlXPathCastToNumber(o)) : 0;
    xmlXPathFreeObject(o);
    return r;
  }
  xmlNodePtr tipoDe(const QString& nome)
  {
    // An absolute path, so the context node only has to belong to the document. Simple types are
    // not matched: a path that ends in a plain value with such a named type gives no scope and so
    // an empty list.
    const QList<xmlNodePtr> t =
      nos(xmlDocGetRootElement(m_doc), QStringLiteral("/xs:schema/xs:complexType[@name='%1']").arg(nome));
    return t.isEmpty() ? nullptr : t.first();
  }
  // A named type stands for the element that has it; an anonymous one is
  // walked from the element itself.
  xmlNodePtr escopoDoElemento(xmlNodePtr elemento)
  {
    // The type may carry a prefix; the part behind the last colon is its name in the schema, and a
    // name without a colon stays whole.
    const QString tipo = propriedade(elemento, "type");
    return tipo.isEmpty() ? elemento : tipoDe(tipo.section(u':', -1));
  }

  xmlDocPtr m_doc = nullptr;
  xmlXPathContextPtr m_ctx = nullptr;
};

// The members of a class of the document's table, in table order: its
// child elements, then its ("@"-prefixed) attributes.
QStringList dbMembrosDaClasse(const char* classe)
{
  // Two lists, so that attributes come last whatever their place in the table. TDbLeiaute::membros
  // orders its result the same way, and dbDiferencas compares the two by order.
  QStringList elementos, atributos;
  for (const auto& m : nx::MembrosDaTabela())
    if (m.membro && qstrcmp(m.classe, classe) == 0) {
      if (qstrcmp(m.tipo, "ATRIBUTO") == 0)
        atributos << u'@' + QString::fromLatin1(m.membro);
      else
        elementos << QString::fromLatin1(m.membro);
    }
  return elementos + atributos;
}

// "+x" for each schema member the class lacks (schema order), "-x" for each
// member the schema lacks (table order), "ordem" when the shared members are
// in another order; "sem esquema" when the path is not in the schema.
QString dbDiferencas(const QStringList& esquema, const QStringList& tabela)
{
  // Reported apart, since otherwise a misspelt path would look like a class whose members are all
  // superfluous.
  if (esquema.isEmpty()) return QStringLiteral("sem esquema");
  QStringList d, comunsEsquema, comunsTabela;
  // One pass splits the schema names in two: shared ones are collected for the order check, the
  // others go to the result with a plus sign.
  for (const QString& n : esquema) (tabela.contains(n) ? comunsEsquema : d) << (tabela.contains(n) ? n : u'+' + n);
  for (const QString& n : tabela)
    if (esquema.contains(n))
      comunsTabela << n;
    else
      d << u'-' + n;
  // Both lists now hold the same names, so they can differ only in order. Schema a b c against
  // table b a x gives "+c -x ordem".
  if (comunsEsquema != comunsTabela) d << QStringLiteral("ordem");
  // Two equal lists give an empty text, which the table of the next test uses for a class without
  // differences.
  return d.join(u' ');
}

TEST_F(BindingDocumentoNFe, ClassesSeguemOLeiaute400ComAsDiferencasConhecidas)
{
  TDbLeiaute leiaute;
  // Fatal, because without the schema the queries would run on a null context.
  ASSERT_TRUE(leiaute.carregado());
  // Differences that several groups share. They are compared as exact text, so the names must
  // stand in schema order with one blank between them.
  const QString fcpSt = QStringLiteral("+vBCFCPST +pFCPST +vFCPST");
  const QString stRetido =
    QStringLiteral("+pST +vICMSSubstituto +vBCFCPSTRet +pFCPSTRet +vFCPSTRet +pRedBCEfet +vBCEfet "
                   "+pICMSEfet +vICMSEfet");
  // The schema carried is a later revision than the layout the classes
  // follow: the relief deduction indicator, the reduced-base benefit code
  // and the payment date, payer and terminal elements are in it as well,
  // without accessor like the other elements of 4.00 named here.
  const QString deduz = QStringLiteral(" +indDeduzDeson");
  // Used for both ICMS70 and ICMS90, which differ from the schema in the same way.
  const QString cst70 =
    QStringLiteral("+vBCFCP +pFCP +vFCP +vBCFCPST +pFCPST +vFCPST +indDeduzDeson +vICMSSTDeson +motDesICMSST");
  // Ends in a slash so that a group name can be added to it; the row for ICMS itself cuts the
  // slash off again.
  const QString icms = QStringLiteral("infNFe/det/imposto/ICMS/");
  const QString imposto = QStringLiteral("infNFe/det/imposto/");
  // Each row ties a class of the table to an element path and states the full difference, so a
  // member added on either side fails the test until its row is changed. TVeiculo appears twice,
  // because veicTransp and reboque share one class.
  const struct {
    const char* classe;
    QString caminho;
    QString diferencas;
  } casos[] = {
    // Groups after the items.
    {"Total", QStringLiteral("infNFe/total"), QString()},
    {"ICMSTot", QStringLiteral("infNFe/total/ICMSTot"),
     QStringLiteral("+vFCP +vFCPST +vFCPSTRet +qBCMono +vICMSMono +qBCMonoReten +vICMSMonoReten +vIPIDevol")},
    {"ISSQNtot", QStringLiteral("infNFe/total/ISSQNtot"), QString()},
    {"RetTrib", QStringLiteral("infNFe/total/retTrib"), QString()},
    {"Transp", QStringLiteral("infNFe/transp"), QString()},
    {"Transporta", QStringLiteral("infNFe/transp/transporta"), QString()},
    {"RetTransp", QStringLiteral("infNFe/transp/retTransp"), QString()},
    {"TVeiculo", QStringLiteral("infNFe/transp/veicTransp"), QString()},
    {"TVeiculo", QStringLiteral("infNFe/transp/reboque"), QString()},
    {"Vol", QStringLiteral("infNFe/transp/vol"), QString()},
    {"Lacres", QStringLiteral("infNFe/transp/vol/lacres"), QString()},
    {"Cobr", QStringLiteral("infNFe/cobr"), QString()},
    {"Fat", QStringLiteral("infNFe/cobr/fat"), QString()},
    {"Dup", QStringLiteral("infNFe/cobr/dup"), QString()},
    {"Pag", QStringLiteral("infNFe/pag"), QString()},
    {"DetPag", QStringLiteral("infNFe/pag/detPag"), QStringLiteral("+indPag +dPag +CNPJPag +UFPag")},
    {"Card", QStringLiteral("infNFe/pag/detPag/card"), QStringLiteral("+tpIntegra +CNPJReceb +idTermPag")},
    {"InfAdic", QStringLiteral("infNFe/infAdic"), QString()},
    {"ObsCont", QStringLiteral("infNFe/infAdic/obsCont"), QString()},
    {"ObsFisco", QStringLiteral("infNFe/infAdic/obsFisco"), QString()},
    {"ProcRef", QStringLiteral("infNFe/infAdic/procRef"), QStringLiteral("+tpAto")},
    {"Exporta", QStringLiteral("infNFe/exporta"), QString()},
    {"Compra", QStringLiteral("infNFe/compra"), QString()},
    {"Cana", QStringLiteral("infNFe/cana"), QString()},
    {"ForDia", QStringLiteral("infNFe/cana/forDia"), QString()},
    {"Deduc", QStringLiteral("infNFe/cana/deduc"), QString()},
    // The ICMS alternatives.
    {"ICMS", icms.chopped(1), QStringLiteral("+ICMS02 +ICMS15 +ICMS53")},
    {"ICMS00", icms + QLatin1String("ICMS00"), QStringLiteral("+pFCP +vFCP")},
    {"ICMS10", icms + QLatin1String("ICMS10"),
     QStringLiteral("+vBCFCP +pFCP +vFCP ") + fcpSt + QLatin1String(" +vICMSSTDeson +motDesICMSST")},
    {"ICMS20", icms + QLatin1String("ICMS20"), QStringLiteral("+vBCFCP +pFCP +vFCP") + deduz},
    {"ICMS30", icms + QLatin1String("ICMS30"), fcpSt + deduz},
    {"ICMS40", icms + QLatin1String("ICMS40"), deduz.trimmed()},
    {"ICMS51", icms + QLatin1String("ICMS51"),
     QStringLiteral("+cBenefRBC +vBCFCP +pFCP +vFCP +pFCPDif +vFCPDif +vFCPEfet")},
    {"ICMS60", icms + QLatin1String("ICMS60"), stRetido},
    {"ICMS61", icms + QLatin1String("ICMS61"), QString()},
    {"ICMS70", icms + QLatin1String("ICMS70"), cst70},
    {"ICMS90", icms + QLatin1String("ICMS90"), cst70},
    {"ICMSPart", icms + QLatin1String("ICMSPart"), fcpSt},
    {"ICMSST", icms + QLatin1String("ICMSST"), stRetido},
    {"ICMSSN101", icms + QLatin1String("ICMSSN101"), QString()},
    {"ICMSSN102", icms + QLatin1String("ICMSSN102"), QString()},
    {"ICMSSN201", icms + QLatin1String("ICMSSN201"), fcpSt},
    {"ICMSSN202", icms + QLatin1String("ICMSSN202"), fcpSt},
    {"ICMSSN500", icms + QLatin1String("ICMSSN500"), stRetido},
    {"ICMSSN900", icms + QLatin1String("ICMSSN900"), fcpSt},
    // The other taxes and the returned goods.
    {"TIpi", imposto + QLatin1String("IPI"), QStringLiteral("-clEnq")},
    {"IPITrib", imposto + QLatin1String("IPI/IPITrib"), QString()},
    {"IPINT", imposto + QLatin1String("IPI/IPINT"), QString()},
    {"II", imposto + QLatin1String("II"), QString()},
    {"ISSQN", imposto + QLatin1String("ISSQN"), QString()},
    {"PIS", imposto + QLatin1String("PIS"), QString()},
    {"PISAliq", imposto + QLatin1String("PIS/PISAliq"), QString()},
    {"PISQtde", imposto + QLatin1String("PIS/PISQtde"), QString()},
    {"PISNT", imposto + QLatin1String("PIS/PISNT"), QString()},
    {"PISOutr", imposto + QLatin1String("PIS/PISOutr"), QString()},
    {"PISST", imposto + QLatin1String("PISST"), QStringLiteral("+indSomaPISST")},
    {"COFINS", imposto + QLatin1String("COFINS"), QString()},
    {"COFINSAliq", imposto + QLatin1String("COFINS/COFINSAliq"), QString()},
    {"COFINSQtde", imposto + QLatin1String("COFINS/COFINSQtde"), QString()},
    {"COFINSNT", imposto + QLatin1String("COFINS/COFINSNT"), QString()},
    {"COFINSOutr", imposto + QLatin1String("COFINS/COFINSOutr"), QString()},
    {"COFINSST", imposto + QLatin1String("COFINSST"), QStringLiteral("+indSomaCOFINSST")},
    {"ICMSUFDest", imposto + QLatin1String("ICMSUFDest"), QStringLiteral("+vBCFCPUFDest")},
    {"ImpostoDevol", QStringLiteral("infNFe/det/impostoDevol"), QString()},
    {"IPI", QStringLiteral("infNFe/det/impostoDevol/IPI"), QString()},
  };
  for (const auto& c : casos) {
    const QStringList tabela = dbMembrosDaClasse(c.classe);
    // Stops at a class name the table does not know; otherwise each schema member would be listed
    // as lacking and hide the real cause.
    ASSERT_FALSE(tabela.isEmpty()) << c.classe;
    EXPECT_EQ(dbDiferencas(leiaute.membros(c.caminho), tabela), c.diferencas)
      << c.classe << " at " << c.caminho.toStdString();
  }
}

// ------------------------------------------------------------ item taxes and closing groups

TEST_F(BindingDocumentoNFe, GruposDepoisDosItensLidosComoEscritos)
{
  const auto inf =
    carrega(
      dbAmostraCom({
        {QStringLiteral("<modFrete>9</modFrete>"),
         QStringLiteral("<modFrete>0</modFrete><transporta><CPF>12345678909</CPF><UF>RS</UF></transporta>"
                        "<vol><qVol>4</qVol><pesoB>12.500</pesoB><lacres><nLacre>L1</nLacre></lacres>"
                        "<lacres><nLacre>L2</nLacre></lacres><lacres><nLacre>L3</nLacre></lacres>"
                        "<lacres><nLacre>L4</nLacre></lacres></vol>")},
        {QStringLiteral("<tPag>01</tPag>"), QStringLiteral("<indPag>1</indPag><tPag>99</tPag><xPag>Permuta</xPag>")},
        {QStringLiteral("</pag>"),
         QStringLiteral("</pag><infAdic><infCpl>Obs</infCpl><procRef><nProc>77</nProc>"
                        "<indProc>0</indProc><tpAto>08</tpAto></procRef></infAdic>"
                        "<exporta><UFSaidaPais>RS</UFSaidaPais></exporta>"
                        "<compra><xPed>PED-9</xPed></compra>")},
      }))
      ->Get_InfNFe();
  const auto vol = inf->Get_Transp()->Get_vol()->Get_Item(0);
  const auto detPag = inf->Get_Pag()->Get_detPag()->Get_Item(0);
  // Taken before the members are read, to be compared with the same group afterwards.
  const QString antesDetPag = detPag->XML();
  EXPECT_EQ(vol->Get_lacres()->Count(), 4);
  // All members read here are present in the text. The elements without accessor, indPag and
  // tpAto, stand right beside some of them and must not shift what is found.
  dbConfere({
    {"ICMSTot/vNF as written", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vNF(); }, QStringLiteral("500.00")},
    {"ICMSTot/vProd", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vProd(); }, QStringLiteral("500.00")},
    {"ICMSTot/vIPI beside vIPIDevol", [&] { return inf->Get_Total()->Get_ICMSTot()->Get_vIPI(); },
     QStringLiteral("0.00")},
    {"transporta/CPF", [&] { return inf->Get_Transp()->Get_transporta()->Get_CPF(); }, QStringLiteral("12345678909")},
    {"vol/pesoB", [&] { return vol->Get_pesoB(); }, QStringLiteral("12.500")},
    {"lacres 0", [&] { return vol->Get_lacres()->Get_Item(0)->Get_nLacre(); }, QStringLiteral("L1")},
    {"lacres 3", [&] { return vol->Get_lacres()->Get_Item(3)->Get_nLacre(); }, QStringLiteral("L4")},
    {"detPag/tPag after indPag", [&] { return detPag->Get_tPag(); }, QStringLiteral("99")},
    {"detPag/xPag", [&] { return detPag->Get_xPag(); }, QStringLiteral("Permuta")},
    {"detPag/vPag", [&] { return detPag->Get_vPag(); }, QStringLiteral("500.00")},
    {"infAdic/infCpl", [&] { return inf->Get_InfAdic()->Get_infCpl(); }, QStringLiteral("Obs")},
    {"procRef/nProc", [&] { return inf->Get_InfAdic()->Get_procRef()->Get_nProc(); }, QStringLiteral("77")},
    {"procRef/indProc", [&] { return inf->Get_InfAdic()->Get_procRef()->Get_indProc(); }, QStringLiteral("0")},
    {"exporta/UFSaidaPais", [&] { return inf->Get_Exporta()->Get_UFSaidaPais(); }, QStringLiteral("RS")},
    {"compra/xPed", [&] { return inf->Get_Compra()->Get_xPed(); }, QStringLiteral("PED-9")},
  });
  // indPag has no accessor and is left where it was.
  EXPECT_EQ(detPag->XML(), antesDetPag);
  EXPECT_EQ(dbFilhos(*detPag).first(), QStringLiteral("indPag"));

  // A note without billing, card or sugar cane: empty groups of their
  // classes, appended to their parents, with empty lists.
  const auto semCobranca = carrega(dbAmostraCom({{dbAmostra().mid(dbAmostra().indexOf(QStringLiteral("<cobr>")),
                                                                  dbAmostra().indexOf(QStringLiteral("</cobr>")) + 7 -
                                                                    dbAmostra().indexOf(QStringLiteral("<cobr>"))),
                                                  QString()}}))
                             ->Get_InfNFe();
  // The text was cut from <cobr> through </cobr>, whose 7 characters are the 7 added in the cut,
  // so this call has to create the group.
  const auto cobr = semCobranca->Get_Cobr();
  EXPECT_EQ(cobr->Get_dup()->Count(), 0);
  EXPECT_EQ(cobr->Get_fat()->Get_nFat(), QString());
  // Has to come before the reads of cana below, which append a further group to infNFe and would
  // take the last place from cobr.
  EXPECT_EQ(dbFilhos(*semCobranca).last(), QStringLiteral("cobr"));
  // Shows the two kinds of member side by side: asking dup for its count left no element, reading
  // through fat created one.
  EXPECT_EQ(dbFilhos(*cobr), QStringList{QStringLiteral("fat")});
  // detPag exists in the sample; card is made inside it by this read.
  EXPECT_EQ(semCobranca->Get_Pag()->Get_detPag()->Get_Item(0)->Get_card()->Get_tBand(), QString());
  EXPECT_EQ(semCobranca->Get_Cana()->Get_forDia()->Count(), 0);
  EXPECT_EQ(semCobranca->Get_Cana()->Get_deduc()->Get_vDed(), QString());
}

// Each alternative of ICMS with its code element ("CST" or "CSOSN").
#define DB_GRUPO(G, CODIGO) \
  {#G, [](const nx::IXMLICMS& i) { \
     const auto g = i->Get_##G(); \
     return g->Get_orig() + u'|' + g->Get_##CODIGO(); \
   }}

TEST_F(BindingDocumentoNFe, AlternativasDoICMSLidasComoEscritas)
{
  // One row per ICMS class, read by the same steps: orig, a bar, then the code. The order of the
  // rows is also the order in which the loop below creates the empty groups.
  const struct {
    const char* grupo;
    std::function<QString(const nx::IXMLICMS&)> le; // "orig|code"
  } alternativas[] = {
    DB_GRUPO(ICMS00, CST),      DB_GRUPO(ICMS10, CST),      DB_GRUPO(ICMS20, CST),      DB_GRUPO(ICMS30, CST),
    DB_GRUPO(ICMS40, CST),      DB_GRUPO(ICMS51, CST),      DB_GRUPO(ICMS60, CST),      DB_GRUPO(ICMS61, CST),
    DB_GRUPO(ICMS70, CST),      DB_GRUPO(ICMS90, CST),      DB_GRUPO(ICMSPart, CST),    DB_GRUPO(ICMSST, CST),
    DB_GRUPO(ICMSSN101, CSOSN), DB_GRUPO(ICMSSN102, CSOSN), DB_GRUPO(ICMSSN201, CSOSN), DB_GRUPO(ICMSSN202, CSOSN),
    DB_GRUPO(ICMSSN500, CSOSN), DB_GRUPO(ICMSSN900, CSOSN),
  };
  const QString grupoDaAmostra = QStringLiteral("<ICMSSN202>");
  const QString fimDaAmostra = QStringLiteral("</ICMSSN202>");
  // The whole ICMSSN202 element of the sample with both its tags, so that each case replaces it
  // and leaves its own group as the only child of ICMS.
  const QString trecho =
    dbAmostra().mid(dbAmostra().indexOf(grupoDaAmostra),
                    dbAmostra().indexOf(fimDaAmostra) + fimDaAmostra.size() - dbAmostra().indexOf(grupoDaAmostra));
  const struct {
    const char* caso;
    QString icms;       // what the item's ICMS holds
    // Null for groups that have no class of their own; then all the alternatives must read as
    // empty.
    const char* lido;   // the alternative that reads it (null: none)
    QString origCodigo; // what that one reads
  } casos[] = {
    {"ICMS00 with the FCP of 4.00 and a CST the group does not allow",
     QStringLiteral("<ICMS00><orig>0</orig><CST>41</CST><modBC>3</modBC><vBC>100.50</vBC><pICMS>18.0000</pICMS>"
                    "<vICMS>18.09</vICMS><pFCP>2.0000</pFCP><vFCP>2.01</vFCP></ICMS00>"),
     "ICMS00", QStringLiteral("0|41")},
    {"ICMS90 with CST 00 kept with its zeros", QStringLiteral("<ICMS90><orig>2</orig><CST>00</CST></ICMS90>"), "ICMS90",
     QStringLiteral("2|00")},
    {"ICMS61 of 4.00",
     QStringLiteral("<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>10.0000</qBCMonoRet>"
                    "<adRemICMSRet>1.2300</adRemICMSRet><vICMSMonoRet>12.30</vICMSMonoRet></ICMS61>"),
     "ICMS61", QStringLiteral("0|61")},
    {"ICMSSN500", QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500>"), "ICMSSN500",
     QStringLiteral("0|500")},
    {"ICMS02 has no class", QStringLiteral("<ICMS02><orig>0</orig><CST>02</CST><qBCMono>1.0000</qBCMono></ICMS02>"),
     nullptr, QString()},
    {"ICMS15 has no class", QStringLiteral("<ICMS15><orig>0</orig><CST>15</CST></ICMS15>"), nullptr, QString()},
    {"ICMS53 has no class", QStringLiteral("<ICMS53><orig>0</orig><CST>53</CST></ICMS53>"), nullptr, QString()},
  };
  for (const auto& c : casos) {
    // A new note for each case, because the reads below fill its ICMS with empty groups.
    const auto icms =
      carrega(dbAmostraCom({{trecho, c.icms}}))->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
    // Taken before the reads, while the group from the text is the only child. It also gives the
    // name for the cases where no class reads that group.
    const QString primeiro = dbFilhos(*icms).first();
    // Every other alternative reads as an empty group, made at the end.
    for (const auto& a : alternativas) {
      const bool esse = c.lido && qstrcmp(c.lido, a.grupo) == 0;
      // An empty group gives two empty texts around the bar. The group is chosen by its element
      // name and not by its code: an ICMS00 that holds CST 41 is still read as ICMS00.
      EXPECT_EQ(a.le(icms), esse ? c.origCodigo : QStringLiteral("|")) << c.caso << ": " << a.grupo;
    }
    // The group from the text stays first, then come the created ones in the order they were read.
    // For ICMS00 that makes 1 + 17 children, for ICMS02, which no class reads, 1 + 18.
    QStringList esperados{primeiro};
    for (const auto& a : alternativas)
      if (!c.lido || qstrcmp(c.lido, a.grupo) != 0) esperados << QString::fromLatin1(a.grupo);
    EXPECT_EQ(dbFilhos(*icms), esperados) << c.caso;
  }

  // Amounts and rates as written; the FCP elements stay untouched.
  const auto icms =
    carrega(dbAmostraCom({{trecho, casos[0].icms}}))->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
  // Comes from a newly loaded note, in which no other alternative has been read.
  const auto g00 = icms->Get_ICMS00();
  dbConfere({
    {"modBC", [&] { return g00->Get_modBC(); }, QStringLiteral("3")},
    {"vBC", [&] { return g00->Get_vBC(); }, QStringLiteral("100.50")},
    {"pICMS", [&] { return g00->Get_pICMS(); }, QStringLiteral("18.0000")},
    {"vICMS", [&] { return g00->Get_vICMS(); }, QStringLiteral("18.09")},
  });
  // The text put in comes back unchanged, so the reads found their members and the two FCP
  // elements are still in place.
  EXPECT_EQ(g00->XML(), casos[0].icms);
  const auto g61 = carrega(dbAmostraCom({{trecho, casos[2].icms}}))
                     ->Get_InfNFe()
                     ->Get_Det()
                     ->Get_Item(0)
                     ->Get_Imposto()
                     ->Get_ICMS()
                     ->Get_ICMS61();
  // Takes the third row of the table by its position; a row inserted before it would change which
  // group is loaded here.
  EXPECT_EQ(g61->Get_qBCMonoRet() + u'|' + g61->Get_adRemICMSRet() + u'|' + g61->Get_vICMSMonoRet(),
            QStringLiteral("10.0000|1.2300|12.30"));
}
#undef DB_GRUPO

TEST_F(BindingDocumentoNFe, DemaisTributosEDevolucaoLidosComoEscritos)
{
  // These pieces are kept in variables because some of them serve twice, as text put into the note
  // and as the text expected back from XML().
  const QString ipiNaoTributado = QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
  const QString pisSt = QStringLiteral("<PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS>"
                                       "<indSomaPISST>0</indSomaPISST></PISST>");
  const QString cofinsSt = QStringLiteral("<COFINSST><vBC>10.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>0.76</vCOFINS>"
                                          "<indSomaCOFINSST>1</indSomaCOFINSST></COFINSST>");
  const QString partilha =
    QStringLiteral("<ICMSUFDest><vBCUFDest>500.00</vBCUFDest><vBCFCPUFDest>500.00</vBCFCPUFDest><pFCPUFDest>2.0000"
                   "</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>"
                   "100.0000</pICMSInterPart><vFCPUFDest>10.00</vFCPUFDest><vICMSUFDest>30.00</vICMSUFDest>"
                   "<vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>");
  // The closing bracket in the search texts matters: <PIS> does not match <PISST>, so each piece
  // lands in front of the intended group.
  const auto det = carrega(dbAmostraCom({
                             {QStringLiteral("<PIS>"), ipiNaoTributado + QLatin1String("<PIS>")},
                             {QStringLiteral("<COFINS>"), pisSt + QLatin1String("<COFINS>")},
                             {QStringLiteral("</imposto>"),
                              cofinsSt + partilha +
                                QStringLiteral("</imposto><impostoDevol><pDevol>50.00</pDevol>"
                                               "<IPI><vIPIDevol>2.50</vIPIDevol></IPI></impostoDevol>")},
                           }))
                     ->Get_InfNFe()
                     ->Get_Det()
                     ->Get_Item(0);
  const auto imp = det->Get_Imposto();
  const auto ipi = imp->Get_IPI();
  const auto uf = imp->Get_ICMSUFDest();
  // Rates and amounts differ within a group, for instance pICMSInter 12.00 and vFCPUFDest 10.00,
  // so a getter tied to a neighbouring element would be noticed.
  dbConfere({
    {"IPI/cEnq", [&] { return ipi->Get_cEnq(); }, QStringLiteral("999")},
    {"IPINT/CST", [&] { return ipi->Get_IPINT()->Get_CST(); }, QStringLiteral("53")},
    {"PISST/pPIS", [&] { return imp->Get_PISST()->Get_pPIS(); }, QStringLiteral("1.6500")},
    {"PISST/vPIS", [&] { return imp->Get_PISST()->Get_vPIS(); }, QStringLiteral("0.17")},
    {"COFINSST/vCOFINS", [&] { return imp->Get_COFINSST()->Get_vCOFINS(); }, QStringLiteral("0.76")},
    {"ICMSUFDest/vBCUFDest", [&] { return uf->Get_vBCUFDest(); }, QStringLiteral("500.00")},
    {"ICMSUFDest/pICMSInter", [&] { return uf->Get_pICMSInter(); }, QStringLiteral("12.00")},
    {"ICMSUFDest/vFCPUFDest", [&] { return uf->Get_vFCPUFDest(); }, QStringLiteral("10.00")},
    {"ICMSUFDest/vICMSUFDest", [&] { return uf->Get_vICMSUFDest(); }, QStringLiteral("30.00")},
    {"ICMSUFDest/vICMSUFRemet", [&] { return uf->Get_vICMSUFRemet(); }, QStringLiteral("0.00")},
    {"impostoDevol/pDevol", [&] { return det->Get_ImpostoDevol()->Get_pDevol(); }, QStringLiteral("50.00")},
    {"impostoDevol/IPI/vIPIDevol", [&] { return det->Get_ImpostoDevol()->Get_IPI()->Get_vIPIDevol(); },
     QStringLiteral("2.50")},
  });
  // The 4.00 elements without accessor stay as written.
  EXPECT_EQ(imp->Get_PISST()->XML(), pisSt);
  // Works because only members present in the text were read before; one read of an absent member
  // would have added an empty element to the group.
  EXPECT_EQ(imp->Get_COFINSST()->XML(), cofinsSt);
  EXPECT_EQ(uf->XML(), partilha);
  // An untaxed IPI still gives its taxed group, empty and made at the end;
  // clEnq of a 4.00 note reads empty too.
  EXPECT_EQ(ipi->Get_IPITrib()->Get_pIPI(), QString());
  EXPECT_EQ(ipi->Get_IPITrib()->Get_vIPI(), QString());
  EXPECT_EQ(ipi->Get_clEnq(), QString());
  // The two written children come first, then IPITrib and clEnq in the order of the reads above.
  // The layout would place them otherwise, but creation does not look at it.
  EXPECT_EQ(
    dbFilhos(*ipi),
    (QStringList{QStringLiteral("cEnq"), QStringLiteral("IPINT"), QStringLiteral("IPITrib"), QStringLiteral("clEnq")}));
  EXPECT_EQ(dbFilhos(*ipi->Get_IPITrib()), (QStringList{QStringLiteral("pIPI"), QStringLiteral("vIPI")}));
  // Each parent binds its own IPI: the item's and the returned goods'.
  EXPECT_NE(dynamic_cast<nx::TXMLTIpi*>(static_cast<xb::TXMLNode*>(ipi.get())), nullptr);
  // The interface pointers are first turned into the common node class and then tested for the
  // concrete class, which shows which class the parent really created.
  EXPECT_NE(dynamic_cast<nx::TXMLIPI*>(static_cast<xb::TXMLNode*>(det->Get_ImpostoDevol()->Get_IPI().get())), nullptr);
  EXPECT_EQ(dynamic_cast<nx::TXMLIPI*>(static_cast<xb::TXMLNode*>(ipi.get())), nullptr);
  // A PIS or COFINS group the item lacks reads empty.
  EXPECT_EQ(imp->Get_PIS()->Get_PISAliq()->Get_pPIS(), QString());
  // Every group on the way is created in turn, so the caller gets an empty text and not an error
  // for a tax the item does not have.
  EXPECT_EQ(imp->Get_COFINS()->Get_COFINSQtde()->Get_vAliqProd(), QString());
  EXPECT_EQ(imp->Get_II()->Get_vII(), QString());
  // The same holds for II and ISSQN, of which the item has nothing at all.
  EXPECT_EQ(imp->Get_ISSQN()->Get_indIncentivo(), QString());
}

} // namespace
