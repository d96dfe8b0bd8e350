#pragma once
// Decoder of the database credentials stored in the configuration files.
#include <QString>

class TCriptografia {
public:
  // Keyed credential code (pairs of base-36 digits).
  static QString FDescriptografa(const QString& texto);
  // Three-digit character codes, read from the last group to the first.
  // Throws EConversao for a group that is not a number.
  static QString FDescriptografaDecimal(const QString& texto, int grupos);
};
