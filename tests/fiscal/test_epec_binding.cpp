// The binding of the EPEC event-sending answer (retEnvEvento 1.00): answers
// made here first pass retEnvEPEC_v1.00.xsd, then are read through
// LoadretEnvEvento: no event answer, several in order, fifty pending keys,
// the optional members absent, a signed event answer, and roots that are
// not the answer refused with "Interface not supported".
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/nfe/binding/UretEnvEPECXsd.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// Fallback for builds that do not define the data folder. Being relative, it depends on the
// directory the tests run in. It must stay a string literal, because RespostaAssinada joins the
// sample's path to it at compile time.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace epecbindingteste {

namespace ep = retEnvEPEC_v100;

// Pads i with zeros to 42 digits after the fixed "35", which makes 44 characters: chave(1) is
// "35", then 41 zeros, then "1".
QString chave(int i) { return QStringLiteral("35%1").arg(i, 42, 10, QLatin1Char('0')); }

// One event answer; `extra` goes after nProt (pending keys), `assinatura` after infEvento.
struct TRet {
  // The defaults alone make an answer that passes the schema. An empty chNFe or nProt leaves its
  // element out, while cStat and xMotivo are written even when empty.
  QString cStat = QStringLiteral("136"), xMotivo = QStringLiteral("Evento registrado, mas nao vinculado a NF-e"),
          chNFe = chave(1), nProt = QStringLiteral("891190000000001"), extra, assinatura;
  // Goes into the Id, nSeqEvento and the last digit of the minutes in dhRegEvento, so it must stay
  // a single digit: 2 gives 10:22:30, but 10 would give 10:210:30.
  int seq = 1;
};

// Joins plain text without escaping. That lets extra, assinatura and even cStat bring their own
// markup, but a literal & or < in a value has to arrive already escaped.
QString retEvento(const TRet& r)
{
  QString s = QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID89119000000000%1\"><tpAmb>2</tpAmb>"
                             "<verAplic>AN_1.0.0</verAplic><cOrgao>91</cOrgao><cStat>%2</cStat><xMotivo>%3</xMotivo>")
                .arg(r.seq)
                .arg(r.cStat, r.xMotivo);
  // An absent member and an empty one are different documents, so an empty key drops the whole
  // element instead of writing it without text.
  if (!r.chNFe.isEmpty()) s += QStringLiteral("<chNFe>%1</chNFe>").arg(r.chNFe);
  s += QStringLiteral("<tpEvento>110140</tpEvento><xEvento>EPEC registrado</xEvento><nSeqEvento>%1</nSeqEvento>"
                      "<cOrgaoAutor>35</cOrgaoAutor><dhRegEvento>2019-03-05T10:2%1:30-03:00</dhRegEvento>")
         .arg(r.seq);
  if (!r.nProt.isEmpty()) s += QStringLiteral("<nProt>%1</nProt>").arg(r.nProt);
  return s + r.extra + QStringLiteral("</infEvento>") + r.assinatura + QStringLiteral("</retEvento>");
}

// The namespace is the root's default one, so changing ns also moves the unprefixed children that
// declare none themselves. Empty eventos still leaves a complete answer for the lot.
QString resposta(const QString& eventos, const QString& ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe"))
{
  // Both marks are filled in one arg call, so a percent sign and digit inside eventos would not be
  // taken for another mark.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retEnvEvento xmlns=\"%1\" versao=\"1.00\">"
                        "<idLote>000000000000017</idLote><tpAmb>2</tpAmb><verAplic>AN_1.0.0</verAplic><cOrgao>91</cOrgao>"
                        "<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>%2</retEnvEvento>")
    .arg(ns, eventos);
}

// The tests compare the returned text with the expected error message and take an empty one to
// mean that f did not fail.
QString falha(const std::function<void()>& f) { return teste::nfeFalha(f); }

// The text between the marks (marks included).
QString trecho(const QString& texto, const QString& inicio, const QString& fim)
{
  const qsizetype a = texto.indexOf(inicio);
  const qsizetype b = texto.indexOf(fim, a);
  // The length runs from the first mark to the end of the last one. In "x<A>1</A>" a is 1 and b is
  // 5, so 5 + 4 - 1 = 8 characters are taken. A missing mark gives an empty string, which callers
  // must check.
  return a < 0 || b < 0 ? QString() : texto.mid(a, b + fim.size() - a);
}

class BindingEPEC : public ::testing::Test {
protected:
  QTemporaryDir pasta;
  // Numbers the files within one test (r1.xml, r2.xml), so a second answer does not overwrite the
  // first.
  int n = 0;

  // Writes without a schema check, which the wrong roots and the broken XML need. The file is
  // closed when f goes out of scope, so its content is on disk before the caller loads the path.
  QString grava(const QString& conteudo)
  {
    const QString caminho = pasta.filePath(QStringLiteral("r%1.xml").arg(++n));
    QFile f(caminho);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning QString.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo.toUtf8());
    return caminho;
  }
  // Written after passing the answer's schema.
  QString gravaValido(const QString& conteudo)
  {
    const QByteArray b = conteudo.toUtf8();
    // The size is in bytes of the UTF-8 form, not in characters. NONET keeps the parser off the
    // network, and malformed text gives a null doc.
    xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    QString erros;
    // The test on doc comes first so that a failed parse never reaches the validator; freeing a
    // null doc afterwards does nothing.
    EXPECT_TRUE(doc && teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("retEnvEPEC_v1.00.xsd"))) << erros.toStdString();
    xmlFreeDoc(doc);
    return grava(conteudo);
  }
};

TEST_F(BindingEPEC, SemRespostaDeEventoEVariasEmOrdem)
{
  const ep::IXMLTRetEnvEvento vazia = ep::LoadretEnvEvento(gravaValido(resposta({})));
  EXPECT_EQ(vazia->Get_cStat(), QStringLiteral("128"));
  EXPECT_EQ(vazia->Get_xMotivo(), QStringLiteral("Lote de Evento Processado"));
  EXPECT_EQ(vazia->Get_versao(), QStringLiteral("1.00"));
  EXPECT_EQ(vazia->Get_idLote(), QStringLiteral("000000000000017"));
  EXPECT_EQ(vazia->Get_retEvento()->Count(), 0);
  // On an empty list index 0 is already one past the end. The list itself exists and reports zero
  // items, so callers can loop without a null check.
  EXPECT_EQ(falha([&] { vazia->Get_retEvento()->Get_Item(0); }), QStringLiteral("List index out of bounds (0)"));

  // Three answers in document order; the second without chNFe and nProt.
  TRet a, b, c;
  b.seq = 2;
  b.cStat = QStringLiteral("573");
  b.xMotivo = QStringLiteral("Rejeicao: Duplicidade de Evento");
  b.chNFe.clear();
  b.nProt.clear();
  c.seq = 3;
  c.cStat = QStringLiteral("135");
  c.chNFe = chave(3);
  c.nProt = QStringLiteral("891190000000003");
  const auto r = ep::LoadretEnvEvento(gravaValido(resposta(retEvento(a) + retEvento(b) + retEvento(c))));
  const ep::IXMLTRetEventoList lista = r->Get_retEvento();
  ASSERT_EQ(lista->Count(), 3);
  // The same list object on every read.
  EXPECT_EQ(r->Get_retEvento().get(), lista.get());
  // The empty strings in the second row stand for the elements that answer leaves out: an absent
  // member reads as empty text, not as an error.
  const struct {
    const char* cStat;
    QString chNFe, nProt;
    const char* dhRegEvento;
  } esperados[] = {{"136", chave(1), "891190000000001", "2019-03-05T10:21:30-03:00"},
                   {"573", {}, {}, "2019-03-05T10:22:30-03:00"},
                   {"135", chave(3), "891190000000003", "2019-03-05T10:23:30-03:00"}};
  for (int i = 0; i < 3; ++i) {
    const ep::IXMLInfEvento inf = lista->Get_Item(i)->Get_infEvento();
    EXPECT_EQ(inf->Get_cStat(), QLatin1String(esperados[i].cStat)) << i;
    EXPECT_EQ(inf->Get_chNFe(), esperados[i].chNFe) << i;
    EXPECT_EQ(inf->Get_nProt(), esperados[i].nProt) << i;
    EXPECT_EQ(inf->Get_dhRegEvento(), QLatin1String(esperados[i].dhRegEvento)) << i;
    EXPECT_EQ(inf->Get_nSeqEvento(), QString::number(i + 1)) << i;
    EXPECT_EQ(inf->Get_tpAmb(), QStringLiteral("2"));
    EXPECT_EQ(inf->Get_tpEvento(), QStringLiteral("110140"));
    EXPECT_EQ(inf->Get_cOrgaoAutor(), QStringLiteral("35"));
    EXPECT_EQ(inf->Get_Id(), QStringLiteral("ID89119000000000%1").arg(i + 1));
    EXPECT_EQ(inf->Get_chNFePend()->Count(), 0);
  }
  EXPECT_EQ(lista->Get_Item(1)->Get_infEvento()->Get_xMotivo(), QStringLiteral("Rejeicao: Duplicidade de Evento"));
  EXPECT_EQ(falha([&] { lista->Get_Item(3); }), QStringLiteral("List index out of bounds (3)"));
  // For a negative index just the failure is required, not its wording.
  EXPECT_FALSE(falha([&] { lista->Get_Item(-1); }).isEmpty());
  // Written members change the document in memory only.
  lista->Get_Item(0)->Get_infEvento()->Set_cStat(QStringLiteral("999"));
  EXPECT_EQ(lista->Get_Item(0)->Get_infEvento()->Get_cStat(), QStringLiteral("999"));
  // A text member holding elements is not a single text node.
  EXPECT_FALSE(falha([&] { lista->Get_Item(0)->Get_infEvento()->Text(); }).isEmpty());
  // Nor is text split by a comment.
  TRet partido;
  // The comment cuts the value into two text nodes, "1" and "36". Reading cStat must fail rather
  // than return one half, while xMotivo in the same infEvento still reads normally.
  partido.cStat = QStringLiteral("1<!-- meio -->36");
  const auto p = ep::LoadretEnvEvento(grava(resposta(retEvento(partido))));
  EXPECT_FALSE(falha([&] { p->Get_retEvento()->Get_Item(0)->Get_infEvento()->Get_cStat(); }).isEmpty());
  EXPECT_EQ(p->Get_retEvento()->Get_Item(0)->Get_infEvento()->Get_xMotivo(), partido.xMotivo);
}

TEST_F(BindingEPEC, CinquentaChavesPendentes)
{
  TRet r;
  // The keys run from chave(101) to chave(150), so the item at index i must be chave(101 + i),
  // which proves the order as well as the count.
  for (int i = 1; i <= 50; ++i) r.extra += QStringLiteral("<chNFePend>%1</chNFePend>").arg(chave(100 + i));
  const auto resp = ep::LoadretEnvEvento(gravaValido(resposta(retEvento(r))));
  const ep::IXMLTChNFeList pend = resp->Get_retEvento()->Get_Item(0)->Get_infEvento()->Get_chNFePend();
  ASSERT_EQ(pend->Count(), 50);
  // The same list object on every read.
  EXPECT_EQ(resp->Get_retEvento()->Get_Item(0)->Get_infEvento()->Get_chNFePend().get(), pend.get());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pend->Get_Item(i), chave(101 + i)) << i;
  EXPECT_EQ(falha([&] { pend->Get_Item(50); }), QStringLiteral("List index out of bounds (50)"));
  // Text items added and inserted by position.
  pend->Add(QStringLiteral("fim"));
  // Inserting at 0 shifts the rest by one: "fim", appended at index 50, ends up at 51.
  pend->Insert(0, QStringLiteral("inicio"));
  EXPECT_EQ(pend->Count(), 52);
  EXPECT_EQ(pend->Get_Item(0), QStringLiteral("inicio"));
  EXPECT_EQ(pend->Get_Item(51), QStringLiteral("fim"));
}

TEST_F(BindingEPEC, RespostaAssinada)
{
  QFile f(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString amostra = QString::fromUtf8(f.readAll());
  TRet r;
  // The start mark has no closing bracket because the tag has attributes. The end mark needs its
  // bracket, or it would stop at the end of SignatureValue.
  r.assinatura = trecho(amostra, QStringLiteral("<Signature"), QStringLiteral("</Signature>"));
  ASSERT_FALSE(r.assinatura.isEmpty());
  const auto resp = ep::LoadretEnvEvento(gravaValido(resposta(retEvento(r))));
  const ep::IXMLSignatureType s = resp->Get_retEvento()->Get_Item(0)->Get_Signature();
  EXPECT_EQ(s->NamespaceURI(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  const ep::IXMLSignedInfoType si = s->Get_SignedInfo();
  EXPECT_EQ(si->Get_CanonicalizationMethod()->Get_Algorithm(), QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
  EXPECT_EQ(si->Get_SignatureMethod()->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
  const ep::IXMLReferenceType ref = si->Get_Reference();
  // The signature was cut from a sample note, so its reference still names that note and not the
  // event's Id. This test reads the members and does not verify the signature.
  EXPECT_EQ(ref->Get_URI(), QStringLiteral("#NFe43180906929383000163550010000000261000010301"));
  EXPECT_EQ(ref->Get_DigestMethod()->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"));
  EXPECT_EQ(ref->Get_DigestValue(), QStringLiteral("Hwr3X8T6PR7EUzdSHZYeHpn14e4="));
  const ep::IXMLTransformsType t = ref->Get_Transforms();
  ASSERT_EQ(t->Count(), 2);
  EXPECT_EQ(t->Get_Transform(0)->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"));
  EXPECT_EQ(t->Get_Transform(1)->Get_Algorithm(), QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
  // Count here is the number of XPath items inside the transform, so it starts at zero and the
  // added expression becomes item 0.
  EXPECT_EQ(t->Get_Transform(0)->Count(), 0);
  t->Get_Transform(0)->Add(QStringLiteral("not(ancestor-or-self::ds:Signature)"));
  EXPECT_EQ(t->Get_Transform(0)->Get_XPath(0), QStringLiteral("not(ancestor-or-self::ds:Signature)"));
  // trecho keeps the marks, so both tags are removed before the comparison with the member's text.
  const QString valor = trecho(amostra, QStringLiteral("<SignatureValue>"), QStringLiteral("</SignatureValue>"))
                          .remove(QStringLiteral("<SignatureValue>"))
                          .remove(QStringLiteral("</SignatureValue>"));
  EXPECT_EQ(s->Get_SignatureValue()->Text(), valor);
  const QString certificado = trecho(amostra, QStringLiteral("<X509Certificate>"), QStringLiteral("</X509Certificate>"))
                                .remove(QStringLiteral("<X509Certificate>"))
                                .remove(QStringLiteral("</X509Certificate>"));
  EXPECT_EQ(s->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), certificado);
  // Unsigned: the signature reads empty.
  const auto sem = ep::LoadretEnvEvento(grava(resposta(retEvento(TRet{}))));
  // Each step down an absent branch still returns an object, so the chain can be read without null
  // checks and ends in empty text.
  EXPECT_EQ(sem->Get_retEvento()->Get_Item(0)->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_DigestValue(), QString());
  EXPECT_EQ(sem->Get_retEvento()->Get_Item(0)->Get_Signature()->Get_Id(), QString());
  EXPECT_EQ(sem->Get_retEvento()->Get_Item(0)->Get_Signature()->Get_SignatureValue()->Text(), QString());
}

TEST_F(BindingEPEC, RaizQueNaoEhARespostaNaoCarrega)
{
  // Name and namespace of the root must both match: the first two cases keep the name and change
  // or drop the namespace, the third keeps the namespace and changes the name.
  const struct {
    const char* caso;
    QString xml;
  } casos[] = {
    {"other namespace", resposta({}, QStringLiteral("http://www.portalfiscal.inf.br/cte"))},
    {"no namespace", QString(resposta({})).replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString())},
    {"another root", QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(falha([&] { ep::LoadretEnvEvento(grava(c.xml)); }), QStringLiteral("Interface not supported")) << c.caso;
  // Not well-formed: the parser's error.
  const QString ruim = falha([&] { ep::LoadretEnvEvento(grava(QStringLiteral("<retEnvEvento"))); });
  // The failure must differ from the refusal above, so that a broken file can be told from a
  // well-formed one of another kind.
  EXPECT_FALSE(ruim.isEmpty());
  EXPECT_NE(ruim, QStringLiteral("Interface not supported"));
}

} // namespace epecbindingteste
