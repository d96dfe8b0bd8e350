#pragma once
// MD5 digest of the text of a list of lines, as the fiscal registers keep it
// beside each record so that a later change can be detected.
#include <QString>
#include <QStringList>

class TManipulaMD5 {
public:
  TManipulaMD5() = delete;

  // Every line followed by a carriage return and a line feed, the last one
  // included, digested over the code page bytes: 32 upper-case hexadecimal
  // digits. A failure is thrown again as "Erro ao gerar MD5.\r" + its message.
  static QString FGeraMD5(const QStringList& lista);
};
