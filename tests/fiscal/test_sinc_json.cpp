// The JSON object mapper over declared property tables: the texts it writes
// (member order, escapes, numbers, booleans, lists) and the objects it reads
// back, the error body of the reception service among them.
#include "core/base/UExcecao.h"
#include "fiscal/sinc/UClassFuncoesJson.h"
#include "fiscal/sinc/URecepcaoNFAPIModels.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A model with one property for each case the mapper must tell apart: text, real, boolean, list
// and integer, plus one property flagged as not written and one of the method kind.
class TModeloJsonTeste : public TClassJson {
public:
  TModeloJsonTeste() : TClassJson(descricao()) {}
  // The table is a function-local static, built on the first call and shared by all instances; the
  // constructor can therefore hand a reference to it to the base class.
  static const TClasseJson& descricao()
  {
    // The declared order differs on purpose from the order in the output, and "_valor" appears in
    // JSON as "valor". The function at the end creates the empty object that the reader fills, so
    // its type must be this class for comoModelo to find it.
    static const TClasseJson c{QStringLiteral("TModeloJsonTeste"),
                               TClasseJson::Modelo,
                               {{QStringLiteral("texto"), TTipoPropJson::TextoLongo},
                                {QStringLiteral("_valor"), TTipoPropJson::Real},
                                {QStringLiteral("Ativo"), TTipoPropJson::Booleano},
                                {QStringLiteral("lista"), TTipoPropJson::ArrayDinamico},
                                {QStringLiteral("contagem"), TTipoPropJson::Inteiro},
                                {QStringLiteral("calculado"), TTipoPropJson::TextoLongo, false},
                                {QStringLiteral("aoMudar"), TTipoPropJson::Metodo}},
                               [] { return std::make_unique<TModeloJsonTeste>(); }};
    return c;
  }
};

// The smallest model, a single text, used to see how an unset value is written.
class TSoTextoJsonTeste : public TClassJson {
public:
  TSoTextoJsonTeste() : TClassJson(descricao()) {}
  static const TClasseJson& descricao()
  {
    static const TClasseJson c{QStringLiteral("TSoTextoJsonTeste"), TClasseJson::Modelo,
                               {{QStringLiteral("nome"), TTipoPropJson::TextoLongo}},
                               [] { return std::make_unique<TSoTextoJsonTeste>(); }};
    return c;
  }
};

TEST(MapeadorJson, ValoresEmFormaJson)
{
  // The values enter as text and the kind alone decides the form: "1234,5" as a real gets a
  // decimal point and no quotes, "True" becomes the bare word true, and an enumeration name is put
  // in lower case, also without quotes. Empty text gives null for both text kinds, not a pair of
  // quotes.
  struct {
    const char* valor;
    TTipoPropJson tipo;
    const char* json;
  } casos[] = {
    {"", TTipoPropJson::TextoLongo, "null"},
    {"", TTipoPropJson::TextoLargo, "null"},
    {"a/b", TTipoPropJson::TextoLongo, "\"a\\/b\""},
    // A line break, CR LF or LF, goes as \n; a lone CR, a backslash, a tab
    // and the other control characters keep the escapes JSON needs.
    {"x\r\ny", TTipoPropJson::TextoLargo, "\"x\\ny\""},
    {"x\ry", TTipoPropJson::TextoLongo, "\"x\\ry\""},
    {"x\ny", TTipoPropJson::TextoLongo, "\"x\\ny\""},
    {"C:\\pasta", TTipoPropJson::TextoLongo, "\"C:\\\\pasta\""},
    {"diz \"oi\"", TTipoPropJson::TextoLongo, "\"diz \\\"oi\\\"\""},
    {"a\tb\x01", TTipoPropJson::TextoLongo, "\"a\\tb\\u0001\""},
    {"ação", TTipoPropJson::TextoLargo, "\"ação\""},
    {"1234,5", TTipoPropJson::Real, "1234.5"},
    {"True", TTipoPropJson::Booleano, "true"},
    {"False", TTipoPropJson::Booleano, "false"},
    {"42", TTipoPropJson::Inteiro, "42"},
    {"tpNFe", TTipoPropJson::Enumeracao, "tpnfe"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TFuncoesJson::FFormatarValor(QString::fromUtf8(c.valor), c.tipo), QString::fromUtf8(c.json)) << c.valor;
}

TEST(MapeadorJson, EscreveMembrosEmOrdemDeNomeSemCaixa)
{
  TSoTextoJsonTeste vazio;
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(&vazio, "\t"), "{\r\n\t\"nome\":null\r\n}");
  // A null object gives an empty text, neither "null" nor "{}".
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(nullptr, "\t"), "");

  TModeloJsonTeste m;
  m.setValor("texto", "<a>\\</a>");
  m.setValor("_valor", 1234.5);
  m.setValor("Ativo", true);
  m.setValor("contagem", 7);
  // This property was declared with false, so even with a value it must be missing from the
  // output; the method property is missing as well.
  m.setValor("calculado", "nunca escrito");
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(&m, "\t"), "{\r\n\t\"Ativo\":true,\r\n\t\"contagem\":7,\r\n\t\"lista\":[],"
                                                     "\r\n\t\"texto\":\"<a>\\\\<\\/a>\",\r\n\t\"valor\":1234.5\r\n}");
  // Numbers in a list are written without quotes, unlike the text items below.
  m.setValor("lista", QVariantList{1, 2});
  EXPECT_TRUE(TFuncoesJson::FObjetoParaJson(&m, "\t").contains("\"lista\":[1,2],"));

  TListaTextosJson textos;
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(&textos, "\t"), "[]");
  // List items follow other rules than text properties: the slash stays unescaped and CR LF
  // remains \r\n, where a property would give \/ and \n.
  textos.linhas = {"a", "b\"c", "d/e\r\nf"};
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(&textos, "\t"), "[\"a\",\"b\\\"c\",\"d/e\\r\\nf\"]");
  // A list of details without items is written as an empty array, not as null.
  TColDetalheErro detalhes;
  EXPECT_EQ(TFuncoesJson::FObjetoParaJson(&detalhes, "\t"), "[]");
}

TEST(MapeadorJson, UmXmlViajaEmJsonValidoComAsQuebrasDeLinhaComoLF)
{
  // The sample gathers what could break the text on its way: line breaks, quotes, backslashes, a
  // tab, slashes, accented letters and a control character.
  const QString xml = QStringLiteral("<NFe>\r\n<x a=\"1\">C:\\dir\\arq\t/ é ç ã \x02</x>\r\n</NFe>");
  TDadosNF d;
  d.setTexto("xml", xml);
  const QString texto = TFuncoesJson::FObjetoParaJson(&d, "\t");
  QString lf = xml;
  lf.replace("\r\n", "\n");
  // An independent parser reads the text first. Using only the mapper's own reader could hide an
  // error that its writer and reader share.
  const auto no = nlohmann::json::parse(texto.toStdString());
  EXPECT_EQ(QString::fromStdString(no.at("xml").get<std::string>()), lf);
  auto lido = comoModelo<TDadosNF>(TFuncoesJson::FJsonParaObjeto(texto, TDadosNF::descricao()));
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->texto("xml"), lf);
  // A member never set before writing reads back as empty text.
  EXPECT_EQ(lido->texto("cnpj"), "");
}

TEST(MapeadorJson, LeObjetosListasEConversoes)
{
  auto r = comoModelo<TDadosNFResponse>(TFuncoesJson::FJsonParaObjeto(QStringLiteral("{\"novo\":true}"),
                                                                      TDadosNFResponse::descricao()));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->novo());
  // A missing member is no error and leaves the boolean false, whereas a text that is no boolean
  // raises EConversao.
  r = comoModelo<TDadosNFResponse>(TFuncoesJson::FJsonParaObjeto(QStringLiteral("{}"), TDadosNFResponse::descricao()));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->novo());
  EXPECT_THROW(TFuncoesJson::FJsonParaObjeto(QStringLiteral("{\"novo\":\"talvez\"}"), TDadosNFResponse::descricao()),
               EConversao);

  // One object tries several conversions: "valor" reaches the property "_valor", the quoted "12"
  // becomes the integer 12, and "extra", which no property declares, is passed over.
  auto m = comoModelo<TModeloJsonTeste>(TFuncoesJson::FJsonParaObjeto(
    QStringLiteral("{\"valor\":2.5,\"texto\":[\"l1\",\"l2\"],\"lista\":[3,4],\"contagem\":\"12\",\"extra\":1}"),
    TModeloJsonTeste::descricao()));
  ASSERT_TRUE(m);
  EXPECT_DOUBLE_EQ(m->valor("_valor").toDouble(), 2.5);
  // An array read into a text property is joined with CR LF after each item, the last one
  // included.
  EXPECT_EQ(m->valor("texto").toString(), "l1\r\nl2\r\n");
  // The items of a dynamic list are kept as texts, so 3 and 4 come back as "3" and "4".
  EXPECT_EQ(m->valor("lista").toList(), (QVariantList{"3", "4"}));
  EXPECT_EQ(m->valor("contagem").toInt(), 12);

  auto textos = TFuncoesJson::FJsonParaObjeto(QStringLiteral("[\"a\",\"b\"]"), TListaTextosJson::descricao());
  EXPECT_EQ(dynamic_cast<TListaTextosJson*>(textos.get())->linhas, (QStringList{"a", "b"}));
}

TEST(MapeadorJson, CorpoDeErroComTresDetalhes)
{
  // The registration object is held for the whole test. The lookup below finds TDetalheErro by its
  // name in lower case.
  TRegistroModelosRecepcao registro;
  EXPECT_NE(FClasseJsonRegistrada("tdetalheerro"), nullptr);
  // The three details are deliberately uneven: the first is complete, the second has only a field
  // name and the third only a message. Each must still yield an item, in the order of the array.
  const QString corpo = QStringLiteral(
    "{\"timestamp\":\"2024-02-01T10:00:00\",\"gravidade\":\"ERRO\",\"tipo\":\"VALIDACAO\",\"mensagem\":\"Dados "
    "inválidos\",\"caminho\":\"/v1/nota\",\"detalhes\":[{\"nomeObjeto\":\"nota\",\"nomeCampo\":\"cnpj\",\"mensagem\":"
    "\"vazio\"},{\"nomeCampo\":\"serie\"},{\"mensagem\":\"terceiro\"}]}");
  auto e = comoModelo<TErroDetalhavel>(TFuncoesJson::FJsonParaObjeto(corpo, TErroDetalhavel::descricao()));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->mensagem(), "Dados inválidos");
  // These checks stop the test on failure, because the lines that follow dereference the list and
  // index into it.
  ASSERT_TRUE(e->detalhes());
  ASSERT_EQ(e->detalhes()->itens.size(), 3u);
  const auto* primeiro = dynamic_cast<const TDetalheErro*>(e->detalhes()->itens[0].get());
  ASSERT_TRUE(primeiro);
  EXPECT_EQ(primeiro->nomeCampo(), "cnpj");
  EXPECT_EQ(primeiro->mensagem(), "vazio");
  EXPECT_EQ(dynamic_cast<const TDetalheErro*>(e->detalhes()->itens[2].get())->mensagem(), "terceiro");
  // The items of the list take plain values only: an array in an item's
  // text member cannot be converted, where the error body's own text joins
  // the lines of an array.
  EXPECT_THROW(TFuncoesJson::FJsonParaObjeto(QStringLiteral("{\"detalhes\":[{\"mensagem\":[\"a\",\"b\"]}]}"),
                                             TErroDetalhavel::descricao()),
               EConversao);
  // The same array that an item refuses is accepted by the error body's own message, each line
  // ending in CR LF.
  auto juntas = comoModelo<TErroDetalhavel>(
    TFuncoesJson::FJsonParaObjeto(QStringLiteral("{\"mensagem\":[\"a\",\"b\"]}"), TErroDetalhavel::descricao()));
  ASSERT_TRUE(juntas);
  EXPECT_EQ(juntas->mensagem(), "a\r\nb\r\n");
  // A details member that is not an array cannot be read.
  EXPECT_THROW(TFuncoesJson::FJsonParaObjeto(QStringLiteral("{\"detalhes\":{\"a\":1}}"), TErroDetalhavel::descricao()),
               EConversao);
}

} // namespace
