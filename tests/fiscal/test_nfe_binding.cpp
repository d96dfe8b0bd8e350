// The XML bindings of the SEFAZ answers (lot sending, lot result, situation
// query, service status): the load functions telling the message types
// apart, the access rules of the binding (absent nodes created empty and
// appended last, lists, text rules, identity of the objects), the public
// samples and hand-made answers that first pass their schemas, the XML
// signature read from a signed protocol, and bad files refused with the
// parser's reason and line.
#include "UNFeTeste.h"
#include "UTabelaEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/nfe/binding/UretConsReciNFeXsd.h"
#include "fiscal/nfe/binding/UretConsSitNFeXsd.h"
#include "fiscal/nfe/binding/UretConsStatServXsd.h"
#include "fiscal/nfe/binding/UretEnviNFeXsd.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <type_traits>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// The fallback is relative, so it resolves against the directory the tests run from. It has to
// stay a string literal: the tests join it to the rest of a path by literal concatenation inside
// QStringLiteral, which a variable would not allow.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

namespace bnrec = retConsReciNFeXsd;
namespace bnenv = retEnviNFeXsd;
namespace bnsit = retConsSitNFeXsd;
namespace bnsta = retConsStatServXsd;

// Each family keeps its own classes, the signature ones included.
static_assert(!std::is_same_v<bnrec::TXMLSignatureType, bnenv::TXMLSignatureType>);
// These checks cost nothing at run time: if two families came to share a class, the file would no
// longer compile. Sharing would let an object of one answer pass where another family's object is
// expected.
static_assert(!std::is_same_v<bnrec::TXMLSignatureType, bnsit::TXMLSignatureType>);
static_assert(!std::is_same_v<bnrec::TXMLTProtNFe, bnenv::TXMLTProtNFe>);
static_assert(!std::is_same_v<bnsit::TXMLInfProt, bnenv::TXMLInfProt>);
// A common name is not enough to relate two families, and neither is inheritance: this one also
// rules out that one family's class derives from the other's.
static_assert(!std::is_base_of_v<bnrec::TXMLTransformType, bnenv::TXMLTransformType>);

// Elements the binding creates under an NF-e root are expected in this namespace. The builders
// below spell the same text out in their XML, so changing it here alone would break the
// replacements that search for it.
const QString kBnNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Signature elements belong to this namespace and not to that of the answer around them, also when
// the binding creates them empty.
const QString kBnDsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// A file that can't be opened marks the test as failed but does not stop it; the caller then gets
// an empty array. Comparisons of the bytes before and after a test rely on the raw content, so
// nothing is decoded here.
QByteArray bnLeArquivo(const QString& caminho)
{
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  return f.readAll();
}

// The path is taken relative to the external test data folder, with forward slashes and no leading
// one.
QByteArray bnLe(const QString& relativo)
{
  return bnLeArquivo(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/") + relativo);
}

// The text between `inicio` (included when `comMarcas`) and `fim`.
QString bnTrecho(const QString& texto, const QString& inicio, const QString& fim, bool comMarcas)
{
  // The search for the end starts at the start mark, so an earlier end mark is ignored. In
  // "<a>xy</a>" with the marks "<a>" and "</a>", a is 0 and b is 5: with marks the result is
  // mid(0, 9), the whole text, and without them mid(3, 2), "xy".
  const qsizetype a = texto.indexOf(inicio);
  const qsizetype b = texto.indexOf(fim, a);
  // A missing mark gives an empty string and no failure. When a is -1 the value of b means
  // nothing, which is why both are tested before either is used.
  if (a < 0 || b < 0) return {};
  return comMarcas ? texto.mid(a, b + fim.size() - a) : texto.mid(a + inicio.size(), b - a - inicio.size());
}

// The signature of the public NF-e sample, as it stands in the file.
QString bnAssinaturaAmostra()
{
  // The start mark leaves out the closing bracket so that the tag's attributes, the namespace
  // declaration among them, come along. The end mark keeps its bracket, and so does not stop at
  // the end tag of SignatureValue. The file is read again on each call.
  return bnTrecho(QString::fromUtf8(bnLe(QStringLiteral("nfe/nfe_layout4.xml"))), QStringLiteral("<Signature"),
                  QStringLiteral("</Signature>"), true);
}

// One protocol: the children of infProt in schema order, those left empty omitted.
struct TBnProt {
  // Left implicit on purpose of use: the tests write a protocol as {bnChave(1)} and a list as
  // {{bnChave(1)}, {bnChave(2)}}, which needs the conversion from a plain string.
  TBnProt(QString c = {}) : chave(std::move(c)) {}
  // A copy with one member changed.
  TBnProt com(QString TBnProt::*membro, const QString& valor) const
  {
    // Working on a copy lets calls be chained and leaves the source untouched, so one protocol can
    // serve as the base of several cases. The member pointer picks the field, as in
    // com(&TBnProt::cStat, "539").
    TBnProt p = *this;
    p.*membro = valor;
    return p;
  }
  // The defaults describe an authorised note without message or signature. An empty nProt, cMsg or
  // assinatura means that the part is left out of the XML, not that an empty element is written.
  QString chave, cStat = QStringLiteral("100"), xMotivo = QStringLiteral("Autorizado o uso da NF-e"),
                 nProt = QStringLiteral("135190000000001"), cMsg, xMsg, assinatura;
};

// The version of the protocol is separate from that of the answer around it, so a 3.10 answer
// needs it passed here too. Values go into the XML as they are: a text with "<" or "&" would have
// to be escaped by the caller.
QString bnProtNFe(const TBnProt& p, const QString& versao = QStringLiteral("4.00"))
{
  QString s = QStringLiteral("<protNFe versao=\"%1\"><infProt Id=\"ID%2\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                             "<chNFe>%3</chNFe><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto>")
                .arg(versao, p.chave, p.chave);
  // A rejected note has no protocol number. Leaving the element out, where an empty one could have
  // been written, is what lets the tests see how an absent element is read.
  if (!p.nProt.isEmpty()) s += QStringLiteral("<nProt>%1</nProt>").arg(p.nProt);
  s += QStringLiteral("<digVal>aWpBMlDjIlWUn2ALNSdwzLi2ntE=</digVal><cStat>%1</cStat><xMotivo>%2</xMotivo>").arg(p.cStat, p.xMotivo);
  // The pair hangs on cMsg alone: with cMsg empty, a value set in xMsg is dropped.
  if (!p.cMsg.isEmpty()) s += QStringLiteral("<cMsg>%1</cMsg><xMsg>%2</xMsg>").arg(p.cMsg, p.xMsg);
  // The signature is a sibling of infProt and follows it. It arrives as ready XML with its own
  // namespace declaration.
  return s + QStringLiteral("</infProt>") + p.assinatura + QStringLiteral("</protNFe>");
}

QString bnChave(int i)
{
  // The number is padded to 43 digits after a fixed zero, so the key has 44 digits: bnChave(7) is
  // 43 zeros and a 7, bnChave(50) is 42 zeros and 50. Different numbers give different keys, and
  // the tests tell the protocols apart by them.
  return QStringLiteral("0%1").arg(i, 43, 10, QLatin1Char('0'));
}

// The root gets seven elements before the first protocol and no white space between them, so the
// protocols start at child position 7. The insert tests count on that: an element added here, or a
// line break in the text, shifts their positions.
QString bnRetConsReci(const QString& cStat, const QList<TBnProt>& prots)
{
  QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                             "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>000000000012345</nRec><cStat>%1</cStat>"
                             "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto>")
                .arg(cStat);
  for (const TBnProt& p : prots) s += bnProtNFe(p);
  return s + QStringLiteral("</retConsReciNFe>");
}

// The receipt decides the kind of answer: with one, the status is 103 and infRec is written; with
// an empty one, the status is 104 and infRec is left out. The protocol is ready XML, and the
// version given here reaches the root only.
QString bnRetEnvi(const QString& versao, const QString& recibo, const QString& prot)
{
  QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"%1\"><tpAmb>2</tpAmb>"
                             "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>%2</cStat><xMotivo>Lote recebido</xMotivo>"
                             "<cUF>35</cUF><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto>")
                .arg(versao, recibo.isEmpty() ? QStringLiteral("104") : QStringLiteral("103"));
  if (!recibo.isEmpty()) s += QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(recibo);
  return s + prot + QStringLiteral("</retEnviNFe>");
}

// Tests derive their variants by replacing exact pieces of this text, such as the root tag with
// versao ahead of xmlns. Reordering the attributes would make a replacement find nothing and leave
// the variant equal to the original.
const QString kBnStatus = QStringLiteral(
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
  "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
  "<cUF>35</cUF><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto></retConsStatServ>");

// A processed event of the situation answer: the event signed, its answer not.
QString bnProcEvento(int seq, const QString& assinatura)
{
  // The same key as in bnRetConsSit, so the event belongs to the note of the answer that holds it.
  const QString chave = bnChave(7);
  // The number is used with two digits in the event's Id and bare elsewhere, where it completes a
  // fixed number of digits. For seq 2 the Id ends in "02", nProt is 135190000000102 and the
  // registration time 10:02:00. It must stay between 1 and 9, or the number and the time get a
  // digit too many.
  return QStringLiteral(
           "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110%1%2\"><cOrgao>35</cOrgao>"
           "<tpAmb>2</tpAmb><CNPJ>06929383000163</CNPJ><chNFe>%1</chNFe><dhEvento>2019-03-05T10:00:00-03:00</dhEvento>"
           "<tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
           "<descEvento>Carta de Correcao</descEvento><xCorrecao>Texto da correcao numero %3</xCorrecao></detEvento>"
           "</infEvento>%4</evento><retEvento versao=\"1.00\"><infEvento Id=\"ID13519000000010%3\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
           "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110110</tpEvento>"
           "<xEvento>Carta de Correcao</xEvento><nSeqEvento>%3</nSeqEvento><dhRegEvento>2019-03-05T10:0%3:00-03:00</dhRegEvento>"
           "<nProt>13519000000010%3</nProt></infEvento></retEvento></procEventoNFe>")
    .arg(chave, QStringLiteral("%1").arg(seq, 2, 10, QLatin1Char('0')), QString::number(seq), assinatura);
}

// Seven elements precede the content. With a protocol first, that one is at child position 7 and
// the first event at position 8, which the insert of the situation test uses.
QString bnRetConsSit(const QString& conteudo)
{
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                        "<cUF>35</cUF><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto><chNFe>%1</chNFe>%2</retConsSitNFe>")
    .arg(bnChave(7), conteudo);
}

// The names of the element children of the object's element, in order.
QStringList bnFilhos(const xb::TXMLNode& no)
{
  QStringList r;
  // Only direct children are walked, and text and comment nodes are skipped. libxml2 keeps the
  // name without its prefix, so n:cStat counts as cStat, and elements of the same name in
  // different namespaces look alike here.
  for (xmlNodePtr c = no.DOMNode()->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
  return r;
}

// The failure message of a call (empty when it does not fail).
QString bnFalha(const std::function<void()>& f) { return teste::nfeFalha(f); }

// Each test gets a fixture of its own and with it a fresh folder, removed with its files when the
// test ends. Files can therefore share short names such as r.xml between tests.
class BindingNFe : public ::testing::Test {
protected:
  QTemporaryDir pasta;

  QString grava(const QString& nome, const QByteArray& conteudo)
  {
    // Writing a name a second time replaces the former content. The file is closed when f goes out
    // of scope, so all bytes are on disk before the caller gets the path and hands it to a loader.
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
  // The hand-made answers declare UTF-8 or nothing, which XML also reads as UTF-8, so the text has
  // to be written in that encoding.
  QString grava(const QString& nome, const QString& conteudo) { return grava(nome, conteudo.toUtf8()); }

  // Writes the answer after checking it against its schema.
  QString gravaValido(const QString& nome, const QString& conteudo, const char* esquema)
  {
    // One array is both checked and written, so the loader reads exactly the bytes that passed the
    // schema.
    const QByteArray b = conteudo.toUtf8();
    // The text is parsed here with libxml2 directly, apart from the binding, so a fault in the
    // binding can't hide a bad sample. NONET keeps the parser from fetching anything.
    xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr) << nome.toStdString();
    QString erros;
    // A text that does not parse gives a null document; the left side of the condition then keeps
    // it away from the validator. The errors are filled in by the call before the failure message
    // is put together.
    EXPECT_TRUE(doc && teste::nfeValidaNoEsquema(doc, &erros, esquema)) << nome.toStdString() << ": " << erros.toStdString();
    // Freeing a null document does nothing, so the failed parse needs no branch of its own.
    xmlFreeDoc(doc);
    // The file is written even when the check failed, so the test runs on and reports what the
    // loader makes of it as well.
    return grava(nome, b);
  }

  // Which of the four loaders accept the file.
  QStringList aceitam(const QString& arquivo)
  {
    // A loader accepts a file when its call ends without a failure; the loaded object is dropped.
    // The names are added in the order of the calls below, and expected lists with more than one
    // name would have to follow it.
    QStringList r;
    if (bnFalha([&] { bnrec::LoadretConsReciNFe(arquivo); }).isEmpty()) r << QStringLiteral("retConsReciNFe");
    if (bnFalha([&] { bnenv::LoadretEnviNFe(arquivo); }).isEmpty()) r << QStringLiteral("retEnviNFe");
    if (bnFalha([&] { bnsit::LoadretConsSitNFe(arquivo); }).isEmpty()) r << QStringLiteral("retConsSitNFe");
    if (bnFalha([&] { bnsta::LoadretConsStatServ(arquivo); }).isEmpty()) r << QStringLiteral("retConsStatServ");
    return r;
  }
};

// ------------------------------------------------------------ root binding

TEST_F(BindingNFe, CadaCarregadorAceitaSoASuaRaizNoNamespaceDaNFe)
{
  // An answer processed at once: no receipt, one protocol. It serves as the accepted case, as the
  // base of the case without namespace, and as the wrong root for the lot-result loader at the
  // end.
  const QString envi = bnRetEnvi(QStringLiteral("4.00"), {}, bnProtNFe({bnChave(1)}));
  // The default namespace becomes one bound to the prefix n. From then on an element without the
  // prefix is in no namespace at all, so every tag of the text has to be rewritten, start and end
  // alike.
  QString prefixado = kBnStatus;
  prefixado.replace(QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns="), QStringLiteral("<n:retConsStatServ versao=\"4.00\" xmlns:n="))
    .replace(QStringLiteral("</retConsStatServ>"), QStringLiteral("</n:retConsStatServ>"));
  // The names are all the children of the status answer. One left out would still load but would
  // not be found as a child in the root's namespace.
  for (const char* t : {"tpAmb", "verAplic", "cStat", "xMotivo", "cUF", "dhRecbto"})
    prefixado.replace(QStringLiteral("<%1>").arg(QLatin1String(t)), QStringLiteral("<n:%1>").arg(QLatin1String(t)))
      .replace(QStringLiteral("</%1>").arg(QLatin1String(t)), QStringLiteral("</n:%1>").arg(QLatin1String(t)));
  // Only the namespace text changes, not the element names, which XML compares with their letter
  // case.
  QString maiusculas = kBnStatus;
  maiusculas.replace(kBnNs, QStringLiteral("HTTP://www.PortalFiscal.inf.br/NFe"));
  // The text is taken by value, so the answers passed in keep their namespace. The leading space
  // goes too, which leaves a normal start tag.
  const auto semNs = [](QString xml) {
    return xml.replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString());
  };
  // The address differs from the NF-e one in its last part only, so a comparison of the beginning
  // alone would let it through.
  QString outroNs = kBnStatus;
  outroNs.replace(kBnNs, QStringLiteral("http://www.portalfiscal.inf.br/cte"));

  // Each row is offered to all four loaders, not just to the one it is meant for, so a loader that
  // takes too much is noticed as well as one that refuses its own answer.
  const struct {
    const char* caso;
    QString xml;
    QStringList aceitos;
  } casos[] = {
    {"lot-sending answer", envi, {QStringLiteral("retEnviNFe")}},
    {"lot result", bnRetConsReci(QStringLiteral("105"), {}), {QStringLiteral("retConsReciNFe")}},
    {"situation answer", bnRetConsSit({}), {QStringLiteral("retConsSitNFe")}},
    {"status answer", kBnStatus, {QStringLiteral("retConsStatServ")}},
    {"prefix bound to the NF-e namespace", prefixado, {QStringLiteral("retConsStatServ")}},
    {"namespace in other letter case", maiusculas, {QStringLiteral("retConsStatServ")}},
    {"lot-sending answer without namespace", semNs(envi), {}},
    {"lot result without namespace", semNs(bnRetConsReci(QStringLiteral("104"), {{bnChave(1)}})), {}},
    {"situation answer without namespace", semNs(bnRetConsSit(bnProtNFe({bnChave(7)}))), {}},
    {"status answer without namespace", semNs(kBnStatus), {}},
    {"root of another namespace", outroNs, {}},
  };
  // Every case reuses r.xml. That works because the loaders are done with the file before the next
  // round overwrites it.
  for (const auto& c : casos) EXPECT_EQ(aceitam(grava(QStringLiteral("r.xml"), c.xml)), c.aceitos) << c.caso;

  // A prefixed root reads its prefixed children.
  const auto st = bnsta::LoadretConsStatServ(grava(QStringLiteral("p.xml"), prefixado));
  // The values are read by plain names although the file has prefixes: children are found by
  // namespace and local name.
  EXPECT_EQ(st->Get_cStat(), QStringLiteral("107"));
  EXPECT_EQ(st->Get_dhRecbto(), QStringLiteral("2019-03-05T10:20:30-03:00"));
  // The node name keeps the prefix, unlike the names bnFilhos gives.
  EXPECT_EQ(st->NodeName(), QStringLiteral("n:retConsStatServ"));
  // Other letter case: the children are found in the root's own namespace.
  EXPECT_EQ(bnsta::LoadretConsStatServ(grava(QStringLiteral("m.xml"), maiusculas))->Get_xMotivo(),
            QStringLiteral("Servico em Operacao"));
  // The message names the root it found.
  EXPECT_TRUE(bnFalha([&] { bnrec::LoadretConsReciNFe(grava(QStringLiteral("e.xml"), envi)); }).contains(QStringLiteral("retEnviNFe")));
}

TEST_F(BindingNFe, ArquivoAusenteVazioOuMalFormadoFalhaComMotivoELinha)
{
  const struct {
    const char* caso;
    QString arquivo;
    QString linha;
  } casos[] = {
    {"missing file", pasta.filePath(QStringLiteral("nao_existe.xml")), QStringLiteral("Line: 0")},
    {"empty sample", QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/retConsStatServ.xml"), QStringLiteral("Line: ")},
    {"unclosed element on line 3",
     grava(QStringLiteral("m.xml"), QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<cStat>107\n</retConsStatServ>\n")),
     QStringLiteral("Line: 3")},
    {"text only", grava(QStringLiteral("t.xml"), QStringLiteral("cStat 107")), QStringLiteral("Line: 1")},
    {"a DOCTYPE with an entity",
     grava(QStringLiteral("d.xml"), QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                                                   "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>&e;</cStat></retConsStatServ>")),
     QStringLiteral("Line: 2")},
  };
  for (const auto& c : casos) {
    const QString msg = bnFalha([&] { bnsta::LoadretConsStatServ(c.arquivo); });
    // The reason's wording is left open here and only the line is compared, since the parser
    // supplies the text.
    EXPECT_TRUE(msg.contains(c.linha)) << c.caso << ": " << msg.toStdString();
    // A position above 0 proves that some text stands before the line number: at 0 the message
    // would begin with the line break, and -1 would mean that it has no line part.
    EXPECT_GT(msg.indexOf(QStringLiteral("\nLine: ")), 0) << c.caso << ": the reason comes first";
    EXPECT_EQ(aceitam(c.arquivo), QStringList()) << c.caso;
  }
  // The index ties this check to the order of the table: the empty sample must stay the second
  // row.
  EXPECT_TRUE(bnFalha([&] { bnsta::LoadretConsStatServ(casos[1].arquivo); }).contains(QStringLiteral("empty"), Qt::CaseInsensitive));
}

TEST_F(BindingNFe, ArquivoAlemDoLimiteEhRecusadoEUmLoteDeCinquentaNotasAssinadasPassa)
{
  // A real signature in each of the 50 protocols makes the lot as large as a full signed answer,
  // and it still has to load. The same signature is repeated, since the binding only reads it.
  QList<TBnProt> prots;
  for (int i = 0; i < 50; ++i) prots << TBnProt(bnChave(i)).com(&TBnProt::assinatura, bnAssinaturaAmostra());
  const QString lote = bnRetConsReci(QStringLiteral("104"), prots);
  // The schema check comes first, so the 50 signed protocols are known to be a valid answer before
  // the loader is tried on them.
  EXPECT_EQ(bnrec::LoadretConsReciNFe(gravaValido(QStringLiteral("l.xml"), lote, "retConsReciNFe_v4.00.xsd"))->Get_protNFe()->Count(), 50);

  // The text alone has as many bytes as the limit, and the tags around it push the file over. The
  // XML is otherwise well formed, so a refusal can come only from its size, which the word
  // searched for in the message confirms.
  QByteArray enorme = "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"><xObs>";
  enorme += QByteArray(int(xb::kTamanhoMaximoXml), 'a');
  enorme += "</xObs></retConsStatServ>";
  EXPECT_TRUE(bnFalha([&] { bnsta::LoadretConsStatServ(grava(QStringLiteral("g.xml"), enorme)); }).contains(QStringLiteral("limite")));
}

// ------------------------------------------------------------ access rules

TEST_F(BindingNFe, ElementoAusenteLidoEhCriadoVazioNoFimEListasSaoAsMesmas)
{
  const QString arq = gravaValido(QStringLiteral("r.xml"), bnRetConsReci(QStringLiteral("104"), {{bnChave(1)}, {bnChave(2)}}),
                                  "retConsReciNFe_v4.00.xsd");
  // The bytes are kept to prove at the end that reading and changing the object leave the file
  // alone.
  const QByteArray antes = bnLeArquivo(arq);
  const auto r = bnrec::LoadretConsReciNFe(arq);
  // Reading is not passive here: the getter finds no cMsg, makes one, and gives its empty text.
  // Code that serialises the object after reading it will see the extra element.
  EXPECT_EQ(r->Get_cMsg(), QString());
  QStringList filhos = bnFilhos(*r);
  // The new element goes after the two protocols, not to its place in the schema order. An object
  // changed by reading may therefore no longer fit its schema.
  EXPECT_EQ(filhos.last(), QStringLiteral("cMsg"));
  EXPECT_EQ(filhos.count(QStringLiteral("cMsg")), 1);
  EXPECT_EQ(r->Get_cMsg(), QString()); // found now, not created again
  EXPECT_EQ(bnFilhos(*r).size(), filhos.size());
  // A created child takes the namespace of its parent, which is what lets the second read find it.
  EXPECT_EQ(r->ChildNode(QStringLiteral("cMsg"))->NamespaceURI(), kBnNs);

  // The list is one object, and each item one object too.
  EXPECT_EQ(r->Get_protNFe().get(), r->Get_protNFe().get());
  // Both results are alive while the addresses are compared, so a wrapper made anew on each call
  // would show up as a second address.
  EXPECT_EQ(r->Get_protNFe()->Get_Item(1).get(), r->Get_protNFe()->Get_Item(1).get());
  EXPECT_EQ(r->Get_protNFe()->Get_Item(0)->Get_infProt().get(), r->Get_protNFe()->Get_Item(0)->Get_infProt().get());

  // An empty attribute stays in place; an absent one reads empty and is created.
  r->Set_versao(QString());
  // The attribute is set to empty and not taken out. The namespace declaration comes first in the
  // written tag, ahead of the attributes.
  EXPECT_TRUE(r->XML().startsWith(QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"\">")))
    << r->XML().left(120).toStdString();
  EXPECT_EQ(r->Get_versao(), QString());
  // Two levels are created by this one read: the protocol is unsigned, so the Signature is made
  // first and then its Id.
  EXPECT_EQ(r->Get_protNFe()->Get_Item(0)->Get_Signature()->Get_Id(), QString());
  EXPECT_TRUE(r->Get_protNFe()->Get_Item(0)->Get_Signature()->XML().contains(QStringLiteral("Id=\"\"")));

  // Writing through the binding: the text replaced, a new text child made.
  r->Set_xMotivo(QStringLiteral("Lote <processado> & lido"));
  // The text is given and read back as plain characters; escaping for the file format is not the
  // caller's task.
  EXPECT_EQ(r->Get_xMotivo(), QStringLiteral("Lote <processado> & lido"));
  r->Set_xMsg(QStringLiteral("Mensagem"));
  // The set of an absent element creates it at the end too, here behind the cMsg that an earlier
  // read left there.
  EXPECT_EQ(bnFilhos(*r).last(), QStringLiteral("xMsg"));

  // Nothing of that reaches the file.
  EXPECT_EQ(bnLeArquivo(arq), antes);
}

TEST_F(BindingNFe, TextosCurtosDoArquivoSaoReescritosEApagadosComoOsDemais)
{
  // Short and long texts read from the file, written over with shorter,
  // longer and empty ones, their elements taken out and new ones added.
  const auto r = bnrec::LoadretConsReciNFe(
    grava(QStringLiteral("r.xml"), bnRetConsReci(QStringLiteral("104"), {{bnChave(1)}, {bnChave(2)}, {bnChave(3)}})));
  // libxml2 can keep a short text inside its node instead of in a string of its own, so replacing
  // or freeing it takes another path than for a long one. The values below are chosen to cross
  // between the two, in both directions.
  EXPECT_EQ(r->Get_cStat(), QStringLiteral("104"));
  EXPECT_EQ(r->Get_nRec(), QStringLiteral("000000000012345"));
  r->Set_cStat(QStringLiteral("105"));
  r->Set_cUF(QStringLiteral("Estado de São Paulo, na capital"));
  r->Set_nRec(QStringLiteral("1"));
  r->Set_xMotivo(QStringLiteral("ok"));
  // An emptied element stays in place, which is why the tpAmb set again further down still comes
  // first in the written XML.
  r->Set_tpAmb(QString());
  EXPECT_EQ(r->Get_cStat(), QStringLiteral("105"));
  EXPECT_EQ(r->Get_cUF(), QStringLiteral("Estado de São Paulo, na capital"));
  EXPECT_EQ(r->Get_nRec(), QStringLiteral("1"));
  EXPECT_EQ(r->Get_tpAmb(), QString());
  // The second round overwrites texts that the binding itself set, no longer those the parser
  // made.
  r->Set_cUF(QStringLiteral("35"));
  r->Set_tpAmb(QStringLiteral("1"));

  const auto prots = r->Get_protNFe();
  const auto inf = prots->Get_Item(0)->Get_infProt();
  // The new value is built from the old one, giving "100 (uso autorizado)". The text read has to
  // be a copy that survives the change of its element.
  inf->Set_cStat(inf->Get_cStat() + QStringLiteral(" (uso autorizado)"));
  // Positions close up after a delete: the third protocol moves from index 2 to index 1.
  prots->Delete(1);
  ASSERT_EQ(prots->Count(), 2);
  EXPECT_EQ(prots->Get_Item(1)->Get_infProt()->Get_chNFe(), bnChave(3));
  // The new item is empty, so Get_infProt creates its infProt and the set creates cStat inside.
  // The item takes index 2, behind the two left.
  prots->Add()->Get_infProt()->Set_cStat(QStringLiteral("100"));

  const QString xml = r->XML();
  // Overwritten elements keep their places, so the header still runs in its original order, with
  // the last value set in each.
  EXPECT_TRUE(xml.contains(QStringLiteral("<tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>1</nRec>"
                                          "<cStat>105</cStat><xMotivo>ok</xMotivo><cUF>35</cUF>")))
    << xml.left(400).toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>100 (uso autorizado)</cStat>")));
  // The key stood both in the Id and in chNFe, so its absence shows that the whole deleted element
  // has left the document.
  EXPECT_FALSE(xml.contains(bnChave(2)));
  EXPECT_EQ(prots->Get_Item(2)->Get_infProt()->Get_cStat(), QStringLiteral("100"));
  prots->Clear();
  EXPECT_EQ(prots->Count(), 0);
  // Clear takes the elements out of the document as well; it does not just empty the list object.
  EXPECT_EQ(bnFilhos(*r).count(QStringLiteral("protNFe")), 0);
}

TEST_F(BindingNFe, ItensDaListaEntreOutrosFilhosEForaDosLimites)
{
  // Three protocols leave two gaps, each filled with an element and a comment. The root's child
  // positions become: 0 to 6 the header, 7 the first protocol, 8 and 9 the first gap, 10 the
  // second protocol, 11 and 12 the second gap, 13 the third.
  QString xml = bnRetConsReci(QStringLiteral("104"), {{bnChave(1)}, {bnChave(2)}, {bnChave(3)}});
  // Other children and a comment between the items.
  xml.replace(QStringLiteral("</protNFe><protNFe"), QStringLiteral("</protNFe><outro>x</outro><!-- c --><protNFe"));
  const auto r = bnrec::LoadretConsReciNFe(grava(QStringLiteral("r.xml"), xml));
  const auto lista = r->Get_protNFe();
  ASSERT_EQ(lista->Count(), 3);
  // Item indexes count the protocols only, whatever stands between them.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lista->Get_Item(i)->Get_infProt()->Get_chNFe(), bnChave(i + 1));
  // One index below the range, the first one past it, and one far past it: each fails with the
  // index in the message, and no item is created as would happen with an absent element.
  for (int i : {-1, 3, 50})
    EXPECT_EQ(bnFalha([&] { lista->Get_Item(i); }), QStringLiteral("List index out of bounds (%1)").arg(i));

  // Insert positions count every child node of the root, comments included:
  // the 11th node is the second protocol.
  const auto entre = lista->Insert(10);
  // Two ways of counting meet here: child position 10 in the document is item index 1 in the list.
  EXPECT_EQ(lista->Get_Item(1).get(), entre.get());
  EXPECT_EQ(lista->Get_Item(2)->Get_infProt()->Get_chNFe(), bnChave(2));
  // After the insert the root has 15 child nodes, so 16 lies beyond its end.
  EXPECT_EQ(bnFalha([&] { lista->Insert(16); }), QStringLiteral("List index out of bounds (16)"));
  // The returned 1 is the item index the element had, not its child position 10.
  EXPECT_EQ(lista->Remove(entre), 1);
  // The count is back to three, so the refused insert left nothing behind either.
  ASSERT_EQ(lista->Count(), 3);

  // Added and inserted items are items; they are made in the root's namespace.
  lista->Add()->Set_versao(QStringLiteral("4.00"));
  EXPECT_EQ(lista->Count(), 4);
  // The item added last is number 3 by index, and it got the root's namespace, without which the
  // list would not take it for one of its own.
  EXPECT_EQ(lista->Get_Item(3)->NamespaceURI(), kBnNs);
  const auto novo = lista->Insert(7); // before the 8th child node: the first protNFe
  EXPECT_EQ(lista->Get_Item(0).get(), novo.get());
  EXPECT_EQ(lista->Get_Item(1)->Get_infProt()->Get_chNFe(), bnChave(1));
  // Item 0 is the protocol just inserted; the added one moves back from index 4 to index 3, where
  // the next call finds it.
  lista->Delete(0);
  EXPECT_EQ(lista->Remove(lista->Nodes(3)), 3);
  EXPECT_EQ(lista->Count(), 3);
  EXPECT_EQ(novo->Get_versao(), QString()); // a handle to a removed item stays valid
  lista->Clear();
  EXPECT_EQ(lista->Count(), 0);
  // Clearing removed the protocols only: the two other elements between them are still there.
  EXPECT_EQ(bnFilhos(*r).count(QStringLiteral("outro")), 2);

  // An insert position counts every child node of the host, the comment too.
  const auto r2 = bnrec::LoadretConsReciNFe(grava(QStringLiteral("r2.xml"), xml));
  // This counts the nodes ahead of the first comment: seven of the header, the first protocol and
  // one other element, which makes 9. The second load is needed because the first document has
  // lost its protocols.
  int posComentario = 0;
  xmlNodePtr comentario = r2->DOMNode()->children;
  while (comentario && comentario->type != XML_COMMENT_NODE) comentario = comentario->next, ++posComentario;
  // Stops the test here if no comment was found, as the checks below compare against that node.
  ASSERT_NE(comentario, nullptr);
  const auto antesDoComentario = r2->Get_protNFe()->Insert(posComentario);
  // The neighbour is compared at the level of libxml2: the new element has to stand directly in
  // front of the comment, with nothing between them.
  EXPECT_EQ(antesDoComentario->DOMNode()->next, comentario);
  EXPECT_EQ(r2->Get_protNFe()->Get_Item(1).get(), antesDoComentario.get());
  EXPECT_EQ(r2->Get_protNFe()->Count(), 4);
}

// A plain binding class that registers its children by hand.
class TBnNoRegistra : public xb::TXMLNode {
public:
  using xb::TXMLNode::TXMLNode;
  // The null namespace means that the registration names only the tag and the factory.
  void registra(const char* tag, xb::TFabricaNo f) { RegisterChildNode(tag, nullptr, f); }
  // Hands back a plain pointer to the base type, so that a test can ask with dynamic_cast which
  // factory made the child.
  xb::TXMLNode* filho(const char* nome) { return filhoPorNome(nome, nullptr); }
};
// This class and the next add nothing. They differ only in type, which is enough to see which
// registration was used.
class TBnFilhoA : public xb::TXMLNode {
public:
  using xb::TXMLNode::TXMLNode;
};
class TBnFilhoB : public xb::TXMLNode {
public:
  using xb::TXMLNode::TXMLNode;
};

TEST_F(BindingNFe, NoSemNamespaceAceitaQualquerUmESegundoRegistroSubstituiOPrimeiro)
{
  // The child a is in a namespace of its own, while b, c and the root are in none.
  const QString arq = grava(QStringLiteral("s.xml"), QStringLiteral("<raiz><a xmlns=\"urn:outro\">1</a><b>2</b><c>3</c></raiz>"));
  const auto r = xb::carregaRaiz<TBnNoRegistra>(arq, "raiz", "");
  // The root has no namespace: a child of any namespace is found, not created.
  EXPECT_EQ(r->ChildNode(QStringLiteral("a"))->Text(), QStringLiteral("1"));
  // Still three elements after the read: had the lookup refused the foreign namespace, a second a
  // would now stand at the end.
  EXPECT_EQ(bnFilhos(*r), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

  // The second registration of a tag replaces the first.
  r->registra("c", &xb::fabrica<TBnFilhoA>);
  // Both registrations come before the child c is first asked for by name, so the later one
  // decides alone.
  r->registra("c", &xb::fabrica<TBnFilhoB>);
  EXPECT_NE(dynamic_cast<TBnFilhoB*>(r->filho("c")), nullptr);
  // A registration after the children were wrapped: they are wrapped again.
  r->registra("c", &xb::fabrica<TBnFilhoA>);
  r->registra("b", &xb::fabrica<TBnFilhoB>);
  // The child c was already handed out as a TBnFilhoB. Registering again has to discard that
  // wrapper, so a plain pointer obtained earlier must not be kept across a registration.
  EXPECT_NE(dynamic_cast<TBnFilhoA*>(r->filho("c")), nullptr);
  EXPECT_NE(dynamic_cast<TBnFilhoB*>(r->filho("b")), nullptr);
  // Wrapping again changes the object only; the element and its text remain.
  EXPECT_EQ(r->filho("b")->Text(), QStringLiteral("2"));

  // A root in the NF-e namespace still finds only children of its own.
  const auto n = bnsta::LoadretConsStatServ(grava(QStringLiteral("n.xml"),
    QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat xmlns=\"urn:outro\">107</cStat></retConsStatServ>")));
  // The cStat in the file belongs to another namespace, so its 107 is not read. The getter creates
  // a cStat of its own, and two elements with that local name now stand side by side.
  EXPECT_EQ(n->Get_cStat(), QString());
  EXPECT_EQ(bnFilhos(*n).count(QStringLiteral("cStat")), 2);
}

TEST_F(BindingNFe, TextoDeElementoComElementosFalha)
{
  // The answer is valid at first; the replacement puts an element inside a text element, so the
  // plain grava is used.
  QString xml = bnRetEnvi(QStringLiteral("4.00"), {}, bnProtNFe({bnChave(1)}));
  xml.replace(QStringLiteral("<xMotivo>Lote recebido</xMotivo>"), QStringLiteral("<xMotivo>Lote <b>recebido</b></xMotivo>"));
  const auto r = bnenv::LoadretEnviNFe(grava(QStringLiteral("r.xml"), xml));
  const QString esperado = QStringLiteral("Element does not contain a single text node");
  EXPECT_EQ(bnFalha([&] { r->Get_xMotivo(); }), esperado);
  // Writing fails like reading, so a set does not silently throw away the nested element.
  EXPECT_EQ(bnFalha([&] { r->Set_xMotivo(QStringLiteral("x")); }), esperado);
  // The same rule seen through the general access: protNFe holds infProt, and so has no text of
  // its own to give.
  EXPECT_EQ(bnFalha([&] { r->ChildNode(QStringLiteral("protNFe"))->Text(); }), esperado);
  // An empty result means that the call went through: the typed access walks down to the leaf,
  // where there is a single text.
  EXPECT_EQ(bnFalha([&] { r->Get_protNFe()->Get_infProt()->Get_cStat(); }), QString());
  // CDATA is text.
  xml.replace(QStringLiteral("<xMotivo>Lote <b>recebido</b></xMotivo>"), QStringLiteral("<xMotivo><![CDATA[Lote <recebido>]]></xMotivo>"));
  // The characters in the section come out as written, with no unescaping on top.
  EXPECT_EQ(bnenv::LoadretEnviNFe(grava(QStringLiteral("c.xml"), xml))->Get_xMotivo(), QStringLiteral("Lote <recebido>"));
}

TEST_F(BindingNFe, ObjetosAlcancadosValemEnquantoSeguradosSemARaiz)
{
  // Declared outside the block so that they outlive the root object, whose only holder r ends with
  // the block.
  bnrec::IXMLInfProt inf;
  bnrec::IXMLTProtNFeList lista;
  {
    const auto r = bnrec::LoadretConsReciNFe(
      grava(QStringLiteral("r.xml"), bnRetConsReci(QStringLiteral("104"), {{bnChave(1)}, {bnChave(2)}})));
    lista = r->Get_protNFe();
    inf = lista->Get_Item(1)->Get_infProt();
  }
  // The objects keep the document behind them alive: both the text and the count are fetched only
  // now, after the root handle is gone.
  EXPECT_EQ(inf->Get_chNFe(), bnChave(2));
  EXPECT_EQ(lista->Count(), 2);
}

// ------------------------------------------------------------ public samples

TEST_F(BindingNFe, AmostrasPublicas)
{
  // The envelope contains a retEnviNFe further down, yet the loaders look at the root element only
  // and refuse it.
  const QString envelope = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml");
  EXPECT_EQ(aceitam(envelope), QStringList()) << "a SOAP envelope is no answer";
  EXPECT_EQ(aceitam(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/amostras/exemplo_xml_status.xml")), QStringList())
    << "a status request is no answer";

  // The answer as the companion writes it: the retEnviNFe element alone.
  const QString texto = QString::fromUtf8(bnLe(QStringLiteral("nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml")));
  // The element is cut out with its own start tag, so its namespace declaration comes along. The
  // XML declaration is put in front to make a document of it, which then has to pass the schema.
  const QString so = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                     bnTrecho(texto, QStringLiteral("<retEnviNFe"), QStringLiteral("</retEnviNFe>"), true);
  const QString arq = gravaValido(QStringLiteral("retEnviNFe.xml"), so, "retEnviNFe_v4.00.xsd");
  EXPECT_EQ(aceitam(arq), QStringList{QStringLiteral("retEnviNFe")});

  // The values below are compared with the public sample itself, so they change only if that file
  // does.
  const auto r = bnenv::LoadretEnviNFe(arq);
  EXPECT_EQ(r->Get_versao(), QStringLiteral("4.00"));
  EXPECT_EQ(r->Get_cStat(), QStringLiteral("104"));
  EXPECT_EQ(r->Get_xMotivo(), QStringLiteral("Lote processado"));
  EXPECT_EQ(r->Get_dhRecbto(), QStringLiteral("2021-11-11T19:02:28-03:00"));
  const auto inf = r->Get_protNFe()->Get_infProt();
  EXPECT_EQ(inf->Get_cStat(), QStringLiteral("100"));
  EXPECT_EQ(inf->Get_nProt(), QStringLiteral("143210000624926"));
  EXPECT_EQ(inf->Get_chNFe(), QStringLiteral("43211105730928000145650010000002401717268120"));
  EXPECT_EQ(inf->Get_digVal(), QStringLiteral("aWpBMlDjIlWUn2ALNSdwzLi2ntE="));
  // Creates an empty cMsg inside infProt, not under the root, so it does not disturb the check of
  // the root's last child below.
  EXPECT_EQ(inf->Get_cMsg(), QString());
  // The lot was processed at once: no receipt, read as an empty object appended last.
  EXPECT_EQ(r->Get_infRec()->Get_nRec(), QString());
  EXPECT_EQ(r->Get_infRec()->Get_tMed(), QString());
  EXPECT_EQ(bnFilhos(*r).last(), QStringLiteral("infRec"));
}

// ------------------------------------------------------------ lot result

TEST_F(BindingNFe, ResultadoDoLote)
{
  // A rejection differs from the default protocol in three ways: another status and reason, no
  // protocol number, and the message pair present. The empty nProt removes the element from the
  // XML.
  const TBnProt rejeitado = TBnProt(bnChave(3))
                           .com(&TBnProt::cStat, QStringLiteral("539"))
                           .com(&TBnProt::xMotivo, QStringLiteral("Rejeicao: Duplicidade de NF-e"))
                           .com(&TBnProt::nProt, QString())
                           .com(&TBnProt::cMsg, QStringLiteral("1"))
                           .com(&TBnProt::xMsg, QStringLiteral("Mensagem da SEFAZ"));
  // The expected values are taken from the same protocols that build the XML, so a new row needs
  // no second list.
  const struct {
    const char* caso;
    QString cStat;
    QList<TBnProt> prots;
  } casos[] = {
    {"three protocols", QStringLiteral("104"), {{bnChave(1)}, {bnChave(2)}, rejeitado}},
    {"lot in processing", QStringLiteral("105"), {}},
  };
  for (const auto& c : casos) {
    const auto r = bnrec::LoadretConsReciNFe(gravaValido(QStringLiteral("r.xml"), bnRetConsReci(c.cStat, c.prots), "retConsReciNFe_v4.00.xsd"));
    EXPECT_EQ(r->Get_versao(), QStringLiteral("4.00")) << c.caso;
    EXPECT_EQ(r->Get_cStat(), c.cStat) << c.caso;
    EXPECT_EQ(r->Get_nRec(), QStringLiteral("000000000012345")) << c.caso;
    EXPECT_EQ(r->Get_dhRecbto(), QStringLiteral("2019-03-05T10:20:30-03:00")) << c.caso;
    // An ASSERT, since the loop below indexes the list by the expected size and would fail on each
    // missing item.
    ASSERT_EQ(r->Get_protNFe()->Count(), c.prots.size()) << c.caso;
    for (int i = 0; i < c.prots.size(); ++i) {
      const auto p = r->Get_protNFe()->Get_Item(i);
      const auto inf = p->Get_infProt();
      EXPECT_EQ(p->Get_versao(), QStringLiteral("4.00"));
      EXPECT_EQ(inf->Get_chNFe(), c.prots[i].chave) << c.caso << i;
      EXPECT_EQ(inf->Get_cStat(), c.prots[i].cStat) << c.caso << i;
      EXPECT_EQ(inf->Get_xMotivo(), c.prots[i].xMotivo) << c.caso << i;
      // Absent and empty are the same to the reader: for the rejected note nProt is missing from
      // the file, and the expected value is the empty string of the protocol. The same holds for
      // cMsg and xMsg of the other two.
      EXPECT_EQ(inf->Get_nProt(), c.prots[i].nProt) << c.caso << i;
      EXPECT_EQ(inf->Get_cMsg(), c.prots[i].cMsg) << c.caso << i;
      EXPECT_EQ(inf->Get_xMsg(), c.prots[i].xMsg) << c.caso << i;
    }
    // Without protocols the list object still exists, with no items; asking for the first one
    // fails instead of creating it.
    if (c.prots.isEmpty()) {
      EXPECT_EQ(bnFalha([&] { r->Get_protNFe()->Get_Item(0); }), QStringLiteral("List index out of bounds (0)"));
    }
  }
}

TEST_F(BindingNFe, ResultadoComMaisProtocolosQueOEsquemaPermite)
{
  QList<TBnProt> prots;
  // Thirteen fixed digits and a two-digit number make the 15 digits of a protocol number: for i =
  // 7 it is 135000000000007. A three-digit i would make it too long.
  for (int i = 0; i < 50; ++i) prots << TBnProt(bnChave(i)).com(&TBnProt::nProt, QStringLiteral("1350000000000%1").arg(i, 2, 10, QLatin1Char('0')));
  // Written only for its schema check, so the path is not used: it proves that 50 protocols are
  // allowed and that the built texts are valid.
  gravaValido(QStringLiteral("50.xml"), bnRetConsReci(QStringLiteral("104"), prots), "retConsReciNFe_v4.00.xsd");
  prots << TBnProt(bnChave(50)).com(&TBnProt::nProt, QStringLiteral("135000000000050"));
  // One protocol more is written without the check. The loader does not validate against the
  // schema, so nothing is cut off or refused. The root object is gone after this statement, and
  // the list alone keeps the document.
  const auto lista = bnrec::LoadretConsReciNFe(grava(QStringLiteral("51.xml"), bnRetConsReci(QStringLiteral("104"), prots)))->Get_protNFe();
  ASSERT_EQ(lista->Count(), 51);
  for (int i = 0; i < 51; ++i) EXPECT_EQ(lista->Get_Item(i)->Get_infProt()->Get_nProt(), prots[i].nProt);
}

// ------------------------------------------------------------ lot sending

TEST_F(BindingNFe, RetornoDoEnvioNasVersoesEComRecibo)
{
  // Its own number and a message pair, so that a value read by mistake from a default would be
  // noticed.
  const TBnProt p = TBnProt(bnChave(9))
                    .com(&TBnProt::nProt, QStringLiteral("035190000000009"))
                    .com(&TBnProt::cMsg, QStringLiteral("12"))
                    .com(&TBnProt::xMsg, QStringLiteral("Aviso"));
  // The 3.10 layout has no message pair in the protocol, so the schema check of that row needs it
  // removed.
  const TBnProt antigo = p.com(&TBnProt::cMsg, QString()).com(&TBnProt::xMsg, QString());
  // An empty nRec marks a lot processed at once, and the loop takes its expectations from it:
  // either the protocol has values and the receipt is empty, or the other way round.
  const struct {
    const char* caso;
    QString xml;
    const char* esquema;
    QString nRec, cMsg;
  } casos[] = {
    {"4.00, processed at once", bnRetEnvi(QStringLiteral("4.00"), {}, bnProtNFe(p)), "retEnviNFe_v4.00.xsd", {}, QStringLiteral("12")},
    {"3.10, processed at once", bnRetEnvi(QStringLiteral("3.10"), {}, bnProtNFe(antigo, QStringLiteral("3.10"))), "retEnviNFe_v3.10.xsd", {}, {}},
    {"4.00, receipt", bnRetEnvi(QStringLiteral("4.00"), QStringLiteral("001234567890123"), {}), "retEnviNFe_v4.00.xsd",
     QStringLiteral("001234567890123"), {}},
  };
  for (const auto& c : casos) {
    const auto r = bnenv::LoadretEnviNFe(gravaValido(QStringLiteral("r.xml"), c.xml, c.esquema));
    EXPECT_EQ(r->Get_dhRecbto(), QStringLiteral("2019-03-05T10:20:30-03:00")) << c.caso;
    // With no receipt in the file this read creates infRec and a nRec in it, both empty, instead
    // of failing.
    EXPECT_EQ(r->Get_infRec()->Get_nRec(), c.nRec) << c.caso;
    const auto inf = r->Get_protNFe()->Get_infProt();
    EXPECT_EQ(inf->Get_nProt(), c.nRec.isEmpty() ? p.nProt : QString()) << c.caso;
    EXPECT_EQ(inf->Get_chNFe(), c.nRec.isEmpty() ? p.chave : QString()) << c.caso;
    EXPECT_EQ(inf->Get_cMsg(), c.cMsg) << c.caso;
    // The protocol's version is an attribute and follows the same rule: equal to that of the
    // answer when the protocol is there, empty when it had to be created.
    EXPECT_EQ(r->Get_protNFe()->Get_versao(), c.nRec.isEmpty() ? r->Get_versao() : QString()) << c.caso;
  }

  // Processed later: the absent protocol reads as an empty object, in memory only.
  const QString arq = grava(QStringLiteral("recibo.xml"), casos[2].xml);
  // The third row is the one with the receipt; the bytes are kept to compare them after all the
  // reads.
  const QByteArray antes = bnLeArquivo(arq);
  const auto r = bnenv::LoadretEnviNFe(arq);
  EXPECT_EQ(r->Get_infRec()->Get_tMed(), QStringLiteral("1"));
  const auto prot = r->Get_protNFe();
  EXPECT_EQ(bnFilhos(*r).last(), QStringLiteral("protNFe"));
  const auto inf = prot->Get_infProt();
  // Twelve reads on a protocol that does not exist in the file: the version of protNFe, the Id of
  // infProt and the ten elements inside it.
  const QStringList lidos = {prot->Get_versao(), inf->Get_Id(),      inf->Get_tpAmb(),  inf->Get_verAplic(),
                             inf->Get_chNFe(),   inf->Get_dhRecbto(), inf->Get_nProt(),  inf->Get_digVal(),
                             inf->Get_cStat(),   inf->Get_xMotivo(), inf->Get_cMsg(),   inf->Get_xMsg()};
  EXPECT_EQ(lidos, QStringList(12, QString()));
  // Only ten of the twelve reads made elements, because versao and Id are attributes.
  EXPECT_EQ(bnFilhos(*inf).size(), 10);
  // The receipt answer's own status is unaffected by the empty cStat just created inside the
  // protocol.
  EXPECT_EQ(r->Get_cStat(), QStringLiteral("103"));
  EXPECT_EQ(bnLeArquivo(arq), antes);
}

// ------------------------------------------------------------ signature

TEST_F(BindingNFe, ProtocoloAssinadoEProtocoloSemAssinatura)
{
  // The whole sample is kept as text, so that the long certificate and signature values can be
  // compared with what the file says.
  const QString amostra = QString::fromUtf8(bnLe(QStringLiteral("nfe/nfe_layout4.xml")));
  // The signature was made for the note of the sample, not for this protocol. The test reads its
  // parts and does not verify it.
  const TBnProt assinado = TBnProt(bnChave(1)).com(&TBnProt::assinatura, bnAssinaturaAmostra());
  const auto r = bnenv::LoadretEnviNFe(
    gravaValido(QStringLiteral("a.xml"), bnRetEnvi(QStringLiteral("4.00"), {}, bnProtNFe(assinado)), "retEnviNFe_v4.00.xsd"));
  const bnenv::IXMLSignatureType s = r->Get_protNFe()->Get_Signature();
  EXPECT_EQ(s->NamespaceURI(), kBnDsig);
  // Exactly two children: the signature was found in its own namespace, since a failed lookup
  // would have appended a third.
  EXPECT_EQ(bnFilhos(*r->Get_protNFe()), (QStringList{QStringLiteral("infProt"), QStringLiteral("Signature")}));
  const auto ref = s->Get_SignedInfo()->Get_Reference();
  // The reference still points to the note the signature came from, which shows that the parts are
  // read as they stand.
  EXPECT_EQ(ref->Get_URI(), QStringLiteral("#NFe43180906929383000163550010000000261000010301"));
  EXPECT_EQ(ref->Get_DigestValue(), QStringLiteral("Hwr3X8T6PR7EUzdSHZYeHpn14e4="));
  EXPECT_EQ(ref->Get_DigestMethod()->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"));
  EXPECT_EQ(s->Get_SignedInfo()->Get_SignatureMethod()->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
  EXPECT_EQ(s->Get_SignedInfo()->Get_CanonicalizationMethod()->Get_Algorithm(),
            QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
  const auto transforms = ref->Get_Transforms();
  // The order of the transforms is compared below by index, so the count is asserted first.
  ASSERT_EQ(transforms->Count(), 2);
  EXPECT_EQ(transforms->Get_Transform(0)->Get_Algorithm(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"));
  EXPECT_EQ(transforms->Get_Transform(1)->Get_Algorithm(), QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
  // A transform is itself a list, of XPath texts; this one has none, and reading past its end
  // fails like in the other lists.
  EXPECT_EQ(transforms->Get_Transform(1)->Count(), 0);
  EXPECT_EQ(bnFalha([&] { transforms->Get_Transform(1)->Get_XPath(0); }), QStringLiteral("List index out of bounds (0)"));
  EXPECT_EQ(s->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(),
            bnTrecho(amostra, QStringLiteral("<X509Certificate>"), QStringLiteral("</X509Certificate>"), false));
  // SignatureValue is an object and not a plain string, as it also has an Id. Its content is read
  // through Text.
  EXPECT_EQ(s->Get_SignatureValue()->Text(),
            bnTrecho(amostra, QStringLiteral("<SignatureValue>"), QStringLiteral("</SignatureValue>"), false));
  EXPECT_EQ(s->Get_SignatureValue()->Get_Id(), QString());
  // XPath items of a transform: text items added and read by position.
  transforms->Get_Transform(1)->Add(QStringLiteral("not(ancestor-or-self::ds:Signature)"));
  transforms->Get_Transform(1)->Insert(0, QStringLiteral("primeiro"));
  // The insert at 0 went ahead of the item added before it, which moved to index 1.
  EXPECT_EQ(transforms->Get_Transform(1)->Get_XPath(0), QStringLiteral("primeiro"));
  EXPECT_EQ(transforms->Get_Transform(1)->Get_XPath(1), QStringLiteral("not(ancestor-or-self::ds:Signature)"));

  // Unsigned: an empty Signature in the XML-signature namespace, empty parts.
  const auto u = bnenv::LoadretEnviNFe(grava(QStringLiteral("u.xml"), bnRetEnvi(QStringLiteral("4.00"), {}, bnProtNFe({bnChave(2)}))));
  const auto su = u->Get_protNFe()->Get_Signature();
  // A created Signature is the exception to taking the parent's namespace: the protocol around it
  // is in the NF-e one.
  EXPECT_EQ(su->NamespaceURI(), kBnDsig);
  EXPECT_EQ(bnFilhos(*u->Get_protNFe()).last(), QStringLiteral("Signature"));
  // Each step of the chain creates the missing part and goes on, so a caller can read deep into an
  // unsigned protocol without testing for nulls.
  EXPECT_EQ(su->Get_SignedInfo()->Get_Reference()->Get_DigestValue(), QString());
  EXPECT_EQ(su->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Count(), 0);
  EXPECT_EQ(su->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), QString());
  EXPECT_EQ(su->Get_SignatureValue()->Text(), QString());
  // From the Signature downwards the created parts take over its namespace.
  EXPECT_EQ(su->Get_SignedInfo()->NamespaceURI(), kBnDsig);
  // The element declares its namespace itself and without a prefix, so it reads like a signature
  // from a file.
  EXPECT_TRUE(su->XML().startsWith(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"))) << su->XML().toStdString();
}

// ------------------------------------------------------------ situation query

TEST_F(BindingNFe, ConsultaDeSituacao)
{
  const QString assinatura = bnAssinaturaAmostra();
  // An answer with neither protocol, cancellation nor events, valid by its schema: reading those
  // parts has to give empty values.
  const auto sem = bnsit::LoadretConsSitNFe(gravaValido(QStringLiteral("s.xml"), bnRetConsSit({}), "retConsSitNFe_v4.00.xsd"));
  EXPECT_EQ(sem->Get_cStat(), QStringLiteral("100"));
  EXPECT_EQ(sem->Get_xMotivo(), QStringLiteral("Autorizado o uso da NF-e"));
  EXPECT_EQ(sem->Get_protNFe()->Get_infProt()->Get_dhRecbto(), QString());
  EXPECT_EQ(sem->Get_protNFe()->Get_infProt()->Get_nProt(), QString());
  EXPECT_EQ(sem->Get_retCancNFe()->Get_infCanc()->Get_cStat(), QString());
  // An absent list reads as one with no items, where an absent single element is created.
  EXPECT_EQ(sem->Get_procEventoNFe()->Count(), 0);

  // The protocol goes first and the three signed events after it, in the order the schema check
  // requires.
  QString conteudo = bnProtNFe({bnChave(7)});
  for (int i = 1; i <= 3; ++i) conteudo += bnProcEvento(i, assinatura);
  const auto com = bnsit::LoadretConsSitNFe(gravaValido(QStringLiteral("c.xml"), bnRetConsSit(conteudo), "retConsSitNFe_v4.00.xsd"));
  EXPECT_EQ(com->Get_dhRecbto(), QStringLiteral("2019-03-05T10:20:30-03:00"));
  // The protocol has a dhRecbto of its own, apart from the answer's. The earlier case read it as
  // empty while the answer itself had one.
  const auto inf = com->Get_protNFe()->Get_infProt();
  EXPECT_EQ(inf->Get_nProt(), QStringLiteral("135190000000001"));
  EXPECT_EQ(inf->Get_dhRecbto(), QStringLiteral("2019-03-05T10:20:30-03:00"));
  EXPECT_EQ(inf->Get_cMsg(), QString());
  EXPECT_EQ(inf->Get_xMsg(), QString());
  const auto eventos = com->Get_procEventoNFe();
  EXPECT_EQ(eventos.get(), com->Get_procEventoNFe().get());
  ASSERT_EQ(eventos->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString seq = QString::number(i + 1);
    const auto pe = eventos->Get_Item(i);
    const auto ev = pe->Get_evento()->Get_infEvento();
    // The Id joins the event type, the key and the two-digit number, so for the first event it
    // ends in 01.
    EXPECT_EQ(ev->Get_Id(), QStringLiteral("ID110110%1%2").arg(bnChave(7), QStringLiteral("0") + seq));
    EXPECT_EQ(ev->Get_cOrgao(), QStringLiteral("35"));
    EXPECT_EQ(ev->Get_tpAmb(), QStringLiteral("2"));
    EXPECT_EQ(ev->Get_chNFe(), bnChave(7));
    EXPECT_EQ(ev->Get_tpEvento(), QStringLiteral("110110"));
    EXPECT_EQ(ev->Get_nSeqEvento(), seq);
    // Request and answer share one class for infEvento, so the request offers the answer's fields
    // as well. Reading them gives empty texts and adds empty elements to the request in memory.
    EXPECT_EQ(ev->Get_cStat(), QString());
    EXPECT_EQ(ev->Get_dhRegEvento(), QString());
    EXPECT_EQ(ev->Get_nProt(), QString());
    // The request's own members stay untouched.
    EXPECT_TRUE(ev->XML().contains(QStringLiteral("<xCorrecao>Texto da correcao numero %1</xCorrecao>").arg(seq)));
    EXPECT_TRUE(ev->XML().contains(QStringLiteral("<dhEvento>2019-03-05T10:00:00-03:00</dhEvento>")));
    const auto ret = pe->Get_retEvento()->Get_infEvento();
    EXPECT_EQ(ret->Get_cStat(), QStringLiteral("135"));
    // The fixed 14 digits and the number again: the second event has 135190000000102.
    EXPECT_EQ(ret->Get_nProt(), QStringLiteral("13519000000010") + seq);
    EXPECT_EQ(ret->Get_dhRegEvento(), QStringLiteral("2019-03-05T10:0%1:00-03:00").arg(seq));
    EXPECT_EQ(ret->Get_xEvento(), QStringLiteral("Carta de Correcao"));
    EXPECT_EQ(ret->Get_CNPJDest(), QString());
    const auto s = pe->Get_evento()->Get_Signature();
    EXPECT_EQ(s->NamespaceURI(), kBnDsig);
    // All three events carry the sample's signature, so the digest is the same in each.
    EXPECT_EQ(s->Get_SignedInfo()->Get_Reference()->Get_DigestValue(), QStringLiteral("Hwr3X8T6PR7EUzdSHZYeHpn14e4="));
  }
  // A new event goes last among the root's children; an inserted one at its
  // node position (the 9th node is the first event).
  const auto novo = eventos->Add();
  EXPECT_EQ(eventos->Count(), 4);
  EXPECT_EQ(bnFilhos(*com).last(), QStringLiteral("procEventoNFe"));
  EXPECT_EQ(eventos->Get_Item(3).get(), novo.get());
  EXPECT_EQ(novo->Get_retEvento()->Get_infEvento()->Get_cStat(), QString());
  // Position 8 follows the seven header elements and the protocol at position 7. The new event
  // takes item index 0, and the former first event moves to index 1.
  const auto primeiro = eventos->Insert(8);
  EXPECT_EQ(eventos->Get_Item(0).get(), primeiro.get());
  EXPECT_EQ(eventos->Get_Item(1)->Get_evento()->Get_infEvento()->Get_nSeqEvento(), QStringLiteral("1"));
}

// ------------------------------------------------------------ service status

TEST_F(BindingNFe, StatusDoServicoSemOsOpcionais)
{
  const QString arq = gravaValido(QStringLiteral("s.xml"), kBnStatus, "retConsStatServ_v4.00.xsd");
  const QByteArray antes = bnLeArquivo(arq);
  const auto r = bnsta::LoadretConsStatServ(arq);
  const QString dh = r->Get_dhRecbto();
  EXPECT_EQ(dh, QStringLiteral("2019-03-05T10:20:30-03:00"));
  // The date is cut at fixed positions: 2019 from 0, 03 from 5, 05 from 8, the time from 11 and
  // the offset from the last six characters. This holds only for a text in this exact form with an
  // offset.
  EXPECT_EQ(dh.mid(0, 4) + dh.mid(5, 2) + dh.mid(8, 2) + dh.mid(11, 8) + dh.right(6), QStringLiteral("20190305") +
            QStringLiteral("10:20:30-03:00"));
  EXPECT_EQ(r->Get_cStat(), QStringLiteral("107"));
  // The readers are kept as functions so that each element is created in its own round of the
  // loop. Called up front, all three would exist and the check of the last child would fail for
  // the first two.
  const struct {
    const char* nome;
    std::function<QString()> ler;
  } opcionais[] = {
    {"tMed", [&] { return r->Get_tMed(); }},
    {"dhRetorno", [&] { return r->Get_dhRetorno(); }},
    {"xObs", [&] { return r->Get_xObs(); }},
  };
  for (const auto& o : opcionais) {
    EXPECT_EQ(o.ler(), QString()) << o.nome;
    EXPECT_EQ(bnFilhos(*r).last(), QString::fromLatin1(o.nome));
  }
  // Six elements from the file and three created by reading.
  EXPECT_EQ(bnFilhos(*r).size(), 9);
  EXPECT_EQ(bnLeArquivo(arq), antes);

  // The answers of the older layouts bind the same way; 2.00 has no offset.
  const struct {
    QString versao, dh;
  } antigas[] = {
    {QStringLiteral("2.00"), QStringLiteral("2019-03-05T10:20:30")},
    {QStringLiteral("3.10"), QStringLiteral("2019-03-05T10:20:30-03:00")},
  };
  for (const auto& v : antigas) {
    QString xml = kBnStatus;
    // The optional elements are put in front of the end tag, so they follow dhRecbto. These files
    // are not checked against a schema, only loaded.
    xml.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"%1\"").arg(v.versao))
      .replace(QStringLiteral("2019-03-05T10:20:30-03:00"), v.dh)
      .replace(QStringLiteral("</retConsStatServ>"), QStringLiteral("<tMed>3</tMed><dhRetorno>%1</dhRetorno>"
                                                                    "<xObs>Servico volta em breve</xObs></retConsStatServ>")
                                                       .arg(v.dh));
    const auto a = bnsta::LoadretConsStatServ(grava(QStringLiteral("v.xml"), xml));
    const QStringList lidos = {a->Get_versao(), a->Get_tpAmb(), a->Get_verAplic(), a->Get_cStat(), a->Get_xMotivo(),
                               a->Get_cUF(),    a->Get_dhRecbto(), a->Get_tMed(), a->Get_dhRetorno(), a->Get_xObs()};
    // The ten values are compared as one list, in the order of the getters above: the version
    // attribute first and then the nine elements.
    EXPECT_EQ(lidos, (QStringList{v.versao, QStringLiteral("2"), QStringLiteral("SP_NFE_PL009_V4"), QStringLiteral("107"),
                                  QStringLiteral("Servico em Operacao"), QStringLiteral("35"), v.dh, QStringLiteral("3"), v.dh,
                                  QStringLiteral("Servico volta em breve")}))
      << v.versao.toStdString();
    // With the optional elements in the file nothing had to be created, so the count stays at the
    // nine that were written.
    EXPECT_EQ(bnFilhos(*a).size(), 9) << v.versao.toStdString();
  }
}

// ------------------------------------------------------------ tables vs schemas

TEST_F(BindingNFe, TabelasDasRespostasSeguemOsSchemas)
{
  const QString pl = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4");
  // The signature classes of every signed family.
  const std::set<QString> assinatura = {
    QStringLiteral("SignatureType"),  QStringLiteral("SignedInfoType"), QStringLiteral("CanonicalizationMethod"),
    QStringLiteral("SignatureMethod"), QStringLiteral("ReferenceType"), QStringLiteral("TransformsType"),
    QStringLiteral("TransformType"),  QStringLiteral("DigestMethod"),   QStringLiteral("SignatureValueType"),
    QStringLiteral("KeyInfoType"),    QStringLiteral("X509DataType")};
  // The first set is taken by value and returned enlarged, so the shared set of signature classes
  // stays as it is for the next row.
  const auto com = [](std::set<QString> a, const std::set<QString>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // A row ties the table of one binding to a schema. An empty map of differences demands a full
  // match. Entries name a class, or a class within a parent, and list what deviates: "+" for
  // members only the schema has, "-" for those only the table has, and "ordem" for another order.
  const struct {
    const char* caso;
    const std::vector<::xb::TMembroTabela>& tabela;
    QString esquema, classe, elemento;
    std::map<QString, QString> diferencas;
    std::set<QString> classes, listas;
  } casos[] = {
    {"lot result", bnrec::MembrosDaTabela(), QStringLiteral("retConsReciNFe_v4.00.xsd"), QStringLiteral("TRetConsReciNFe"),
     QStringLiteral("retConsReciNFe"), {},
     com({QStringLiteral("TRetConsReciNFe"), QStringLiteral("TProtNFe"), QStringLiteral("InfProt")}, assinatura),
     {QStringLiteral("TProtNFe")}},
    {"lot sending", bnenv::MembrosDaTabela(), QStringLiteral("retEnviNFe_v4.00.xsd"), QStringLiteral("TRetEnviNFe"),
     QStringLiteral("retEnviNFe"), {},
     com({QStringLiteral("TRetEnviNFe"), QStringLiteral("InfRec"), QStringLiteral("TProtNFe"), QStringLiteral("InfProt")}, assinatura),
     {}},
    // Layout 3.10 has no message pair in the protocol.
    {"lot sending 3.10", bnenv::MembrosDaTabela(), QStringLiteral("retEnviNFe_v3.10.xsd"), QStringLiteral("TRetEnviNFe"),
     QStringLiteral("retEnviNFe"), {{QStringLiteral("InfProt"), QStringLiteral("-cMsg -xMsg")}},
     com({QStringLiteral("TRetEnviNFe"), QStringLiteral("InfRec"), QStringLiteral("TProtNFe"), QStringLiteral("InfProt")}, assinatura),
     {}},
    // The protocol keeps the message pair of the NF-e layout, and the event
    // request shares the answer's infEvento class: the request's own members
    // have no accessor, the answer's read empty there, and the answer's
    // order (tpAmb before cOrgao) holds.
    {"situation", bnsit::MembrosDaTabela(), QStringLiteral("retConsSitNFe_v4.00.xsd"), QStringLiteral("TRetConsSitNFe"),
     QStringLiteral("retConsSitNFe"),
     {{QStringLiteral("InfProt"), QStringLiteral("-cMsg -xMsg")},
      {QStringLiteral("InfEvento em TEvento"),
       QStringLiteral("+CNPJ +CPF +dhEvento +verEvento +detEvento -verAplic -cStat -xMotivo -xEvento -CNPJDest -CPFDest "
                      "-emailDest -dhRegEvento -nProt ordem")}},
     com({QStringLiteral("TRetConsSitNFe"), QStringLiteral("TProtNFe"), QStringLiteral("InfProt"), QStringLiteral("TRetCancNFe"),
          QStringLiteral("InfCanc"), QStringLiteral("TProcEvento"), QStringLiteral("TEvento"), QStringLiteral("TRetEvento"),
          QStringLiteral("InfEvento")},
         assinatura),
     {QStringLiteral("TProcEvento")}},
    {"service status", bnsta::MembrosDaTabela(), QStringLiteral("retConsStatServ_v4.00.xsd"), QStringLiteral("TRetConsStatServ"),
     QStringLiteral("retConsStatServ"), {}, {QStringLiteral("TRetConsStatServ")}, {}},
  };
  for (const auto& c : casos) {
    // The differences are compared exactly, not just tolerated: one that disappears fails the test
    // as well, and its entry has to be removed.
    EXPECT_EQ(teste::diferencasTabelaEsquema(c.tabela, pl, c.esquema, c.classe, c.elemento), c.diferencas) << c.caso;
    std::set<QString> classes, listas;
    for (const auto& m : c.tabela) {
      // Wrapped in a QByteArray so that the comparisons below look at the characters and not at
      // addresses.
      const QByteArray tipo(m.tipo);
      // Rows without a member introduce a class, the root row excepted. A set is enough, since
      // only the presence of each class matters and not its position in the table.
      if (!m.membro && tipo != "RAIZ") classes.insert(QString::fromLatin1(m.classe));
      // The root row gives the element the loader looks for, and it must be the one the schema is
      // compared from.
      if (tipo == "RAIZ") EXPECT_EQ(QString::fromLatin1(m.filho), c.elemento) << c.caso;
      // Only elements that may repeat are bound as lists, so a single element turned into a list,
      // or the reverse, shows up in the set compared below.
      if (tipo == "LISTA") listas.insert(QString::fromLatin1(m.filho));
    }
    EXPECT_EQ(classes, c.classes) << c.caso;
    EXPECT_EQ(listas, c.listas) << c.caso;
  }
}

} // namespace
