#pragma once
// A binding family's table checked against the schema it follows.
#include "fiscal/nfe/binding/UXMLBinding.h"
#include <QString>
#include <map>
#include <vector>

namespace teste {
// For each class reached from the root element of the schema file (read in
// `pasta` with its includes), where its table differs from its schema type:
// "+x" only in the schema, "-x" only in the table, "@" for attributes,
// "ordem" when the common members differ in order; and the classes of the
// table never reached ("não alcançada"; the signature classes follow the
// signature standard's own schema and are left out).
std::map<QString, QString> bindingDiferencasDoEsquema(const std::vector<::xb::TMembroTabela>& tabela,
                                                      const QString& pasta, const QString& arquivo,
                                                      const QString& classeRaiz, const QString& elementoRaiz);
} // namespace teste
