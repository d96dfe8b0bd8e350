// Number formatting, parsing, division and the rounding routines, which are
// not interchangeable: they differ on values whose binary form lies just
// below a half.
#include "core/base/UExcecao.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>

namespace {

// Pins down how numbers are rounded, formatted, read from text and divided. One table gives each
// value four expected results, one per rounding routine, and the TFuncoesTexto counterparts of
// three of them are held to the same figures. The decimal-text rounding is also compared with an
// independent reference over many random values. The remaining tests cover extreme values, masks,
// fixed-width numbers, refused text and the zero returned for an impossible division.
struct Arredondamento {
  double valor;
  int decimais;
  double arredonda;        // FArredonda
  double arredondaDecimais; // FArredondaDecimais
  double paraCima;         // FArredondaParaCima
  double trunca;           // FTruncaDecimais
};

const Arredondamento kArredondamentos[] = {
  {1.005, 2, 1.00, 1.01, 1.01, 1.00},   // 1.00499999999999989... in binary
  {2.675, 2, 2.67, 2.68, 2.68, 2.67},   // 2.67499999999999982...
  {-2.675, 2, -2.67, -2.68, -2.67, -2.67},
  {0.125, 2, 0.13, 0.13, 0.13, 0.12},   // exact half
  {-0.125, 2, -0.13, -0.13, -0.12, -0.12},
  {2.345, 2, 2.35, 2.35, 2.35, 2.34},
  {-2.5, 0, -3, -3, -2, -2},
  {2.5, 0, 3, 3, 3, 2},
  {2.0, 0, 2, 2, 2, 2},
  {2.3, 0, 2, 2, 3, 2},
  {1.04, 0, 1, 1, 2, 1},
  {2.04, 0, 2, 2, 3, 2},                // rounded upwards, whatever the integer part
  {2.01, 0, 2, 2, 3, 2},
  {0.1 + 0.2, 1, 0.3, 0.3, 0.3, 0.3},   // 0.30000000000000004 has one decimal in its 15-digit text
  {1234567.891, 2, 1234567.89, 1234567.89, 1234567.9, 1234567.89},
  {0.0, 3, 0, 0, 0, 0},
  {1e-20, 2, 0, 0, 0.01, 0},
  {-0.3, 0, 0, 0, 0, 0},                // the ceiling of a value just below zero is zero
  {-0.04, 1, 0, 0, 0, 0},
  {-0.5, 0, -1, -1, 0, 0},
  {-1.3, 0, -1, -1, -1, -1},
};

} // namespace

TEST(Numeros, RotinasDeArredondamento)
{
  for (const Arredondamento& c : kArredondamentos) {
    SCOPED_TRACE(testing::Message() << c.valor << " com " << c.decimais << " decimais");
    EXPECT_DOUBLE_EQ(FArredonda(c.valor, c.decimais), c.arredonda);
    EXPECT_DOUBLE_EQ(FArredondaDecimais(c.valor, c.decimais), c.arredondaDecimais);
    EXPECT_DOUBLE_EQ(FArredondaParaCima(c.valor, c.decimais), c.paraCima);
    EXPECT_DOUBLE_EQ(FTruncaDecimais(c.valor, c.decimais), c.trunca);
    EXPECT_DOUBLE_EQ(TFuncoesTexto::FArredonda(c.valor, c.decimais), c.arredonda);
    EXPECT_DOUBLE_EQ(TFuncoesTexto::FArredondaDecimais(c.valor, c.decimais), c.arredondaDecimais);
    EXPECT_DOUBLE_EQ(TFuncoesTexto::FTruncaDecimais(c.valor, c.decimais), c.trunca);
  }
  EXPECT_DOUBLE_EQ(TFuncoesTexto::FTruncaDecimais(2.679, 2), 2.67);
}

// FArredondaDecimais against its definition: the product written with 15
// significant digits, read back and rounded half away from zero. Random
// values of every size, and values a hair off each half.
TEST(Numeros, ArredondaDecimaisSegueOTextoDe15Digitos)
{
  // "%.14e" writes one digit before the point and 14 after, 15 in all. For 1.005 with 2 decimals
  // the product 100.49999999999999 is written as 1.00500000000000e+02 and read back as 100.5; the
  // remainder 0.5 raises 100 to 101, and the result is 1.01.
  const auto referencia = [](double valor, int decimais) {
    const double fator = std::pow(10.0, decimais);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.14e", valor * fator);
    const double lido = std::strtod(texto, nullptr);
    double inteiro = std::trunc(lido);
    if (lido - inteiro >= 0.5) inteiro += 1;
    else if (lido - inteiro <= -0.5) inteiro -= 1;
    const double r = inteiro / fator;
    // A negative zero compares equal to 0, so this replaces it with a plain zero.
    return r == 0 ? 0.0 : r;
  };
  // The fixed seed repeats the same values in each run with the same library, so a failure can be
  // reproduced.
  std::mt19937_64 gerador(20261218);
  std::uniform_real_distribution<double> expoente(-6, 12), unidade(-1, 1);
  std::uniform_int_distribution<int> casas(0, 6);
  int divergencias = 0;
  // The loop stops after five differences, enough to show a pattern without flooding the report.
  for (int i = 0; i < 200000 && divergencias < 5; ++i) {
    const int d = casas(gerador);
    // Drawing the exponent rather than the value spreads the cases evenly over magnitudes from
    // 1e-6 to 1e12.
    double v = unidade(gerador) * std::pow(10.0, expoente(gerador));
    if (i % 2) {
      // Near a half of the last place: k + 0.5 plus or minus a few units of the last bit.
      const double fator = std::pow(10.0, d);
      // With 2 decimals, 3.14159 becomes (314 + 0.5) / 100 = 3.145, a half in the last place kept.
      v = (std::trunc(v * fator) + 0.5) / fator;
      // Moves one representable step: up when i leaves 1 on division by 4, down when it leaves 3.
      // Both sides of the half are thus tried.
      v = std::nextafter(v, (i % 4 == 1) ? 1e300 : -1e300);
    }
    const double esperado = referencia(v, d);
    // The comparison is exact, since a tolerance could hide a difference in the last bit.
    if (FArredondaDecimais(v, d) != esperado) {
      ++divergencias;
      ADD_FAILURE() << std::setprecision(17) << v << " com " << d << " casas: " << FArredondaDecimais(v, d)
                    << ", esperado " << esperado;
    }
  }
}

TEST(Numeros, ArredondamentoDeValoresExtremos)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(FArredonda(1e300, 2), 1e300);
  // 1e300 times 10^20 exceeds the range of a double, yet the value must come back unchanged rather
  // than as infinity.
  EXPECT_DOUBLE_EQ(FArredondaDecimais(1e300, 20), 1e300);
  EXPECT_DOUBLE_EQ(FArredondaParaCima(1e300, 2), 1e300);
  EXPECT_DOUBLE_EQ(FTruncaDecimais(1.5e20, 2), 1.5e20);
  EXPECT_DOUBLE_EQ(FTruncaDecimais(1.5e-7, 2), 0);
  EXPECT_DOUBLE_EQ(FArredonda(123456789012345.67, 1), 123456789012345.7);
  EXPECT_TRUE(std::isinf(FArredonda(inf, 2)));
  EXPECT_TRUE(std::isnan(FArredondaDecimais(nan, 2)));
  EXPECT_TRUE(std::isnan(FTruncaDecimais(nan, 2)));
  // The TFuncoesTexto version turns NaN and infinity into 0, while the free function passes NaN
  // on.
  EXPECT_EQ(TFuncoesTexto::FTruncaDecimais(nan, 2), 0);
  EXPECT_EQ(TFuncoesTexto::FTruncaDecimais(inf, 2), 0);
  EXPECT_FALSE(std::signbit(FTruncaDecimais(-0.001, 2))); // no "-0"
  EXPECT_FALSE(std::signbit(FArredondaParaCima(-0.3, 0)));
}

TEST(Numeros, FormataValor)
{
  struct C {
    const char* mascara;
    double valor;
    const char* esperado;
  };
  // Short results are padded on the left to the length of the whole mask, both sections included:
  // "0.00;(0.00)" has 11 characters, so "(2,50)" gets five spaces. The mask uses "." for decimals
  // and "," for thousands, swapped in the output. A value that rounds to zero loses its minus.
  const C casos[] = {
    {"###,##0.00", 1234.5, "  1.234,50"},
    {"###,##0.00", -1234.5, " -1.234,50"},
    {"###,##0.00", 0, "      0,00"},
    {"###,##0.00", 1.005, "      1,00"},
    {"###,##0.00", 1234567.891, "1.234.567,89"},   // longer than the mask: not cut
    {"#,##0.00", 999.995, "1.000,00"},
    {"0.00", -0.001, "0,00"},
    {"0.0#", 1.5, " 1,5"},
    {"0.0#", 1.256, "1,26"},
    {"000", 7, "007"},
    {"#", 0, " "},
    {"#.00", 0.5, " ,50"},
    {"R$ #,##0.00", 10, "   R$ 10,00"},
    {"0.00;(0.00)", -2.5, "     (2,50)"},
  };
  for (const C& c : casos) EXPECT_EQ(FFormataValor(c.mascara, c.valor).toStdString(), c.esperado) << c.mascara;
}

TEST(Numeros, FormataNumero)
{
  EXPECT_EQ(FFormataNumero(3, 0, 7), "007");
  EXPECT_EQ(FFormataNumero(4, 0, 0), "0000");
  // Digits beyond the width are cut from the left, so 12345 in three places keeps 345. With
  // decimals the comma counts towards the width, as in "001,50".
  EXPECT_EQ(FFormataNumero(3, 0, 12345), "345");
  EXPECT_EQ(FFormataNumero(6, 2, 1.5), "001,50");
  EXPECT_EQ(FFormataNumero(5, 0, 2.5), "00003");
  EXPECT_EQ(FFormataNumero(0, 0, 5), "");
}

TEST(Numeros, TextoParaValor)
{
  EXPECT_DOUBLE_EQ(FTextoParaValor(""), 0);
  EXPECT_DOUBLE_EQ(FTextoParaValor("1.234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(FTextoParaValor("-7"), -7);
  EXPECT_DOUBLE_EQ(FTextoParaValor("1.000.000"), 1000000);
  try {
    // Unlike the numeric edit, which reads "1,2,3" as 1.23, this routine refuses a second comma.
    FTextoParaValor("12,3,4");
    FAIL() << "deveria recusar";
  } catch (const EConversao& e) {
    EXPECT_EQ(e.mensagem(), QString::fromUtf8("'12,3,4' não é um valor de ponto flutuante válido"));
  }
  EXPECT_THROW(FTextoParaValor("abc"), EConversao);
  // Exactly the double the text names, whichever way it is read.
  struct {
    const char* texto;
    double valor;
  } casos[] = {{"0,1", 0.1},         {"-0,30", -0.3},     {" 5 ", 5},          {"5,", 5},
               {",5", 0.5},          {"1.", 1},           {"+2,5", 2.5},       {"1,005", 1.005},
               {"123.456.789.012,345678", 123456789012.345678}};
  // Compared exactly, without the small tolerance of EXPECT_DOUBLE_EQ.
  for (const auto& c : casos) EXPECT_EQ(FTextoParaValor(QString::fromUtf8(c.texto)), c.valor) << c.texto;
  for (const char* t : {"-", ".", "1-2", "--1", "1,2,"}) EXPECT_THROW(FTextoParaValor(QString::fromUtf8(t)), EConversao) << t;
}

TEST(Numeros, DivisaoEEscolha)
{
  EXPECT_DOUBLE_EQ(FDivide(5, 0), 0);
  EXPECT_DOUBLE_EQ(FDivide(5, 2), 2.5);
  // The quotient would be infinite, and it gives 0 just as a zero divisor does.
  EXPECT_DOUBLE_EQ(FDivide(1e308, 1e-308), 0); // overflow
  EXPECT_DOUBLE_EQ(TFuncoesTexto::FDivide(5, 0), 0);
  EXPECT_EQ(FIIf(true, 1, "x"), QVariant(1));
  EXPECT_EQ(FIIf(false, 1, "x"), QVariant("x"));
  EXPECT_EQ(TFuncoesTexto::FIif(false, 1, 2.5), QVariant(2.5));
  EXPECT_EQ(TFuncoesTexto::FBooleanoParaInteiro(true), 1);
  EXPECT_EQ(TFuncoesTexto::FBooleanoParaInteiro(false), 0);
  EXPECT_TRUE(TFuncoesTexto::FInteiroParaBoolean(2));
  EXPECT_FALSE(TFuncoesTexto::FInteiroParaBoolean(0));
  // A negative number counts as false, unlike the usual C++ conversion.
  EXPECT_FALSE(TFuncoesTexto::FInteiroParaBoolean(-1));
}

TEST(Numeros, CalculaPercentualCortaEmDuasCasas)
{
  EXPECT_DOUBLE_EQ(TFuncoesTexto::FCalculaPercentual(10, 123.45), 12.34);
  // 3% of 33.33 is 0.9999; cutting gives 0.99 where rounding would give 1.00.
  EXPECT_DOUBLE_EQ(TFuncoesTexto::FCalculaPercentual(3, 33.33), 0.99);
  EXPECT_DOUBLE_EQ(TFuncoesTexto::FCalculaPercentual(0, 100), 0);
}
