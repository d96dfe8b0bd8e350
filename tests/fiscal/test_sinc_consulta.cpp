// The query of published documents: the query text, the pages read from the
// service's answers (whole XML documents included) and its failures.
#include "UServidorHttpTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/sinc/URecepcaoNFService.h"
#include <gtest/gtest.h>

namespace {

// Each row gives the ten arguments and the exact text expected. An empty argument leaves its
// parameter out, blanks around a value are trimmed, and size and sort close the text even when
// nothing else is given.
TEST(ConsultaNotasRecepcao, TextoDaConsulta)
{
  struct {
    QStringList args; // cnpj, ambiente, tipo, data inicial, data final, num ini, num fim, serie ini, serie fim, page
    const char* texto;
  } casos[] = {
    {{"", "", "", "", "", "", "", "", "", ""}, "size=10&sort=numNF"},
    {{" 12345678000195 ", "", "", "", "", "", "", "", "", "0"}, "cnpj=12345678000195&page=0&size=10&sort=numNF"},
    {{"", "PRODUCAO", "NF_E", "01/02/2024", "29/02/2024", "00000001", "99999999", "01", "99", "2"},
     "tipoAmbiente=PRODUCAO&tipoNFe=NF_E&dataEmissaoInicial=2024-02-01&dataEmissaoFinal=2024-02-29&numNfInicial=00000001&"
     "numNfFinal=99999999&serieInicial=01&serieFinal=99&page=2&size=10&sort=numNF"},
    // Values cannot add parameters of their own.
    {{"1&page=9", "", "", "", "", "", "", "", "", ""}, "cnpj=1%26page%3D9&size=10&sort=numNF"},
  };
  for (const auto& c : casos) {
    const QStringList& a = c.args;
    // Dates go in as dd/MM/yyyy and must come out as yyyy-MM-dd: 01/02/2024 becomes 2024-02-01.
    // Numbers and series keep their leading zeros because they travel as text.
    EXPECT_EQ(TRecepcaoNFService::FTextoConsulta(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]), c.texto);
  }
  // An empty date is left out, but a date that does not exist, such as 31 February, must raise
  // EConversao instead of being dropped, since dropping it would widen the query.
  EXPECT_THROW(TRecepcaoNFService::FTextoConsulta("", "", "", "31/02/2024", "", "", "", "", "", ""), EConversao);
}

TEST(ConsultaNotasRecepcao, PaginasEFalhasDoServico)
{
  TServidorHttpTeste servidor;
  // The service takes its base address from this variable, so it must point at the test server
  // before the first query.
  qputenv("ORVALIS_RECEPCAO_NF_URL", (servidor.url() + "/RecepcaoNF").toUtf8());
  // Page n holds documents n*10 to n*10+9, so page 2 carries 20 to 29. The id is a JSON number,
  // cancelada a JSON boolean, and chave is absent, to exercise each conversion to text.
  const auto pagina = [](int n) {
    QByteArray itens;
    for (int i = 0; i < 10; ++i)
      itens += QByteArray(i ? "," : "") + "{\"numNF\":\"" + QByteArray::number(n * 10 + i) +
               "\",\"xml\":\"<a>P&amp;D; ção</a>\",\"cancelada\":false,\"id\":" + QByteArray::number(i) + "}";
    return "{\"totalPages\":3,\"totalElements\":30,\"content\":[" + itens + "]}";
  };
  // The answers are queued before any query and are served in the order they were queued, which
  // ties answer p to request p.
  for (int p = 0; p < 3; ++p) servidor.enfileira(200, "application/json", pagina(p));
  const auto consulta = [](const QString& page) {
    return TRecepcaoNFService::getInstancia()->ConsultarNotas("12345678000195", "PRODUCAO", "NF_E", "01/02/2024",
                                                            "29/02/2024", "00000001", "99999999", "01", "99", page);
  };
  for (int p = 0; p < 3; ++p) {
    const auto col = consulta(QString::number(p));
    EXPECT_EQ(col->totalPages, 3);
    EXPECT_EQ(col->totalElements, 30);
    ASSERT_EQ(col->Count(), 10);
    // The last item shows that the whole page was read and that it is the right one: page 1 must
    // end in 19.
    EXPECT_EQ(col->GetItem(9)->numNF, QString::number(p * 10 + 9));
    // The document must arrive with its entity and accents untouched; turning &amp; into & would
    // leave malformed XML.
    EXPECT_EQ(col->GetItem(0)->xml, "<a>P&amp;D; ção</a>");
    EXPECT_EQ(col->GetItem(0)->cancelada, "False");
    EXPECT_EQ(col->GetItem(3)->id, "3");
    // A key absent from the answer reads as empty text, not as an error.
    EXPECT_EQ(col->GetItem(0)->chave, "");
  }
  ASSERT_EQ(servidor.requisicoes().size(), 3);
  EXPECT_EQ(servidor.requisicoes().at(2).metodo, "GET");
  EXPECT_TRUE(servidor.requisicoes().at(2).caminho.startsWith("/RecepcaoNF/v1/nota?cnpj=12345678000195&"));
  EXPECT_TRUE(servidor.requisicoes().at(2).caminho.endsWith("&page=2&size=10&sort=numNF"));

  // An answer without content or totalElements is still valid and gives an empty collection with a
  // total of zero.
  servidor.enfileira(200, "application/json", "{\"totalPages\":1}");
  const auto vazia = consulta("0");
  EXPECT_EQ(vazia->Count(), 0);
  EXPECT_EQ(vazia->totalElements, 0);

  // Returns the message of the EErro raised by the query. The fixed text at the end makes a query
  // that wrongly succeeds fail the comparison.
  const auto falha = [&](const QString& page) {
    try {
      consulta(page);
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
  };
  // The error answer is read by the lookups' reader: its accents go.
  servidor.enfileira(400, "application/json", "{\"mensagem\":\"CNPJ inválido\",\"status\":400}");
  EXPECT_EQ(falha("0"), "CNPJ invalido");
  servidor.enfileira(500, "text/plain", "fora do ar");
  EXPECT_EQ(falha("0"), "fora do ar");
  // A 200 status is not enough: a body that is not JSON is reported with a fixed message whose two
  // parts are joined by a lone carriage return.
  servidor.enfileira(200, "text/html", "<html/>");
  EXPECT_EQ(falha("0"), "Erro ao obter os dados da nota:\rO corpo da resposta não foi retornado como esperado.");
  qunsetenv("ORVALIS_RECEPCAO_NF_URL");
}

// The error answer is read field by field: the numeric status becomes the text 400, and detalhes
// becomes a list with its own messages.
TEST(ConsultaNotasRecepcao, RespostaDeErroComSeusDetalhes)
{
  const TJSONConsultaNotaErro e(
    "{\"timestamp\":\"2024-02-01T10:00:00\",\"gravidade\":\"ERRO\",\"tipo\":\"VALIDACAO\",\"mensagem\":"
    "\"Dados inválidos\",\"caminho\":\"/v1/nota\",\"detalhes\":[{\"mensagem\":\"cnpj\"},{\"mensagem\":\"page\"}],"
    "\"status\":400}");
  EXPECT_EQ(QStringList({e.timestamp, e.gravidade, e.tipo, e.mensagem, e.caminho, e.status}),
            QStringList({"2024-02-01T10:00:00", "ERRO", "VALIDACAO", "Dados invalidos", "/v1/nota", "400"}));
  ASSERT_EQ(e.detalhes.Count(), 2);
  EXPECT_EQ(e.detalhes.GetItem(1).mensagem, "page");
  // An empty object must give empty fields and no details, so a caller can read the error without
  // testing for each key.
  const TJSONConsultaNotaErro vazio("{}");
  EXPECT_EQ(vazio.mensagem, "");
  EXPECT_EQ(vazio.detalhes.Count(), 0);
}

} // namespace
