// The billing, substitution, global and linked services, complement,
// annulment and authorised-XML groups of the CT-e, and its signatures and
// authorisation protocol, through the 2.00 and 3.00 classes. Each case runs
// through both layouts, each through its own classes; what a layout lacks is
// reached only as a plain node.
#include "UCamadasCTeTeste.h"
#include <QStringList>
#include <type_traits>
#include <typeinfo>
#include <gtest/gtest.h>

namespace {
namespace cobranca_protocolo {

namespace c200 = cteProc200Xsd;
namespace c300 = cteProc300Xsd;

const char* const kNsCTe = "http://www.portalfiscal.inf.br/cte";

// ------------------------------------------------ what each layout offers

template <class T>
concept TemTomaNaoICMS = requires(T& t) { t.Get_tomaNaoICMS(); };
template <class T>
concept TemRefCteAnu = requires(T& t) {
  t.Get_refCteAnu();
  t.Set_refCteAnu(QString());
};
template <class T>
concept TemIndAlteraToma = requires(T& t) { t.Get_indAlteraToma(); };
template <class T>
concept TemChave = requires(T& t) { t.Get_chave(); };
template <class T>
concept TemChCTe = requires(T& t) { t.Get_chCTe(); };
template <class T>
concept EscreveFatOuDup = requires(T& t) { t.Set_fat(nullptr); } || requires(T& t) { t.Set_dup(nullptr); };
template <class T>
concept EscreveRefNF = requires(T& t) { t.Set_refNF(nullptr); };
template <class T>
concept TemListaDeAutXML = requires(T& t) { t.Get_autXML()->Count(); };

static_assert(TemTomaNaoICMS<c200::TXMLInfCteSub> && !TemTomaNaoICMS<c300::TXMLInfCteSub>);
static_assert(!TemRefCteAnu<c200::TXMLInfCteSub> && TemRefCteAnu<c300::TXMLInfCteSub>);
static_assert(TemRefCteAnu<c200::TXMLTomaNaoICMS>);
static_assert(!TemIndAlteraToma<c200::TXMLInfCteSub> && TemIndAlteraToma<c300::TXMLInfCteSub>);
static_assert(TemChave<c200::TXMLInfCteComp> && !TemChCTe<c200::TXMLInfCteComp>);
static_assert(!TemChave<c300::TXMLInfCteComp> && TemChCTe<c300::TXMLInfCteComp>);
static_assert(!EscreveFatOuDup<c200::TXMLCobr> && !EscreveFatOuDup<c300::TXMLCobr>);
static_assert(!EscreveRefNF<c200::TXMLTomaICMS> && !EscreveRefNF<c300::TXMLTomaICMS>);
// autXML is one complex child, never a list.
static_assert(!TemListaDeAutXML<c200::TXMLInfCte> && !TemListaDeAutXML<c300::TXMLInfCte>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLInfCte&>().Get_autXML()), c200::IXMLAutXML>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLInfCte&>().Get_autXML()), c300::IXMLAutXML>);
// The dup list hands out its layout's own dup.
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLCobr&>().Get_dup()->Add()), c200::IXMLDup>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLCobr&>().Get_dup()->Insert(0)), c300::IXMLDup>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLInfServVinc&>().Insert(0)), c300::IXMLInfCTeMultimodal>);
// Each layout's signature and protocol classes reach only their own layout.
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLTCTe&>().Get_Signature()), c200::IXMLSignatureType>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLTProtCTe&>().Get_Signature()), c300::IXMLSignatureType>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLCteProc&>().Get_protCTe()), c200::IXMLTProtCTe>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLTransformsType&>().Get_Transform(0)),
                             c300::IXMLTransformType>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLTransformsType&>().Add()), c200::IXMLTransformType>);
static_assert(std::is_same_v<decltype(std::declval<c200::TXMLTransformType&>().Get_XPath(0)), QString>);
static_assert(std::is_same_v<decltype(std::declval<c300::TXMLTransformType&>().Add(QString())), ::xb::IXMLNode>);
static_assert(!std::is_same_v<c200::TXMLSignatureType, c300::TXMLSignatureType>);
static_assert(!std::is_same_v<c200::TXMLInfProt, c300::TXMLInfProt>);

// ------------------------------------------------------------ the fixture

using camadascte::Camada;

class CTeBindingCobrancaProtocolo : public ::testing::Test {
public:
  // A processed CT-e of layout L: the given infCte content, what follows
  // infCte in CTe, and what follows CTe in cteProc.
  template <int L>
  auto abre(const QString& infCte, const QString& depoisDoInfCte = {}, const QString& depoisDoCTe = {})
  {
    return camadascte::carregaDocumento<L>(m_pasta, ++m_arquivos, infCte, depoisDoInfCte, depoisDoCTe);
  }
  static QString nome(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }
  static QString ns(xmlNodePtr n)
  {
    return n->ns && n->ns->href ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) : QString();
  }
  // The element children of that tag, in document order.
  static std::vector<xmlNodePtr> filhos(xmlNodePtr no, const char* tag)
  {
    std::vector<xmlNodePtr> r;
    for (xmlNodePtr n = no->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST tag)) r.push_back(n);
    return r;
  }
  // Whether the node's object is a plain node (no class of the binding).
  static bool simples(const ::xb::IXMLNode& n) { return typeid(*n) == typeid(::xb::TXMLNode); }
  QTemporaryDir m_pasta;
  int m_arquivos = 0;
};

// ------------------------------ billing, substitution, services, complement

template <int L>
void cobrancaESubstituicao(CTeBindingCobrancaProtocolo& t)
{
  SCOPED_TRACE(L);
  auto raiz = t.abre<L>(QStringLiteral(
    "<infCTeNorm>"
    "<cobr><dup><nDup>001</nDup><dVenc>2016-02-10</dVenc><vDup>100.50</vDup></dup>"
    "<fat><nFat>F1</nFat><vOrig>300.00</vOrig><vDesc>0.00</vDesc><vLiq>300.00</vLiq></fat>"
    "<dup><nDup>002</nDup><dVenc>2016-03-10</dVenc><vDup>100.50</vDup></dup>"
    "<Dup><nDup>CAIXA</nDup></Dup>"
    "<dup><nDup>003</nDup><dVenc>2016-04-10</dVenc><vDup>99.00</vDup></dup></cobr>"
    "<infCteSub><chCTe>CAIXA</chCTe><chCte>43160100000000000000570010000000011000000010</chCte>"
    "<refCteAnu>DIRETO</refCteAnu>"
    "<tomaICMS><refNF><CNPJ>11111111000111</CNPJ><CPF>12345678909</CPF><mod>01</mod><serie>1</serie>"
    "<subserie>2</subserie><nro>55</nro><valor>10.00</valor><dEmi>2016-01-02</dEmi></refNF>"
    "<refNFe>NFE1</refNFe><refCte>CTE1</refCte></tomaICMS>"
    "<tomaNaoICMS><refCteAnu>DENTRO</refCteAnu></tomaNaoICMS><indAlteraToma>1</indAlteraToma></infCteSub>"
    "<infGlobalizado><xObs>GLOBAL</xObs></infGlobalizado>"
    "<infServVinc><infCTeMultimodal><chCTeMultimodal>M1</chCTeMultimodal></infCTeMultimodal>"
    "<outro><chCTeMultimodal>NAO</chCTeMultimodal></outro>"
    "<infCteMultimodal><chCTeMultimodal>CAIXA</chCTeMultimodal></infCteMultimodal>"
    "<infCTeMultimodal><chCTeMultimodal>M2</chCTeMultimodal></infCTeMultimodal></infServVinc>"
    "</infCTeNorm>"
    "<infCteComp><chave>CHAVE2</chave><chCTe>CHAVE3</chCTe></infCteComp>"
    "<infCteAnu><chCTe>CAIXA</chCTe><chCte>ANULADO</chCte><dEmi>2016-01-05</dEmi></infCteAnu>"
    "<autXML><CNPJ>22222222000122</CNPJ></autXML><autXML><CPF>98765432100</CPF></autXML>"));
  auto inf = raiz->Get_CTe()->Get_infCte();
  auto norm = inf->Get_infCTeNorm();

  // Billing: the dup list counts only the dup children of cobr, in document
  // order, wherever fat stands among them; the texts come as written.
  auto cobr = norm->Get_cobr();
  auto fat = cobr->Get_fat();
  EXPECT_EQ((QStringList{fat->Get_nFat(), fat->Get_vOrig(), fat->Get_vDesc(), fat->Get_vLiq()}),
            (QStringList{"F1", "300.00", "0.00", "300.00"}));
  auto dups = cobr->Get_dup();
  EXPECT_EQ(dups.get(), cobr->Get_dup().get());
  ASSERT_EQ(dups->Count(), 3);
  auto terceira = dups->Get_Item(2);
  EXPECT_EQ((QStringList{terceira->Get_nDup(), terceira->Get_dVenc(), terceira->Get_vDup()}),
            (QStringList{"003", "2016-04-10", "99.00"}));
  EXPECT_EQ(dups->Get_Item(0)->Get_nDup(), "001");
  EXPECT_EQ(dups->Get_Item(1)->Get_nDup(), "002");
  // A new dup is a new element under cobr, of its namespace, counted by the
  // same list.
  auto nova = dups->Add();
  nova->Set_nDup(QStringLiteral("004"));
  EXPECT_EQ(nova->DOMNode()->parent, cobr->DOMNode());
  EXPECT_EQ(t.nome(nova->DOMNode()), "dup");
  EXPECT_EQ(t.ns(nova->DOMNode()), kNsCTe);
  ASSERT_EQ(cobr->Get_dup()->Count(), 4);
  EXPECT_EQ(dups->Get_Item(3)->Get_nDup(), "004");
  EXPECT_EQ(t.filhos(cobr->DOMNode(), "dup").size(), 4u);

  // A cobr without dup children lists none; a missing cobr likewise.
  auto semDup = t.abre<L>(QStringLiteral("<infCTeNorm><cobr><fat><nFat>F</nFat></fat></cobr></infCTeNorm>"));
  EXPECT_EQ(semDup->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_cobr()->Get_dup()->Count(), 0);
  auto semCobr = t.abre<L>(QStringLiteral("<infCTeNorm/>"));
  EXPECT_EQ(semCobr->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_cobr()->Get_dup()->Count(), 0);

  // Substitution: chCte by its exact tag; refNFe and refNF are different
  // tags of tomaICMS.
  auto sub = norm->Get_infCteSub();
  EXPECT_EQ(sub->Get_chCte(), "43160100000000000000570010000000011000000010");
  auto toma = sub->Get_tomaICMS();
  EXPECT_EQ((QStringList{toma->Get_refNFe(), toma->Get_refCte()}), (QStringList{"NFE1", "CTE1"}));
  auto ref = toma->Get_refNF();
  EXPECT_EQ((QStringList{ref->Get_CNPJ(), ref->Get_CPF(), ref->Get_mod(), ref->Get_serie(), ref->Get_subserie(),
                         ref->Get_nro(), ref->Get_valor(), ref->Get_dEmi()}),
            (QStringList{"11111111000111", "12345678909", "01", "1", "2", "55", "10.00", "2016-01-02"}));
  EXPECT_EQ(t.nome(ref->DOMNode()), "refNF");
  // The annulled CT-e referred to: inside tomaNaoICMS in 2.00, in infCteSub
  // itself in 3.00; the other place is a plain node.
  if constexpr (L == 200) {
    EXPECT_EQ(sub->Get_tomaNaoICMS()->Get_refCteAnu(), "DENTRO");
    auto direto = sub->ChildNode(QStringLiteral("refCteAnu"));
    EXPECT_TRUE(t.simples(direto));
    EXPECT_EQ(direto->Text(), "DIRETO");
    EXPECT_EQ(sub->ChildNode(QStringLiteral("indAlteraToma"))->Text(), "1");
  } else {
    EXPECT_EQ(sub->Get_refCteAnu(), "DIRETO");
    EXPECT_EQ(sub->Get_indAlteraToma(), "1");
    auto naoIcms = sub->ChildNode(QStringLiteral("tomaNaoICMS"));
    EXPECT_TRUE(t.simples(naoIcms));
    EXPECT_EQ(naoIcms->ChildNode(QStringLiteral("refCteAnu"))->Text(), "DENTRO");
  }
  sub->Set_chCte(QStringLiteral("NOVA"));
  EXPECT_EQ(sub->ChildNode(QStringLiteral("chCTe"))->Text(), "CAIXA");
  EXPECT_EQ(sub->Get_chCte(), "NOVA");

  // Global and linked services (3.00 only): infServVinc is itself the list
  // of its infCTeMultimodal children; another tag, one differing only in
  // case included, is no item.
  if constexpr (L == 300) {
    EXPECT_EQ(norm->Get_infGlobalizado()->Get_xObs(), "GLOBAL");
    auto vinc = norm->Get_infServVinc();
    ASSERT_EQ(vinc->Count(), 2);
    EXPECT_EQ(vinc->Get_infCTeMultimodal(1)->Get_chCTeMultimodal(), "M2");
    EXPECT_EQ(vinc->Get_infCTeMultimodal(0)->Get_chCTeMultimodal(), "M1");
    auto primeiro = vinc->Insert(0);
    primeiro->Set_chCTeMultimodal(QStringLiteral("M0"));
    EXPECT_EQ(vinc->DOMNode()->children, primeiro->DOMNode());
    ASSERT_EQ(vinc->Count(), 3);
    EXPECT_EQ(vinc->Get_infCTeMultimodal(2)->Get_chCTeMultimodal(), "M2");
  } else {
    EXPECT_TRUE(t.simples(norm->ChildNode(QStringLiteral("infGlobalizado"))));
    EXPECT_TRUE(t.simples(norm->ChildNode(QStringLiteral("infServVinc"))));
  }

  // Complement: one key, under the layout's own tag.
  auto comp = inf->Get_infCteComp();
  if constexpr (L == 200) EXPECT_EQ(comp->Get_chave(), "CHAVE2");
  else EXPECT_EQ(comp->Get_chCTe(), "CHAVE3");
  // Annulment: chCte with a capital C only.
  auto anu = inf->Get_infCteAnu();
  EXPECT_EQ((QStringList{anu->Get_chCte(), anu->Get_dEmi()}), (QStringList{"ANULADO", "2016-01-05"}));
  // Authorised XML: the first autXML only; the second is reached as a node.
  auto aut = inf->Get_autXML();
  const auto auts = t.filhos(inf->DOMNode(), "autXML");
  ASSERT_EQ(auts.size(), 2u);
  EXPECT_EQ(aut->DOMNode(), auts[0]);
  EXPECT_EQ((QStringList{aut->Get_CNPJ(), aut->Get_CPF()}), (QStringList{"22222222000122", ""}));
  xmlChar* segundo = xmlNodeGetContent(auts[1]);
  EXPECT_STREQ(reinterpret_cast<const char*>(segundo), "98765432100");
  xmlFree(segundo);

  // A complement of the other layout's tag: the typed key reads empty.
  auto outra = t.abre<L>(L == 200 ? QStringLiteral("<infCteComp><chCTe>SO300</chCTe></infCteComp>")
                                  : QStringLiteral("<infCteComp><chave>SO200</chave></infCteComp>"));
  auto outraComp = outra->Get_CTe()->Get_infCte()->Get_infCteComp();
  if constexpr (L == 200) EXPECT_EQ(outraComp->Get_chave(), "");
  else EXPECT_EQ(outraComp->Get_chCTe(), "");
  // Tags are matched with their case exactly: elements and texts written
  // otherwise are not seen by the typed properties.
  auto caixa = t.abre<L>(QStringLiteral(
    "<infCTeNorm><cobr><dup><ndup>1</ndup><dvenc>2016-01-01</dvenc><vdup>1.00</vdup></dup></cobr>"
    "<infCTeSub><chCte>OUTRA</chCte></infCTeSub></infCTeNorm>"
    "<infCTeComp><chave>X</chave><chCTe>X</chCTe></infCTeComp><infCTeAnu><chCte>X</chCte></infCTeAnu>"
    "<autXML><cnpj>1</cnpj><Cpf>2</Cpf></autXML>"));
  auto infCaixa = caixa->Get_CTe()->Get_infCte();
  auto dupCaixa = infCaixa->Get_infCTeNorm()->Get_cobr()->Get_dup()->Get_Item(0);
  EXPECT_EQ((QStringList{dupCaixa->Get_nDup(), dupCaixa->Get_dVenc(), dupCaixa->Get_vDup()}), (QStringList{"", "", ""}));
  EXPECT_EQ(infCaixa->Get_infCTeNorm()->Get_infCteSub()->Get_chCte(), "");
  if constexpr (L == 200) EXPECT_EQ(infCaixa->Get_infCteComp()->Get_chave(), "");
  else EXPECT_EQ(infCaixa->Get_infCteComp()->Get_chCTe(), "");
  EXPECT_EQ(infCaixa->Get_infCteAnu()->Get_chCte(), "");
  EXPECT_EQ((QStringList{infCaixa->Get_autXML()->Get_CNPJ(), infCaixa->Get_autXML()->Get_CPF()}), (QStringList{"", ""}));
}

TEST_F(CTeBindingCobrancaProtocolo, CobrancaSubstituicaoEComplementoNasDuasCamadas)
{
  cobrancaESubstituicao<200>(*this);
  cobrancaESubstituicao<300>(*this);
}

// -------------------------------------------- signatures and the protocol

// One signature block in the namespace given ("" for its parent's), with
// texts marked by `m`.
QString assinatura(const QString& m, const QString& xmlns = {})
{
  return QStringLiteral(
           "<Signature%1 Id=\"S%2\"><SignedInfo Id=\"SI%2\">"
           "<CanonicalizationMethod Algorithm=\"C14N%2\"/><SignatureMethod Algorithm=\"RSA%2\"/>"
           "<Reference Id=\"R%2\" URI=\"#CTe%2\" Type=\"T%2\"><Transforms>"
           "<Transform Algorithm=\"ENV%2\"/>"
           "<Transform Algorithm=\"XP%2\"><XPath>a%2</XPath><!-- x --><XPath>b%2</XPath></Transform>"
           "<outro Algorithm=\"NAO\"/><Transform Algorithm=\"C14%2\"/></Transforms>"
           "<DigestMethod Algorithm=\"SHA%2\"/><DigestValue>DV%2=</DigestValue></Reference>"
           "<Reference Id=\"RB\" URI=\"#B\"/></SignedInfo>"
           "<SignatureValue Id=\"SV%2\">SIG%2==</SignatureValue>"
           "<KeyInfo Id=\"K%2\"><X509Data><X509Certificate>CERT%2</X509Certificate>"
           "<X509Certificate>OUTRO</X509Certificate></X509Data><X509Data><X509Certificate>SEGUNDO</X509Certificate>"
           "</X509Data></KeyInfo></Signature>")
    .arg(xmlns.isEmpty() ? QString() : QStringLiteral(" xmlns=\"%1\"").arg(xmlns), m);
}

// Every property of one bound signature, in class order.
template <class Assinatura>
QStringList leAssinatura(const Assinatura& s)
{
  auto si = s->Get_SignedInfo();
  auto r = si->Get_Reference();
  auto tr = r->Get_Transforms();
  QStringList l{s->Get_Id(),
                si->Get_Id(),
                si->Get_CanonicalizationMethod()->Get_Algorithm(),
                si->Get_SignatureMethod()->Get_Algorithm(),
                r->Get_Id(),
                r->Get_URI(),
                r->Get_Type(),
                QString::number(tr->Count())};
  for (int i = 0; i < tr->Count(); ++i) {
    auto x = tr->Get_Transform(i);
    l << x->Get_Algorithm() << QString::number(x->Count());
    for (int j = 0; j < x->Count(); ++j) l << x->Get_XPath(j);
  }
  l << r->Get_DigestMethod()->Get_Algorithm() << r->Get_DigestValue() << s->Get_SignatureValue()->Get_Id()
    << s->Get_SignatureValue()->Text() << s->Get_KeyInfo()->Get_Id()
    << s->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate();
  return l;
}

QStringList esperada(const QString& m)
{
  return QStringList{"S" + m, "SI" + m, "C14N" + m, "RSA" + m, "R" + m, "#CTe" + m, "T" + m, "3",
                     "ENV" + m, "0", "XP" + m, "2", "a" + m, "b" + m, "C14" + m, "0",
                     "SHA" + m, "DV" + m + "=", "SV" + m, "SIG" + m + "==", "K" + m, "CERT" + m};
}

template <int L>
void assinaturaEProtocolo(CTeBindingCobrancaProtocolo& t)
{
  SCOPED_TRACE(L);
  const QString versao = QString::fromLatin1(Camada<L>::versao);
  auto raiz = t.template abre<L>(
    QStringLiteral("<ide><cUF>43</cUF></ide>"), assinatura(QStringLiteral("1")),
    QStringLiteral("<protCTe versao=\"%1\"><infProt Id=\"CTe431600\"><tpAmb>2</tpAmb><verAplic>RS20160101</verAplic>"
                   "<chCTe>43160100000000000000570010000000011000000010</chCTe>"
                   "<dhRecbto>2016-01-05T10:00:00-02:00</dhRecbto><nProt>143160000000001</nProt>"
                   "<digVal>DIG=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
                   "<infFisco><cMsg>1</cMsg><xMsg>MENSAGEM</xMsg></infFisco>%2</protCTe>")
      .arg(versao, assinatura(QStringLiteral("2"))));

  // Two signatures, each object reading only its own block.
  auto doCTe = raiz->Get_CTe()->Get_Signature();
  auto prot = raiz->Get_protCTe();
  auto doProt = prot->Get_Signature();
  EXPECT_NE(doCTe.get(), doProt.get());
  EXPECT_NE(doCTe->DOMNode(), doProt->DOMNode());
  EXPECT_EQ(leAssinatura(doCTe), esperada(QStringLiteral("1")));
  EXPECT_EQ(leAssinatura(doProt), esperada(QStringLiteral("2")));
  // Reference and X509Data are single: the first of each is read.
  EXPECT_EQ(doCTe->Get_SignedInfo()->Get_Reference()->DOMNode(),
            t.filhos(doCTe->Get_SignedInfo()->DOMNode(), "Reference")[0]);
  EXPECT_EQ(doCTe->Get_KeyInfo()->Get_X509Data()->DOMNode(), t.filhos(doCTe->Get_KeyInfo()->DOMNode(), "X509Data")[0]);

  // The XPath texts of a Transform: added last, inserted at 0 first.
  auto transform = doCTe->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Transform(1);
  auto novo = transform->Add(QStringLiteral("c"));
  EXPECT_TRUE(t.simples(novo));
  EXPECT_EQ(xmlGetLastChild(transform->DOMNode()), novo->DOMNode());
  EXPECT_EQ(t.nome(novo->DOMNode()), "XPath");
  transform->Insert(0, QStringLiteral("z"));
  ASSERT_EQ(transform->Count(), 4);
  EXPECT_EQ((QStringList{transform->Get_XPath(0), transform->Get_XPath(1), transform->Get_XPath(2),
                         transform->Get_XPath(3)}),
            (QStringList{"z", "a1", "b1", "c"}));
  EXPECT_EQ(transform->DOMNode()->children, t.filhos(transform->DOMNode(), "XPath")[0]);
  EXPECT_TRUE(t.simples(transform->Nodes(0)));
  // A new Transform goes after the existing children.
  auto transforms = doCTe->Get_SignedInfo()->Get_Reference()->Get_Transforms();
  auto ultimo = transforms->Add();
  ultimo->Set_Algorithm(QStringLiteral("NOVO"));
  EXPECT_EQ(xmlGetLastChild(transforms->DOMNode()), ultimo->DOMNode());
  EXPECT_EQ(ultimo->Count(), 0);
  ASSERT_EQ(transforms->Count(), 4);
  EXPECT_EQ(transforms->Get_Transform(3)->Get_Algorithm(), "NOVO");
  // The signature value is the node's own text.
  doProt->Get_SignatureValue()->SetText(QStringLiteral("NOVO=="));
  EXPECT_EQ(doProt->Get_SignatureValue()->Text(), "NOVO==");
  EXPECT_EQ(doProt->Get_SignatureValue()->Get_Id(), "SV2");

  // The protocol: every value as written; versao is the attribute.
  EXPECT_EQ(prot->Get_versao(), versao);
  auto info = prot->Get_infProt();
  EXPECT_EQ((QStringList{info->Get_Id(), info->Get_tpAmb(), info->Get_verAplic(), info->Get_chCTe(),
                         info->Get_dhRecbto(), info->Get_nProt(), info->Get_digVal(), info->Get_cStat(),
                         info->Get_xMotivo()}),
            (QStringList{"CTe431600", "2", "RS20160101", "43160100000000000000570010000000011000000010",
                         "2016-01-05T10:00:00-02:00", "143160000000001", "DIG=", "100", "Autorizado o uso do CT-e"}));
  // infFisco has no class: a plain node.
  auto fisco = prot->ChildNode(QStringLiteral("infFisco"));
  EXPECT_TRUE(t.simples(fisco));
  EXPECT_EQ(fisco->ChildNode(QStringLiteral("xMsg"))->Text(), "MENSAGEM");

  // A signature in the signature standard's namespace is not found from
  // CTe or protCTe: an empty one is made in the parent's namespace and
  // bound, the document's own stays a plain node.
  const QString nsDs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
  auto ds = t.template abre<L>(QStringLiteral("<ide/>"), assinatura(QStringLiteral("1"), nsDs),
                               QStringLiteral("<protCTe versao=\"%1\"><infProt><chCTe>K</chCTe></infProt>%2</protCTe>")
                                 .arg(versao, assinatura(QStringLiteral("2"), nsDs)));
  for (const auto& [pai, sig] : {std::pair{ds->Get_CTe()->DOMNode(), ds->Get_CTe()->Get_Signature()->DOMNode()},
                                 std::pair{ds->Get_protCTe()->DOMNode(), ds->Get_protCTe()->Get_Signature()->DOMNode()}}) {
    const auto assinaturas = t.filhos(pai, "Signature");
    ASSERT_EQ(assinaturas.size(), 2u);
    EXPECT_EQ(t.ns(assinaturas[0]), nsDs);
    EXPECT_EQ(sig, assinaturas[1]);
    EXPECT_EQ(t.ns(sig), kNsCTe);
    EXPECT_EQ(sig->children, nullptr);
  }
  EXPECT_EQ(ds->Get_CTe()->Get_Signature()->Get_SignatureValue()->Text(), "");
  EXPECT_EQ(ds->Get_protCTe()->Get_infProt()->Get_chCTe(), "K");

  // Below a bound signature the children are looked up in its own
  // namespace: a KeyInfo of another namespace is not found.
  auto misto = t.template abre<L>(
    QStringLiteral("<ide/>"),
    QStringLiteral("<Signature><KeyInfo xmlns=\"%1\" Id=\"OUTRO\"/><SignatureValue>V</SignatureValue></Signature>").arg(nsDs));
  auto sigMisto = misto->Get_CTe()->Get_Signature();
  EXPECT_EQ(sigMisto->Get_SignatureValue()->Text(), "V");
  EXPECT_EQ(sigMisto->Get_KeyInfo()->Get_Id(), "");
  EXPECT_EQ(t.filhos(sigMisto->DOMNode(), "KeyInfo").size(), 2u);

  // Names keep their case: id, uri, ID and a versao child are not the
  // attributes, nor a chcte child the key.
  auto caixa = t.template abre<L>(
    QStringLiteral("<ide/>"),
    QStringLiteral("<Signature id=\"S\"><SignedInfo><Reference uri=\"#U\" type=\"T\"/></SignedInfo></Signature>"),
    QStringLiteral("<protCTe><versao>%1</versao><infProt ID=\"P\"><chcte>K</chcte></infProt></protCTe>").arg(versao));
  auto sigCaixa = caixa->Get_CTe()->Get_Signature();
  EXPECT_EQ(sigCaixa->Get_Id(), "");
  auto refCaixa = sigCaixa->Get_SignedInfo()->Get_Reference();
  EXPECT_EQ((QStringList{refCaixa->Get_URI(), refCaixa->Get_Type()}), (QStringList{"", ""}));
  auto protCaixa = caixa->Get_protCTe();
  EXPECT_EQ(protCaixa->Get_versao(), "");
  EXPECT_EQ((QStringList{protCaixa->Get_infProt()->Get_Id(), protCaixa->Get_infProt()->Get_chCTe()}),
            (QStringList{"", ""}));
}

TEST_F(CTeBindingCobrancaProtocolo, AssinaturasEProtocoloNasDuasCamadas)
{
  assinaturaEProtocolo<200>(*this);
  assinaturaEProtocolo<300>(*this);
}

} // namespace cobranca_protocolo
} // namespace
