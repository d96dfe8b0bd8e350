// The reception service client against a local HTTPS server: each answer of
// the service to its text, the request it sends and the lines it logs.
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/log/ULogArquivo.h"
#include "fiscal/sinc/URecepcaoNFAPIService.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecepcaoNFAPI : public ::testing::Test {
protected:
  // Runs once for the suite, since one certificate serves all its tests. The variable makes the
  // client accept that certificate as an authority and must be set before the first request.
  static void SetUpTestSuite()
  {
    s_pasta = new QTemporaryDir;
    s_certificado = new TCertificadoTeste(FGeraCertificado(s_pasta->path()));
    qputenv("ORVALIS_REST_CA", QFile::encodeName(s_certificado->arquivoCertificado));
  }
  static void TearDownTestSuite()
  {
    // Removed so that suites run later in the same process do not inherit an authority whose file
    // is about to disappear.
    qunsetenv("ORVALIS_REST_CA");
    // The certificate goes before the temporary folder, whose deletion also removes the files it
    // refers to.
    delete s_certificado;
    delete s_pasta;
  }
  // Reduces every outcome of a send to one text, so that success, a false result and an error can
  // be compared in the same table. Only EErro is turned into text; an exception of another type
  // would fail the test.
  static QString envia(const QString& url)
  {
    TRecepcaoNFAPI api(url);
    TDadosNF d;
    d.setTexto("cnpj", "12345678000195");
    try {
      return api.FEnviarNota(d) ? QStringLiteral("(enviada)") : QStringLiteral("(falso)");
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  static QTemporaryDir* s_pasta;
  static TCertificadoTeste* s_certificado;
};
QTemporaryDir* RecepcaoNFAPI::s_pasta = nullptr;
TCertificadoTeste* RecepcaoNFAPI::s_certificado = nullptr;

TEST_F(RecepcaoNFAPI, CadaRespostaDoServicoViraSeuTexto)
{
  const QString prefixo = QStringLiteral("Não foi possível cadastrar o cliente:\r");
  // The status decides first: 200 and 201 count as sent, even with an empty body or "novo" false,
  // while 202 is an error although it is a 2xx. For an error status the text is the body's
  // "mensagem". When the error body cannot be read, as with "detalhes" given as an object, the raw
  // body takes its place; the plain text of the 500 row leaves nothing after the dash.
  struct {
    int status;
    const char* tipo;
    const char* corpo;
    QString esperado;
  } casos[] = {
    {200, "text/plain", "", "(enviada)"},
    {201, "application/json", "{\"novo\":false}", "(enviada)"},
    {202, "application/json", "{}", prefixo + "Código HTTP: 202 - 202 Accepted"},
    {400, "application/json",
     "{\"timestamp\":\"2024-02-01\",\"gravidade\":\"ERRO\",\"tipo\":\"X\",\"mensagem\":\"Nota inválida\",\"detalhes\":[]}",
     prefixo + "Código: 400 - Nota inválida"},
    // Members named "type" and "message" are not read by the error reader.
    {400, "application/json", "{\"type\":\"X\",\"message\":\"em inglês\"}", prefixo + "Código: 400 - "},
    {422, "application/json", "{\"detalhes\":{\"a\":1}}", prefixo + "Código: 422 - {\"detalhes\":{\"a\":1}}"},
    {500, "text/plain", "Erro interno", prefixo + "Código: 500 - "},
  };
  TServidorHttpTeste servidor(s_certificado);
  for (const auto& c : casos) {
    // The answer is queued just before the call that consumes it, which keeps each row paired with
    // its own reply on the one shared server.
    servidor.enfileira(c.status, c.tipo, c.corpo);
    EXPECT_EQ(envia(servidor.url()), c.esperado) << c.status << " " << c.corpo;
  }
  // One request for each row: the client must not repeat a send after an error status. The count
  // is checked before the loop, which would pass without looking at anything if the list were
  // empty.
  ASSERT_EQ(servidor.requisicoes().size(), int(std::size(casos)));
  for (const auto& r : servidor.requisicoes()) {
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.caminho, "/v1/nota");
    EXPECT_EQ(r.cabecalhos.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.cabecalhos.value("accept"), "application/json");
    EXPECT_FALSE(r.cabecalhos.contains("authorization"));
  }
}

TEST_F(RecepcaoNFAPI, SemServidorOuSemCertificadoConfiavelFalhaComAMensagemDoTransporte)
{
  QString url;
  {
    // The server lives only inside this block. Its address outlives it, so the request below goes
    // to a port where this server no longer listens.
    TServidorHttpTeste fechado(s_certificado);
    url = fechado.url();
  }
  const QString recusado = envia(url);
  // Only the beginning is compared, up to the full address; the rest is the wording of the
  // transport.
  EXPECT_TRUE(recusado.startsWith("Não foi possível cadastrar o cliente:\rFalha na requisição REST a " + url + "/v1/nota"))
    << recusado.toStdString();

  // A server whose certificate no trusted authority signed is refused.
  QTemporaryDir outra;
  // This certificate comes from a second folder, while the variable set for the suite still names
  // the first one.
  const TCertificadoTeste estranho = FGeraCertificado(outra.path());
  TServidorHttpTeste servidor(&estranho);
  // The server would answer 201, so an error here can only come from the connection being refused
  // before the answer counts.
  servidor.responde(201, "application/json", "{\"novo\":true}");
  EXPECT_TRUE(envia(servidor.url()).startsWith("Não foi possível cadastrar o cliente:\rFalha na requisição REST a "));
}

TEST_F(RecepcaoNFAPI, OCorpoEnviadoEAsLinhasDoLog)
{
  TServidorHttpTeste servidor(s_certificado);
  servidor.responde(201, "application/json", "{\"novo\":true}");
  TRecepcaoNFAPI api(servidor.url());
  TDadosNF d;
  d.setTexto("xml", "<a>\\ç</a>");
  ASSERT_TRUE(api.FEnviarNota(d));
  // The expected body is produced by the mapper with the same tab indentation, and the comparison
  // is made on the UTF-8 bytes, so the accented letter in the sample checks the encoding too.
  const QString corpo = TFuncoesJson::FObjetoParaJson(&d, "\t");
  ASSERT_EQ(servidor.requisicoes().size(), 1);
  EXPECT_EQ(servidor.requisicoes().first().corpo, corpo.toUtf8());

  // The lines are written by other threads; without this wait the file could be read before they
  // are in it.
  FLogArquivo()->aguardar();
  QFile arquivo(FLogArquivo()->FNomeArquivo());
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(arquivo.readAll());
  // Each line is written by a thread of its own, so their order in the file
  // is not fixed: each must be there.
  EXPECT_TRUE(log.contains("Executando POST em: " + servidor.url() + "/v1/nota")) << log.toStdString();
  EXPECT_TRUE(log.contains("Executando: [REQUEST]" + corpo)) << log.toStdString();
  EXPECT_TRUE(log.contains("Executando [RESPONSE]: {\"novo\":true}")) << log.toStdString();
}

// Each method of the client: GET fetches, POST and PUT send the body with
// their own method; DELETE sends nothing.
TEST_F(RecepcaoNFAPI, GetPostEPutCadaUmComSeuMetodo)
{
  TServidorHttpTeste servidor(s_certificado);
  TDadosNF d;
  d.setTexto("cnpj", "12345678000195");
  const QByteArray corpo = TFuncoesJson::FObjetoParaJson(&d, "\t").toUtf8();
  // The flag says whether a body is handed to the client, and with it what the server must have
  // received: the serialized object or nothing.
  struct Caso {
    TMethod metodo;
    const char* nome;
    bool comCorpo;
  } casos[] = {{TMethod::GET, "GET", false}, {TMethod::POST, "POST", true}, {TMethod::PUT, "PUT", true}};
  for (const Caso& c : casos) {
    servidor.enfileira(200, "application/json", "{\"novo\":true}");
    TRecepcaoNFAPI api(servidor.url());
    // FExecutar is called directly here, without FEnviarNota, so the test does the preparation
    // itself.
    api.FPrepararHTTP();
    EXPECT_NE(api.FExecutar(servidor.url() + "/v1/nota", c.metodo, TDadosNFResponse::descricao(), c.comCorpo ? &d : nullptr),
              nullptr)
      << c.nome;
    // Checked before last() is called, which requires a list that is not empty.
    ASSERT_FALSE(servidor.requisicoes().isEmpty());
    EXPECT_EQ(servidor.requisicoes().last().metodo, c.nome);
    EXPECT_EQ(servidor.requisicoes().last().caminho, "/v1/nota");
    EXPECT_EQ(servidor.requisicoes().last().corpo, c.comCorpo ? corpo : QByteArray()) << c.nome;
  }
  // The count is taken before the call, because the server already holds the three requests of the
  // loop. DELETE must raise an error and leave the count as it was, which shows that nothing was
  // sent.
  const int antes = int(servidor.requisicoes().size());
  TRecepcaoNFAPI api(servidor.url());
  EXPECT_THROW(api.FExecutar(servidor.url() + "/v1/nota", TMethod::DELETE, TDadosNFResponse::descricao(), nullptr), EErro);
  EXPECT_EQ(servidor.requisicoes().size(), antes);
}

} // namespace
