#pragma once
// Amounts and percentages as a Brazilian user reads them, whatever the
// workstation's own setting: decimal comma and thousands point (1.500,50).
#include <QString>

// The value with `decimais` decimals, decimal comma and thousands points.
QString FValorBrasil(double valor, int decimais = 2);
// The same followed by "%" (32,0%).
QString FPercentualBrasil(double valor, int decimais = 1);
