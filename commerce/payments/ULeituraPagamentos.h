#pragma once
// Reading a column of the current row, as the payment readers do: texts,
// amounts, and dates that stay invalid when the column is null.
#include "core/bd/UConsulta.h"

namespace leitura_pagamentos {

inline QString texto(const TConsulta& q, const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsString(); }
inline double real(const TConsulta& q, const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsFloat(); }
inline int inteiro(const TConsulta& q, const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsInteger(); }
inline QDateTime data(const TConsulta& q, const char* coluna)
{
  const TCampo& f = q.FieldByName(QLatin1String(coluna));
  return f.IsNull() ? QDateTime() : f.AsDateTime();
}

} // namespace leitura_pagamentos
