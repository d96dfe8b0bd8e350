// The typed bindings of the processed CT-e (layouts 2.00, 3.00 and 4.00) and
// the readers over them: the lookup rules of the binding (prefixed roots,
// wrong roots, text rules, tags differing in case, lists, insert positions,
// the parser's message), the three public 3.00 samples through the 3.00
// reader against a table of expected values, hand-made 2.00 and 4.00
// documents that first pass their schemas, through their readers, every
// table against its schema, and the file left untouched by every read.
#include "UAmostraCTe.h"
#include "UTabelaEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include "fiscal/cte/binding/UcteProc300Xsd.h"
#include "fiscal/cte/binding/UcteProc400Xsd.h"
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace amostracte;

namespace {

namespace c200 = cteProc200Xsd;
namespace c300 = cteProc300Xsd;
namespace c400 = cteProc400Xsd;

// Each layout keeps its own classes.
static_assert(!std::is_same_v<c200::TXMLIde, c300::TXMLIde>);
static_assert(!std::is_same_v<c300::TXMLIde, c400::TXMLIde>);

const char* const kCbNs = "http://www.portalfiscal.inf.br/cte";

class CTeBinding : public ::testing::Test {
protected:
  QString grava(const QString& nome, const QByteArray& bytes)
  {
    const QString caminho = m_pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
  }
  // A processed CT-e around the given infCte content, in the CT-e namespace.
  QString documento(const QString& nome, const QString& infCte, const QString& versao = QStringLiteral("3.00"))
  {
    return grava(nome, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cteProc xmlns=\"%1\" versao=\"%2\">"
                                      "<CTe><infCte versao=\"%2\" Id=\"CTe1\">%3</infCte></CTe></cteProc>")
                         .arg(QString::fromLatin1(kCbNs), versao, infCte)
                         .toUtf8());
  }
  static QString falha(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("(sem falha)");
  }
  static QByteArray hash(const QString& caminho)
  {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  QTemporaryDir m_pasta;
};

TEST_F(CTeBinding, RaizesAceitasERecusadas)
{
  const struct {
    const char* nome;
    const char* texto;
    const char* esperado; // the infCte version read, or the start of the failure
  } casos[] = {
    {"prefixo.xml",
     "<c:cteProc xmlns:c=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><c:CTe><c:infCte versao=\"3.00\">"
     "</c:infCte></c:CTe></c:cteProc>",
     "3.00"},
    {"caixa.xml",
     "<cteProc xmlns=\"HTTP://WWW.PORTALFISCAL.INF.BR/CTE\"><CTe><infCte versao=\"2.00\"/></CTe></cteProc>", "2.00"},
    {"semversao.xml", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte/></CTe></cteProc>", ""},
    {"cte.xml", "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"3.00\"/></CTe>",
     "Interface not supported"},
    {"semns.xml", "<cteProc><CTe><infCte versao=\"3.00\"/></CTe></cteProc>", "Interface not supported"},
    {"outrons.xml", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", "Interface not supported"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString caminho = grava(QString::fromLatin1(c.nome), QByteArray(c.texto));
    for (int layout : {200, 300, 400}) {
      QString lido;
      const QString erro = falha([&] {
        lido = layout == 200   ? c200::LoadcteProc(caminho)->Get_CTe()->Get_infCte()->Get_versao()
               : layout == 300 ? c300::LoadcteProc(caminho)->Get_CTe()->Get_infCte()->Get_versao()
                               : c400::LoadcteProc(caminho)->Get_CTe()->Get_infCte()->Get_versao();
      });
      if (erro == u"(sem falha)") EXPECT_EQ(lido, QString::fromLatin1(c.esperado)) << layout;
      else EXPECT_EQ(erro, QString::fromLatin1(c.esperado)) << layout;
    }
  }
  // The prefixed children are found by their local names, and a new child
  // takes the parent's prefix.
  const QString prefixo = m_pasta.filePath(QStringLiteral("prefixo.xml"));
  c300::IXMLCteProc raiz = c300::LoadcteProc(prefixo);
  EXPECT_EQ(raiz->Get_versao(), "3.00");
  EXPECT_EQ(raiz->Get_CTe()->Get_infCte()->Get_ide()->NodeName(), "c:ide");
  EXPECT_EQ(c400::LoadcteProc(prefixo)->Get_CTe()->Get_infCte()->Get_autXML()->Add()->NodeName(), "c:autXML");
}

TEST_F(CTeBinding, ArquivoIlegivelDaARazaoALinhaESeuInicio)
{
  const QString quebrado =
    grava(QStringLiteral("quebrado.xml"),
          "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\">\n"
          "  <CTe><infCte versao=\"3.00\"><ide><cUF>43</cUF></ide></infCTe></CTe>0123456789\n</cteProc>\n");
  const QString erro = falha([&] { c300::LoadcteProc(quebrado); });
  const QStringList partes = erro.split(u'\n');
  ASSERT_EQ(partes.size(), 3) << erro.toStdString();
  EXPECT_FALSE(partes[0].isEmpty());
  EXPECT_EQ(partes[1], "Line: 2");
  EXPECT_EQ(partes[2], "  <CTe><infCte versao=\"3.00\"><ide><cUF>4");
  EXPECT_EQ(partes[2].size(), 40);
  EXPECT_TRUE(falha([&] { c200::LoadcteProc(m_pasta.filePath(QStringLiteral("falta.xml"))); }).contains(u"falta.xml"));
}

TEST_F(CTeBinding, RegrasDeLeitura)
{
  const QString caminho = documento(
    QStringLiteral("regras.xml"),
    QStringLiteral("<ide><CFOP><![CDATA[6353]]></CFOP><natOp>a<!-- nota -->b</natOp><mod/><serie></serie>"
                   "<nCT><x>1</x></nCT></ide>"
                   "<infCteNorm><cobr><dup><nDup>1</nDup></dup></cobr></infCteNorm>"
                   "<compl><fluxo><xOrig>A</xOrig><!-- antes --><pass><xPass>P1</xPass></pass><xDest>B</xDest></fluxo></compl>"));
  const QByteArray antes = hash(caminho);
  c300::IXMLCteProc raiz = c300::LoadcteProc(caminho);
  c300::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  c300::IXMLIde ide = inf->Get_ide();
  EXPECT_EQ(ide->Get_CFOP(), "6353");
  EXPECT_EQ(falha([&] { ide->Get_natOp(); }), "Element does not contain a single text node");
  EXPECT_EQ(falha([&] { ide->Get_nCT(); }), "Element does not contain a single text node");
  EXPECT_EQ(ide->Get_mod(), "");
  EXPECT_EQ(ide->Get_serie(), "");
  // The document stays usable after a failed read.
  EXPECT_EQ(ide->Get_CFOP(), "6353");

  // A tag differing in case only is not found: an empty infCTeNorm is made
  // beside it, as the last child of infCte.
  EXPECT_EQ(inf->Get_infCTeNorm()->Get_cobr()->Get_dup()->Count(), 0);
  EXPECT_EQ(falha([&] { inf->Get_infCTeNorm()->Get_cobr()->Get_dup()->Get_Item(0); }), "List index out of bounds (0)");
  EXPECT_EQ(falha([&] { inf->Get_infCTeNorm()->Get_cobr()->Get_dup()->Get_Item(-1); }), "List index out of bounds (-1)");
  xmlNodePtr ultimo = xmlGetLastChild(inf->DOMNode());
  EXPECT_STREQ(reinterpret_cast<const char*>(ultimo->name), "infCTeNorm");
  int normais = 0;
  for (xmlNodePtr n = inf->DOMNode()->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST "infCTeNorm") == 0) ++normais;
  EXPECT_EQ(normais, 2);
  // A missing taker group reads empty and is added as ide's last child.
  EXPECT_EQ(ide->Get_toma3()->Get_toma(), "");
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlGetLastChild(ide->DOMNode())->name), "toma3");
  EXPECT_EQ(raiz->Get_ipTransmissor(), "");

  // Lists are views over their parent's children; insert positions count
  // every child node (the comment included), not only the items.
  c300::IXMLFluxo fluxo = inf->Get_compl()->Get_fluxo();
  c300::IXMLPassList passes = fluxo->Get_pass();
  EXPECT_EQ(passes->Count(), 1);
  EXPECT_EQ(passes->Get_Item(0)->Get_xPass(), "P1");
  passes->Insert(0)->Set_xPass(QStringLiteral("P0"));
  EXPECT_STREQ(reinterpret_cast<const char*>(fluxo->DOMNode()->children->name), "pass");
  passes->Insert(2)->Set_xPass(QStringLiteral("P2"));
  xmlNodePtr terceiro = fluxo->DOMNode()->children->next->next;
  EXPECT_STREQ(reinterpret_cast<const char*>(terceiro->name), "pass");
  EXPECT_EQ(terceiro->next->type, XML_COMMENT_NODE);
  passes->Add()->Set_xPass(QStringLiteral("P3"));
  ASSERT_EQ(passes->Count(), 4);
  EXPECT_EQ(passes->Get_Item(0)->Get_xPass(), "P0");
  EXPECT_EQ(passes->Get_Item(1)->Get_xPass(), "P2");
  EXPECT_EQ(passes->Get_Item(2)->Get_xPass(), "P1");
  EXPECT_EQ(passes->Get_Item(3)->Get_xPass(), "P3");
  EXPECT_EQ(xmlGetLastChild(fluxo->DOMNode())->name, passes->Get_Item(3)->DOMNode()->name);

  // Elements that are lists.
  c300::IXMLInfServVinc vinc = inf->Get_infCTeNorm()->Get_infServVinc();
  EXPECT_EQ(vinc->Count(), 0);
  vinc->Add()->Set_chCTeMultimodal(QStringLiteral("1"));
  EXPECT_EQ(vinc->Get_infCTeMultimodal(0)->Get_chCTeMultimodal(), "1");
  EXPECT_EQ(falha([&] { vinc->Get_infCTeMultimodal(1); }), "List index out of bounds (1)");
  c200::IXMLDocAnt docAnt = c200::LoadcteProc(caminho)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_docAnt();
  EXPECT_EQ(docAnt->Count(), 0);
  EXPECT_EQ(falha([&] { docAnt->Get_emiDocAnt(0); }), "List index out of bounds (0)");

  // Nothing of this reaches the file.
  EXPECT_EQ(hash(caminho), antes);
}

// The values of the reader on the three public samples, each wrapped as a
// processed CT-e.
TEST_F(CTeBinding, AmostrasPeloLeitor300)
{
  const struct {
    const char* arquivo;
    const char* cfop;
    const char* nct;
    const char* vTPrest;
    const char* cst00;
    const char* vBC00;
    const char* pICMS00;
    const char* vICMS00;
    const char* tomador;
    const char* emitCNPJ;
    const char* destCNPJ;
    const char* destXNome;
    const char* emitFone;
    int notas;
    const char* chave; // of every carried NF-e (the public sample's keys are masked)
  } casos[] = {
    {kAmostra4, "6353", "4", "2300.00", "00", "2300.00", "12.00", "276.00", "0", "78408960000182", "81639791000104",
     "HOBI E CIA LTDA. - MATRIZ", "4235224933", 0, ""},
    {kAmostra3, "5353", "3", "4000.00", "", "", "", "", "0", "24686092000173", "03851469000122",
     "FRICAL FRIGORIFICO LTDA EPP", "6599893021", 0, ""},
    {kMultimodal, "6353", "22222", "11807.75", "00", "11807.75", "7.00", "826.54", "3", "11111111111111", "",
     "", "", 8, "99999999999999999999999999999999999999999999"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QString caminho = grava(QString::fromLatin1(c.arquivo), processado(amostra(c.arquivo)).toUtf8());
    const QByteArray antes = hash(caminho);
    TClassImportaCTe_v300 l(caminho);
    EXPECT_EQ(l.FIdeCFOP(), c.cfop);
    EXPECT_EQ(l.FIdeNCT(), c.nct);
    EXPECT_EQ(l.FIdeMod(), "57");
    EXPECT_EQ(l.FVPrestVTPrest(), c.vTPrest);
    EXPECT_EQ(l.FVPrestVRec(), c.vTPrest);
    EXPECT_EQ(l.FICMS00CST(), c.cst00);
    EXPECT_EQ(l.FICMS00VBC(), c.vBC00);
    EXPECT_EQ(l.FICMS00PICMS(), c.pICMS00);
    EXPECT_EQ(l.FICMS00VICMS(), c.vICMS00);
    // No other ICMS group is read from these files (the ICMSSN of one is not).
    for (const QString& v : {l.FICMS20CST(), l.FICMS45CST(), l.FICMS60CST(), l.FICMS90CST(), l.FICMSOutraUFCST()})
      EXPECT_EQ(v, "");
    EXPECT_EQ(l.FTomador(), c.tomador);
    EXPECT_EQ(l.FEmitCNPJ(), c.emitCNPJ);
    if (*c.destCNPJ) {
      EXPECT_EQ(l.FDestCNPJ(), c.destCNPJ);
      EXPECT_EQ(l.FDestXNome(), c.destXNome);
      EXPECT_EQ(l.FEmitFone(), c.emitFone);
    }
    EXPECT_EQ(l.FDestCPF(), "");
    EXPECT_EQ(l.FProtChCTe().size(), 44);
    EXPECT_EQ(l.FQtdeDup(), 0);
    EXPECT_EQ(falha([&] { l.FDupNDup(0); }), "List index out of bounds (0)");
    ASSERT_EQ(l.FQtdeInfNFe(), c.notas);
    for (int i = 0; i < c.notas; ++i) EXPECT_EQ(l.FInfNFeChave(i), c.chave) << i;
    EXPECT_EQ(falha([&] { l.FInfNFeChave(c.notas); }), QStringLiteral("List index out of bounds (%1)").arg(c.notas));
    EXPECT_EQ(hash(caminho), antes);
  }
}

TEST_F(CTeBinding, LeitorVazioEOTomadorDasCamadas)
{
  // The empty reader: every text empty (the indexed ones too, at any index)
  // and both counts 0.
  const TClassImportaCTe vazio;
  using T = TClassImportaCTe;
  const std::vector<QString (T::*)() const> textos = {
    &T::FIdeCFOP, &T::FProtChCTe, &T::FIdeDhEmi, &T::FDestCNPJ, &T::FDestCPF, &T::FDestIE, &T::FDestXNome,
    &T::FEmitXBairro, &T::FEmitCEP, &T::FEmitCNPJ, &T::FEmitCMun, &T::FEmitXCpl, &T::FEmitXFant, &T::FEmitFone,
    &T::FEmitIE, &T::FEmitXLgr, &T::FEmitXNome, &T::FEmitXMun, &T::FEmitNro, &T::FEmitUF, &T::FICMS00CST,
    &T::FICMS00PICMS, &T::FICMS00VBC, &T::FICMS00VICMS, &T::FICMS20CST, &T::FICMS20PICMS, &T::FICMS20PRedBC,
    &T::FICMS20VBC, &T::FICMS20VICMS, &T::FICMS45CST, &T::FICMS60CST, &T::FICMS60PICMSSTRet, &T::FICMS60VBCSTRet,
    &T::FICMS60VCred, &T::FICMS60VICMSSTRet, &T::FICMS90CST, &T::FICMS90PICMS, &T::FICMS90PRedBC, &T::FICMS90VBC,
    &T::FICMS90VCred, &T::FICMS90VICMS, &T::FICMSOutraUFCST, &T::FICMSOutraUFPICMS, &T::FICMSOutraUFPRedBC,
    &T::FICMSOutraUFVBC, &T::FICMSOutraUFVICMS, &T::FIdeMod, &T::FIdeNCT, &T::FComplXObs, &T::FIdeSerie,
    &T::FIdeTpCTe, &T::FTomador, &T::FVPrestVRec, &T::FVPrestVTPrest, &T::FIdeUFIni, &T::FIdeCMunIni, &T::FIdeUFFim,
    &T::FIdeCMunFim};
  const std::vector<QString (T::*)(int) const> itens = {&T::FInfNFeChave, &T::FDupDVenc, &T::FDupNDup, &T::FDupVDup};
  EXPECT_EQ(textos.size() + itens.size(), 62u);
  for (size_t i = 0; i < textos.size(); ++i) EXPECT_EQ((vazio.*textos[i])(), "") << i;
  for (size_t i = 0; i < itens.size(); ++i)
    for (int indice : {0, 1, -1}) EXPECT_EQ((vazio.*itens[i])(indice), "") << i << ' ' << indice;
  EXPECT_EQ(vazio.FQtdeDup(), 0);
  EXPECT_EQ(vazio.FQtdeInfNFe(), 0);

  // Values as the file writes them: blanks and notation kept.
  const QString brancos = documento(
    QStringLiteral("brancos.xml"),
    QStringLiteral("<ide><dhEmi>2019-06-27T10:03:00-03:00</dhEmi><serie> 1 </serie></ide>"
                   "<vPrest><vTPrest>150.00</vTPrest><vRec> 150.0 </vRec></vPrest>"));
  const auto comoEscritos = [](const T& l) {
    EXPECT_EQ(l.FIdeDhEmi(), "2019-06-27T10:03:00-03:00");
    EXPECT_EQ(l.FIdeSerie(), " 1 ");
    EXPECT_EQ(l.FVPrestVTPrest(), "150.00");
    EXPECT_EQ(l.FVPrestVRec(), " 150.0 ");
  };
  comoEscritos(TClassImportaCTe_v200(brancos));
  comoEscritos(TClassImportaCTe_v300(brancos));
  comoEscritos(TClassImportaCTe_v400(brancos));

  const struct {
    const char* grupos;
    const char* t200;
    const char* t300;
  } casos[] = {
    {"<toma03><toma>1</toma></toma03><toma4><toma>4</toma></toma4>", "1", "4"},
    {"<toma3><toma>2</toma></toma3><toma4><toma>4</toma></toma4>", "4", "2"},
    {"<toma3><toma></toma></toma3><toma4><toma>4</toma></toma4>", "4", "4"},
    {"<toma3><toma>0</toma></toma3>", "", "0"},
    {"", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grupos);
    const QString caminho =
      documento(QStringLiteral("toma.xml"), QStringLiteral("<ide><CFOP>1</CFOP>%1</ide>").arg(QString::fromLatin1(c.grupos)));
    EXPECT_EQ(TClassImportaCTe_v200(caminho).FTomador(), c.t200);
    EXPECT_EQ(TClassImportaCTe_v300(caminho).FTomador(), c.t300);
  }
  // Without infCTeNorm: both counts are 0 and every indexed read fails.
  const QString sem = documento(QStringLiteral("sem.xml"), QStringLiteral("<ide/>"));
  TClassImportaCTe_v300 l(sem);
  EXPECT_EQ(l.FQtdeDup(), 0);
  EXPECT_EQ(l.FQtdeInfNFe(), 0);
  for (const auto& f : std::initializer_list<std::function<void()>>{
         [&] { l.FDupDVenc(0); }, [&] { l.FDupNDup(0); }, [&] { l.FDupVDup(0); }, [&] { l.FInfNFeChave(0); }})
    EXPECT_EQ(falha(f), "List index out of bounds (0)");
  // The load's failures reach the reader's caller unchanged.
  const QString cte = grava(QStringLiteral("cte.xml"), "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
  EXPECT_EQ(falha([&] { TClassImportaCTe_v200 r(cte); }), "Interface not supported");
}

// The schema's verdict on each text (0: valid).
std::vector<int> cbValida(const QString& xsd, const QStringList& textos)
{
  std::vector<int> r;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(xsd).constData());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!schema) return {-1};
  for (const QString& texto : textos) {
    const QByteArray b = texto.toUtf8();
    xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc) {
      r.push_back(-1);
      continue;
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    r.push_back(xmlSchemaValidateDoc(vc, doc));
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(doc);
  }
  xmlSchemaFree(schema);
  return r;
}

// The hand-made 2.00 document passes the published 2.00 schema first, with
// toma03 and with toma4, then reads through the 2.00 reader.
TEST_F(CTeBinding, Documento200PeloLeitor200)
{
  const QString id = QStringLiteral("CTe43120178408960000182570010000000051000000052");
  const QString comToma03 = processado200();
  const QString comToma4 = QString(comToma03).replace(
    QStringLiteral("<toma03><toma>3</toma></toma03>"),
    QStringLiteral("<toma4><toma>4</toma><CNPJ>81639791000104</CNPJ><xNome>TOMADOR LTDA</xNome><enderToma>"
                   "<xLgr>RUA B</xLgr><nro>3</nro><xBairro>CENTRO</xBairro><cMun>4314902</cMun>"
                   "<xMun>PORTO ALEGRE</xMun><UF>RS</UF></enderToma></toma4>"));
  EXPECT_EQ(cbValida(pastaDadosCTe() + QStringLiteral("/PL_CTe_200/procCTe_v2.00.xsd"), {comToma03, comToma4}),
            (std::vector<int>{0, 0}));

  const QString caminho = grava(QStringLiteral("cte200.xml"), comToma03.toUtf8());
  const QByteArray antes = hash(caminho);
  {
    TClassImportaCTe_v200 l(caminho);
    EXPECT_EQ(l.FTomador(), "3");
    EXPECT_EQ(l.FIdeCFOP(), "5353");
    EXPECT_EQ(l.FIdeDhEmi(), "2013-05-02T10:11:12");
    EXPECT_EQ(l.FIdeUFIni(), "RS");
    EXPECT_EQ(l.FIdeCMunFim(), "4205407");
    EXPECT_EQ(l.FDestCNPJ(), "");
    EXPECT_EQ(l.FDestCPF(), "72304553915");
    EXPECT_EQ(l.FDestIE(), "");
    EXPECT_EQ(l.FEmitXCpl(), "SALA 2");
    EXPECT_EQ(l.FEmitFone(), "5132221111");
    EXPECT_EQ(l.FComplXObs(), "CARGA FRAGIL");
    EXPECT_EQ(l.FICMS20CST(), "20");
    EXPECT_EQ(l.FICMS20PRedBC(), "10.00");
    EXPECT_EQ(l.FICMS20VICMS(), "16.20");
    EXPECT_EQ(l.FICMS00CST(), "");
    EXPECT_EQ(l.FProtChCTe(), id.mid(3));
    ASSERT_EQ(l.FQtdeDup(), 3);
    EXPECT_EQ(l.FDupNDup(2), "5/3");
    EXPECT_EQ(l.FDupDVenc(1), "2013-07-01");
    EXPECT_EQ(l.FDupVDup(0), "50.00");
    EXPECT_EQ(falha([&] { l.FDupVDup(3); }), "List index out of bounds (3)");
    ASSERT_EQ(l.FQtdeInfNFe(), 2);
    EXPECT_EQ(l.FInfNFeChave(1), "43130581639791000104550010000001241000001240");
  }
  EXPECT_EQ(TClassImportaCTe_v200(grava(QStringLiteral("toma4.xml"), comToma4.toUtf8())).FTomador(), "4");
  // The version read through either layout's classes, for a file of either.
  const QString de300 = grava(QStringLiteral("de300.xml"), processado(amostra(kAmostra4)).toUtf8());
  for (const QString& arquivo : {caminho, de300}) {
    const QString v200 = c200::LoadcteProc(arquivo)->Get_CTe()->Get_infCte()->Get_versao();
    EXPECT_EQ(v200, c300::LoadcteProc(arquivo)->Get_CTe()->Get_infCte()->Get_versao());
    EXPECT_EQ(v200, arquivo == caminho ? "2.00" : "3.00");
  }
  EXPECT_EQ(hash(caminho), antes);
}

// The 4.00 document made from the 2012 sample: it passes the published 4.00
// schema, then reads through the 4.00 reader and the binding's own members.
TEST_F(CTeBinding, Documento400PeloLeitor400)
{
  const QString texto = processado400();
  ASSERT_EQ(cbValida(pastaDadosCTe() + QStringLiteral("/PL_CTe_400/procCTe_v4.00.xsd"), {texto}),
            (std::vector<int>{0}));
  const QString chave = QStringLiteral("43120178408960000182570010000000041000000047");
  const QString caminho = grava(QStringLiteral("cte400.xml"), texto.toUtf8());
  const QByteArray antes = hash(caminho);
  {
    TClassImportaCTe_v400 l(caminho);
    EXPECT_EQ(l.FTomador(), "4");
    ASSERT_EQ(l.FQtdeDup(), 3);
    EXPECT_EQ(l.FDupVDup(0), "700.00");
    EXPECT_EQ(l.FDupNDup(2), "003");
    EXPECT_EQ(l.FDupDVenc(1), "2012-03-06");
    EXPECT_EQ(falha([&] { l.FDupVDup(3); }), "List index out of bounds (3)");
    EXPECT_EQ(l.FQtdeInfNFe(), 0);
    EXPECT_EQ(falha([&] { l.FInfNFeChave(0); }), "List index out of bounds (0)");
    EXPECT_EQ(l.FIdeCFOP(), "6353");
    EXPECT_EQ(l.FIdeNCT(), "4");
    EXPECT_EQ(l.FIdeDhEmi(), "2012-01-06T17:25:56-02:00");
    EXPECT_EQ(l.FIdeCMunFim(), "4128203");
    EXPECT_EQ(l.FIdeUFIni(), "SC");
    EXPECT_EQ(l.FEmitCNPJ(), "");
    EXPECT_EQ(l.FEmitIE(), "251079554");
    EXPECT_EQ(l.FEmitXCpl(), "CAIXA POSTAL 268");
    EXPECT_EQ(l.FDestCNPJ(), "81639791000104");
    EXPECT_EQ(l.FVPrestVTPrest(), "2300.00");
    EXPECT_EQ(l.FICMS00VICMS(), "276.00");
    EXPECT_EQ(l.FICMS20CST(), "");
    EXPECT_EQ(l.FComplXObs(), "NOTA FISCAL DE PRODUTOR RURAL N. 253-254-255");
    EXPECT_EQ(l.FProtChCTe(), chave);
  }
  c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  EXPECT_EQ(raiz->Get_versao(), "4.00");
  EXPECT_EQ(raiz->Get_dhConexao(), "");
  c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  c400::IXMLEmit emitente = inf->Get_emit();
  EXPECT_EQ(emitente->Get_CPF(), "72304553915");
  EXPECT_EQ(emitente->Get_CRT(), "1");
  EXPECT_EQ(emitente->Get_IEST(), "");
  c400::IXMLObsContList obs = inf->Get_compl()->Get_ObsCont();
  ASSERT_EQ(obs->Count(), 2);
  EXPECT_EQ(obs->Get_Item(0)->Get_xTexto(), "4711");
  EXPECT_EQ(obs->Get_Item(1)->Get_xCampo(), "ROTA");
  EXPECT_EQ(inf->Get_compl()->Get_ObsFisco()->Count(), 0);
  c400::IXMLToma4 toma4 = inf->Get_ide()->Get_toma4();
  EXPECT_EQ(toma4->Get_CNPJ(), "81639791000104");
  EXPECT_EQ(toma4->Get_CPF(), "");
  EXPECT_EQ(toma4->Get_enderToma()->Get_xMun(), "UNIAO DA VITORIA");
  EXPECT_EQ(toma4->Get_enderToma()->Get_cPais(), "");
  EXPECT_TRUE(raiz->Get_CTe()->Get_infCTeSupl()->Get_qrCodCTe().contains(chave));
  EXPECT_EQ(inf->Get_infCTeNorm()->Get_cobr()->Get_fat()->Get_vLiq(), "2300.00");
  EXPECT_EQ(inf->Get_infCTeNorm()->Get_infModal()->Get_versaoModal(), "4.00");
  EXPECT_EQ(raiz->Get_protCTe()->Get_infProt()->Get_cStat(), "100");
  EXPECT_EQ(raiz->Get_protCTe()->Get_infFisco()->Get_xMsg(), "");

  // The signature lies in the signature namespace: the member of CTe, looked
  // up in the CT-e namespace, does not reach it (an empty one is added), and
  // the element itself stays a plain node.
  c400::IXMLTCTe cte = raiz->Get_CTe();
  xmlNodePtr assinada = nullptr;
  for (xmlNodePtr n = cte->DOMNode()->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature")) assinada = n;
  ASSERT_TRUE(assinada);
  EXPECT_EQ(cte->Get_Signature()->Get_SignatureValue()->Text(), "");
  EXPECT_NE(cte->Get_Signature()->DOMNode(), assinada);
  // (A child is wrapped only when reached: this one may have no wrapper.)
  EXPECT_FALSE(dynamic_cast<c400::TXMLSignatureType_ds*>(cte->contexto()->embrulho(assinada)));
  EXPECT_EQ(hash(caminho), antes);

  // A Signature written in the CT-e namespace is bound through the whole
  // signature group; SignatureValue gives its own text.
  const QString semDs = grava(QStringLiteral("semds.xml"),
                              QString(texto)
                                .replace(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"),
                                         QStringLiteral("<Signature>"))
                                .toUtf8());
  c400::IXMLSignatureType_ds assinatura = c400::LoadcteProc(semDs)->Get_CTe()->Get_Signature();
  EXPECT_EQ(assinatura->Get_SignatureValue()->Text(), "AAAA");
  EXPECT_EQ(assinatura->Get_SignatureValue()->Get_Id(), "");
  c400::IXMLReferenceType_ds referencia = assinatura->Get_SignedInfo()->Get_Reference();
  EXPECT_EQ(referencia->Get_URI(), QStringLiteral("#CTe") + chave);
  ASSERT_EQ(referencia->Get_Transforms()->Count(), 2);
  EXPECT_TRUE(referencia->Get_Transforms()->Get_Transform(1)->Get_Algorithm().endsWith(u"c14n-20010315"));
  EXPECT_EQ(referencia->Get_Transforms()->Get_Transform(0)->Count(), 0);
  EXPECT_EQ(assinatura->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "AAAA");
}

// The node pattern of the 4.00 classes: absent members read empty in memory
// only, tags differ by case, lists insert among all of the owner's children
// and stay the same object.
TEST_F(CTeBinding, PadraoDosNos400)
{
  const QString caminho = documento(QStringLiteral("regras400.xml"),
                                    QStringLiteral("<ide><CFOP>5353</CFOP></ide><emit/>"
                                                   "<autXML><CNPJ>11111111111111</CNPJ></autXML>"),
                                    QStringLiteral("4.00"));
  const QByteArray antes = hash(caminho);
  c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();
  c400::IXMLIde ide = inf->Get_ide();
  EXPECT_EQ(raiz->Get_ipTransmissor(), "");
  EXPECT_EQ(raiz->Get_nPortaCon(), "");
  EXPECT_EQ(ide->Get_xDetRetira(), "");
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlGetLastChild(ide->DOMNode())->name), "xDetRetira");
  EXPECT_EQ(ide->Get_toma3()->Get_toma(), "");
  EXPECT_EQ(inf->Get_infRespTec()->Get_hashCSRT(), "");
  EXPECT_EQ(inf->Get_infPAA()->Get_PAASignature()->Get_RSAKeyValue()->Get_Modulus(), "");
  EXPECT_EQ(inf->Get_infCteComp()->Count(), 0);
  EXPECT_EQ(falha([&] { inf->Get_infCteComp()->Get_Item(0); }), "List index out of bounds (0)");

  // The same list object on every read; insert at 0 counts every child of
  // infCte, so the new autXML goes before ide.
  c400::IXMLAutXMLList aut = inf->Get_autXML();
  EXPECT_EQ(aut.get(), inf->Get_autXML().get());
  aut->Insert(0)->Set_CPF(QStringLiteral("72304553915"));
  EXPECT_STREQ(reinterpret_cast<const char*>(inf->DOMNode()->children->name), "autXML");
  ASSERT_EQ(aut->Count(), 2);
  EXPECT_EQ(aut->Get_Item(0)->Get_CPF(), "72304553915");
  EXPECT_EQ(aut->Get_Item(1)->Get_CNPJ(), "11111111111111");

  // Collection nodes: their items are their own children, complex or text.
  c400::IXMLDocAnt docAnt = inf->Get_infCTeNorm()->Get_docAnt();
  EXPECT_EQ(docAnt->Count(), 0);
  docAnt->Add()->Get_idDocAnt()->Add()->Get_idDocAntEle()->Add()->Set_chCTe(QStringLiteral("1"));
  docAnt->Insert(0)->Set_xNome(QStringLiteral("PRIMEIRO"));
  ASSERT_EQ(docAnt->Count(), 2);
  EXPECT_EQ(docAnt->Get_emiDocAnt(0)->Get_xNome(), "PRIMEIRO");
  EXPECT_EQ(docAnt->Get_emiDocAnt(1)->Get_idDocAnt()->Get_Item(0)->Get_idDocAntEle()->Get_Item(0)->Get_chCTe(), "1");
  c400::IXMLTransformType_ds transform =
    raiz->Get_CTe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Add();
  transform->Add(QStringLiteral("b"));
  transform->Insert(0, QStringLiteral("a"));
  EXPECT_EQ(transform->Get_XPath(0) + transform->Get_XPath(1), "ab");
  EXPECT_EQ(falha([&] { transform->Get_XPath(2); }), "List index out of bounds (2)");
  EXPECT_EQ(hash(caminho), antes);

  // "CTE" is not "CTe": an empty CTe is made beside it.
  const QString caixa = grava(QStringLiteral("caixa400.xml"),
                              "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTE><infCte versao=\"4.00\"/>"
                              "</CTE></cteProc>");
  c400::IXMLCteProc outra = c400::LoadcteProc(caixa);
  EXPECT_EQ(outra->Get_CTe()->Get_infCte()->Get_versao(), "");
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlGetLastChild(outra->DOMNode())->name), "CTe");
}

// ------------------------------------------------------------ tables vs schema

const QString kCbRaiz = QStringLiteral("CteProc");
const QString kCbElementoRaiz = QStringLiteral("cteProc");

TEST_F(CTeBinding, TabelasSeguemOsSchemas)
{
  // The 2.00 tables are the 2.00 schema's sequences, tag for tag.
  EXPECT_EQ(teste::diferencasTabelaEsquema(c200::MembrosDaTabela(), pastaDadosCTe() + QStringLiteral("/PL_CTe_200"),
                                         QStringLiteral("procCTe_v2.00.xsd"), kCbRaiz, kCbElementoRaiz),
            (std::map<QString, QString>{}));
  // The published 3.00 schema is a later revision: it adds what the 3.00
  // binding does not read and drops one member the binding keeps.
  const std::map<QString, QString> revisao300 = {
    {QStringLiteral("CteProc"), QStringLiteral("@+nPortaCon @+dhConexao")},
    {QStringLiteral("TCTe"), QStringLiteral("+infCTeSupl")},
    {QStringLiteral("TProtCTe"), QStringLiteral("+infFisco")},
    {QStringLiteral("InfCte"), QStringLiteral("+infRespTec +infSolicNFF")},
    {QStringLiteral("Emit"), QStringLiteral("+CPF")},
    {QStringLiteral("ICMSUFFim"), QStringLiteral("-pICMSInterPart")},
  };
  EXPECT_EQ(teste::diferencasTabelaEsquema(c300::MembrosDaTabela(), pastaDadosCTe() + QStringLiteral("/PL_CTe_300a"),
                                         QStringLiteral("procCTe_v3.00.xsd"), kCbRaiz, kCbElementoRaiz),
            revisao300);
  // The published 4.00 schema is a later revision too: it adds the relieved
  // ICMS and the benefit code to the ICMS groups, which the binding does not
  // read; every other class is the schema's, tag for tag.
  std::map<QString, QString> revisao400;
  for (const char* g : {"ICMS20", "ICMS45", "ICMS60", "ICMS90", "ICMSOutraUF"})
    revisao400[QString::fromLatin1(g)] = QStringLiteral("+vICMSDeson +cBenef");
  EXPECT_EQ(teste::diferencasTabelaEsquema(c400::MembrosDaTabela(), pastaDadosCTe() + QStringLiteral("/PL_CTe_400"),
                                         QStringLiteral("procCTe_v4.00.xsd"), kCbRaiz, kCbElementoRaiz),
            revisao400);
  // 103 classes: 84 of elements (4 of them collections) and 19 lists.
  std::set<QString> elementos, colecoes, listas;
  for (const auto& m : c400::MembrosDaTabela()) {
    const QByteArray tipo(m.tipo);
    if (!m.membro && tipo != "RAIZ") elementos.insert(QString::fromLatin1(m.classe));
    if (tipo == "COLECAO" || tipo == "COLECAO_TEXTO") colecoes.insert(QString::fromLatin1(m.classe));
    if (tipo == "LISTA") listas.insert(QString::fromLatin1(m.filho));
  }
  EXPECT_EQ(elementos.size(), 84u);
  EXPECT_EQ(colecoes, (std::set<QString>{"DocAnt", "InfServVinc", "TransformsType_ds", "TransformType_ds"}));
  EXPECT_EQ(listas.size(), 19u);
}

// Every interface of both layouts has an identifier of its own.
TEST_F(CTeBinding, IdentificadoresDasInterfaces)
{
  std::set<QUuid> todos;
  size_t total = 0;
  const auto junta = [&](const std::vector<::xb::TMembroTabela>& tabela, const std::function<QUuid(const QString&)>& id) {
    std::set<QString> nomes;
    for (const auto& m : tabela) {
      if (!m.membro && QByteArray(m.tipo) != "RAIZ") nomes.insert(QString::fromLatin1(m.classe));
      if (QByteArray(m.tipo) == "LISTA") nomes.insert(QString::fromLatin1(m.filho) + QStringLiteral("List"));
    }
    for (const QString& n : nomes) todos.insert(id(n));
    total += nomes.size();
    return nomes;
  };
  const std::set<QString> n200 = junta(c200::MembrosDaTabela(), c200::IdentificadorDaInterface);
  const std::set<QString> n300 = junta(c300::MembrosDaTabela(), c300::IdentificadorDaInterface);
  const std::set<QString> n400 = junta(c400::MembrosDaTabela(), c400::IdentificadorDaInterface);
  EXPECT_EQ(n400.size(), 103u);
  EXPECT_TRUE(n400.count(QStringLiteral("InfCteCompList")) && n400.count(QStringLiteral("SignatureType_ds")));
  EXPECT_EQ(todos.size(), total);
  EXPECT_TRUE(n200.count(QStringLiteral("PassList")) && n300.count(QStringLiteral("InfServVinc")));
  EXPECT_FALSE(n200.count(QStringLiteral("InfServVinc")));
  EXPECT_EQ(c300::IdentificadorDaInterface(QStringLiteral("Ide")), c300::IdentificadorDaInterface(QStringLiteral("Ide")));
}

} // namespace
