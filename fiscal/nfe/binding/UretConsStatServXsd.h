#pragma once
// Service-status answer (retConsStatServ): the classes of its table and LoadretConsStatServ.
#include "UNFeBinding.h"
#include <QUuid>

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of this family (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace retConsStatServXsd
