#pragma once
// Texts in SQL: a quoted literal, and a bound text parameter that compares as
// a literal would.
#include <QString>

// A text as a quoted SQL literal: in single quotes, quotes inside doubled.
inline QString FLiteralSQL(const QString& texto)
{
  QString r = texto;
  r.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// The ":NAME" parameter for comparing a text column with a bound value. The
// database takes a bare parameter at the column's width and refuses a longer
// value; cast to a wide text, a longer value just matches nothing, as it does
// when written as a literal.
inline QString FParametroTextoSQL(const QString& nome)
{
  return QLatin1String("CAST(:") + nome + QLatin1String(" AS VARCHAR(8191))");
}
