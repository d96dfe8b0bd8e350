// Amounts in words as cheques and receipts print them, blanks included.
#include "core/base/UExcecao.h"
#include "core/util/UVlrExtenso.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

struct CasoExtenso {
  double valor;
  const char* texto;
};

// Uses a new object for each amount, so every result comes from the defaults, upper case and
// reais, with nothing carried over from the amount before.
std::string extenso(double valor)
{
  TVlrExtenso v;
  v.SetValor(valor);
  return v.Extenso().toStdString();
}

} // namespace

TEST(Extenso, ValoresEscritos)
{
  // The blank at the end is part of the text when there are no cents, but zero has none. Cents
  // alone take "DE REAL". 1.999 rounds to 2.00 before it is written and so gives "DOIS REAIS ".
  const CasoExtenso casos[] = {
    {0.00, "ZERO REAIS"},
    {0.01, "UM CENTAVO DE REAL"},
    {0.50, "CINQUENTA CENTAVOS DE REAL"},
    {1.00, "UM REAL "},
    {1.01, "UM REAL E UM CENTAVO"},
    {1.50, "UM REAL E CINQUENTA CENTAVOS"},
    {1.999, "DOIS REAIS "},
    {15.00, "QUINZE REAIS "},
    {23.00, "VINTE E TRES REAIS "},
    {100.00, "CEM REAIS "},
    {101.00, "CENTO E UM REAIS "},
    {105.00, "CENTO E CINCO REAIS "},
    {115.00, "CENTO E QUINZE REAIS "},
    {200.00, "DUZENTOS REAIS "},
    {234.00, "DUZENTOS E TRINTA E QUATRO REAIS "},
    {1000.00, "UM MIL REAIS "},
    {1100.00, "UM MIL E CEM REAIS "},
    {1200.50, "UM MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS"},
    {2000.50, "DOIS MIL REAIS E CINQUENTA CENTAVOS"},
    {100100.00, "CEM MIL E CEM REAIS "},
    {1000000.00, "UM MILHAO REAIS "},
    {1000001.00, "UM MILHAO E UM REAIS "},
    {1005000.00, "UM MILHAO, CINCO MIL REAIS "},
    {2000000.00, "DOIS MILHOES REAIS "},
    {1234567.89, "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL E QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE "
                 "CENTAVOS"},
    {10000000.00, "DEZ MILHOES DE REAIS "},
    {100000000.00, "CEM MILHOES DE REAIS "},
    {1000000000.00, "UM BILHAO DE REAIS "},
    {2500000000.00, "DOIS BILHOES, QUINHENTOS MILHOES REAIS "},
    {999999999999.99, "NOVECENTOS E NOVENTA E NOVE BILHOES, NOVECENTOS E NOVENTA E NOVE MILHOES, NOVECENTOS E "
                      "NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
  };
  for (const CasoExtenso& c : casos) EXPECT_EQ(extenso(c.valor), c.texto) << c.valor;
}

// An amount that rounds to no cent is written like zero, never as nothing.
TEST(Extenso, ValorQueArredondaParaZero)
{
  EXPECT_EQ(extenso(0.004), "ZERO REAIS");
}

TEST(Extenso, MoedaEMinusculas)
{
  TVlrExtenso v;
  // With no amount set, the object already reads as zero.
  EXPECT_EQ(v.Extenso(), "ZERO REAIS");
  v.SetTipoDoTexto(TTipoTexto::ttMinuscula);
  v.SetValor(1);
  EXPECT_EQ(v.Extenso(), "um real ");
  // The case setting applies to the currency name as well, accented letters included: "Dólar" is
  // written "dólar" here and "DÓLAR" below, while the stored name keeps its own form.
  v.SetMoedaNoSingular(QString::fromUtf8("Dólar"));
  v.SetMoedaNoPlural(QString::fromUtf8("Dólares"));
  EXPECT_EQ(v.Extenso(), QString::fromUtf8("um dólar "));
  v.SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  v.SetValor(0.25);
  EXPECT_EQ(v.Extenso(), QString::fromUtf8("VINTE E CINCO CENTAVOS DE DÓLAR"));
  // a change of case alone is no change
  v.SetMoedaNoSingular(QString::fromUtf8("DÓLAR"));
  EXPECT_EQ(v.MoedaNoSingular(), QString::fromUtf8("Dólar"));
}

TEST(Extenso, ValorNegativoERecusado)
{
  TVlrExtenso v;
  v.SetValor(12);
  try {
    // A refused amount must leave the previous one in place, which is why 12 is set first and read
    // back afterwards.
    v.SetValor(-0.01);
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "o Valor Deve ser maior ou igual a 0.00");
  }
  EXPECT_DOUBLE_EQ(v.Valor(), 12);
  EXPECT_EQ(v.Extenso(), "DOZE REAIS ");
  // NaN is false in every ordered comparison, so a test for "less than zero" alone would let it
  // through.
  EXPECT_THROW(v.SetValor(std::numeric_limits<double>::quiet_NaN()), EErro);
  // The first amount above the range; the largest accepted is 999999999999.99, the last row of the
  // table of written amounts.
  EXPECT_THROW(v.SetValor(1e12), EErro);
  EXPECT_THROW(v.SetValor(999999999999.996), EErro); // rounds to one trillion
  EXPECT_EQ(v.Extenso(), "DOZE REAIS ");
}

TEST(Extenso, LabelAssociado)
{
  TVlrExtenso v;
  auto* label = new QLabel;
  // The label is filled as soon as it is attached and again at each new amount.
  v.SetLabelAssociado(label);
  EXPECT_EQ(label->text(), "ZERO REAIS");
  v.SetValor(2);
  EXPECT_EQ(label->text(), "DOIS REAIS ");
  // The label is deleted while the object still refers to it: the reference must turn null, and
  // the next amount must not write to a label that is gone.
  delete label;
  EXPECT_EQ(v.LabelAssociado(), nullptr);
  EXPECT_NO_THROW(v.SetValor(3));
}
