/*
 * Turns the ST amounts stored for a product of a received invoice into an amount per unit. Both
 * queries get their key from one helper, called after the SQL is complete and before Open. The
 * value from the invoice lines is converted and truncated here, while the value paid outside the
 * invoice is divided by the database and returned untruncated.
 */
#include "commerce/invoices/UValorSTEntrada.h"
#include "core/bd/UQueryBdeDbExpress.h"
#include "core/funcoes/UTexto.h"
#include <cmath>

namespace {
void parametrosValorSTEntrada(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNF,
                              const QString& codFornec, const QString& codProd)
{
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroNF);
  // The codes are padded to the width the tables are searched with: branch "1" is bound as "01",
  // supplier "45" as "000045". The invoice number is bound just as it was given.
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(codEmpresa, 2));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(FZeroEsquerda(codFornec, 6));
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(FZeroEsquerda(codProd, 6));
}

// VALOR over the quantity converted by the factor and its operation; 0 when
// the converted quantity is not positive.
double porUnidadeValorSTEntrada(double valor, double qtde, double fator, const QString& tipo)
{
  // With a value of 120, a quantity of 10 and a factor of 12, "M" gives 120 / (10 * 12) = 1.
  if (tipo == QLatin1String("M")) return qtde * fator > 0 ? valor / (qtde * fator) : 0;
  // The product has the same sign as the quotient, so testing it also keeps a zero factor out of
  // the division. With a value of 120, a quantity of 24 and a factor of 12 the result is 120 / (24
  // / 12) = 60.
  if (tipo == QLatin1String("D")) return qtde * fator > 0 ? valor / (qtde / fator) : 0;
  // With neither operation the factor is ignored and the plain quantity divides.
  return qtde > 0 ? valor / qtde : 0;
}
} // namespace

// For 2.34567 the steps are 2345670000, 2345.67, 2345 and 2.345. A negative value is cut towards
// zero.
double FTruncaTresDecimais(double valor)
{
  // Rounded to 9 places first: what lies below that is binary noise.
  return std::trunc(std::round(valor * 1e9) / 1e6) / 1e3;
}

double FValorSubstribEntrada(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                             const QString& codProd, const QString& tipoControleSubst, QObject* conexao)
{
  TQueryBdeDbExpress q(conexao);
  // Only the ST amount changes its aggregate; the quantity is summed in both cases. Two lines with
  // ST 10 and 20 and quantity 5 each, unconverted, give 30 / 10 = 3 under "2" and 15 / 10 = 1.5
  // otherwise.
  const QString agregado = tipoControleSubst == QLatin1String("2") ? QStringLiteral("SUM") : QStringLiteral("AVG");
  q.SQL().Add(QStringLiteral("SELECT T1.VALOR, T1.QTDE, T1.FATOR, T1.TIPO, T2.FATOR AS FATORPRODUTO, T2.TIPO AS TIPOPRODUTO"));
  q.SQL().Add(QStringLiteral("  FROM (SELECT %1(NFENTRI.VALORSUBSTRIB) AS VALOR, SUM(NFENTRI.QUANTIDADE) AS QTDE,").arg(agregado));
  q.SQL().Add(QStringLiteral("               NFENTRI.FATORCONVERSAO AS FATOR, NFENTRI.FATCONV_OPERACAO AS TIPO"));
  q.SQL().Add(QStringLiteral("          FROM NFENTRI"));
  q.SQL().Add(QStringLiteral("         WHERE NFENTRI.CODEMPRESA = :PCODEMPRESA AND NFENTRI.CODPROD = :PCODPROD"));
  q.SQL().Add(QStringLiteral("           AND NFENTRI.CODFORNEC = :PCODFORNEC AND NFENTRI.NUMERONF = :PNUMERONF"));
  // Positions 3 and 4 are the line's factor and operation. Because of the grouping, an invoice
  // without matching lines yields no row, which the IsEmpty test below relies on.
  q.SQL().Add(QStringLiteral("         GROUP BY 3, 4) T1"));
  q.SQL().Add(QStringLiteral("  LEFT JOIN (SELECT PRODUTO.FATORCONVERSAO AS FATOR, PRODUTO.MULTDIVIDE AS TIPO"));
  // The condition that is always true attaches the product's factor to the line row, and the left
  // join keeps that row when PRODUTO has none.
  q.SQL().Add(QStringLiteral("               FROM PRODUTO WHERE PRODUTO.CODPROD = :PCODPROD) T2 ON 1 = 1"));
  parametrosValorSTEntrada(q, codEmpresa, numeroNF, codFornec, codProd);
  q.Open();
  if (q.IsEmpty()) return 0;
  const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
  const double qtde = q.FieldByName(QStringLiteral("QTDE")).AsFloat();
  const QString tipoLinha = q.FieldByName(QStringLiteral("TIPO")).AsString().toUpper();
  double porUnidade;
  // Factor and operation are taken as a pair from one source, so a line's factor is never combined
  // with the product's operation.
  if (tipoLinha == QLatin1String("M") || tipoLinha == QLatin1String("D"))
    porUnidade = porUnidadeValorSTEntrada(valor, qtde, q.FieldByName(QStringLiteral("FATOR")).AsFloat(), tipoLinha);
  else
    porUnidade = porUnidadeValorSTEntrada(valor, qtde, q.FieldByName(QStringLiteral("FATORPRODUTO")).AsFloat(),
                                          q.FieldByName(QStringLiteral("TIPOPRODUTO")).AsString().toUpper());
  return FTruncaTresDecimais(porUnidade);
}

double FValorSTForaNFEntrada(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec,
                             const QString& codProd, QObject* conexao)
{
  // Each table summed on its own: a join of the lines with the ST rows
  // would count every line once per ST row.
  TQueryBdeDbExpress q(conexao);
  q.SQL().Add(QStringLiteral("SELECT COALESCE((SELECT SUM(NFENTRIICMSST.VALORSTFORANF) FROM NFENTRIICMSST"));
  q.SQL().Add(QStringLiteral("                  WHERE NFENTRIICMSST.CODEMPRESA = :PCODEMPRESA AND NFENTRIICMSST.NUMERONF = :PNUMERONF"));
  q.SQL().Add(QStringLiteral("                    AND NFENTRIICMSST.CODFORNEC = :PCODFORNEC AND NFENTRIICMSST.CODPROD = :PCODPROD)"));
  // A quantity of zero becomes null here, the division then yields null, and the outer COALESCE
  // makes it 0. ST rows of 10 and 20 over lines of 5 and 10 units give 30 / 15 = 2.
  q.SQL().Add(QStringLiteral("              / NULLIF((SELECT SUM(NFENTRI.QTDUNIDSAIDA) FROM NFENTRI"));
  q.SQL().Add(QStringLiteral("                  WHERE NFENTRI.CODEMPRESA = :PCODEMPRESA AND NFENTRI.NUMERONF = :PNUMERONF"));
  q.SQL().Add(QStringLiteral("                    AND NFENTRI.CODFORNEC = :PCODFORNEC AND NFENTRI.CODPROD = :PCODPROD), 0), 0) AS VALORSTFORANF"));
  // Firebird's one-row system table, so the two subqueries are evaluated once.
  q.SQL().Add(QStringLiteral("  FROM RDB$DATABASE"));
  parametrosValorSTEntrada(q, codEmpresa, numeroNF, codFornec, codProd);
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("VALORSTFORANF")).AsFloat();
}
