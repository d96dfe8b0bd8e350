#pragma once
// Amounts and percentages as a Brazilian user reads them, whatever the
// workstation's own setting: decimal comma and thousands point (1.500,50).
#include <QString>

// The value with `decimais` decimals, decimal comma and thousands points.
QString FValorBrasil(double valor, int decimais = 2);
// The same followed by "%" (32,0%).
QString FPercentualBrasil(double valor, int decimais = 1);

// Dates and times that Qt formats with the workstation's own setting (the
// file dialog's "Data de modificação", among others) in the Brazilian form,
// whatever the session's language: the process's LC_TIME becomes pt_BR
// (LC_ALL, which would override it, is spread over the other categories).
// Must run before the QApplication is created, which reads the setting once.
void PFixaDatasSistemaBrasil();
