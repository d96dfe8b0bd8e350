#pragma once
// The NF-e document (root NFe): the classes of its table and LoadNFe. Outside
// files are parsed without network, DTD or entities and within the size
// limit of the engine; a missing or malformed file fails with the parser's
// reason, its line and the line's first 40 characters, each on a line of its
// own (CR LF), a root other than NFe of the NF-e namespace with "Interface
// not supported". List positions count every child node of the host; the
// items of a text list (NVE) are the children of its tag in any namespace.
#include "UNFeBinding.h"
#include <QUuid>

namespace NfeXsd {
#define XB_TABELA "fiscal/nfe/binding/UTabelaNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of the document (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace NfeXsd
