#pragma once
// Reading a column of the current row, as the payment readers do: texts,
// amounts, and dates that stay invalid when the column is null. The "...Se"
// forms read a column that later database updates added, only when the row
// has it, and give the default otherwise.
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

inline QString textoSe(const TConsulta& q, const char* coluna, const QString& padrao = {})
{
  const TCampo* f = q.FindField(QLatin1String(coluna));
  return f ? f->AsString() : padrao;
}
inline double realSe(const TConsulta& q, const char* coluna)
{
  const TCampo* f = q.FindField(QLatin1String(coluna));
  return f ? f->AsFloat() : 0;
}
inline int inteiroSe(const TConsulta& q, const char* coluna)
{
  const TCampo* f = q.FindField(QLatin1String(coluna));
  return f ? f->AsInteger() : 0;
}
inline QDateTime dataSe(const TConsulta& q, const char* coluna)
{
  const TCampo* f = q.FindField(QLatin1String(coluna));
  return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

} // namespace leitura_pagamentos
