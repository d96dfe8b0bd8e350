/*
 * Computes an entry item's ICMS, ICMS-ST and unit conversion and checks its typed values against
 * limits. The functions keep no state and can be called in any order. The checks answer with an
 * empty text when the value passes and with the message to show otherwise. Only FSubsTrib builds
 * on another calculation, since it subtracts the own ICMS that FTotICM gives. Results are left
 * unrounded, and rounding to cents serves only the comparisons with the purchase order.
 */
#include "purchasing/entry/UCalculosItemEntMat.h"
#include <QtGlobal>
#include <cmath>

namespace entmat {

namespace {

// Halves go away from zero, as std::round does. The purchase order checks use it so that
// differences below a cent do not count.
double cim_arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// The text that goes with the fatorZerado answer of FConverteUnidades, which itself shows nothing.
const char* const kAvisoFatorZerado =
  "Atenção: a unidade de entrada deste materiais é diferente da\runidade de saída, e nesta situação o sistema faz a "
  "conversão.\rEntretanto, o fator de conversão deste materiais esta ZERADO,\re não foi possível fazer a operação!";

double FTotICM(const QString& tipoFisc, double quantidade, double preco, double desconto, double aliqIpi,
               double aliqIcm, double baseIcm)
{
  // Both discount and price are per piece. With 10 pieces at 100, discount 10, IPI 10, base 100
  // and ICMS 18, the value is 900: types "2" and "3" give 162.00, the others take 990 and give
  // 178.20.
  const double valor = (preco - desconto) * quantidade;
  if (tipoFisc == QLatin1String("2") || tipoFisc == QLatin1String("3"))
    return valor * baseIcm / 100.0 * aliqIcm / 100.0;
  return valor * (1.0 + aliqIpi / 100.0) * baseIcm / 100.0 * aliqIcm / 100.0;
}

double FValorIcmItem(const QString& tipoFisc, double baseIcm, double aliqIcm, double aliqIpi, double descPerc,
                     double desconto, double preco, double quantidade)
{
  const double valor = (1.0 - descPerc / 100.0) * (preco - desconto) * quantidade;
  // The IPI ignores both discounts. With 10 pieces at 100, discount 10 per piece and 10 percent,
  // IPI 10, base 100 and ICMS 18, type "1" gives (810 + 100) * 0.18 = 163.80.
  if (tipoFisc == QLatin1String("1"))
    return (valor + aliqIpi / 100.0 * preco * quantidade) * baseIcm / 100.0 * aliqIcm / 100.0;
  return valor * baseIcm / 100.0 * aliqIcm / 100.0;
}

double FSubsTrib(const QString& tipoFisc, double quantidade, double preco, double desconto, double aliqIpi,
                 double descPercCabecalho, double aliqIcm, double baseIcm, double lucroSubsTrib, double aliqIcmEstado)
{
  double ipi = 0;
  // Type "3" is the one whose IPI enters the substitution base.
  if (tipoFisc == QLatin1String("3"))
    ipi = (preco - desconto) * quantidade * (1.0 - descPercCabecalho / 100.0) * aliqIpi / 100.0;
  // The base raised by the margin is taxed at the state's rate, and the own ICMS is then
  // subtracted. For type "3", 1000 of goods, IPI 10, margin 40, state rate 18, own rate 12 and
  // base 100: 1.4 * 1100 * 0.18 = 277.20, less 120.00, gives 157.20.
  return (1.0 + lucroSubsTrib / 100.0) * ((preco - desconto) * quantidade + ipi) * (aliqIcmEstado / 100.0) *
           (baseIcm / 100.0) -
         FTotICM(tipoFisc, quantidade, preco, desconto, aliqIpi, aliqIcm, baseIcm);
}

QString FConfereQuantidadeOc(double entregueDepois, double pedida, double tolerancia)
{
  if (tolerancia == 0) return {};
  const double entregue = cim_arredonda2(entregueDepois);
  const double ordem = cim_arredonda2(pedida);
  // The limits themselves pass. With 100 ordered and a tolerance of 5, deliveries from 95.00 to
  // 105.00 are accepted and 105.01 is refused.
  if (entregue > ordem && entregue > ordem + tolerancia * ordem / 100.0)
    return QString::fromUtf8("Quantidade da NF está maior que a quantidade da OC e\rultrapassou o percentual de "
                             "tolerância aceito!");
  if (entregue < ordem && entregue < ordem - tolerancia * ordem / 100.0)
    return QString::fromUtf8("Quantidade da NF está menor que a quantidade da OC e\rultrapassou o percentual de "
                             "tolerância aceito!");
  return {};
}

QString FConferePrecoOc(double preco, double precoPedido, double tolerancia)
{
  if (tolerancia == 0) return {};
  // The price must be higher in whole cents and also beyond the tolerance on the unrounded values.
  // Ordered at 10.00 with 5 percent, 10.50 passes and 10.51 is refused.
  if (cim_arredonda2(preco) > cim_arredonda2(precoPedido) && preco > precoPedido + tolerancia * precoPedido / 100.0)
    return QString::fromUtf8("Atenção o valor do preço unitário do material está acima do\rpercentual de tolerância "
                             "aceito na OC!");
  return {};
}

QString FConfereQuantidade(double quantidade)
{
  return quantidade > 0 ? QString() : QStringLiteral("Quantidade deve ser maior que zero!");
}

QString FConferePreco(double preco)
{
  return preco > 0 ? QString() : QString::fromUtf8("Valor unitário deve ser maior que zero!");
}

QString FConfereDesconto(double desconto, double preco)
{
  if (desconto < 0) return QString::fromUtf8("Desconto não deve ser menor que zero!");
  // A discount equal to the price is refused too, so a price of zero admits no discount, not even
  // zero.
  if (!(desconto < preco)) return QString::fromUtf8("Desconto deve ser menor que o valor unitário!");
  return {};
}

QString FConfereAliqIpi(double aliq)
{
  if (aliq < 0) return QString::fromUtf8("Aliq. Ipi não pode ser menor que zero!");
  if (aliq > 100) return QString::fromUtf8("Aliq. Ipi não pode ser maior que 100!");
  return {};
}

QString FConfereAliqIcm(double aliq)
{
  if (aliq < 0) return QString::fromUtf8("Aliq. Icm não pode ser menor que zero!");
  if (aliq > 100) return QString::fromUtf8("Aliq. Icm não pode ser maior que 100!");
  return {};
}

QString FConfereBaseIcm(double base)
{
  if (base < 0) return QString::fromUtf8("Base ICM não pode ser menor que zero!");
  if (base > 100) return QStringLiteral("Base ICM deve ser menor que 100!");
  return {};
}

QString FConfereTipoFisc(const QString& tipoFisc)
{
  if (tipoFisc.isEmpty() || tipoFisc == QLatin1String("1") || tipoFisc == QLatin1String("2") ||
      tipoFisc == QLatin1String("3"))
    return {};
  return QString::fromUtf8("Código não cadastrado!");
}

QString FConfereLotes(double somaLotes, double quantidade)
{
  // Sums of decimal fractions are seldom exact in a double, so a difference of up to a millionth
  // counts as equal.
  if (std::fabs(somaLotes - quantidade) <= 0.000001) return {};
  return QString::fromUtf8("A quantidade do item não confere com a quantidade total dos lotes!");
}

TUnidadesItem FConverteUnidades(const TUnidadesItem& digitado, const QString& unidadeEnt, const QString& unidadeSaida,
                                double fator, const QString& multDivide, bool* fatorZerado)
{
  // Reset first, so a flag left over from an earlier item cannot be taken for this one's. The
  // pointer may be null.
  if (fatorZerado) *fatorZerado = false;
  // Equal units return before the factor is looked at, so a zero factor is not reported where no
  // conversion is needed.
  if (unidadeEnt == unidadeSaida) return digitado;
  if (fator == 0) {
    if (fatorZerado) *fatorZerado = true;
    return digitado;
  }
  TUnidadesItem r;
  // Quantity and price move in opposite directions, which keeps the item's value. With "D" and
  // factor 12, 24 at 2.00 become 2 at 24.00, both worth 48.00. The discount is per unit and
  // follows the price.
  if (multDivide == QLatin1String("D")) {
    r.quantidade = digitado.quantidade / fator;
    r.preco = digitado.preco * fator;
    r.desconto = digitado.desconto * fator;
  } else {
    r.quantidade = digitado.quantidade * fator;
    r.preco = digitado.preco / fator;
    r.desconto = digitado.desconto / fator;
  }
  return r;
}

} // namespace entmat
