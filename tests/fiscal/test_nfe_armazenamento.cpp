// The situation of a note before processing, the storage of its signed NF-e
// in COMPLNFE (series, first key, cancellation, each statement failed in
// turn, two workstations) and the lot files.
#include "UFalhaEmCadaComando.h"
#include "UNFeTeste.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using P = TProcessoNFe;

// Both keys agree up to the last two digits, 01 against 18, so the expected rows compare whole
// keys to tell which one was stored.
const QString kChave1 = QStringLiteral("43180906929383000163550010000000261000010301");
const QString kChave2 = QStringLiteral("43180906929383000163550010000000261000010318");

// The event carries its own cStat of 999 ahead of the one in retEvento. A reader that took the
// first cStat of the text would see 999 and miss the value passed in, so the position of the two
// matters.
QString cancelamento(const char* cStat)
{
  return QStringLiteral("<procEventoNFe><evento><cStat>999</cStat></evento><retEvento versao=\"1.00\"><infEvento>"
                        "<cStat>%1</cStat></infEvento></retEvento></procEventoNFe>")
    .arg(QString::fromLatin1(cStat));
}

// Fixture for the stored NF-e row: complnfe puts a row in place directly, gravar goes through the
// code under test, and linha reads the result back as one string to compare.
class ArmazenamentoNFe : public TesteNFe {
protected:
  void SetUp() override
  {
    TesteNFe::SetUp();
    // The process state is reached without an object, so settings made by one test, such as
    // environment 1 or synchronous sending, could reach the next one unless a fresh state is
    // assigned here.
    P::estado() = TEstadoProcessoNFe{};
    // This value comes back as the fourth field of linha, which is how the tests see that the
    // environment was stored with the note.
    P::estado().tipoAmbiente = QStringLiteral("2");
  }
  // Writes the series exactly as given, with no padding, so callers pass the stored form "01".
  // Columns left out of the list are not set, which is how a note with a protocol but no protocol
  // date is made.
  void complnfe(const QString& numNf, const QString& serie, const QList<QPair<QString, QVariant>>& colunas)
  {
    QList<QPair<QString, QVariant>> v{{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("NUMNF"), numNf},
                                      {QStringLiteral("SERIE"), serie}};
    v += colunas;
    inserir(QStringLiteral("COMPLNFE"), v);
  }
  // Joins the six columns with "|" in the order of the SELECT, for example "I|key|original
  // key|2|1|xml". The series must be in its stored form; a missing row gives "(nenhuma)", which no
  // expected row can match.
  QString linha(const QString& numNf, const QString& serie = QStringLiteral("01"))
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT STATUS, CHAVEACESSO, CHAVEACESSOORIGINAL, TIPOAMBIENTE, SERIEARQUIVOELETRONICO, "
                            "NFEASSINADAXML FROM COMPLNFE WHERE CODEMPRESA = '01' AND NUMNF = :N AND SERIE = :S"));
    q.ParamByName(QStringLiteral("N")).setAsString(numNf);
    q.ParamByName(QStringLiteral("S")).setAsString(serie);
    q.Open();
    if (q.IsEmpty()) return QStringLiteral("(nenhuma)");
    QStringList r;
    // The bound of 6 follows the number of columns in the SELECT; a column added there needs it
    // raised too.
    for (int i = 0; i < 6; ++i) r << q.Fields(i).AsString();
    return r.join(u'|');
  }
  // Without cn the fixture's connection is used. Passing another one lets the storage run apart
  // from the connection that checks the table. A refusal is reported by a false result with its
  // reason in msg.
  bool gravar(const QString& numNf, const QString& serie, const QString& chave, const QStringList& xml, QString& msg,
              TConexaoBanco* cn = nullptr)
  {
    return P::FGravarNFEAssinada(cn ? cn : conexao(), QStringLiteral("01"), numNf, serie, chave, xml, msg);
  }
};

// Note 1 needs both protocol and date to count as authorised, since note 2 lacks the date and
// passes. Note 3 is authorised and cancelled, and cancellation wins. Note 5 has a cancellation
// reply of 573, which does not cancel. Note 7 has no row and also passes. Series "1" must find the
// row stored as "01".
TEST_F(ArmazenamentoNFe, SituacaoDaNotaAntesDeProcessar)
{
  const QDateTime quando(QDate(2018, 9, 25), QTime(12, 0));
  complnfe("1", "01", {{"STATUS", "A"}, {"PROTOCOLO", "143180000000001"}, {"DATAHORAPROTOCOLO", quando}});
  complnfe("2", "01", {{"STATUS", "A"}, {"PROTOCOLO", "143180000000002"}});
  complnfe("3", "01", {{"STATUS", "A"}, {"PROTOCOLO", "1"}, {"DATAHORAPROTOCOLO", quando}, {"CANCELXML", cancelamento("135")}});
  complnfe("4", "01", {{"STATUS", "I"}, {"CANCELXML", cancelamento("101")}});
  complnfe("5", "01", {{"STATUS", "I"}, {"CANCELXML", cancelamento("573")}});
  complnfe("6", "01", {{"STATUS", "E"}});
  const struct {
    const char* numero;
    const char* serie;
    const char* mensagem;
  } casos[] = {
    {"1", "01", "Nota fiscal já foi autorizada."}, {"1", "1", "Nota fiscal já foi autorizada."},
    {"2", "01", ""},                                {"3", "01", "Nota fiscal já foi cancelada."},
    {"4", "1", "Nota fiscal já foi cancelada."},    {"5", "01", ""},
    {"6", "01", ""},                                {"7", "01", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(P::FVerificarSituacaoNota(conexao(), "01", c.numero, c.serie), QString::fromUtf8(c.mensagem))
      << c.numero << "/" << c.serie;
  // Without a retEvento the first cStat of the text counts.
  EXPECT_TRUE(P::FCancelamentoHomologado("<x><cStat>101</cStat></x>"));
  EXPECT_FALSE(P::FCancelamentoHomologado("<x><cStat>100</cStat></x>"));
  EXPECT_FALSE(P::FCancelamentoHomologado(QString()));
}

TEST_F(ArmazenamentoNFe, GravaComASerieDaTabelaEMantemAChaveOriginal)
{
  QString msg;
  // Series "1" is stored as "01" and read back so: the final check finds it.
  ASSERT_TRUE(gravar("10", "1", kChave1, {"<NFe>", "</NFe>"}, msg)) << msg.toStdString();
  // The XML lines are joined by a newline with none after the last, and the electronic series
  // loses its zero: "01" becomes 1. On a first storage both key columns receive the same key.
  EXPECT_EQ(linha("10"), "I|" + kChave1 + "|" + kChave1 + "|2|1|<NFe>\n</NFe>");
  // Regenerated with another key: the first one stays.
  complnfe("11", "01", {{"STATUS", "R"}, {"CHAVEACESSO", kChave1}, {"CHAVEACESSOORIGINAL", kChave1}});
  // Changed between two storages to show that the environment is taken from the state at the time
  // of each one; it stays 1 for the notes that follow.
  P::estado().tipoAmbiente = QStringLiteral("1");
  ASSERT_TRUE(gravar("11", "01", kChave2, {"<NFe/>"}, msg)) << msg.toStdString();
  EXPECT_EQ(linha("11"), "I|" + kChave2 + "|" + kChave1 + "|1|1|<NFe/>");
  // A series that is no number takes the branch's SINTEGRA series; the
  // electronic series table when switched on.
  teste::atualizarLinha(conexao(), "FILIAIS", {{"SERIESINTEGRA", "7"}}, {{"CODEMPRESA", "01"}});
  ASSERT_TRUE(gravar("12", "U", kChave1, {}, msg)) << msg.toStdString();
  // The series "U" is padded to "0U" like a number would be, while the electronic series comes
  // from the branch, 7. An empty list of lines leaves the XML field empty.
  EXPECT_EQ(linha("12", "0U"), "I|" + kChave1 + "|" + kChave1 + "|1|7|");
  teste::gravarChaveParametro(conexao(), "UTILIZASERIEELETRONICA", 1, QDate());
  // Maps series 02 to 890 and leaves 03 out, so note 14 shows the fallback to the series' own
  // number, 3, when the table has no entry.
  inserir("NUMERACAOSERIENFE", {{"CODEMPRESA", "01"}, {"SERIE", "02"}, {"SERIEELETRONICA", "890"}});
  ASSERT_TRUE(gravar("13", "02", kChave1, {}, msg)) << msg.toStdString();
  EXPECT_TRUE(linha("13", "02").endsWith("|890|"));
  ASSERT_TRUE(gravar("14", "03", kChave1, {}, msg)) << msg.toStdString();
  EXPECT_TRUE(linha("14", "03").endsWith("|3|"));
}

TEST_F(ArmazenamentoNFe, NotaCanceladaOuAutorizadaNaoEGravada)
{
  complnfe("20", "01", {{"STATUS", "A"}, {"CHAVEACESSO", kChave1}, {"CANCELXML", cancelamento("135")}});
  complnfe("21", "01",
           {{"STATUS", "A"}, {"PROTOCOLO", "1"}, {"DATAHORAPROTOCOLO", QDateTime(QDate(2018, 9, 25), QTime(12, 0))}});
  // Taken before the attempts, so that the comparison at the end covers the keys, status,
  // environment and XML together, not just the result returned.
  const QString antes20 = linha("20"), antes21 = linha("21");
  QString msg;
  EXPECT_FALSE(gravar("20", "1", kChave2, {"<NFe/>"}, msg));
  EXPECT_EQ(msg, "A nota fiscal eletrônica 20 está cancelada e não poderá ser emitida.\rPesquise esta nota fiscal na "
                 "opção de pesquisa status NF-e no menu NF-e.");
  EXPECT_FALSE(gravar("21", "01", kChave2, {"<NFe/>"}, msg));
  EXPECT_EQ(msg, "Nota fiscal já foi autorizada.");
  EXPECT_EQ(linha("20"), antes20);
  EXPECT_EQ(linha("21"), antes21);
  // A refusal must also end whatever transaction the storage opened, or the caller's connection
  // would stay inside it.
  EXPECT_FALSE(conexao()->emTransacao());
}

// Note 30 already has a row and note 31 has none, so the failures are tried both when an existing
// row is replaced and when a new one is created.
TEST_F(ArmazenamentoNFe, CadaComandoFalhadoDeixaAComplNFeComoEstava)
{
  complnfe("30", "01", {{"STATUS", "R"}, {"CHAVEACESSO", kChave1}, {"CHAVEACESSOORIGINAL", kChave1}});
  std::unique_ptr<TConexaoBanco> operacao(teste::outraConexao(caminhoBanco(), "CnGravaNFe"));
  operacao->conectar();
  for (const char* numero : {"30", "31"}) {
    SCOPED_TRACE(numero);
    teste::verificaFalhaEmCadaComando(conexao(), {"COMPLNFE"}, [&] {
      QString msg;
      // The result is ignored because a run with a failed statement is expected to refuse; the
      // state of the table is what counts.
      gravar(numero, "1", kChave2, {"<NFe/>"}, msg, operacao.get());
    });
    EXPECT_FALSE(operacao->emTransacao());
    // The last run must have gone through, leaving the new key in place; otherwise the test could
    // pass with a storage that never succeeds.
    EXPECT_TRUE(linha(numero).startsWith("I|" + kChave2));
  }
}

TEST_F(ArmazenamentoNFe, DuasEstacoesNaMesmaNota)
{
  complnfe("40", "01", {{"STATUS", "E"}, {"CHAVEACESSO", kChave1}, {"CHAVEACESSOORIGINAL", kChave1}});
  // The other workstation authorises the note and has not committed yet.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->conectar();
  // Opened before the update so that the row stays locked and the new status uncommitted while
  // gravar starts.
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("UPDATE COMPLNFE SET STATUS = 'A', PROTOCOLO = '143', DATAHORAPROTOCOLO = '2018-09-25 12:00' "
             "WHERE NUMNF = '40'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The commit comes from a second thread because gravar blocks this one while it waits for the
  // row. The thread uses outra and viu by reference or pointer, so it has to be joined before the
  // connection is closed.
  std::thread outraEstacao([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "WITH LOCK", outra.get(), viu); });
  QString msg;
  const bool gravou = gravar("40", "01", kChave2, {"<NFe/>"}, msg);
  outraEstacao.join();
  outra->desconectar();
  // Proves that the storage really waited on the lock. Without this check a run in which the two
  // never overlapped would look the same.
  EXPECT_TRUE(viu);
  EXPECT_FALSE(gravou);
  EXPECT_EQ(msg, "Nota fiscal já foi autorizada.");
  // The status has to be judged after the lock is obtained: a check made earlier would still see
  // "E" and overwrite the authorised note with the second key.
  EXPECT_TRUE(linha("40").startsWith("A|" + kChave1));
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(ArmazenamentoNFe, LoteArmazenado)
{
  EXPECT_EQ(P::FCabecalhoLote("4.00", 123, true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
            "versao=\"4.00\"><idLote>000000000000123</idLote><indSinc>1</indSinc>");
  EXPECT_TRUE(P::FCabecalhoLote("4.00", 1234567890123456789LL, false).contains("<idLote>890123456789</idLote>") ==
              false);
  // The id has fifteen places: 123 is filled with zeros on the left, and a nineteen-digit number
  // keeps its last fifteen digits.
  EXPECT_TRUE(P::FCabecalhoLote("4.00", 1234567890123456789LL, false).contains("<idLote>567890123456789</idLote>"));

  bool ok = false;
  const qint64 a = P::FProximoIdLote(conexao()).toLongLong(&ok);
  ASSERT_TRUE(ok);
  // Ids are consecutive, a and then a + 1, which is why the lot generated below is expected to
  // carry a + 2. Another id drawn in between would shift it.
  EXPECT_EQ(P::FProximoIdLote(conexao()).toLongLong(), a + 1);

  QString msg;
  ASSERT_TRUE(gravar("50", "1", kChave1, {"<NFe>a</NFe>"}, msg));
  ASSERT_TRUE(gravar("51", "01", kChave2, {"<NFe>b</NFe>"}, msg));
  QTemporaryDir pasta;
  // Switched on before a lot of two notes, whose header must still say indSinc 0: synchronous
  // sending applies to a single note.
  P::estado().envioSincrono = true;
  auto lote = [&](const QString& numero) {
    QFile f(pasta.filePath("XML_LOTE" + numero + ".XML"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n') : QStringList();
  };
  // Numbers and series come with stray spaces and an unpadded series, and must still find the
  // stored rows. The file takes the trimmed number of the first note, 50.
  P::PGerarLoteArmazenado(conexao(), "01", {" 50 ", "51"}, {"1", "01 "}, pasta.path(), "4.00");
  QStringList l = lote("50");
  // Five pieces: the header, the two notes in the order requested, the closing tag, and the empty
  // text after the final newline. Asserted first because l[0] needs a piece to exist.
  ASSERT_EQ(l.size(), 5);
  EXPECT_TRUE(l[0].endsWith("<idLote>" + QString::number(a + 2).rightJustified(15, u'0') + "</idLote><indSinc>0</indSinc>"));
  EXPECT_EQ(l.mid(1), (QStringList{"<NFe>a</NFe>", "<NFe>b</NFe>", "</enviNFe>", ""}));
  // Synchronous sending with a single note.
  P::PGerarLoteArmazenado(conexao(), "01", {"51"}, {"01"}, pasta.path(), "4.00");
  EXPECT_TRUE(lote("51").value(0).endsWith("<indSinc>1</indSinc>"));
  // A note number that is no number never becomes a file name.
  EXPECT_THROW(P::PGerarLoteArmazenado(conexao(), "01", {"../x"}, {"01"}, pasta.path(), "4.00"), EErro);
}

TEST_F(ArmazenamentoNFe, IdDeLoteComFalhaNaoDesfazATransacaoDoChamador)
{
  // With the generator gone, drawing an id fails at the database while the caller has an insert
  // pending on the same connection.
  executar("DROP GENERATOR G_IDLOTENFE");
  conexao()->iniciarTransacao();
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS) VALUES ('01', '60', '01', 'I')");
    q.ExecSQL();
  }
  const QString r = P::FProximoIdLote(conexao());
  bool ok = false;
  r.toLongLong(&ok);
  // The failure comes back as text that is not a number instead of an exception, so a caller has
  // to check the conversion before using the id.
  EXPECT_FALSE(ok);
  EXPECT_FALSE(r.isEmpty());
  // The commit makes sense only while the caller's transaction is still open; a rollback inside
  // the id lookup would have lost note 60.
  ASSERT_TRUE(conexao()->emTransacao());
  conexao()->confirmar();
  EXPECT_EQ(linha("60").left(2), "I|");
}

TEST(NamespaceVazio, RemoveDeTodasAsLinhas)
{
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("XML_NFE1.XML");
  {
    // The inner block closes the file, so its content is on disk before the call below rewrites it
    // under the same name.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe xmlns=\"\">\n<a xmlns=\"\"/><b xmlns=\"x\"/></infNFe></NFe>\n");
  }
  P::PRemoverNamespaceVazio(arquivo);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The empty declaration goes together with the space before it, on both lines, while the filled
  // namespaces and the line break stay as they were.
  EXPECT_EQ(f.readAll(), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>\n<a/><b xmlns=\"x\"/></infNFe></NFe>\n");
}

} // namespace
