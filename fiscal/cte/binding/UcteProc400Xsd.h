#pragma once
// Processed CT-e of layout 4.00 (cteProc): the classes of its table and LoadcteProc.
#include "fiscal/cte/binding/UCTeBinding.h"

namespace cteProc400Xsd {
#define XB_TABELA "fiscal/cte/binding/UTabelaCTe400.inc"
#include "fiscal/nfe/binding/UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of this layout (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace cteProc400Xsd
