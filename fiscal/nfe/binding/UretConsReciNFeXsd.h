#pragma once
// Lot-result answer (retConsReciNFe): the classes of its table and LoadretConsReciNFe.
#include "UNFeBinding.h"
#include <QUuid>

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of this family (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace retConsReciNFeXsd
