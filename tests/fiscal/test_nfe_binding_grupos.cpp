// The classes of the NF-e identification, the parties and places, the items
// and the product-specific groups: every member of each class with its
// exact tag (absent members made empty at the end of their group, values
// stored and read back as written), the tables against the 4.00 schema and
// the members kept from 3.10 against that layout, and the cases of each
// group: references, both places over their own elements, the choices that
// may stand together, the single groups that reach only the first
// occurrence, the 3.10 forms of med and comb beside 4.00 files.
#include "UTabelaEsquemaTeste.h"
#include "UNFeTeste.h"
#include "fiscal/nfe/binding/UNFeXsd.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// The fallback path is relative, so it is resolved against the working directory of the test run;
// a build can define the macro itself to point elsewhere. It must stay a string literal, because
// the schema tests join it to the rest of the path by literal concatenation inside QStringLiteral.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

namespace nx = NfeXsd;

// The names of the element children of an element, in order.
QStringList gbFilhos(xmlNodePtr no)
{
  // Walks the sibling chain of the libxml2 node and keeps element nodes alone, so text, blanks and
  // comments between elements do not count. Attributes are not in the children chain at all, which
  // is why nItem of det does not show up in these lists. An element without children gives an
  // empty list.
  QStringList r;
  for (xmlNodePtr c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
  return r;
}
// Takes the binding object instead of the raw node, so that the tests look at the tree under the
// class and not at what its getters report.
QStringList gbFilhos(const xb::TXMLNode& no) { return gbFilhos(no.DOMNode()); }

// The text of the first child element of that name ("<none>" when absent).
QString gbTextoDe(const xb::TXMLNode& no, const char* nome)
{
  // Three results are kept apart: the child is missing, the child is there but is no text leaf, or
  // its text. The two markers contain angle brackets, so a comparison with an expected plain value
  // fails with a readable reason. The missing case has to be answered before nfeFolha is given the
  // node.
  xmlNodePtr f = teste::nfeFilho(no.DOMNode(), nome);
  QString texto;
  if (!f) return QStringLiteral("<none>");
  if (!teste::nfeFolha(f, &texto)) return QStringLiteral("<group>");
  return texto;
}

// One member of a class: a text leaf (getter and setter), an attribute
// (the same, flagged), a child group or a list (a reach that returns the
// object it gives, null for a list).
template <class T>
struct TGbMembro {
  using TLe = QString (T::*)();
  using TGrava = void (T::*)(const QString&);
  using TAlcanca = std::function<xb::TXMLNode*(T&)>;
  // Text members and attributes: le and grava are set and alcanca stays empty. Most table rows are
  // brace lists that reach this constructor directly, with the last flag left false.
  TGbMembro(const char* t, TLe l, TGrava g, bool a = false) : tag(t), le(l), grava(g), atributo(a) {}
  // Groups and lists: alcanca is set, while le and grava keep their null defaults. Code that walks
  // the table tells the two kinds apart by that null le.
  TGbMembro(const char* t, TAlcanca a) : tag(t), alcanca(std::move(a)) {}
  const char* tag;
  // Null marks a group or a list. It has to be tested before alcanca is called, because calling an
  // empty std::function throws std::bad_function_call.
  TLe le = nullptr;
  TGrava grava = nullptr;
  // Returns a bare pointer taken from a handle that is gone once the callback returns. The pointer
  // is good only as long as the parent object keeps its child object, which PartesELugares checks
  // by asking twice for the same address.
  TAlcanca alcanca;
  // An attribute is read and written like a leaf but adds no child element, so it is left out of
  // the expected children and its stored value is looked up with xmlGetProp.
  bool atributo = false;
};

// T has to be written out at the call: it cannot be deduced from a lambda through the
// std::function parameter. The conversion also turns the pointer to the concrete class into the
// common xb::TXMLNode pointer.
template <class T>
TGbMembro<T> gbGrupo(const char* tag, std::function<xb::TXMLNode*(T&)> alcanca)
{
  return TGbMembro<T>(tag, std::move(alcanca));
}
// Turns a count into a reach with no object, so a list goes through the same loop as the groups.
// The null result keeps the tag out of the expected children, and the count is checked again on
// each pass, since it must still be zero after the other members were made.
template <class T>
TGbMembro<T> gbLista(const char* tag, std::function<int(T&)> conta)
{
  return TGbMembro<T>(tag, [conta](T& o) -> xb::TXMLNode* {
    // The check must be an EXPECT: the fatal ASSERT macros need a function returning void, and
    // this lambda returns a pointer.
    EXPECT_EQ(conta(o), 0);
    return nullptr;
  });
}

// Reaches every member of an empty group in member order, then writes and
// reads back every text member: the children appear in member order with
// their exact tags (lists add nothing), a second read adds nothing, each
// setter writes its own element and the getter gives the text unchanged.
template <class T>
void gbConfereMembros(const char* caso, T& obj, const std::vector<TGbMembro<T>>& membros)
{
  // The same template serves every class, so a failing line number alone would not tell which one
  // failed; the trace adds the case name to each message raised in this call.
  SCOPED_TRACE(caso);
  // The group must come in without children, because the expected list is built from the table
  // alone. That is why the callers take a fresh document or a group just made. A failure here
  // leaves this function only, and the test goes on with its next class.
  ASSERT_TRUE(gbFilhos(obj).isEmpty());
  QStringList esperados;
  // One pass touches each member in table order. As an absent element is appended when it is read,
  // the order of the children comes from the order of these reads, so reordering a table row also
  // reorders the elements made.
  const auto percorre = [&] {
    for (const TGbMembro<T>& m : membros) {
      if (m.le) {
        // QString compares a null string equal to an empty one, so this accepts both for a member
        // that has no text yet.
        EXPECT_EQ((obj.*m.le)(), QString()) << m.tag;
      } else {
        // A list gives null here and has already checked its own count; for a group the name of
        // the element reached is compared with the tag.
        xb::TXMLNode* filho = m.alcanca(obj);
        if (filho) EXPECT_EQ(filho->LocalName(), QString::fromLatin1(m.tag));
      }
    }
  };
  // The first pass does the creating. The children are compared after it, and again after a second
  // pass that must find everything in place.
  percorre();
  for (const TGbMembro<T>& m : membros) {
    // Text members count unless they are attributes, groups count, lists do not. For det, nItem is
    // skipped and the expected children are prod, imposto, impostoDevol and infAdProd. Reaching a
    // group again here adds nothing, as the first pass already made it.
    const bool criaElemento = m.le ? !m.atributo : m.alcanca(obj) != nullptr;
    if (criaElemento) esperados << QString::fromLatin1(m.tag);
  }
  EXPECT_EQ(gbFilhos(obj), esperados);
  percorre();
  EXPECT_EQ(gbFilhos(obj), esperados) << "read again, nothing added";

  int n = 0;
  // The counter advances only for members with a setter, and the value holds both counter and tag,
  // so no two members of a class share a value. In the ide table cUF gets " 01,50 cUF" and the
  // tenth text member, dhEmi, gets " 010,50 dhEmi". The leading blank and zero would be lost by
  // any trimming or number conversion.
  for (const TGbMembro<T>& m : membros) {
    if (!m.grava) continue;
    // Digits, leading zeros, blanks and a comma pass as written.
    const QString valor = QStringLiteral(" 0%1,50 %2").arg(++n).arg(QString::fromLatin1(m.tag));
    (obj.*m.grava)(valor);
    // Getter and setter could agree on the same wrong element and still pass this line, so the
    // next check looks the value up in the tree by the exact tag.
    EXPECT_EQ((obj.*m.le)(), valor) << m.tag;
    if (m.atributo)
      EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(
                  xmlGetProp(obj.DOMNode(), reinterpret_cast<const xmlChar*>(m.tag)))),
                valor)
        << m.tag;
    else EXPECT_EQ(gbTextoDe(obj, m.tag), valor) << m.tag;
  }
  // The elements were all made by the reads, so writing must fill them in place. A setter that
  // appended a second element, or one with another tag, would lengthen or change this list.
  EXPECT_EQ(gbFilhos(obj), esperados) << "the setters write the elements there";
}

// The eleven members of both address classes, in their order.
template <class T>
std::vector<TGbMembro<T>> gbEndereco()
{
  // Pointers to members carry the class in their type, so the table is built once for each class
  // from the same rows. A member missing from either class stops the compilation.
  return {{"xLgr", &T::Get_XLgr, &T::Set_XLgr},    {"nro", &T::Get_Nro, &T::Set_Nro},
          {"xCpl", &T::Get_XCpl, &T::Set_XCpl},    {"xBairro", &T::Get_XBairro, &T::Set_XBairro},
          {"cMun", &T::Get_CMun, &T::Set_CMun},    {"xMun", &T::Get_XMun, &T::Set_XMun},
          {"UF", &T::Get_UF, &T::Set_UF},          {"CEP", &T::Get_CEP, &T::Set_CEP},
          {"cPais", &T::Get_CPais, &T::Set_CPais}, {"xPais", &T::Get_XPais, &T::Set_XPais},
          {"fone", &T::Get_Fone, &T::Set_Fone}};
}

// GoogleTest makes a new fixture object for each test, so the folder and the counter start afresh
// and no test sees the documents of another.
class BindingGruposNFe : public ::testing::Test {
protected:
  // Removed with its content when the fixture is destroyed. One test also uses it as the folder of
  // a small schema set, so the file names used there must not clash with the numbered documents.
  QTemporaryDir pasta;
  // Raised before use, giving n1.xml, n2.xml and so on. A test loads many documents, and each one
  // needs a file of its own.
  int arquivos = 0;

  // Wraps a fragment into a full NFe document and loads it through the binding's own loader. The
  // fragment must be well-formed, and its unprefixed elements fall into the default namespace
  // declared on NFe. The version attribute is 4.00 for each document, also for those that hold
  // members of the earlier layout.
  nx::IXMLTNFe carrega(const QString& infNFe)
  {
    const QString caminho = pasta.filePath(QStringLiteral("n%1.xml").arg(++arquivos));
    QFile f(caminho);
    // Not fatal, because this function returns a value and ASSERT would not compile here.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\">") +
             infNFe + QStringLiteral("</infNFe></NFe>"))
              .toUtf8());
    // Closing flushes the buffered text to disk. Without it the loader could meet an empty or cut
    // file, as it opens the file by its path.
    f.close();
    return nx::LoadNFe(caminho);
  }
  // Each call writes and loads another document, so groups obtained through two calls share
  // nothing. The handle of the document itself is dropped at once; the tests work on with the
  // infNFe handle alone.
  nx::IXMLInfNFe vazia() { return carrega(QString())->Get_InfNFe(); }
};

// ------------------------------------------------------------ members

TEST_F(BindingGruposNFe, MembrosDeCadaClasseNaOrdemComAsTags)
{
  using namespace nx;
  // identification and references
  {
    // There is no ide in the document yet: reaching it makes the empty element that the member
    // check needs.
    const auto ide = vazia()->Get_Ide();
    // The dates of both layouts stand in one table, dEmi and dSaiEnt before dhEmi and dhSaiEnt,
    // since one class serves both. The list NFref closes the table and adds no element.
    gbConfereMembros<TXMLIde>(
      "ide", *ide,
      {{"cUF", &TXMLIde::Get_CUF, &TXMLIde::Set_CUF},
       {"cNF", &TXMLIde::Get_CNF, &TXMLIde::Set_CNF},
       {"natOp", &TXMLIde::Get_NatOp, &TXMLIde::Set_NatOp},
       {"indPag", &TXMLIde::Get_IndPag, &TXMLIde::Set_IndPag},
       {"mod", &TXMLIde::Get_Mod, &TXMLIde::Set_Mod},
       {"serie", &TXMLIde::Get_Serie, &TXMLIde::Set_Serie},
       {"nNF", &TXMLIde::Get_NNF, &TXMLIde::Set_NNF},
       {"dEmi", &TXMLIde::Get_DEmi, &TXMLIde::Set_DEmi},
       {"dSaiEnt", &TXMLIde::Get_DSaiEnt, &TXMLIde::Set_DSaiEnt},
       {"dhEmi", &TXMLIde::Get_DhEmi, &TXMLIde::Set_DhEmi},
       {"dhSaiEnt", &TXMLIde::Get_DhSaiEnt, &TXMLIde::Set_DhSaiEnt},
       {"tpNF", &TXMLIde::Get_TpNF, &TXMLIde::Set_TpNF},
       {"idDest", &TXMLIde::Get_IdDest, &TXMLIde::Set_IdDest},
       {"cMunFG", &TXMLIde::Get_CMunFG, &TXMLIde::Set_CMunFG},
       {"tpImp", &TXMLIde::Get_TpImp, &TXMLIde::Set_TpImp},
       {"tpEmis", &TXMLIde::Get_TpEmis, &TXMLIde::Set_TpEmis},
       {"cDV", &TXMLIde::Get_CDV, &TXMLIde::Set_CDV},
       {"tpAmb", &TXMLIde::Get_TpAmb, &TXMLIde::Set_TpAmb},
       {"finNFe", &TXMLIde::Get_FinNFe, &TXMLIde::Set_FinNFe},
       {"indFinal", &TXMLIde::Get_IndFinal, &TXMLIde::Set_IndFinal},
       {"indPres", &TXMLIde::Get_IndPres, &TXMLIde::Set_IndPres},
       {"indIntermed", &TXMLIde::Get_IndIntermed, &TXMLIde::Set_IndIntermed},
       {"procEmi", &TXMLIde::Get_ProcEmi, &TXMLIde::Set_ProcEmi},
       {"verProc", &TXMLIde::Get_VerProc, &TXMLIde::Set_VerProc},
       {"dhCont", &TXMLIde::Get_DhCont, &TXMLIde::Set_DhCont},
       {"xJust", &TXMLIde::Get_XJust, &TXMLIde::Set_XJust},
       gbLista<TXMLIde>("NFref", [](TXMLIde& o) { return o.Get_NFref()->Count(); })});

    // A new document is needed, since the ide above is already full. Add makes an NFref without
    // children, and the check then fills it with all five kinds of reference side by side: the
    // class does not hold them to a choice.
    const auto ref = vazia()->Get_Ide()->Get_NFref()->Add();
    gbConfereMembros<TXMLNFref>(
      "NFref", *ref,
      {{"refNFe", &TXMLNFref::Get_RefNFe, &TXMLNFref::Set_RefNFe},
       gbGrupo<TXMLNFref>("refNF", [](TXMLNFref& o) { return o.Get_RefNF().get(); }),
       gbGrupo<TXMLNFref>("refNFP", [](TXMLNFref& o) { return o.Get_RefNFP().get(); }),
       {"refCTe", &TXMLNFref::Get_RefCTe, &TXMLNFref::Set_RefCTe},
       gbGrupo<TXMLNFref>("refECF", [](TXMLNFref& o) { return o.Get_RefECF().get(); })});

    // One reference is enough for the next three checks. Each group is made empty beside the
    // others, and the precondition looks only at the children of the group itself.
    const auto ref2 = vazia()->Get_Ide()->Get_NFref()->Add();
    gbConfereMembros<TXMLRefNF>("refNF", *ref2->Get_RefNF(),
                              {{"cUF", &TXMLRefNF::Get_CUF, &TXMLRefNF::Set_CUF},
                               {"AAMM", &TXMLRefNF::Get_AAMM, &TXMLRefNF::Set_AAMM},
                               {"CNPJ", &TXMLRefNF::Get_CNPJ, &TXMLRefNF::Set_CNPJ},
                               {"mod", &TXMLRefNF::Get_Mod, &TXMLRefNF::Set_Mod},
                               {"serie", &TXMLRefNF::Get_Serie, &TXMLRefNF::Set_Serie},
                               {"nNF", &TXMLRefNF::Get_NNF, &TXMLRefNF::Set_NNF}});
    // CNPJ and CPF are both reached and both stay, as in the other classes that have the pair.
    gbConfereMembros<TXMLRefNFP>("refNFP", *ref2->Get_RefNFP(),
                               {{"cUF", &TXMLRefNFP::Get_CUF, &TXMLRefNFP::Set_CUF},
                                {"AAMM", &TXMLRefNFP::Get_AAMM, &TXMLRefNFP::Set_AAMM},
                                {"CNPJ", &TXMLRefNFP::Get_CNPJ, &TXMLRefNFP::Set_CNPJ},
                                {"CPF", &TXMLRefNFP::Get_CPF, &TXMLRefNFP::Set_CPF},
                                {"IE", &TXMLRefNFP::Get_IE, &TXMLRefNFP::Set_IE},
                                {"mod", &TXMLRefNFP::Get_Mod, &TXMLRefNFP::Set_Mod},
                                {"serie", &TXMLRefNFP::Get_Serie, &TXMLRefNFP::Set_Serie},
                                {"nNF", &TXMLRefNFP::Get_NNF, &TXMLRefNFP::Set_NNF}});
    gbConfereMembros<TXMLRefECF>("refECF", *ref2->Get_RefECF(),
                               {{"mod", &TXMLRefECF::Get_Mod, &TXMLRefECF::Set_Mod},
                                {"nECF", &TXMLRefECF::Get_NECF, &TXMLRefECF::Set_NECF},
                                {"nCOO", &TXMLRefECF::Get_NCOO, &TXMLRefECF::Set_NCOO}});
  }

  // parties and places
  {
    // enderEmit stands in the middle of the table, so this also shows a group being appended
    // between text members without disturbing those that follow.
    const auto emitente = vazia()->Get_Emit();
    gbConfereMembros<TXMLEmit>(
      "emit", *emitente,
      {{"CNPJ", &TXMLEmit::Get_CNPJ, &TXMLEmit::Set_CNPJ},
       {"CPF", &TXMLEmit::Get_CPF, &TXMLEmit::Set_CPF},
       {"xNome", &TXMLEmit::Get_XNome, &TXMLEmit::Set_XNome},
       {"xFant", &TXMLEmit::Get_XFant, &TXMLEmit::Set_XFant},
       gbGrupo<TXMLEmit>("enderEmit", [](TXMLEmit& o) { return o.Get_EnderEmit().get(); }),
       {"IE", &TXMLEmit::Get_IE, &TXMLEmit::Set_IE},
       {"IEST", &TXMLEmit::Get_IEST, &TXMLEmit::Set_IEST},
       {"IM", &TXMLEmit::Get_IM, &TXMLEmit::Set_IM},
       {"CNAE", &TXMLEmit::Get_CNAE, &TXMLEmit::Set_CNAE},
       {"CRT", &TXMLEmit::Get_CRT, &TXMLEmit::Set_CRT}});
    const auto dest = vazia()->Get_Dest();
    gbConfereMembros<TXMLDest>(
      "dest", *dest,
      {{"CNPJ", &TXMLDest::Get_CNPJ, &TXMLDest::Set_CNPJ},
       {"CPF", &TXMLDest::Get_CPF, &TXMLDest::Set_CPF},
       {"idEstrangeiro", &TXMLDest::Get_IdEstrangeiro, &TXMLDest::Set_IdEstrangeiro},
       {"xNome", &TXMLDest::Get_XNome, &TXMLDest::Set_XNome},
       gbGrupo<TXMLDest>("enderDest", [](TXMLDest& o) { return o.Get_EnderDest().get(); }),
       {"indIEDest", &TXMLDest::Get_IndIEDest, &TXMLDest::Set_IndIEDest},
       {"IE", &TXMLDest::Get_IE, &TXMLDest::Set_IE},
       {"ISUF", &TXMLDest::Get_ISUF, &TXMLDest::Set_ISUF},
       {"IM", &TXMLDest::Get_IM, &TXMLDest::Set_IM},
       {"email", &TXMLDest::Get_Email, &TXMLDest::Set_Email}});

    // The two address classes have the same members over their own elements.
    gbConfereMembros<TXMLTEnderEmi>("enderEmit", *vazia()->Get_Emit()->Get_EnderEmit(), gbEndereco<TXMLTEnderEmi>());
    // The object is passed by reference out of a chain of temporary handles. They live until the
    // end of the full statement, so they cover the whole call; storing the reference for later use
    // would need a handle kept in a variable.
    gbConfereMembros<TXMLTEndereco>("enderDest", *vazia()->Get_Dest()->Get_EnderDest(), gbEndereco<TXMLTEndereco>());
    gbConfereMembros<TXMLAvulsa>("avulsa", *vazia()->Get_Avulsa(),
                               {{"CNPJ", &TXMLAvulsa::Get_CNPJ, &TXMLAvulsa::Set_CNPJ},
                                {"xOrgao", &TXMLAvulsa::Get_XOrgao, &TXMLAvulsa::Set_XOrgao},
                                {"matr", &TXMLAvulsa::Get_Matr, &TXMLAvulsa::Set_Matr},
                                {"xAgente", &TXMLAvulsa::Get_XAgente, &TXMLAvulsa::Set_XAgente},
                                {"fone", &TXMLAvulsa::Get_Fone, &TXMLAvulsa::Set_Fone},
                                {"UF", &TXMLAvulsa::Get_UF, &TXMLAvulsa::Set_UF},
                                {"nDAR", &TXMLAvulsa::Get_NDAR, &TXMLAvulsa::Set_NDAR},
                                {"dEmi", &TXMLAvulsa::Get_DEmi, &TXMLAvulsa::Set_DEmi},
                                {"vDAR", &TXMLAvulsa::Get_VDAR, &TXMLAvulsa::Set_VDAR},
                                {"repEmi", &TXMLAvulsa::Get_RepEmi, &TXMLAvulsa::Set_RepEmi},
                                {"dPag", &TXMLAvulsa::Get_DPag, &TXMLAvulsa::Set_DPag}});
    // Kept in a variable because retirada and entrega are of the same class and take the same
    // rows. The case name tells them apart when a check fails.
    const std::vector<TGbMembro<TXMLTLocal>> local = {{"CNPJ", &TXMLTLocal::Get_CNPJ, &TXMLTLocal::Set_CNPJ},
                                                    {"CPF", &TXMLTLocal::Get_CPF, &TXMLTLocal::Set_CPF},
                                                    {"xLgr", &TXMLTLocal::Get_XLgr, &TXMLTLocal::Set_XLgr},
                                                    {"nro", &TXMLTLocal::Get_Nro, &TXMLTLocal::Set_Nro},
                                                    {"xCpl", &TXMLTLocal::Get_XCpl, &TXMLTLocal::Set_XCpl},
                                                    {"xBairro", &TXMLTLocal::Get_XBairro, &TXMLTLocal::Set_XBairro},
                                                    {"cMun", &TXMLTLocal::Get_CMun, &TXMLTLocal::Set_CMun},
                                                    {"xMun", &TXMLTLocal::Get_XMun, &TXMLTLocal::Set_XMun},
                                                    {"UF", &TXMLTLocal::Get_UF, &TXMLTLocal::Set_UF}};
    gbConfereMembros<TXMLTLocal>("retirada", *vazia()->Get_Retirada(), local);
    gbConfereMembros<TXMLTLocal>("entrega", *vazia()->Get_Entrega(), local);
    // autXML is reached as a single group, without Count or Add, although a document may hold
    // several; PartesELugares covers which one is reached then.
    gbConfereMembros<TXMLAutXML>("autXML", *vazia()->Get_AutXML(),
                               {{"CNPJ", &TXMLAutXML::Get_CNPJ, &TXMLAutXML::Set_CNPJ},
                                {"CPF", &TXMLAutXML::Get_CPF, &TXMLAutXML::Set_CPF}});
  }

  // items
  {
    const auto det = vazia()->Get_Det()->Add();
    // The last argument flags the attribute. nItem still gets a number of its own in the write
    // pass, so it is written as " 01,50 nItem" and infAdProd as " 02,50 infAdProd".
    const TGbMembro<TXMLDet> nItem{"nItem", &TXMLDet::Get_NItem, &TXMLDet::Set_NItem, true};
    gbConfereMembros<TXMLDet>(
      "det", *det,
      {nItem, gbGrupo<TXMLDet>("prod", [](TXMLDet& o) { return o.Get_Prod().get(); }),
       gbGrupo<TXMLDet>("imposto", [](TXMLDet& o) { return o.Get_Imposto().get(); }),
       gbGrupo<TXMLDet>("impostoDevol", [](TXMLDet& o) { return o.Get_ImpostoDevol().get(); }),
       {"infAdProd", &TXMLDet::Get_InfAdProd, &TXMLDet::Set_InfAdProd}});

    const auto prod = vazia()->Get_Det()->Add()->Get_Prod();
    // The five lists of this class are counted as empty on each pass and leave no trace among the
    // children, while DI, veicProd and comb are made. Of the text members nRECOPI is the
    // twenty-third and last, so its value starts with " 023,50".
    gbConfereMembros<TXMLProd>(
      "prod", *prod,
      {{"cProd", &TXMLProd::Get_CProd, &TXMLProd::Set_CProd},
       {"cEAN", &TXMLProd::Get_CEAN, &TXMLProd::Set_CEAN},
       {"xProd", &TXMLProd::Get_XProd, &TXMLProd::Set_XProd},
       {"NCM", &TXMLProd::Get_NCM, &TXMLProd::Set_NCM},
       gbLista<TXMLProd>("NVE", [](TXMLProd& o) { return o.Get_NVE()->Count(); }),
       {"EXTIPI", &TXMLProd::Get_EXTIPI, &TXMLProd::Set_EXTIPI},
       {"CFOP", &TXMLProd::Get_CFOP, &TXMLProd::Set_CFOP},
       {"uCom", &TXMLProd::Get_UCom, &TXMLProd::Set_UCom},
       {"qCom", &TXMLProd::Get_QCom, &TXMLProd::Set_QCom},
       {"vUnCom", &TXMLProd::Get_VUnCom, &TXMLProd::Set_VUnCom},
       {"vProd", &TXMLProd::Get_VProd, &TXMLProd::Set_VProd},
       {"cEANTrib", &TXMLProd::Get_CEANTrib, &TXMLProd::Set_CEANTrib},
       {"uTrib", &TXMLProd::Get_UTrib, &TXMLProd::Set_UTrib},
       {"qTrib", &TXMLProd::Get_QTrib, &TXMLProd::Set_QTrib},
       {"vUnTrib", &TXMLProd::Get_VUnTrib, &TXMLProd::Set_VUnTrib},
       {"vFrete", &TXMLProd::Get_VFrete, &TXMLProd::Set_VFrete},
       {"vSeg", &TXMLProd::Get_VSeg, &TXMLProd::Set_VSeg},
       {"vDesc", &TXMLProd::Get_VDesc, &TXMLProd::Set_VDesc},
       {"vOutro", &TXMLProd::Get_VOutro, &TXMLProd::Set_VOutro},
       {"indTot", &TXMLProd::Get_IndTot, &TXMLProd::Set_IndTot},
       gbGrupo<TXMLProd>("DI", [](TXMLProd& o) { return o.Get_DI().get(); }),
       gbLista<TXMLProd>("detExport", [](TXMLProd& o) { return o.Get_DetExport()->Count(); }),
       {"xPed", &TXMLProd::Get_XPed, &TXMLProd::Set_XPed},
       {"nItemPed", &TXMLProd::Get_NItemPed, &TXMLProd::Set_NItemPed},
       {"nFCI", &TXMLProd::Get_NFCI, &TXMLProd::Set_NFCI},
       gbLista<TXMLProd>("rastro", [](TXMLProd& o) { return o.Get_Rastro()->Count(); }),
       gbGrupo<TXMLProd>("veicProd", [](TXMLProd& o) { return o.Get_VeicProd().get(); }),
       gbLista<TXMLProd>("med", [](TXMLProd& o) { return o.Get_Med()->Count(); }),
       gbLista<TXMLProd>("arma", [](TXMLProd& o) { return o.Get_Arma()->Count(); }),
       gbGrupo<TXMLProd>("comb", [](TXMLProd& o) { return o.Get_Comb().get(); }),
       {"nRECOPI", &TXMLProd::Get_NRECOPI, &TXMLProd::Set_NRECOPI}});

    const auto imposto = vazia()->Get_Det()->Add()->Get_Imposto();
    // The tax groups are all made side by side, ICMS and ISSQN included. Only vTotTrib is text
    // here, so the write pass has a single value to store and the rest of the check is about names
    // and order.
    gbConfereMembros<TXMLImposto>(
      "imposto", *imposto,
      {{"vTotTrib", &TXMLImposto::Get_VTotTrib, &TXMLImposto::Set_VTotTrib},
       gbGrupo<TXMLImposto>("ICMS", [](TXMLImposto& o) { return o.Get_ICMS().get(); }),
       gbGrupo<TXMLImposto>("IPI", [](TXMLImposto& o) { return o.Get_IPI().get(); }),
       gbGrupo<TXMLImposto>("II", [](TXMLImposto& o) { return o.Get_II().get(); }),
       gbGrupo<TXMLImposto>("ISSQN", [](TXMLImposto& o) { return o.Get_ISSQN().get(); }),
       gbGrupo<TXMLImposto>("PIS", [](TXMLImposto& o) { return o.Get_PIS().get(); }),
       gbGrupo<TXMLImposto>("PISST", [](TXMLImposto& o) { return o.Get_PISST().get(); }),
       gbGrupo<TXMLImposto>("COFINS", [](TXMLImposto& o) { return o.Get_COFINS().get(); }),
       gbGrupo<TXMLImposto>("COFINSST", [](TXMLImposto& o) { return o.Get_COFINSST().get(); }),
       gbGrupo<TXMLImposto>("ICMSUFDest", [](TXMLImposto& o) { return o.Get_ICMSUFDest().get(); })});
  }

  // product-specific groups
  {
    // Each call gives a product in a new document, so a group made by one check cannot be found
    // already filled by the next.
    const auto prod = [this] { return vazia()->Get_Det()->Add()->Get_Prod(); };
    const auto di = prod()->Get_DI();
    // adi is a single group in this class, not a list; its own members are checked on another
    // product below, where it starts empty.
    gbConfereMembros<TXMLDI>("DI", *di,
                           {{"nDI", &TXMLDI::Get_NDI, &TXMLDI::Set_NDI},
                            {"dDI", &TXMLDI::Get_DDI, &TXMLDI::Set_DDI},
                            {"xLocDesemb", &TXMLDI::Get_XLocDesemb, &TXMLDI::Set_XLocDesemb},
                            {"UFDesemb", &TXMLDI::Get_UFDesemb, &TXMLDI::Set_UFDesemb},
                            {"dDesemb", &TXMLDI::Get_DDesemb, &TXMLDI::Set_DDesemb},
                            {"tpViaTransp", &TXMLDI::Get_TpViaTransp, &TXMLDI::Set_TpViaTransp},
                            {"vAFRMM", &TXMLDI::Get_VAFRMM, &TXMLDI::Set_VAFRMM},
                            {"tpIntermedio", &TXMLDI::Get_TpIntermedio, &TXMLDI::Set_TpIntermedio},
                            {"CNPJ", &TXMLDI::Get_CNPJ, &TXMLDI::Set_CNPJ},
                            {"UFTerceiro", &TXMLDI::Get_UFTerceiro, &TXMLDI::Set_UFTerceiro},
                            {"cExportador", &TXMLDI::Get_CExportador, &TXMLDI::Set_CExportador},
                            gbGrupo<TXMLDI>("adi", [](TXMLDI& o) { return o.Get_Adi().get(); })});
    gbConfereMembros<TXMLAdi>("adi", *prod()->Get_DI()->Get_Adi(),
                            {{"nAdicao", &TXMLAdi::Get_NAdicao, &TXMLAdi::Set_NAdicao},
                             {"nSeqAdic", &TXMLAdi::Get_NSeqAdic, &TXMLAdi::Set_NSeqAdic},
                             {"cFabricante", &TXMLAdi::Get_CFabricante, &TXMLAdi::Set_CFabricante},
                             {"vDescDI", &TXMLAdi::Get_VDescDI, &TXMLAdi::Set_VDescDI},
                             {"nDraw", &TXMLAdi::Get_NDraw, &TXMLAdi::Set_NDraw}});
    // detExport is a list, so the entry has to be added before there is an object to check.
    // exportInd inside it is a group and needs only to be reached.
    gbConfereMembros<TXMLDetExport>(
      "detExport", *prod()->Get_DetExport()->Add(),
      {{"nDraw", &TXMLDetExport::Get_NDraw, &TXMLDetExport::Set_NDraw},
       gbGrupo<TXMLDetExport>("exportInd", [](TXMLDetExport& o) { return o.Get_ExportInd().get(); })});
    gbConfereMembros<TXMLExportInd>("exportInd", *prod()->Get_DetExport()->Add()->Get_ExportInd(),
                                  {{"nRE", &TXMLExportInd::Get_NRE, &TXMLExportInd::Set_NRE},
                                   {"chNFe", &TXMLExportInd::Get_ChNFe, &TXMLExportInd::Set_ChNFe},
                                   {"qExport", &TXMLExportInd::Get_QExport, &TXMLExportInd::Set_QExport}});
    gbConfereMembros<TXMLRastro>("rastro", *prod()->Get_Rastro()->Add(),
                               {{"nLote", &TXMLRastro::Get_NLote, &TXMLRastro::Set_NLote},
                                {"qLote", &TXMLRastro::Get_QLote, &TXMLRastro::Set_QLote},
                                {"dFab", &TXMLRastro::Get_DFab, &TXMLRastro::Set_DFab},
                                {"dVal", &TXMLRastro::Get_DVal, &TXMLRastro::Set_DVal},
                                {"cAgreg", &TXMLRastro::Get_CAgreg, &TXMLRastro::Set_CAgreg}});
    gbConfereMembros<TXMLVeicProd>("veicProd", *prod()->Get_VeicProd(),
                                 {{"tpOp", &TXMLVeicProd::Get_TpOp, &TXMLVeicProd::Set_TpOp},
                                  {"chassi", &TXMLVeicProd::Get_Chassi, &TXMLVeicProd::Set_Chassi},
                                  {"cCor", &TXMLVeicProd::Get_CCor, &TXMLVeicProd::Set_CCor},
                                  {"xCor", &TXMLVeicProd::Get_XCor, &TXMLVeicProd::Set_XCor},
                                  {"pot", &TXMLVeicProd::Get_Pot, &TXMLVeicProd::Set_Pot},
                                  {"cilin", &TXMLVeicProd::Get_Cilin, &TXMLVeicProd::Set_Cilin},
                                  {"pesoL", &TXMLVeicProd::Get_PesoL, &TXMLVeicProd::Set_PesoL},
                                  {"pesoB", &TXMLVeicProd::Get_PesoB, &TXMLVeicProd::Set_PesoB},
                                  {"nSerie", &TXMLVeicProd::Get_NSerie, &TXMLVeicProd::Set_NSerie},
                                  {"tpComb", &TXMLVeicProd::Get_TpComb, &TXMLVeicProd::Set_TpComb},
                                  {"nMotor", &TXMLVeicProd::Get_NMotor, &TXMLVeicProd::Set_NMotor},
                                  {"CMT", &TXMLVeicProd::Get_CMT, &TXMLVeicProd::Set_CMT},
                                  {"dist", &TXMLVeicProd::Get_Dist, &TXMLVeicProd::Set_Dist},
                                  {"anoMod", &TXMLVeicProd::Get_AnoMod, &TXMLVeicProd::Set_AnoMod},
                                  {"anoFab", &TXMLVeicProd::Get_AnoFab, &TXMLVeicProd::Set_AnoFab},
                                  {"tpPint", &TXMLVeicProd::Get_TpPint, &TXMLVeicProd::Set_TpPint},
                                  {"tpVeic", &TXMLVeicProd::Get_TpVeic, &TXMLVeicProd::Set_TpVeic},
                                  {"espVeic", &TXMLVeicProd::Get_EspVeic, &TXMLVeicProd::Set_EspVeic},
                                  {"VIN", &TXMLVeicProd::Get_VIN, &TXMLVeicProd::Set_VIN},
                                  {"condVeic", &TXMLVeicProd::Get_CondVeic, &TXMLVeicProd::Set_CondVeic},
                                  {"cMod", &TXMLVeicProd::Get_CMod, &TXMLVeicProd::Set_CMod},
                                  {"cCorDENATRAN", &TXMLVeicProd::Get_CCorDENATRAN, &TXMLVeicProd::Set_CCorDENATRAN},
                                  {"lota", &TXMLVeicProd::Get_Lota, &TXMLVeicProd::Set_Lota},
                                  {"tpRest", &TXMLVeicProd::Get_TpRest, &TXMLVeicProd::Set_TpRest}});
    // The class keeps the lot members next to the price. The same lot tags exist in rastro, but as
    // a separate class over its own elements.
    gbConfereMembros<TXMLMed>("med", *prod()->Get_Med()->Add(),
                            {{"nLote", &TXMLMed::Get_NLote, &TXMLMed::Set_NLote},
                             {"qLote", &TXMLMed::Get_QLote, &TXMLMed::Set_QLote},
                             {"dFab", &TXMLMed::Get_DFab, &TXMLMed::Set_DFab},
                             {"dVal", &TXMLMed::Get_DVal, &TXMLMed::Set_DVal},
                             {"vPMC", &TXMLMed::Get_VPMC, &TXMLMed::Set_VPMC}});
    gbConfereMembros<TXMLArma>("arma", *prod()->Get_Arma()->Add(),
                             {{"tpArma", &TXMLArma::Get_TpArma, &TXMLArma::Set_TpArma},
                              {"nSerie", &TXMLArma::Get_NSerie, &TXMLArma::Set_NSerie},
                              {"nCano", &TXMLArma::Get_NCano, &TXMLArma::Set_NCano},
                              {"descr", &TXMLArma::Get_Descr, &TXMLArma::Set_Descr}});
    // pMixGN is in this class although the 4.00 schema has no such member; the two schema tests
    // below pin down that difference from both sides.
    gbConfereMembros<TXMLComb>("comb", *prod()->Get_Comb(),
                             {{"cProdANP", &TXMLComb::Get_CProdANP, &TXMLComb::Set_CProdANP},
                              {"pMixGN", &TXMLComb::Get_PMixGN, &TXMLComb::Set_PMixGN},
                              {"CODIF", &TXMLComb::Get_CODIF, &TXMLComb::Set_CODIF},
                              {"qTemp", &TXMLComb::Get_QTemp, &TXMLComb::Set_QTemp},
                              {"UFCons", &TXMLComb::Get_UFCons, &TXMLComb::Set_UFCons},
                              gbGrupo<TXMLComb>("CIDE", [](TXMLComb& o) { return o.Get_CIDE().get(); })});
    gbConfereMembros<TXMLCIDE>("CIDE", *prod()->Get_Comb()->Get_CIDE(),
                             {{"qBCProd", &TXMLCIDE::Get_QBCProd, &TXMLCIDE::Set_QBCProd},
                              {"vAliqProd", &TXMLCIDE::Get_VAliqProd, &TXMLCIDE::Set_VAliqProd},
                              {"vCIDE", &TXMLCIDE::Get_VCIDE, &TXMLCIDE::Set_VCIDE}});
  }
}

// The classes of these groups against the NF-e 4.00 schema: the same
// members in the same order, but for the earlier-layout members kept and
// the 4.00 members left without accessor.
TEST_F(BindingGruposNFe, ClassesSeguemOLeiaute400)
{
  // Compares the binding's member table with the schema, starting from element NFe of type TNFe.
  // The result maps a class name to its differences: a minus marks a member that only the class
  // has, a plus one that only the schema has, and the word ordem a different order. A class that
  // agrees has no entry.
  const std::map<QString, QString> todas = teste::diferencasTabelaEsquema(
    nx::MembrosDaTabela(), QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4"), QStringLiteral("nfe_v4.00.xsd"),
    QStringLiteral("TNFe"), QStringLiteral("NFe"));
  // The names are those of the member table, without the TXML prefix of the C++ classes. A class
  // added to these groups has to be entered here too, or its differences are filtered out below.
  const QStringList deste = {
    QStringLiteral("Ide"),      QStringLiteral("NFref"),     QStringLiteral("RefNF"),     QStringLiteral("RefNFP"),
    QStringLiteral("RefECF"),   QStringLiteral("Emit"),      QStringLiteral("TEnderEmi"), QStringLiteral("Avulsa"),
    QStringLiteral("Dest"),     QStringLiteral("TEndereco"), QStringLiteral("TLocal"),    QStringLiteral("AutXML"),
    QStringLiteral("Det"),      QStringLiteral("Prod"),      QStringLiteral("Imposto"),   QStringLiteral("DI"),
    QStringLiteral("Adi"),      QStringLiteral("DetExport"), QStringLiteral("ExportInd"), QStringLiteral("Rastro"),
    QStringLiteral("VeicProd"), QStringLiteral("Med"),       QStringLiteral("Arma"),      QStringLiteral("Comb"),
    QStringLiteral("CIDE")};
  std::map<QString, QString> diferencas;
  // Differences of other classes are dropped, so a change in those does not fail this test.
  for (const auto& [classe, d] : todas)
    if (deste.contains(classe)) diferencas[classe] = d;
  // The map is compared whole. A listed class without an entry here, such as Emit or Rastro, must
  // agree with the schema completely, and an accessor added later, for instance for CEST in Prod,
  // means taking that name out of the text.
  const std::map<QString, QString> esperadas = {
    // the earlier-layout dates and payment indicator kept
    {QStringLiteral("Ide"), QStringLiteral("-indPag -dEmi -dSaiEnt")},
    // the 3.10 place type
    {QStringLiteral("TLocal"), QStringLiteral("+xNome +CEP +cPais +xPais +fone +email +IE")},
    // the 3.10 medicine with its lot data, and the 3.10 fuel group
    {QStringLiteral("Med"), QStringLiteral("+cProdANVISA +xMotivoIsencao -nLote -qLote -dFab -dVal")},
    {QStringLiteral("Comb"), QStringLiteral("+descANP +pGLP +pGNn +pGNi +vPart +encerrante +pBio +origComb -pMixGN")},
    // 4.00 members without accessor, and what its later revisions add
    {QStringLiteral("Prod"),
     QStringLiteral("+cBarra +CEST +indEscala +CNPJFab +cBenef +gCred +cBarraTrib +infProdNFF +infProdEmb")},
    {QStringLiteral("Det"), QStringLiteral("+obsItem")},
    {QStringLiteral("NFref"), QStringLiteral("+refNFeSig")},
    {QStringLiteral("DI"), QStringLiteral("+CPF")},
    // the schema names IPI in both alternatives of imposto, the class once
    {QStringLiteral("Imposto"), QStringLiteral("ordem")},
  };
  EXPECT_EQ(diferencas, esperadas);
  // A class that the walk from NFe did not reach carries this mark in place of a list of members.
  // An absent entry is read as an empty text and passes. The count comes first because the map is
  // const and at throws for a missing key.
  for (const QString& classe : deste) EXPECT_NE(todas.count(classe) ? todas.at(classe) : QString(),
                                                QStringLiteral("não alcançada")) << classe.toStdString();
}

// The members kept in the form of layout 3.10 are that layout's: the place
// type and the medicine group whole, the fuel group but for its meter.
TEST_F(BindingGruposNFe, MembrosDo310SaoOsDoLeiaute310)
{
  // The layout files are brought into the temporary folder so that the root schema written below
  // can include its layout by bare file name from the same place.
  const QString origem = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4/");
  // QFile::copy does not overwrite and returns false when a source is missing, so the assertion
  // names the file that could not be brought over.
  for (const char* arquivo : {"leiauteNFe_v3.10.xsd", "tiposBasico_v3.10.xsd"})
    ASSERT_TRUE(QFile::copy(origem + QLatin1String(arquivo), pasta.filePath(QLatin1String(arquivo)))) << arquivo;
  QFile raiz(pasta.filePath(QStringLiteral("nfe_v3.10.xsd")));
  ASSERT_TRUE(raiz.open(QIODevice::WriteOnly));
  // A minimal root: it includes the 3.10 layout and declares the one element NFe from which the
  // comparison starts.
  raiz.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
             "targetNamespace=\"http://www.portalfiscal.inf.br/nfe\">"
             "<xs:include schemaLocation=\"leiauteNFe_v3.10.xsd\"/><xs:element name=\"NFe\" type=\"TNFe\"/></xs:schema>");
  // The schema is read again by path below, so the text must be on disk before that.
  raiz.close();
  // Not const, unlike the map of the 4.00 test, because the lookups below use operator[], which
  // enters an empty text for a missing class.
  std::map<QString, QString> todas = teste::diferencasTabelaEsquema(
    nx::MembrosDaTabela(), pasta.path(), QStringLiteral("nfe_v3.10.xsd"), QStringLiteral("TNFe"), QStringLiteral("NFe"));
  // No entry means no difference. The count is used instead of operator[] for the check itself;
  // the text of the difference is looked up only for the failure message.
  EXPECT_EQ(todas.count(QStringLiteral("TLocal")), 0u) << todas[QStringLiteral("TLocal")].toStdString();
  EXPECT_EQ(todas.count(QStringLiteral("Med")), 0u) << todas[QStringLiteral("Med")].toStdString();
  // The one difference allowed is the meter group, which the schema has and the class lacks. Full
  // agreement would give an empty text here and fail as well.
  EXPECT_EQ(todas[QStringLiteral("Comb")], QStringLiteral("+encerrante"));
}

// ------------------------------------------------------------ identification

TEST_F(BindingGruposNFe, IdentificacaoEReferencias)
{
  // A 4.00 ide: the date-time as written; the earlier date made empty last.
  {
    const auto ide =
      carrega(QStringLiteral("<ide><cUF>43</cUF><dhEmi>2018-09-25T10:00:00-03:00</dhEmi><tpNF>1</tpNF></ide>"))
        ->Get_InfNFe()
        ->Get_Ide();
    EXPECT_EQ(ide->Get_DhEmi(), QStringLiteral("2018-09-25T10:00:00-03:00"));
    // This read changes the document: the absent dEmi is created as an empty element, which the
    // next check finds at the end and not beside dhEmi.
    EXPECT_EQ(ide->Get_DEmi(), QString());
    EXPECT_EQ(gbFilhos(*ide), (QStringList{QStringLiteral("cUF"), QStringLiteral("dhEmi"), QStringLiteral("tpNF"),
                                           QStringLiteral("dEmi")}));
    // Without references the list is empty; a reference added goes after all.
    EXPECT_EQ(ide->Get_NFref()->Count(), 0);
    // Reading an item never makes one, unlike reading a text member or a group. Index 0 on an
    // empty list is already out of range, and the message carries the index asked for.
    EXPECT_EQ(teste::nfeFalha([&] { ide->Get_NFref()->Get_Item(0); }), QStringLiteral("List index out of bounds (0)"));
    // Both calls must hand back the same list object, so a list kept in a variable and one fetched
    // again are the same view.
    EXPECT_EQ(ide->Get_NFref().get(), ide->Get_NFref().get());
  }
  // An earlier-layout ide with dEmi and indPag; references after xJust.
  {
    // The wrapper still says version 4.00, yet the earlier members are read: access goes by
    // element name, not by the version attribute.
    const auto ide = carrega(QStringLiteral("<ide><cUF>43</cUF><indPag>0</indPag><mod>55</mod><dEmi>2012-03-01</dEmi>"
                                            "<dSaiEnt>2012-03-02</dSaiEnt><cMunFG>4307609</cMunFG>"
                                            "<NFref><refNFe>43120306929383000163550010000000011000000015</refNFe>"
                                            "</NFref><NFref><refECF><mod>2D</mod><nECF>003</nECF>"
                                            "<nCOO>004711</nCOO></refECF></NFref>"
                                            "<tpImp>1</tpImp><xJust>sem rede</xJust></ide>"))
                       ->Get_InfNFe()
                       ->Get_Ide();
    EXPECT_EQ(ide->Get_DEmi(), QStringLiteral("2012-03-01"));
    EXPECT_EQ(ide->Get_IndPag(), QStringLiteral("0"));
    EXPECT_EQ(ide->Get_DSaiEnt(), QStringLiteral("2012-03-02"));
    // The missing dhEmi is appended after xJust by this read. It matters for the order checked
    // further down, where it stands between xJust and the added reference.
    EXPECT_EQ(ide->Get_DhEmi(), QString());
    const auto refs = ide->Get_NFref();
    ASSERT_EQ(refs->Count(), 2);
    // The key is compared as text. Its 44 digits would not fit a 64-bit integer, and the leading
    // zeros of 004711 and 003 below would be lost in a number.
    EXPECT_EQ(refs->Get_Item(0)->Get_RefNFe(), QStringLiteral("43120306929383000163550010000000011000000015"));
    EXPECT_EQ(refs->Get_Item(1)->Get_RefECF()->Get_NCOO(), QStringLiteral("004711"));
    EXPECT_EQ(refs->Get_Item(1)->Get_RefECF()->Get_NECF(), QStringLiteral("003"));

    // The other groups of a reference that holds refNFe are made beside it.
    const auto r0 = refs->Get_Item(0);
    // Two elements come out of this one line: refNF inside the reference, then nNF inside refNF.
    // The checks that follow look at both levels and at refNFe, which must keep its value.
    EXPECT_EQ(r0->Get_RefNF()->Get_NNF(), QString());
    EXPECT_EQ(gbFilhos(*r0), (QStringList{QStringLiteral("refNFe"), QStringLiteral("refNF")}));
    EXPECT_EQ(gbFilhos(*r0->Get_RefNF()), QStringList{QStringLiteral("nNF")});
    EXPECT_EQ(r0->Get_RefNFe(), QStringLiteral("43120306929383000163550010000000011000000015"));

    // Add goes after xJust; the list counts it in document order.
    const auto novo = refs->Add();
    novo->Set_RefCTe(QStringLiteral("43120306929383000163570010000000011000000019"));
    const QStringList filhos = gbFilhos(*ide);
    EXPECT_EQ(filhos.last(), QStringLiteral("NFref"));
    // Only the relative order is asked for. At this point the twelve children end with xJust, the
    // empty dhEmi and the new NFref, at positions 9, 10 and 11.
    EXPECT_LT(filhos.indexOf(QStringLiteral("xJust")), filhos.size() - 1);
    EXPECT_EQ(filhos.count(QStringLiteral("NFref")), 3);
    // The list was fetched before the Add and still sees the new entry, so the count is not a copy
    // taken when the list was obtained.
    ASSERT_EQ(refs->Count(), 3);
    EXPECT_EQ(refs->Get_Item(2)->Get_RefCTe(), QStringLiteral("43120306929383000163570010000000011000000019"));
    // Insert at position 0 of ide puts the reference first, item 0 of the list.
    refs->Insert(0)->Set_RefNFe(QStringLiteral("1"));
    // The insertion moves the others up: the reference that was item 0 is now item 1, and the four
    // entries are the two loaded, the one added and this one.
    EXPECT_EQ(gbFilhos(*ide).first(), QStringLiteral("NFref"));
    EXPECT_EQ(refs->Get_Item(0)->Get_RefNFe(), QStringLiteral("1"));
    EXPECT_EQ(refs->Count(), 4);
  }
}

// ------------------------------------------------------------ parties and places

TEST_F(BindingGruposNFe, PartesELugares)
{
  // One document holds all parties, so a write to one of them can be checked against the others.
  // Each block below names what its reads add, since a read of an absent member changes the tree
  // for the checks after it.
  const auto inf =
    carrega(QStringLiteral(
              "<emit><CNPJ>06929383000163</CNPJ><xNome>EMITENTE</xNome><CRT>3</CRT></emit>"
              "<avulsa><CNPJ>00394429000100</CNPJ><vDAR>1234.50</vDAR><dEmi>2019-01-02</dEmi></avulsa>"
              "<dest><idEstrangeiro></idEstrangeiro><xNome>COMPRADOR</xNome></dest>"
              "<retirada><CNPJ>11111111000191</CNPJ><xLgr>Rua A</xLgr><cMun>4319901</cMun><UF>RS</UF></retirada>"
              "<entrega><CPF>12345678909</CPF><xNome>RECEBEDOR</xNome><xLgr>Rua B</xLgr><nro>10</nro>"
              "<cMun>3550308</cMun><UF>SP</UF><CEP>04207040</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></entrega>"
              "<autXML><CNPJ>22222222000191</CNPJ></autXML><autXML><CPF>11144477735</CPF></autXML>"
              "<autXML><CNPJ>33333333000191</CNPJ></autXML>"))
      ->Get_InfNFe();

  // emit with CNPJ: the CPF read is made last, after CRT; its setter keeps the CNPJ.
  const auto emitente = inf->Get_Emit();
  EXPECT_EQ(emitente->Get_CNPJ(), QStringLiteral("06929383000163"));
  EXPECT_EQ(emitente->Get_CRT(), QStringLiteral("3"));
  EXPECT_EQ(emitente->Get_CPF(), QString());
  EXPECT_EQ(gbFilhos(*emitente),
            (QStringList{QStringLiteral("CNPJ"), QStringLiteral("xNome"), QStringLiteral("CRT"), QStringLiteral("CPF")}));
  // The element already exists from the read above, so the setter fills it where it stands. CNPJ
  // and CPF are then both filled; the class does not remove one when the other is set.
  emitente->Set_CPF(QStringLiteral("12345678909"));
  EXPECT_EQ(emitente->Get_CNPJ(), QStringLiteral("06929383000163"));
  EXPECT_EQ(gbTextoDe(*emitente, "CPF"), QStringLiteral("12345678909"));
  {
    // A CPF set on an emit without one goes last, not after the CNPJ.
    const auto outra = carrega(QStringLiteral("<emit><CNPJ>1</CNPJ><xNome>X</xNome></emit>"))->Get_InfNFe()->Get_Emit();
    // Here no read came first, so the setter itself has to make the element, and it appends just
    // as a getter would.
    outra->Set_CPF(QStringLiteral("2"));
    EXPECT_EQ(gbFilhos(*outra),
              (QStringList{QStringLiteral("CNPJ"), QStringLiteral("xNome"), QStringLiteral("CPF")}));
  }

  // avulsa values as written.
  EXPECT_EQ(inf->Get_Avulsa()->Get_VDAR(), QStringLiteral("1234.50"));
  EXPECT_EQ(inf->Get_Avulsa()->Get_DEmi(), QStringLiteral("2019-01-02"));

  // dest: an empty idEstrangeiro reads empty and adds nothing; the absent
  // address is made empty and last, bound to its class, its leaves inside it.
  const auto dest = inf->Get_Dest();
  // Taken before the read, because an element that is present but empty has to be told apart from
  // an absent one: both read as empty text, but only the absent one would make this list longer.
  const QStringList antesDest = gbFilhos(*dest);
  EXPECT_EQ(dest->Get_IdEstrangeiro(), QString());
  EXPECT_EQ(gbFilhos(*dest), antesDest);
  const auto ender = dest->Get_EnderDest();
  EXPECT_EQ(gbFilhos(*dest).last(), QStringLiteral("enderDest"));
  EXPECT_EQ(ender->Get_UF(), QString());
  EXPECT_EQ(ender->Get_CMun(), QString());
  // UF comes before cMun because it was read first. In the address table cMun stands before UF, so
  // the order of the new elements follows the calls and not the class.
  EXPECT_EQ(gbFilhos(*ender), (QStringList{QStringLiteral("UF"), QStringLiteral("cMun")}));
  // The second reach finds the element made by the first and returns the same object, so writes
  // through either handle land in one place.
  EXPECT_EQ(ender.get(), dest->Get_EnderDest().get());
  {
    const auto estrangeiro =
      carrega(QStringLiteral("<dest><idEstrangeiro>AR-30111222</idEstrangeiro></dest>"))->Get_InfNFe()->Get_Dest();
    EXPECT_EQ(estrangeiro->Get_IdEstrangeiro(), QStringLiteral("AR-30111222"));
  }

  // retirada and entrega: one class, two objects over their own elements.
  const auto retirada = inf->Get_Retirada();
  const auto entrega = inf->Get_Entrega();
  EXPECT_NE(retirada.get(), entrega.get());
  EXPECT_EQ(retirada->Get_CMun(), QStringLiteral("4319901"));
  EXPECT_EQ(entrega->Get_CMun(), QStringLiteral("3550308"));
  EXPECT_EQ(entrega->Get_CPF(), QStringLiteral("12345678909"));
  // The whole text of retirada is kept before entrega is written. Comparing it afterwards catches
  // a stray change in any of its members, not only in the two that are set.
  const QString retiradaAntes = retirada->XML();
  // Both elements exist already, so their text is replaced in place, Rua B by Rua C and SP by RJ,
  // and the order checked below is that of the loaded document.
  entrega->Set_XLgr(QStringLiteral("Rua C"));
  entrega->Set_UF(QStringLiteral("RJ"));
  EXPECT_EQ(retirada->XML(), retiradaAntes);
  EXPECT_EQ(retirada->Get_XLgr(), QStringLiteral("Rua A"));
  EXPECT_EQ(entrega->Get_XLgr(), QStringLiteral("Rua C"));
  // The 4.00 members of the place stay where and as they were.
  EXPECT_EQ(gbFilhos(*entrega), (QStringList{QStringLiteral("CPF"), QStringLiteral("xNome"), QStringLiteral("xLgr"),
                                             QStringLiteral("nro"), QStringLiteral("cMun"), QStringLiteral("UF"),
                                             QStringLiteral("CEP"), QStringLiteral("cPais"), QStringLiteral("xPais")}));
  // TXMLTLocal has no accessor for xNome, CEP, cPais or xPais, so they are read straight from the
  // tree.
  EXPECT_EQ(gbTextoDe(*entrega, "xNome"), QStringLiteral("RECEBEDOR"));
  EXPECT_EQ(gbTextoDe(*entrega, "CEP"), QStringLiteral("04207040"));
  EXPECT_EQ(gbTextoDe(*entrega, "cPais"), QStringLiteral("1058"));
  EXPECT_EQ(gbTextoDe(*entrega, "xPais"), QStringLiteral("BRASIL"));

  // autXML: the first of three only.
  EXPECT_EQ(inf->Get_AutXML()->Get_CNPJ(), QStringLiteral("22222222000191"));
  // The write goes to the same first element that the read found. The other two are then looked
  // for in full, and the count of three shows that no fourth was made.
  inf->Get_AutXML()->Set_CNPJ(QStringLiteral("44444444000191"));
  EXPECT_TRUE(inf->XML().contains(QStringLiteral("<autXML><CPF>11144477735</CPF></autXML>")));
  EXPECT_TRUE(inf->XML().contains(QStringLiteral("<autXML><CNPJ>33333333000191</CNPJ></autXML>")));
  EXPECT_EQ(inf->XML().count(QStringLiteral("<autXML>")), 3);
}

// ------------------------------------------------------------ items

TEST_F(BindingGruposNFe, ItensProdutoEImposto)
{
  // The three items differ on purpose: the first has tax groups and members the class lacks, the
  // second a comb, the third two NVE entries and nothing else in its product. The total after them
  // gives Add something to be placed behind.
  const auto inf =
    carrega(QStringLiteral(
              "<det nItem=\"1\"><prod><cProd>A</cProd><NCM>22071000</NCM><CEST>0600100</CEST>"
              "<cBenef>RS012345</cBenef><CFOP>5102</CFOP><qCom>1.5000</qCom><vUnCom>0010.00</vUnCom></prod>"
              "<imposto><vTotTrib>0.00</vTotTrib><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
              "<ISSQN><vBC>10.00</vBC></ISSQN></imposto></det>"
              "<det nItem=\"02\"><prod><cProd>B</cProd><comb><cProdANP>210203001</cProdANP></comb></prod></det>"
              "<det nItem=\"3\"><prod><NVE>AA0001</NVE><NVE>AB0002</NVE></prod></det>"
              "<total/>"))
      ->Get_InfNFe();
  const auto dets = inf->Get_Det();
  ASSERT_EQ(dets->Count(), 3);
  EXPECT_EQ(dets->Get_Item(0)->Get_NItem(), QStringLiteral("1"));
  // The attribute is text, so 02 keeps its zero. It also has no tie to the position: item 1 of the
  // list carries number 02.
  EXPECT_EQ(dets->Get_Item(1)->Get_NItem(), QStringLiteral("02"));
  EXPECT_EQ(dets->Get_Item(2)->Get_NItem(), QStringLiteral("3"));

  // 4.00 members without accessor untouched; the others read as written.
  const auto prod = dets->Get_Item(0)->Get_Prod();
  // The members read next are all present, so the serialised product must stay the same to the
  // letter. Reading an absent one in between, such as cEAN, would append an element and break the
  // comparison.
  const QString antes = prod->XML();
  EXPECT_EQ(prod->Get_NCM(), QStringLiteral("22071000"));
  EXPECT_EQ(prod->Get_CFOP(), QStringLiteral("5102"));
  EXPECT_EQ(prod->Get_QCom(), QStringLiteral("1.5000"));
  EXPECT_EQ(prod->Get_VUnCom(), QStringLiteral("0010.00"));
  EXPECT_EQ(prod->XML(), antes);
  EXPECT_EQ(gbTextoDe(*prod, "CEST"), QStringLiteral("0600100"));
  EXPECT_EQ(gbTextoDe(*prod, "cBenef"), QStringLiteral("RS012345"));

  // The five lists of a product without any item exist and are empty.
  const struct {
    // The name is kept beside the count so that a failure says which list was not empty.
    const char* lista;
    // The counts are taken while the array is initialised, so all five lists have been fetched by
    // the time the product is compared with its earlier text again.
    int contagem;
  } vazias[] = {
    {"NVE", prod->Get_NVE()->Count()},       {"detExport", prod->Get_DetExport()->Count()},
    {"rastro", prod->Get_Rastro()->Count()}, {"med", prod->Get_Med()->Count()},
    {"arma", prod->Get_Arma()->Count()},
  };
  for (const auto& v : vazias) EXPECT_EQ(v.contagem, 0) << v.lista;
  // Fetching a list makes nothing, in contrast to reaching a group.
  EXPECT_EQ(prod->XML(), antes);

  // A setter of an absent member appends it last, not after vSeg.
  prod->Set_VDesc(QStringLiteral("0.50"));
  EXPECT_EQ(gbFilhos(*prod).last(), QStringLiteral("vDesc"));

  // A rastro added to a product with comb goes after it.
  const auto prod2 = dets->Get_Item(1)->Get_Prod();
  EXPECT_EQ(prod2->Get_Comb()->Get_CProdANP(), QStringLiteral("210203001"));
  prod2->Get_Rastro()->Add()->Set_NLote(QStringLiteral("L1"));
  // In the class rastro comes before comb, but Add appends at the end of the product and does not
  // look for the place the layout gives it.
  EXPECT_EQ(gbFilhos(*prod2), (QStringList{QStringLiteral("cProd"), QStringLiteral("comb"), QStringLiteral("rastro")}));
  EXPECT_EQ(prod2->Get_Rastro()->Count(), 1);

  // A comb reached on a product without one is made empty and last.
  const auto prod3 = dets->Get_Item(2)->Get_Prod();
  EXPECT_EQ(prod3->Get_NVE()->Count(), 2);
  // The items of this list are plain texts, without an object in between as in rastro or arma.
  EXPECT_EQ(prod3->Get_NVE()->Get_Item(1), QStringLiteral("AB0002"));
  // With two entries the last valid index is 1; the count itself is the first index refused.
  EXPECT_EQ(teste::nfeFalha([&] { prod3->Get_NVE()->Get_Item(2); }), QStringLiteral("List index out of bounds (2)"));
  // Makes comb and, inside it, an empty cProdANP. Only comb shows among the children of the
  // product.
  EXPECT_EQ(prod3->Get_Comb()->Get_CProdANP(), QString());
  EXPECT_EQ(gbFilhos(*prod3).last(), QStringLiteral("comb"));

  // imposto with ISSQN and no ICMS: the service tax read, the ICMS made last;
  // the IPI is the item's IPI class.
  const auto imposto = dets->Get_Item(0)->Get_Imposto();
  EXPECT_EQ(imposto->Get_VTotTrib(), QStringLiteral("0.00"));
  EXPECT_EQ(imposto->Get_ISSQN()->Get_vBC(), QStringLiteral("10.00"));
  // The type is spelled out instead of auto, so the line stops compiling if the getter returns
  // something that does not convert to this IPI class. The same holds for icms below.
  const nx::IXMLTIpi ipi = imposto->Get_IPI();
  EXPECT_EQ(ipi->Get_cEnq(), QStringLiteral("999"));
  EXPECT_EQ(ipi->Get_IPINT()->Get_CST(), QStringLiteral("53"));
  const nx::IXMLICMS icms = imposto->Get_ICMS();
  EXPECT_EQ(gbFilhos(*imposto).last(), QStringLiteral("ICMS"));
  // Reaching ICMS makes the group element and nothing inside it; further elements would appear
  // only when its own members are reached.
  EXPECT_TRUE(gbFilhos(*icms).isEmpty());

  // A det without impostoDevol: made empty and last.
  const auto det3 = dets->Get_Item(2);
  // The read goes two levels down, so impostoDevol is appended to det with an empty pDevol within.
  EXPECT_EQ(det3->Get_ImpostoDevol()->Get_pDevol(), QString());
  EXPECT_EQ(gbFilhos(*det3).last(), QStringLiteral("impostoDevol"));
  // infAdProd and nItem written through the item.
  det3->Set_InfAdProd(QStringLiteral("lote 7"));
  // Replaces the loaded value 3. Changing the number does not move the item: it stays at index 2.
  det3->Set_NItem(QStringLiteral("4"));
  EXPECT_EQ(det3->Get_InfAdProd(), QStringLiteral("lote 7"));
  EXPECT_EQ(det3->Get_NItem(), QStringLiteral("4"));

  // A new item goes after total; Insert at 0 puts one first.
  dets->Add()->Set_NItem(QStringLiteral("5"));
  // The new det stands after total, so the items are no longer next to each other, and the list
  // still counts it as index 3.
  EXPECT_EQ(gbFilhos(*inf).last(), QStringLiteral("det"));
  EXPECT_EQ(dets->Get_Item(3)->Get_NItem(), QStringLiteral("5"));
  // Position 0 is the very front of infNFe, so this det becomes index 0 and the others move up by
  // one. Three loaded, one added and one inserted make the five counted below.
  dets->Insert(0)->Set_NItem(QStringLiteral("0"));
  EXPECT_EQ(dets->Get_Item(0)->Get_NItem(), QStringLiteral("0"));
  EXPECT_EQ(dets->Count(), 5);
}

// ------------------------------------------------------------ product groups

TEST_F(BindingGruposNFe, GruposEspecificosDoProduto)
{
  // The children are deliberately mixed: arma entries split by xPed, veicProd after comb, and
  // members without accessor in med and comb. The reads have to find their elements by name
  // wherever they stand.
  const auto inf =
    carrega(QStringLiteral(
              "<det nItem=\"1\"><prod><cProd>A</cProd>"
              "<DI><nDI>2101</nDI><tpViaTransp>1</tpViaTransp><adi><nAdicao>1</nAdicao></adi>"
              "<adi><nAdicao>2</nAdicao></adi><adi><nAdicao>3</nAdicao></adi></DI>"
              "<detExport><nDraw>20190000001</nDraw></detExport>"
              "<rastro><nLote>L-1</nLote><dVal>2020-01-31</dVal></rastro>"
              "<rastro><nLote>L-2</nLote><qLote>3.000</qLote><dVal>2021-02-28</dVal></rastro>"
              "<arma><tpArma>0</tpArma><nSerie>A1</nSerie></arma><xPed>P1</xPed>"
              "<arma><tpArma>1</tpArma><nSerie>A2</nSerie></arma>"
              "<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>12.30</vPMC></med>"
              "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><UFCons>RS</UFCons>"
              "<encerrante><nBico>1</nBico></encerrante></comb>"
              "<veicProd><pesoL>1200.5000</pesoL><CMT>001.9000</CMT><anoMod>2019</anoMod></veicProd>"
              "</prod></det>"))
      ->Get_InfNFe();
  const auto prod = inf->Get_Det()->Get_Item(0)->Get_Prod();

  // DI with three additions: only the first is read or changed.
  const auto di = prod->Get_DI();
  EXPECT_EQ(di->Get_NDI(), QStringLiteral("2101"));
  EXPECT_EQ(di->Get_TpViaTransp(), QStringLiteral("1"));
  EXPECT_EQ(di->Get_Adi()->Get_NAdicao(), QStringLiteral("1"));
  di->Get_Adi()->Set_NAdicao(QStringLiteral("9"));
  // The three adi are matched as one unbroken piece of text, so this shows the changed first, the
  // untouched others and that nothing came in between.
  EXPECT_TRUE(di->XML().contains(
    QStringLiteral("<adi><nAdicao>9</nAdicao></adi><adi><nAdicao>2</nAdicao></adi><adi><nAdicao>3</nAdicao></adi>")));

  // detExport with nDraw only: exportInd made empty inside it.
  const auto exp = prod->Get_DetExport();
  ASSERT_EQ(exp->Count(), 1);
  EXPECT_EQ(exp->Get_Item(0)->Get_NDraw(), QStringLiteral("20190000001"));
  // chNFe is made inside exportInd, so the entry itself gains one child only, as the next line
  // checks.
  EXPECT_EQ(exp->Get_Item(0)->Get_ExportInd()->Get_ChNFe(), QString());
  EXPECT_EQ(gbFilhos(*exp->Get_Item(0)), (QStringList{QStringLiteral("nDraw"), QStringLiteral("exportInd")}));

  // rastro: two lots in document order, values as written.
  ASSERT_EQ(prod->Get_Rastro()->Count(), 2);
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(1)->Get_NLote(), QStringLiteral("L-2"));
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(1)->Get_QLote(), QStringLiteral("3.000"));
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(1)->Get_DVal(), QStringLiteral("2021-02-28"));

  // arma: in document order with another child between them.
  ASSERT_EQ(prod->Get_Arma()->Count(), 2);
  EXPECT_EQ(prod->Get_Arma()->Get_Item(0)->Get_NSerie(), QStringLiteral("A1"));
  EXPECT_EQ(prod->Get_Arma()->Get_Item(1)->Get_NSerie(), QStringLiteral("A2"));
  EXPECT_EQ(prod->Get_Arma()->Get_Item(1)->Get_TpArma(), QStringLiteral("1"));

  // A 4.00 med: one item, its price read, the 3.10 lot made empty last.
  const auto meds = prod->Get_Med();
  // The list is kept in a variable so that its count can be taken again after the reads inside the
  // item.
  ASSERT_EQ(meds->Count(), 1);
  const auto med = meds->Get_Item(0);
  EXPECT_EQ(med->Get_VPMC(), QStringLiteral("12.30"));
  EXPECT_EQ(med->Get_NLote(), QString());
  EXPECT_EQ(gbFilhos(*med),
            (QStringList{QStringLiteral("cProdANVISA"), QStringLiteral("vPMC"), QStringLiteral("nLote")}));
  EXPECT_EQ(gbTextoDe(*med, "cProdANVISA"), QStringLiteral("1234567890123"));
  // The empty nLote went into the existing med. Reading a member of an item must not add another
  // item to the list.
  EXPECT_EQ(meds->Count(), 1);

  // A 4.00 comb: descANP and encerrante untouched, pMixGN made empty last, and
  // the absent CIDE made empty last, bound to its class.
  const auto comb = prod->Get_Comb();
  EXPECT_EQ(comb->Get_UFCons(), QStringLiteral("RS"));
  EXPECT_EQ(comb->Get_PMixGN(), QString());
  // Reached after pMixGN was read, which is why CIDE stands behind it in the list below. The three
  // reads on cide add their elements inside it and leave the children of comb at six.
  const auto cide = comb->Get_CIDE();
  EXPECT_EQ(cide->Get_QBCProd(), QString());
  EXPECT_EQ(cide->Get_VAliqProd(), QString());
  EXPECT_EQ(cide->Get_VCIDE(), QString());
  EXPECT_EQ(gbFilhos(*comb), (QStringList{QStringLiteral("cProdANP"), QStringLiteral("descANP"),
                                          QStringLiteral("UFCons"), QStringLiteral("encerrante"),
                                          QStringLiteral("pMixGN"), QStringLiteral("CIDE")}));
  EXPECT_EQ(gbTextoDe(*comb, "descANP"), QStringLiteral("GLP"));
  // The group has no accessor, so its whole text is looked for, inner element included.
  EXPECT_TRUE(comb->XML().contains(QStringLiteral("<encerrante><nBico>1</nBico></encerrante>")));

  // veicProd: digits and point as written; any text is stored.
  const auto veic = prod->Get_VeicProd();
  EXPECT_EQ(veic->Get_PesoL(), QStringLiteral("1200.5000"));
  EXPECT_EQ(veic->Get_CMT(), QStringLiteral("001.9000"));
  EXPECT_EQ(veic->Get_AnoMod(), QStringLiteral("2019"));
  // The setter neither parses nor checks the text, so a value that is no year is stored and read
  // back. Whoever calls it has to supply a value that fits the layout.
  veic->Set_AnoMod(QStringLiteral("dois mil"));
  EXPECT_EQ(veic->Get_AnoMod(), QStringLiteral("dois mil"));
  EXPECT_EQ(gbTextoDe(*veic, "anoMod"), QStringLiteral("dois mil"));

  // A lot index outside the list fails with the list's error.
  EXPECT_EQ(teste::nfeFalha([&] { prod->Get_Rastro()->Get_Item(2); }), QStringLiteral("List index out of bounds (2)"));
  // A text accessor meeting a group fails.
  EXPECT_EQ(teste::nfeFalha([&] {
              // The nDI here holds an element in place of text. That case is an error, not an
              // empty result as for an absent leaf: the getter fails and leaves it to the caller
              // to handle. The items and groups on the way are all present, so the failure comes
              // from the last call.
              carrega(QStringLiteral("<det><prod><DI><nDI><x/></nDI></DI></prod></det>"))
                ->Get_InfNFe()
                ->Get_Det()
                ->Get_Item(0)
                ->Get_Prod()
                ->Get_DI()
                ->Get_NDI();
            }),
            QStringLiteral("Element does not contain a single text node"));
}

} // namespace
