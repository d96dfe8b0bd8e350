// The contents of the normal CT-e through the 2.00 and 3.00 classes: the
// service values and the ICMS groups, the cargo and the transported
// documents with their units, the previous documents, the insurance, the
// modal, the dangerous goods and the new vehicles. Each case runs through
// both layouts, each through its own classes, with the layout's own
// members; what a layout lacks is reached only as a plain node.
#include "UCamadasCTeTeste.h"
#include <QStringList>
#include <QTemporaryDir>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

namespace c200 = cteProc200Xsd;
namespace c300 = cteProc300Xsd;

// ------------------------------------------------ what each layout offers

// A 2.00 class reaches only 2.00 classes, a 3.00 class only 3.00 ones.
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLImp&>().Get_ICMS()), c200::IXMLTImp>);
// These checks run while compiling: declval stands in for an object without building one, so a
// getter that returned the other layout's interface would stop the build instead of failing a
// test.
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLImp&>().Get_ICMS()), c300::IXMLTImp>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLTImp&>().Get_ICMSSN()), c200::IXMLICMSSN>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLInfCTeNorm&>().Get_docAnt()), c300::IXMLDocAnt>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLDocAnt&>().Get_emiDocAnt(0)), c200::IXMLEmiDocAnt>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLDocAnt&>().Add()), c300::IXMLEmiDocAnt>);
// The cargo units of a document and of a transport unit are one class.
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLInfNF&>().Get_infUnidCarga()),
                             decltype(std::declval<c300::TXMLTUnidadeTransp&>().Get_infUnidCarga())>);
// This one goes through the list interface, so it pins the item type that Get_Item hands out and
// not only the type of the list.
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLInfOutros&>().Get_infUnidCarga()->Get_Item(0)),
                             c200::IXMLTUnidCarga>);

// Naming a missing member inside a requires expression on a template parameter gives false rather
// than a compile error. That lets these concepts state what a layout lacks, and two of them,
// TemCST and TemChCTe, also choose a branch in the helpers below.
template <class T>
concept TemICMSUFFim = requires(T& t) { t.Get_ICMSUFFim(); };
template <class T>
concept TemCST = requires(T& t) { t.Get_CST(); };
// Both calls must compile for this to hold. Its negation therefore says that at least one of the
// two getters is absent, not that both are.
template <class T>
concept TemSegEPeri = requires(T& t) {
  t.Get_seg();
  t.Get_peri();
};
template <class T>
concept TemGlobalizadoEVinculo = requires(T& t) {
  t.Get_infGlobalizado();
  t.Get_infServVinc();
};
template <class T>
concept TemVCargaAverb = requires(T& t) { t.Get_vCargaAverb(); };
template <class T>
concept TemChave = requires(T& t) { t.Get_chave(); };
template <class T>
concept TemChCTe = requires(T& t) { t.Get_chCTe(); };

static_assert(!TemICMSUFFim<c200::TXMLImp> && TemICMSUFFim<c300::TXMLImp>);
static_assert(!TemCST<c200::TXMLICMSSN> && TemCST<c300::TXMLICMSSN>);
static_assert(TemSegEPeri<c200::TXMLInfCTeNorm> && !TemSegEPeri<c300::TXMLInfCTeNorm>);
static_assert(!TemGlobalizadoEVinculo<c200::TXMLInfCTeNorm> && TemGlobalizadoEVinculo<c300::TXMLInfCTeNorm>);
static_assert(!TemVCargaAverb<c200::TXMLInfCarga> && TemVCargaAverb<c300::TXMLInfCarga>);
// The electronic key is the one place here where the layouts swap a member rather than add or drop
// one: chave in 2.00, chCTe in 3.00. The chave lambda in anterioresEModal relies on exactly one of
// them existing in each class.
static_assert(TemChave<c200::TXMLIdDocAntEle> && !TemChCTe<c200::TXMLIdDocAntEle>);
static_assert(!TemChave<c300::TXMLIdDocAntEle> && TemChCTe<c300::TXMLIdDocAntEle>);

// ------------------------------------------------------------ the fixture

using camadascte::Camada;

// The test bodies are free function templates, so they receive this fixture by reference, and the
// loader as a callable already bound to one layout.
class CTeBindingConteudo : public ::testing::Test {
public:
  // A processed CT-e of layout L around the given infCte content.
  template <int L>
  auto abre(const QString& infCte)
  {
    // The counter is raised before use, so the first document gets 1 and each later one a number
    // of its own in the same folder. The document and CT-e handles are temporaries that end with
    // this statement; the tests depend on the returned infCte staying usable without them.
    return camadascte::carregaDocumento<L>(m_pasta, ++m_arquivos, infCte)->Get_CTe()->Get_infCte();
  }
  static QStringList filhos(xmlNodePtr no) { return camadascte::filhos(no); }
  // GoogleTest builds a new fixture for each TEST_F, so every test starts with an empty folder and
  // a count of 0. The folder is removed when the fixture is destroyed.
  QTemporaryDir m_pasta;
  int m_arquivos = 0;
};

// The texts of one ICMS group through its read operations, in declaration
// order. The 2.00 ICMSSN has no CST of its own: it is read as a plain node.
template <class Icms>
QStringList leGrupo(const Icms& icms, const QString& grupo)
{
  // The order of the texts in each branch must match the order of esperado in kGruposICMS, since
  // the two lists are compared position by position.
  if (grupo == u"ICMS00") {
    auto g = icms->Get_ICMS00();
    return {g->Get_CST(), g->Get_vBC(), g->Get_pICMS(), g->Get_vICMS()};
  }
  if (grupo == u"ICMS20") {
    auto g = icms->Get_ICMS20();
    return {g->Get_CST(), g->Get_pRedBC(), g->Get_vBC(), g->Get_pICMS(), g->Get_vICMS()};
  }
  if (grupo == u"ICMS45") return {icms->Get_ICMS45()->Get_CST()};
  if (grupo == u"ICMS60") {
    auto g = icms->Get_ICMS60();
    return {g->Get_CST(), g->Get_vBCSTRet(), g->Get_vICMSSTRet(), g->Get_pICMSSTRet(), g->Get_vCred()};
  }
  if (grupo == u"ICMS90") {
    auto g = icms->Get_ICMS90();
    return {g->Get_CST(), g->Get_pRedBC(), g->Get_vBC(), g->Get_pICMS(), g->Get_vICMS(), g->Get_vCred()};
  }
  // CST keeps its plain name in this group while the other four texts carry the OutraUF suffix, so
  // the getters differ from those of ICMS90 although the group's CST may be the same 90.
  if (grupo == u"ICMSOutraUF") {
    auto g = icms->Get_ICMSOutraUF();
    return {g->Get_CST(), g->Get_pRedBCOutraUF(), g->Get_vBCOutraUF(), g->Get_pICMSOutraUF(), g->Get_vICMSOutraUF()};
  }
  // Any name not matched above ends here, so a new row in kGruposICMS needs its own branch first;
  // without one it would silently be read as ICMSSN.
  auto g = icms->Get_ICMSSN();
  // The type of g depends on Icms, so the branch not taken is never instantiated. With a plain if,
  // the 2.00 instantiation would not compile, because its class has no Get_CST.
  if constexpr (TemCST<std::remove_cvref_t<decltype(*g)>>) return {g->Get_CST(), g->Get_indSN()};
  else return {g->ChildNode(QStringLiteral("CST"))->Text(), g->Get_indSN()};
}

// The table drives two loops: each row is loaded as the only group of a document, and every other
// row is then read from that same document as an absent group.
const struct {
  const char* grupo;
  // This is the inner XML of the group, without the group's own tag, which the test adds around
  // it.
  const char* conteudo;
  // The number of entries matters as well as their texts: it is also the number of reads expected
  // when the group is absent.
  QStringList esperado;
} kGruposICMS[] = {
  {"ICMS00", "<CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS>",
   {"00", "100.00", "12.00", "12.00"}},
  {"ICMS20", "<CST>20</CST><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>12.00</pICMS><vICMS>10.80</vICMS>",
   {"20", "10.00", "90.00", "12.00", "10.80"}},
  {"ICMS45", "<CST>41</CST>", {"41"}},
  {"ICMS60", "<CST>60</CST><vBCSTRet>100.00</vBCSTRet><vICMSSTRet>18.00</vICMSSTRet>"
             "<pICMSSTRet>18.00</pICMSSTRet><vCred>1.50</vCred>",
   {"60", "100.00", "18.00", "18.00", "1.50"}},
  {"ICMS90", "<CST>90</CST><pRedBC>5.00</pRedBC><vBC>95.00</vBC><pICMS>7.00</pICMS><vICMS>6.65</vICMS>"
             "<vCred>0.10</vCred>",
   {"90", "5.00", "95.00", "7.00", "6.65", "0.10"}},
  // The other state's group has texts of its own: the plain names beside
  // them are never read.
  {"ICMSOutraUF", "<CST>90</CST><pRedBC>1</pRedBC><vBC>2</vBC><pICMS>3</pICMS><vICMS>4</vICMS>"
                  "<pRedBCOutraUF>0.00</pRedBCOutraUF><vBCOutraUF>200.00</vBCOutraUF>"
                  "<pICMSOutraUF>4.00</pICMSOutraUF><vICMSOutraUF>8.00</vICMSOutraUF>",
   {"90", "0.00", "200.00", "4.00", "8.00"}},
  {"ICMSSN", "<CST>90</CST><indSN>1</indSN>", {"90", "1"}},
};

// The three Comp values add up to vTPrest (100.00 + 30.00 + 20.00 = 150.00), but no check here
// depends on that sum. The lower-case comp sits between two real items, so a match that ignored
// case would give a count of 4 and shift PEDAGIO to index 2.
const char* const kVPrest = "<vPrest><vTPrest>150.00</vTPrest><vRec>140.00</vRec>"
                            "<Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp>"
                            "<comp><xNome>MINUSCULO</xNome></comp>"
                            "<Comp><xNome>PEDAGIO</xNome><vComp>30.00</vComp></Comp>"
                            "<Comp><xNome>SEGURO</xNome><vComp>20.00</vComp></Comp></vPrest>";

// ------------------------------------------------------- values and taxes

template <int L>
void valoresEImpostos(CTeBindingConteudo& t, auto abre)
{
  // Adds 200 or 300 to every failure message below, since both layouts run through the same source
  // lines.
  SCOPED_TRACE(L);
  // The service values: the Comp list holds the three Comp elements in
  // document order, never the lower-case comp nor the totals.
  auto inf = abre(QStringLiteral("%1<imp><ICMS/><vTotTrib>1.00</vTotTrib><infAdFisco>OBS</infAdFisco></imp>")
                    .arg(QString::fromLatin1(kVPrest)));
  auto vPrest = inf->Get_vPrest();
  EXPECT_EQ(vPrest->Get_vTPrest(), "150.00");
  EXPECT_EQ(vPrest->Get_vRec(), "140.00");
  auto comp = vPrest->Get_Comp();
  // Asking twice must give the same list object, not a second list over the same elements.
  EXPECT_EQ(comp.get(), vPrest->Get_Comp().get());
  // A failed ASSERT returns from this helper only, not from the TEST_F that called it, so the
  // other layout still runs. It needs a function returning void, and it guards the indexed reads
  // that follow.
  ASSERT_EQ(comp->Count(), 3);
  QStringList lidos;
  for (int i = 0; i < comp->Count(); ++i) lidos << comp->Get_Item(i)->Get_xNome() + u'=' + comp->Get_Item(i)->Get_vComp();
  // The extra parentheses are required: the preprocessor does not treat braces as grouping, so the
  // commas in the list would otherwise split it into several macro arguments.
  EXPECT_EQ(lidos, (QStringList{"FRETE PESO=100.00", "PEDAGIO=30.00", "SEGURO=20.00"}));
  // A new Comp goes last; one inserted at 0 goes first.
  comp->Add()->Set_xNome(QStringLiteral("OUTROS"));
  comp->Insert(0)->Set_vComp(QStringLiteral("5.00"));
  // Three loaded items plus one added and one inserted make 5. OUTROS was at index 3 after Add and
  // moves to 4 when the insertion at 0 shifts everything by one.
  ASSERT_EQ(comp->Count(), 5);
  EXPECT_EQ(comp->Get_Item(4)->Get_xNome(), "OUTROS");
  EXPECT_EQ(comp->Get_Item(0)->Get_vComp(), "5.00");
  // The loaded vPrest began with vTPrest, so this shows that Insert(0) puts the new element ahead
  // of all children, not just ahead of the first Comp.
  EXPECT_EQ(t.filhos(vPrest->DOMNode()).first(), "Comp");
  EXPECT_EQ(t.filhos(vPrest->DOMNode()).last(), "Comp");
  EXPECT_EQ(inf->Get_imp()->Get_vTotTrib(), "1.00");
  EXPECT_EQ(inf->Get_imp()->Get_infAdFisco(), "OBS");
  // With no Comp in the document the getter still returns a list that can be asked for its count.
  EXPECT_EQ(abre(QStringLiteral("<vPrest><vTPrest>1</vTPrest></vPrest>"))->Get_vPrest()->Get_Comp()->Count(), 0);

  // Each ICMS group alone: its own texts, and every other group reads as a
  // missing element.
  for (const auto& g : kGruposICMS) {
    SCOPED_TRACE(g.grupo);
    const QString grupo = QString::fromLatin1(g.grupo);
    // The two-argument form of arg replaces both markers in one pass. %1 occurs twice, so the
    // group name supplies the opening and the closing tag.
    auto icms = abre(QStringLiteral("<imp><ICMS><%1>%2</%1></ICMS></imp>").arg(grupo, QString::fromLatin1(g.conteudo)))
                  ->Get_imp()
                  ->Get_ICMS();
    EXPECT_EQ(leGrupo(icms, grupo), g.esperado);
    for (const auto& outro : kGruposICMS) {
      const QString nome = QString::fromLatin1(outro.grupo);
      if (nome == grupo) continue;
      // Reading an absent group must yield empty texts, not fail. For a document holding ICMS00,
      // the read of ICMS20 gives five empty strings.
      const QStringList vazios = leGrupo(icms, nome);
      EXPECT_EQ(vazios.join(QString()), QString()) << outro.grupo;
      // The joined text alone would also be empty for an empty list; the size proves that each
      // getter of the group was really called and answered.
      EXPECT_EQ(vazios.size(), outro.esperado.size()) << outro.grupo;
    }
    // Read again after the absent groups, because a read can change the tree: the ICMSUFfim case
    // below shows a getter adding an empty element for what it did not find. The loaded group must
    // still win afterwards.
    EXPECT_EQ(leGrupo(icms, grupo), g.esperado);
  }

  // The group of the destination state: typed in 3.00 only, matched with its
  // exact case; in 2.00 only a plain node.
  const QString uffim = QStringLiteral(
    "<imp><ICMS><ICMS45><CST>40</CST></ICMS45></ICMS><ICMSUFFim><vBCUFFim>100.00</vBCUFFim>"
    "<pFCPUFFim>2.00</pFCPUFFim><pICMSUFFim>18.00</pICMSUFFim><pICMSInter>12.00</pICMSInter>"
    "<pICMSInterPart>80.00</pICMSInterPart><vFCPUFFim>2.00</vFCPUFFim><vICMSUFFim>4.80</vICMSUFFim>"
    "<vICMSUFIni>1.20</vICMSUFIni></ICMSUFFim></imp>");
  auto imp = abre(uffim)->Get_imp();
  // This must be if constexpr: the type of imp follows from the layout, and the 2.00 class has no
  // Get_ICMSUFFim, so that branch must not be instantiated for it.
  if constexpr (L == 300) {
    auto f = imp->Get_ICMSUFFim();
    EXPECT_EQ((QStringList{f->Get_vBCUFFim(), f->Get_pFCPUFFim(), f->Get_pICMSUFFim(), f->Get_pICMSInter(),
                           f->Get_pICMSInterPart(), f->Get_vFCPUFFim(), f->Get_vICMSUFFim(), f->Get_vICMSUFIni()}),
              (QStringList{"100.00", "2.00", "18.00", "12.00", "80.00", "2.00", "4.80", "1.20"}));
    EXPECT_EQ(abre(QStringLiteral("<imp><ICMS/></imp>"))->Get_imp()->Get_ICMSUFFim()->Get_vICMSUFFim(), "");
    auto caixa = abre(QStringLiteral("<imp><ICMSUFfim><vICMSUFFim>9.00</vICMSUFFim></ICMSUFfim></imp>"))->Get_imp();
    EXPECT_EQ(caixa->Get_ICMSUFFim()->Get_vICMSUFFim(), "");
    // The misspelt element stays as it was, and the read itself has appended a second one with the
    // exact name. A getter on a missing group therefore leaves an empty element behind, which
    // matters to code that reads a document and then saves it.
    EXPECT_EQ(t.filhos(caixa->DOMNode()), (QStringList{"ICMSUFfim", "ICMSUFFim"}));
  } else {
    EXPECT_EQ(imp->ChildNode(QStringLiteral("ICMSUFFim"))->ChildNode(QStringLiteral("vICMSUFFim"))->Text(), "4.80");
  }
  // ICMSUFFim is a sibling of ICMS, not a child, so reading it must leave the ordinary group
  // beside it reachable.
  EXPECT_EQ(imp->Get_ICMS()->Get_ICMS45()->Get_CST(), "40");
}

TEST_F(CTeBindingConteudo, ValoresEImpostosNasDuasCamadas)
{
  // L appears only in the body of the helper, so it cannot be deduced and has to be given twice,
  // once for the helper and once for the loader. The two must agree, or the if constexpr branches
  // would meet the classes of the other layout.
  valoresEImpostos<200>(*this, [&](const QString& s) { return abre<200>(s); });
  valoresEImpostos<300>(*this, [&](const QString& s) { return abre<300>(s); });
}

// ------------------------------------------------- cargo and documents

template <class Lista>
QStringList itens(const Lista& lista, auto texto)
{
  // Collecting all the texts before comparing lets one check cover order, missing items and
  // surplus items together. Count is asked again on each round, and texto receives the item handle
  // itself.
  QStringList r;
  for (int i = 0; i < lista->Count(); ++i) r << texto(lista->Get_Item(i));
  return r;
}

template <int L>
void cargaEDocumentos(CTeBindingConteudo& t, auto abre)
{
  SCOPED_TRACE(L);
  // One document serves both layouts, so it also holds what one of them lacks, such as
  // vCargaAverb. The infNFe, infOutros and infNF elements are interleaved on purpose, and infNfe
  // with KX is a near miss that must not appear between K2 and K3.
  auto norm = abre(QStringLiteral(
                     "<infCTeNorm><infCarga><vCarga>1000.00</vCarga><proPred>GRAOS</proPred><xOutCat>A GRANEL</xOutCat>"
                     "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1500.0000</qCarga></infQ>"
                     "<infQ><cUnid>03</cUnid><tpMed>UNIDADES</tpMed><qCarga>10.0000</qCarga></infQ>"
                     "<vCargaAverb>900.00</vCargaAverb></infCarga>"
                     "<infDoc>"
                     "<infNFe><chave>K1</chave><PIN>P1</PIN><dPrev>2016-01-02</dPrev></infNFe>"
                     "<infOutros><tpDoc>99</tpDoc><descOutros>DECLARACAO</descOutros><nDoc>7</nDoc></infOutros>"
                     "<infNF><nRoma>R1</nRoma><mod>01</mod><serie>1</serie><nDoc>11</nDoc><nCFOP>5102</nCFOP>"
                     "<PIN>PN</PIN>"
                     "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>ABC1234</idUnidTransp>"
                     "<lacUnidTransp><nLacre>L1</nLacre></lacUnidTransp><lacUnidTransp><nLacre>L2</nLacre></lacUnidTransp>"
                     "<infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>CONT1</idUnidCarga>"
                     "<lacUnidCarga><nLacre>LC1</nLacre></lacUnidCarga><qtdRat>1.00</qtdRat></infUnidCarga>"
                     "<qtdRat>2.00</qtdRat></infUnidTransp>"
                     "<infUnidCarga><tpUnidCarga>2</tpUnidCarga><idUnidCarga>CONT2</idUnidCarga></infUnidCarga>"
                     "</infNF>"
                     "<infNFe><chave>K2</chave></infNFe><infNfe><chave>KX</chave></infNfe>"
                     "<infOutros><tpDoc>10</tpDoc><vDocFisc>5.00</vDocFisc></infOutros>"
                     "<infNFe><chave>K3</chave></infNFe>"
                     "</infDoc></infCTeNorm>"))
                ->Get_infCTeNorm();
  auto carga = norm->Get_infCarga();
  EXPECT_EQ((QStringList{carga->Get_vCarga(), carga->Get_proPred(), carga->Get_xOutCat()}),
            (QStringList{"1000.00", "GRAOS", "A GRANEL"}));
  EXPECT_EQ(itens(carga->Get_infQ(), [](auto q) { return q->Get_cUnid() + u'/' + q->Get_tpMed() + u'/' + q->Get_qCarga(); }),
            (QStringList{"01/PESO BRUTO/1500.0000", "03/UNIDADES/10.0000"}));
  // Both returned handles live until the end of the whole expression, so two separate lists could
  // not share an address; equality means it is the same object.
  EXPECT_EQ(carga->Get_infQ().get(), carga->Get_infQ().get());
  // The else can follow without braces because EXPECT_EQ is written to act as a single statement,
  // so it pairs with the if constexpr and not with an if inside the macro.
  if constexpr (L == 300) EXPECT_EQ(carga->Get_vCargaAverb(), "900.00");
  else EXPECT_EQ(carga->ChildNode(QStringLiteral("vCargaAverb"))->Text(), "900.00");

  // The three document lists, mixed in the document, each hold their own tag
  // (case included) in document order.
  auto doc = norm->Get_infDoc();
  EXPECT_EQ(itens(doc->Get_infNFe(), [](auto n) { return n->Get_chave(); }), (QStringList{"K1", "K2", "K3"}));
  EXPECT_EQ(itens(doc->Get_infOutros(), [](auto o) { return o->Get_tpDoc(); }), (QStringList{"99", "10"}));
  ASSERT_EQ(doc->Get_infNF()->Count(), 1);
  EXPECT_EQ(doc->Get_infNFe().get(), doc->Get_infNFe().get());
  // K1 is the only NF-e here with a PIN and dPrev, so these texts also show that index 0 is the
  // first infNFe of the document.
  auto nfe = doc->Get_infNFe()->Get_Item(0);
  EXPECT_EQ(nfe->Get_PIN() + u' ' + nfe->Get_dPrev(), "P1 2016-01-02");
  auto outros = doc->Get_infOutros()->Get_Item(0);
  EXPECT_EQ(outros->Get_descOutros() + u' ' + outros->Get_nDoc(), "DECLARACAO 7");
  EXPECT_EQ(doc->Get_infOutros()->Get_Item(1)->Get_vDocFisc(), "5.00");

  // The cargo unit inside the transport unit is the transport unit's, not
  // the note's; both lists give cargo units.
  auto nf = doc->Get_infNF()->Get_Item(0);
  EXPECT_EQ((QStringList{nf->Get_nRoma(), nf->Get_mod(), nf->Get_serie(), nf->Get_nDoc(), nf->Get_nCFOP(), nf->Get_PIN()}),
            (QStringList{"R1", "01", "1", "11", "5102", "PN"}));
  // Only direct children count: CONT1 lies one level deeper, inside infUnidTransp, and a search
  // through all descendants would return it as well.
  EXPECT_EQ(itens(nf->Get_infUnidCarga(), [](auto c) { return c->Get_idUnidCarga(); }), (QStringList{"CONT2"}));
  ASSERT_EQ(nf->Get_infUnidTransp()->Count(), 1);
  auto transp = nf->Get_infUnidTransp()->Get_Item(0);
  // The qtdRat of the transport unit comes after a nested cargo unit that has a qtdRat of 1.00.
  // Getting 2.00 shows that the nested one, though earlier in the text, is not picked up.
  EXPECT_EQ(transp->Get_tpUnidTransp() + u' ' + transp->Get_idUnidTransp() + u' ' + transp->Get_qtdRat(), "1 ABC1234 2.00");
  EXPECT_EQ(itens(transp->Get_lacUnidTransp(), [](auto l) { return l->Get_nLacre(); }), (QStringList{"L1", "L2"}));
  ASSERT_EQ(transp->Get_infUnidCarga()->Count(), 1);
  auto unid = transp->Get_infUnidCarga()->Get_Item(0);
  EXPECT_EQ(unid->Get_tpUnidCarga() + u' ' + unid->Get_idUnidCarga() + u' ' + unid->Get_qtdRat(), "1 CONT1 1.00");
  EXPECT_EQ(itens(unid->Get_lacUnidCarga(), [](auto l) { return l->Get_nLacre(); }), (QStringList{"LC1"}));
  EXPECT_EQ(transp->Get_infUnidCarga().get(), transp->Get_infUnidCarga().get());
  // A new transport unit of the NF-e goes under that infNFe.
  auto novo = nfe->Get_infUnidTransp()->Add();
  novo->Set_idUnidTransp(QStringLiteral("XYZ9876"));
  // The loaded K1 ended with dPrev, so the new element was appended after the existing children of
  // that infNFe.
  EXPECT_EQ(t.filhos(nfe->DOMNode()).last(), "infUnidTransp");
  // The transport unit just added must not be counted as a cargo unit; the two lists under one
  // document are separate.
  EXPECT_EQ(nfe->Get_infUnidCarga()->Count(), 0);

  // An infDoc without infNFe: an empty list, no chave to read.
  EXPECT_EQ(abre(QStringLiteral("<infCTeNorm><infDoc><infNF><nDoc>1</nDoc></infNF></infDoc></infCTeNorm>"))
              ->Get_infCTeNorm()
              ->Get_infDoc()
              ->Get_infNFe()
              ->Count(),
            0);

  // What the layout lacks under infCTeNorm is a plain node.
  auto outra = abre(QStringLiteral("<infCTeNorm><seg><respSeg>4</respSeg></seg><peri><nONU>1203</nONU></peri>"
                                   "<infGlobalizado><xObs>G</xObs></infGlobalizado></infCTeNorm>"))
                 ->Get_infCTeNorm();
  // The layouts mirror each other here: 3.00 has a getter for infGlobalizado and reaches seg and
  // peri by name, while 2.00 has lists for seg and peri and reaches infGlobalizado by name.
  if constexpr (L == 300) {
    EXPECT_EQ(outra->ChildNode(QStringLiteral("seg"))->ChildNode(QStringLiteral("respSeg"))->Text(), "4");
    EXPECT_EQ(outra->ChildNode(QStringLiteral("peri"))->ChildNode(QStringLiteral("nONU"))->Text(), "1203");
    EXPECT_EQ(outra->Get_infGlobalizado()->Get_xObs(), "G");
  } else {
    EXPECT_EQ(outra->Get_seg()->Get_Item(0)->Get_respSeg(), "4");
    EXPECT_EQ(outra->Get_peri()->Get_Item(0)->Get_nONU(), "1203");
    EXPECT_EQ(outra->ChildNode(QStringLiteral("infGlobalizado"))->ChildNode(QStringLiteral("xObs"))->Text(), "G");
  }
}

TEST_F(CTeBindingConteudo, CargaEDocumentosNasDuasCamadas)
{
  cargaEDocumentos<200>(*this, [&](const QString& s) { return abre<200>(s); });
  cargaEDocumentos<300>(*this, [&](const QString& s) { return abre<300>(s); });
}

// ---------- previous documents, insurance, modal, dangerous goods, vehicles

template <int L>
void anterioresEModal(CTeBindingConteudo& t, auto abre)
{
  SCOPED_TRACE(L);
  // Each idDocAntEle carries both key tags with different texts (C1 and E1), so reading the wrong
  // tag gives a wrong value rather than an empty one. Electronic and paper entries alternate, and
  // the second idDocAnt is empty. The single %1 takes the layout's version.
  auto norm =
    abre(QStringLiteral(
           "<infCTeNorm><docAnt>"
           "<emiDocAnt><CNPJ>11111111000111</CNPJ><IE>123</IE><UF>RS</UF><xNome>PRIMEIRO</xNome>"
           "<idDocAnt><idDocAntEle><chave>C1</chave><chCTe>E1</chCTe></idDocAntEle>"
           "<idDocAntPap><tpDoc>07</tpDoc><serie>1</serie><subser>A</subser><nDoc>10</nDoc><dEmi>2016-01-01</dEmi></idDocAntPap>"
           "<idDocAntEle><chave>C2</chave><chCTe>E2</chCTe></idDocAntEle>"
           "<idDocAntPap><tpDoc>08</tpDoc></idDocAntPap></idDocAnt>"
           "<idDocAnt/></emiDocAnt>"
           "<outro><xNome>NAO E ITEM</xNome></outro><emidocant><xNome>CAIXA</xNome></emidocant>"
           "<emiDocAnt><CPF>12345678909</CPF><xNome>SEGUNDO</xNome></emiDocAnt>"
           "<emiDocAnt><xNome>TERCEIRO</xNome></emiDocAnt>"
           "</docAnt>"
           "<seg><respSeg>4</respSeg><xSeg>SEGURADORA</xSeg><nApol>AP1</nApol><nAver>AV1</nAver><vCarga>10.00</vCarga></seg>"
           "<seg><respSeg>0</respSeg></seg>"
           "<infModal versaoModal=\"%1\"><versaoModal>FILHO</versaoModal><rodo><RNTRC>12345678</RNTRC></rodo></infModal>"
           "<peri><nONU>1203</nONU><xNomeAE>GASOLINA</xNomeAE><xClaRisco>3</xClaRisco><grEmb>II</grEmb>"
           "<qTotProd>100 L</qTotProd><qVolTipo>2 TAMBORES</qVolTipo><pontoFulgor>-43</pontoFulgor></peri>"
           "<veicNovos><chassi>9BW000000000000A1</chassi><cCor>01</cCor><xCor>BRANCO</xCor><cMod>123</cMod>"
           "<vUnit>50000.00</vUnit><vFrete>500.00</vFrete></veicNovos>"
           "<veicNovos><chassi>9BW000000000000A2</chassi></veicNovos>"
           "</infCTeNorm>")
           .arg(QString::fromLatin1(Camada<L>::versao)))
      ->Get_infCTeNorm();

  // The previous documents: the element is the list of its emiDocAnt;
  // other children, one differing only in case among them, are no items.
  auto docAnt = norm->Get_docAnt();
  // The docAnt element has five children, but outro and emidocant do not count. They stand between
  // the first and second items, so index 1 must still be SEGUNDO with its CPF.
  ASSERT_EQ(docAnt->Count(), 3);
  EXPECT_EQ(docAnt->Get_emiDocAnt(2)->Get_xNome(), "TERCEIRO");
  auto emi = docAnt->Get_emiDocAnt(0);
  EXPECT_EQ((QStringList{emi->Get_CNPJ(), emi->Get_CPF(), emi->Get_IE(), emi->Get_UF(), emi->Get_xNome()}),
            (QStringList{"11111111000111", "", "123", "RS", "PRIMEIRO"}));
  EXPECT_EQ(docAnt->Get_emiDocAnt(1)->Get_CPF(), "12345678909");
  auto ids = emi->Get_idDocAnt();
  EXPECT_EQ(ids.get(), emi->Get_idDocAnt().get());
  ASSERT_EQ(ids->Count(), 2);
  auto id = ids->Get_Item(0);
  EXPECT_EQ(id->Get_idDocAntPap().get(), id->Get_idDocAntPap().get());
  EXPECT_EQ(id->Get_idDocAntEle().get(), id->Get_idDocAntEle().get());
  EXPECT_EQ(itens(id->Get_idDocAntPap(), [](auto p) { return p->Get_tpDoc(); }), (QStringList{"07", "08"}));
  auto pap = id->Get_idDocAntPap()->Get_Item(0);
  EXPECT_EQ((QStringList{pap->Get_tpDoc(), pap->Get_serie(), pap->Get_subser(), pap->Get_nDoc(), pap->Get_dEmi()}),
            (QStringList{"07", "1", "A", "10", "2016-01-01"}));
  // Each layout reads the electronic key by its own tag.
  const auto chave = [](auto e) {
    // The lambda is generic, so the test is made for the item class of the layout in use, and only
    // the getter that exists there is compiled.
    if constexpr (TemChCTe<std::remove_cvref_t<decltype(*e)>>) return e->Get_chCTe();
    else return e->Get_chave();
  };
  // Both alternatives are ordinary lists of the same type, so a plain conditional is enough here;
  // nothing in them depends on a member that one layout lacks.
  EXPECT_EQ(itens(id->Get_idDocAntEle(), chave), L == 300 ? (QStringList{"E1", "E2"}) : (QStringList{"C1", "C2"}));
  // An idDocAnt without children still gives two usable lists, both of length 0.
  EXPECT_EQ(ids->Get_Item(1)->Get_idDocAntPap()->Count(), 0);
  EXPECT_EQ(ids->Get_Item(1)->Get_idDocAntEle()->Count(), 0);
  // A new emiDocAnt goes last, with an empty idDocAnt list; one inserted at
  // 0 goes first.
  auto novo = docAnt->Add();
  EXPECT_EQ(novo->Get_idDocAnt()->Count(), 0);
  // Comparing node pointers proves the position in the tree itself, independently of how the list
  // numbers its items. The loaded XML has no white space between elements, so no text node can be
  // the last child.
  EXPECT_EQ(xmlGetLastChild(docAnt->DOMNode()), novo->DOMNode());
  novo->Set_xNome(QStringLiteral("QUARTO"));
  auto primeiro = docAnt->Insert(0);
  primeiro->Set_xNome(QStringLiteral("ZERO"));
  EXPECT_EQ(docAnt->DOMNode()->children, primeiro->DOMNode());
  // Three loaded, one added and one inserted make 5: ZERO takes index 0, PRIMEIRO moves to 1,
  // TERCEIRO from 2 to 3 and QUARTO from 3 to 4.
  ASSERT_EQ(docAnt->Count(), 5);
  EXPECT_EQ(docAnt->Get_emiDocAnt(0)->Get_xNome(), "ZERO");
  EXPECT_EQ(docAnt->Get_emiDocAnt(4)->Get_xNome(), "QUARTO");

  // The modal version is the attribute, never the child of that name; the
  // modal's own content is plain nodes.
  auto modal = norm->Get_infModal();
  EXPECT_EQ(modal->Get_versaoModal(), QString::fromLatin1(Camada<L>::versao));
  EXPECT_EQ(modal->ChildNode(QStringLiteral("rodo"))->ChildNode(QStringLiteral("RNTRC"))->Text(), "12345678");
  modal->Set_versaoModal(QStringLiteral("9.99"));
  // The setter must change the attribute and leave the child element of the same name with its
  // loaded text.
  EXPECT_EQ(modal->ChildNode(QStringLiteral("versaoModal"))->Text(), "FILHO");
  // Read through libxml2 directly, so the check does not lean on the getter of the class under
  // test. xmlGetProp returns an allocated copy that the caller owns.
  xmlChar* atributo = xmlGetProp(modal->DOMNode(), BAD_CAST "versaoModal");
  EXPECT_STREQ(reinterpret_cast<const char*>(atributo), "9.99");
  // EXPECT_STREQ does not leave the function when it fails, so this release is reached in either
  // case.
  xmlFree(atributo);
  // With no attribute the result is empty, even though a child named versaoModal holds 3.00: there
  // is no falling back to the element.
  EXPECT_EQ(abre(QStringLiteral("<infCTeNorm><infModal><versaoModal>3.00</versaoModal></infModal></infCTeNorm>"))
              ->Get_infCTeNorm()
              ->Get_infModal()
              ->Get_versaoModal(),
            "");

  // The new vehicles, in both layouts.
  auto veic = norm->Get_veicNovos();
  EXPECT_EQ(veic.get(), norm->Get_veicNovos().get());
  ASSERT_EQ(veic->Count(), 2);
  auto v = veic->Get_Item(0);
  EXPECT_EQ((QStringList{v->Get_chassi(), v->Get_cCor(), v->Get_xCor(), v->Get_cMod(), v->Get_vUnit(), v->Get_vFrete()}),
            (QStringList{"9BW000000000000A1", "01", "BRANCO", "123", "50000.00", "500.00"}));
  // The second vehicle has a chassi alone, which shows that the texts of the first are not carried
  // over to it.
  EXPECT_EQ(veic->Get_Item(1)->Get_chassi(), "9BW000000000000A2");

  // Insurance and dangerous goods: lists of 2.00, plain nodes in 3.00.
  if constexpr (L == 200) {
    // The seg and peri getters return lists in 2.00, so even the single peri is reached through an
    // index.
    auto seg = norm->Get_seg();
    EXPECT_EQ(seg.get(), norm->Get_seg().get());
    ASSERT_EQ(seg->Count(), 2);
    auto s = seg->Get_Item(0);
    EXPECT_EQ((QStringList{s->Get_respSeg(), s->Get_xSeg(), s->Get_nApol(), s->Get_nAver(), s->Get_vCarga()}),
              (QStringList{"4", "SEGURADORA", "AP1", "AV1", "10.00"}));
    EXPECT_EQ(seg->Get_Item(1)->Get_respSeg(), "0");
    ASSERT_EQ(norm->Get_peri()->Count(), 1);
    auto p = norm->Get_peri()->Get_Item(0);
    EXPECT_EQ((QStringList{p->Get_nONU(), p->Get_xNomeAE(), p->Get_xClaRisco(), p->Get_grEmb(), p->Get_qTotProd(),
                           p->Get_qVolTipo(), p->Get_pontoFulgor()}),
              (QStringList{"1203", "GASOLINA", "3", "II", "100 L", "2 TAMBORES", "-43"}));
    auto nova = norm->Get_peri()->Insert(0);
    nova->Set_nONU(QStringLiteral("1993"));
    // The list is fetched again from norm, so the check covers what a later caller sees: the
    // inserted entry is at 0, ahead of the loaded 1203.
    EXPECT_EQ(norm->Get_peri()->Get_Item(0)->Get_nONU(), "1993");
  } else {
    // The document has two seg elements and only the first has an xSeg, so getting SEGURADORA
    // shows that ChildNode returns the first child with that name.
    EXPECT_EQ(norm->ChildNode(QStringLiteral("seg"))->ChildNode(QStringLiteral("xSeg"))->Text(), "SEGURADORA");
    EXPECT_EQ(norm->ChildNode(QStringLiteral("peri"))->ChildNode(QStringLiteral("xNomeAE"))->Text(), "GASOLINA");
  }
  (void)t;
}

TEST_F(CTeBindingConteudo, AnterioresModalEVeiculosNasDuasCamadas)
{
  // Every call of the loader builds a new document, so the additions and changes made in the 2.00
  // run cannot reach the 3.00 run, and the order of the two calls does not matter.
  anterioresEModal<200>(*this, [&](const QString& s) { return abre<200>(s); });
  anterioresEModal<300>(*this, [&](const QString& s) { return abre<300>(s); });
}

} // namespace
