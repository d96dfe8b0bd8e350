#pragma once
// The address under which the notice browser finds a page held as a resource
// of the program: "qrc:" + "/" + the encoded type (when given) + "/" + the
// encoded name. A type or name given as a number n is written "#" + n.
// Encoding keeps A-Z, a-z, 0-9, "-", "." and "_" and writes every other byte
// of the UTF-8 text as "%" and two upper-case hexadecimal digits.
#include <QString>
#include <QVariant>

class THTMLRecurso {
public:
  THTMLRecurso() = delete;
  // Throws EErro for an empty name.
  static QString FEndereco(const QVariant& nome, const QVariant& tipo = QStringLiteral("HTML"));
  static QString FCodifica(const QString& texto);
};
