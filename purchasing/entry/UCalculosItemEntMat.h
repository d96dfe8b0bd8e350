#pragma once
// The calculations and checks of an entry item that need no window: the own
// ICMS and the ICMS-ST of an item, the tolerances of a purchase order's
// quantity and price, the unit conversion to the material's output unit and
// the limits of the item's rates. The items tab calls them and shows what
// they answer.
#include <QString>

namespace entmat {

// Own ICMS of an item: fiscal type F, quantity Q, unit price P, unit discount
// D, IPI rate I, ICMS rate A and base percentage B. "2" and "3" leave the IPI
// out of the base, anything else adds it. Not rounded.
double FTotICM(const QString& tipoFisc, double quantidade, double preco, double desconto, double aliqIpi,
               double aliqIcm, double baseIcm);
// ICMS of an item with a discount percent and a discount per piece: the IPI
// (fiscal type "1" only) is taken on the full price. Not rounded.
double FValorIcmItem(const QString& tipoFisc, double baseIcm, double aliqIcm, double aliqIpi, double descPerc,
                     double desconto, double preco, double quantidade);
// ICMS-ST of an item, given the header discount percent, the material's
// profit margin of the substitution and the state's internal rate.
double FSubsTrib(const QString& tipoFisc, double quantidade, double preco, double desconto, double aliqIpi,
                 double descPercCabecalho, double aliqIcm, double baseIcm, double lucroSubsTrib, double aliqIcmEstado);

// The purchase order's quantity check: the delivered quantity after this item
// against the ordered one, with a tolerance in percent (0 = no check). Empty
// when it passes, else the message.
QString FConfereQuantidadeOc(double entregueDepois, double pedida, double tolerancia);
// The price check: a price above the ordered one beyond the tolerance (0 = no
// check) is refused; a lower price always passes.
QString FConferePrecoOc(double preco, double precoPedido, double tolerancia);

// The first message of the checks of one typed value of the item, or empty.
QString FConfereQuantidade(double quantidade);
QString FConferePreco(double preco);
QString FConfereDesconto(double desconto, double preco);
QString FConfereAliqIpi(double aliq);
QString FConfereAliqIcm(double aliq);
QString FConfereBaseIcm(double base);
QString FConfereTipoFisc(const QString& tipoFisc);
// The lots typed for the item must add up to its quantity.
QString FConfereLotes(double somaLotes, double quantidade);

// An item in the entry unit and the same converted to the output unit.
struct TUnidadesItem {
  double quantidade = 0, preco = 0, desconto = 0;
};
// Converts to the output unit: equal units change nothing; a factor of 0
// keeps the values and sets `fatorZerado`; "D" divides the quantity and
// multiplies price and discount, anything else the reverse. Not rounded.
TUnidadesItem FConverteUnidades(const TUnidadesItem& digitado, const QString& unidadeEnt, const QString& unidadeSaida,
                                double fator, const QString& multDivide, bool* fatorZerado = nullptr);
extern const char* const kAvisoFatorZerado;

} // namespace entmat
