// The formula evaluator: literals, precedence, types, functions, the
// caller's identifiers and the exact error texts.
#include "core/util/UExpressao.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// "<type>:<value as text>", or "erro:<message>" when parsing or reading fails.
std::string avalia(const QString& formula, const TIdentifierResolver& resolver = {})
{
  // Creation and reading share one try, so a formula refused while parsing and one that fails only
  // when evaluated both come back as "erro:" and the message. The tables can then compare plain
  // texts.
  try {
    const auto e = CreateExpression(formula, resolver);
    const QString tipo = NomeTipo(e->ExprType());
    return (tipo + ':' + e->AsString()).toStdString();
  } catch (const EErro& erro) {
    return "erro:" + erro.mensagem().toStdString();
  }
}

// The expected text has the form avalia returns, type included, so a right value of the wrong type
// fails: "Integer:4" is not "Float:4".
struct CasoFormula {
  const char* formula;
  const char* esperado;
};

} // namespace

// Each formula runs without a resolver, so these cases depend on built-in names and literals
// alone.
TEST(Formula, Tabela)
{
  // Power groups from the left: 2^3^2 is (2^3)^2 = 64, not 512. DIV truncates towards zero, so -7
  // DIV 2 is -3 and the remainder is -1. ROUND takes halves to the even neighbour, 2.5 to 2 and
  // 3.5 to 4. One text operand makes the comparison textual: 10 < '9' holds because "1" sorts
  // before "9". UPPER and LOWER change only unaccented letters. Dividing by zero with / gives 0,
  // while DIV by zero is an error.
  const CasoFormula casos[] = {
    // precedence and associativity
    {"2+3*4", "Integer:14"},
    {"(2+3)*4", "Integer:20"},
    {"2^3^2", "Float:64"},
    {"10-4-3", "Integer:3"},
    {"-2*3", "Integer:-6"},
    {"- -2", "Integer:2"},
    {"1 < 2 = TRUE", "Boolean:TRUE"},
    {"3 > 2 > 1", "Boolean:FALSE"},          // TRUE > 1 compares 1 with 1
    // literals
    {"1E-2", "Float:0,01"},
    {"2.5", "Float:2,5"},
    {"$FF", "Integer:255"},
    {"$ffffffff", "Integer:-1"},
    {"'it''s'", "String:it's"},
    {"tRuE", "Boolean:TRUE"},
    {" \t\r\n 7 ", "Integer:7"},
    // arithmetic by type
    {"7 DIV 2", "Integer:3"},
    {"-7 DIV 2", "Integer:-3"},
    {"-7 MOD 2", "Integer:-1"},
    {"7/2", "Float:3,5"},
    {"7/0", "Float:0"},
    {"7.0/0", "Float:0"},
    {"1 AND 3", "Integer:1"},
    {"6 OR 3", "Integer:7"},
    {"6 XOR 3", "Integer:5"},
    {"NOT 0", "Integer:-1"},
    {"1 SHL 4", "Integer:16"},
    {"1 SHL 33", "Integer:2"},                // shift count modulo 32
    {"-1 SHR 28", "Integer:15"},              // logical shift
    {"2147483647 + 1", "Integer:-2147483648"},
    {"1.5 + 1", "Float:2,5"},
    {"TRUE AND FALSE", "Boolean:FALSE"},
    {"TRUE XOR FALSE", "Boolean:TRUE"},
    {"NOT TRUE", "Boolean:FALSE"},
    {"TRUE + 0", "Integer:1"},               // Boolean widened to Integer
    {"'ab' + 'cd'", "String:abcd"},
    {"'n' + 1", "String:n1"},
    {"+'x'", "String:x"},
    // comparisons
    {"10 < '9'", "Boolean:TRUE"},
    {"'abc' < 'abd'", "Boolean:TRUE"},
    {"'ab' < 'abc'", "Boolean:TRUE"},
    {"'B' < 'a'", "Boolean:TRUE"},
    {"2 = 2.0", "Boolean:TRUE"},
    {"TRUE = TRUE", "Boolean:TRUE"},
    {"TRUE <> FALSE", "Boolean:TRUE"},
    // word operators
    {"NO TRUE", "Boolean:FALSE"},
    {"7 DI 2", "Integer:3"},
    {"7 mo 4", "Integer:3"},
    {"1 SH 3", "Integer:8"},
    {"FALSE XO TRUE", "Boolean:TRUE"},
    // functions
    {"IF(1 > 0, 'yes', 2)", "String:yes"},
    {"IF(1 < 0, 'yes', 2)", "Integer:2"},
    {"UPPER('ação')", "String:AçãO"},
    {"LOWER('ÁBC')", "String:Ábc"},
    {"LENGTH('abc')", "Integer:3"},
    {"LENGTH(12.5)", "Integer:4"},
    {"COPY('abcdef', 2, 3)", "String:bcd"},
    {"COPY('abcdef', 0, 2)", "String:ab"},
    {"COPY('abc', 9, 2)", "String:"},
    {"COPY('abc', 2, -1)", "String:"},
    {"COPY('abc', TRUE, 2)", "String:ab"},
    {"POS('c', 'abc')", "Integer:3"},
    {"POS('x', 'abc')", "Integer:0"},
    {"TRUNC(-2.7)", "Integer:-2"},
    {"ROUND(2.5)", "Integer:2"},
    {"ROUND(3.5)", "Integer:4"},
    {"ABS(-3)", "Float:3"},
    {"FRAC(-2.75)", "Float:-0,75"},
    {"INT(-2.75)", "Float:-2"},
    {"SQR(3)", "Float:9"},
    {"SQRT(16)", "Float:4"},
    {"POWER(2, 10)", "Float:1024"},
    {"PI", "Float:3,14159265358979"},
    {"PI(1)", "Float:3,14159265358979"},     // arguments ignored
    {"EXP(0)", "Float:1"},
    {"LN(1)", "Float:0"},
    {"ARCTAN(0) + COS(0) + SIN(0)", "Float:1"},
    {"STRING(5)", "String:5"},
    {"FLOAT(2)", "Float:2"},
    {"BOOLEAN(TRUE)", "Boolean:TRUE"},
  };
  for (const CasoFormula& c : casos) EXPECT_EQ(avalia(QString::fromUtf8(c.formula)), c.esperado) << c.formula;
}

TEST(Formula, Erros)
{
  // Unary minus binds tighter than ^, so -2^2 has the base -2; it fails with the same message as
  // LN(-1), and 0^2 with that of LN(0). Since 2147483648 is refused before the minus applies, the
  // lowest integer has to be reached as -2147483647 - 1. TRUE * 2 is the one formula here that
  // succeeds, set beside TRUE * FALSE to show that a single Integer operand is enough to widen the
  // Boolean. Messages are compared whole, down to the leading space of " ) expected".
  const CasoFormula casos[] = {
    {"-2^2", "erro:Invalid floating point operation"},
    {"0^2", "erro:Floating point division by zero"},
    {"7 DIV 0", "erro:Division by zero"},
    {"7 MOD 0", "erro:Division by zero"},
    {"(-2147483647 - 1) DIV -1", "erro:Integer overflow"},
    {"-2147483648", "erro:'2147483648' não é um valor inteiro válido"}, // minus applies to the literal
    {"1 AND 2.5", "erro:Operator opAnd incompatible with Float"},
    {"'ab' - 'cd'", "erro:Operator opMinus incompatible with String"},
    {"('ab' - 'cd') + 1", "erro:Operator opMinus incompatible with String"},
    {"NOT 1.5", "erro:Operator opNot incompatible with Float"},
    {"TRUE * 2", "Integer:2"},                   // the common type is Integer
    {"TRUE * FALSE", "erro:Operator opMult incompatible with Boolean"},
    {"TRUE + FALSE", "erro:Operator opPlus incompatible with Boolean"},
    {"TRUE < FALSE", "erro:cannot apply opLT to boolean operands"},
    {"COPY('abc', 2.0, 1)", "erro:Invalid parameter to COPY"},
    {"COPY('abc', 2)", "erro:Invalid parameter to COPY"},
    {"UPPER('a', 'b')", "erro:Invalid parameter to UPPER"},
    {"ABS", "erro:Invalid parameter to ABS"},
    {"SQRT('4')", "erro:Invalid parameter to SQRT"},
    {"POWER(2)", "erro:Invalid parameter to POWER"},
    {"STRING", "erro:Invalid parameter to STRING"},
    {"IF(1, 2, 3)", "erro:Invalid parameters to If"},
    {"IF(TRUE, 2)", "erro:Invalid parameters to If"},
    {"LN(0)", "erro:Floating point division by zero"},
    {"LN(-1)", "erro:Invalid floating point operation"},
    {"SQRT(-1)", "erro:Invalid floating point operation"},
    {"EXP(1000)", "erro:Floating point overflow"},
    {"1E300 * 1E300", "erro:Floating point overflow"},
    {"TRUNC(1E20)", "erro:Integer overflow"},
    {"PI()", "erro:Unexpected end of factor"},
    {"", "erro:Unexpected end of factor"},
    {"(1", "erro: ) expected"},
    {"1 +", "erro:Unexpected end of factor"},
    {"*3", "erro:opMult não permitido aqui."},
    {"1 = = 2", "erro:opEq não permitido aqui."},
    {"@", "erro:Syntax error"},
    {"1 2", "erro:2 not appropriate"},
    {"1,2", "erro:, not appropriate"},
    {"1)", "erro:) not appropriate"},
    {"ORDEM", "erro:Unknown Identifier ORDEM"},
    {"abc.def_1", "erro:Unknown Identifier ABC.DEF_1"},
    {"COPY('a', 1, 1", "erro:Incorrectly formed parameters"},
    {"COPY('a' 1)", "erro:Incorrectly formed parameters"},
    {"1E+2", "erro:Bad numeric format"},
    {"1.2.3", "erro:Bad numeric format"},
    {"1E2E3", "erro:Bad numeric format"},
    {"1E", "erro:Bad numeric format"},
    {"1E2.5", "erro:Bad numeric format"},
    {"1234567890.123456789012345678", "erro:Bad numeric format"}, // 29 characters
    {"2147483648", "erro:'2147483648' não é um valor inteiro válido"},
    {"$", "erro:Invalid char in hex number"},
    {"$100000000", "erro:Invalid char in hex number"},
    {"'abc", "erro:Unterminated string"},
  };
  for (const CasoFormula& c : casos) EXPECT_EQ(avalia(QString::fromUtf8(c.formula)), c.esperado) << c.formula;
}

// Each limit is tried on both sides, the longest text accepted and the shortest refused, except
// the number, whose refused 29 characters are among the error cases.
TEST(Formula, LimitesDeTexto)
{
  EXPECT_EQ(avalia("'" + QString(256, 'x') + "'"), "String:" + std::string(256, 'x'));
  EXPECT_EQ(avalia("'" + QString(257, 'x') + "'"), "erro:String too long");
  // 255 zeros and a 1 make 256 digits, one too many. The next line has 255 and passes, although
  // the value is 1 in both: the count of digits decides, not the size of the number.
  EXPECT_EQ(avalia("$" + QString(255, '0') + "1"), "erro:Hex string too long");
  EXPECT_EQ(avalia("$" + QString(254, '0') + "1"), "Integer:1");
  // The literal is accepted at full length, but the text read back keeps 15 significant digits,
  // ten before the comma and five after.
  EXPECT_EQ(avalia("1234567890.12345678901234567"), "Float:1234567890,12346"); // 28 characters
}

TEST(Formula, IdentificadoresDoChamador)
{
  // Collects each name the parser asks for, followed by the number of arguments in brackets when
  // there is an argument list. The lambda holds it by reference, so it has to outlive the calls to
  // avalia.
  QStringList pedidos;
  const TIdentifierResolver resolver = [&pedidos](const QString& nome, std::unique_ptr<TParameterList>& params)
    -> std::unique_ptr<TExpression> {
    // params is null for a name written without brackets, so it is tested before Count is called.
    pedidos << nome + (params ? QString("(%1)").arg(params->Count()) : QString());
    if (nome == "CUSTO") return std::make_unique<TFloatLiteral>(10.5);
    if (nome == "QTDE") return std::make_unique<TIntegerLiteral>(3);
    if (nome == "NOME") return std::make_unique<TStringLiteral>("Peça");
    // DOBRO reads its argument while the formula is still being parsed and returns a fixed
    // literal: with QTDE = 3, dobro(qtde + 1) becomes 4 * 2 = 8.
    if (nome == "DOBRO" && params && params->Count() == 1)
      return std::make_unique<TFloatLiteral>(params->Param(0)->AsFloat() * 2);
    // A null result means the name is not known, which the parser reports as "Unknown Identifier".
    return nullptr;
  };
  // The formula mixes cases while the resolver compares with capitals only, so this passes just
  // because names arrive in upper case.
  EXPECT_EQ(avalia("custo * Qtde", resolver), "Float:31,5");
  EXPECT_EQ(avalia("NOME + ' x' + STRING(QTDE)", resolver), "String:Peça x3");
  EXPECT_EQ(avalia("dobro(qtde + 1)", resolver), "Float:8");
  EXPECT_EQ(avalia("PRECO + 1", resolver), "erro:Unknown Identifier PRECO");
  // The 1 is the number of arguments, not a value; the argument itself was 4.
  EXPECT_TRUE(pedidos.contains("DOBRO(1)"));
  EXPECT_TRUE(pedidos.contains("CUSTO"));
  // built-in names never reach the resolver
  pedidos.clear();
  // The result is dropped on purpose: the call matters only for what it may add to pedidos.
  avalia("PI + ABS(1) + LENGTH('a')", resolver);
  EXPECT_TRUE(pedidos.isEmpty());
}

TEST(Formula, CadaLeituraAvaliaDeNovo)
{
  // Variavel keeps a reference to this variable, so it must live as long as the expression that is
  // read below.
  double valor = 1;
  const TIdentifierResolver resolver = [&valor](const QString& nome, std::unique_ptr<TParameterList>&)
    -> std::unique_ptr<TExpression> {
    // a node that reads the caller's current value
    struct Variavel : TExpression {
      // Stores the reference, not the number. With a copy, the reading after the change would
      // still give 2.
      explicit Variavel(const double& v) : m_v(v) {}
      double lerReal() const override { return m_v; }
      TExprType tipo() const override { return TExprType::ttFloat; }
      const double& m_v;
    };
    if (nome == "X") return std::make_unique<Variavel>(valor);
    return nullptr;
  };
  const auto e = CreateExpression("X * 2", resolver);
  EXPECT_DOUBLE_EQ(e->AsFloat(), 2);
  // The same expression object is read again without parsing: X * 2 goes from 2 to 10, so no
  // result may be kept from the first reading.
  valor = 5;
  EXPECT_DOUBLE_EQ(e->AsFloat(), 10);
  EXPECT_EQ(e->AsString(), "10");
}

// Readings widen in one direction: Boolean reads as Integer or Float and Integer as Float, while
// the opposite readings throw even when the value would fit.
TEST(Formula, LeiturasPorTipo)
{
  const auto inteiro = CreateExpression("7");
  EXPECT_EQ(inteiro->AsInteger(), 7);
  EXPECT_DOUBLE_EQ(inteiro->AsFloat(), 7);
  EXPECT_THROW(inteiro->AsBoolean(), EExpression);
  const auto real = CreateExpression("7.5");
  try {
    real->AsInteger();
    // Reached only if nothing was thrown. FAIL leaves the test at once, so the checks after the
    // block do not run on a wrong state.
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), "Cannot read Float as prInteger");
  }
  const auto texto = CreateExpression("'x'");
  try {
    texto->AsFloat();
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), "Cannot read String as Float");
  }
  // a cast reports its type and passes readings on unchanged
  const auto cast = CreateExpression("FLOAT('x')");
  // The type comes from the cast and the text from the value inside it, so FLOAT('x') can be
  // created and read as text; it fails only when a number is asked for.
  EXPECT_EQ(cast->ExprType(), TExprType::ttFloat);
  EXPECT_EQ(cast->AsString(), "x");
  try {
    cast->AsFloat();
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), "Cannot read String as Float");
  }
  try {
    // Creating the cast of 1 succeeds. The error comes from AsBoolean, which the inner Integer
    // refuses.
    CreateExpression("BOOLEAN(1)")->AsBoolean();
    FAIL();
  } catch (const EExpression& e) {
    EXPECT_EQ(e.mensagem(), "Cannot read Integer as boolean");
  }
  const auto logico = CreateExpression("TRUE");
  EXPECT_EQ(logico->AsInteger(), 1);
  EXPECT_DOUBLE_EQ(logico->AsFloat(), 1);
  EXPECT_EQ(logico->AsString(), "TRUE");
}

// Hostile formulas end with an error instead of exhausting the stack or the processor.
TEST(Formula, FormulasHostisTerminam)
{
  // Tries depth made of brackets; the next line does it with signs alone, which nest without any
  // bracket to count.
  EXPECT_EQ(avalia(QString(100000, '(') + "1" + QString(100000, ')')), "erro:Expression too complex");
  EXPECT_EQ(avalia(QString(100000, '-') + "1"), "erro:Expression too complex");
  QString soma = "1";
  // A flat sum has no visible nesting, but each + takes the whole sum so far as its left operand,
  // so 5000 of them make a tree as deep.
  for (int i = 0; i < 5000; ++i) soma += "+1";
  EXPECT_EQ(avalia(soma), "erro:Expression too complex");
  // nested IFs in conditions double their work at every level
  QString f = "TRUE";
  // Sixty doublings are about 10^18 steps from a formula of roughly a thousand characters, so a
  // limit on length or depth suited to ordinary formulas would not stop it.
  for (int i = 0; i < 60; ++i) f = "IF(" + f + ", TRUE, FALSE)";
  EXPECT_EQ(avalia(f), "erro:Expression too complex");
  QString moderada = "1";
  for (int i = 0; i < 200; ++i) moderada += "+1";
  // The other side of the limit: 200 additions to 1 still have to evaluate, giving 201.
  EXPECT_EQ(avalia(moderada), "Integer:201");
}
