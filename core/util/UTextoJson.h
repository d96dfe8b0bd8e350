#pragma once
// A text as a JSON string literal: quotes included, the quote, the backslash
// and every control character escaped, everything else as it is.
#include <QString>

QString FLiteralJson(const QString& texto);
