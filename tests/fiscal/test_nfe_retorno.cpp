// What SEFAZ answered about a sent note: the lot result asked for with a
// scripted tool (in processing, processed, not found, no answer), every
// protocol code stored in COMPLNFE, the nfeProc valid against its schema,
// SEFAZ texts holding "&" and "<", the SEFAZ message, the synchronous answer,
// the queue after the commit and each statement failed in turn.
#include "UAssinadorFalso.h"
#include "UFalhaEmCadaComando.h"
#include "UNFeTeste.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/base/UWin1252.h"
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/sinc/UClassesDisponibilizaNFe.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

using P = TProcessoNFe;

// Key carried by the protocol in the sample note file. rtProtocolo never rewrites it, so the notes
// set up with this constant match that protocol, and the tests that need another key replace this
// exact text.
const QString kRtChave = QStringLiteral("43180906929383000163550010000000261000010301");
// Key of the note authorised in the sample synchronous answer. It doubles as "some other note's
// key" in the lot tests, where it is swapped into a protocol so that it belongs to note 00000027
// or to no note that was asked about.
const QString kRtChaveSinc = QStringLiteral("43211105730928000145650010000002401717268120");

// Cuts a stretch of text with both marks included. With "x<a>1</a>y" and the marks "<a>" and
// "</a>", a is 1, the closing mark is found at 5 and ends at 9, so mid(1, 8) gives "<a>1</a>". The
// closing mark is searched from the opening one onwards, so an earlier one is ignored; with no
// opening mark the result is a null string.
QString rtEntre(const QString& texto, const QString& abre, const QString& fecha)
{
  const qsizetype a = texto.indexOf(abre);
  const qsizetype b = texto.indexOf(fecha, a) + fecha.size();
  return a < 0 ? QString() : texto.mid(a, b - a);
}

// The protocol of the authorised sample with its code and reason replaced
// (the reason as XML text, escaped by the caller).
QString rtProtocolo(const QString& cStat = QStringLiteral("100"), const QString& xMotivo = QString(),
                    const QString& extra = QString())
{
  QString p = rtEntre(QString::fromUtf8(teste::nfeDadoTeste(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml"))),
                      QStringLiteral("<protNFe"), QStringLiteral("</protNFe>"));
  // The whole element is replaced and not just the digits, because "100" can also occur inside
  // keys and protocol numbers.
  p.replace(QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>%1</cStat>").arg(cStat));
  // Null and empty differ here: a null reason keeps the text of the sample, while any other value,
  // even a blank one, takes its place. The cases for codes 100 and 150 rely on this by passing
  // QString().
  if (!xMotivo.isNull())
    p.replace(QStringLiteral("<xMotivo>Autorizado o uso da NF-e</xMotivo>"),
              QStringLiteral("<xMotivo>%1</xMotivo>").arg(xMotivo));
  // The extra elements go right after the reason, whichever reason was chosen above.
  // MensagemDaSefazNaAutorizacao uses this place for cMsg and xMsg.
  p.replace(QStringLiteral("</xMotivo>"), QStringLiteral("</xMotivo>") + extra);
  return p;
}

// Builds the answer to a lot query. The code given here belongs to the lot and is separate from
// the code inside each protocol: "104" with a protocol of "539" is a processed lot holding a
// rejected note. Both values go in through a single arg call, so a percent sign inside the
// protocols is not taken for a placeholder.
QString rtLote(const QString& cStat, const QString& protocolos = QString())
{
  return QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>RS201809141107</verAplic><nRec>431000012345678</nRec>"
           "<cStat>%1</cStat><xMotivo>Motivo do lote</xMotivo><cUF>43</cUF>"
           "<dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto>%2</retConsReciNFe>")
    .arg(cStat, protocolos);
}

// Builds the answer to a situation query on one note, with the same code and reason outside and
// inside the protocol. The outer receipt date is 26/09/2018 and the protocol's is 25/09/2018, so a
// test that expects 25/09/2018 16:21:05 also proves that the date was read from the protocol.
QString rtSituacao(const QString& cStat, const QString& xMotivo = QStringLiteral("Autorizado o uso da NF-e"))
{
  return QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                        "<verAplic>RS1</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>43</cUF>"
                        "<dhRecbto>2018-09-26T10:00:00-03:00</dhRecbto><chNFe>%3</chNFe>")
           .arg(cStat, xMotivo, kRtChave) +
         rtProtocolo(cStat, xMotivo) + QStringLiteral("</retConsSitNFe>");
}

// Gives null when the text is not well formed, which is why callers assert on the result before
// they walk the tree. The caller owns the document and releases it with xmlFreeDoc. Network access
// is off and parser errors are not printed.
xmlDocPtr rtDoc(const QByteArray& texto)
{
  return xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
}

// Common ground for the tests on answers: one note, 00000026, waiting with status I, the web
// service rows and a process state whose hooks record what happens instead of waiting or showing
// anything. Tests either hand an answer straight to the code through tratar, or let the scripted
// tool produce it through perguntar.
class RetornoNFe : public TesteNFe {
protected:
  // programa is the folder of the scripted tool, which leaves there the arguments it was called
  // with; xml is the branch's DIRETORIOXML, where requests and answers are exchanged. Both are
  // temporary, so no file passes from one test to the next.
  QTemporaryDir programa, xml;
  // Each wait asked for, in milliseconds. The hook only notes the value and returns, so a loop of
  // sixty waits ends at once and can still be counted.
  QList<int> dormidas;
  QStringList contagem;
  // One entry per note queued, as branch/number/series/type/synchronisation type, for example
  // "01/00000026/1/1/0". The series is the "1" given by the caller, not the "01" stored in the
  // row.
  QStringList fila;

  void SetUp() override
  {
    TesteNFe::SetUp();
    // The state is shared through a static call, so it is replaced whole before the hooks are set.
    // Otherwise flags such as contingenciaSvc or mensagemSefaz, and lambdas tied to an earlier
    // fixture, would reach this test.
    P::estado() = TEstadoProcessoNFe{};
    P::estado().pastaPrograma = programa.path();
    // The certificate rows inserted by the A3 tests carry this same serial in SERIALHD; the two
    // texts have to change together.
    P::estado().serialDisco = QStringLiteral("HD-TESTE");
    P::estado().dormir = [this](int ms) { dormidas << ms; };
    // The scripted tool stays in place: no rewrite from the program's own copy.
    P::estado().atualizarProgramas = [](TConexaoBanco*, const QString&) {};
    P::estado().mostrarContagem = [this](const QString& t) { contagem << t; };
    P::estado().adicionarFila = [this](TConexaoBanco*, TDadosNFe& d) {
      fila << d.CodEmpresa() + u'/' + d.NumNF() + u'/' + d.Serie() + u'/' + QString::number(d.TipoNFe()) + u'/' +
                QString::number(d.TipoSincNFe());
    };
    // Written with MATCHING on the branch, so a row that the test database already has is
    // overwritten and does not clash. Synchronous sending starts off here; TransmissaoNFe turns it
    // on for its own tests.
    executar(QStringLiteral("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, TIPOAMBIENTE, UFWS, DIRETORIOXML, "
                            "PORTALFISCAL, VERSAOCABECXML, VERSAOPROCLOTEXML, VERSAOPROCDISTXML, USAENVIOSINCRONO, "
                            "EXIBIRSENHACERTIFICADO) VALUES ('01', '4.00', '2', 'RS', '%1', "
                            "'http://www.portalfiscal.inf.br/nfe', '4.00', '4.00', '4.00', 0, 'N') MATCHING (CODEMPRESA)")
               .arg(xml.path()));
    // Kind 3 is the address used to ask for a lot result. Its ampersand and quotes are there on
    // purpose: PerguntaPeloResultadoDoLote checks that they reach the tool unchanged and in a
    // single argument.
    inserir("PARANFEWS", {{"UFWS", "RS"}, {"TIPOWS", "3"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                          {"URLWS", "https://rs/ret?a=1&b='x'"}});
    for (const char* tipo : {"1", "6"})
      inserir("PARANFEWS", {{"UFWS", "RS"}, {"TIPOWS", tipo}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                            {"URLWS", QStringLiteral("https://rs/%1").arg(tipo)}});
    // These codes must have a known friendly text or none. With the rows gone, 225 and 999 fall
    // back to the reason sent by SEFAZ ("Status: 225 - Motivo do lote"), while 539, inserted again
    // below, shows "Nota em duplicidade" even when the protocol gives another reason.
    executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO IN ('539', '225', '999')"));
    inserir("MENSAGENSNFE", {{"ID", 90539}, {"CODIGO", "539"}, {"TIPO", "R"}, {"DESCRICAO_REGRA", "Duplicidade"},
                             {"MENSAGEMAMIGAVEL", "Nota em duplicidade"}});
    nota("00000026", kRtChave);
  }
  // Inserts a note with the series stored as "01", whereas most calls under test pass "1"; both
  // forms must find the row. The signed XML is the same sample for every note, cut from its NFe
  // tag to drop the declaration, so the key column may differ from the key inside the XML.
  void nota(const QString& numNf, const QString& chave, const QString& status = QStringLiteral("I"))
  {
    const QString t = QString::fromUtf8(teste::nfeDadoTeste(QStringLiteral("nfe/nfe_layout4.xml")));
    inserir("COMPLNFE", {{"CODEMPRESA", "01"}, {"NUMNF", numNf}, {"SERIE", "01"}, {"STATUS", status},
                         {"CHAVEACESSO", chave}, {"NFEASSINADAXML", t.mid(t.indexOf(QStringLiteral("<NFe")))}});
  }
  // STATUS|STATUSPROC|PROTOCOLO|DATAHORAPROTOCOLO|CODMENSAGEMSEFAZ|MENSAGEMSEFAZ of the note.
  QString linha(const QString& numNf = QStringLiteral("00000026"))
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT STATUS, STATUSPROC, PROTOCOLO, DATAHORAPROTOCOLO, CODMENSAGEMSEFAZ, MENSAGEMSEFAZ "
                            "FROM COMPLNFE WHERE CODEMPRESA = '01' AND NUMNF = :N AND SERIE = '01'"));
    q.ParamByName(QStringLiteral("N")).setAsString(numNf);
    q.Open();
    // Six fields joined by five bars, blank where the column is null, so an untouched note reads
    // "I|||||". The date is formatted here to keep the expected text independent of the locale,
    // and trimming leaves padding out of the comparison.
    QStringList r;
    for (int i = 0; i < 6; ++i)
      r << (i == 3 && !q.Fields(i).IsNull() ? q.Fields(i).AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                            : q.Fields(i).AsString().trimmed());
    return r.join(u'|');
  }
  // The raw bytes of one column, left for the caller to decode, so that the stored encoding is
  // tested too. The column name is put into the SQL text because a name cannot be a parameter;
  // callers pass literals.
  QByteArray coluna(const char* nome, const QString& numNf = QStringLiteral("00000026"))
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT %1 FROM COMPLNFE WHERE CODEMPRESA = '01' AND NUMNF = :N AND SERIE = '01'")
               .arg(QString::fromLatin1(nome)));
    q.ParamByName(QStringLiteral("N")).setAsString(numNf);
    q.Open();
    return q.Fields(0).AsBytes();
  }
  // Writes the text as UTF-8 over any file of that name and gives back the full path. The file is
  // closed when f goes out of scope, before the caller uses the path. EXPECT is used because the
  // fatal form of the macro needs a function that returns void.
  QString arquivo(const QString& nome, const QString& conteudo)
  {
    const QString c = QDir(xml.path()).filePath(nome);
    QFile f(c);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo.toUtf8());
    return c;
  }
  // Handles an answer as though the tool had already left it in RetStatus00000026.xml, with no
  // tool run. The folder is set in the state by hand because this path is entered directly,
  // without the steps of a transmission before it.
  QString tratar(const QString& conteudo)
  {
    P::estado().diretorioXml = xml.path();
    return P::FTratarMensagemStatusLote(conexao(), "01", arquivo(QStringLiteral("RetStatus00000026.xml"), conteudo), {"00000026"},
                                        {"1"}, {kRtChave});
  }
  // Goes one step further back than tratar: the scripted tool is installed with its answer, or
  // with its error text in the ErroFatal mode, and the query itself is run. The final 2000 is the
  // wait in milliseconds that perguntas looks for afterwards.
  QString perguntar(const QString& conteudo, teste::TRespostaAssinador r = teste::TRespostaAssinador::Arquivo)
  {
    teste::instalaAssinadorFalso(programa.path(), r, conteudo.toUtf8());
    return P::FRetornoStatusLote(conexao(), "01", "431000012345678", {"00000026"}, {"1"}, {kRtChave}, 2000);
  }
  // Counts the waits of exactly 2000 ms as questions asked. Waits of another length, such as the
  // 200 ms between internet probes, stay out of the count.
  int perguntas() const { return int(dormidas.count(2000)); }
};

// Runs a processed lot (104) through each protocol code and compares the text returned, the row,
// the stored answer, the nfeProc and the queue. The denied codes 301 to 303 keep their protocol
// number and date just as the authorised ones do; the rejected 539 keeps the code alone.
TEST_F(RetornoNFe, CadaCodigoDoProtocolo)
{
  struct Caso {
    const char* cStat;
    const char* resultado;
    const char* linha;
    bool protocolo;
  } casos[] = {
    {"100", "Processado", "A|100|143180006932433|25/09/2018 16:21:05||", true},
    {"150", "Processado", "A|150|143180006932433|25/09/2018 16:21:05||", true},
    {"301", "Motivo X junto a SEFAZ.", "D|301|143180006932433|25/09/2018 16:21:05||", true},
    {"302", "Motivo X junto a SEFAZ.", "D|302|143180006932433|25/09/2018 16:21:05||", true},
    {"303", "Motivo X.", "D|303|143180006932433|25/09/2018 16:21:05||", true},
    {"539", "Status: 539 - Nota em duplicidade", "R|539|||", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cStat);
    // Puts the note back to waiting with its protocol columns empty. Without it the 539 case would
    // still show the number and date left by 303, and its expected blanks would fail.
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', STATUSPROC = NULL, PROTOCOLO = NULL, "
                            "DATAHORAPROTOCOLO = NULL, PROTNFEASSINADAXML = NULL, RETORNOENVIOXML = NULL"));
    fila.clear();
    const QString motivo = QString::fromLatin1(c.cStat) == u"100" || QString::fromLatin1(c.cStat) == u"150"
                             ? QString()
                             : QStringLiteral("Motivo X");
    const QString lote = rtLote("104", rtProtocolo(QString::fromLatin1(c.cStat), motivo));
    EXPECT_EQ(tratar(lote), QString::fromUtf8(c.resultado));
    // The rejected row is written one bar short in the table: "R|539|||" holds four bars, and the
    // one added here makes the five that linha gives. The rows with a protocol already have five.
    EXPECT_EQ(linha(), QString::fromUtf8(c.linha) + (c.protocolo ? "" : "|"));
    // The answer is stored without line feeds, which the sample protocol may bring with it; the
    // rest must be identical to what was received.
    EXPECT_EQ(QString::fromUtf8(coluna("RETORNOENVIOXML")), QString(lote).remove(u'\n'));
    EXPECT_EQ(coluna("PROTNFEASSINADAXML").isEmpty(), !c.protocolo);
    // Only an authorised note goes to the queue. The denied ones have a protocol and an nfeProc,
    // but leave the queue empty.
    EXPECT_EQ(fila, c.linha[0] == 'A' ? QStringList{"01/00000026/1/1/0"} : QStringList{});
  }
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(RetornoNFe, NfeProcAutorizadoValidaNoEsquemaComOsValoresDoProtocolo)
{
  ASSERT_EQ(tratar(rtLote("104", rtProtocolo())), "Processado");
  const QByteArray proc = coluna("PROTNFEASSINADAXML");
  // Three lines: declaration and start tag, the stored signed note followed by its protNFe, the end tag.
  const QStringList linhas = QString::fromUtf8(proc).split(QStringLiteral("\r\n"));
  // The text ends with a line break, so splitting three lines gives four pieces and the last one
  // is empty. This has to be an assertion because the pieces are indexed right after it.
  ASSERT_EQ(linhas.size(), 4) << proc.left(200).toStdString();
  EXPECT_EQ(linhas[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">");
  EXPECT_TRUE(linhas[1].startsWith(QString::fromUtf8(coluna("NFEASSINADAXML")).trimmed() + "<protNFe "));
  EXPECT_TRUE(linhas[1].endsWith("</protNFe>"));
  EXPECT_EQ(linhas[2], "</nfeProc>");
  EXPECT_EQ(linhas[3], "");
  xmlDocPtr doc = rtDoc(proc);
  ASSERT_TRUE(doc);
  QString erros;
  // Parsing alone would accept elements in the wrong order or a missing attribute. The schema
  // check ties together the three parts joined as text: the start tag, the stored note and the
  // protocol.
  EXPECT_TRUE(teste::nfeValidaNoEsquema(doc, &erros, QStringLiteral("procNFe_v4.00.xsd"))) << erros.toStdString();
  xmlNodePtr prot = teste::nfeFilho(xmlDocGetRootElement(doc), "protNFe");
  ASSERT_TRUE(prot);
  // The values must be those of the answer, element by element and in this order, since the
  // protocol is written again field by field and not copied from the file.
  EXPECT_EQ(teste::nfeLinha(teste::nfeFilho(prot, "infProt")),
            "tpAmb=2 verAplic=RS201809141107 chNFe=" + kRtChave +
              " dhRecbto=2018-09-25T16:21:05-03:00 nProt=143180006932433 digVal=Hwr3X8T6PR7EUzdSHZYeHpn14e4= "
              "cStat=100 xMotivo=Autorizado o uso da NF-e");
  xmlFreeDoc(doc);
}

// Follows one reason through its three forms: escaped in the answer, plain in the text shown to
// the user, and escaped again in the stored nfeProc. If the last step were skipped, the "&" and
// "<C>" would make the document malformed and rtDoc would give null.
TEST_F(RetornoNFe, TextosDaSefazComEComercialEMenorQueContinuamLegiveis)
{
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo("302", "Uso Denegado: A &amp; B &lt;C&gt;"))),
            "Uso Denegado: A & B <C> junto a SEFAZ.");
  xmlDocPtr doc = rtDoc(coluna("PROTNFEASSINADAXML"));
  ASSERT_TRUE(doc);
  xmlNodePtr inf = teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(doc), "protNFe"), "infProt");
  QString motivo;
  EXPECT_TRUE(teste::nfeFolha(teste::nfeFilho(inf, "xMotivo"), &motivo));
  EXPECT_EQ(motivo, "Uso Denegado: A & B <C>");
  xmlFreeDoc(doc);

  // The protNFe text alone loads too, with the SEFAZ message while the flag is set.
  P::estado().mensagemSefaz = true;
  // The members are filled by position; the expected line further down shows which is which. The
  // plain "a&b" and "x<y" are given unescaped, so the escaping seen in the result is the work of
  // FMontarProtNFe.
  TProtocoloSefaz p{"4.00", "2", "", kRtChave, "2018-09-25T16:21:05-03:00", "1", "d", "100", "a&b", "7", "x<y"};
  const QString texto = P::FMontarProtNFe(kRtChave, "http://www.portalfiscal.inf.br/nfe", {p});
  EXPECT_FALSE(P::estado().mensagemSefaz);
  EXPECT_TRUE(texto.startsWith("<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infProt><tpAmb>2"
                               "</tpAmb><verAplic>SEF</verAplic>"))
    << texto.toStdString();
  doc = rtDoc(texto.toUtf8());
  ASSERT_TRUE(doc);
  EXPECT_EQ(teste::nfeLinha(teste::nfeFilho(xmlDocGetRootElement(doc), "infProt")),
            "tpAmb=2 verAplic=SEF chNFe=" + kRtChave +
              " dhRecbto=2018-09-25T16:21:05-03:00 nProt=1 digVal=d cStat=100 xMotivo=a&b cMsg=7 xMsg=x<y");
  xmlFreeDoc(doc);
  // The flag lasts for one call: the first composition cleared it, so the same protocol now comes
  // out without its SEFAZ message although cMsg and xMsg are still filled in.
  EXPECT_FALSE(P::FMontarProtNFe(kRtChave, "ns", {p}).contains("cMsg"));
  // A code that is neither authorised nor denied produces no protocol text. The caller gets the
  // marker "---" instead of XML and must compare against it.
  p.cStat = QStringLiteral("539");
  EXPECT_EQ(P::FMontarProtNFe(kRtChave, "ns", {p}), "---");
  EXPECT_EQ(P::FMontarProtNFe(kRtChaveSinc, "ns", {p}), "---");
}

TEST_F(RetornoNFe, MensagemDaSefazNaAutorizacao)
{
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo("100", QString(), "<cMsg>200</cMsg><xMsg>Aviso &amp; nota</xMsg>"))),
            "Processado");
  // The two extra elements end up in the last two columns with the "&amp;" decoded, while the XML
  // checked next keeps it escaped.
  EXPECT_EQ(linha(), "A|100|143180006932433|25/09/2018 16:21:05|200|Aviso & nota");
  EXPECT_TRUE(coluna("PROTNFEASSINADAXML").contains("<cMsg>200</cMsg><xMsg>Aviso &amp; nota</xMsg>"));
  // The flag has to be down again after the note is stored, or a later protocol composed in the
  // same process would carry a message as well.
  EXPECT_FALSE(P::estado().mensagemSefaz);
}

TEST_F(RetornoNFe, LoteSemProtocoloRecusadoOuDuasDeclaracoes)
{
  // A lot still in processing and one not found are answers about the lot, not about the note.
  // They come back as fixed words that the caller acts on, and the row stays untouched, without
  // even the answer stored.
  EXPECT_EQ(tratar(rtLote("105")), "EmProcessamento");
  EXPECT_EQ(tratar(rtLote("106")), "LoteNaoLocalizado");
  EXPECT_EQ(linha(), "I|||||");
  EXPECT_TRUE(coluna("RETORNOENVIOXML").isEmpty());
  // The whole lot refused: the answer kept, the friendly text of the code.
  EXPECT_EQ(tratar(rtLote("225")), "Status: 225 - Motivo do lote");
  EXPECT_EQ(QString::fromUtf8(coluna("RETORNOENVIOXML")), rtLote("225"));
  EXPECT_EQ(linha(), "I|||||");
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo("999", "Erro interno"))), "Status: 999 - Erro interno");
  EXPECT_EQ(linha(), "I|||||");
  // A refused lot with a note that has no row: the error, and no note keeps the answer.
  executar(QStringLiteral("UPDATE COMPLNFE SET RETORNOENVIOXML = NULL"));
  // Note 00000026 exists and comes first, 00000098 does not exist. The error found at the second
  // must undo what was written for the first, so both answers are checked as empty afterwards and
  // no transaction may stay open.
  EXPECT_EQ(P::FTratarMensagemStatusLote(conexao(), "01", arquivo(QStringLiteral("RetStatus00000026.xml"), rtLote("225")),
                                         {"00000026", "00000098"}, {"1", "1"}, {kRtChave, kRtChave}),
            "Não existe o registro correspondente da nota fiscal eletrônica 00000098 série 1 na tabela complnfe.");
  EXPECT_TRUE(coluna("RETORNOENVIOXML").isEmpty());
  EXPECT_FALSE(conexao()->emTransacao());
  // A protocol of another key authorises nothing and says so.
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo().replace(kRtChave, kRtChaveSinc))),
            "O retorno da SEFAZ não trouxe o protocolo da nota fiscal eletrônica 00000026.");
  EXPECT_EQ(linha(), "I|||||");
  // Two declarations: the first goes, the file is rewritten and read.
  const QString duas = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + rtLote("104", rtProtocolo());
  // The file starts with two declarations, which no XML parser accepts. The result is the normal
  // one, and the check below shows that the file on disk was written again with one declaration
  // and without line breaks.
  EXPECT_EQ(tratar(duas), "Processado");
  QFile f(QDir(xml.path()).filePath("RetStatus00000026.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), rtLote("104", rtProtocolo()).remove(u'\n').remove(u'\r'));
  // Not there, not XML.
  EXPECT_EQ(P::FTratarMensagemStatusLote(conexao(), "01", xml.filePath("nada.xml"), {"00000026"}, {"1"}, {kRtChave}),
            "Arquivo de retorno " + xml.filePath("nada.xml") + " não encontrado no diretório.");
  // A malformed answer comes back as a text for the caller. What the parser says is not compared,
  // just that something is said and that no transaction is left open.
  EXPECT_FALSE(tratar("<x>").isEmpty());
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(RetornoNFe, PerguntaPeloResultadoDoLote)
{
  // In processing every time: asked fifteen times.
  EXPECT_EQ(perguntar(rtLote("105")), "Lote em processamento");
  EXPECT_EQ(perguntas(), 15);
  // The count shown starts at 60 and drops by one per question, so the fifteenth reads 60 - 14 =
  // 46. A lot that is in processing stops there, long before the 60 questions spent when no answer
  // arrives at all.
  EXPECT_EQ(contagem.value(0), "Aguardando Retorno SEFAZ. (60)");
  EXPECT_EQ(contagem.value(14), "Aguardando Retorno SEFAZ. (46)");
  // The arguments, each its own: the URL as it is, the request written as a document.
  QFile a(QDir(programa.path()).filePath("argumentos.txt"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QStringList args = QString::fromUtf8(a.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(args.size(), 5);
  EXPECT_EQ(args[0], "resultado");
  EXPECT_EQ(args[1], "https://rs/ret?a=1&b='x'");
  EXPECT_TRUE(args[2].endsWith(";4.00"));
  EXPECT_EQ(args[3], xml.filePath("ConsLote00000026.xml"));
  EXPECT_EQ(args[4], xml.filePath("RetStatus00000026.xml"));
  QFile pedido(args[3]);
  ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pedido.readAll().contains("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\" >"
                                        "<tpAmb>2</tpAmb><nRec>431000012345678</nRec></consReciNFe>"));

  // Each case gives the answer, how the tool behaves, the message, the number of questions and the
  // first letter of the row. A lot not found (106) gives the same message as no answer at all, but
  // after one question and not sixty. A rejection gets the "-Rejeicao-" prefix; a denial does not.
  struct Caso {
    QString resposta;
    teste::TRespostaAssinador modo;
    QString mensagem;
    int perguntas;
    const char* status;
  } casos[] = {
    {rtLote("104", rtProtocolo()), teste::TRespostaAssinador::Arquivo, QString(), 1, "A"},
    {rtLote("106"), teste::TRespostaAssinador::Arquivo, P::FSemRespostaSefaz(), 1, "I"},
    {rtLote("104", rtProtocolo("539", "Duplicidade")), teste::TRespostaAssinador::Arquivo,
     "-Rejeicao-Status: 539 - Nota em duplicidade", 1, "R"},
    {rtLote("104", rtProtocolo("302", "Uso Denegado: irregular")), teste::TRespostaAssinador::Arquivo,
     "Uso Denegado: irregular junto a SEFAZ.", 1, "D"},
    {"sem conexão", teste::TRespostaAssinador::ErroFatal, P::FSemRespostaSefaz(), 60, "I"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta.toStdString());
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I'"));
    // The waits of the previous case are dropped so that the count belongs to this one; the sixty
    // of the last case could not be told apart otherwise.
    dormidas.clear();
    EXPECT_EQ(perguntar(c.resposta, c.modo), c.mensagem);
    EXPECT_EQ(perguntas(), c.perguntas);
    EXPECT_EQ(linha().left(1), QString::fromLatin1(c.status));
  }
}

// The synchronous answer carries its protocol inside retEnviNFe. Two notes are passed but just
// 00000240 has a protocol in the answer: it is authorised and queued, and 00000026 stays exactly
// as it was, while the result is still "Processado".
TEST_F(RetornoNFe, RespostaSincronaDoExemplo)
{
  nota("00000240", kRtChaveSinc);
  const QString envelope = QString::fromUtf8(teste::nfeDadoTeste(QStringLiteral("nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml")));
  // The sample is a whole envelope; the loader needs the inner element, so that part is cut out
  // and saved on its own.
  const QString ret = rtEntre(envelope, QStringLiteral("<retEnviNFe"), QStringLiteral("</retEnviNFe>"));
  const QString caminho = arquivo(QStringLiteral("RetEnvio00000240.xml"), ret);
  const auto resposta = retEnviNFeXsd::LoadretEnviNFe(caminho);
  EXPECT_EQ(P::FGravaProtocolo(conexao(), resposta, {"00000240", "00000026"}, {"1", "1"}, {kRtChaveSinc, kRtChave}, "01", ret),
            "Processado");
  EXPECT_EQ(linha("00000240"), "A|100|143210000624926|11/11/2021 19:02:28||");
  EXPECT_EQ(linha("00000026"), "I|||||");
  EXPECT_EQ(fila, QStringList{"01/00000240/1/1/0"});
  const QString prot = P::FMontarProtNFe(kRtChaveSinc, "http://www.portalfiscal.inf.br/nfe", resposta);
  EXPECT_TRUE(prot.contains("<nProt>143210000624926</nProt>"));
  // Within the nfeProc the protocol inherits the namespace.
  EXPECT_TRUE(QString::fromUtf8(coluna("PROTNFEASSINADAXML", "00000240")).contains(prot.mid(prot.indexOf("<infProt>"))));
  // An answer without protNFe stores nothing.
  const auto semProt = retEnviNFeXsd::LoadretEnviNFe(arquivo(QStringLiteral("RetEnvio00000026.xml"), rtLote("104").replace("retConsReciNFe", "retEnviNFe")));
  EXPECT_NE(P::FGravaProtocolo(conexao(), semProt, {"00000026"}, {"1"}, {kRtChave}, "01", "x"), "Processado");
  EXPECT_EQ(linha("00000026"), "I|||||");
}

// SEFAZ has authorised the note by the time the queue is called, so a queue that throws must not
// change the result or the status. This holds because the queue runs after the commit and its
// error is kept from the caller.
TEST_F(RetornoNFe, FilaQueFalhaNaoDesfazAAutorizacao)
{
  P::estado().adicionarFila = [](TConexaoBanco*, TDadosNFe&) { throw EErro(QStringLiteral("fila fora do ar")); };
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo())), "Processado");
  EXPECT_EQ(linha().left(1), "A");
  // The default queue marks the row pending for synchronisation, after the commit.
  P::estado().adicionarFila = nullptr;
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', SINCEMISSAO = NULL"));
  EXPECT_EQ(tratar(rtLote("104", rtProtocolo())), "Processado");
  EXPECT_EQ(valor("SELECT SINCEMISSAO FROM COMPLNFE WHERE NUMNF = '00000026'").toInt(), 1);
}

// For each operation that writes to the notes, statements are made to fail one at a time, and
// COMPLNFE must then look as it did before. After that the operation is allowed to finish and its
// final state is compared.
TEST_F(RetornoNFe, CadaComandoFalhadoDeixaAComplNFeComoEstava)
{
  nota("00000027", kRtChaveSinc);
  nota("00000240", kRtChaveSinc);
  // The operation under test gets a connection of its own, while the fixture's connection is the
  // one handed to the checker. What the checker compares is therefore what another connection can
  // see, that is, committed data.
  std::unique_ptr<TConexaoBanco> operacao(teste::outraConexao(caminhoBanco(), "CnProtocolo"));
  operacao->conectar();
  P::estado().diretorioXml = xml.path();
  // One lot with two outcomes: the authorised protocol for 00000026 and a denied one, moved to the
  // other key, for 00000027. A failure between the two notes would show as one of them changed and
  // the other not.
  const QString lote = rtLote("104", rtProtocolo() + rtProtocolo("302", "Uso Denegado").replace(kRtChave, kRtChaveSinc));
  const auto carregado = retConsReciNFeXsd::LoadretConsReciNFe(arquivo(QStringLiteral("RetStatus00000026.xml"), lote));
  const QString envelope =
    QString::fromUtf8(teste::nfeDadoTeste(QStringLiteral("nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml")));
  const QString sincrono = rtEntre(envelope, QStringLiteral("<retEnviNFe"), QStringLiteral("</retEnviNFe>"));
  const auto resposta = retEnviNFeXsd::LoadretEnviNFe(arquivo(QStringLiteral("RetEnvio00000240.xml"), sincrono));
  const QString recusado = arquivo(QStringLiteral("RetStatus00000028.xml"), rtLote("225"));
  // Each writer of the notes' rows, and the first letters of the rows 26, 27 and 240 it leaves.
  const struct {
    const char* nome;
    std::function<void()> operacao;
    QString status;
  } casos[] = {
    {"protocols of a lot",
     [&] {
       P::FGravaProtocolo(operacao.get(), carregado, {"00000026", "00000027"}, {"1", "1"}, {kRtChave, kRtChaveSinc},
                          "01", lote);
     },
     "ADI"},
    {"synchronous answer",
     [&] {
       P::FGravaProtocolo(operacao.get(), resposta, {"00000240"}, {"1"}, {kRtChaveSinc}, "01", sincrono);
     },
     "ADA"},
    {"lot refused",
     [&] {
       P::FTratarMensagemStatusLote(operacao.get(), "01", recusado, {"00000026", "00000027"}, {"1", "1"},
                                    {kRtChave, kRtChaveSinc});
     },
     "ADA"},
    {"status of a list",
     [&] {
       P::PAtualizarStatusNotas(operacao.get(), "01", "T", {"00000026", "00000027"}, {"1", "1"},
                                {kRtChave, kRtChaveSinc});
     },
     "TTA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Afterwards no transaction may remain open on the operation's own connection, since a failed
    // statement must be rolled back there and not left for the next case to commit.
    teste::verificaFalhaEmCadaComando(conexao(), {"COMPLNFE"}, c.operacao);
    EXPECT_FALSE(operacao->emTransacao());
    EXPECT_EQ(linha("00000026").left(1) + linha("00000027").left(1) + linha("00000240").left(1), c.status);
  }
  // The answer stored by the refused lot is still there after the status update that followed it,
  // which shows that the latter touches the status and not the return.
  EXPECT_EQ(QString::fromUtf8(coluna("RETORNOENVIOXML", "00000027")), rtLote("225"));

  // The repair of a note whose answer was lost: status, protocol, its date
  // and the composed return together or not at all.
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', STATUSPROC = NULL, PROTOCOLO = NULL, "
                          "DATAHORAPROTOCOLO = NULL, RETORNOENVIOXML = NULL WHERE NUMNF = '00000026'"));
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, rtSituacao("100").toUtf8());
  // (The tool's settings fall back to the branch's certificate row when this
  // machine's cannot be read: that read may fail and the repair goes on.)
  teste::verificaFalhaEmCadaComandoTolerando(
    conexao(), {"COMPLNFE"}, [&] { P::PConsultarChaveAcesso(operacao.get(), "01", "00000026", "1", kRtChave, true); },
    {}, {QStringLiteral("Select TextoCertificado From NFeCert Where")});
  EXPECT_FALSE(operacao->emTransacao());
  EXPECT_EQ(linha("00000026"), "A|100|143180006932433|25/09/2018 16:21:05||");
  EXPECT_TRUE(coluna("RETORNOENVIOXML").contains("<nProt>143180006932433</nProt>"));
}

// The two checks made before a note is treated as authorised, and the status update for a list of
// notes. At the start there is neither a stored answer nor a result file, so both checks say no.
TEST_F(RetornoNFe, NotaAutorizadaConferidaEStatusEmBloco)
{
  P::estado().diretorioXml = xml.path();
  EXPECT_FALSE(P::FConfereChaveAcesso(conexao(), "01", "00000026", "1"));
  EXPECT_FALSE(P::FNotaAutorizada(conexao(), "01", "00000026", "00000026", "1"));
  // The stored lot result of the note is read again.
  arquivo(QStringLiteral("RetStatus00000026.xml"), rtLote("104", rtProtocolo()));
  // The check does more than answer: it reads the result file of the note and stores the protocol,
  // which is why the second check, false a moment ago, is true two lines below.
  EXPECT_TRUE(P::FNotaAutorizada(conexao(), "01", "00000026", "00000026", "1"));
  EXPECT_EQ(P::estado().resultadoLote, "Processado");
  EXPECT_TRUE(P::FConfereChaveAcesso(conexao(), "01", "00000026", "1"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'G'"));
  EXPECT_TRUE(P::FNotaAutorizada(conexao(), "01", "00000099", "00000026", "1"));
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("UPDATE COMPLNFE SET RETORNOENVIOXML = :R"));
    // The stored return is replaced with a processed lot whose protocol was rejected, bound as a
    // blob. The key check reads that code and refuses the note.
    q.ParamByName(QStringLiteral("R")).setAsBlob(rtLote("104", rtProtocolo("539")).toUtf8());
    q.ExecSQL();
  }
  EXPECT_FALSE(P::FConfereChaveAcesso(conexao(), "01", "00000026", "1"));
  // The row still holds the 539 answer. With synchronous sending on, the key check passes without
  // being stopped by it, so its outcome depends on this parameter of the branch.
  executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = 1"));
  EXPECT_TRUE(P::FConfereChaveAcesso(conexao(), "01", "00000026", "1"));

  nota("00000027", kRtChaveSinc);
  // The series is given once as "1" and once as "01", and both find the row stored as "01". An
  // empty text means success.
  EXPECT_EQ(P::PAtualizarStatusNotas(conexao(), "01", "T", {"00000026", "00000027"}, {"1", "01"}, {kRtChave, kRtChaveSinc}), "");
  EXPECT_EQ(linha("00000026").left(1) + linha("00000027").left(1), "TT");
  // A status that does not fit its column makes the statement fail. The error comes back as text
  // and not as an exception, and the note keeps the T of the update before.
  EXPECT_NE(P::PAtualizarStatusNotas(conexao(), "01", "TOOLONG", {"00000026"}, {"1"}, {kRtChave}), "");
  EXPECT_EQ(linha("00000026").left(1), "T");
  // A note without its row fails the whole update, as the other stores do.
  EXPECT_EQ(P::PAtualizarStatusNotas(conexao(), "01", "R", {"00000026", "00000098"}, {"1", "1"}, {kRtChave, kRtChave}),
            "Não existe o registro correspondente da nota fiscal eletrônica 00000098 série 1 na tabela complnfe.");
  EXPECT_EQ(linha("00000026").left(1), "T");
  EXPECT_FALSE(conexao()->emTransacao());
}

// Builds the answer to a service-status query. Its offset is -02:00 while the other builders use
// -03:00, so StatusDoServico can tell that the time zone it finds stored came from this answer.
QString rtStatusServico(const char* cStat)
{
  return QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                        "<verAplic>RS1</verAplic><cStat>%1</cStat><xMotivo>Servico X</xMotivo><cUF>43</cUF>"
                        "<dhRecbto>2018-09-25T16:21:05-02:00</dhRecbto><tMed>1</tMed></retConsStatServ>")
    .arg(QString::fromLatin1(cStat));
}

// The answers that mean authorised, "125" and denied, compared as exact texts.
TEST(RetornoNFeStatus, AutorizadaStatus125EUsoDenegado)
{
  // Each code belongs to at most one of the three groups. " 100" with a leading blank belongs to
  // none, so the comparison does not trim, and 104, the code of a processed lot, does not count as
  // an authorised note.
  struct Caso {
    const char* cStat;
    bool autorizada, s125, denegado;
  } casos[] = {{"100", true, false, false}, {"150", true, false, false}, {"125", false, true, false},
               {"301", false, false, true}, {"302", false, false, true}, {"303", false, false, true},
               {"104", false, false, false}, {" 100", false, false, false}, {"", false, false, false}};
  for (const Caso& c : casos) {
    const QString cStat = QString::fromLatin1(c.cStat);
    EXPECT_EQ(TProcessoNFe::FAutorizada(cStat), c.autorizada) << c.cStat;
    EXPECT_EQ(TProcessoNFe::FStatus125(cStat), c.s125) << c.cStat;
    EXPECT_EQ(TProcessoNFe::FUsoDenegado(cStat), c.denegado) << c.cStat;
  }
}

TEST_F(RetornoNFe, StatusDoServico)
{
  // Codes 107 and 113 give an empty message, which callers take as "go on". 114 puts the SVC
  // notice in front of the usual text, and when the tool fails its own error text is handed on
  // unchanged.
  struct Caso {
    QString resposta;
    teste::TRespostaAssinador modo;
    QString mensagem;
  } casos[] = {
    {rtStatusServico("107"), teste::TRespostaAssinador::Arquivo, ""},
    {rtStatusServico("113"), teste::TRespostaAssinador::Arquivo, ""},
    {rtStatusServico("114"), teste::TRespostaAssinador::Arquivo, "SVC desabilitadaStatus: 114 - Servico X"},
    {rtStatusServico("108"), teste::TRespostaAssinador::Arquivo, "Status: 108 - Servico X"},
    {"Certificado vencido", teste::TRespostaAssinador::ErroFatal, "Certificado vencido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    teste::instalaAssinadorFalso(programa.path(), c.modo, c.resposta.toUtf8());
    // The failure mark of the A3 certificate is raised before each case and must be down after it,
    // even when the tool ends in error. This query is the way out of the block that the mark puts
    // on sending.
    PDefineFalhaCertificadoA3(true);
    // The text starts as "x" to prove that it is always written: a query with nothing to report
    // has to empty it and not leave what the caller had.
    QString m = "x";
    P::PVerificarServicoSefaz(conexao(), "00000026", "01", m);
    EXPECT_EQ(m, c.mensagem);
    EXPECT_FALSE(FFalhaCertificadoA3());
    // The request is gone; the answer stays.
    EXPECT_FALSE(QFile::exists(xml.filePath("ConsSitWs00000026.xml")));
  }
  // Read after the loop, the file holds the arguments of the last run, the one that ended in
  // error.
  QFile a(QDir(programa.path()).filePath("argumentos.txt"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QStringList args = QString::fromUtf8(a.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(args.size(), 5);
  EXPECT_EQ(args[0] + ' ' + args[1], "status https://rs/1");
  EXPECT_EQ(args[4], xml.filePath("RetSitWs00000026.xml"));
  // The SEFAZ offset of the last answer read.
  EXPECT_EQ(valor("SELECT FUSOHORARIO FROM FUSOHORARIO WHERE ID = 1").toString(), "-02:00");

  // A URL of the caller's; none at all; no environment.
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, rtStatusServico("107").toUtf8());
  QString m;
  // This entry point takes the address from its caller instead of looking it up in PARANFEWS, as
  // the SVC addresses need.
  P::PConsultarStatusServico(conexao(), "00000026", "01", "https://svc/1", m);
  EXPECT_EQ(m, "");
  // A branch without NF-e parameters has no environment, whatever the branch before it had.
  P::PConsultarStatusServico(conexao(), "00000026", "02", "https://svc/1", m);
  EXPECT_EQ(m, "Falta informação do tipo de ambiente nos parametros da NFe.");
  executar(QStringLiteral("DELETE FROM PARANFEWS WHERE TIPOWS = '1'"));
  P::PVerificarServicoSefaz(conexao(), "00000026", "01", m);
  EXPECT_EQ(m, "A URL para a consulta da situação do serviço na SEFAZ não foi cadastrada.");
  executar(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = NULL"));
  // Both the address and the environment are missing by now, and the message is about the
  // environment: it is checked before the address is looked up.
  P::PVerificarServicoSefaz(conexao(), "00000026", "01", m);
  EXPECT_EQ(m, "Falta informação do tipo de ambiente nos parametros da NFe.");
}

TEST_F(RetornoNFe, SituacaoDaNotaESVC)
{
  // The request file is named from the clock as day, month, year, hour, minute and second. With
  // 26/09/2018 10:01:02 that is Consulta260918100102.xml, so the clock has to be fixed for the
  // test to find it.
  P::estado().relogio = [] { return QDateTime(QDate(2018, 9, 26), QTime(10, 1, 2)); };
  QString detalhe, data, protocolo, cStat, m;
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, rtSituacao("100").toUtf8());
  P::PConsultarNFe(conexao(), kRtChave, detalhe, data, protocolo, cStat, "01", false, m);
  EXPECT_EQ(m, "Concluído.");
  // The four results are joined so that one comparison covers them. The date is the protocol's
  // 25/09/2018, not the 26/09/2018 of the query.
  EXPECT_EQ(cStat + '|' + detalhe + '|' + data + '|' + protocolo,
            "100|Status: 100 - Autorizado o uso da NF-e|25/09/2018 16:21:05|143180006932433");
  QFile pedido(xml.filePath("Consulta260918100102.xml"));
  ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
  EXPECT_EQ(pedido.readAll(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><consSitNFe xmlns=\"http://www.portalfiscal.inf.br/"
                              "nfe\" versao=\"\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                                kRtChave.toUtf8() + "</chNFe></consSitNFe>");

  // The tool leaves an answer that is not well formed. The call still ends with "Concluído.", the
  // problem is told in the detail, and the code, date and protocol must be emptied so that those
  // of the previous query are not taken for this one.
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, "<quebrado");
  P::PConsultarNFe(conexao(), kRtChave, detalhe, data, protocolo, cStat, "01", false, m);
  EXPECT_EQ(m, "Concluído.");
  EXPECT_EQ(detalhe, "Arquivo de retorno da consulta " + xml.filePath("RetConsulta" + kRtChave + ".xml") +
                       " não encontrado no diretório.");
  EXPECT_EQ(cStat + data + protocolo, "");
  // The broken answer is removed first; left there, it would be found again and the missing-file
  // message could not appear.
  QFile::remove(xml.filePath("RetConsulta" + kRtChave + ".xml"));
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::ErroFatal, "sem rede");
  P::PConsultarNFe(conexao(), kRtChave, detalhe, data, protocolo, cStat, "01", false, m);
  EXPECT_EQ(m, "Arquivo da consulta não foi retornado.");
  // A key that is not one never names a file.
  P::PConsultarNFe(conexao(), "../../x", detalhe, data, protocolo, cStat, "01", false, m);
  EXPECT_EQ(m, "Número de nota fiscal inválido: ../../x");

  // Three states of the same question: nothing set, the mark in the note's own row, and the mark
  // in the process state with the row cleared. Either mark is enough to treat the note as SVC.
  EXPECT_FALSE(P::FContingenciaSVC(conexao(), "00000026", "1", "01"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = 'SVC'"));
  EXPECT_TRUE(P::FContingenciaSVC(conexao(), "00000026", "1", "01"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = NULL"));
  P::estado().contingenciaSvc = true;
  EXPECT_TRUE(P::FContingenciaSVC(conexao(), "00000026", "1", "01"));
}

// A lost answer is repaired by turning the situation query into the form of a lot result, so that
// one loader serves both. The lot code becomes 104, while the note's own 100 stays inside the
// protocol.
TEST_F(RetornoNFe, RetornoDaConsultaComoResultadoDeLote)
{
  const QString caminho = arquivo(QStringLiteral("RetConsulta.xml"), rtSituacao("100", "A &amp; B &lt;C&gt;"));
  const auto sit = retConsSitNFeXsd::LoadretConsSitNFe(caminho);
  const QString texto = P::FMontarRetornoConsulta(kRtChave, "", sit, "http://www.portalfiscal.inf.br/nfe");
  EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe xmlns=\"http://www.portalfiscal."
                               "inf.br/nfe\" versao=\"SEF\"><tpAmb>2</tpAmb><verAplic>SEF</verAplic><nRec>43</nRec>"
                               "<cStat>104</cStat>"))
    << texto.toStdString();
  // The composed text is loaded back with the lot loader. The reason returns as "A & B <C>", which
  // shows that it was escaped on the way out and decoded once on the way in.
  const auto lote = retConsReciNFeXsd::LoadretConsReciNFe(arquivo(QStringLiteral("Composto.xml"), texto));
  const QList<TProtocoloSefaz> p = P::FProtocolos(lote);
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].chNFe + '|' + p[0].cStat + '|' + p[0].nProt + '|' + p[0].xMotivo + '|' + p[0].verAplic,
            kRtChave + "|100|143180006932433|A & B <C>|SEF");
}

// The three request files, each one line as the tool reads it; the service
// status and lot-result requests wait for their own file once written.
TEST_F(RetornoNFe, PedidosEmUmaLinha)
{
  const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // Shared by the three requests. The lot-result request has a blank before its closing bracket
  // and the others do not, and the comparison is byte by byte, so that blank is part of the
  // expected text.
  const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"");
  // gravar writes one request to the path it gets, and espera says whether a wait must follow. The
  // state is passed as " RS " and must come out as the code 43, so it is trimmed before it is
  // looked up.
  const struct {
    const char* nome;
    std::function<void(const QString&)> gravar;
    QString esperado;
    bool espera;
  } casos[] = {
    {"ConsStatServ", [](const QString& f) { P::PGerarConsStatServ(" RS ", f, "4.00", "2"); },
     decl + "<consStatServ " + ns + "><tpAmb>2</tpAmb><cUF>43</cUF><xServ>STATUS</xServ></consStatServ>", true},
    {"ConsReciNFe", [](const QString& f) { P::PGerarConsReciNFe(f, "431000012345678", "4.00", "2"); },
     decl + "<consReciNFe " + ns + " ><tpAmb>2</tpAmb><nRec>431000012345678</nRec></consReciNFe>", true},
    {"ConsSitNFe", [](const QString& f) { P::PGerarConsSitNFe(f, kRtChave, "4.00", "1"); },
     decl + "<consSitNFe " + ns + "><tpAmb>1</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + kRtChave +
       "</chNFe></consSitNFe>",
     false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString caminho = QDir(xml.path()).filePath(QString::fromLatin1(c.nome) + ".xml");
    // Waits are counted per request. The count shown on screen must remain empty throughout:
    // waiting for one's own file is not waiting for SEFAZ.
    dormidas.clear();
    c.gravar(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), c.esperado);
    EXPECT_EQ(!dormidas.isEmpty(), c.espera);
    EXPECT_TRUE(contagem.isEmpty());
  }
}

// Builds the answer to a send. The code is that of the send: 103 says the lot was received and
// leaves the receipt 4310009 to ask with, 104 brings the protocol along. The receipt is present in
// both.
QString rtEnvio(const QString& cStat, const QString& protocolo = QString())
{
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                        "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic><cStat>%1</cStat><xMotivo>Envio X"
                        "</xMotivo><cUF>43</cUF><dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto><infRec><nRec>4310009"
                        "</nRec><tMed>1</tMed></infRec>%2</retEnviNFe>")
    .arg(cStat, protocolo);
}

// Adds to the base fixture what a whole transmission needs: an internet probe that can be made to
// fail, the start of the synchronisation, the address for sending and a tool that answers by
// command.
class TransmissaoNFe : public RetornoNFe {
protected:
  QList<bool> sondas;
  QStringList sincronizadas;
  int falhasInternet = 0;
  void SetUp() override
  {
    RetornoNFe::SetUp();
    // Each probe is recorded before it is judged, so the first falhasInternet probes fail and the
    // next one succeeds. With 4, the fifth probe makes the size 5 and 5 > 4 is true. The flag
    // recorded tells whether the user was to be warned.
    P::estado().verificaInternet = [this](bool avisar) {
      sondas << avisar;
      return sondas.size() > falhasInternet;
    };
    P::estado().iniciarSincronizacao = [this](const QString& c) { sincronizadas << c; };
    inserir("PARANFEWS", {{"UFWS", "RS"}, {"TIPOWS", "2"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                          {"URLWS", "https://rs/2"}});
    executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = 1"));
    // The state of the branch is what code 922 adds to the list in PARADIV. The list row is
    // deleted on the next line so that the tests start without one.
    executar(QStringLiteral("UPDATE FILIAIS SET ESTADO = 'RS' WHERE CODEMPRESA = '01'"));
    executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'"));
  }
  // Runs one whole transmission of note 00000026 and gives back its message. The list pairs a
  // command of the tool, or a file it leaves, with the content. Unless comLote is off, a small
  // stand-alone lot file is written so that sending can start without building one.
  QString transmitir(const QList<QPair<QString, QByteArray>>& respostas, bool forcarLote = false,
                     bool a3EtapaUnica = true, bool comLote = true)
  {
    teste::instalaAssinadorPorComando(programa.path(), respostas);
    // The record of commands is deleted before each run, so comandos shows what this transmission
    // ran and not the ones before it.
    QFile::remove(QDir(programa.path()).filePath("comandos.txt"));
    if (comLote) arquivo(QStringLiteral("XML_LOTE00000026.XML"), QStringLiteral("<enviNFe/>"));
    QString r = "x";
    const bool ok =
      P::FTransmitirXML(conexao(), "01", {"00000026"}, {"1"}, {kRtChave}, forcarLote, a3EtapaUnica, false, r);
    // The result and the message must agree: true goes with an empty text, false with some text.
    // As r starts as "x", a run that forgets to clear it is caught here.
    EXPECT_EQ(ok, r.isEmpty());
    return r;
  }
  // The commands run, in order and separated by blanks, for example "envia resultado". With no
  // file the result is empty, which means that the tool was not called.
  QString comandos()
  {
    QFile f(QDir(programa.path()).filePath("comandos.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().replace(u'\n', u' ') : QString();
  }
};

// Each answer the tool leaves after a send (kind 2) or an SVC service-status
// query (kind 1): the text shown, the receipt, the note's row and the
// synchronous flag.
TEST_F(TransmissaoNFe, CadaRespostaDoEnvioEDoStatusDoServico)
{
  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO IN ('922', '225', '108', '114', '999')"));
  const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // tipo 2 stores the answer of a send in RECEBIMENTOXML and tipo 1 that of a service query in
  // SITSERVXML. A received send moves the note to E, or to A when it brings an authorisation; a
  // service query moves it to V whatever its code. With no file the note keeps its I.
  const struct {
    const char* nome;
    int tipo;
    QString conteudo; // null: no file
    QString resultado, nRec, status;
    bool sincrono;
  } casos[] = {
    {"104 autorizada", 2, rtEnvio("104", rtProtocolo()), "", "4310009", "A", true},
    {"104 com 999", 2, rtEnvio("104", rtProtocolo("999", "Erro interno")), "Status: 999 - Erro interno", "4310009", "E",
     true},
    {"103 recebido", 2, rtEnvio("103"), "", "4310009", "E", false},
    {"922", 2, rtEnvio("922"), "Status: 922 - Envio X", "4310009", "E", true},
    {"225 outra", 2, rtEnvio("225"), "Status: 225 - Envio X", "4310009", "E", true},
    {"duas declaracoes", 2, decl + rtEnvio("103"), "", "4310009", "E", false},
    {"sem arquivo", 2, QString(), "Arquivo de retorno %1 não encontrado no diretório.", "", "I", true},
    {"107", 1, rtStatusServico("107"), "", "", "V", true},
    {"113", 1, rtStatusServico("113"), "", "", "V", true},
    {"114", 1, rtStatusServico("114"), "-SVC desabilitada-Status: 114 - Servico X", "", "V", true},
    {"108", 1, rtStatusServico("108"), "Status: 108 - Servico X", "", "V", true},
  };
  P::PCarregarParametrosNFe(conexao(), "01");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', PROTOCOLO = NULL, RECEBIMENTOXML = NULL, "
                            "SITSERVXML = NULL"));
    // Raised before each case because the 103 answer lowers it: a lot that was merely received
    // must be asked about later, even if the send was meant to be synchronous.
    P::estado().envioSincrono = true;
    const QString caminho = QDir(xml.path()).filePath(QStringLiteral("Resposta00000026.xml"));
    QFile::remove(caminho);
    if (!c.conteudo.isNull()) arquivo(QStringLiteral("Resposta00000026.xml"), c.conteudo);
    QString resultado, nRec;
    P::PAtualizarStatusRetorno(conexao(), "01", resultado, {kRtChave}, {"1"}, {"00000026"}, nRec, caminho, c.tipo);
    // The path is known only at this point, so the table keeps a placeholder for it in the
    // missing-file message.
    EXPECT_EQ(resultado, c.resultado.contains(QLatin1String("%1")) ? c.resultado.arg(caminho) : c.resultado);
    EXPECT_EQ(nRec, c.nRec);
    EXPECT_EQ(linha().left(1), c.status);
    EXPECT_EQ(P::estado().envioSincrono, c.sincrono);
    if (c.conteudo.isNull()) continue;
    // The row keeps the answer as read, without a second declaration.
    const QByteArray guardado = coluna(c.tipo == 1 ? "SITSERVXML" : "RECEBIMENTOXML");
    // An answer with two declarations is stored with one; with one or none it is stored as it
    // came.
    EXPECT_EQ(guardado.count("<?xml"), c.conteudo.count(QLatin1String("<?xml")) > 1 ? 1 : c.conteudo.count(QLatin1String("<?xml")));
    EXPECT_TRUE(guardado.contains("<cStat>"));
    if (QString::fromLatin1(c.nome) == QLatin1String("duas declaracoes")) {
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(f.readAll()), rtEnvio("103"));
    }
  }
  // 922 put the branch's state in the list of the producers' notes.
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'").toString(), "RS");
}

TEST_F(TransmissaoNFe, InternetQueFalhaQuatroVezesAindaTransmite)
{
  falhasInternet = 4;
  EXPECT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}), "");
  // Four quiet probes fail and the fifth, the one allowed to warn the user, succeeds. Just three
  // 200 ms waits are made for the five probes, and the send then goes on as usual.
  EXPECT_EQ(sondas, (QList<bool>{false, false, false, false, true}));
  EXPECT_EQ(dormidas.count(200), 3);
  EXPECT_EQ(comandos(), "envia");
  EXPECT_EQ(linha().left(1), "A");
  EXPECT_EQ(fila.size(), 1);
  EXPECT_EQ(sincronizadas, QStringList{"01"});
  // What was exchanged goes once the note is authorised.
  EXPECT_FALSE(QFile::exists(xml.filePath("RetEnvio00000026.xml")));
  QFile a(QDir(programa.path()).filePath("argumentos.txt"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(a.readAll()).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"envia", "https://rs/2", "43;4.00", xml.filePath("XML_LOTE00000026.XML"),
                         xml.filePath("RetEnvio00000026.xml")}));

  // When the connection never comes back the warning is given once, not at each probe, and the
  // tool is not called.
  falhasInternet = 99;
  sondas.clear();
  EXPECT_EQ(transmitir({}), "Falha de comunicação com a internet.");
  EXPECT_EQ(sondas.count(true), 1);
  EXPECT_EQ(comandos(), "");
  falhasInternet = 0;
  // The failure mark left by an earlier signature is enough to end the send, whatever certificate
  // is in use now. It is lowered again because it lives outside the state that SetUp replaces.
  PDefineFalhaCertificadoA3(true);
  EXPECT_EQ(transmitir({}), "Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado.");
  PDefineFalhaCertificadoA3(false);
  executar(QStringLiteral("DELETE FROM PARANFEWS WHERE TIPOWS = '2'"));
  EXPECT_EQ(transmitir({}), "A URL para envio do lote para SEFAZ não foi cadastrada.");
  EXPECT_TRUE(QFile::exists(xml.filePath("XML_LOTE00000026.XML")));
}

TEST_F(TransmissaoNFe, RecebidoEDepoisProcessadoNoResultadoDoLote)
{
  // A lot only received is asked for its result, whether the send was meant
  // to be synchronous or not.
  for (const char* sincrono : {"0", "1"}) {
    SCOPED_TRACE(sincrono);
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', PROTOCOLO = NULL, DATAHORAPROTOCOLO = NULL"));
    executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = %1").arg(QString::fromLatin1(sincrono)));
    // The send answers 103, without a protocol, so the second command is what authorises the note.
    // The request file of that query is removed once the note is stored.
    EXPECT_EQ(transmitir({{"envia", rtEnvio("103").toUtf8()}, {"resultado", rtLote("104", rtProtocolo()).toUtf8()}}),
              "");
    EXPECT_EQ(comandos(), "envia resultado");
    EXPECT_EQ(linha(), "A|100|143180006932433|25/09/2018 16:21:05||");
    QFile a(QDir(programa.path()).filePath("argumentos.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll().contains("RetStatus00000026.xml"));
    EXPECT_FALSE(QFile::exists(xml.filePath("ConsLote00000026.xml")));
  }
}

TEST_F(TransmissaoNFe, RejeicaoUmaVezSoERespostaPerdidaReparada)
{
  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO IN ('204', '922')"));
  // Both spellings in the SEFAZ text: one prefix; the situation query finds nothing.
  const QString motivo = QStringLiteral("Rejeicao: Duplicidade - Rejeição: de NF-e");
  // The result carries a single "-Rejeicao-" prefix although the text from SEFAZ already holds the
  // word in two spellings. After the rejection the situation is asked as well, in case the note
  // was authorised earlier; nothing is scripted for it, so the rejection stands.
  EXPECT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo("204", motivo)).toUtf8()}}),
            "-Rejeicao-Status: 204 - " + motivo);
  EXPECT_EQ(comandos(), "envia consultanota");
  EXPECT_EQ(linha().left(1), "R");
  // Every exchanged file stays for diagnosis.
  EXPECT_TRUE(QFile::exists(xml.filePath("RetEnvio00000026.xml")));

  // The answer is lost: the situation says authorised, and the note is stored so.
  EXPECT_EQ(transmitir({{"consultanota", rtSituacao("100").toUtf8()}}), "");
  EXPECT_EQ(linha(), "A|100|143180006932433|25/09/2018 16:21:05||");
  // The return stored by the repair was composed and not received, yet it has to load as a lot
  // result, because the later checks read this column as one.
  const auto lote = retConsReciNFeXsd::LoadretConsReciNFe(arquivo("Repaired.xml", QString::fromUtf8(coluna("RETORNOENVIOXML"))));
  EXPECT_EQ(P::FProtocolos(lote).value(0).nProt, "143180006932433");

  // 922 twice: the state of the branch once in the list.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(transmitir({{"envia", rtEnvio("922").toUtf8()}}), "Status: 922 - Envio X");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'").toString(), "RS");
  P::PIncluirUFProdutorRural(conexao(), "SC");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'").toString(), "RS,SC");
}

TEST_F(TransmissaoNFe, RetornoDoA3EmEtapaUnica)
{
  P::estado().diretorioXml = xml.path();
  executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = 0"));
  P::PCarregarParametrosNFe(conexao(), "01");
  struct Caso {
    const char* a3;
    QString retStatus;
    QString mensagem;
    const char* status;
  } casos[] = {
    {"0\nok", rtLote("104", rtProtocolo()), "", "A"},
    {"5\nprocessando", rtLote("105"), "Lote em processamento", "E"},
    {"3\nMotivo tres", rtLote("105"), "Motivo tres", "E"},
    {"1\nMotivo um", rtLote("105"), "-Rejeicao-Motivo um", "E"},
    {"2\nMotivo dois", rtLote("104", rtProtocolo()), "-Rejeicao-Motivo dois", "I"},
    {"0\nsem retorno", QString(), P::FSemRespostaSefaz(), "E"},
    {nullptr, QString(), "Arquivo de retorno do processamento da NF-e para certificado A3 não encontrado.", "I"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I'"));
    // Both files are removed so that a case which gives null really runs without them and does not
    // read those of the case before.
    QFile::remove(xml.filePath("retorno_a3.txt"));
    QFile::remove(xml.filePath("RetStatus00000026.xml"));
    if (c.a3) arquivo("retorno_a3.txt", QString::fromLatin1(c.a3));
    if (!c.retStatus.isNull()) arquivo("RetStatus00000026.xml", c.retStatus);
    QString m;
    P::PTratarRetornoA3(conexao(), "01", xml.filePath("RetStatus00000026.xml"), {"00000026"}, {"1"}, {kRtChave}, m);
    EXPECT_EQ(m, c.mensagem);
    EXPECT_EQ(linha().left(1), QString::fromLatin1(c.status));
  }
  // The files read are stored; one that cannot be read leaves its column as it was.
  arquivo("RetSitWs00000026.xml", "<retConsStatServ/>");
  const QByteArray assinada = coluna("NFEASSINADAXML");
  QString m;
  P::PGravarRetornoA3(conexao(), "01", {"00000026"}, {"1"}, {kRtChave}, m);
  EXPECT_EQ(coluna("SITSERVXML"), "<retConsStatServ/>");
  EXPECT_EQ(coluna("NFEASSINADAXML"), assinada);
  EXPECT_TRUE(coluna("RECEBIMENTOXML").isEmpty());
}

TEST_F(TransmissaoNFe, A3EmEtapaUnicaEAbandonoDoEnvio)
{
  // The certificate is found by branch and disk serial, the one set in the state. Its mark S is
  // what sends transmitir down the A3 path, and its settings text points the tool at the exchange
  // folder.
  inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-TESTE"}, {"CERTIFICADOA3", "S"},
                      {"TEXTOCERTIFICADO", QStringLiteral("pastaNFE=%1").arg(xml.path())}});
  executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = 0"));
  // A result left by an earlier run. The authorisation expected below proves that it was not taken
  // for the answer of this one.
  arquivo("retorno_a3.txt", "velho");
  // "RetStatus" is a file that the tool leaves beside its result, not a command, which is why
  // comandos shows just "enviocompleto".
  EXPECT_EQ(transmitir({{"enviocompleto", "0\nok"}, {"RetStatus", rtLote("104", rtProtocolo()).toUtf8()}}), "");
  EXPECT_EQ(comandos(), "enviocompleto");
  QFile a(QDir(programa.path()).filePath("argumentos.txt"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(a.readAll()).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"enviocompleto", "43", "00000026"}));
  EXPECT_EQ(linha().left(1), "A");
  EXPECT_FALSE(QFile::exists(xml.filePath("RetStatus00000026.xml")));
  EXPECT_EQ(transmitir({{"enviocompleto", "2\nFalha no envio"}}), "-Rejeicao-Falha no envio");
  // On failure the A3 record stays under the note's number; after the success above the exchanged
  // result was deleted.
  EXPECT_TRUE(QFile::exists(xml.filePath("ProcA300000026.txt")));

  // A1 again: the user gives up while the answer is read.
  executar(QStringLiteral("UPDATE NFECERT SET CERTIFICADOA3 = 'N'"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I'"));
  P::estado().consultaAbandono = [] { return true; };
  EXPECT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}), "");
  EXPECT_EQ(linha().left(1), "I");
  EXPECT_TRUE(QFile::exists(xml.filePath("RetEnvio00000026.xml")));
}

// A one-step A3 run whose token failed at signing: that send and every later
// one end at once, nothing run, until a service-status query clears the failure.
TEST_F(TransmissaoNFe, FalhaNaAssinaturaA3BarraOsEnviosAteOStatusDoServico)
{
  inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-TESTE"}, {"CERTIFICADOA3", "S"},
                      {"TEXTOCERTIFICADO", QStringLiteral("pastaNFE=%1").arg(xml.path())}});
  executar(QStringLiteral("UPDATE PARANFE SET CERTIFICADOA3 = 'S', USAENVIOSINCRONO = 0"));
  const QString falha = QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado.");
  // The tool ends with an error text about the signing step. That text is what raises the failure
  // mark, and the user sees the request to check the token instead of it.
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::ErroFatal,
                               "Falha na etapa de assinatura do XML");
  QString r;
  EXPECT_FALSE(P::FTransmitirXML(conexao(), "01", {"00000026"}, {"1"}, {kRtChave}, false, true, false, r));
  EXPECT_EQ(r, falha);
  EXPECT_TRUE(FFalhaCertificadoA3());
  // The script would authorise the note, so the same message and the empty list of commands show
  // that the mark alone stopped this send.
  EXPECT_EQ(transmitir({{"enviocompleto", "0\nok"}, {"RetStatus", rtLote("104", rtProtocolo()).toUtf8()}}), falha);
  EXPECT_EQ(comandos(), "");
  EXPECT_EQ(linha().left(1), "I");

  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, rtStatusServico("107").toUtf8());
  QString m;
  P::PVerificarServicoSefaz(conexao(), "00000026", "01", m);
  EXPECT_EQ(m, "");
  EXPECT_FALSE(FFalhaCertificadoA3());
  EXPECT_EQ(transmitir({{"enviocompleto", "0\nok"}, {"RetStatus", rtLote("104", rtProtocolo()).toUtf8()}}), "");
  EXPECT_EQ(comandos(), "enviocompleto");
  EXPECT_EQ(linha().left(1), "A");
}

TEST_F(TransmissaoNFe, A3EmDuasEtapasAssinaGravaEMontaOLoteAntesDoEnvio)
{
  inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-TESTE"}, {"CERTIFICADOA3", "S"},
                      {"TEXTOCERTIFICADO", QStringLiteral("pastaNFE=%1").arg(xml.path())}});
  // The signed note is checked against the schema before it is stored and sent, so this test needs
  // the real schema folder and a single schema row for the note, which replaces any already
  // registered.
  executar(QStringLiteral("UPDATE PARANFE SET DIRETORIOXSD = '%1', VERSAOENVILOTEXML = '4.00'")
             .arg(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4")));
  executar(QStringLiteral("DELETE FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE'"));
  inserir("PARANFEXSD", {{"IDNFEXSD", 9201}, {"TIPOARQUIVO", "NFE"}, {"ORDEM", 1}, {"NOMEARQUIVO", "nfe_v4.00.xsd"},
                         {"VERSAOXML", "4.00"}});
  // With no signed note in the row the signing step has to run, and comLote is off below so that
  // the lot file can come from nowhere but this flow.
  executar(QStringLiteral("UPDATE COMPLNFE SET NFEASSINADAXML = NULL"));
  // The signed note the token gives back: the sample's, signature and all.
  const QString amostra =
    QString::fromUtf8(teste::nfeDadoTeste(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml")));
  // The sample's NFe tag inherits its namespace from the nfeProc around it. Cut out alone it would
  // have none and the schema would refuse it, so the namespace is declared on the tag.
  const QString assinada =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
    rtEntre(amostra, QStringLiteral("<NFe>"), QStringLiteral("</NFe>"))
      .replace(QStringLiteral("<NFe>"), QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
  EXPECT_EQ(transmitir({{"assina", assinada.toUtf8()}, {"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}, false,
                       false, false),
            "");
  EXPECT_EQ(comandos(), "assina envia");
  EXPECT_EQ(linha().left(1), "A");
  EXPECT_TRUE(coluna("NFEASSINADAXML").contains("<Signature"));
  // The lot was built from the stored signed note.
  QFile lote(xml.filePath("XML_LOTE00000026.XML"));
  ASSERT_TRUE(lote.open(QIODevice::ReadOnly));
  const QByteArray textoLote = lote.readAll();
  EXPECT_TRUE(textoLote.contains("<enviNFe"));
  EXPECT_TRUE(textoLote.contains("<Signature"));

  // A signed file already there is sent as it is; one the schema refuses ends the send before it.
  EXPECT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}, false, false), "");
  EXPECT_EQ(comandos(), "envia");
  // The signed file is removed to force a new signature. This time the token returns an empty NFe,
  // which the schema refuses: the send is scripted, but it must not be reached.
  QFile::remove(xml.filePath("NFE_ASSINADA00000026.XML"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I'"));
  const QString r = transmitir({{"assina", QByteArray("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>")},
                                {"envia", rtEnvio("104", rtProtocolo()).toUtf8()}},
                               false, false);
  EXPECT_FALSE(r.isEmpty());
  EXPECT_EQ(comandos(), "assina");
  EXPECT_EQ(linha().left(1), "I");
}

// The transmission's own trace lines, in order, from the log file of the program folder.
class TracoTransmissaoNFe : public TransmissaoNFe {
protected:
  // The log picks its folder from an environment variable, which belongs to the whole process. The
  // previous value is kept here and put back in TearDown so that later tests do not write into a
  // deleted folder.
  QByteArray pastaAnterior;
  void SetUp() override
  {
    TransmissaoNFe::SetUp();
    pastaAnterior = qgetenv("ORVALIS_PASTA");
    qputenv("ORVALIS_PASTA", programa.path().toUtf8());
    // A log already open would keep its old file, so it is closed first and then started with the
    // variable pointing at the program folder.
    PEncerraLog();
    PIniciaLog(QStringLiteral("NFe"), QStringLiteral("S"));
  }
  void TearDown() override
  {
    // The log is closed before the folder is given up, since its file lies inside the temporary
    // directory.
    PEncerraLog();
    if (pastaAnterior.isEmpty()) qunsetenv("ORVALIS_PASTA");
    else qputenv("ORVALIS_PASTA", pastaAnterior);
    TransmissaoNFe::TearDown();
  }
  // Takes the lines written since the last call. From each one it keeps the text after the sender:
  // the first "] " found from the sender onwards, plus two characters. Lines from other senders
  // are dropped. The file is decoded as Windows-1252, so the accents of the expected texts match.
  QStringList tracos()
  {
    QFile f(FInstanciaLog()->arquivo());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList r;
    const QString remetente = QStringLiteral("[TClassGerarXmlNfe");
    for (const QString& l : win1252::decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      const qsizetype i = l.indexOf(remetente);
      const QString texto = i < 0 ? QString() : l.mid(l.indexOf(QStringLiteral("] "), i) + 2);
      // The protocol storage writes lines of its own under the same sender.
      if (i >= 0 && !texto.contains(QStringLiteral("FGravaProtocolo"))) r << texto;
    }
    f.close();
    // Opening with Truncate empties the log after reading, so the second scenario of the test sees
    // its own lines only.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return r;
  }
};

TEST_F(TracoTransmissaoNFe, LinhasDoEnvioAutorizadoEDaRejeicao)
{
  const QString nota = QStringLiteral("Nota:00000026 ChaveAcesso:") + kRtChave;
  const QString envia = QStringLiteral("\"https://rs/2\" \"43;4.00\" \"%1\" \"%2\"")
                          .arg(xml.filePath("XML_LOTE00000026.XML"), xml.filePath("RetEnvio00000026.xml"));
  // One failed probe adds the "Testando conexão" line. The second scenario has no failure and its
  // list goes straight from the check to the transmission.
  falhasInternet = 1;
  ASSERT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}), "");
  QStringList esperado{"Verificando conexão internet, " + nota,
                       "Testando conexão " + nota,
                       "FTransmitirXML " + nota,
                       "ExecutarWs, " + nota + " MParametros:",
                       "FAguardaArqRetorno " + nota,
                       "ArqRetorno, " + nota + " Retorno:",
                       "Fim FTransmitirXML " + nota};
  QStringList lidas = tracos();
  // The command line is checked apart: the program's path leads it.
  for (QString& l : lidas)
    if (l.startsWith("ExecutarWs, ")) {
      EXPECT_TRUE(l.endsWith(" envia " + envia)) << l.toStdString();
      // Cuts the line right after "MParametros:", which is 12 characters long, because what
      // follows starts with a path that changes at each run.
      l = l.left(l.indexOf("MParametros:") + 12);
    }
  EXPECT_EQ(lidas, esperado);

  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO = '204'"));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I'"));
  falhasInternet = 0;
  sondas.clear();
  const QString motivo = QStringLiteral("Rejeicao: Duplicidade de NF-e");
  const QString rejeicao = "Status: 204 - " + motivo;
  ASSERT_EQ(transmitir({{"envia", rtEnvio("104", rtProtocolo("204", motivo)).toUtf8()}}), "-Rejeicao-" + rejeicao);
  // After a rejection the trace shows the status text with the answer, then the situation query,
  // then the final text with its prefix. The order matters: it shows that the query came after the
  // answer and before the end.
  esperado = QStringList{"Verificando conexão internet, " + nota,
                         "FTransmitirXML " + nota,
                         "ExecutarWs, " + nota + " MParametros:",
                         "FAguardaArqRetorno " + nota,
                         "ArqRetorno, " + nota + " Retorno:" + rejeicao,
                         "PConsultarChaveAcesso " + nota,
                         "Aguarda Retorno Status Lote " + nota + " Retorno Consulta:-Rejeicao-" + rejeicao,
                         "Fim FTransmitirXML " + nota};
  lidas = tracos();
  for (QString& l : lidas)
    if (l.startsWith("ExecutarWs, ")) l = l.left(l.indexOf("MParametros:") + 12);
  EXPECT_EQ(lidas, esperado);
}

TEST_F(TransmissaoNFe, NotaEmSVCPerguntaAntesPeloServicoDaContingencia)
{
  // The notes in SVC use the addresses registered under "VA" and not those of the branch's state.
  // They differ from the RS ones so that the argument checked at the end tells which was used.
  for (const char* tipo : {"1", "2"})
    inserir("PARANFEWS", {{"UFWS", "VA"}, {"TIPOWS", tipo}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                          {"URLWS", QStringLiteral("https://svc/%1").arg(tipo)}});
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUSCONTING = 'SVC'"));
  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO = '114'"));
  // With the contingency service off the transmission ends at the query: "envia" is never run, and
  // the note is left at V with the answer stored.
  EXPECT_EQ(transmitir({{"status", rtStatusServico("114").toUtf8()}}), "-SVC desabilitada-Status: 114 - Servico X");
  EXPECT_EQ(comandos(), "status");
  EXPECT_EQ(linha().left(1), "V");
  EXPECT_TRUE(coluna("SITSERVXML").contains("<cStat>114</cStat>"));

  EXPECT_EQ(transmitir({{"status", rtStatusServico("107").toUtf8()}, {"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}),
            "");
  EXPECT_EQ(comandos(), "status envia");
  EXPECT_EQ(linha().left(1), "A");
  QFile a(QDir(programa.path()).filePath("argumentos.txt"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(a.readAll()).split(u'\n').value(1), "https://svc/2");
  EXPECT_FALSE(QFile::exists(xml.filePath("RetSitWs00000026.xml")));
  // The SVC mark in the state belongs to this transmission. Left up, it would make
  // FContingenciaSVC say yes for the next note too.
  EXPECT_FALSE(P::estado().contingenciaSvc);
}

// The list of states is read, extended and written back, so two workstations could lose each
// other's addition. If SC were added to the list as read before the other commit, the result would
// be "RS,SC" and PR would be gone; the expected "RS,PR,SC" needs the second writer to wait and
// read again.
TEST_F(TransmissaoNFe, DuasEstacoesAcrescentamEstadosAoMesmoTempo)
{
  P::PIncluirUFProdutorRural(conexao(), "RS");
  // The other workstation adds PR and has not committed yet.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraUF"));
  outra->conectar();
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL(QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = 'RS,PR' WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'"));
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The helper runs in a thread because the call below blocks on the row held by the other
  // connection. It commits that connection once it sees someone waiting and reports this in viu;
  // without that, the order would be right by chance. The join comes before viu is read.
  std::thread t([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "PARADIV", outra.get(), viu); });
  P::PIncluirUFProdutorRural(conexao(), "SC");
  t.join();
  EXPECT_TRUE(viu.load());
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_CONTRANFPRODRURALMOD4'").toString(),
            "RS,PR,SC");
}

// The send flow over the real transmission, key and protocol checks and
// friendly messages: authorised, rejected by SEFAZ, a kept friendly text.
TEST_F(TransmissaoNFe, FluxoDeEnvioSobreATransmissaoReal)
{
  // respostas scripts the tool, resultado is what the flow returns, danfes how many times printing
  // is asked for, and sincrono the branch's sending mode. The two cases in lot mode also script
  // the situation query, whose answer decides whether the DANFE is printed.
  struct Caso {
    QList<QPair<QString, QByteArray>> respostas;
    QString resultado;
    int danfes;
    const char* sincrono = "1";
  };
  const QString motivo = QStringLiteral("Rejeicao: Duplicidade de NF-e");
  executar(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE CODIGO IN ('204')"));
  const QList<Caso> casos = {
    {{{"envia", rtEnvio("104", rtProtocolo()).toUtf8()}}, QString(), 1},
    {{{"envia", rtEnvio("104", rtProtocolo("204", motivo)).toUtf8()}},
     TFluxoEnvioNFe::FTextoRejeicao(QStringLiteral("Status: 204 - ") + motivo), 0},
    // Sent in lot, then the situation asked at SEFAZ before the DANFE.
    {{{"envia", rtEnvio("103").toUtf8()}, {"resultado", rtLote("104", rtProtocolo()).toUtf8()},
      {"consultanota", rtSituacao("100").toUtf8()}},
     QString(), 1, "0"},
    {{{"envia", rtEnvio("103").toUtf8()}, {"resultado", rtLote("104", rtProtocolo()).toUtf8()},
      {"consultanota", rtSituacao("217", "NF-e nao consta na base").toUtf8()}},
     QStringLiteral("Inconsistencia"), 0, "0"},
  };
  // Turns on the query of the note's situation before the DANFE. In the last case SEFAZ authorises
  // the lot but then answers 217 to that query, so the flow ends in "Inconsistencia" and prints
  // nothing.
  executar(QStringLiteral("UPDATE PARANFE SET CONSULTARNFE = 'S'"));
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'I', PROTOCOLO = NULL, STATUSPROC = NULL"));
    executar(QStringLiteral("UPDATE PARANFE SET USAENVIOSINCRONO = %1").arg(QLatin1String(c.sincrono)));
    teste::instalaAssinadorPorComando(programa.path(), c.respostas);
    arquivo(QStringLiteral("XML_LOTE00000026.XML"), QStringLiteral("<enviNFe/>"));
    int danfes = 0;
    // The window is replaced by callbacks: warnings are collected as title and text joined by a
    // bar, and each request for a DANFE is counted and reported as done.
    TJanelaEnvioNFe j;
    j.mensagem = [](const QString&) {};
    j.saiu = [] { return false; };
    j.definirStatus = [](const QString&) {};
    QStringList avisos;
    j.aviso = [&avisos](const QString& t, const QString& x) { avisos << t + u'|' + x; };
    j.gerarDanfe = [&danfes](bool, bool, bool, int) { return ++danfes > 0; };
    j.erroDanfe = [] { return QString(); };
    TGeradorEnvioNFe g = TGeradorEnvioNFe::FPadrao(conexao(), "01", "00000026", "1");
    // The rest of the generator is the standard one bound to the database and the transmission.
    // Just the building of the note is replaced, and it must hand over number, series and key as
    // the real step would.
    g.processar = [](QStringList& n, QStringList& s, QStringList& k, bool, QString&) {
      n << QStringLiteral("00000026");
      s << QStringLiteral("1");
      k << kRtChave;
    };
    TFluxoEnvioNFe f(j, g);
    f.numNf = QStringLiteral("00000026");
    f.serie = QStringLiteral("1");
    f.gerarDanfe = true;
    EXPECT_EQ(f.FExecutar(), c.resultado);
    EXPECT_EQ(danfes, c.danfes);
    // The query's own text follows the refusal sentence.
    const bool inconsistente = c.resultado == QStringLiteral("Inconsistencia");
    // A rejection comes back in the result and raises no warning; only the inconsistent case
    // warns. The size is asserted because the first warning is read next.
    ASSERT_EQ(avisos.size(), inconsistente ? 1 : 0);
    if (inconsistente)
      EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Atenção.|Nota fiscal eletrônica não foi autorizada. \rStatus: 217")))
        << avisos[0].toStdString();
  }
  // A text counts as a registered rejection when its code has a row among the messages, as 539 has
  // from SetUp; a plain communication error has no code to look up.
  EXPECT_TRUE(TFluxoEnvioNFe::FRejeicaoCadastrada(conexao(), QStringLiteral("Status: 539 - Nota em duplicidade.")));
  EXPECT_FALSE(TFluxoEnvioNFe::FRejeicaoCadastrada(conexao(), QStringLiteral("timeout")));
}

} // namespace
