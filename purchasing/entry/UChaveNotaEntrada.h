#pragma once
// The key of an entry handed to the expense split and to the complement
// dialog: invoice number, branch and supplier.
#include <QString>

struct TChaveNotaEntrada {
  QString numeroNf;
  QString codEmpresa;
  QString codFornec;
};
