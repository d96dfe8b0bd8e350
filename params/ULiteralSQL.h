#pragma once
// A text as a quoted SQL literal: in single quotes, quotes inside doubled.
#include <QString>

inline QString FLiteralSQL(const QString& texto)
{
  QString r = texto;
  r.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}
