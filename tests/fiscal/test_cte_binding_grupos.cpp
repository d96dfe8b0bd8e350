// The top, the complementary data and the parties of the processed CT-e of
// layouts 2.00 and 3.00: the shape of each class (its reads, its writes and
// the classes it registers for its children, in order), what one layout
// alone offers, and the reads of these groups on hand-made documents of both
// layouts, each read leaving the file as it was.
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include "fiscal/cte/binding/UcteProc300Xsd.h"
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <gtest/gtest.h>

namespace {

namespace g200 = cteProc200Xsd;
namespace g300 = cteProc300Xsd;

// Whether a class offers the read of that member.
#define GC_LE(nome) \
  template <class T> \
  concept Le_##nome = requires(T& t) { t.Get_##nome(); };
GC_LE(ipTransmissor)
GC_LE(forPag)
GC_LE(refCTE)
GC_LE(indGlobalizado)
GC_LE(indIEToma)
GC_LE(toma03)
GC_LE(toma3)
GC_LE(IEST)
GC_LE(CPF)
GC_LE(CRT)
GC_LE(locColeta)
GC_LE(locEnt)
GC_LE(fone)
GC_LE(cPais)
GC_LE(xPais)
GC_LE(IE)
GC_LE(CEP)
#undef GC_LE

// What each layout alone has, and what neither has.
static_assert(Le_ipTransmissor<g300::TXMLCteProc> && !Le_ipTransmissor<g200::TXMLCteProc>);
static_assert(Le_forPag<g200::TXMLIde> && Le_refCTE<g200::TXMLIde> && Le_toma03<g200::TXMLIde>);
static_assert(!Le_indGlobalizado<g200::TXMLIde> && !Le_indIEToma<g200::TXMLIde> && !Le_toma3<g200::TXMLIde>);
static_assert(Le_indGlobalizado<g300::TXMLIde> && Le_indIEToma<g300::TXMLIde> && Le_toma3<g300::TXMLIde>);
static_assert(!Le_forPag<g300::TXMLIde> && !Le_refCTE<g300::TXMLIde> && !Le_toma03<g300::TXMLIde>);
static_assert(Le_IEST<g300::TXMLEmit> && !Le_IEST<g200::TXMLEmit>);
static_assert(!Le_CPF<g200::TXMLEmit> && !Le_CPF<g300::TXMLEmit> && !Le_CRT<g300::TXMLEmit>);
static_assert(Le_locColeta<g200::TXMLRem> && !Le_locColeta<g300::TXMLRem>);
static_assert(Le_locEnt<g200::TXMLDest> && !Le_locEnt<g300::TXMLDest>);
static_assert(!Le_fone<g200::TXMLTEndereco> && !Le_fone<g300::TXMLTEndereco>);
static_assert(Le_fone<g200::TXMLTEndeEmi> && !Le_cPais<g300::TXMLTEndeEmi> && !Le_xPais<g300::TXMLTEndeEmi>);
static_assert(!Le_IE<g200::TXMLTEndReEnt> && !Le_CEP<g200::TXMLTEndReEnt> && !Le_fone<g200::TXMLTEndReEnt>);
static_assert(!Le_cPais<g200::TXMLTEndReEnt> && !Le_xPais<g200::TXMLTEndReEnt>);
// The addresses of each layout's parties are that layout's own classes.
static_assert(std::is_same_v<decltype(std::declval<g200::TXMLRem&>().Get_enderReme()), g200::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<g300::TXMLDest&>().Get_enderDest()), g300::IXMLTEndereco>);
static_assert(std::is_same_v<decltype(std::declval<g300::TXMLEmit&>().Get_enderEmit()), g300::IXMLTEndeEmi>);

// One class as its table makes it: reads, writes and the registered
// children ("tag>Class", "tag>list Item" for a repeated child, in order).
struct TFormaClasse {
  int leituras = 0;
  int escritas = 0;
  QString registros;
  bool operator==(const TFormaClasse&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TFormaClasse& f)
{
  return os << f.leituras << " reads, " << f.escritas << " writes, [" << f.registros.toStdString() << "]";
}

std::map<QString, TFormaClasse> gcFormas(const std::vector<::xb::TMembroTabela>& tabela)
{
  std::map<QString, TFormaClasse> r;
  for (const auto& m : tabela) {
    const QByteArray tipo(m.tipo);
    if (tipo == "RAIZ") continue;
    TFormaClasse& f = r[QString::fromLatin1(m.classe)];
    if (!m.membro) continue;
    ++f.leituras;
    if (tipo == "ATRIBUTO" || tipo == "TEXTO") ++f.escritas;
    else if (tipo == "FILHO" || tipo == "FILHO_EM" || tipo == "LISTA") {
      if (!f.registros.isEmpty()) f.registros += u' ';
      f.registros += QString::fromLatin1(m.membro) + u'>' + (tipo == "LISTA" ? QStringLiteral("list ") : QString()) +
                     QString::fromLatin1(m.filho);
    }
  }
  return r;
}

TEST(CTeBindingFormas, ClassesDeCadaLayout)
{
  const QString infCte = QStringLiteral("ide>Ide compl>Compl emit>Emit rem>Rem exped>Exped receb>Receb dest>Dest "
                                        "vPrest>VPrest imp>Imp infCTeNorm>InfCTeNorm infCteComp>InfCteComp "
                                        "infCteAnu>InfCteAnu autXML>AutXML");
  const QString entrega = QStringLiteral("semData>SemData comData>ComData noPeriodo>NoPeriodo semHora>SemHora "
                                         "comHora>ComHora noInter>NoInter");
  const QString gruposCompl = QStringLiteral("fluxo>Fluxo Entrega>Entrega ObsCont>ObsCont ObsFisco>ObsFisco");
  // Layout 3.00 where it differs; "-" where the class is 2.00's alone.
  const struct {
    const char* classe;
    TFormaClasse f200;
    TFormaClasse f300;
  } casos[] = {
    {"CteProc", {3, 1, "CTe>TCTe protCTe>TProtCTe"}, {4, 2, "CTe>TCTe protCTe>TProtCTe"}},
    {"TCTe", {2, 0, "infCte>InfCte Signature>SignatureType"}, {2, 0, "infCte>InfCte Signature>SignatureType"}},
    {"InfCte", {15, 2, infCte}, {15, 2, infCte}},
    {"Ide", {34, 32, "toma03>Toma03 toma4>Toma4"}, {34, 32, "toma3>Toma3 toma4>Toma4"}},
    {"Toma03", {1, 1, ""}, {-1, -1, "-"}},
    {"Toma3", {-1, -1, "-"}, {1, 1, ""}},
    {"Toma4", {9, 8, "enderToma>TEndereco"}, {9, 8, "enderToma>TEndereco"}},
    {"TEndereco", {10, 10, ""}, {10, 10, ""}},
    {"Compl", {10, 6, gruposCompl}, {10, 6, gruposCompl}},
    {"Fluxo", {4, 3, "pass>list Pass"}, {4, 3, "pass>list Pass"}},
    {"Pass", {1, 1, ""}, {1, 1, ""}},
    {"Entrega", {6, 0, entrega}, {6, 0, entrega}},
    {"SemData", {1, 1, ""}, {1, 1, ""}},
    {"SemHora", {1, 1, ""}, {1, 1, ""}},
    {"ComData", {2, 2, ""}, {2, 2, ""}},
    {"ComHora", {2, 2, ""}, {2, 2, ""}},
    {"ObsCont", {2, 2, ""}, {2, 2, ""}},
    {"ObsFisco", {2, 2, ""}, {2, 2, ""}},
    {"NoPeriodo", {3, 3, ""}, {3, 3, ""}},
    {"NoInter", {3, 3, ""}, {3, 3, ""}},
    {"Emit", {5, 4, "enderEmit>TEndeEmi"}, {6, 5, "enderEmit>TEndeEmi"}},
    {"TEndeEmi", {9, 9, ""}, {9, 9, ""}},
    {"Rem", {9, 7, "enderReme>TEndereco locColeta>TEndReEnt"}, {8, 7, "enderReme>TEndereco"}},
    {"TEndReEnt", {10, 10, ""}, {-1, -1, "-"}},
    {"Exped", {7, 6, "enderExped>TEndereco"}, {7, 6, "enderExped>TEndereco"}},
    {"Receb", {7, 6, "enderReceb>TEndereco"}, {7, 6, "enderReceb>TEndereco"}},
    {"Dest", {9, 7, "enderDest>TEndereco locEnt>TEndReEnt"}, {8, 7, "enderDest>TEndereco"}},
  };
  const std::map<QString, TFormaClasse> formas200 = gcFormas(g200::MembrosDaTabela());
  const std::map<QString, TFormaClasse> formas300 = gcFormas(g300::MembrosDaTabela());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.classe);
    const QString classe = QString::fromLatin1(c.classe);
    for (const auto& [formas, esperada] : {std::pair{&formas200, c.f200}, std::pair{&formas300, c.f300}}) {
      const auto achada = formas->find(classe);
      if (esperada.registros == u"-") EXPECT_EQ(achada, formas->end()) << (formas == &formas200 ? "2.00" : "3.00");
      else if (achada == formas->end()) ADD_FAILURE() << "no class in " << (formas == &formas200 ? "2.00" : "3.00");
      else EXPECT_EQ(achada->second, esperada) << (formas == &formas200 ? "2.00" : "3.00");
    }
  }
}

class CTeBindingGrupos : public ::testing::Test {
protected:
  QString grava(const QString& nome, const QString& infCte, const QString& versao)
  {
    const QString caminho = m_pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\"><CTe>%2</CTe></cteProc>\n")
              .arg(versao, infCte)
              .toUtf8());
    return caminho;
  }
  static QByteArray resumo(const QString& caminho)
  {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  static QString ultimoFilho(xmlNodePtr no)
  {
    xmlNodePtr u = xmlGetLastChild(no);
    return u ? QString::fromUtf8(reinterpret_cast<const char*>(u->name)) : QString();
  }
  // How many child elements of exactly that local name.
  static int filhosChamados(xmlNodePtr no, const char* nome)
  {
    int n = 0;
    for (xmlNodePtr c = no->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) ++n;
    return n;
  }

  template <class Raiz>
  void confereGrupos(Raiz (*carrega)(const QString&), const QString& versao);
  template <class Raiz, class Leitor>
  void confereAusentes(Raiz (*carrega)(const QString&), const QString& versao);

  QTemporaryDir m_pasta;
};

// Every group of the three Parts filled, the same in both layouts, with the
// members of one layout alone beside them.
const char* const kGcCheio =
  "<infCte versao=\"%1\" Id=\"CTe1\"><versao>9.99</versao>"
  "<ide><CFOP>5353</CFOP><toma4><toma>4</toma><CNPJ>81639791000104</CNPJ><enderToma><xLgr>RUA TOMADOR</xLgr>"
  "<cPais>1058</cPais></enderToma></toma4></ide>"
  "<compl><xCaracAd>AD</xCaracAd><fluxo><xOrig>POA</xOrig><xDest>FLN</xDest><xRota>R1</xRota></fluxo>"
  "<Entrega><comData><tpPer>2</tpPer><dProg>2013-05-03</dProg></comData>"
  "<noInter><tpHor>3</tpHor><hIni>08:00:00</hIni><hFim>12:00:00</hFim></noInter></Entrega>"
  "<xObs>FRAGIL</xObs><ObsCont xCampo=\"A\"><xTexto>primeiro</xTexto></ObsCont>"
  "<ObsCont xCampo=\"B\"><xTexto>segundo</xTexto></ObsCont><ObsFisco><xTexto>sem campo</xTexto></ObsFisco></compl>"
  "<emit><CNPJ>78408960000182</CNPJ><IE>0960</IE><IEST>555</IEST><xNome>EMITENTE</xNome><xFant>FANTASIA</xFant>"
  "<enderEmit><xLgr>RUA E</xLgr><nro>10</nro><UF>RS</UF><fone>5132221111</fone></enderEmit></emit>"
  "<rem><CPF>11122233396</CPF><xNome>REMETENTE</xNome><enderReme><xLgr>RUA R</xLgr></enderReme>"
  "<locColeta><CNPJ>24686092000173</CNPJ><xNome>COLETA</xNome><xLgr>RUA COLETA</xLgr><UF>MT</UF></locColeta></rem>"
  "<receb><xNome>RECEBEDOR</xNome><enderReceb><xLgr>RUA RECEB</xLgr></enderReceb></receb>"
  "<dest><CPF>72304553915</CPF><xNome>DESTINATARIO</xNome><fone>4833334444</fone><enderDest><xLgr>RUA DEST</xLgr>"
  "<xPais>BRASIL</xPais></enderDest><locEnt><xNome>ENTREGA</xNome></locEnt></dest></infCte>";

template <class Raiz>
void CTeBindingGrupos::confereGrupos(Raiz (*carrega)(const QString&), const QString& versao)
{
  constexpr bool de200 = std::is_same_v<Raiz, g200::IXMLCteProc>;
  const QString caminho = grava(QStringLiteral("cheio%1.xml").arg(versao), QString::fromLatin1(kGcCheio).arg(versao), versao);
  const QByteArray antes = resumo(caminho);
  {
    Raiz raiz = carrega(caminho);
    auto inf = raiz->Get_CTe()->Get_infCte();
    // versao and Id are attributes: the element of that name is not read.
    EXPECT_EQ(inf->Get_versao(), versao);
    EXPECT_EQ(inf->Get_Id(), "CTe1");

    // The taker: toma4 read, and the missing group of the layout read empty
    // and added as ide's last child.
    auto ide = inf->Get_ide();
    EXPECT_EQ(ide->Get_toma4()->Get_toma(), "4");
    if constexpr (de200) EXPECT_EQ(ide->Get_toma03()->Get_toma(), "");
    else EXPECT_EQ(ide->Get_toma3()->Get_toma(), "");
    EXPECT_EQ(ultimoFilho(ide->DOMNode()), de200 ? "toma03" : "toma3");
    // One address class under several tags, each with its own texts.
    auto enderToma = ide->Get_toma4()->Get_enderToma();
    auto enderDest = inf->Get_dest()->Get_enderDest();
    EXPECT_EQ(enderToma->Get_xLgr(), "RUA TOMADOR");
    EXPECT_EQ(enderToma->Get_cPais(), "1058");
    EXPECT_EQ(enderDest->Get_xLgr(), "RUA DEST");
    EXPECT_EQ(enderDest->Get_xPais(), "BRASIL");
    EXPECT_EQ(enderDest->Get_cPais(), "");
    EXPECT_EQ(inf->Get_receb()->Get_enderReceb()->Get_xLgr(), "RUA RECEB");
    EXPECT_EQ(inf->Get_rem()->Get_enderReme()->Get_xLgr(), "RUA R");
    EXPECT_EQ(inf->Get_exped()->Get_enderExped()->Get_xLgr(), "");

    // Complementary data: the first of several ObsCont; xCampo is the
    // attribute, empty (and added) where the element lacks it.
    auto complemento = inf->Get_compl();
    EXPECT_EQ(complemento->Get_xCaracAd(), "AD");
    EXPECT_EQ(complemento->Get_xObs(), "FRAGIL");
    EXPECT_EQ(complemento->Get_ObsCont()->Get_xCampo(), "A");
    EXPECT_EQ(complemento->Get_ObsCont()->Get_xTexto(), "primeiro");
    EXPECT_EQ(filhosChamados(complemento->DOMNode(), "ObsCont"), 2);
    auto fisco = complemento->Get_ObsFisco();
    EXPECT_EQ(fisco->Get_xCampo(), "");
    EXPECT_TRUE(xmlHasProp(fisco->DOMNode(), BAD_CAST "xCampo"));
    EXPECT_EQ(filhosChamados(fisco->DOMNode(), "xCampo"), 0);
    EXPECT_EQ(fisco->Get_xTexto(), "sem campo");
    // An empty write leaves an empty attribute, never removes it.
    complemento->Get_ObsCont()->Set_xCampo(QString());
    EXPECT_TRUE(xmlHasProp(complemento->Get_ObsCont()->DOMNode(), BAD_CAST "xCampo"));
    EXPECT_EQ(complemento->Get_ObsCont()->Get_xCampo(), "");

    // The pass list: no item among xOrig, xDest and xRota; a new pass goes
    // after them, as fluxo's last child, and is the list's last item.
    auto fluxo = complemento->Get_fluxo();
    auto passes = fluxo->Get_pass();
    EXPECT_EQ(passes->Count(), 0);
    EXPECT_EQ(passes.get(), fluxo->Get_pass().get());
    passes->Add()->Set_xPass(QStringLiteral("CWB"));
    ASSERT_EQ(passes->Count(), 1);
    EXPECT_EQ(passes->Get_Item(0)->DOMNode(), xmlGetLastChild(fluxo->DOMNode()));
    EXPECT_EQ(passes->Get_Item(0)->Get_xPass(), "CWB");
    EXPECT_EQ(fluxo->Get_xDest(), "FLN");
    EXPECT_EQ(fluxo->Get_xRota(), "R1");

    // The delivery: the groups held give their texts; a group not held is
    // made empty as Entrega's last child.
    auto entrega = complemento->Get_Entrega();
    EXPECT_EQ(entrega->Get_comData()->Get_tpPer(), "2");
    EXPECT_EQ(entrega->Get_comData()->Get_dProg(), "2013-05-03");
    EXPECT_EQ(entrega->Get_noInter()->Get_tpHor(), "3");
    EXPECT_EQ(entrega->Get_noInter()->Get_hIni(), "08:00:00");
    EXPECT_EQ(entrega->Get_noInter()->Get_hFim(), "12:00:00");
    EXPECT_EQ(entrega->Get_semData()->Get_tpPer(), "");
    EXPECT_EQ(ultimoFilho(entrega->DOMNode()), "semData");

    // The emitter: its telephone inside its address; IEST in 3.00 only,
    // with the members after it at their places.
    auto emitente = inf->Get_emit();
    EXPECT_EQ(emitente->Get_CNPJ(), "78408960000182");
    EXPECT_EQ(emitente->Get_IE(), "0960");
    EXPECT_EQ(emitente->Get_xNome(), "EMITENTE");
    EXPECT_EQ(emitente->Get_xFant(), "FANTASIA");
    EXPECT_EQ(emitente->Get_enderEmit()->Get_fone(), "5132221111");
    EXPECT_EQ(emitente->Get_enderEmit()->Get_nro(), "10");
    // The other layout's members only through the node's own operations.
    if constexpr (de200) EXPECT_EQ(emitente->ChildNode(QStringLiteral("IEST"))->Text(), "555");
    else EXPECT_EQ(emitente->Get_IEST(), "555");

    // The recipient: the CNPJ it lacks reads empty and is added last.
    auto dest = inf->Get_dest();
    EXPECT_EQ(dest->Get_CPF(), "72304553915");
    EXPECT_EQ(dest->Get_fone(), "4833334444");
    EXPECT_EQ(dest->Get_CNPJ(), "");
    EXPECT_EQ(ultimoFilho(dest->DOMNode()), "CNPJ");

    // The pick-up and delivery places of 2.00.
    if constexpr (de200) {
      auto coleta = inf->Get_rem()->Get_locColeta();
      EXPECT_EQ(coleta->Get_CNPJ(), "24686092000173");
      EXPECT_EQ(coleta->Get_xNome(), "COLETA");
      EXPECT_EQ(coleta->Get_xLgr(), "RUA COLETA");
      EXPECT_EQ(coleta->Get_UF(), "MT");
      EXPECT_EQ(coleta->Get_CPF(), "");
      EXPECT_EQ(dest->Get_locEnt()->Get_xNome(), "ENTREGA");
    } else {
      EXPECT_EQ(dest->ChildNode(QStringLiteral("locEnt"))->ChildNode(QStringLiteral("xNome"))->Text(), "ENTREGA");
    }
  }
  // What the import reads of these groups, through the reader of the layout.
  using Leitor = std::conditional_t<de200, TClassImportaCTe_v200, TClassImportaCTe_v300>;
  Leitor l(caminho);
  EXPECT_EQ(l.FTomador(), "4");
  EXPECT_EQ(l.FComplXObs(), "FRAGIL");
  EXPECT_EQ(l.FEmitXNome(), "EMITENTE");
  EXPECT_EQ(l.FEmitXFant(), "FANTASIA");
  EXPECT_EQ(l.FEmitFone(), "5132221111");
  EXPECT_EQ(l.FDestCNPJ(), "");
  EXPECT_EQ(l.FDestCPF(), "72304553915");
  EXPECT_EQ(l.FDestXNome(), "DESTINATARIO");
  EXPECT_EQ(resumo(caminho), antes);
}

TEST_F(CTeBindingGrupos, GruposLidosEmCadaLayout)
{
  {
    SCOPED_TRACE("2.00");
    confereGrupos<g200::IXMLCteProc>(&g200::LoadcteProc, QStringLiteral("2.00"));
  }
  {
    SCOPED_TRACE("3.00");
    confereGrupos<g300::IXMLCteProc>(&g300::LoadcteProc, QStringLiteral("3.00"));
  }
}

// An infCte without versao and without compl, an emitter with a CPF in
// place of its CNPJ, and names that differ from the read's by letter case
// or by namespace.
const char* const kGcAusentes =
  "<infCte><ide/><emit><CPF>12345678909</CPF><xNome>PESSOA</xNome></emit>"
  "<dest><o:CNPJ xmlns:o=\"urn:outro\">81639791000104</o:CNPJ></dest></infCte>";
const char* const kGcCaixa =
  "<infCte versao=\"%1\"><compl><entrega><comData><tpPer>1</tpPer></comData></entrega>"
  "<obsCont xCampo=\"X\"><xTexto>caixa</xTexto></obsCont></compl></infCte>";

template <class Raiz, class Leitor>
void CTeBindingGrupos::confereAusentes(Raiz (*carrega)(const QString&), const QString& versao)
{
  const QString ausentes = grava(QStringLiteral("ausentes%1.xml").arg(versao), QString::fromLatin1(kGcAusentes), versao);
  const QString caixa = grava(QStringLiteral("caixa%1.xml").arg(versao), QString::fromLatin1(kGcCaixa).arg(versao), versao);
  const QByteArray antes = resumo(ausentes);
  const QByteArray antesCaixa = resumo(caixa);
  {
    Raiz raiz = carrega(ausentes);
    auto inf = raiz->Get_CTe()->Get_infCte();
    EXPECT_EQ(inf->Get_versao(), "");
    EXPECT_TRUE(xmlHasProp(inf->DOMNode(), BAD_CAST "versao"));
    // No compl: xObs reads empty, and an empty compl with an empty xObs is
    // left in memory as infCte's last child.
    EXPECT_EQ(inf->Get_compl()->Get_xObs(), "");
    EXPECT_EQ(ultimoFilho(inf->DOMNode()), "compl");
    EXPECT_EQ(ultimoFilho(inf->Get_compl()->DOMNode()), "xObs");
    EXPECT_EQ(inf->Get_emit()->Get_CNPJ(), "");
    EXPECT_EQ(inf->Get_emit()->Get_xNome(), "PESSOA");
    // A child of another namespace is never found: a new CNPJ of the
    // parent's namespace is made beside it.
    auto dest = inf->Get_dest();
    EXPECT_EQ(dest->Get_CNPJ(), "");
    EXPECT_EQ(filhosChamados(dest->DOMNode(), "CNPJ"), 2);
    xmlNodePtr novo = xmlGetLastChild(dest->DOMNode());
    EXPECT_STREQ(reinterpret_cast<const char*>(novo->ns->href), "http://www.portalfiscal.inf.br/cte");
  }
  {
    Leitor l(ausentes);
    EXPECT_EQ(l.FComplXObs(), "");
    EXPECT_EQ(l.FEmitCNPJ(), "");
    EXPECT_EQ(l.FDestCNPJ(), "");
    EXPECT_EQ(l.FTomador(), "");
  }
  {
    // Names match exactly: entrega and obsCont are not Entrega and ObsCont.
    Raiz raiz = carrega(caixa);
    auto complemento = raiz->Get_CTe()->Get_infCte()->Get_compl();
    EXPECT_EQ(complemento->Get_Entrega()->Get_comData()->Get_tpPer(), "");
    EXPECT_EQ(complemento->Get_ObsCont()->Get_xCampo(), "");
    EXPECT_EQ(complemento->Get_ObsCont()->Get_xTexto(), "");
    EXPECT_EQ(filhosChamados(complemento->DOMNode(), "entrega"), 1);
    EXPECT_EQ(filhosChamados(complemento->DOMNode(), "Entrega"), 1);
    EXPECT_EQ(filhosChamados(complemento->DOMNode(), "obsCont"), 1);
    EXPECT_EQ(ultimoFilho(complemento->DOMNode()), "ObsCont");
  }
  EXPECT_EQ(resumo(ausentes), antes);
  EXPECT_EQ(resumo(caixa), antesCaixa);
}

TEST_F(CTeBindingGrupos, AusentesNomesDeOutraCaixaEOutroNamespace)
{
  {
    SCOPED_TRACE("2.00");
    confereAusentes<g200::IXMLCteProc, TClassImportaCTe_v200>(&g200::LoadcteProc, QStringLiteral("2.00"));
  }
  {
    SCOPED_TRACE("3.00");
    confereAusentes<g300::IXMLCteProc, TClassImportaCTe_v300>(&g300::LoadcteProc, QStringLiteral("3.00"));
  }
}

} // namespace
