// The normal CT-e through the 4.00 classes: the cargo and the transported
// documents with their cargo and transport units and seals, then the
// previous documents, the modal, the new vehicles, the billing, the
// substitution, the global CT-e, the linked multimodal service and the
// complemented CT-e. Each case is a hand-made document and what the typed
// members read from it; the operations of the lists and collections follow.
#include "UCamadasCTeTeste.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "fiscal/cte/binding/UcteProc400Xsd.h"
#include "tests/finance/UMensagemErro.h"
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

namespace c400 = cteProc400Xsd;

// ------------------------------------------------------ shape of the classes

// Repeated elements are lists of their item class; the cargo units of a
// document and of a transport unit are one class, each with its own list.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCarga&>().Get_infQ()), c400::IXMLInfQList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfDoc&>().Get_infNF()), c400::IXMLInfNFList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfDoc&>().Get_infNFe()), c400::IXMLInfNFeList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfDoc&>().Get_infOutros()), c400::IXMLInfOutrosList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfNF&>().Get_infUnidCarga()), c400::IXMLTUnidCargaList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfNFe&>().Get_infUnidTransp()),
                             c400::IXMLTUnidadeTranspList>);
// This compares two getters with each other instead of naming the list type. The assertion on
// TXMLInfNF above ties the type to IXMLTUnidCargaList, and this one says that a cargo unit nested
// in a transport unit has the same list type as one placed directly in infOutros.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTUnidadeTransp&>().Get_infUnidCarga()),
                             decltype(std::declval<c400::TXMLInfOutros&>().Get_infUnidCarga())>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTUnidCarga&>().Get_lacUnidCarga()),
                             c400::IXMLLacUnidCargaList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLTUnidadeTransp&>().Get_lacUnidTransp()),
                             c400::IXMLLacUnidTranspList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCTeNorm&>().Get_veicNovos()), c400::IXMLVeicNovosList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLEmiDocAnt&>().Get_idDocAnt()), c400::IXMLIdDocAntList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLIdDocAnt&>().Get_idDocAntPap()),
                             c400::IXMLIdDocAntPapList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLIdDocAnt&>().Get_idDocAntEle()),
                             c400::IXMLIdDocAntEleList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCobr&>().Get_dup()), c400::IXMLDupList>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCte&>().Get_infCteComp()), c400::IXMLInfCteCompList>);
// A bill occurs once in cobr, so fat is handed out as a node and not as a list like dup. This is
// why the tests call Get_fat() with no position.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLCobr&>().Get_fat()), c400::IXMLFat>);
// The two collection nodes hand out their items themselves.
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLDocAnt&>().Get_emiDocAnt(0)), c400::IXMLEmiDocAnt>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfServVinc&>().Add()), c400::IXMLInfCTeMultimodal>);
// Because the node is itself the collection, Count, Add and Insert are called on docAnt or
// infServVinc directly. The other repeated elements go through a list object that their owner
// hands out.
static_assert(std::is_base_of_v<::xb::TXMLNodeCollection, c400::TXMLDocAnt>);
static_assert(std::is_base_of_v<::xb::TXMLNodeCollection, c400::TXMLInfServVinc>);

// Values stay text; a member of a list or child node has no write.
template <class T>
concept EscreveCarga = requires(T& t) { t.Set_infCarga(QString()); };
// A concept of this kind is met when a call with a QString compiles, so its negation rules out a
// text setter of exactly this name and nothing wider.
template <class T>
concept EscreveNFe = requires(T& t) { t.Set_infNFe(QString()); };
template <class T>
concept EscreveFat = requires(T& t) { t.Set_fat(QString()); };
template <class T>
concept EscreveLista = requires(T& t) { t.Set_idDocAntEle(QString()); };
// The key of the substitute is spelled chCte, with a small t, while other classes spell theirs
// chCTe. The name is checked at compile time here because the two are easy to swap.
template <class T>
concept ChaveDoSubstituto = requires(T& t) { t.Get_chCte(); };
template <class T>
concept GrupoRodoviario = requires(T& t) { t.Get_rodo(); };
// A negated concept also holds when the member name inside it is misspelt. If a member is renamed
// in the binding, rename it in the concept too, or the assertion keeps passing without checking
// anything.
static_assert(!EscreveCarga<c400::TXMLInfCTeNorm> && !EscreveNFe<c400::TXMLInfDoc> && !EscreveFat<c400::TXMLCobr> &&
              !EscreveLista<c400::TXMLIdDocAnt>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLInfCarga&>().Get_vCarga()), QString>);
static_assert(std::is_same_v<decltype(std::declval<c400::TXMLDup&>().Get_dVenc()), QString>);
// The positive half needs the getter to exist. The negative half records that the road group has
// no typed getter on infModal, which is why its case further down walks there with ChildNode.
static_assert(ChaveDoSubstituto<c400::TXMLInfCteSub> && !GrupoRodoviario<c400::TXMLInfModal>);

// ------------------------------------------------------------ the fixture

class CTeBinding400Normal : public ::testing::Test {
protected:
  // A processed CT-e of layout 4.00 around the given infCte content.
  QString grava(const QString& infCte)
  {
    // The counter goes up before use, so the first document of a test is cte400_1.xml and the next
    // cte400_2.xml. A test can therefore open many documents without one overwriting another that
    // is still in use.
    const QString caminho = m_pasta.filePath(QStringLiteral("cte400_%1.xml").arg(++m_arquivos));
    QFile f(caminho);
    // An ASSERT would not compile in a function that returns a value, so a failed open is recorded
    // and the function carries on.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                           "<CTe><infCte versao=\"4.00\" Id=\"CTe1\">%1</infCte></CTe></cteProc>")
              .arg(infCte)
              .toUtf8());
    // The QFile is closed by its destructor as this returns, which flushes what was written. The
    // loader gets the path after that and so reads a complete file.
    return caminho;
  }
  // The handle of the root is a temporary that is gone once this returns. The tests rely on the
  // infCte node staying usable without it.
  c400::IXMLInfCte abre(const QString& infCte) { return c400::LoadcteProc(grava(infCte))->Get_CTe()->Get_infCte(); }
  c400::IXMLInfCTeNorm norma(const QString& conteudo)
  {
    // The content lands inside infCTeNorm. An element that belongs beside it under infCte, such as
    // infCteComp, has to go through abre instead.
    return abre(QStringLiteral("<infCTeNorm>%1</infCTeNorm>").arg(conteudo))->Get_infCTeNorm();
  }
  static QString falha(const std::function<void()>& f) { return teste::mensagemErro(f); }
  static QStringList filhos(xmlNodePtr no) { return camadascte::filhos(no); }
  // Google Test builds a new fixture for each test, so the folder and the counter start afresh,
  // and the folder with its documents is removed when the fixture is destroyed.
  QTemporaryDir m_pasta;
  int m_arquivos = 0;
};

// One document and what its members read, joined with "|" (counts as
// numbers, lists item by item in document order).
struct CasoLeitura {
  const char* caso;
  // This is the inner content without the infCTeNorm tag itself, since norma adds the tag. Writing
  // it here as well would nest one infCTeNorm in another and the getters would find nothing.
  const char* infCTeNorm;
  std::function<QStringList(const c400::IXMLInfCTeNorm&)> le;
  // The whole list is compared at once, so a missing, extra or misplaced entry fails the case just
  // as a wrong text does.
  QStringList esperado;
};

// The list must offer Count and Get_Item, as the list classes do. The two collection nodes name
// their item getters differently (Get_emiDocAnt, Get_infCTeMultimodal) and are read by position in
// the cases. An empty list gives an empty result.
template <class Lista, class F>
QStringList cadaItem(const Lista& lista, F campo)
{
  QStringList r;
  for (int i = 0; i < lista->Count(); ++i) r << campo(lista->Get_Item(i));
  return r;
}
// Turning counts into text lets them stand in the same QStringList as the values read.
QString n(int v) { return QString::number(v); }

// ------------------------------------------------- cargo and documents

TEST_F(CTeBinding400Normal, CargaEDocumentosTransportados)
{
  // The classes of the normal CT-e, in binding order, each cargo-unit class
  // before the transport-unit one that nests it.
  QStringList ordem;
  bool dentro = false;
  // The table mixes rows for classes with rows for their members. Rows with a member are skipped,
  // collection starts at InfCTeNorm and stays on, and it stops once InfCteComp has been taken in.
  for (const auto& m : c400::MembrosDaTabela()) {
    if (m.membro) continue;
    const QString classe = QString::fromLatin1(m.classe);
    dentro = dentro || classe == u"InfCTeNorm";
    // Adjacent rows of one class collapse into one entry. A class that came back after another one
    // would be listed twice and break the comparison, so this also checks that the rows of a class
    // are not scattered.
    if (dentro && (ordem.isEmpty() || ordem.last() != classe)) ordem << classe;
    // The break stands after the append so that InfCteComp itself is the last name collected.
    if (classe == u"InfCteComp") break;
  }
  EXPECT_EQ(ordem, (QStringList{"InfCTeNorm", "InfCarga", "InfQ", "InfDoc", "InfNF", "TUnidCarga", "LacUnidCarga",
                                "TUnidadeTransp", "LacUnidTransp", "InfNFe", "InfOutros", "DocAnt", "EmiDocAnt",
                                "IdDocAnt", "IdDocAntPap", "IdDocAntEle", "InfModal", "VeicNovos", "Cobr", "Fat", "Dup",
                                "InfCteSub", "InfGlobalizado", "InfServVinc", "InfCTeMultimodal", "InfCteComp"}));

  const std::vector<CasoLeitura> casos = {
    {"tres NF-e e nada mais: as chaves em ordem, as outras listas vazias",
     "<infDoc><infNFe><chave>K1</chave></infNFe><infNFe><chave>K2</chave><PIN>77</PIN></infNFe>"
     "<infNFe><chave>K3</chave><dPrev>2020-01-02</dPrev></infNFe></infDoc>",
     [](const auto& nrm) {
       auto doc = nrm->Get_infDoc();
       // Each item gives key, PIN and forecast date joined by slashes, and an absent child reads
       // as empty text. The first NF-e gives K1//, the second K2/77/ and the third K3//2020-01-02.
       return QStringList{n(doc->Get_infNFe()->Count()), n(doc->Get_infNF()->Count()), n(doc->Get_infOutros()->Count())} +
              cadaItem(doc->Get_infNFe(), [](auto e) { return e->Get_chave() + "/" + e->Get_PIN() + "/" + e->Get_dPrev(); });
     },
     {"3", "0", "0", "K1//", "K2/77/", "K3//2020-01-02"}},
    {"sem infDoc: um infDoc vazio, sem itens",
     "<infCarga><proPred>SOJA</proPred></infCarga><infModal versaoModal=\"4.00\"/>",
     [](const auto& nrm) {
       auto doc = nrm->Get_infDoc();
       // Reading has a side effect: Get_infDoc found no element and added an empty one behind the
       // existing children. The child names therefore come out as infCarga,infModal,infDoc
       // although the document has no infDoc.
       return QStringList{n(doc->Get_infNF()->Count()), n(doc->Get_infNFe()->Count()), n(doc->Get_infOutros()->Count()),
                          filhos(nrm->DOMNode()).join(",")};
     },
     {"0", "0", "0", "infCarga,infModal,infDoc"}},
    {"duas unidades de transporte, cada uma com a sua unidade de carga",
     "<infDoc><infNF><mod>01</mod>"
     "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>ABC1234</idUnidTransp>"
     "<infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>CONT1</idUnidCarga></infUnidCarga></infUnidTransp>"
     "<infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>XYZ9876</idUnidTransp>"
     "<infUnidCarga><tpUnidCarga>2</tpUnidCarga><idUnidCarga>CONT2</idUnidCarga><qtdRat>1.5</qtdRat></infUnidCarga>"
     "</infUnidTransp></infNF></infDoc>",
     [](const auto& nrm) {
       auto nf = nrm->Get_infDoc()->Get_infNF()->Get_Item(0);
       // The second count is 0 although the document holds two cargo units. They sit one level
       // down, inside the transport units, and the list of the note counts its own direct
       // children.
       return QStringList{n(nf->Get_infUnidTransp()->Count()), n(nf->Get_infUnidCarga()->Count())} +
              cadaItem(nf->Get_infUnidTransp(), [](auto u) {
                auto c = u->Get_infUnidCarga();
                // Get_Item(0) needs at least one cargo unit in each transport unit, which this
                // document provides. The second unit gives XYZ9876:1:CONT2:1.5, and the first ends
                // in a colon because its qtdRat is absent.
                return u->Get_idUnidTransp() + ":" + n(c->Count()) + ":" + c->Get_Item(0)->Get_idUnidCarga() + ":" +
                       c->Get_Item(0)->Get_qtdRat();
              });
     },
     {"2", "0", "ABC1234:1:CONT1:", "XYZ9876:1:CONT2:1.5"}},
    {"tres lacres da unidade de transporte; qtdRat ausente le vazio",
     "<infDoc><infNFe><chave>K</chave><infUnidTransp><tpUnidTransp>3</tpUnidTransp><idUnidTransp>R1</idUnidTransp>"
     "<lacUnidTransp><nLacre>L1</nLacre></lacUnidTransp><lacUnidTransp><nLacre>L2</nLacre></lacUnidTransp>"
     "<lacUnidTransp><nLacre>L3</nLacre></lacUnidTransp></infUnidTransp></infNFe></infDoc>",
     [](const auto& nrm) {
       auto u = nrm->Get_infDoc()->Get_infNFe()->Get_Item(0)->Get_infUnidTransp()->Get_Item(0);
       return cadaItem(u->Get_lacUnidTransp(), [](auto l) { return l->Get_nLacre(); }) +
              QStringList{u->Get_tpUnidTransp(), u->Get_qtdRat()};
     },
     {"L1", "L2", "L3", "3", ""}},
    {"lacres da unidade de carga de um outro documento",
     "<infDoc><infOutros><tpDoc>99</tpDoc><descOutros>DECLARACAO</descOutros><nDoc>55</nDoc><dEmi>2020-02-03</dEmi>"
     "<vDocFisc>0010.5</vDocFisc><dPrev>2020-02-10</dPrev><infUnidCarga><tpUnidCarga>4</tpUnidCarga>"
     "<idUnidCarga>ULD7</idUnidCarga><lacUnidCarga><nLacre>S1</nLacre></lacUnidCarga>"
     "<lacUnidCarga><nLacre>S2</nLacre></lacUnidCarga><qtdRat>2</qtdRat></infUnidCarga></infOutros></infDoc>",
     [](const auto& nrm) {
       auto o = nrm->Get_infDoc()->Get_infOutros()->Get_Item(0);
       auto c = o->Get_infUnidCarga()->Get_Item(0);
       // The value 0010.5 must come back with its leading zeros, which a numeric conversion would
       // drop. The count of transport units is 0 because this cargo unit hangs directly on
       // infOutros.
       return QStringList{o->Get_tpDoc(), o->Get_descOutros(), o->Get_nDoc(), o->Get_dEmi(), o->Get_vDocFisc(),
                          o->Get_dPrev(), n(o->Get_infUnidTransp()->Count()), c->Get_tpUnidCarga(), c->Get_idUnidCarga(),
                          c->Get_qtdRat()} +
              cadaItem(c->Get_lacUnidCarga(), [](auto l) { return l->Get_nLacre(); });
     },
     {"99", "DECLARACAO", "55", "2020-02-03", "0010.5", "2020-02-10", "0", "4", "ULD7", "2", "S1", "S2"}},
    {"duas quantidades da carga, sem conversao",
     "<infCarga><vCarga>01500.50</vCarga><proPred>SOJA</proPred><xOutCat>GRAOS</xOutCat>"
     "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1000.0000</qCarga></infQ>"
     "<infQ><cUnid>03</cUnid><tpMed>UNIDADE</tpMed><qCarga>12</qCarga></infQ><vCargaAverb>1,5</vCargaAverb></infCarga>",
     [](const auto& nrm) {
       auto c = nrm->Get_infCarga();
       // The texts 01500.50 and 1,5 would change or fail if they passed through a number, so they
       // show that the getters return what is written. vCargaAverb is also found although it
       // stands after the infQ items.
       return QStringList{c->Get_vCarga(), c->Get_proPred(), c->Get_xOutCat(), c->Get_vCargaAverb()} +
              cadaItem(c->Get_infQ(), [](auto q) { return q->Get_cUnid() + "|" + q->Get_tpMed() + "|" + q->Get_qCarga(); });
     },
     {"01500.50", "SOJA", "GRAOS", "1,5", "01|PESO BRUTO|1000.0000", "03|UNIDADE|12"}},
    {"a nota em papel, membro a membro",
     "<infDoc><infNF><nRoma>R</nRoma><nPed>P</nPed><mod>04</mod><serie>1</serie><nDoc>253</nDoc>"
     "<dEmi>2012-01-05</dEmi><vBC>1.00</vBC><vICMS>2.00</vICMS><vBCST>3.00</vBCST><vST>4.00</vST>"
     "<vProd>5.00</vProd><vNF>6.00</vNF><nCFOP>5101</nCFOP><nPeso>7.000</nPeso><PIN>8</PIN>"
     "<dPrev>2012-01-09</dPrev></infNF></infDoc>",
     [](const auto& nrm) {
       auto f = nrm->Get_infDoc()->Get_infNF()->Get_Item(0);
       // The values differ from member to member, for example vBC 1.00, vICMS 2.00 and vBCST 3.00,
       // so a getter bound to its neighbour's tag would show up as a wrong entry.
       return QStringList{f->Get_nRoma(), f->Get_nPed(), f->Get_mod(),  f->Get_serie(), f->Get_nDoc(), f->Get_dEmi(),
                          f->Get_vBC(),   f->Get_vICMS(), f->Get_vBCST(), f->Get_vST(), f->Get_vProd(), f->Get_vNF(),
                          f->Get_nCFOP(), f->Get_nPeso(), f->Get_PIN(), f->Get_dPrev()};
     },
     {"R", "P", "04", "1", "253", "2012-01-05", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "5101", "7.000", "8",
      "2012-01-09"}},
    {"pin e ncfop em outra caixa nao sao os membros",
     "<infDoc><infNFe><chave>K</chave><pin>9</pin></infNFe><infNF><ncfop>5102</ncfop><Pin>1</Pin></infNF></infDoc>",
     [](const auto& nrm) {
       auto doc = nrm->Get_infDoc();
       return QStringList{doc->Get_infNFe()->Get_Item(0)->Get_PIN(), doc->Get_infNF()->Get_Item(0)->Get_nCFOP(),
                          doc->Get_infNF()->Get_Item(0)->Get_PIN()};
     },
     {"", "", ""}},
    {"itens de outra caixa ou de outro nivel nao sao itens",
     "<infDoc><infnfe><chave>X</chave></infnfe><infNFe><chave>K</chave></infNFe>"
     "<infOutros><tpDoc>00</tpDoc><infUnidTransp><infUnidCarga><idUnidCarga>DENTRO</idUnidCarga></infUnidCarga>"
     "</infUnidTransp></infOutros></infDoc><infCarga><infq><cUnid>00</cUnid></infq></infCarga>",
     [](const auto& nrm) {
       auto doc = nrm->Get_infDoc();
       auto o = doc->Get_infOutros()->Get_Item(0);
       // One infNFe counts and infnfe does not. The cargo unit inside infUnidTransp gives 0 for
       // infOutros and 1 for the transport unit that holds it, and infq is not an infQ. Together
       // that makes 1, 0, 1, 0.
       return QStringList{n(doc->Get_infNFe()->Count()), n(o->Get_infUnidCarga()->Count()),
                          n(o->Get_infUnidTransp()->Get_Item(0)->Get_infUnidCarga()->Count()),
                          n(nrm->Get_infCarga()->Get_infQ()->Count())};
     },
     {"1", "0", "1", "0"}},
  };
  // Every case loads a document of its own, so elements that a getter adds while reading cannot
  // reach the next case. The trace puts the name of the case into a failure message.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(c.le(norma(QString::fromUtf8(c.infCTeNorm))), c.esperado);
  }

  // The reader takes only the keys of the NF-e carried; none without infDoc.
  {
    TClassImportaCTe_v400 tres(grava(QStringLiteral("<infCTeNorm><infDoc><infNFe><chave>K1</chave></infNFe>"
                                                    "<infNFe><chave>K2</chave></infNFe><infNFe><chave>K3</chave>"
                                                    "</infNFe></infDoc></infCTeNorm>")));
    // This is an ASSERT because the lines after it read positions 0 to 2, which make sense only if
    // three keys were taken.
    ASSERT_EQ(tres.FQtdeInfNFe(), 3);
    EXPECT_EQ(tres.FInfNFeChave(0) + tres.FInfNFeChave(1) + tres.FInfNFeChave(2), "K1K2K3");
    TClassImportaCTe_v400 semDoc(grava(QStringLiteral("<infCTeNorm><infCarga/></infCTeNorm>")));
    EXPECT_EQ(semDoc.FQtdeInfNFe(), 0);
  }

  // The lists: the same object on every read; append at the end, insert
  // among all of the owner's children, item by position, out of bounds.
  auto nrm = norma(QStringLiteral("<infDoc><infNFe><chave>K1</chave></infNFe></infDoc>"));
  // The document has no veicNovos, so this shows that a list without items is also kept and handed
  // out again. Handles taken at different moments then see the same additions.
  EXPECT_EQ(nrm->Get_veicNovos().get(), nrm->Get_veicNovos().get());
  auto doc = nrm->Get_infDoc();
  auto nfes = doc->Get_infNFe();
  EXPECT_EQ(nfes.get(), doc->Get_infNFe().get());
  EXPECT_EQ(doc->Get_infNF().get(), doc->Get_infNF().get());
  // The list starts with K1. Add puts K2 behind it and Insert(0) puts K0 in front, giving K0, K1,
  // K2.
  nfes->Add()->Set_chave(QStringLiteral("K2"));
  nfes->Insert(0)->Set_chave(QStringLiteral("K0"));
  EXPECT_EQ(cadaItem(nfes, [](auto e) { return e->Get_chave(); }), (QStringList{"K0", "K1", "K2"}));
  EXPECT_EQ(falha([&] { nfes->Get_Item(3); }), "List index out of bounds (3)");
  // An empty list fails at position 0 and does not create the item. That differs from the getter
  // of a single child, which adds an empty element when it finds none.
  EXPECT_EQ(falha([&] { doc->Get_infOutros()->Get_Item(0); }), "List index out of bounds (0)");
  auto nfe = nfes->Get_Item(2);
  nfe->Set_PIN(QStringLiteral("5"));
  nfe->Set_dPrev(QStringLiteral("2021-01-01"));
  // Position 2 is the K2 item made by Add, which had only its chave. Each setter appended a
  // missing child, so the order of the children is the order in which the values were set.
  EXPECT_EQ(filhos(nfe->DOMNode()), (QStringList{"chave", "PIN", "dPrev"}));
  auto transp = nfe->Get_infUnidTransp()->Add();
  transp->Set_idUnidTransp(QStringLiteral("T1"));
  transp->Get_lacUnidTransp()->Add()->Set_nLacre(QStringLiteral("L9"));
  transp->Get_infUnidCarga()->Add()->Get_lacUnidCarga()->Add()->Set_nLacre(QStringLiteral("S9"));
  // The cargo unit was added to the transport unit, so the NF-e's own list must stay empty. The
  // next check walks down again from the NF-e to show that the new nodes can be reached through
  // the tree and not just through the handles held here.
  EXPECT_EQ(nfe->Get_infUnidCarga()->Count(), 0);
  EXPECT_EQ(nfe->Get_infUnidTransp()->Get_Item(0)->Get_infUnidCarga()->Get_Item(0)->Get_lacUnidCarga()->Get_Item(0)
              ->Get_nLacre(),
            "S9");
  auto carga = nrm->Get_infCarga();
  carga->Set_proPred(QStringLiteral("MILHO"));
  carga->Get_infQ()->Add()->Set_qCarga(QStringLiteral("1"));
  EXPECT_EQ(carga->Get_infQ()->Get_Item(0)->Get_qCarga(), "1");
  EXPECT_EQ(carga->Get_proPred(), "MILHO");
}

// ---------------- previous documents, modal, vehicles, billing and others

TEST_F(CTeBinding400Normal, AnterioresModalVeiculosECobranca)
{
  const std::vector<CasoLeitura> casos = {
    {"fat sem dup: lista vazia, textos da fatura",
     "<cobr><fat><nFat>F1</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>100.00</vLiq></fat></cobr>",
     [](const auto& nrm) {
       auto c = nrm->Get_cobr();
       auto f = c->Get_fat();
       // The missing dup is counted through the list, which gives 0, while the bill is read from
       // the same cobr. Neither group needs the other to be present.
       return QStringList{n(c->Get_dup()->Count()), f->Get_nFat(), f->Get_vOrig(), f->Get_vDesc(), f->Get_vLiq()};
     },
     {"0", "F1", "100.00", "0.00", "100.00"}},
    {"tres dup em ordem, sem conversao",
     "<cobr><dup><nDup>001</nDup><dVenc>2012-02-06</dVenc><vDup>700.00</vDup></dup>"
     "<dup><nDup>002</nDup><dVenc>06/03/2012</dVenc><vDup>0800.5</vDup></dup>"
     "<dup><nDup>003</nDup><dVenc>2012-04-06</dVenc><vDup>800,00</vDup></dup></cobr>",
     [](const auto& nrm) {
       // The second due date is written 06/03/2012 and the third amount 800,00. Both must come
       // back unchanged, so nothing along the way may parse dates or amounts.
       return cadaItem(nrm->Get_cobr()->Get_dup(),
                       [](auto d) { return d->Get_nDup() + "|" + d->Get_dVenc() + "|" + d->Get_vDup(); });
     },
     {"001|2012-02-06|700.00", "002|06/03/2012|0800.5", "003|2012-04-06|800,00"}},
    {"cobr sem fat: uma fatura vazia",
     "<cobr><dup><nDup>1</nDup></dup></cobr>",
     [](const auto& nrm) {
       auto f = nrm->Get_cobr()->Get_fat();
       // The four texts are empty because Get_fat created the bill on being asked. It was appended
       // after the existing dup, hence dup,fat at the end.
       return QStringList{f->Get_nFat(), f->Get_vOrig(), f->Get_vDesc(), f->Get_vLiq(),
                          filhos(nrm->Get_cobr()->DOMNode()).join(",")};
     },
     {"", "", "", "", "dup,fat"}},
    {"dois emitentes: cada um so com os seus grupos",
     "<docAnt><emiDocAnt><CNPJ>11111111000111</CNPJ><IE>123</IE><UF>RS</UF><xNome>PRIMEIRO</xNome>"
     "<idDocAnt><idDocAntEle><chCTe>E1</chCTe></idDocAntEle></idDocAnt>"
     "<idDocAnt><idDocAntPap><tpDoc>07</tpDoc><serie>1</serie><subser>A</subser><nDoc>10</nDoc>"
     "<dEmi>2016-01-01</dEmi></idDocAntPap></idDocAnt></emiDocAnt>"
     "<outro/><emidocant/>"
     "<emiDocAnt><CPF>12345678909</CPF><xNome>SEGUNDO</xNome>"
     "<idDocAnt><idDocAntEle><chCTe>E2</chCTe></idDocAntEle></idDocAnt></emiDocAnt></docAnt>",
     [](const auto& nrm) {
       auto d = nrm->Get_docAnt();
       auto e0 = d->Get_emiDocAnt(0);
       // Positions count matching items and not child elements: outro and emidocant stand between
       // the two issuers, yet the second issuer is at position 1.
       auto e1 = d->Get_emiDocAnt(1);
       // The paper document is in the second group of the first issuer, so the path is item 1 and
       // then item 0. Its first four texts are joined without a separator: 07, 1, A and 10 give
       // 071A10.
       auto p = e0->Get_idDocAnt()->Get_Item(1)->Get_idDocAntPap()->Get_Item(0);
       return QStringList{n(d->Count()),        n(e0->Get_idDocAnt()->Count()), n(e1->Get_idDocAnt()->Count()),
                          e0->Get_CNPJ(),       e0->Get_CPF(),                  e0->Get_IE(),
                          e0->Get_UF(),         e0->Get_xNome(),                e1->Get_CPF(),
                          e1->Get_CNPJ(),       e1->Get_xNome(),
                          p->Get_tpDoc() + p->Get_serie() + p->Get_subser() + p->Get_nDoc() + "|" + p->Get_dEmi(),
                          e1->Get_idDocAnt()->Get_Item(0)->Get_idDocAntEle()->Get_Item(0)->Get_chCTe()};
     },
     {"2", "2", "1", "11111111000111", "", "123", "RS", "PRIMEIRO", "12345678909", "", "SEGUNDO", "071A10|2016-01-01",
      "E2"}},
    {"so documentos eletronicos: chaves em ordem, nenhum em papel",
     "<docAnt><emiDocAnt><idDocAnt><idDocAntEle><chCTe>A</chCTe></idDocAntEle>"
     "<idDocAntEle><chCTe>B</chCTe></idDocAntEle><idDocAntEle><chave>C</chave></idDocAntEle></idDocAnt>"
     "</emiDocAnt></docAnt>",
     [](const auto& nrm) {
       auto id = nrm->Get_docAnt()->Get_emiDocAnt(0)->Get_idDocAnt()->Get_Item(0);
       // The third idDocAntEle holds chave in place of chCTe. It is still an item because its own
       // tag matches, and its key reads empty, so the list is A, B and an empty text.
       return QStringList{n(id->Get_idDocAntPap()->Count())} +
              cadaItem(id->Get_idDocAntEle(), [](auto e) { return e->Get_chCTe(); });
     },
     {"0", "A", "B", ""}},
    {"chCTe no substituto nao e o membro chCte",
     "<infCteSub><chCTe>ERRADA</chCTe><indAlteraToma>1</indAlteraToma></infCteSub>",
     [](const auto& nrm) {
       auto s = nrm->Get_infCteSub();
       return QStringList{s->Get_chCte(), s->Get_indAlteraToma()};
     },
     {"", "1"}},
    {"o substituto e o globalizado",
     "<infCteSub><chCte>43120178408960000182570010000000041000000047</chCte></infCteSub>"
     "<infGlobalizado><xObs>PROCEDIMENTO GLOBAL</xObs></infGlobalizado>",
     [](const auto& nrm) {
       return QStringList{nrm->Get_infCteSub()->Get_chCte(), nrm->Get_infCteSub()->Get_indAlteraToma(),
                          nrm->Get_infGlobalizado()->Get_xObs()};
     },
     {"43120178408960000182570010000000041000000047", "", "PROCEDIMENTO GLOBAL"}},
    {"o modal: so o atributo; o grupo por acesso generico",
     "<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC></rodo></infModal>",
     [](const auto& nrm) {
       auto m = nrm->Get_infModal();
       // The road group is reached by tag name through the generic node access, one level at a
       // time, and its value is the text of the last node.
       return QStringList{m->Get_versaoModal(), m->ChildNode(QStringLiteral("rodo"))->ChildNode("RNTRC")->Text()};
     },
     {"4.00", "12345678"}},
    {"o modal sem o atributo le vazio",
     "<infModal><versaoModal>4.00</versaoModal></infModal>",
     [](const auto& nrm) { return QStringList{nrm->Get_infModal()->Get_versaoModal()}; },
     {""}},
    {"veiculos novos, membro a membro",
     "<veicNovos><chassi>9BW000000000000A1</chassi><cCor>01</cCor><xCor>BRANCO</xCor><cMod>123</cMod>"
     "<vUnit>50000.00</vUnit><vFrete>500.00</vFrete></veicNovos><veicNovos><chassi>A2</chassi></veicNovos>",
     [](const auto& nrm) {
       return cadaItem(nrm->Get_veicNovos(), [](auto v) {
         // Joining six members gives five separators whatever is absent. The second vehicle has
         // only its chassi and therefore reads A2 followed by five bars.
         return QStringList{v->Get_chassi(), v->Get_cCor(), v->Get_xCor(), v->Get_cMod(), v->Get_vUnit(),
                            v->Get_vFrete()}
           .join("|");
       });
     },
     {"9BW000000000000A1|01|BRANCO|123|50000.00|500.00", "A2|||||"}},
    {"servico vinculado: so os infCTeMultimodal sao itens",
     "<infServVinc><infCTeMultimodal><chCTeMultimodal>M1</chCTeMultimodal></infCTeMultimodal><outro/>"
     "<infCteMultimodal><chCTeMultimodal>X</chCTeMultimodal></infCteMultimodal>"
     "<infCTeMultimodal><chCteMultimodal>Y</chCteMultimodal></infCTeMultimodal></infServVinc>",
     [](const auto& nrm) {
       auto s = nrm->Get_infServVinc();
       // Of the four children, outro and infCteMultimodal are skipped, which leaves 2. The second
       // item spells its key chCteMultimodal, so it counts as an item but its key reads empty.
       return QStringList{n(s->Count()), s->Get_infCTeMultimodal(0)->Get_chCTeMultimodal(),
                          s->Get_infCTeMultimodal(1)->Get_chCTeMultimodal()};
     },
     {"2", "M1", ""}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(c.le(norma(QString::fromUtf8(c.infCTeNorm))), c.esperado);
  }

  // The reader takes the instalments as text.
  {
    TClassImportaCTe_v400 l(grava(QStringLiteral("<infCTeNorm><cobr><dup><nDup>001</nDup><dVenc>2012-02-06</dVenc>"
                                                 "<vDup>700.00</vDup></dup><dup><nDup>002</nDup></dup></cobr>"
                                                 "</infCTeNorm>")));
    // The positions read next exist only when both instalments were taken, so the test stops here
    // if the count is wrong.
    ASSERT_EQ(l.FQtdeDup(), 2);
    EXPECT_EQ(l.FDupNDup(0) + "|" + l.FDupDVenc(0) + "|" + l.FDupVDup(0), "001|2012-02-06|700.00");
    EXPECT_EQ(l.FDupNDup(1), "002");
  }

  // Lists and collections: the same list on every read; append, insert and
  // item on the lists, item, append and insert on the collection nodes.
  auto inf = abre(QStringLiteral("<infCTeNorm><cobr><dup><nDup>1</nDup></dup></cobr></infCTeNorm>"
                                 "<infCteComp><chCTe>C1</chCTe></infCteComp>"));
  auto nrm = inf->Get_infCTeNorm();
  auto cobr = nrm->Get_cobr();
  auto dups = cobr->Get_dup();
  EXPECT_EQ(dups.get(), cobr->Get_dup().get());
  // Each new dup gets just one value, which makes its place visible: the inserted one reads 0/,
  // the one from the document 1/ and the appended one /9.99.
  dups->Insert(0)->Set_nDup(QStringLiteral("0"));
  dups->Add()->Set_vDup(QStringLiteral("9.99"));
  EXPECT_EQ(cadaItem(dups, [](auto d) { return d->Get_nDup() + "/" + d->Get_vDup(); }),
            (QStringList{"0/", "1/", "/9.99"}));
  EXPECT_EQ(falha([&] { dups->Get_Item(3); }), "List index out of bounds (3)");
  // The document has no bill, so Get_fat adds it behind the three dup elements, and the child
  // names below end in fat.
  cobr->Get_fat()->Set_nFat(QStringLiteral("F9"));
  EXPECT_EQ(filhos(cobr->DOMNode()), (QStringList{"dup", "dup", "dup", "fat"}));

  // infCteComp is a sibling of infCTeNorm, so its list comes from infCte. That is why this
  // document was opened with abre.
  auto comp = inf->Get_infCteComp();
  EXPECT_EQ(comp.get(), inf->Get_infCteComp().get());
  comp->Add()->Set_chCTe(QStringLiteral("C2"));
  EXPECT_EQ(cadaItem(comp, [](auto c) { return c->Get_chCTe(); }), (QStringList{"C1", "C2"}));

  auto vinc = nrm->Get_infServVinc();
  // infServVinc is absent from the document, so the getter supplies an empty collection with no
  // items. Adding M2 and then inserting M1 at 0 gives M1M2.
  EXPECT_EQ(vinc->Count(), 0);
  vinc->Add()->Set_chCTeMultimodal(QStringLiteral("M2"));
  vinc->Insert(0)->Set_chCTeMultimodal(QStringLiteral("M1"));
  EXPECT_EQ(vinc->Get_infCTeMultimodal(0)->Get_chCTeMultimodal() + vinc->Get_infCTeMultimodal(1)->Get_chCTeMultimodal(),
            "M1M2");
  EXPECT_EQ(falha([&] { vinc->Get_infCTeMultimodal(2); }), "List index out of bounds (2)");

  auto docAnt = nrm->Get_docAnt();
  auto emi = docAnt->Add();
  emi->Set_CPF(QStringLiteral("12345678909"));
  auto id = emi->Get_idDocAnt()->Add();
  EXPECT_EQ(id->Get_idDocAntEle().get(), id->Get_idDocAntEle().get());
  // Paper and electronic documents are two separate lists of one group. Adding to both must leave
  // each readable at position 0.
  id->Get_idDocAntPap()->Add()->Set_tpDoc(QStringLiteral("07"));
  id->Get_idDocAntEle()->Add()->Set_chCTe(QStringLiteral("E1"));
  EXPECT_EQ(docAnt->Get_emiDocAnt(0)->Get_idDocAnt()->Get_Item(0)->Get_idDocAntPap()->Get_Item(0)->Get_tpDoc(), "07");
  EXPECT_EQ(falha([&] { docAnt->Get_emiDocAnt(1); }), "List index out of bounds (1)");
  auto modal = nrm->Get_infModal();
  modal->Set_versaoModal(QStringLiteral("4.00"));
  // The attribute is read with libxml2 itself, so the check does not depend on the getter and
  // proves that versaoModal was written as an attribute and not as a child element. xmlGetProp
  // returns a copy that the caller must release with xmlFree.
  xmlChar* atributo = xmlGetProp(modal->DOMNode(), BAD_CAST "versaoModal");
  EXPECT_STREQ(reinterpret_cast<const char*>(atributo), "4.00");
  xmlFree(atributo);
  auto sub = nrm->Get_infCteSub();
  sub->Set_chCte(QStringLiteral("S"));
  sub->Set_indAlteraToma(QStringLiteral("1"));
  EXPECT_EQ(filhos(sub->DOMNode()), (QStringList{"chCte", "indAlteraToma"}));
  nrm->Get_infGlobalizado()->Set_xObs(QStringLiteral("G"));
  // The second call to the getter has to find the element that the first one created; a new empty
  // one would read as empty text.
  EXPECT_EQ(nrm->Get_infGlobalizado()->Get_xObs(), "G");
}

} // namespace
