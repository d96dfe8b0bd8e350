/*
 * Walks the text one UTF-16 unit at a time, adding a backslash form where JSON requires one.
 */
#include "core/util/UTextoJson.h"

QString FLiteralJson(const QString& texto)
{
  QString r = QStringLiteral("\"");
  for (QChar c : texto) {
    switch (c.unicode()) {
    case '"': r += QStringLiteral("\\\""); break;
    case '\\': r += QStringLiteral("\\\\"); break;
    case '\b': r += QStringLiteral("\\b"); break;
    case '\f': r += QStringLiteral("\\f"); break;
    case '\n': r += QStringLiteral("\\n"); break;
    case '\r': r += QStringLiteral("\\r"); break;
    case '\t': r += QStringLiteral("\\t"); break;
    default:
      if (c.unicode() < 0x20) r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      else r += c;
    }
  }
  return r + QLatin1Char('"');
}
