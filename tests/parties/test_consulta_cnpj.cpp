// The CPF/CNPJ web lookup against a local HTTPS server: the login made when
// a lookup is refused and the token kept afterwards, the login body and its
// digest, the error texts of each answer, and what is refused before anything
// leaves the machine (a plain-HTTP address, no API key, an untrusted server).
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/consultas/UConsultaCnpj.h"
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ctime>
#include <functional>

namespace {

// Runs f and hands back the message of the EErro it throws, so a whole error text can be checked
// in one comparison. A normal return gives "(nenhum erro)", which keeps a missing error apart from
// an error with an empty text. Exceptions of other types are not caught here.
QString cnpjErroDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}

// SetUp puts this key in the environment and the digest tests hash the same constant, so the two
// sides cannot drift apart.
const char* const kCnpjChaveTeste = "chave-de-teste-com-26-cars";
// The smallest login answer the cases need: the service takes the new token from accessToken
// alone, without the expiry or login fields.
const QByteArray kCnpjLoginOk = R"({"accessToken":"tk-novo"})";

// The accents in razaoSocial and nomeFantasia are there on purpose: the lookup must return them
// stripped, "Rapidão" as "Rapidao". The two telephones let the test read the last valid index, 1,
// and the first one out of range, 2.
const QByteArray kCnpjRespostaCompleta = R"({
  "cnpj": "11222333000181", "razaoSocial": "Transportes Rápidos Ltda", "nomeFantasia": "Rapidão",
  "dataAbertura": "2001-05-10", "tipo": "MATRIZ",
  "atividadePrincipal": {"codigo": "4930202", "descricao": "Transporte rodoviario de carga"},
  "naturezaJuridica": {"codigo": "2062", "descricao": "Sociedade Empresaria Limitada"},
  "endereco": {"tipoLogradouro": "RUA", "logradouro": "DAS FLORES", "numero": "100", "complemento": "SALA 2",
               "cep": "32210-161", "bairro": "CENTRO", "municipio": "CONTAGEM", "uf": "MG"},
  "email": "contato@rapidos.com.br",
  "telefones": [{"ddd": "31", "numero": "33334444"}, {"ddd": "31", "numero": "999998888"}],
  "situacao": "ATIVA"})";

} // namespace

// The service under test is one shared instance that takes its settings from environment
// variables. Token, clock and variables would therefore leak from one test into the next, so they
// are set before each test and cleared after it.
class ConsultaCnpj : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The order matters: the server is built on this certificate, and the variables below need
    // both the certificate's file name and the address of a server that already exists.
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CPFCNPJ_URL", (servidor->url() + "/CpfCnpjAPI").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_CHAVE", kCnpjChaveTeste);
    // A login name inherited from the shell would change the login body and its digest, while the
    // tests count on the default "orvalis".
    qunsetenv("ORVALIS_CPFCNPJ_LOGIN");
    servico()->setToken({});
  }
  void TearDown() override
  {
    qunsetenv("ORVALIS_REST_CA");
    qunsetenv("ORVALIS_CPFCNPJ_URL");
    qunsetenv("ORVALIS_CPFCNPJ_CHAVE");
    qunsetenv("ORVALIS_CPFCNPJ_LOGIN");
    servico()->setToken({});
    // An empty function removes the clock that a test may have fixed, so later logins do not carry
    // its frozen moment.
    servico()->setRelogio({});
  }
  // Static, so that the lambdas given to cnpjErroDe can call it with an empty capture list.
  static TCPFCNPJService* servico() { return TCPFCNPJService::getInstancia(); }
  // Gives method and path of each request in order of arrival. One comparison with the list then
  // checks how many requests were made, which ones and in what sequence.
  QStringList caminhos() const
  {
    QStringList r;
    for (const auto& q : servidor->requisicoes()) r << q.metodo + " " + q.caminho;
    return r;
  }

  // Members are destroyed in reverse order: first the server, which was given a pointer to
  // certificado, then the certificate, and last the folder that holds its files. Keep this
  // declaration order.
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(ConsultaCnpj, PrimeiraConsultaSemTokenFazLoginUmaVezEGuardaOToken)
{
  // Queued answers are used up one per request, in order; the one given to responde() then serves
  // every later request. Here the lookup gets the 401, the login gets the 200 with the token, and
  // the repeated lookup gets the full record.
  servidor->enfileira(401, "application/json", R"({"mensagem":"Token ausente"})");
  servidor->enfileira(200, "application/json", R"({"login":"orvalis","accessToken":"tk-1","accessExpiresIn":"3600"})");
  servidor->responde(200, "application/json", kCnpjRespostaCompleta);

  const std::unique_ptr<TJSONConsultaCNPJ> r = servico()->ConsultarCNPJ("11222333000181");
  ASSERT_TRUE(r);
  EXPECT_EQ(caminhos(), QStringList({"GET /CpfCnpjAPI/v1/person/cnpj/11222333000181", "POST /CpfCnpjAPI/auth/login",
                                     "GET /CpfCnpjAPI/v1/person/cnpj/11222333000181"}));
  const auto reqs = servidor->requisicoes();
  EXPECT_FALSE(reqs[0].cabecalhos.contains("authorization")) << "the first lookup goes with an empty token";
  EXPECT_EQ(reqs[2].cabecalhos.value("authorization"), "Bearer tk-1");
  const QJsonObject login = QJsonDocument::fromJson(reqs[1].corpo).object();
  EXPECT_EQ(login.value("login").toString(), "orvalis");
  // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal characters. The exact value depends
  // on the clock and is checked in the tests that fix the moment.
  EXPECT_EQ(login.value("senhaCalculada").toString().size(), 64);
  EXPECT_EQ(servico()->token(), "tk-1");

  EXPECT_EQ(r->cnpj, "11222333000181");
  EXPECT_EQ(r->razaoSocial, "Transportes Rapidos Ltda");
  EXPECT_EQ(r->nomeFantasia, "Rapidao");
  EXPECT_EQ(r->dataAbertura, "2001-05-10");
  EXPECT_EQ(r->tipo, "MATRIZ");
  EXPECT_EQ(r->atividadePrincipal.codigo, "4930202");
  EXPECT_EQ(r->naturezaJuridica.descricao, "Sociedade Empresaria Limitada");
  EXPECT_EQ(QStringList({r->endereco.tipoLogradouro, r->endereco.logradouro, r->endereco.numero, r->endereco.complemento,
                         r->endereco.cep, r->endereco.bairro, r->endereco.municipio, r->endereco.uf})
              .join('|'),
            "RUA|DAS FLORES|100|SALA 2|32210-161|CENTRO|CONTAGEM|MG");
  EXPECT_EQ(r->email, "contato@rapidos.com.br");
  ASSERT_EQ(r->telefones.Count(), 2);
  EXPECT_EQ(r->telefones.GetItem(1).ddd + r->telefones.GetItem(1).numero, "31999998888");
  EXPECT_TRUE(r->telefones.GetItem(2).numero.isEmpty()) << "out of range: an empty telephone";
  EXPECT_EQ(r->situacao, "ATIVA");

  // The token is kept: the next lookup goes with it and needs no login.
  servico()->ConsultarCNPJ("11222333000181");
  // Three requests from the first lookup plus one now. The server would answer 200 even without a
  // token, so the count alone does not show that the token was kept; the header check below does.
  EXPECT_EQ(servidor->requisicoes().size(), 4);
  EXPECT_EQ(servidor->requisicoes().last().cabecalhos.value("authorization"), "Bearer tk-1");
}

// Each field arrives with the wrong JSON type: an array for a text, a text for an object, an
// object for a list, and a null. None of them may raise an error; they read as empty. A number is
// the exception, since 12 is read as the text "12".
TEST_F(ConsultaCnpj, RespostaMalFormadaDaCamposVazios)
{
  servico()->setToken("tk");
  servidor->responde(200, "application/json",
                     R"({"razaoSocial":["x"],"endereco":"RUA A","telefones":{"ddd":"31"},"situacao":null,"email":12})");
  const auto r = servico()->ConsultarCNPJ("11222333000181");
  EXPECT_EQ(r->razaoSocial, "");
  EXPECT_EQ(r->endereco.logradouro, "");
  EXPECT_EQ(r->telefones.Count(), 0);
  EXPECT_EQ(r->situacao, "");
  EXPECT_EQ(r->email, "12");
}

struct TCasoCnpj {
  const char* nome;
  QList<std::tuple<int, QByteArray, QByteArray>> respostas; // in the order of the requests
  const char* erro;                                          // "\n" stands for "\r"
  // Counts the login too: 1 means no login was tried, 2 that the login failed and the lookup was
  // not repeated, 3 that the login worked and the lookup was sent once more.
  int requisicoes;
  // Stays "tk-velho" unless a login succeeded. A new token is kept even when the repeated lookup
  // fails.
  const char* tokenDepois;
};

class ConsultaCnpjErros : public ConsultaCnpj, public ::testing::WithParamInterface<TCasoCnpj> {};

TEST_P(ConsultaCnpjErros, TextoDoErro)
{
  const TCasoCnpj& c = GetParam();
  servico()->setToken("tk-velho");
  for (const auto& [status, tipo, corpo] : c.respostas) servidor->enfileira(status, tipo, corpo);
  // A request beyond the queued ones gets this unlikely answer, so an extra retry shows up in the
  // error text as well as in the count.
  servidor->responde(599, "text/plain", "(resposta a mais)");
  EXPECT_EQ(cnpjErroDe([] { servico()->ConsultarCNPJ("11222333000181"); }), QString::fromUtf8(c.erro).replace('\n', '\r'));
  EXPECT_EQ(servidor->requisicoes().size(), c.requisicoes);
  EXPECT_EQ(servico()->token(), c.tokenDepois);
}

// For a CNPJ, a 401, 403 or 404 leads to a login and one repeat, whose answer is final; a 500, a
// 503 or a 200 that is not JSON fails at once. Details follow under "Detalhes:", one per line, and
// an empty list leaves that heading out. A refused login reports only its message: the detail "x"
// is dropped. Bodies that are not JSON are quoted whole on an error status, but give a fixed text
// on a 200.
INSTANTIATE_TEST_SUITE_P(
  Casos, ConsultaCnpjErros,
  ::testing::Values(
    TCasoCnpj{"NaoEncontradoDepoisDoLogin",
              {{404, "application/json", R"({"mensagem":"CNPJ Nao encontrado"})"},
               {200, "application/json", kCnpjLoginOk},
               {404, "application/json", R"({"mensagem":"CNPJ Nao encontrado na base","detalhes":[]})"}},
              "Erro ao obter os dados do CNPJ:\nCNPJ não encontrado na base", 3, "tk-novo"},
    TCasoCnpj{"ErroComDoisDetalhesSemLogin",
              {{500, "application/json",
                R"({"mensagem":"O CNPJ esta invalido","detalhes":[{"mensagem":"digito nao confere"},{"mensagem":"tamanho errado"}]})"}},
              "Erro ao obter os dados do CNPJ:\nO CNPJ está inválido\nDetalhes:\ndigito não confere\ntamanho errado", 1,
              "tk-velho"},
    TCasoCnpj{"ErroQueNaoEJsonDaOCorpoInteiro",
              {{503, "text/html", "Servico fora do ar"}},
              "Erro ao obter os dados do CNPJ:\nServico fora do ar", 1, "tk-velho"},
    TCasoCnpj{"SucessoQueNaoEJson", {{200, "text/plain", "11222333000181;ATIVA"}},
              "Erro ao obter os dados do CNPJ:\nO corpo da resposta não foi retornado como esperado.", 1, "tk-velho"},
    TCasoCnpj{"SoUmaNovaTentativa",
              {{401, "application/json", "{}"}, {200, "application/json", kCnpjLoginOk},
               {401, "application/json", R"({"mensagem":"Token invalido"})"}},
              "Erro ao obter os dados do CNPJ:\nToken invalido", 3, "tk-novo"},
    TCasoCnpj{"LoginRecusadoDaOErroDoLoginEMantemOToken",
              {{403, "application/json", "{}"}, {403, "application/json", R"({"mensagem":"Login nao autorizado","detalhes":[{"mensagem":"x"}]})"}},
              "Erro ao realizar login na API de CPF/CNPJ:\nLogin não autorizado", 2, "tk-velho"},
    TCasoCnpj{"LoginRecusadoEmTexto",
              {{401, "application/json", "{}"}, {500, "text/plain", "falhou"}},
              "Erro ao realizar login na API de CPF/CNPJ:\nfalhou", 2, "tk-velho"},
    TCasoCnpj{"LoginQueNaoEJson",
              {{401, "application/json", "{}"}, {200, "text/html", "<html>ok</html>"}},
              "Erro ao realizar login na API de CPF/CNPJ:\nO corpo da resposta não foi retornado como esperado.", 2,
              "tk-velho"}),
  [](const ::testing::TestParamInfo<TCasoCnpj>& i) { return std::string(i.param.nome); });

// The CPF route is stricter than the CNPJ one: a 403 is reported straight away, with no login. A
// 400 with a JSON body gives a fixed text whatever its message says, while a 400 in plain text
// quotes the body.
TEST_F(ConsultaCnpj, CpfSoFazLoginNo401EO400TemTextoProprio)
{
  struct Caso {
    const char* nome;
    QList<std::tuple<int, QByteArray, QByteArray>> respostas;
    const char* erro; // empty: the answer below
    int requisicoes;
  };
  const QByteArray cpfOk = R"({"cpf":"12345678909","nome":"José da Silva","dataNascimento":"1980-01-31","situacaoCadastral":"REGULAR"})";
  for (const Caso& c :
       {Caso{"403 sem login", {{403, "application/json", R"({"mensagem":"Acesso nao permitido"})"}},
             "Erro ao obter os dados do CPF:\rAcesso não permitido", 1},
        Caso{"400 com JSON", {{400, "application/json", R"({"mensagem":"qualquer"})"}},
             "Não foi possível localizar os dados para o CPF informado.", 1},
        Caso{"400 em texto", {{400, "text/plain", "CPF ruim"}}, "Erro ao obter os dados do CPF:\rCPF ruim", 1},
        Caso{"sucesso em texto", {{200, "text/plain", "ok"}},
             "Erro ao obter os dados do CPF:\rO corpo da resposta não foi retornado como esperado.", 1},
        Caso{"401 faz login", {{401, "application/json", "{}"}, {200, "application/json", kCnpjLoginOk}, {200, "application/json", cpfOk}},
             "", 3}}) {
    SCOPED_TRACE(c.nome);
    // A new server per case starts with an empty queue and an empty request list. It uses the
    // fixture's certificate, which ORVALIS_REST_CA already names, so only the address has to be
    // changed.
    TServidorHttpTeste s(&certificado);
    qputenv("ORVALIS_CPFCNPJ_URL", (s.url() + "/CpfCnpjAPI").toUtf8());
    servico()->setToken("tk");
    for (const auto& [status, tipo, corpo] : c.respostas) s.enfileira(status, tipo, corpo);
    std::unique_ptr<TJSONConsultaCPF> r;
    const QString erro = cnpjErroDe([&] { r = servico()->ConsultarCPF("12345678909", "1980-01-31"); });
    EXPECT_EQ(s.requisicoes().size(), c.requisicoes);
    EXPECT_EQ(s.requisicoes().value(0).caminho, "/CpfCnpjAPI/v1/person/cpf/12345678909/1980-01-31");
    if (QString::fromUtf8(c.erro).isEmpty()) {
      // The assertion leaves the whole test, not just this case. It prints the caught error
      // because a null result by itself would not tell what went wrong.
      ASSERT_TRUE(r) << erro.toStdString();
      EXPECT_EQ(QStringList({r->cpf, r->nome, r->dataNascimento, r->situacaoCadastral}).join('|'),
                "12345678909|Jose da Silva|1980-01-31|REGULAR");
      EXPECT_EQ(s.requisicoes().last().cabecalhos.value("authorization"), "Bearer tk-novo");
    } else {
      EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    }
  }
}

TEST_F(ConsultaCnpj, CorpoDoLoginComDataHoraEResumoSemSegundos)
{
  qputenv("ORVALIS_CPFCNPJ_LOGIN", "usuario\"x");
  // A clock at three hours behind UTC, as the service's own.
  const QDateTime momento(QDate(2025, 3, 2), QTime(9, 5, 7, 345), Qt::OffsetFromUTC, -3 * 3600);
  // The digest covers the key, the moment cut to the minute, a slash and the login: 09:05:07.345
  // enters as "09:05". The quote in the login goes in raw here, although the JSON body escapes it.
  const QString resumo = QString::fromLatin1(
    QCryptographicHash::hash(QByteArray(kCnpjChaveTeste) + "2025-03-02 09:05/usuario\"x", QCryptographicHash::Sha256).toHex());
  // The body is compared as exact text, line breaks included. dataHora keeps the seconds but
  // writes the milliseconds as 000, although the moment has 345.
  EXPECT_EQ(FCorpoLoginCPFCNPJ(momento), "{\r\n\"login\":\"usuario\\\"x\",\r\n\"dataHora\":\"2025-03-02T09:05:07.000-03:00\",\r\n"
                                         "\"senhaCalculada\":\"" + resumo + "\"\r\n}");
  // The variable is read again on each call, so removing it brings the default back at once, both
  // in loginApi() and in the body.
  qunsetenv("ORVALIS_CPFCNPJ_LOGIN");
  EXPECT_EQ(TCPFCNPJService::loginApi(), "orvalis");
  EXPECT_TRUE(FCorpoLoginCPFCNPJ(momento).contains("\"login\":\"orvalis\""));
}

TEST_F(ConsultaCnpj, LoginNumFusoDeMenosCincoHorasLevaOMomentoEmMenosTres)
{
  // This machine's clock reads 09:05:07 on 2 March 2025 at UTC-5: the service
  // must hear 11:05:07 at UTC-3, in dataHora and in the digest alike.
  struct TFusoTeste {
    // Both members are initialised before the constructor's body overwrites TZ. The flag is needed
    // because qgetenv gives an empty value for an unset variable and for an empty one alike.
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    const QByteArray anterior = qgetenv("TZ");
    TFusoTeste()
    {
      // In a POSIX TZ value the offset counts westwards, so "<-05>5" is a zone named "-05" lying
      // five hours behind UTC.
      qputenv("TZ", "<-05>5");
      tzset();
    }
    // Restoring in a destructor also covers an ASSERT that leaves the test early. tzset() has to
    // follow, or the C library could go on using the test's zone.
    ~TFusoTeste()
    {
      if (tinha) qputenv("TZ", anterior);
      else qunsetenv("TZ");
      tzset();
    }
  } fuso;
  // This QDateTime names no zone, so it is local time and depends on the TZ set above: 09:05:07 at
  // UTC-5 is 14:05:07 UTC, which is 11:05:07 at UTC-3.
  servico()->setRelogio([] { return QDateTime(QDate(2025, 3, 2), QTime(9, 5, 7)); });
  servidor->enfileira(200, "application/json", kCnpjLoginOk);
  servico()->Login();

  ASSERT_EQ(servidor->requisicoes().size(), 1);
  const QJsonObject corpo = QJsonDocument::fromJson(servidor->requisicoes().first().corpo).object();
  EXPECT_EQ(corpo.value("dataHora").toString(), "2025-03-02T11:05:07.000-03:00");
  EXPECT_EQ(corpo.value("senhaCalculada").toString(),
            QString::fromLatin1(QCryptographicHash::hash(QByteArray(kCnpjChaveTeste) + "2025-03-02 11:05/orvalis",
                                                         QCryptographicHash::Sha256)
                                  .toHex()));
  EXPECT_EQ(servico()->token(), "tk-novo");
}

TEST_F(ConsultaCnpj, AjustaMensagemAcentuaAsPalavrasDoServico)
{
  struct Caso {
    const char* de;
    const char* para;
  };
  // "Nao" becomes a lower-case "não" when it follows another word, but stays as it is at the very
  // start of the text: "Nao sei nao " changes only its second one. The upper-case "NAO" is left
  // alone.
  for (const Caso& c : {Caso{"CNPJ Nao encontrado", "CNPJ não encontrado"}, Caso{"o CPF nao existe", "o CPF não existe"},
                        Caso{"O documento esta invalido", "O documento está inválido"},
                        Caso{"Nao sei nao ", "Nao sei não "}, Caso{"CNPJ NAO ", "CNPJ NAO "}})
    EXPECT_EQ(TCPFCNPJService::AjustaMensagem(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
}

TEST_F(ConsultaCnpj, NadaSaiSemHttpsSemChaveOuParaServidorNaoConfiavel)
{
  // A plain-HTTP address: refused before anything is sent.
  TServidorHttpTeste semTls;
  qputenv("ORVALIS_CPFCNPJ_URL", (semTls.url() + "/CpfCnpjAPI").toUtf8());
  EXPECT_EQ(cnpjErroDe([] { servico()->ConsultarCNPJ("11222333000181"); }),
            "Erro ao obter os dados do CNPJ:\rO endereço do serviço de CPF/CNPJ não foi configurado com https.");
  // The refusal is the same as for the lookup; only the heading changes, according to the
  // operation that was asked for.
  EXPECT_EQ(cnpjErroDe([] { servico()->Login(); }),
            "Erro ao realizar login na API de CPF/CNPJ:\rO endereço do serviço de CPF/CNPJ não foi configurado com https.");
  EXPECT_TRUE(semTls.requisicoes().isEmpty());

  // No API key: the lookup is refused, the login never sent.
  qputenv("ORVALIS_CPFCNPJ_URL", (servidor->url() + "/CpfCnpjAPI").toUtf8());
  qunsetenv("ORVALIS_CPFCNPJ_CHAVE");
  // The 401 pushes the service into the login, and the missing key is noticed only there. That is
  // why the error carries the login's heading and the server has recorded just the GET.
  servidor->responde(401, "application/json", "{}");
  EXPECT_EQ(cnpjErroDe([] { servico()->ConsultarCNPJ("11222333000181"); }),
            "Erro ao realizar login na API de CPF/CNPJ:\rA chave de acesso da API de CPF/CNPJ não foi configurada.");
  EXPECT_EQ(caminhos(), QStringList({"GET /CpfCnpjAPI/v1/person/cnpj/11222333000181"}));

  // A server whose certificate is not trusted hears nothing, the token least of all.
  qputenv("ORVALIS_CPFCNPJ_CHAVE", kCnpjChaveTeste);
  // A second certificate, made apart from the one named in ORVALIS_REST_CA, gives a server that
  // speaks TLS but that the client has no reason to trust.
  QTemporaryDir outraPasta;
  const TCertificadoTeste outro = FGeraCertificado(outraPasta.path());
  TServidorHttpTeste estranho(&outro);
  qputenv("ORVALIS_CPFCNPJ_URL", (estranho.url() + "/CpfCnpjAPI").toUtf8());
  servico()->setToken("segredo");
  const QString erro = cnpjErroDe([] { servico()->ConsultarCNPJ("11222333000181"); });
  // A failed connection keeps the text of the REST layer, without the "Erro ao obter" heading.
  // Only the beginning is compared, up to the address.
  EXPECT_TRUE(erro.startsWith("Falha na requisição REST a " + estranho.url())) << erro.toStdString();
  EXPECT_TRUE(estranho.requisicoes().isEmpty());
}

TEST_F(ConsultaCnpj, RespostaGrandeDemaisERecusada)
{
  servico()->setToken("tk");
  // The value alone fills the limit and the JSON around it adds 18 bytes. The body is well formed,
  // so only its size can cause the refusal.
  servidor->responde(200, "application/json",
                     "{\"razaoSocial\":\"" + QByteArray(TCPFCNPJService::kTamanhoMaximoResposta, 'A') + "\"}");
  EXPECT_EQ(cnpjErroDe([] { servico()->ConsultarCNPJ("11222333000181"); }),
            "Erro ao obter os dados do CNPJ:\rA resposta do serviço excede o tamanho aceito.");
}

// The slashes, the question mark and the equals sign of the number are percent-encoded, so the
// text stays a single path segment. Sent raw, "../" would climb out of person/cnpj and "?" would
// start a query.
TEST_F(ConsultaCnpj, CnpjNaoSaiDoSeuSegmentoDaRota)
{
  servico()->setToken("tk");
  servidor->responde(200, "application/json", "{}");
  servico()->ConsultarCNPJ("../../auth/login?x=1");
  EXPECT_EQ(caminhos(), QStringList({"GET /CpfCnpjAPI/v1/person/cnpj/..%2F..%2Fauth%2Flogin%3Fx%3D1"}));
}
