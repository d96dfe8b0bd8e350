// The JSON reader of web-service answers: accents and symbols removed before
// parsing, answers by name and position as text, never an exception.
#include "core/util/UJSONParser.h"
#include <gtest/gtest.h>

TEST(JSONParser, ValoresPorNome)
{
  const TJSONParser p(QString::fromUtf8(
    R"({"cidade": "São Paulo", "nome": "A&B; Ltda", "codigo": 42, "saldo": 1234.5, "grande": 12345678901234,
        "ativo": true, "inativo": false, "obs": null, "lista": [1, 2], "sub": {"x": "y"}})"));
  EXPECT_EQ(p.GetValor("cidade"), "Sao Paulo");
  EXPECT_EQ(p.GetValor("nome"), "AB Ltda");
  EXPECT_EQ(p.GetValor("codigo"), "42");
  EXPECT_EQ(p.GetValor("saldo"), "1234,5");
  EXPECT_EQ(p.GetValor("grande"), "12345678901234");
  EXPECT_EQ(p.GetValor("ativo"), "True");
  EXPECT_EQ(p.GetValor("inativo"), "False");
  EXPECT_EQ(p.GetValor("obs"), "");
  EXPECT_EQ(p.GetValor("ausente"), "");
  EXPECT_EQ(p.GetValor("CIDADE"), "");            // names are case-sensitive
  EXPECT_EQ(p.GetObjeto("sub"), R"({"x":"y"})");
  EXPECT_EQ(p.GetObjeto("lista"), "[1,2]");
  EXPECT_EQ(p.GetObjeto("codigo"), "42");
  EXPECT_EQ(p.GetObjeto("ausente"), "");
  EXPECT_EQ(p.Count(), 10);
}

TEST(JSONParser, ItensDeLista)
{
  const TJSONParser p(R"({"content": [{"numero": 1, "serie": "A0"}, {"numero": 2}], "total": 2})");
  const TJSONParser lista(p.GetObjeto("content"));
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.GetItem(0)->GetValor("serie"), "A0");
  EXPECT_EQ(lista.GetItem(1)->GetValor("numero"), "2");
  const auto fora = lista.GetItem(5);
  EXPECT_EQ(fora->GetTexto(), "");
  EXPECT_EQ(fora->Count(), 0);
  EXPECT_EQ(p.GetItem(1)->GetTexto(), "2");       // members of an object by position too
  EXPECT_EQ(p.GetTexto(), R"({"content":[{"numero":1,"serie":"A0"},{"numero":2}],"total":2})");
}

TEST(JSONParser, TextoInvalidoNaoFalha)
{
  for (const char* t : {"", "não é json", "{\"a\": ", "[1, 2", "{\"a\" 1}", "nul", "{}garbage"}) {
    const TJSONParser p(QString::fromUtf8(t));
    EXPECT_EQ(p.Count(), 0) << t;
    EXPECT_EQ(p.GetTexto(), "") << t;
    EXPECT_EQ(p.GetValor("a"), "") << t;
    EXPECT_EQ(p.GetObjeto("a"), "") << t;
    EXPECT_EQ(p.GetItem(0)->GetTexto(), "") << t;
  }
  EXPECT_EQ(TJSONParser("[1, 2, 3]").GetValor("a"), "");
  EXPECT_EQ(TJSONParser("\"texto\"").Count(), 0);
  // nesting far beyond any answer is not taken
  EXPECT_EQ(TJSONParser(QString(100000, '[') + QString(100000, ']')).Count(), 0);
  EXPECT_EQ(TJSONParser(QString(200, '[') + QString(200, ']')).Count(), 1);
}
