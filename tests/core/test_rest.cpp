// The REST client (builder, executor, HTTP over libcurl) against a local
// server, and the usage analytics posted from a background thread.
#include "UBancoTeste.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/rest/URESTBO.h"
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/sessao/USessao.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// Runs the REST client against a local server that records what arrives, then the usage analytics
// built on it. The builder collects the request, construir() checks it and hands a copy to an
// executor, executar() sends it, and the getters read the answer. Failures come back as EErro,
// which the helper here turns into text so that a message can be compared in one expression. For
// analytics, showing a window starts a post on a background thread. Environment variables, time
// limits and registered handlers are shared by the process, so tests restore them.
QString mensagem(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  // A fixed text for "nothing was raised" lets success and failure share one table of expected
  // messages.
  return QStringLiteral("(nenhum erro)");
}

} // namespace

TEST(RestCliente, BuilderComecaVazioAparaTextosEConstroiCopia)
{
  TRESTBuilder b;
  // Type 0 means none chosen, and construir() refuses it. The route starts as "/", so a request
  // without a route of its own is still complete.
  EXPECT_EQ(0, b.requisicao().TipoRequisicao);
  EXPECT_EQ("/", b.requisicao().Rota);
  EXPECT_EQ("curl", b.requisicao().UserAgent);
  EXPECT_EQ(0, b.requisicao().TipoCorpo);
  // Request type 2 is a POST, as the server sees in a later test. Setting a JSON body also sets
  // TipoCorpo to 2, while semCorpo() resets both the type and the text.
  b.tipoRequisicao(2).urlBase("  http://h  ").rota("  /rotina  ").parametros(" a=1 ").token(" tk ").corpoJSON("  {\"x\":1}  ");
  EXPECT_EQ("http://h", b.requisicao().UrlBase);
  EXPECT_EQ("/rotina", b.requisicao().Rota);
  EXPECT_EQ("a=1", b.requisicao().Parametros);
  EXPECT_EQ("tk", b.requisicao().Token);
  EXPECT_EQ(2, b.requisicao().TipoCorpo);
  EXPECT_EQ("{\"x\":1}", b.requisicao().Corpo);
  const auto executor = b.construir();
  b.semCorpo();
  EXPECT_EQ(0, b.requisicao().TipoCorpo);
  EXPECT_TRUE(b.requisicao().Corpo.isEmpty());
  EXPECT_EQ("{\"x\":1}", executor->requisicao().Corpo) << "the executor keeps its own copy";
  EXPECT_FALSE(executor->executado());
}

TEST(RestCliente, ExecutorRecusaRequisicaoIncompletaNaOrdemDasVerificacoes)
{
  struct Caso {
    QString base, rota;
    quint8 tipo;
    QString mensagem;
  };
  // Several cases lack more than one item, which shows the order of the checks: base address, then
  // route, then type. With everything missing, the address is the one reported.
  const Caso casos[] = {
    {"", "", 0, "URL base da requisição não foi informada."},
    {"", "/r", 1, "URL base da requisição não foi informada."},
    {"http://h", "", 0, "Rota da requisição não foi informado."},
    {"http://h", "/r", 0, "Tipo da requisição não foi informado."},
    {"http://h", "/r", 1, "(nenhum erro)"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.mensagem, mensagem([&] { TRESTBuilder().urlBase(c.base).rota(c.rota).tipoRequisicao(c.tipo).construir(); }))
      << c.base.toStdString() << " " << c.rota.toStdString();
}

TEST(RestCliente, RespostaAntesDeExecutarLevantaAMensagemDeCadaCampo)
{
  // A valid request is built but not sent. Each getter must then raise its own message rather than
  // return a blank or zero that could pass for an answer.
  const auto e = TRESTBuilder().urlBase("http://h").tipoRequisicao(1).construir();
  EXPECT_EQ("Erro ao requisitar código da resposta REST: a requisição não foi executada.",
            mensagem([&] { e->getCodigoResposta(); }));
  EXPECT_EQ("Erro ao requisitar corpo da resposta REST: a requisição não foi executada.",
            mensagem([&] { e->getCorpoResposta(); }));
  EXPECT_EQ("Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada.",
            mensagem([&] { e->getTipoCorpoResposta(); }));
}

TEST(RestCliente, GetLevaParametrosEAgenteELeAResposta)
{
  TServidorHttpTeste servidor;
  servidor.responde(200, "application/json; charset=utf-8", QStringLiteral("{\"cidade\":\"São Paulo\"}").toUtf8());
  const auto e = TRESTBuilder()
                   .tipoRequisicao(1)
                   .urlBase(servidor.url() + "/")
                   .rota("/api/cep")
                   .parametros("codigo=01001000&formato=json")
                   .construir();
  e->executar();
  ASSERT_EQ(1, servidor.requisicoes().size());
  const auto r = servidor.requisicoes().first();
  EXPECT_EQ("GET", r.metodo);
  // The base ends in "/" and the route begins with one, but a single slash is sent. The parameters
  // follow after "?" unchanged.
  EXPECT_EQ("/api/cep?codigo=01001000&formato=json", r.caminho);
  EXPECT_EQ("curl", r.cabecalhos.value("user-agent"));
  EXPECT_TRUE(r.corpo.isEmpty());
  EXPECT_EQ(200, e->getCodigoResposta());
  // Type 2 is JSON, recognised even though the content type carries a charset after it.
  EXPECT_EQ(2, e->getTipoCorpoResposta());
  EXPECT_EQ(QStringLiteral("{\"cidade\":\"São Paulo\"}"), e->getCorpoResposta());
  EXPECT_FALSE(e->possuiErro());
}

TEST(RestCliente, PostEnviaCorpoJsonEmUtf8SemTokenQuandoNaoHa)
{
  TServidorHttpTeste servidor;
  const QString corpo = QStringLiteral("{\"rotina\":\"Cadastro de Históricos\"}");
  const auto e = TRESTBuilder().tipoRequisicao(2).urlBase(servidor.url()).rota("/rotina").corpoJSON(corpo).construir();
  e->executar();
  ASSERT_EQ(1, servidor.requisicoes().size());
  const auto r = servidor.requisicoes().first();
  EXPECT_EQ("POST", r.metodo);
  EXPECT_EQ("/rotina", r.caminho);
  EXPECT_TRUE(r.cabecalhos.value("content-type").startsWith("application/json"));
  EXPECT_FALSE(r.cabecalhos.contains("authorization"));
  // Comparing bytes rather than text proves that the accented letter left as UTF-8.
  EXPECT_EQ(corpo.toUtf8(), r.corpo);
}

TEST(RestCliente, StatusDeErroNaoELevantadoMasPossuiErroDiz)
{
  TServidorHttpTeste servidor;
  struct Caso {
    int status;
    bool erro;
  };
  // (A final answer below 200 cannot travel over HTTP: 1xx are interim.)
  for (const Caso c : {Caso{200, false}, Caso{204, false}, Caso{399, false}, Caso{400, true}, Caso{500, true}}) {
    servidor.responde(c.status, "application/json", "{}");
    const auto e = TRESTBuilder().tipoRequisicao(1).urlBase(servidor.url()).construir();
    e->executar();
    // executar() returns normally even for 500, so a caller has to ask possuiErro(). The boundary
    // lies between 399 and 400.
    EXPECT_EQ(c.status, e->getCodigoResposta());
    EXPECT_EQ(c.erro, e->possuiErro()) << c.status;
  }
}

TEST(RestCliente, RespostaQueNaoEJsonVemComoTextoSemTipoJson)
{
  TServidorHttpTeste servidor;
  servidor.responde(200, "text/html", "<html>não é json</html>");
  const auto e = TRESTBuilder().tipoRequisicao(1).urlBase(servidor.url()).construir();
  e->executar();
  EXPECT_EQ(0, e->getTipoCorpoResposta());
  EXPECT_EQ(QStringLiteral("<html>não é json</html>"), e->getCorpoResposta());
}

TEST(RestCliente, FalhasDeTransporteLevantamErroSemExporToken)
{
  // Connecting to this port fails, which gives a transport error without waiting for a time limit.
  const QString fechado = "http://127.0.0.1:" + QString::number(FPortaFechada());
  const QString recusado = mensagem([&] {
    TRESTBuilder().tipoRequisicao(1).urlBase(fechado).rota("/x").parametros("senha=1").token("segredo").construir()->executar();
  });
  // The message names the address and route but leaves out the query string, since parameters may
  // hold a password, as they do here.
  EXPECT_TRUE(recusado.startsWith("Falha na requisição REST a " + fechado + "/x: ")) << recusado.toStdString();
  EXPECT_FALSE(recusado.contains("segredo"));
  EXPECT_FALSE(recusado.contains("senha=1"));

  TServidorHttpTeste silencioso;
  silencioso.silencia(true);
  // The silent server takes the request and does not answer, so a one-second limit ends the wait
  // quickly. The limits are static and apply to later requests too, hence the reset to the
  // defaults right after.
  TRESTBO::setTempoLimite(1000, 1000);
  const QString esgotado =
    mensagem([&] { TRESTBuilder().tipoRequisicao(1).urlBase(silencioso.url()).construir()->executar(); });
  TRESTBO::setTempoLimite(TRESTBO::kTempoConexaoPadraoMs, TRESTBO::kTempoTotalPadraoMs);
  EXPECT_TRUE(esgotado.contains("tempo esgotado")) << esgotado.toStdString();

  EXPECT_TRUE(mensagem([] { TRESTBuilder().tipoRequisicao(1).urlBase("ftp://127.0.0.1").construir()->executar(); })
                .endsWith("endereço inválido."));
  // construir() refuses just type 0, so an unsupported type such as 4 gets through it and is
  // stopped by executar().
  EXPECT_TRUE(mensagem([] { TRESTBuilder().tipoRequisicao(4).urlBase("http://127.0.0.1").construir()->executar(); })
                .contains("tipo da requisição não suportado"));
  // The executor is given the request directly, without the builder. A line break in the token
  // would start a second header, so the request must be refused instead of sent.
  TRESTRequestDTO injetado;
  injetado.TipoRequisicao = 1;
  injetado.UrlBase = "http://127.0.0.1:1";
  injetado.Token = "a\r\nX-Outro: 1";
  EXPECT_TRUE(mensagem([&] { TRESTExecutor(injetado).executar(); }).contains("cabeçalho inválido"));
}

TEST(RestCliente, HttpsComCertificadoNaoConfiavelERecusado)
{
  QTemporaryDir pasta;
  // The certificate is generated for this test and not declared as one to accept, so the
  // connection ends before a request is sent. The folder is declared before the server and
  // therefore outlives it.
  const TCertificadoTeste certificado = FGeraCertificado(pasta.path());
  TServidorHttpTeste servidor(&certificado);
  ASSERT_TRUE(servidor.url().startsWith("https://"));
  const QString m = mensagem([&] { TRESTBuilder().tipoRequisicao(1).urlBase(servidor.url()).token("segredo").construir()->executar(); });
  EXPECT_TRUE(m.startsWith("Falha na requisição REST a " + servidor.url() + "/: ")) << m.toStdString();
  EXPECT_TRUE(servidor.requisicoes().isEmpty()) << "nothing, the token least of all, went to an unverified server";
}

TEST(RestCliente, TokenSoViajaPorHttps)
{
  QTemporaryDir pasta;
  const TCertificadoTeste certificado = FGeraCertificado(pasta.path());
  // Names the generated certificate as an accepted authority, so that the https cases can succeed.
  qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
  struct Caso {
    const char* nome;
    const TCertificadoTeste* certificado;
    quint8 tipo;
    QString autorizacao; // empty: no header at all
  };
  // The same token is given in all four cases. Over plain http the request still goes out and gets
  // its 200, but without the token.
  for (const Caso& c : {Caso{"http GET", nullptr, 1, {}}, Caso{"http POST", nullptr, 2, {}},
                        Caso{"https GET", &certificado, 1, "Bearer segredo-123"},
                        Caso{"https POST", &certificado, 2, "Bearer segredo-123"}}) {
    SCOPED_TRACE(c.nome);
    TServidorHttpTeste servidor(c.certificado);
    const auto e = TRESTBuilder().tipoRequisicao(c.tipo).urlBase(servidor.url()).rota("/r").token("segredo-123").corpoJSON("{}").construir();
    e->executar();
    EXPECT_EQ(200, e->getCodigoResposta());
    ASSERT_EQ(1, servidor.requisicoes().size());
    const auto r = servidor.requisicoes().first();
    // Presence is tested apart from the value, because value() returns an empty string for a
    // missing header as well as for a blank one.
    EXPECT_EQ(c.autorizacao.isEmpty(), !r.cabecalhos.contains("authorization"));
    EXPECT_EQ(c.autorizacao, r.cabecalhos.value("authorization"));
    // Looks through all the headers, so that over http the token cannot travel under another name
    // either.
    for (auto it = r.cabecalhos.cbegin(); it != r.cabecalhos.cend(); ++it)
      if (c.autorizacao.isEmpty()) EXPECT_FALSE(it.value().contains("segredo")) << it.key().toStdString();
    EXPECT_FALSE(r.caminho.contains("segredo"));
  }
  // The variable belongs to the whole process; left set, later tests would also accept this
  // certificate.
  qunsetenv("ORVALIS_REST_CA");
}

TEST(RestCliente, Sha256EmHexadecimal)
{
  // The hash is 64 lower-case hexadecimal digits, whether it comes from the static function or
  // from the shared instance.
  EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", TRESTFunctions::geraSHA256("abc"));
  EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", TRESTBO::getInstancia()->geraSHA256(""));
}

// ---- Usage analytics ----

class DataAnalytics : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Clears settings inherited from the machine, which could otherwise send test records to a
    // real address.
    qunsetenv("ORVALIS_DATA_ANALYTICS_URL");
    qunsetenv("ORVALIS_DATA_ANALYTICS_TOKEN");
    TokenDataAnalytics.clear();
    TSessao::get()->setVersao("12.01cd");
  }
  void TearDown() override
  {
    // Posts run on their own threads, so they must end before the settings they use are cleared
    // and the database is closed. reativar() then lifts the stop set by encerrar(), or later tests
    // could not post.
    EXPECT_TRUE(TThreadDataAnalyticsRest::aguardaPosts(30000));
    TThreadDataAnalyticsRest::reativar();
    qunsetenv("ORVALIS_DATA_ANALYTICS_URL");
    qunsetenv("ORVALIS_DATA_ANALYTICS_TOKEN");
    qunsetenv("ORVALIS_REST_CA");
    // Removes the window-showing handler that PRegistraDataAnalytics() installed, so that windows
    // shown in other tests post nothing.
    TServicosJanelas::PLimpa();
    TRESTBO::setTempoLimite(TRESTBO::kTempoConexaoPadraoMs, TRESTBO::kTempoTotalPadraoMs);
    TesteComBanco::TearDown();
  }
  // The row is updated before the branch is logged, so what the session reads from then on is the
  // new data. Branch '01' must already exist, since an UPDATE adds no row.
  void logaFilial(const QString& cgc, const QString& nome)
  {
    executar("UPDATE FILIAIS SET CGC = '" + cgc + "', NOMEEMPRESA = '" + nome + "' WHERE CODEMPRESA = '01'");
    TSessao::get()->setFilialLogada("01");
  }
};

TEST_F(DataAnalytics, RegistroTemSeisMembrosEmOrdemComMascaraDoDocumento)
{
  struct Caso {
    QString cgc, cnpj;
  };
  // Eleven digits take the 3-3-3-2 mask and fourteen the 2-3-3/4-2 one. A number already formatted
  // must come out unchanged, not masked twice.
  for (const Caso& c : {Caso{"12345678901", "123.456.789-01"}, Caso{"12345678000199", "12.345.678/0001-99"},
                        Caso{"12.345.678/0001-99", "12.345.678/0001-99"}}) {
    logaFilial(c.cgc, "MATRIZ");
    // The quotes and the backslash would break the JSON if they were not escaped; parsing it below
    // proves that they return intact.
    const QString json = TThreadDataAnalyticsRest::montarJSON("Contas a \"Pagar\" \\ 1");
    EXPECT_TRUE(json.startsWith("{\r\n\"nomeUsuario\": ")) << json.toStdString();
    EXPECT_TRUE(json.endsWith("\r\n}"));
    const QStringList linhas = json.split("\r\n");
    // Eight lines are the two braces and six members, hence the i + 1 below. The order is checked
    // on the text because QJsonObject sorts its keys and would hide a wrong one.
    ASSERT_EQ(8, linhas.size());
    const QStringList ordem{"nomeUsuario", "unit", "rotina", "cnpj", "nomeCnpj", "versao"};
    for (int i = 0; i < ordem.size(); ++i) EXPECT_TRUE(linhas[i + 1].startsWith('"' + ordem[i] + '"')) << i;
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &erro).object();
    ASSERT_EQ(QJsonParseError::NoError, erro.error) << json.toStdString();
    EXPECT_EQ(TSessao::get()->getNomeComputador(), o.value("nomeUsuario").toString());
    EXPECT_EQ(TThreadDataAnalyticsRest::kUnidade, o.value("unit").toString());
    EXPECT_EQ("Contas a \"Pagar\" \\ 1", o.value("rotina").toString());
    EXPECT_EQ(c.cnpj, o.value("cnpj").toString());
    EXPECT_EQ("MATRIZ", o.value("nomeCnpj").toString());
    EXPECT_EQ("12.01cd", o.value("versao").toString());
  }
}

TEST_F(DataAnalytics, SemEnderecoConfiguradoNadaEPostado)
{
  TServidorHttpTeste servidor;
  logaFilial("12345678000199", "MATRIZ");
  PRegistraDataAnalytics();
  TServicosJanelas::PAvisaExibicao("Cadastro de Moedas");
  // Read straight after the showing: without an address no thread is even started.
  EXPECT_EQ(0, TThreadDataAnalyticsRest::postsEmAndamento());
  EXPECT_TRUE(TThreadDataAnalyticsRest::aguardaPosts(30000));
  EXPECT_TRUE(servidor.requisicoes().isEmpty());
}

TEST_F(DataAnalytics, ExibicaoDeJanelaPostaORegistroComOTokenEmSegundoPlano)
{
  QTemporaryDir pasta;
  const TCertificadoTeste certificado = FGeraCertificado(pasta.path());
  qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
  TServidorHttpTeste servidor(&certificado);
  servidor.silencia(true); // the window's showing must not wait for the answer
  // The silent server holds the first post until this three-second limit, well within the 30
  // seconds that aguardaPosts() allows below.
  TRESTBO::setTempoLimite(3000, 3000);
  qputenv("ORVALIS_DATA_ANALYTICS_URL", servidor.url().toUtf8());
  // This global holds the token used when no token is set in the environment. The server uses
  // https because the token is not sent over plain http.
  TokenDataAnalytics = "token-do-login";
  logaFilial("12345678000199", "MATRIZ");
  PRegistraDataAnalytics();
  TServicosJanelas::PAvisaExibicao("Cadastro de Moedas");
  // Waits until the request has arrived, so that the count below sees a post that is waiting for
  // its answer and not one about to start.
  ASSERT_TRUE(servidor.aguarda(1, 30000));
  EXPECT_EQ(1, TThreadDataAnalyticsRest::postsEmAndamento()) << "the post waits on its own thread";
  const auto r = servidor.requisicoes().first();
  EXPECT_EQ("POST", r.metodo);
  EXPECT_EQ("/rotina", r.caminho);
  EXPECT_EQ("Bearer token-do-login", r.cabecalhos.value("authorization"));
  EXPECT_EQ(TThreadDataAnalyticsRest::montarJSON("Cadastro de Moedas").toUtf8(), r.corpo);
  EXPECT_TRUE(TThreadDataAnalyticsRest::aguardaPosts(30000));

  // The environment token wins over TokenDataAnalytics, which still holds the login token at this
  // point.
  qputenv("ORVALIS_DATA_ANALYTICS_TOKEN", "token-da-configuracao");
  servidor.silencia(false);
  TServicosJanelas::PAvisaExibicao("Outra");
  // The server's count is cumulative, so the second request is number 2 here and index 1 below.
  ASSERT_TRUE(servidor.aguarda(2, 30000));
  EXPECT_EQ("Bearer token-da-configuracao", servidor.requisicoes().at(1).cabecalhos.value("authorization"));
}

TEST_F(DataAnalytics, FalhasSaoSilenciosas)
{
  PRegistraDataAnalytics();
  qputenv("ORVALIS_DATA_ANALYTICS_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(FPortaFechada()));
  TServidorHttpTeste servidor;
  // No branch logged yet: nothing is built, nothing is posted.
  TSessao::get()->setFilialLogada("99");
  EXPECT_NO_THROW(TServicosJanelas::PAvisaExibicao("Antes do login"));
  EXPECT_EQ(0, TThreadDataAnalyticsRest::postsEmAndamento());
  // A server that cannot be reached, or that answers an error.
  logaFilial("12345678000199", "MATRIZ");
  EXPECT_NO_THROW(TServicosJanelas::PAvisaExibicao("Sem servidor"));
  // The first post must finish before the address changes, otherwise it could reach the second
  // server and be counted there.
  EXPECT_TRUE(TThreadDataAnalyticsRest::aguardaPosts(30000));
  servidor.responde(500, "text/plain", "falhou");
  qputenv("ORVALIS_DATA_ANALYTICS_URL", servidor.url().toUtf8());
  EXPECT_NO_THROW(TServicosJanelas::PAvisaExibicao("Servidor com erro"));
  EXPECT_TRUE(servidor.aguarda(1, 30000));
}

TEST_F(DataAnalytics, FimDoProgramaAguardaOsPostsAteOLimite)
{
  // Held by pointer so that the test can destroy the server midway and break the pending
  // connection.
  auto servidor = std::make_unique<TServidorHttpTeste>();
  servidor->silencia(true);
  qputenv("ORVALIS_DATA_ANALYTICS_URL", servidor->url().toUtf8());
  logaFilial("12345678000199", "MATRIZ");
  PRegistraDataAnalytics();
  TServicosJanelas::PAvisaExibicao("Cadastro de Moedas");
  ASSERT_TRUE(servidor->aguarda(1, 30000));
  // A post that hangs does not hold the end of the program past the limit...
  EXPECT_FALSE(TThreadDataAnalyticsRest::encerrar(100));
  EXPECT_EQ(1, TThreadDataAnalyticsRest::postsEmAndamento());
  // ...and once the program is ending no new post starts.
  TServicosJanelas::PAvisaExibicao("Depois do fim");
  // Still 1, the post that hangs: the showing just announced has added none.
  EXPECT_EQ(1, TThreadDataAnalyticsRest::postsEmAndamento());
  servidor.reset(); // the connection drops: the post ends
  // Calling encerrar() again is allowed. With the connection gone the pending post fails, so this
  // time it returns true and none is left.
  EXPECT_TRUE(TThreadDataAnalyticsRest::encerrar(30000));
  EXPECT_EQ(0, TThreadDataAnalyticsRest::postsEmAndamento());
}
