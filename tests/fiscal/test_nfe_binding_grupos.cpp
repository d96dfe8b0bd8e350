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
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

namespace nx = nfeXsd;

// The names of the element children of an element, in order.
QStringList gbFilhos(xmlNodePtr no)
{
  QStringList r;
  for (xmlNodePtr c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
  return r;
}
QStringList gbFilhos(const xb::TXMLNode& no) { return gbFilhos(no.DOMNode()); }

// The text of the first child element of that name ("<none>" when absent).
QString gbTextoDe(const xb::TXMLNode& no, const char* nome)
{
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
  TGbMembro(const char* t, TLe l, TGrava g, bool a = false) : tag(t), le(l), grava(g), atributo(a) {}
  TGbMembro(const char* t, TAlcanca a) : tag(t), alcanca(std::move(a)) {}
  const char* tag;
  TLe le = nullptr;
  TGrava grava = nullptr;
  TAlcanca alcanca;
  bool atributo = false;
};

template <class T>
TGbMembro<T> gbGrupo(const char* tag, std::function<xb::TXMLNode*(T&)> alcanca)
{
  return TGbMembro<T>(tag, std::move(alcanca));
}
template <class T>
TGbMembro<T> gbLista(const char* tag, std::function<int(T&)> conta)
{
  return TGbMembro<T>(tag, [conta](T& o) -> xb::TXMLNode* {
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
  SCOPED_TRACE(caso);
  ASSERT_TRUE(gbFilhos(obj).isEmpty());
  QStringList esperados;
  const auto percorre = [&] {
    for (const TGbMembro<T>& m : membros) {
      if (m.le) {
        EXPECT_EQ((obj.*m.le)(), QString()) << m.tag;
      } else {
        xb::TXMLNode* filho = m.alcanca(obj);
        if (filho) EXPECT_EQ(filho->LocalName(), QString::fromLatin1(m.tag));
      }
    }
  };
  percorre();
  for (const TGbMembro<T>& m : membros) {
    const bool criaElemento = m.le ? !m.atributo : m.alcanca(obj) != nullptr;
    if (criaElemento) esperados << QString::fromLatin1(m.tag);
  }
  EXPECT_EQ(gbFilhos(obj), esperados);
  percorre();
  EXPECT_EQ(gbFilhos(obj), esperados) << "read again, nothing added";

  int n = 0;
  for (const TGbMembro<T>& m : membros) {
    if (!m.grava) continue;
    // Digits, leading zeros, blanks and a comma pass as written.
    const QString valor = QStringLiteral(" 0%1,50 %2").arg(++n).arg(QString::fromLatin1(m.tag));
    (obj.*m.grava)(valor);
    EXPECT_EQ((obj.*m.le)(), valor) << m.tag;
    if (m.atributo)
      EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(
                  xmlGetProp(obj.DOMNode(), reinterpret_cast<const xmlChar*>(m.tag)))),
                valor)
        << m.tag;
    else EXPECT_EQ(gbTextoDe(obj, m.tag), valor) << m.tag;
  }
  EXPECT_EQ(gbFilhos(obj), esperados) << "the setters write the elements there";
}

// The eleven members of both address classes, in their order.
template <class T>
std::vector<TGbMembro<T>> gbEndereco()
{
  return {{"xLgr", &T::Get_xLgr, &T::Set_xLgr},    {"nro", &T::Get_nro, &T::Set_nro},
          {"xCpl", &T::Get_xCpl, &T::Set_xCpl},    {"xBairro", &T::Get_xBairro, &T::Set_xBairro},
          {"cMun", &T::Get_cMun, &T::Set_cMun},    {"xMun", &T::Get_xMun, &T::Set_xMun},
          {"UF", &T::Get_UF, &T::Set_UF},          {"CEP", &T::Get_CEP, &T::Set_CEP},
          {"cPais", &T::Get_cPais, &T::Set_cPais}, {"xPais", &T::Get_xPais, &T::Set_xPais},
          {"fone", &T::Get_fone, &T::Set_fone}};
}

class BindingGruposNFe : public ::testing::Test {
protected:
  QTemporaryDir pasta;
  int arquivos = 0;

  nx::IXMLTNFe carrega(const QString& infNFe)
  {
    const QString caminho = pasta.filePath(QStringLiteral("n%1.xml").arg(++arquivos));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\">") +
             infNFe + QStringLiteral("</infNFe></NFe>"))
              .toUtf8());
    f.close();
    return nx::LoadNFe(caminho);
  }
  nx::IXMLInfNFe vazia() { return carrega(QString())->Get_InfNFe(); }
};

// ------------------------------------------------------------ members

TEST_F(BindingGruposNFe, MembrosDeCadaClasseNaOrdemComAsTags)
{
  using namespace nx;
  // identification and references
  {
    const auto ide = vazia()->Get_Ide();
    gbConfereMembros<TXMLIde>(
      "ide", *ide,
      {{"cUF", &TXMLIde::Get_cUF, &TXMLIde::Set_cUF},
       {"cNF", &TXMLIde::Get_cNF, &TXMLIde::Set_cNF},
       {"natOp", &TXMLIde::Get_natOp, &TXMLIde::Set_natOp},
       {"indPag", &TXMLIde::Get_indPag, &TXMLIde::Set_indPag},
       {"mod", &TXMLIde::Get_mod, &TXMLIde::Set_mod},
       {"serie", &TXMLIde::Get_serie, &TXMLIde::Set_serie},
       {"nNF", &TXMLIde::Get_nNF, &TXMLIde::Set_nNF},
       {"dEmi", &TXMLIde::Get_dEmi, &TXMLIde::Set_dEmi},
       {"dSaiEnt", &TXMLIde::Get_dSaiEnt, &TXMLIde::Set_dSaiEnt},
       {"dhEmi", &TXMLIde::Get_dhEmi, &TXMLIde::Set_dhEmi},
       {"dhSaiEnt", &TXMLIde::Get_dhSaiEnt, &TXMLIde::Set_dhSaiEnt},
       {"tpNF", &TXMLIde::Get_tpNF, &TXMLIde::Set_tpNF},
       {"idDest", &TXMLIde::Get_idDest, &TXMLIde::Set_idDest},
       {"cMunFG", &TXMLIde::Get_cMunFG, &TXMLIde::Set_cMunFG},
       {"tpImp", &TXMLIde::Get_tpImp, &TXMLIde::Set_tpImp},
       {"tpEmis", &TXMLIde::Get_tpEmis, &TXMLIde::Set_tpEmis},
       {"cDV", &TXMLIde::Get_cDV, &TXMLIde::Set_cDV},
       {"tpAmb", &TXMLIde::Get_tpAmb, &TXMLIde::Set_tpAmb},
       {"finNFe", &TXMLIde::Get_finNFe, &TXMLIde::Set_finNFe},
       {"indFinal", &TXMLIde::Get_indFinal, &TXMLIde::Set_indFinal},
       {"indPres", &TXMLIde::Get_indPres, &TXMLIde::Set_indPres},
       {"indIntermed", &TXMLIde::Get_indIntermed, &TXMLIde::Set_indIntermed},
       {"procEmi", &TXMLIde::Get_procEmi, &TXMLIde::Set_procEmi},
       {"verProc", &TXMLIde::Get_verProc, &TXMLIde::Set_verProc},
       {"dhCont", &TXMLIde::Get_dhCont, &TXMLIde::Set_dhCont},
       {"xJust", &TXMLIde::Get_xJust, &TXMLIde::Set_xJust},
       gbLista<TXMLIde>("NFref", [](TXMLIde& o) { return o.Get_NFref()->Count(); })});

    const auto ref = vazia()->Get_Ide()->Get_NFref()->Add();
    gbConfereMembros<TXMLNFref>(
      "NFref", *ref,
      {{"refNFe", &TXMLNFref::Get_refNFe, &TXMLNFref::Set_refNFe},
       gbGrupo<TXMLNFref>("refNF", [](TXMLNFref& o) { return o.Get_refNF().get(); }),
       gbGrupo<TXMLNFref>("refNFP", [](TXMLNFref& o) { return o.Get_refNFP().get(); }),
       {"refCTe", &TXMLNFref::Get_refCTe, &TXMLNFref::Set_refCTe},
       gbGrupo<TXMLNFref>("refECF", [](TXMLNFref& o) { return o.Get_refECF().get(); })});

    const auto ref2 = vazia()->Get_Ide()->Get_NFref()->Add();
    gbConfereMembros<TXMLRefNF>("refNF", *ref2->Get_refNF(),
                              {{"cUF", &TXMLRefNF::Get_cUF, &TXMLRefNF::Set_cUF},
                               {"AAMM", &TXMLRefNF::Get_AAMM, &TXMLRefNF::Set_AAMM},
                               {"CNPJ", &TXMLRefNF::Get_CNPJ, &TXMLRefNF::Set_CNPJ},
                               {"mod", &TXMLRefNF::Get_mod, &TXMLRefNF::Set_mod},
                               {"serie", &TXMLRefNF::Get_serie, &TXMLRefNF::Set_serie},
                               {"nNF", &TXMLRefNF::Get_nNF, &TXMLRefNF::Set_nNF}});
    gbConfereMembros<TXMLRefNFP>("refNFP", *ref2->Get_refNFP(),
                               {{"cUF", &TXMLRefNFP::Get_cUF, &TXMLRefNFP::Set_cUF},
                                {"AAMM", &TXMLRefNFP::Get_AAMM, &TXMLRefNFP::Set_AAMM},
                                {"CNPJ", &TXMLRefNFP::Get_CNPJ, &TXMLRefNFP::Set_CNPJ},
                                {"CPF", &TXMLRefNFP::Get_CPF, &TXMLRefNFP::Set_CPF},
                                {"IE", &TXMLRefNFP::Get_IE, &TXMLRefNFP::Set_IE},
                                {"mod", &TXMLRefNFP::Get_mod, &TXMLRefNFP::Set_mod},
                                {"serie", &TXMLRefNFP::Get_serie, &TXMLRefNFP::Set_serie},
                                {"nNF", &TXMLRefNFP::Get_nNF, &TXMLRefNFP::Set_nNF}});
    gbConfereMembros<TXMLRefECF>("refECF", *ref2->Get_refECF(),
                               {{"mod", &TXMLRefECF::Get_mod, &TXMLRefECF::Set_mod},
                                {"nECF", &TXMLRefECF::Get_nECF, &TXMLRefECF::Set_nECF},
                                {"nCOO", &TXMLRefECF::Get_nCOO, &TXMLRefECF::Set_nCOO}});
  }

  // parties and places
  {
    const auto emitente = vazia()->Get_Emit();
    gbConfereMembros<TXMLEmit>(
      "emit", *emitente,
      {{"CNPJ", &TXMLEmit::Get_CNPJ, &TXMLEmit::Set_CNPJ},
       {"CPF", &TXMLEmit::Get_CPF, &TXMLEmit::Set_CPF},
       {"xNome", &TXMLEmit::Get_xNome, &TXMLEmit::Set_xNome},
       {"xFant", &TXMLEmit::Get_xFant, &TXMLEmit::Set_xFant},
       gbGrupo<TXMLEmit>("enderEmit", [](TXMLEmit& o) { return o.Get_enderEmit().get(); }),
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
       {"idEstrangeiro", &TXMLDest::Get_idEstrangeiro, &TXMLDest::Set_idEstrangeiro},
       {"xNome", &TXMLDest::Get_xNome, &TXMLDest::Set_xNome},
       gbGrupo<TXMLDest>("enderDest", [](TXMLDest& o) { return o.Get_enderDest().get(); }),
       {"indIEDest", &TXMLDest::Get_indIEDest, &TXMLDest::Set_indIEDest},
       {"IE", &TXMLDest::Get_IE, &TXMLDest::Set_IE},
       {"ISUF", &TXMLDest::Get_ISUF, &TXMLDest::Set_ISUF},
       {"IM", &TXMLDest::Get_IM, &TXMLDest::Set_IM},
       {"email", &TXMLDest::Get_email, &TXMLDest::Set_email}});

    // The two address classes have the same members over their own elements.
    gbConfereMembros<TXMLTEnderEmi>("enderEmit", *vazia()->Get_Emit()->Get_enderEmit(), gbEndereco<TXMLTEnderEmi>());
    gbConfereMembros<TXMLTEndereco>("enderDest", *vazia()->Get_Dest()->Get_enderDest(), gbEndereco<TXMLTEndereco>());
    gbConfereMembros<TXMLAvulsa>("avulsa", *vazia()->Get_Avulsa(),
                               {{"CNPJ", &TXMLAvulsa::Get_CNPJ, &TXMLAvulsa::Set_CNPJ},
                                {"xOrgao", &TXMLAvulsa::Get_xOrgao, &TXMLAvulsa::Set_xOrgao},
                                {"matr", &TXMLAvulsa::Get_matr, &TXMLAvulsa::Set_matr},
                                {"xAgente", &TXMLAvulsa::Get_xAgente, &TXMLAvulsa::Set_xAgente},
                                {"fone", &TXMLAvulsa::Get_fone, &TXMLAvulsa::Set_fone},
                                {"UF", &TXMLAvulsa::Get_UF, &TXMLAvulsa::Set_UF},
                                {"nDAR", &TXMLAvulsa::Get_nDAR, &TXMLAvulsa::Set_nDAR},
                                {"dEmi", &TXMLAvulsa::Get_dEmi, &TXMLAvulsa::Set_dEmi},
                                {"vDAR", &TXMLAvulsa::Get_vDAR, &TXMLAvulsa::Set_vDAR},
                                {"repEmi", &TXMLAvulsa::Get_repEmi, &TXMLAvulsa::Set_repEmi},
                                {"dPag", &TXMLAvulsa::Get_dPag, &TXMLAvulsa::Set_dPag}});
    const std::vector<TGbMembro<TXMLTLocal>> local = {{"CNPJ", &TXMLTLocal::Get_CNPJ, &TXMLTLocal::Set_CNPJ},
                                                    {"CPF", &TXMLTLocal::Get_CPF, &TXMLTLocal::Set_CPF},
                                                    {"xLgr", &TXMLTLocal::Get_xLgr, &TXMLTLocal::Set_xLgr},
                                                    {"nro", &TXMLTLocal::Get_nro, &TXMLTLocal::Set_nro},
                                                    {"xCpl", &TXMLTLocal::Get_xCpl, &TXMLTLocal::Set_xCpl},
                                                    {"xBairro", &TXMLTLocal::Get_xBairro, &TXMLTLocal::Set_xBairro},
                                                    {"cMun", &TXMLTLocal::Get_cMun, &TXMLTLocal::Set_cMun},
                                                    {"xMun", &TXMLTLocal::Get_xMun, &TXMLTLocal::Set_xMun},
                                                    {"UF", &TXMLTLocal::Get_UF, &TXMLTLocal::Set_UF}};
    gbConfereMembros<TXMLTLocal>("retirada", *vazia()->Get_Retirada(), local);
    gbConfereMembros<TXMLTLocal>("entrega", *vazia()->Get_Entrega(), local);
    gbConfereMembros<TXMLAutXML>("autXML", *vazia()->Get_AutXML(),
                               {{"CNPJ", &TXMLAutXML::Get_CNPJ, &TXMLAutXML::Set_CNPJ},
                                {"CPF", &TXMLAutXML::Get_CPF, &TXMLAutXML::Set_CPF}});
  }

  // items
  {
    const auto det = vazia()->Get_Det()->Add();
    const TGbMembro<TXMLDet> nItem{"nItem", &TXMLDet::Get_nItem, &TXMLDet::Set_nItem, true};
    gbConfereMembros<TXMLDet>(
      "det", *det,
      {nItem, gbGrupo<TXMLDet>("prod", [](TXMLDet& o) { return o.Get_prod().get(); }),
       gbGrupo<TXMLDet>("imposto", [](TXMLDet& o) { return o.Get_imposto().get(); }),
       gbGrupo<TXMLDet>("impostoDevol", [](TXMLDet& o) { return o.Get_impostoDevol().get(); }),
       {"infAdProd", &TXMLDet::Get_infAdProd, &TXMLDet::Set_infAdProd}});

    const auto prod = vazia()->Get_Det()->Add()->Get_prod();
    gbConfereMembros<TXMLProd>(
      "prod", *prod,
      {{"cProd", &TXMLProd::Get_cProd, &TXMLProd::Set_cProd},
       {"cEAN", &TXMLProd::Get_cEAN, &TXMLProd::Set_cEAN},
       {"xProd", &TXMLProd::Get_xProd, &TXMLProd::Set_xProd},
       {"NCM", &TXMLProd::Get_NCM, &TXMLProd::Set_NCM},
       gbLista<TXMLProd>("NVE", [](TXMLProd& o) { return o.Get_NVE()->Count(); }),
       {"EXTIPI", &TXMLProd::Get_EXTIPI, &TXMLProd::Set_EXTIPI},
       {"CFOP", &TXMLProd::Get_CFOP, &TXMLProd::Set_CFOP},
       {"uCom", &TXMLProd::Get_uCom, &TXMLProd::Set_uCom},
       {"qCom", &TXMLProd::Get_qCom, &TXMLProd::Set_qCom},
       {"vUnCom", &TXMLProd::Get_vUnCom, &TXMLProd::Set_vUnCom},
       {"vProd", &TXMLProd::Get_vProd, &TXMLProd::Set_vProd},
       {"cEANTrib", &TXMLProd::Get_cEANTrib, &TXMLProd::Set_cEANTrib},
       {"uTrib", &TXMLProd::Get_uTrib, &TXMLProd::Set_uTrib},
       {"qTrib", &TXMLProd::Get_qTrib, &TXMLProd::Set_qTrib},
       {"vUnTrib", &TXMLProd::Get_vUnTrib, &TXMLProd::Set_vUnTrib},
       {"vFrete", &TXMLProd::Get_vFrete, &TXMLProd::Set_vFrete},
       {"vSeg", &TXMLProd::Get_vSeg, &TXMLProd::Set_vSeg},
       {"vDesc", &TXMLProd::Get_vDesc, &TXMLProd::Set_vDesc},
       {"vOutro", &TXMLProd::Get_vOutro, &TXMLProd::Set_vOutro},
       {"indTot", &TXMLProd::Get_indTot, &TXMLProd::Set_indTot},
       gbGrupo<TXMLProd>("DI", [](TXMLProd& o) { return o.Get_DI().get(); }),
       gbLista<TXMLProd>("detExport", [](TXMLProd& o) { return o.Get_detExport()->Count(); }),
       {"xPed", &TXMLProd::Get_xPed, &TXMLProd::Set_xPed},
       {"nItemPed", &TXMLProd::Get_nItemPed, &TXMLProd::Set_nItemPed},
       {"nFCI", &TXMLProd::Get_nFCI, &TXMLProd::Set_nFCI},
       gbLista<TXMLProd>("rastro", [](TXMLProd& o) { return o.Get_rastro()->Count(); }),
       gbGrupo<TXMLProd>("veicProd", [](TXMLProd& o) { return o.Get_veicProd().get(); }),
       gbLista<TXMLProd>("med", [](TXMLProd& o) { return o.Get_med()->Count(); }),
       gbLista<TXMLProd>("arma", [](TXMLProd& o) { return o.Get_arma()->Count(); }),
       gbGrupo<TXMLProd>("comb", [](TXMLProd& o) { return o.Get_comb().get(); }),
       {"nRECOPI", &TXMLProd::Get_nRECOPI, &TXMLProd::Set_nRECOPI}});

    const auto imposto = vazia()->Get_Det()->Add()->Get_imposto();
    gbConfereMembros<TXMLImposto>(
      "imposto", *imposto,
      {{"vTotTrib", &TXMLImposto::Get_vTotTrib, &TXMLImposto::Set_vTotTrib},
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
    const auto prod = [this] { return vazia()->Get_Det()->Add()->Get_prod(); };
    const auto di = prod()->Get_DI();
    gbConfereMembros<TXMLDI>("DI", *di,
                           {{"nDI", &TXMLDI::Get_nDI, &TXMLDI::Set_nDI},
                            {"dDI", &TXMLDI::Get_dDI, &TXMLDI::Set_dDI},
                            {"xLocDesemb", &TXMLDI::Get_xLocDesemb, &TXMLDI::Set_xLocDesemb},
                            {"UFDesemb", &TXMLDI::Get_UFDesemb, &TXMLDI::Set_UFDesemb},
                            {"dDesemb", &TXMLDI::Get_dDesemb, &TXMLDI::Set_dDesemb},
                            {"tpViaTransp", &TXMLDI::Get_tpViaTransp, &TXMLDI::Set_tpViaTransp},
                            {"vAFRMM", &TXMLDI::Get_vAFRMM, &TXMLDI::Set_vAFRMM},
                            {"tpIntermedio", &TXMLDI::Get_tpIntermedio, &TXMLDI::Set_tpIntermedio},
                            {"CNPJ", &TXMLDI::Get_CNPJ, &TXMLDI::Set_CNPJ},
                            {"UFTerceiro", &TXMLDI::Get_UFTerceiro, &TXMLDI::Set_UFTerceiro},
                            {"cExportador", &TXMLDI::Get_cExportador, &TXMLDI::Set_cExportador},
                            gbGrupo<TXMLDI>("adi", [](TXMLDI& o) { return o.Get_adi().get(); })});
    gbConfereMembros<TXMLAdi>("adi", *prod()->Get_DI()->Get_adi(),
                            {{"nAdicao", &TXMLAdi::Get_nAdicao, &TXMLAdi::Set_nAdicao},
                             {"nSeqAdic", &TXMLAdi::Get_nSeqAdic, &TXMLAdi::Set_nSeqAdic},
                             {"cFabricante", &TXMLAdi::Get_cFabricante, &TXMLAdi::Set_cFabricante},
                             {"vDescDI", &TXMLAdi::Get_vDescDI, &TXMLAdi::Set_vDescDI},
                             {"nDraw", &TXMLAdi::Get_nDraw, &TXMLAdi::Set_nDraw}});
    gbConfereMembros<TXMLDetExport>(
      "detExport", *prod()->Get_detExport()->Add(),
      {{"nDraw", &TXMLDetExport::Get_nDraw, &TXMLDetExport::Set_nDraw},
       gbGrupo<TXMLDetExport>("exportInd", [](TXMLDetExport& o) { return o.Get_exportInd().get(); })});
    gbConfereMembros<TXMLExportInd>("exportInd", *prod()->Get_detExport()->Add()->Get_exportInd(),
                                  {{"nRE", &TXMLExportInd::Get_nRE, &TXMLExportInd::Set_nRE},
                                   {"chNFe", &TXMLExportInd::Get_chNFe, &TXMLExportInd::Set_chNFe},
                                   {"qExport", &TXMLExportInd::Get_qExport, &TXMLExportInd::Set_qExport}});
    gbConfereMembros<TXMLRastro>("rastro", *prod()->Get_rastro()->Add(),
                               {{"nLote", &TXMLRastro::Get_nLote, &TXMLRastro::Set_nLote},
                                {"qLote", &TXMLRastro::Get_qLote, &TXMLRastro::Set_qLote},
                                {"dFab", &TXMLRastro::Get_dFab, &TXMLRastro::Set_dFab},
                                {"dVal", &TXMLRastro::Get_dVal, &TXMLRastro::Set_dVal},
                                {"cAgreg", &TXMLRastro::Get_cAgreg, &TXMLRastro::Set_cAgreg}});
    gbConfereMembros<TXMLVeicProd>("veicProd", *prod()->Get_veicProd(),
                                 {{"tpOp", &TXMLVeicProd::Get_tpOp, &TXMLVeicProd::Set_tpOp},
                                  {"chassi", &TXMLVeicProd::Get_chassi, &TXMLVeicProd::Set_chassi},
                                  {"cCor", &TXMLVeicProd::Get_cCor, &TXMLVeicProd::Set_cCor},
                                  {"xCor", &TXMLVeicProd::Get_xCor, &TXMLVeicProd::Set_xCor},
                                  {"pot", &TXMLVeicProd::Get_pot, &TXMLVeicProd::Set_pot},
                                  {"cilin", &TXMLVeicProd::Get_cilin, &TXMLVeicProd::Set_cilin},
                                  {"pesoL", &TXMLVeicProd::Get_pesoL, &TXMLVeicProd::Set_pesoL},
                                  {"pesoB", &TXMLVeicProd::Get_pesoB, &TXMLVeicProd::Set_pesoB},
                                  {"nSerie", &TXMLVeicProd::Get_nSerie, &TXMLVeicProd::Set_nSerie},
                                  {"tpComb", &TXMLVeicProd::Get_tpComb, &TXMLVeicProd::Set_tpComb},
                                  {"nMotor", &TXMLVeicProd::Get_nMotor, &TXMLVeicProd::Set_nMotor},
                                  {"CMT", &TXMLVeicProd::Get_CMT, &TXMLVeicProd::Set_CMT},
                                  {"dist", &TXMLVeicProd::Get_dist, &TXMLVeicProd::Set_dist},
                                  {"anoMod", &TXMLVeicProd::Get_anoMod, &TXMLVeicProd::Set_anoMod},
                                  {"anoFab", &TXMLVeicProd::Get_anoFab, &TXMLVeicProd::Set_anoFab},
                                  {"tpPint", &TXMLVeicProd::Get_tpPint, &TXMLVeicProd::Set_tpPint},
                                  {"tpVeic", &TXMLVeicProd::Get_tpVeic, &TXMLVeicProd::Set_tpVeic},
                                  {"espVeic", &TXMLVeicProd::Get_espVeic, &TXMLVeicProd::Set_espVeic},
                                  {"VIN", &TXMLVeicProd::Get_VIN, &TXMLVeicProd::Set_VIN},
                                  {"condVeic", &TXMLVeicProd::Get_condVeic, &TXMLVeicProd::Set_condVeic},
                                  {"cMod", &TXMLVeicProd::Get_cMod, &TXMLVeicProd::Set_cMod},
                                  {"cCorDENATRAN", &TXMLVeicProd::Get_cCorDENATRAN, &TXMLVeicProd::Set_cCorDENATRAN},
                                  {"lota", &TXMLVeicProd::Get_lota, &TXMLVeicProd::Set_lota},
                                  {"tpRest", &TXMLVeicProd::Get_tpRest, &TXMLVeicProd::Set_tpRest}});
    gbConfereMembros<TXMLMed>("med", *prod()->Get_med()->Add(),
                            {{"nLote", &TXMLMed::Get_nLote, &TXMLMed::Set_nLote},
                             {"qLote", &TXMLMed::Get_qLote, &TXMLMed::Set_qLote},
                             {"dFab", &TXMLMed::Get_dFab, &TXMLMed::Set_dFab},
                             {"dVal", &TXMLMed::Get_dVal, &TXMLMed::Set_dVal},
                             {"vPMC", &TXMLMed::Get_vPMC, &TXMLMed::Set_vPMC}});
    gbConfereMembros<TXMLArma>("arma", *prod()->Get_arma()->Add(),
                             {{"tpArma", &TXMLArma::Get_tpArma, &TXMLArma::Set_tpArma},
                              {"nSerie", &TXMLArma::Get_nSerie, &TXMLArma::Set_nSerie},
                              {"nCano", &TXMLArma::Get_nCano, &TXMLArma::Set_nCano},
                              {"descr", &TXMLArma::Get_descr, &TXMLArma::Set_descr}});
    gbConfereMembros<TXMLComb>("comb", *prod()->Get_comb(),
                             {{"cProdANP", &TXMLComb::Get_cProdANP, &TXMLComb::Set_cProdANP},
                              {"pMixGN", &TXMLComb::Get_pMixGN, &TXMLComb::Set_pMixGN},
                              {"CODIF", &TXMLComb::Get_CODIF, &TXMLComb::Set_CODIF},
                              {"qTemp", &TXMLComb::Get_qTemp, &TXMLComb::Set_qTemp},
                              {"UFCons", &TXMLComb::Get_UFCons, &TXMLComb::Set_UFCons},
                              gbGrupo<TXMLComb>("CIDE", [](TXMLComb& o) { return o.Get_CIDE().get(); })});
    gbConfereMembros<TXMLCIDE>("CIDE", *prod()->Get_comb()->Get_CIDE(),
                             {{"qBCProd", &TXMLCIDE::Get_qBCProd, &TXMLCIDE::Set_qBCProd},
                              {"vAliqProd", &TXMLCIDE::Get_vAliqProd, &TXMLCIDE::Set_vAliqProd},
                              {"vCIDE", &TXMLCIDE::Get_vCIDE, &TXMLCIDE::Set_vCIDE}});
  }
}

// The classes of these groups against the NF-e 4.00 schema: the same
// members in the same order, but for the earlier-layout members kept and
// the 4.00 members left without accessor.
TEST_F(BindingGruposNFe, ClassesSeguemOLeiaute400)
{
  const std::map<QString, QString> todas = teste::diferencasTabelaEsquema(
    nx::MembrosDaTabela(), QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4"), QStringLiteral("nfe_v4.00.xsd"),
    QStringLiteral("TNFe"), QStringLiteral("NFe"));
  const QStringList deste = {
    QStringLiteral("Ide"),      QStringLiteral("NFref"),     QStringLiteral("RefNF"),     QStringLiteral("RefNFP"),
    QStringLiteral("RefECF"),   QStringLiteral("Emit"),      QStringLiteral("TEnderEmi"), QStringLiteral("Avulsa"),
    QStringLiteral("Dest"),     QStringLiteral("TEndereco"), QStringLiteral("TLocal"),    QStringLiteral("AutXML"),
    QStringLiteral("Det"),      QStringLiteral("Prod"),      QStringLiteral("Imposto"),   QStringLiteral("DI"),
    QStringLiteral("Adi"),      QStringLiteral("DetExport"), QStringLiteral("ExportInd"), QStringLiteral("Rastro"),
    QStringLiteral("VeicProd"), QStringLiteral("Med"),       QStringLiteral("Arma"),      QStringLiteral("Comb"),
    QStringLiteral("CIDE")};
  std::map<QString, QString> diferencas;
  for (const auto& [classe, d] : todas)
    if (deste.contains(classe)) diferencas[classe] = d;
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
  for (const QString& classe : deste) EXPECT_NE(todas.count(classe) ? todas.at(classe) : QString(),
                                                QStringLiteral("não alcançada")) << classe.toStdString();
}

// The members kept in the form of layout 3.10 are that layout's: the place
// type and the medicine group whole, the fuel group but for its meter.
TEST_F(BindingGruposNFe, MembrosDo310SaoOsDoLeiaute310)
{
  const QString origem = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4/");
  for (const char* arquivo : {"leiauteNFe_v3.10.xsd", "tiposBasico_v3.10.xsd"})
    ASSERT_TRUE(QFile::copy(origem + QLatin1String(arquivo), pasta.filePath(QLatin1String(arquivo)))) << arquivo;
  QFile raiz(pasta.filePath(QStringLiteral("nfe_v3.10.xsd")));
  ASSERT_TRUE(raiz.open(QIODevice::WriteOnly));
  raiz.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
             "targetNamespace=\"http://www.portalfiscal.inf.br/nfe\">"
             "<xs:include schemaLocation=\"leiauteNFe_v3.10.xsd\"/><xs:element name=\"NFe\" type=\"TNFe\"/></xs:schema>");
  raiz.close();
  std::map<QString, QString> todas = teste::diferencasTabelaEsquema(
    nx::MembrosDaTabela(), pasta.path(), QStringLiteral("nfe_v3.10.xsd"), QStringLiteral("TNFe"), QStringLiteral("NFe"));
  EXPECT_EQ(todas.count(QStringLiteral("TLocal")), 0u) << todas[QStringLiteral("TLocal")].toStdString();
  EXPECT_EQ(todas.count(QStringLiteral("Med")), 0u) << todas[QStringLiteral("Med")].toStdString();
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
    EXPECT_EQ(ide->Get_dhEmi(), QStringLiteral("2018-09-25T10:00:00-03:00"));
    EXPECT_EQ(ide->Get_dEmi(), QString());
    EXPECT_EQ(gbFilhos(*ide), (QStringList{QStringLiteral("cUF"), QStringLiteral("dhEmi"), QStringLiteral("tpNF"),
                                           QStringLiteral("dEmi")}));
    // Without references the list is empty; a reference added goes after all.
    EXPECT_EQ(ide->Get_NFref()->Count(), 0);
    EXPECT_EQ(teste::nfeFalha([&] { ide->Get_NFref()->Get_Item(0); }), QStringLiteral("List index out of bounds (0)"));
    EXPECT_EQ(ide->Get_NFref().get(), ide->Get_NFref().get());
  }
  // An earlier-layout ide with dEmi and indPag; references after xJust.
  {
    const auto ide = carrega(QStringLiteral("<ide><cUF>43</cUF><indPag>0</indPag><mod>55</mod><dEmi>2012-03-01</dEmi>"
                                            "<dSaiEnt>2012-03-02</dSaiEnt><cMunFG>4307609</cMunFG>"
                                            "<NFref><refNFe>43120306929383000163550010000000011000000015</refNFe>"
                                            "</NFref><NFref><refECF><mod>2D</mod><nECF>003</nECF>"
                                            "<nCOO>004711</nCOO></refECF></NFref>"
                                            "<tpImp>1</tpImp><xJust>sem rede</xJust></ide>"))
                       ->Get_InfNFe()
                       ->Get_Ide();
    EXPECT_EQ(ide->Get_dEmi(), QStringLiteral("2012-03-01"));
    EXPECT_EQ(ide->Get_indPag(), QStringLiteral("0"));
    EXPECT_EQ(ide->Get_dSaiEnt(), QStringLiteral("2012-03-02"));
    EXPECT_EQ(ide->Get_dhEmi(), QString());
    const auto refs = ide->Get_NFref();
    ASSERT_EQ(refs->Count(), 2);
    EXPECT_EQ(refs->Get_Item(0)->Get_refNFe(), QStringLiteral("43120306929383000163550010000000011000000015"));
    EXPECT_EQ(refs->Get_Item(1)->Get_refECF()->Get_nCOO(), QStringLiteral("004711"));
    EXPECT_EQ(refs->Get_Item(1)->Get_refECF()->Get_nECF(), QStringLiteral("003"));

    // The other groups of a reference that holds refNFe are made beside it.
    const auto r0 = refs->Get_Item(0);
    EXPECT_EQ(r0->Get_refNF()->Get_nNF(), QString());
    EXPECT_EQ(gbFilhos(*r0), (QStringList{QStringLiteral("refNFe"), QStringLiteral("refNF")}));
    EXPECT_EQ(gbFilhos(*r0->Get_refNF()), QStringList{QStringLiteral("nNF")});
    EXPECT_EQ(r0->Get_refNFe(), QStringLiteral("43120306929383000163550010000000011000000015"));

    // Add goes after xJust; the list counts it in document order.
    const auto novo = refs->Add();
    novo->Set_refCTe(QStringLiteral("43120306929383000163570010000000011000000019"));
    const QStringList filhos = gbFilhos(*ide);
    EXPECT_EQ(filhos.last(), QStringLiteral("NFref"));
    EXPECT_LT(filhos.indexOf(QStringLiteral("xJust")), filhos.size() - 1);
    EXPECT_EQ(filhos.count(QStringLiteral("NFref")), 3);
    ASSERT_EQ(refs->Count(), 3);
    EXPECT_EQ(refs->Get_Item(2)->Get_refCTe(), QStringLiteral("43120306929383000163570010000000011000000019"));
    // Insert at position 0 of ide puts the reference first, item 0 of the list.
    refs->Insert(0)->Set_refNFe(QStringLiteral("1"));
    EXPECT_EQ(gbFilhos(*ide).first(), QStringLiteral("NFref"));
    EXPECT_EQ(refs->Get_Item(0)->Get_refNFe(), QStringLiteral("1"));
    EXPECT_EQ(refs->Count(), 4);
  }
}

// ------------------------------------------------------------ parties and places

TEST_F(BindingGruposNFe, PartesELugares)
{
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
  emitente->Set_CPF(QStringLiteral("12345678909"));
  EXPECT_EQ(emitente->Get_CNPJ(), QStringLiteral("06929383000163"));
  EXPECT_EQ(gbTextoDe(*emitente, "CPF"), QStringLiteral("12345678909"));
  {
    // A CPF set on an emit without one goes last, not after the CNPJ.
    const auto outra = carrega(QStringLiteral("<emit><CNPJ>1</CNPJ><xNome>X</xNome></emit>"))->Get_InfNFe()->Get_Emit();
    outra->Set_CPF(QStringLiteral("2"));
    EXPECT_EQ(gbFilhos(*outra),
              (QStringList{QStringLiteral("CNPJ"), QStringLiteral("xNome"), QStringLiteral("CPF")}));
  }

  // avulsa values as written.
  EXPECT_EQ(inf->Get_Avulsa()->Get_vDAR(), QStringLiteral("1234.50"));
  EXPECT_EQ(inf->Get_Avulsa()->Get_dEmi(), QStringLiteral("2019-01-02"));

  // dest: an empty idEstrangeiro reads empty and adds nothing; the absent
  // address is made empty and last, bound to its class, its leaves inside it.
  const auto dest = inf->Get_Dest();
  const QStringList antesDest = gbFilhos(*dest);
  EXPECT_EQ(dest->Get_idEstrangeiro(), QString());
  EXPECT_EQ(gbFilhos(*dest), antesDest);
  const auto ender = dest->Get_enderDest();
  EXPECT_EQ(gbFilhos(*dest).last(), QStringLiteral("enderDest"));
  EXPECT_EQ(ender->Get_UF(), QString());
  EXPECT_EQ(ender->Get_cMun(), QString());
  EXPECT_EQ(gbFilhos(*ender), (QStringList{QStringLiteral("UF"), QStringLiteral("cMun")}));
  EXPECT_EQ(ender.get(), dest->Get_enderDest().get());
  {
    const auto estrangeiro =
      carrega(QStringLiteral("<dest><idEstrangeiro>AR-30111222</idEstrangeiro></dest>"))->Get_InfNFe()->Get_Dest();
    EXPECT_EQ(estrangeiro->Get_idEstrangeiro(), QStringLiteral("AR-30111222"));
  }

  // retirada and entrega: one class, two objects over their own elements.
  const auto retirada = inf->Get_Retirada();
  const auto entrega = inf->Get_Entrega();
  EXPECT_NE(retirada.get(), entrega.get());
  EXPECT_EQ(retirada->Get_cMun(), QStringLiteral("4319901"));
  EXPECT_EQ(entrega->Get_cMun(), QStringLiteral("3550308"));
  EXPECT_EQ(entrega->Get_CPF(), QStringLiteral("12345678909"));
  const QString retiradaAntes = retirada->XML();
  entrega->Set_xLgr(QStringLiteral("Rua C"));
  entrega->Set_UF(QStringLiteral("RJ"));
  EXPECT_EQ(retirada->XML(), retiradaAntes);
  EXPECT_EQ(retirada->Get_xLgr(), QStringLiteral("Rua A"));
  EXPECT_EQ(entrega->Get_xLgr(), QStringLiteral("Rua C"));
  // The 4.00 members of the place stay where and as they were.
  EXPECT_EQ(gbFilhos(*entrega), (QStringList{QStringLiteral("CPF"), QStringLiteral("xNome"), QStringLiteral("xLgr"),
                                             QStringLiteral("nro"), QStringLiteral("cMun"), QStringLiteral("UF"),
                                             QStringLiteral("CEP"), QStringLiteral("cPais"), QStringLiteral("xPais")}));
  EXPECT_EQ(gbTextoDe(*entrega, "xNome"), QStringLiteral("RECEBEDOR"));
  EXPECT_EQ(gbTextoDe(*entrega, "CEP"), QStringLiteral("04207040"));
  EXPECT_EQ(gbTextoDe(*entrega, "cPais"), QStringLiteral("1058"));
  EXPECT_EQ(gbTextoDe(*entrega, "xPais"), QStringLiteral("BRASIL"));

  // autXML: the first of three only.
  EXPECT_EQ(inf->Get_AutXML()->Get_CNPJ(), QStringLiteral("22222222000191"));
  inf->Get_AutXML()->Set_CNPJ(QStringLiteral("44444444000191"));
  EXPECT_TRUE(inf->XML().contains(QStringLiteral("<autXML><CPF>11144477735</CPF></autXML>")));
  EXPECT_TRUE(inf->XML().contains(QStringLiteral("<autXML><CNPJ>33333333000191</CNPJ></autXML>")));
  EXPECT_EQ(inf->XML().count(QStringLiteral("<autXML>")), 3);
}

// ------------------------------------------------------------ items

TEST_F(BindingGruposNFe, ItensProdutoEImposto)
{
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
  EXPECT_EQ(dets->Get_Item(0)->Get_nItem(), QStringLiteral("1"));
  EXPECT_EQ(dets->Get_Item(1)->Get_nItem(), QStringLiteral("02"));
  EXPECT_EQ(dets->Get_Item(2)->Get_nItem(), QStringLiteral("3"));

  // 4.00 members without accessor untouched; the others read as written.
  const auto prod = dets->Get_Item(0)->Get_prod();
  const QString antes = prod->XML();
  EXPECT_EQ(prod->Get_NCM(), QStringLiteral("22071000"));
  EXPECT_EQ(prod->Get_CFOP(), QStringLiteral("5102"));
  EXPECT_EQ(prod->Get_qCom(), QStringLiteral("1.5000"));
  EXPECT_EQ(prod->Get_vUnCom(), QStringLiteral("0010.00"));
  EXPECT_EQ(prod->XML(), antes);
  EXPECT_EQ(gbTextoDe(*prod, "CEST"), QStringLiteral("0600100"));
  EXPECT_EQ(gbTextoDe(*prod, "cBenef"), QStringLiteral("RS012345"));

  // The five lists of a product without any item exist and are empty.
  const struct {
    const char* lista;
    int contagem;
  } vazias[] = {
    {"NVE", prod->Get_NVE()->Count()},       {"detExport", prod->Get_detExport()->Count()},
    {"rastro", prod->Get_rastro()->Count()}, {"med", prod->Get_med()->Count()},
    {"arma", prod->Get_arma()->Count()},
  };
  for (const auto& v : vazias) EXPECT_EQ(v.contagem, 0) << v.lista;
  EXPECT_EQ(prod->XML(), antes);

  // A setter of an absent member appends it last, not after vSeg.
  prod->Set_vDesc(QStringLiteral("0.50"));
  EXPECT_EQ(gbFilhos(*prod).last(), QStringLiteral("vDesc"));

  // A rastro added to a product with comb goes after it.
  const auto prod2 = dets->Get_Item(1)->Get_prod();
  EXPECT_EQ(prod2->Get_comb()->Get_cProdANP(), QStringLiteral("210203001"));
  prod2->Get_rastro()->Add()->Set_nLote(QStringLiteral("L1"));
  EXPECT_EQ(gbFilhos(*prod2), (QStringList{QStringLiteral("cProd"), QStringLiteral("comb"), QStringLiteral("rastro")}));
  EXPECT_EQ(prod2->Get_rastro()->Count(), 1);

  // A comb reached on a product without one is made empty and last.
  const auto prod3 = dets->Get_Item(2)->Get_prod();
  EXPECT_EQ(prod3->Get_NVE()->Count(), 2);
  EXPECT_EQ(prod3->Get_NVE()->Get_Item(1), QStringLiteral("AB0002"));
  EXPECT_EQ(teste::nfeFalha([&] { prod3->Get_NVE()->Get_Item(2); }), QStringLiteral("List index out of bounds (2)"));
  EXPECT_EQ(prod3->Get_comb()->Get_cProdANP(), QString());
  EXPECT_EQ(gbFilhos(*prod3).last(), QStringLiteral("comb"));

  // imposto with ISSQN and no ICMS: the service tax read, the ICMS made last;
  // the IPI is the item's IPI class.
  const auto imposto = dets->Get_Item(0)->Get_imposto();
  EXPECT_EQ(imposto->Get_vTotTrib(), QStringLiteral("0.00"));
  EXPECT_EQ(imposto->Get_ISSQN()->Get_vBC(), QStringLiteral("10.00"));
  const nx::IXMLTIpi ipi = imposto->Get_IPI();
  EXPECT_EQ(ipi->Get_cEnq(), QStringLiteral("999"));
  EXPECT_EQ(ipi->Get_IPINT()->Get_CST(), QStringLiteral("53"));
  const nx::IXMLICMS icms = imposto->Get_ICMS();
  EXPECT_EQ(gbFilhos(*imposto).last(), QStringLiteral("ICMS"));
  EXPECT_TRUE(gbFilhos(*icms).isEmpty());

  // A det without impostoDevol: made empty and last.
  const auto det3 = dets->Get_Item(2);
  EXPECT_EQ(det3->Get_impostoDevol()->Get_pDevol(), QString());
  EXPECT_EQ(gbFilhos(*det3).last(), QStringLiteral("impostoDevol"));
  // infAdProd and nItem written through the item.
  det3->Set_infAdProd(QStringLiteral("lote 7"));
  det3->Set_nItem(QStringLiteral("4"));
  EXPECT_EQ(det3->Get_infAdProd(), QStringLiteral("lote 7"));
  EXPECT_EQ(det3->Get_nItem(), QStringLiteral("4"));

  // A new item goes after total; Insert at 0 puts one first.
  dets->Add()->Set_nItem(QStringLiteral("5"));
  EXPECT_EQ(gbFilhos(*inf).last(), QStringLiteral("det"));
  EXPECT_EQ(dets->Get_Item(3)->Get_nItem(), QStringLiteral("5"));
  dets->Insert(0)->Set_nItem(QStringLiteral("0"));
  EXPECT_EQ(dets->Get_Item(0)->Get_nItem(), QStringLiteral("0"));
  EXPECT_EQ(dets->Count(), 5);
}

// ------------------------------------------------------------ product groups

TEST_F(BindingGruposNFe, GruposEspecificosDoProduto)
{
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
  const auto prod = inf->Get_Det()->Get_Item(0)->Get_prod();

  // DI with three additions: only the first is read or changed.
  const auto di = prod->Get_DI();
  EXPECT_EQ(di->Get_nDI(), QStringLiteral("2101"));
  EXPECT_EQ(di->Get_tpViaTransp(), QStringLiteral("1"));
  EXPECT_EQ(di->Get_adi()->Get_nAdicao(), QStringLiteral("1"));
  di->Get_adi()->Set_nAdicao(QStringLiteral("9"));
  EXPECT_TRUE(di->XML().contains(
    QStringLiteral("<adi><nAdicao>9</nAdicao></adi><adi><nAdicao>2</nAdicao></adi><adi><nAdicao>3</nAdicao></adi>")));

  // detExport with nDraw only: exportInd made empty inside it.
  const auto exp = prod->Get_detExport();
  ASSERT_EQ(exp->Count(), 1);
  EXPECT_EQ(exp->Get_Item(0)->Get_nDraw(), QStringLiteral("20190000001"));
  EXPECT_EQ(exp->Get_Item(0)->Get_exportInd()->Get_chNFe(), QString());
  EXPECT_EQ(gbFilhos(*exp->Get_Item(0)), (QStringList{QStringLiteral("nDraw"), QStringLiteral("exportInd")}));

  // rastro: two lots in document order, values as written.
  ASSERT_EQ(prod->Get_rastro()->Count(), 2);
  EXPECT_EQ(prod->Get_rastro()->Get_Item(1)->Get_nLote(), QStringLiteral("L-2"));
  EXPECT_EQ(prod->Get_rastro()->Get_Item(1)->Get_qLote(), QStringLiteral("3.000"));
  EXPECT_EQ(prod->Get_rastro()->Get_Item(1)->Get_dVal(), QStringLiteral("2021-02-28"));

  // arma: in document order with another child between them.
  ASSERT_EQ(prod->Get_arma()->Count(), 2);
  EXPECT_EQ(prod->Get_arma()->Get_Item(0)->Get_nSerie(), QStringLiteral("A1"));
  EXPECT_EQ(prod->Get_arma()->Get_Item(1)->Get_nSerie(), QStringLiteral("A2"));
  EXPECT_EQ(prod->Get_arma()->Get_Item(1)->Get_tpArma(), QStringLiteral("1"));

  // A 4.00 med: one item, its price read, the 3.10 lot made empty last.
  const auto meds = prod->Get_med();
  ASSERT_EQ(meds->Count(), 1);
  const auto med = meds->Get_Item(0);
  EXPECT_EQ(med->Get_vPMC(), QStringLiteral("12.30"));
  EXPECT_EQ(med->Get_nLote(), QString());
  EXPECT_EQ(gbFilhos(*med),
            (QStringList{QStringLiteral("cProdANVISA"), QStringLiteral("vPMC"), QStringLiteral("nLote")}));
  EXPECT_EQ(gbTextoDe(*med, "cProdANVISA"), QStringLiteral("1234567890123"));
  EXPECT_EQ(meds->Count(), 1);

  // A 4.00 comb: descANP and encerrante untouched, pMixGN made empty last, and
  // the absent CIDE made empty last, bound to its class.
  const auto comb = prod->Get_comb();
  EXPECT_EQ(comb->Get_UFCons(), QStringLiteral("RS"));
  EXPECT_EQ(comb->Get_pMixGN(), QString());
  const auto cide = comb->Get_CIDE();
  EXPECT_EQ(cide->Get_qBCProd(), QString());
  EXPECT_EQ(cide->Get_vAliqProd(), QString());
  EXPECT_EQ(cide->Get_vCIDE(), QString());
  EXPECT_EQ(gbFilhos(*comb), (QStringList{QStringLiteral("cProdANP"), QStringLiteral("descANP"),
                                          QStringLiteral("UFCons"), QStringLiteral("encerrante"),
                                          QStringLiteral("pMixGN"), QStringLiteral("CIDE")}));
  EXPECT_EQ(gbTextoDe(*comb, "descANP"), QStringLiteral("GLP"));
  EXPECT_TRUE(comb->XML().contains(QStringLiteral("<encerrante><nBico>1</nBico></encerrante>")));

  // veicProd: digits and point as written; any text is stored.
  const auto veic = prod->Get_veicProd();
  EXPECT_EQ(veic->Get_pesoL(), QStringLiteral("1200.5000"));
  EXPECT_EQ(veic->Get_CMT(), QStringLiteral("001.9000"));
  EXPECT_EQ(veic->Get_anoMod(), QStringLiteral("2019"));
  veic->Set_anoMod(QStringLiteral("dois mil"));
  EXPECT_EQ(veic->Get_anoMod(), QStringLiteral("dois mil"));
  EXPECT_EQ(gbTextoDe(*veic, "anoMod"), QStringLiteral("dois mil"));

  // A lot index outside the list fails with the list's error.
  EXPECT_EQ(teste::nfeFalha([&] { prod->Get_rastro()->Get_Item(2); }), QStringLiteral("List index out of bounds (2)"));
  // A text accessor meeting a group fails.
  EXPECT_EQ(teste::nfeFalha([&] {
              carrega(QStringLiteral("<det><prod><DI><nDI><x/></nDI></DI></prod></det>"))
                ->Get_InfNFe()
                ->Get_Det()
                ->Get_Item(0)
                ->Get_prod()
                ->Get_DI()
                ->Get_nDI();
            }),
            QStringLiteral("Element does not contain a single text node"));
}

} // namespace
