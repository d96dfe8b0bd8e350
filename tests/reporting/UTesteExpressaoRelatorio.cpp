// Report expression language: values, types, null reads, messages and the
// bounds that keep hostile texts from crashing or hanging the program.
#include "reporting/reporttool/UExpressaoRelatorio.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ExprRelatorio;

namespace {

QString erx_erro(const QString& texto, const TFuncoesRelatorio* funcoes = nullptr, const TResolver& resolver = {})
{
  try {
    PExpression e = ParseReportExpression(texto, funcoes, resolver);
    // Errors left to the read: read it the way the reports do.
    if (e->IsNull()) return QStringLiteral("<nulo>");
    switch (e->ExprType()) {
    case TExprType::ttString: e->AsString(); break;
    case TExprType::ttDateTime: e->AsDateTime(); break;
    case TExprType::ttBoolean: e->AsBoolean(); break;
    default: e->AsFloat(); break;
    }
  } catch (const EExpression& ex) {
    return ex.mensagem();
  } catch (const EErro& ex) {
    return QStringLiteral("<plataforma> ") + ex.mensagem();
  }
  return QString();
}

QString erx_envolve(const QString& texto, const QString& motivo)
{
  return QStringLiteral("Erro ao interpretar a expressão %1:\r%2").arg(texto, motivo);
}

double erx_hoje() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

struct ErxValor {
  const char* texto;
  TExprType tipo;
  const char* comoTexto; // nullptr: not compared
  double comoReal; // NaN: not compared
};
constexpr double erx_semReal = std::numeric_limits<double>::quiet_NaN();

class ExprRelatorioValores : public ::testing::TestWithParam<ErxValor> {};

TEST_P(ExprRelatorioValores, LeTipoTextoENumero)
{
  const ErxValor& c = GetParam();
  PExpression e = ParseReportExpression(QString::fromUtf8(c.texto));
  EXPECT_EQ(e->ExprType(), c.tipo) << c.texto;
  if (c.comoTexto) EXPECT_EQ(e->AsString(), QString::fromUtf8(c.comoTexto)) << c.texto;
  if (c.tipo != TExprType::ttString && !std::isnan(c.comoReal)) EXPECT_NEAR(e->AsFloat(), c.comoReal, 1e-9) << c.texto;
}

const ErxValor erx_valores[] = {
  {"1 + 2 * 3", TExprType::ttInteger, "7", 7},
  {"(1 + 2) * 3", TExprType::ttInteger, "9", 9},
  {"2 ^ 3 ^ 2", TExprType::ttFloat, nullptr, 64},
  {"2 ^ 0.5", TExprType::ttFloat, nullptr, std::sqrt(2.0)},
  {"7 / 2", TExprType::ttFloat, "3,5", 3.5},
  {"7 DIV 2", TExprType::ttInteger, "3", 3},
  {"-7 RESTO 2", TExprType::ttInteger, "-1", -1},
  {"1 SHL 33", TExprType::ttInteger, "2", 2},
  {"'A' + 1", TExprType::ttString, "A1", 0},
  {"'It''s'", TExprType::ttString, "It's", 0},
  {"$FF", TExprType::ttInteger, "255", 255},
  {"$FFFFFFFF", TExprType::ttInteger, "-1", -1},
  {"$000000000000FF", TExprType::ttInteger, "255", 255},
  {"1e-2", TExprType::ttFloat, "0,01", 0.01},
  {"3000000000.0", TExprType::ttFloat, nullptr, 3e9},
  {"S E N", TExprType::ttBoolean, "FALSO", 0},
  {"S OU N", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"N E (1 / 0 > 1)", TExprType::ttBoolean, "FALSO", 0},
  {"S OU (1 / 0 > 1)", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"S XOR N", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"HOJE > DATA('01/01/2000')", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"HOJE - 1 < HOJE", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"NULO + 5", TExprType::ttInteger, "5", 5},
  {"'A' + NULO", TExprType::ttString, "A", 0},
  {"NOT 0", TExprType::ttInteger, "-1", -1},
  {"1 < 2 = S", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"'abc' < 'abd'", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"'a' = 'A'", TExprType::ttBoolean, "FALSO", 0},
  // Texts compare by their codes in the stored character set: the euro sign is 128 there.
  {"'€' < 'ÿ'", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"'B' < 'a'", TExprType::ttBoolean, "VERDADEIRO", 1},
  {"$7FFFFFFF + 1", TExprType::ttInteger, "-2147483648", -2147483648.0},
  {"$80000000 - 1", TExprType::ttInteger, "2147483647", 2147483647},
  {"65536 * 65536", TExprType::ttInteger, "0", 0},
  {"-1 SHR 28", TExprType::ttInteger, "15", 15},
  {"PI", TExprType::ttFloat, nullptr, 3.141592653589793},
  {"PI * 2", TExprType::ttFloat, "6,28318530717959", 6.283185307179586},
  {"5 + COS(NULO * 1)", TExprType::ttFloat, "5", 5},
  {"TEXTO(12) + 'x'", TExprType::ttString, "12x", 0},
  {"INTEIRO('12') * 2", TExprType::ttInteger, "24", 24},
  {"REAL('1,5')", TExprType::ttFloat, "1,5", 1.5},
  {"INTEIRO(2.7)", TExprType::ttInteger, "2,7", 2.7},
  {"SE(1 > 2, 'a', 'b')", TExprType::ttString, "b", 0},
  {"SE(1 < 2, 10, 'b')", TExprType::ttInteger, "10", 10},
  {"ELEVA(2, 10)", TExprType::ttFloat, nullptr, 1024},
  {"TRUNCA(-2.7)", TExprType::ttInteger, "-2", -2},
  {"ARREDONDA(2.5)", TExprType::ttInteger, "2", 2},
  {"ARREDONDA(3.5)", TExprType::ttInteger, "4", 4},
  {"ABS(-3)", TExprType::ttFloat, "3", 3},
  {"FRAC(-2.5)", TExprType::ttFloat, "-0,5", -0.5},
  {"INT(-2.5)", TExprType::ttFloat, "-2", -2},
  {"QUADRADO(3)", TExprType::ttFloat, "9", 9},
  {"RAIZ(16)", TExprType::ttFloat, "4", 4},
  {"COS(1E19)", TExprType::ttFloat, "0", 0},
  {"JUROS(1000, 3, HOJE, HOJE - 30, N)", TExprType::ttFloat, nullptr, 30},
  {"JUROS(1000, 3, HOJE, HOJE - 30, S)", TExprType::ttFloat, nullptr, 30},
  {"JUROS(1000, 3, HOJE - 30, HOJE, S)", TExprType::ttFloat, "0", 0},
  {"COPIA('ABCDEF', 2, 3)", TExprType::ttString, "BCD", 0},
  {"COPIA('ABCDEF', -5, 2)", TExprType::ttString, "AB", 0},
  {"COPIA('ABCDEF', 2000000000, 2000000000)", TExprType::ttString, "", 0},
  {"POS('C', 'ABCDEF')", TExprType::ttInteger, "3", 3},
  {"TAMANHO('')", TExprType::ttInteger, "0", 0},
  {"MAIUSC('ação')", TExprType::ttString, "AçãO", 0},
  {"MINUSC('AÇÃO x')", TExprType::ttString, "aÇÃo x", 0},
  {"LOGICO('Sim')", TExprType::ttBoolean, "VERDADEIRO", erx_semReal},
  {"LOGICO('sim')", TExprType::ttBoolean, "FALSO", erx_semReal},
  {"LOGICO(0.5)", TExprType::ttBoolean, "VERDADEIRO", 0.5},
  {"DATA('31/12/2020')", TExprType::ttDateTime, "31/12/2020", 44196},
  {"DATA('31/12/2020') + 1", TExprType::ttDateTime, "01/01/2021", 44197},
  {"REAL(DATA('02/01/2021') - DATA('31/12/2020'))", TExprType::ttFloat, "2", 2},
};

INSTANTIATE_TEST_SUITE_P(Tabela, ExprRelatorioValores,
                         ::testing::ValuesIn(erx_valores));

struct ErxErro {
  const char* texto;
  const char* mensagem; // "@" stands for the wrapped parse message
  bool aoInterpretar;
};

class ExprRelatorioErros : public ::testing::TestWithParam<ErxErro> {};

TEST_P(ExprRelatorioErros, MensagemExata)
{
  const ErxErro& c = GetParam();
  const QString texto = QString::fromUtf8(c.texto);
  const QString motivo = QString::fromUtf8(c.mensagem);
  EXPECT_EQ(erx_erro(texto), c.aoInterpretar ? erx_envolve(texto, motivo) : motivo) << c.texto;
}

const ErxErro erx_erros[] = {
  {"'A' * 1", "Operador 'Multiplicação' é incompatível com Texto", false},
  {"5.0 RESTO 2", "Operador 'Resto' é incompatível com Real", false},
  {"-2 ^ 2", "<plataforma> Operação de ponto flutuante inválida", false},
  {"S + S", "Operador 'Mais' é incompatível com Lógico", false},
  {"S < N", "não se pode aplicar 'Menor que' a operandos lógicos", false},
  {"'abc", "Texto não terminado", true},
  {"$", "Caractere inválido em número hexadecimal", true},
  {"$100000000", "Caractere inválido em número hexadecimal", true},
  {"1.2.3", "Formato numérico incorreto", true},
  {"1e", "Formato numérico incorreto", true},
  {"1e+2", "Formato numérico incorreto", true},
  {"1e2.5", "Formato numérico incorreto", true},
  {"1e2e3", "Formato numérico incorreto", true},
  {"12345678901234567890123456789", "Formato numérico incorreto", true},
  {"ABC()", "Final inesperado do fator", true},
  {"1 +", "Final inesperado do fator", true},
  {"(1 + 2", " ) esperado", true},
  {"COS(1 2)", "Parâmetros formados incorretamente", true},
  {"* 2", "'Multiplicação' não é permitido aqui", true},
  {"DIV.X", "'Divisão inteira' não é permitido aqui", true},
  {"1 )", ") não é adequado.", true},
  {"1 2", "2 não é adequado.", true},
  {"#", "Erro de sintaxe", true},
  {"XPTO", "Identificador desconhecido XPTO", true},
  {"NO", "Identificador desconhecido NO", true},
  {"TEXTO", "Parâmetro não informado para TEXTO", true},
  {"SE(1, 'a', 'b')", "Parâmetros inválidos para o 'Se'", false},
  {"SE(S, 'a')", "Parâmetros inválidos para o 'Se'", false},
  {"ELEVA(2)", "Número de parâmetros inválido para ELEVA:\rEsta função utiliza dois parâmetros, mas foram informado(s) 1", false},
  {"ELEVA(2, 'x')", "Tipo do parâmetro 2 de ELEVA é inválido:\rEsperado Real, encontrado Texto", false},
  {"COS(1, 2)", "Número de parâmetros inválido para COS:\rEsta função só utiliza um parâmetro.", false},
  {"COS('x')", "Tipo de parâmetro inválido para COS:\rEsperado Real, encontrado Texto", false},
  {"JUROS(1, 2)", "Número de parâmetros inválido para JUROS:\rEsta função utiliza cinco parâmetros, mas foram informado(s) 2", false},
  {"JUROS(1, 2, 'a', HOJE, S)", "Tipo do parâmetro 3 de JUROS é inválido:\rEsperado Data/Hora, encontrado Texto", false},
  {"JUROS(1, 2, HOJE, HOJE, 1)", "Tipo do parâmetro 5 de JUROS é inválido:\rEsperado Lógico, encontrado Inteiro", false},
  {"COPIA('abc', 1.5, 2)", "Parâmetro inválido para COPIA", false},
  {"POS('a')", "Parâmetro inválido para POS", false},
  {"TAMANHO", "Parâmetro inválido para TAMANHO", false},
  {"LOGICO(HOJE)", "Não é possível ler Data/Hora como lógico", false},
  {"LOGICO(HOJE + 1)", "Erro interno do interpretador. Código 13", false},
  {"INTEIRO(2.7) * 2", "Não é possível ler Real como inteiro", false},
  // Arithmetic faults are the platform's errors, never a trap or undefined value.
  {"1 DIV 0", "<plataforma> Divisão por zero", false},
  {"$80000000 DIV -1", "<plataforma> Estouro de inteiro", false},
  {"$80000000 RESTO -1", "<plataforma> Estouro de inteiro", false},
  {"TRUNCA(1e20)", "<plataforma> Estouro de inteiro", false},
  {"ARREDONDA(-3e9)", "<plataforma> Estouro de inteiro", false},
  {"LN(0)", "<plataforma> Operação de ponto flutuante inválida", false},
  {"0 ^ 2", "<plataforma> Operação de ponto flutuante inválida", false},
  {"1.0 / 0", "<plataforma> Divisão por zero", false},
  {"EXP(1000)", "<plataforma> Estouro de ponto flutuante", false},
};

INSTANTIATE_TEST_SUITE_P(Tabela, ExprRelatorioErros, ::testing::ValuesIn(erx_erros));

TEST(ExprRelatorio, ConversaoDeInteiroGrandeFalhaAoInterpretar)
{
  const QString m = erx_erro(QStringLiteral("3000000000"));
  EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao interpretar a expressão 3000000000:\r"))) << m.toStdString();
}

// Null reads per node kind: the null flag and the zero value of every read.
TEST(ExprRelatorio, LeituraDeNulosPorTipoDeNo)
{
  struct Caso { const char* texto; bool nulo; };
  const Caso casos[] = {
    {"NULO", true}, {"NOT NULO", true}, {"-NULO", true}, {"NULO * 5", true}, {"5 * NULO", true},
    {"NULO DIV 2", true}, {"NULO ^ 2", true}, {"2 ^ NULO", false}, {"NULO SHL 1", true},
    {"NULO + 5", false}, {"NULO + NULO", true}, {"NULO E NULO", true}, {"NULO = NULO", false},
    {"COS(NULO)", true}, {"ELEVA(2, NULO)", true}, {"PI", false}, {"MAIUSC(NULO)", true},
    {"COPIA('abc', NULO, 1)", false}, {"TEXTO(NULO)", true}, {"SE(S, NULO, 1)", true},
    {"SE(N, NULO, 1)", false}, {"LN(NULO)", true},
  };
  for (const Caso& c : casos) {
    PExpression e = ParseReportExpression(QString::fromUtf8(c.texto));
    EXPECT_EQ(e->IsNull(), c.nulo) << c.texto;
    if (!c.nulo) continue;
    EXPECT_EQ(e->AsString(), QString()) << c.texto;
    EXPECT_EQ(e->AsFloat(), 0.0) << c.texto;
    EXPECT_EQ(e->AsDateTime(), 0.0) << c.texto;
    EXPECT_EQ(e->AsInteger(), 0) << c.texto;
  }
  EXPECT_FALSE(ParseReportExpression(QStringLiteral("NOT NULO"))->AsBoolean());
  // A read the types rule out stays an error on a null node.
  auto data = std::make_shared<TDateTimeLiteral>(1.0);
  data->SetNull();
  EXPECT_THROW(data->AsBoolean(), EExpression);
  EXPECT_EQ(data->AsString(), QString());
}

TEST(ExprRelatorio, LiteraisPublicosEResolvedor)
{
  const TResolver resolvedor = [](const QString& id, const PParameterList& lista) -> PExpression {
    if (id == QLatin1String("Q.VALOR")) return std::make_shared<TFloatLiteral>(2.5);
    if (id == QLatin1String("Q.NOME")) return std::make_shared<TStringLiteral>(QStringLiteral("Ana"));
    if (id == QLatin1String("Q.VAZIO")) {
      auto n = std::make_shared<TDateTimeLiteral>(0);
      n->SetNull();
      return n;
    }
    if (id == QLatin1String("DOBRO") && lista && lista->Count() == 1)
      return std::make_shared<TFloatLiteral>(lista->Param(0)->AsFloat() * 2);
    return {};
  };
  EXPECT_DOUBLE_EQ(ParseReportExpression(QStringLiteral("q.valor * 2"), nullptr, resolvedor)->AsFloat(), 5.0);
  EXPECT_EQ(ParseReportExpression(QStringLiteral("Q.NOME + '!'"), nullptr, resolvedor)->AsString(), QStringLiteral("Ana!"));
  EXPECT_TRUE(ParseReportExpression(QStringLiteral("Q.VAZIO"), nullptr, resolvedor)->IsNull());
  EXPECT_DOUBLE_EQ(ParseReportExpression(QStringLiteral("DOBRO(4)"), nullptr, resolvedor)->AsFloat(), 8.0);
  EXPECT_EQ(erx_erro(QStringLiteral("Q.VALOR )"), nullptr, resolvedor),
            erx_envolve(QStringLiteral("Q.VALOR )"), QStringLiteral(") não é adequado.")));
  EXPECT_EQ(erx_erro(QStringLiteral("Q.OUTRO"), nullptr, resolvedor),
            erx_envolve(QStringLiteral("Q.OUTRO"), QStringLiteral("Identificador desconhecido Q.OUTRO")));
  const TResolver falho = [](const QString&, const PParameterList&) -> PExpression { throw std::runtime_error("falhou"); };
  EXPECT_EQ(erx_erro(QStringLiteral("X"), nullptr, falho), erx_envolve(QStringLiteral("X"), QStringLiteral("falhou")));
}

TEST(ExprRelatorio, PaginaEDatasCorrentes)
{
  PaginaRelatorio = 7;
  EXPECT_EQ(ParseReportExpression(QStringLiteral("PAGINA + 1"))->AsInteger(), 8);
  PaginaRelatorio = 0;
  EXPECT_DOUBLE_EQ(ParseReportExpression(QStringLiteral("HOJE"))->AsDateTime(), erx_hoje());
  EXPECT_GE(ParseReportExpression(QStringLiteral("AGORA"))->AsDateTime(), erx_hoje());
}

TEST(ExprRelatorio, ConstrucaoComOperadorDoTipoErrado)
{
  auto um = std::make_shared<TIntegerLiteral>(1);
  try {
    TUnaryOp(TOperator::opMult, um);
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("'Multiplicação' não é um operador unário simples"));
  }
  try {
    TBinaryOp(TOperator::opEq, um, um);
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("'Igualdade' não é um operador binário simples"));
  }
  try {
    TRelationalOp(TOperator::opPlus, um, um);
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("'Mais' não é um operador relacional"));
  }
}

TEST(ExprRelatorio, Legibilidade)
{
  using T = TExprType;
  EXPECT_TRUE(PodeLerComo(T::ttDateTime, T::ttString));
  EXPECT_TRUE(PodeLerComo(T::ttInteger, T::ttDateTime));
  EXPECT_TRUE(PodeLerComo(T::ttFloat, T::ttDateTime));
  EXPECT_TRUE(PodeLerComo(T::ttBoolean, T::ttString));
  EXPECT_FALSE(PodeLerComo(T::ttString, T::ttFloat));
  EXPECT_FALSE(PodeLerComo(T::ttDateTime, T::ttFloat));
  EXPECT_FALSE(PodeLerComo(T::ttFloat, T::ttInteger));
}

TEST(ExprRelatorio, FuncoesDoUsuario)
{
  TFuncoesRelatorio f;
  f.insert(QStringLiteral("DOBRO"), {QStringLiteral("F"), QStringLiteral("PARAM1 * 2")});
  f.insert(QStringLiteral("SOMA2"), {QStringLiteral("FF"), QStringLiteral("PARAM1 + PARAM2")});
  f.insert(QStringLiteral("CEM"), {QString(), QStringLiteral("100")});
  f.insert(QStringLiteral("DATAF"), {QStringLiteral("D"), QStringLiteral("PARAM1 + 1")});
  f.insert(QStringLiteral("RUIM"), {QStringLiteral("I"), QStringLiteral("PARAM1 +")});
  f.insert(QStringLiteral("LACO"), {QStringLiteral("I"), QStringLiteral("LACO(PARAM1) + 1")});
  f.insert(QStringLiteral("IDA"), {QString(), QStringLiteral("VOLTA")});
  f.insert(QStringLiteral("VOLTA"), {QString(), QStringLiteral("IDA")});
  f.insert(QStringLiteral("USAQ"), {QStringLiteral("I"), QStringLiteral("PARAM1 + Q.X")});
  // Each function calls the next twice: the expansion doubles at every level.
  for (int i = 1; i <= 30; ++i)
    f.insert(QStringLiteral("G%1").arg(i), {QStringLiteral("I"), QStringLiteral("G%1(PARAM1) + G%1(PARAM1)").arg(i + 1)});
  f.insert(QStringLiteral("G31"), {QStringLiteral("I"), QStringLiteral("PARAM1")});

  EXPECT_EQ(ParseReportExpression(QStringLiteral("DOBRO(21)"), &f)->AsFloat(), 42.0);
  EXPECT_EQ(ParseReportExpression(QStringLiteral("SOMA2(1, DOBRO(2)) + CEM"), &f)->AsFloat(), 105.0);
  EXPECT_EQ(ParseReportExpression(QStringLiteral("DATAF(DATA('31/12/2020'))"), &f)->AsString(), QStringLiteral("01/01/2021"));
  EXPECT_TRUE(ParseReportExpression(QStringLiteral("DOBRO(NULO)"), &f)->IsNull());
  // Lookup is exact: a lower-case name in the table is never found.
  EXPECT_EQ(erx_erro(QStringLiteral("dobro(1, 2)"), &f),
            erx_envolve(QStringLiteral("dobro(1, 2)"),
                        QStringLiteral("Número de parâmetros inválido para a função DOBRO:\rEsta função utiliza 1 "
                                       "parâmetros, mas foram informado(s) 2")));
  EXPECT_EQ(erx_erro(QStringLiteral("DOBRO"), &f),
            erx_envolve(QStringLiteral("DOBRO"),
                        QStringLiteral("Número de parâmetros inválido para a função DOBRO:\rEsta função utiliza 1 "
                                       "parâmetros, mas não foi informado nenhum.")));
  EXPECT_EQ(erx_erro(QStringLiteral("DOBRO('x')"), &f),
            erx_envolve(QStringLiteral("DOBRO('x')"),
                        QStringLiteral("Erro ao interpretar a função DOBRO:\rParâmetro nº 1 inválido para a função "
                                       "DOBRO:\rEsperado Real, encontrado Texto")));
  // A fault in a body reaches the user wrapped three times.
  EXPECT_EQ(erx_erro(QStringLiteral("RUIM(1)"), &f),
            erx_envolve(QStringLiteral("RUIM(1)"),
                        QStringLiteral("Erro ao interpretar a função RUIM:\r") +
                          erx_envolve(QStringLiteral("PARAM1 +"), QStringLiteral("Final inesperado do fator"))));
  // Self-calling bodies fail with a message naming the function.
  for (const char* texto : {"LACO(1)", "IDA"}) {
    const QString m = erx_erro(QString::fromUtf8(texto), &f);
    EXPECT_TRUE(m.contains(QStringLiteral("chama a si mesma"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Erro ao interpretar a função "))) << m.toStdString();
  }
  // Doubling expansion stops at the bound on nodes or nesting instead of growing.
  const QString m = erx_erro(QStringLiteral("G1(1)"), &f);
  EXPECT_TRUE(m.contains(QStringLiteral("Erro ao interpretar a função G1"))) << m.left(200).toStdString();
  // Identifiers the body does not own go to the outer resolver.
  const TResolver r = [](const QString& id, const PParameterList&) -> PExpression {
    return id == QLatin1String("Q.X") ? std::make_shared<TIntegerLiteral>(10) : PExpression();
  };
  EXPECT_EQ(ParseReportExpression(QStringLiteral("USAQ(1) "), &f, r)->AsInteger(), 11);
  // PARAM2 beyond the argument count goes to the resolver, which knows nothing of it.
  f.insert(QStringLiteral("USAP"), {QStringLiteral("I"), QStringLiteral("PARAM2")});
  EXPECT_TRUE(erx_erro(QStringLiteral("USAP(1)"), &f, r).endsWith(QStringLiteral("Identificador desconhecido PARAM2")));
}

// Hostile texts end in a value or an error, quickly and without a crash.
TEST(ExprRelatorio, TextosHostis)
{
  const QString fundo = QString(100000, QLatin1Char('(')) + QLatin1Char('1') + QString(100000, QLatin1Char(')'));
  EXPECT_TRUE(erx_erro(fundo).contains(QStringLiteral("Expressão complexa demais")));
  QString cadeia = QStringLiteral("1");
  for (int i = 0; i < 5000; ++i) cadeia += QStringLiteral(" + 1");
  EXPECT_TRUE(erx_erro(cadeia).contains(QStringLiteral("Expressão complexa demais")));
  QString nots;
  for (int i = 0; i < 5000; ++i) nots += QStringLiteral("NOT ");
  EXPECT_TRUE(erx_erro(nots + QStringLiteral("1")).contains(QStringLiteral("Expressão complexa demais")));
  // Nested conditionals: types are worked out once, so reading stays linear.
  QString se2 = QStringLiteral("1");
  for (int i = 0; i < 40; ++i) se2 = QStringLiteral("SE(S, %1, 2)").arg(se2);
  EXPECT_EQ(ParseReportExpression(se2)->AsInteger(), 1);
  EXPECT_EQ(erx_erro(QStringLiteral("'") + QString(70000, QLatin1Char('a')) + QStringLiteral("'")),
            erx_envolve(QStringLiteral("'") + QString(70000, QLatin1Char('a')) + QStringLiteral("'"),
                        QStringLiteral("Texto muito longo")));
  const QString hex = QStringLiteral("$") + QString(70000, QLatin1Char('0'));
  EXPECT_EQ(erx_erro(hex), erx_envolve(hex, QStringLiteral("String hexadecimal longo demais")));
}

} // namespace
