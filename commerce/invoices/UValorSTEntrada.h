#pragma once
// The ICMS-ST of one product of a received invoice, per unit, for the cost
// price: what the invoice lines carry and what was paid outside the invoice.
// Both run on either kind of connection the program has; codes are
// zero-filled (branch 2, supplier 6, product 6) and every value is bound.
// Database errors reach the caller.
#include <QString>

class QObject;

// The ST value per unit of the product's lines, truncated to 3 decimals:
// with TipoControleSubst "2" the sum of the lines' ST, else their average,
// over their quantity converted by the line's factor ("M" multiplies, "D"
// divides) or, when the line names no operation, by the product's; 0 without
// lines or quantity.
double FValorSubstribEntrada(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                             const QString& codProd, const QString& tipoControleSubst, QObject* conexao);

// The ST paid outside the invoice for the product, per unit in the sale
// unit: the product's rows of NFENTRIICMSST summed once over the quantity
// of its NFENTRI lines summed once; 0 without rows or quantity.
double FValorSTForaNFEntrada(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                             const QString& codProd, QObject* conexao);

// The names the materials' cost price calls them by.
inline double FValorSTUnitario(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                               const QString& codProd, const QString& tipoControleSubst, QObject* conexao)
{
  return FValorSubstribEntrada(codEmpresa, numeroNF, codFornec, codProd, tipoControleSubst, conexao);
}
inline double FValorSTForaNFUnitario(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                                     const QString& codProd, QObject* conexao)
{
  return FValorSTForaNFEntrada(codEmpresa, numeroNF, codFornec, codProd, conexao);
}

// x truncated to 3 decimals as its decimal writing reads: a quotient that
// binary arithmetic leaves a hair below a thousandth (10.01 / 10) keeps it.
double FTruncaTresDecimais(double valor);
