// The groups of the processed CT-e of layout 4.00 below infCte, CTe and
// cteProc: the complement with its flow, delivery forecast and observations,
// the emitter and its address; the four other parties, the service values
// and the ICMS alternatives; the authorised parties, the technical
// responsible, the supplement, the signature and the protocol. Each case
// reads a hand-made document through the layout's own classes: values come
// back exactly as written, absent members read empty and are added in
// memory only, lists follow document order, and the file is never touched.
#include "../finance/UMensagemErro.h"
#include "fiscal/cte/binding/UcteProc400Xsd.h"
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

namespace c400 = cteProc400Xsd;

// Each child member hands back the class its owner registered for the tag.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCte&>().Get_compl()), c400::IXMLCompl>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCompl&>().Get_fluxo()), c400::IXMLFluxo>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCompl&>().Get_ObsCont()), c400::IXMLObsContList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCompl&>().Get_ObsFisco()), c400::IXMLObsFiscoList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLFluxo&>().Get_pass()), c400::IXMLPassList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLPassList&>().Get_Item(0)), c400::IXMLPass>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLEntrega&>().Get_noPeriodo()), c400::IXMLNoPeriodo>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLEmit&>().Get_enderEmit()), c400::IXMLTEndeEmi>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLRem&>().Get_enderReme()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLExped&>().Get_enderExped()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLReceb&>().Get_enderReceb()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLDest&>().Get_enderDest()), c400::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLVPrest&>().Get_Comp()), c400::IXMLCompList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCompList&>().Insert(0)), c400::IXMLComp>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLImp&>().Get_ICMS()), c400::IXMLTImp>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLImp&>().Get_ICMSUFFim()), c400::IXMLICMSUFFim>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTImp&>().Get_ICMSOutraUF()), c400::IXMLICMSOutraUF>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCte&>().Get_autXML()), c400::IXMLAutXMLList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLAutXMLList&>().Add()), c400::IXMLAutXML>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfPAA&>().Get_PAASignature()), c400::IXMLPAASignature>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTProtCTe&>().Get_Signature()),
                             c400::IXMLSignatureType_ds>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTCTe&>().Get_Signature()), c400::IXMLSignatureType_ds>);
static_assert(
  std::is_same_v<decltype(std::declval<c400::TXMLSignatureType_ds&>().Get_SignatureValue()),
                 c400::IXMLSignatureValueType_ds>);
// Under PAASignature the signature value is plain text.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLPAASignature&>().Get_SignatureValue()), QString>);
static_assert(std::is_base_of_v<::xb::TXMLNodeCollection, c400::TXMLTransformType_ds>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTransformType_ds&>().Add(QString())), ::xb::IXMLNode>);

// What a class does not bind it does not offer: the emitter's address has
// no country, the emitter no phone of its own, the fantasy name only the
// sender has and the SUFRAMA registration only the recipient.
template <class T>
concept TemCPais = requires(T& t) { t.Get_cPais(); };
template <class T>
concept TemFone = requires(T& t) { t.Get_fone(); };
template <class T>
concept TemXFant = requires(T& t) { t.Get_xFant(); };
template <class T>
concept TemISUF = requires(T& t) { t.Get_ISUF(); };
static_assert(!TemCPais<c400::TXMLTEndeEmi> && TemCPais<c400::TXMLTEndereco>);
static_assert(!TemFone<c400::TXMLEmit> && TemFone<c400::TXMLTEndeEmi>);
static_assert(TemXFant<c400::TXMLRem> && !TemXFant<c400::TXMLExped> && !TemXFant<c400::TXMLReceb> &&
              !TemXFant<c400::TXMLDest>);
static_assert(TemISUF<c400::TXMLDest> && !TemISUF<c400::TXMLRem> && !TemISUF<c400::TXMLExped> &&
              !TemISUF<c400::TXMLReceb>);

class CTeBinding400Grupos : public ::testing::Test {
protected:
  // A processed CT-e of layout 4.00: infCte with the given content, then
  // whatever follows it inside CTe and inside cteProc.
  QString documento(const QString& infCte, const QString& depoisDoInfCte = {}, const QString& depoisDoCTe = {})
  {
    const QString caminho = m_pasta.filePath(QStringLiteral("cte%1.xml").arg(++m_arquivos));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                                            "<CTe><infCte versao=\"4.00\" Id=\"CTe1\">%1</infCte>%2</CTe>%3</cteProc>")
                               .arg(infCte, depoisDoInfCte, depoisDoCTe)
                               .toUtf8();
    f.write(bytes);
    m_escritos[caminho] = bytes;
    return caminho;
  }
  // Every file as it was written: the binding never saves.
  void TearDown() override
  {
    for (const auto& [caminho, bytes] : m_escritos) {
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), bytes) << caminho.toStdString();
    }
  }
  // The tags of the element's children in document order.
  static QStringList filhos(const ::xb::TXMLNode& n)
  {
    QStringList tags;
    for (xmlNodePtr c = n.DOMNode()->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) tags << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    return tags;
  }
  QTemporaryDir m_pasta;
  int m_arquivos = 0;
  std::map<QString, QByteArray> m_escritos;
};

// The classes of each group stand together in the binding, in this order.
TEST_F(CTeBinding400Grupos, OrdemDasClassesDeCadaGrupo)
{
  QStringList classes;
  for (const auto& m : c400::MembrosDaTabela())
    if (!m.membro && QByteArray(m.tipo) != "RAIZ") classes << QString::fromLatin1(m.classe);
  classes.removeDuplicates();
  const std::vector<QStringList> grupos = {
    {"Compl", "Fluxo", "Pass", "Entrega", "SemData", "ComData", "NoPeriodo", "SemHora", "ComHora", "NoInter", "ObsCont",
     "ObsFisco", "Emit", "TEndeEmi"},
    {"Rem", "Exped", "Receb", "Dest", "VPrest", "Comp", "Imp", "TImp", "ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90",
     "ICMSOutraUF", "ICMSSN", "ICMSUFFim"},
    {"AutXML", "TRespTec", "InfSolicNFF", "InfPAA", "PAASignature", "TRSAKeyValueType", "InfCTeSupl",
     "SignatureType_ds", "SignedInfoType_ds", "CanonicalizationMethod_ds", "SignatureMethod_ds", "ReferenceType_ds",
     "TransformsType_ds", "TransformType_ds", "DigestMethod_ds", "SignatureValueType_ds", "KeyInfoType_ds",
     "X509DataType_ds", "TProtCTe", "InfProt", "InfFisco"},
  };
  for (const QStringList& g : grupos) {
    const qsizetype inicio = classes.indexOf(g.first());
    ASSERT_GE(inicio, 0) << g.first().toStdString();
    EXPECT_EQ(classes.mid(inicio, g.size()), g);
  }
}

// ------------------------------------------------ complement and emitter

TEST_F(CTeBinding400Grupos, ComplementoEEmitente)
{
  c400::IXMLInfCte inf =
    c400::LoadcteProc(
      documento(QStringLiteral(
        "<compl><xCaracAd>ENTREGA</xCaracAd><xEmi>JOAO</xEmi>"
        "<fluxo><xOrig>POA</xOrig><pass><xPass>CWB</xPass></pass><pass><xPass>SAO</xPass></pass><xDest>RIO</xDest>"
        "</fluxo>"
        "<Entrega><comData><tpPer>2</tpPer><dProg>2024-02-29</dProg></comData>"
        "<noInter><tpHor>3</tpHor><hIni>08:00:00</hIni><hFim>12:30:00</hFim></noInter></Entrega>"
        "<entrega><semData><tpPer>0</tpPer></semData></entrega>"
        "<origCalc>CAXIAS</origCalc><xObs>OBS GERAL</xObs>"
        "<ObsCont xCampo=\"PEDIDO\"><xTexto>4711</xTexto></ObsCont>"
        "<obsCont xCampo=\"CAIXA\"><xTexto>x</xTexto></obsCont>"
        "<ObsCont xCampo=\"ROTA\"><xTexto>12</xTexto></ObsCont>"
        "<ObsCont xCampo=\"LOTE\"><xTexto> A 1 </xTexto></ObsCont></compl>"
        "<emit><CPF>01234567890</CPF><IE>251079554</IE><xNome>TRANSPORTES</xNome>"
        "<enderEmit><xLgr>RUA</xLgr><nro>10</nro><cMun>0431490</cMun><CEP>01001000</CEP><UF>RS</UF>"
        "<fone>5133334444</fone></enderEmit><CRT>1</CRT></emit>")))
      ->Get_CTe()
      ->Get_infCte();
  c400::IXMLCompl complemento = inf->Get_compl();
  EXPECT_EQ(complemento->Get_xCaracAd(), "ENTREGA");
  EXPECT_EQ(complemento->Get_xCaracSer(), "");
  EXPECT_EQ(complemento->Get_xEmi(), "JOAO");
  EXPECT_EQ(complemento->Get_origCalc(), "CAXIAS");
  EXPECT_EQ(complemento->Get_destCalc(), "");
  EXPECT_EQ(complemento->Get_xObs(), "OBS GERAL");

  // Three ObsCont in document order; "obsCont" is another tag and no item.
  c400::IXMLObsContList obs = complemento->Get_ObsCont();
  EXPECT_EQ(obs.get(), complemento->Get_ObsCont().get());
  ASSERT_EQ(obs->Count(), 3);
  const QStringList esperados = {"PEDIDO=4711", "ROTA=12", "LOTE= A 1 "};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(obs->Get_Item(i)->Get_xCampo() + QLatin1Char('=') + obs->Get_Item(i)->Get_xTexto(), esperados[i]) << i;
  EXPECT_EQ(complemento->Get_ObsFisco()->Count(), 0);
  EXPECT_EQ(teste::mensagemErro([&] { complemento->Get_ObsFisco()->Get_Item(0); }), "List index out of bounds (0)");

  // The flow: two passages in order, no route.
  c400::IXMLFluxo fluxo = complemento->Get_fluxo();
  EXPECT_EQ(fluxo->Get_xOrig(), "POA");
  EXPECT_EQ(fluxo->Get_xDest(), "RIO");
  ASSERT_EQ(fluxo->Get_pass()->Count(), 2);
  EXPECT_EQ(fluxo->Get_pass()->Get_Item(0)->Get_xPass() + fluxo->Get_pass()->Get_Item(1)->Get_xPass(), "CWBSAO");
  EXPECT_EQ(fluxo->Get_xRota(), "");

  // The delivery forecast: the alternatives present read as written; an
  // absent one reads empty and is added to "Entrega" in memory (never the
  // "entrega" of another case).
  c400::IXMLEntrega entrega = complemento->Get_Entrega();
  EXPECT_EQ(entrega->Get_comData()->Get_tpPer() + entrega->Get_comData()->Get_dProg(), "22024-02-29");
  EXPECT_EQ(entrega->Get_noInter()->Get_tpHor(), "3");
  EXPECT_EQ(entrega->Get_noInter()->Get_hIni(), "08:00:00");
  EXPECT_EQ(entrega->Get_noInter()->Get_hFim(), "12:30:00");
  EXPECT_EQ(entrega->Get_semData()->Get_tpPer(), "");
  EXPECT_EQ(filhos(*entrega), (QStringList{"comData", "noInter", "semData"}));
  EXPECT_EQ(filhos(*entrega->Get_semData()), (QStringList{"tpPer"}));
  EXPECT_EQ(entrega->Get_comHora()->Get_hProg(), "");

  // The emitter, identified by its CPF; the address holds the phone.
  c400::IXMLEmit emitente = inf->Get_emit();
  EXPECT_EQ(emitente->Get_CPF(), "01234567890");
  EXPECT_EQ(emitente->Get_CNPJ(), "");
  EXPECT_EQ(emitente->Get_IE(), "251079554");
  EXPECT_EQ(emitente->Get_IEST(), "");
  EXPECT_EQ(emitente->Get_xNome(), "TRANSPORTES");
  EXPECT_EQ(emitente->Get_xFant(), "");
  EXPECT_EQ(emitente->Get_CRT(), "1");
  c400::IXMLTEndeEmi ender = emitente->Get_enderEmit();
  EXPECT_EQ(QStringList({ender->Get_xLgr(), ender->Get_nro(), ender->Get_xCpl(), ender->Get_xBairro(),
                         ender->Get_cMun(), ender->Get_xMun(), ender->Get_CEP(), ender->Get_UF(), ender->Get_fone()}),
            (QStringList{"RUA", "10", "", "", "0431490", "", "01001000", "RS", "5133334444"}));

  // @xCampo of one ObsFisco item is that element's attribute, no child.
  c400::IXMLObsFisco fisco = complemento->Get_ObsFisco()->Add();
  fisco->Set_xTexto(QStringLiteral("T"));
  fisco->Set_xCampo(QStringLiteral("LEI"));
  c400::IXMLObsFisco outro = complemento->Get_ObsFisco()->Add();
  outro->Set_xCampo(QStringLiteral("DECRETO"));
  EXPECT_EQ(filhos(*fisco), (QStringList{"xTexto"}));
  EXPECT_EQ(filhos(*outro), QStringList());
  EXPECT_EQ(complemento->Get_ObsFisco()->Get_Item(0)->Get_xCampo(), "LEI");
  EXPECT_EQ(complemento->Get_ObsFisco()->Get_Item(1)->Get_xCampo(), "DECRETO");
  EXPECT_EQ(obs->Count(), 3);

  // Insert at 0 counts every child of compl: the new ObsCont comes first.
  obs->Insert(0)->Set_xCampo(QStringLiteral("NOVO"));
  EXPECT_EQ(filhos(*complemento).first(), "ObsCont");
  ASSERT_EQ(obs->Count(), 4);
  EXPECT_EQ(obs->Get_Item(0)->Get_xCampo(), "NOVO");
  EXPECT_EQ(obs->Get_Item(1)->Get_xCampo(), "PEDIDO");
  EXPECT_EQ(filhos(*complemento).count(QStringLiteral("entrega")) + filhos(*complemento).count(QStringLiteral("obsCont")), 2);
}

// ------------------------------------------------ parties, values and taxes

TEST_F(CTeBinding400Grupos, PartesValoresEImpostos)
{
  c400::IXMLInfCte inf =
    c400::LoadcteProc(
      documento(QStringLiteral(
        "<dest><CPF>00123456789</CPF><IE>ISENTO</IE><xNome>MARIA</xNome><ISUF>123456789</ISUF>"
        "<enderDest><xLgr>AV</xLgr><xMun>PELOTAS</xMun><cPais>1058</cPais></enderDest>"
        "<email>maria@exemplo.com.br</email></dest>"
        "<vPrest><vTPrest>1234.50</vTPrest><vRec>1234.50</vRec></vPrest>"
        "<imp><ICMS><ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
        "<vICMS>12.00</vICMS><vCred>1.20</vCred></ICMS90></ICMS><vTotTrib>50.00</vTotTrib>"
        "<ICMSUFFim><vBCUFFim>100.00</vBCUFFim><pFCPUFFim>2.00</pFCPUFFim><pICMSUFFim>18.00</pICMSUFFim>"
        "<pICMSInter>12.00</pICMSInter><vFCPUFFim>2.00</vFCPUFFim><vICMSUFFim>6.00</vICMSUFFim>"
        "<vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim></imp>")))
      ->Get_CTe()
      ->Get_infCte();

  // The recipient by its CPF, leading zeros kept; the absent CNPJ is added
  // in memory as the last child of dest.
  c400::IXMLDest dest = inf->Get_dest();
  EXPECT_EQ(dest->Get_CPF(), "00123456789");
  EXPECT_EQ(dest->Get_CNPJ(), "");
  EXPECT_EQ(filhos(*dest).last(), "CNPJ");
  EXPECT_EQ(dest->Get_IE() + dest->Get_xNome() + dest->Get_ISUF(), "ISENTOMARIA123456789");
  EXPECT_EQ(dest->Get_fone(), "");
  EXPECT_EQ(dest->Get_email(), "maria@exemplo.com.br");
  EXPECT_EQ(dest->Get_enderDest()->Get_xMun() + dest->Get_enderDest()->Get_cPais(), "PELOTAS1058");

  // Sender, dispatcher and receiver absent: empty nodes of their classes,
  // each with an empty address of its own.
  c400::IXMLRem rem = inf->Get_rem();
  c400::IXMLExped exped = inf->Get_exped();
  c400::IXMLReceb receb = inf->Get_receb();
  // (one read per statement: the order of the children is the order read)
  for (const QString& v : {rem->Get_CNPJ(), rem->Get_xNome(), rem->Get_xFant(), rem->Get_email()}) EXPECT_EQ(v, "");
  EXPECT_EQ(exped->Get_CPF() + exped->Get_IE() + exped->Get_fone(), "");
  EXPECT_EQ(receb->Get_xNome() + receb->Get_email(), "");
  EXPECT_EQ(rem->Get_enderReme()->Get_xMun() + exped->Get_enderExped()->Get_UF() + receb->Get_enderReceb()->Get_CEP(),
            "");
  EXPECT_EQ(filhos(*rem), (QStringList{"CNPJ", "xNome", "xFant", "email", "enderReme"}));
  EXPECT_NE(rem->Get_enderReme()->DOMNode(), dest->Get_enderDest()->DOMNode());
  EXPECT_EQ(dest->Get_enderDest()->Get_xMun(), "PELOTAS");

  // Amounts as written, with the point and both decimals.
  c400::IXMLVPrest vPrest = inf->Get_vPrest();
  EXPECT_EQ(vPrest->Get_vTPrest(), "1234.50");
  EXPECT_EQ(vPrest->Get_vRec(), "1234.50");
  c400::IXMLCompList comp = vPrest->Get_Comp();
  EXPECT_EQ(comp.get(), vPrest->Get_Comp().get());
  EXPECT_EQ(comp->Count(), 0);
  EXPECT_EQ(teste::mensagemErro([&] { comp->Get_Item(0); }), "List index out of bounds (0)");
  // Insert at 0 goes before vTPrest, append after the last child.
  comp->Insert(0)->Set_xNome(QStringLiteral("PEDAGIO"));
  comp->Add()->Set_xNome(QStringLiteral("FRETE PESO"));
  EXPECT_EQ(filhos(*vPrest), (QStringList{"Comp", "vTPrest", "vRec", "Comp"}));
  ASSERT_EQ(comp->Count(), 2);
  EXPECT_EQ(comp->Get_Item(0)->Get_xNome(), "PEDAGIO");
  EXPECT_EQ(comp->Get_Item(1)->Get_xNome(), "FRETE PESO");
  EXPECT_EQ(comp->Get_Item(1)->Get_vComp(), "");

  // The ICMS holds only ICMS90; ICMS00 reads empty and is added after it.
  c400::IXMLImp imp = inf->Get_imp();
  c400::IXMLTImp icms = imp->Get_ICMS();
  c400::IXMLICMS90 i90 = icms->Get_ICMS90();
  EXPECT_EQ(QStringList({i90->Get_CST(), i90->Get_pRedBC(), i90->Get_vBC(), i90->Get_pICMS(), i90->Get_vICMS(),
                         i90->Get_vCred()}),
            (QStringList{"90", "10.00", "100.00", "12.00", "12.00", "1.20"}));
  EXPECT_EQ(icms->Get_ICMS00()->Get_CST(), "");
  EXPECT_EQ(filhos(*icms), (QStringList{"ICMS90", "ICMS00"}));
  EXPECT_EQ(imp->Get_vTotTrib(), "50.00");
  EXPECT_EQ(imp->Get_infAdFisco(), "");
  c400::IXMLICMSUFFim uf = imp->Get_ICMSUFFim();
  EXPECT_EQ(QStringList({uf->Get_vBCUFFim(), uf->Get_pFCPUFFim(), uf->Get_pICMSUFFim(), uf->Get_pICMSInter(),
                         uf->Get_vFCPUFFim(), uf->Get_vICMSUFFim(), uf->Get_vICMSUFIni()}),
            (QStringList{"100.00", "2.00", "18.00", "12.00", "2.00", "6.00", "0.00"}));
}

// Every ICMS alternative, its members in order, each read as written (a CST
// of two digits keeps its leading zero).
TEST_F(CTeBinding400Grupos, AlternativasDoICMS)
{
  struct Caso {
    const char* grupo;
    QStringList valores;
    std::function<QStringList(const c400::IXMLTImp&)> le;
  };
  const std::vector<Caso> casos = {
    {"ICMS00",
     {"00", "100.00", "12.00", "12.00"},
     [](const c400::IXMLTImp& i) {
       auto g = i->Get_ICMS00();
       return QStringList{g->Get_CST(), g->Get_vBC(), g->Get_pICMS(), g->Get_vICMS()};
     }},
    {"ICMS20",
     {"20", "33.33", "66.67", "12.00", "8.00"},
     [](const c400::IXMLTImp& i) {
       auto g = i->Get_ICMS20();
       return QStringList{g->Get_CST(), g->Get_pRedBC(), g->Get_vBC(), g->Get_pICMS(), g->Get_vICMS()};
     }},
    {"ICMS45", {"41"}, [](const c400::IXMLTImp& i) { return QStringList{i->Get_ICMS45()->Get_CST()}; }},
    {"ICMS60",
     {"60", "100.00", "12.00", "12.00", "0.50"},
     [](const c400::IXMLTImp& i) {
       auto g = i->Get_ICMS60();
       return QStringList{g->Get_CST(), g->Get_vBCSTRet(), g->Get_vICMSSTRet(), g->Get_pICMSSTRet(), g->Get_vCred()};
     }},
    {"ICMSOutraUF",
     {"90", "0.00", "100.00", "7.00", "7.00"},
     [](const c400::IXMLTImp& i) {
       auto g = i->Get_ICMSOutraUF();
       return QStringList{g->Get_CST(), g->Get_pRedBCOutraUF(), g->Get_vBCOutraUF(), g->Get_pICMSOutraUF(),
                          g->Get_vICMSOutraUF()};
     }},
    {"ICMSSN",
     {"90", "1"},
     [](const c400::IXMLTImp& i) { return QStringList{i->Get_ICMSSN()->Get_CST(), i->Get_ICMSSN()->Get_indSN()}; }},
  };
  // The tags of each group's members, in the order of the values above.
  const std::map<QString, QStringList> tags = {
    {"ICMS00", {"CST", "vBC", "pICMS", "vICMS"}},
    {"ICMS20", {"CST", "pRedBC", "vBC", "pICMS", "vICMS"}},
    {"ICMS45", {"CST"}},
    {"ICMS60", {"CST", "vBCSTRet", "vICMSSTRet", "pICMSSTRet", "vCred"}},
    {"ICMSOutraUF", {"CST", "pRedBCOutraUF", "vBCOutraUF", "pICMSOutraUF", "vICMSOutraUF"}},
    {"ICMSSN", {"CST", "indSN"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo);
    const QString grupo = QString::fromLatin1(c.grupo);
    QString conteudo;
    for (int i = 0; i < c.valores.size(); ++i)
      conteudo += QStringLiteral("<%1>%2</%1>").arg(tags.at(grupo)[i], c.valores[i]);
    c400::IXMLTImp icms =
      c400::LoadcteProc(documento(QStringLiteral("<imp><ICMS><%1>%2</%1></ICMS></imp>").arg(grupo, conteudo)))
        ->Get_CTe()
        ->Get_infCte()
        ->Get_imp()
        ->Get_ICMS();
    EXPECT_EQ(c.le(icms), c.valores);
    // Only the group read was reached: the document's group is the only child.
    EXPECT_EQ(filhos(*icms), QStringList{grupo});
  }
}

// --------------------------------- authorised parties, supplement, protocol

TEST_F(CTeBinding400Grupos, AutorizadosSuplementoAssinaturaEProtocolo)
{
  const QString chave = QStringLiteral("43120178408960000182570010000000041000000047");
  const QString caminho = documento(
    QStringLiteral("<ide/><autXML><CNPJ>11111111111111</CNPJ></autXML><autXML><CPF>00011122233</CPF></autXML>"
                   "<autXML><CNPJ>22222222222222</CNPJ></autXML>"
                   "<infRespTec><CNPJ>33333333333333</CNPJ><xContato>ANA</xContato><email>a@b.c</email>"
                   "<fone>5133334444</fone></infRespTec><infSolicNFF><xSolic>PEDIDO</xSolic></infSolicNFF>"
                   "<infPAA><CNPJPAA>44444444444444</CNPJPAA><PAASignature><SignatureValue>QUJD</SignatureValue>"
                   "<RSAKeyValue><Modulus>MOD</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></PAASignature></infPAA>"),
    QStringLiteral("<infCTeSupl><qrCodCTe><![CDATA[https://exemplo/qr?chCTe=%1&tpAmb=2]]></qrCodCTe></infCTeSupl>"
                   "<Signature Id=\"S1\"><SignedInfo><CanonicalizationMethod Algorithm=\"c14n\"/>"
                   "<SignatureMethod Algorithm=\"rsa-sha1\"/><Reference URI=\"#CTe%1\">"
                   "<Transforms><Transform Algorithm=\"enveloped\"/><Transform Algorithm=\"c14n\"><XPath>a</XPath>"
                   "</Transform></Transforms><DigestMethod Algorithm=\"sha1\"/><DigestValue>DV</DigestValue>"
                   "</Reference></SignedInfo><SignatureValue Id=\"V1\">VALOR</SignatureValue>"
                   "<KeyInfo><X509Data><X509Certificate>CERT</X509Certificate></X509Data></KeyInfo></Signature>")
      .arg(chave),
    QStringLiteral("<protCTe versao=\"4.00\"><infProt Id=\"CTe143\"><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic>"
                   "<chCTe>%1</chCTe><dhRecbto>2024-01-06T17:25:56-03:00</dhRecbto><nProt>143120000000001</nProt>"
                   "<digVal>DV</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
                   "</protCTe>")
      .arg(chave));
  c400::IXMLCteProc raiz = c400::LoadcteProc(caminho);
  c400::IXMLInfCte inf = raiz->Get_CTe()->Get_infCte();

  // Three authorised parties in document order, each by CNPJ or CPF.
  c400::IXMLAutXMLList aut = inf->Get_autXML();
  ASSERT_EQ(aut->Count(), 3);
  EXPECT_EQ(aut->Get_Item(0)->Get_CNPJ(), "11111111111111");
  EXPECT_EQ(aut->Get_Item(1)->Get_CPF(), "00011122233");
  EXPECT_EQ(aut->Get_Item(1)->Get_CNPJ(), "");
  EXPECT_EQ(aut->Get_Item(2)->Get_CNPJ(), "22222222222222");
  c400::IXMLTRespTec resp = inf->Get_infRespTec();
  EXPECT_EQ(QStringList({resp->Get_CNPJ(), resp->Get_xContato(), resp->Get_email(), resp->Get_fone(),
                         resp->Get_idCSRT(), resp->Get_hashCSRT()}),
            (QStringList{"33333333333333", "ANA", "a@b.c", "5133334444", "", ""}));
  EXPECT_EQ(inf->Get_infSolicNFF()->Get_xSolic(), "PEDIDO");
  c400::IXMLInfPAA paa = inf->Get_infPAA();
  EXPECT_EQ(paa->Get_CNPJPAA(), "44444444444444");
  EXPECT_EQ(paa->Get_PAASignature()->Get_SignatureValue(), "QUJD");
  EXPECT_EQ(paa->Get_PAASignature()->Get_RSAKeyValue()->Get_Modulus() +
              paa->Get_PAASignature()->Get_RSAKeyValue()->Get_Exponent(),
            "MODAQAB");
  EXPECT_EQ(raiz->Get_CTe()->Get_infCTeSupl()->Get_qrCodCTe(),
            QStringLiteral("https://exemplo/qr?chCTe=%1&tpAmb=2").arg(chave));

  // The signature (written here in the CT-e namespace) through its classes;
  // its value is the SignatureValue element's own text.
  c400::IXMLSignatureType_ds ass = raiz->Get_CTe()->Get_Signature();
  EXPECT_EQ(ass->Get_Id(), "S1");
  EXPECT_EQ(ass->Get_SignatureValue()->Text(), "VALOR");
  EXPECT_EQ(ass->Get_SignatureValue()->Get_Id(), "V1");
  c400::IXMLSignedInfoType_ds si = ass->Get_SignedInfo();
  EXPECT_EQ(si->Get_Id(), "");
  EXPECT_EQ(si->Get_CanonicalizationMethod()->Get_Algorithm(), "c14n");
  EXPECT_EQ(si->Get_SignatureMethod()->Get_Algorithm(), "rsa-sha1");
  c400::IXMLReferenceType_ds ref = si->Get_Reference();
  EXPECT_EQ(ref->Get_URI(), QStringLiteral("#CTe") + chave);
  EXPECT_EQ(ref->Get_Id() + ref->Get_Type(), "");
  EXPECT_EQ(ref->Get_DigestMethod()->Get_Algorithm(), "sha1");
  EXPECT_EQ(ref->Get_DigestValue(), "DV");
  EXPECT_EQ(ass->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "CERT");
  c400::IXMLTransformsType_ds transforms = ref->Get_Transforms();
  ASSERT_EQ(transforms->Count(), 2);
  EXPECT_EQ(transforms->Get_Transform(0)->Get_Algorithm(), "enveloped");
  EXPECT_EQ(transforms->Get_Transform(0)->Count(), 0);
  c400::IXMLTransformType_ds segundo = transforms->Get_Transform(1);
  EXPECT_EQ(segundo->Get_Algorithm(), "c14n");
  ASSERT_EQ(segundo->Count(), 1);
  // Appending an XPath puts it last in its Transform, holding the text.
  segundo->Add(QStringLiteral("b"));
  EXPECT_EQ(filhos(*segundo), (QStringList{"XPath", "XPath"}));
  EXPECT_EQ(segundo->Get_XPath(0) + segundo->Get_XPath(1), "ab");

  // The protocol: every value as text, the key with its 44 digits, the
  // status a three-character text, the receipt time with its offset.
  c400::IXMLTProtCTe prot = raiz->Get_protCTe();
  EXPECT_EQ(prot->Get_versao(), "4.00");
  c400::IXMLInfProt ip = prot->Get_infProt();
  EXPECT_EQ(QStringList({ip->Get_Id(), ip->Get_tpAmb(), ip->Get_verAplic(), ip->Get_chCTe(), ip->Get_dhRecbto(),
                         ip->Get_nProt(), ip->Get_digVal(), ip->Get_cStat(), ip->Get_xMotivo()}),
            (QStringList{"CTe143", "2", "RS20240101", chave, "2024-01-06T17:25:56-03:00", "143120000000001", "DV",
                         "100", "Autorizado o uso do CT-e"}));
  EXPECT_EQ(ip->Get_chCTe().size(), 44);
  // Writing xMotivo changes only that child's text.
  const QStringList antes = filhos(*ip);
  ip->Set_xMotivo(QStringLiteral("OUTRO"));
  EXPECT_EQ(filhos(*ip), antes);
  EXPECT_EQ(ip->Get_xMotivo(), "OUTRO");
  EXPECT_EQ(ip->Get_cStat(), "100");
  // No infFisco: an empty one, added in memory.
  EXPECT_EQ(prot->Get_infFisco()->Get_cMsg() + prot->Get_infFisco()->Get_xMsg(), "");
  EXPECT_EQ(filhos(*prot), (QStringList{"infProt", "infFisco"}));

  // A protocol with the authority's message, and an infCte without autXML.
  c400::IXMLCteProc outra = c400::LoadcteProc(
    documento(QStringLiteral("<ide/><infSolicNFF><xSolic>PEDIDO <b/></xSolic></infSolicNFF>"), {},
              QStringLiteral("<protCTe versao=\"4.00\"><infProt/><infFisco><cMsg>201</cMsg><xMsg>AVISO</xMsg>"
                             "</infFisco><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                             "<SignatureValue>DS</SignatureValue></Signature></protCTe>")));
  EXPECT_EQ(outra->Get_protCTe()->Get_infFisco()->Get_cMsg(), "201");
  EXPECT_EQ(outra->Get_protCTe()->Get_infFisco()->Get_xMsg(), "AVISO");
  EXPECT_EQ(outra->Get_CTe()->Get_infCte()->Get_autXML()->Count(), 0);
  EXPECT_EQ(outra->Get_protCTe()->Get_infProt()->Get_chCTe(), "");
  // A text member whose element holds an element is no text.
  EXPECT_EQ(teste::mensagemErro([&] { outra->Get_CTe()->Get_infCte()->Get_infSolicNFF()->Get_xSolic(); }),
            "Element does not contain a single text node");
  // The protocol's signature member is looked up in the CT-e namespace: a
  // signature in the signature standard's namespace stays out of its reach.
  c400::IXMLSignatureType_ds dsig = outra->Get_protCTe()->Get_Signature();
  EXPECT_EQ(dsig->Get_SignatureValue()->Text(), "");
  EXPECT_EQ(filhos(*outra->Get_protCTe()), (QStringList{"infProt", "infFisco", "Signature", "Signature"}));
}

} // namespace
