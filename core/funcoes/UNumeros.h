#pragma once
// Number routines of the helper module: formatting with masks, parsing typed
// amounts, safe division and the rounding routines. Output uses the
// workstation's separators of the Brazilian setting: decimal comma and
// thousands point.
//
// Rounding is chosen per call and the routines are NOT interchangeable; they
// differ on values whose binary form lies just below a half (1.005, 2.675):
//   FArredonda          reads the value to 18 significant digits, then rounds
//                       half away from zero: 1.005 -> 1.00, 0.125 -> 0.13.
//   FArredondaDecimais  removes the binary noise first (15 significant digits),
//                       then rounds half away from zero: 1.005 -> 1.01.
//   FArredondaParaCima  towards plus infinity at the given place.
//   FTruncaDecimais     cuts the 15-digit text: 2.675 -> 2.67.
#include <QString>
#include <QVariant>
#include <memory>

// Mask of "0" (digit), "#" (optional digit), "." (decimal point), ","
// (grouping), quoted or other literal characters and up to three sections
// (positive;negative;zero). Blanks are prepended up to the mask's length.
QString FFormataValor(const QString& mascara, double valor);
// A mask of FFormataValor read once, to write many values alike: formata(v)
// gives what FFormataValor(mascara, v) gives.
class TMascaraValor {
public:
  explicit TMascaraValor(const QString& mascara);
  QString formata(double valor) const;

private:
  struct Dados;
  std::shared_ptr<const Dados> m_d;
};
// The value with mask "#" or "#.00..." (decimals zeros), zeros prepended and
// the last `largura` characters kept: 7 with width 3 gives "007".
QString FFormataNumero(int largura, int decimais, double valor);
// 0 for an empty text; thousands points removed; EConversao when malformed.
double FTextoParaValor(const QString& texto);
QVariant FIIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
// 0 when the divisor is 0 or the quotient overflows.
double FDivide(double dividendo, double divisor);

double FArredonda(double valor, int decimais);
double FArredondaDecimais(double valor, int decimais);
double FArredondaParaCima(double valor, int decimais);
double FTruncaDecimais(double valor, int decimais);
