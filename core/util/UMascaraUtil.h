#pragma once
// Masked texts (CNPJ, phone numbers) reduced to their digits.
#include <QString>

class TMascaraUtil {
public:
  TMascaraUtil() = delete;

  // The decimal digits of the trimmed text, in order; empty when there are none.
  static QString FExtraiDigitos(const QString& texto);
};
