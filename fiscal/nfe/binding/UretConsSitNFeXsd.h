#pragma once
// Situation-query answer (retConsSitNFe): the classes of its table and LoadretConsSitNFe.
#include "UNFeBinding.h"
#include <QUuid>

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of this family (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace retConsSitNFeXsd
