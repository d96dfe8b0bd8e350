#pragma once
// Lot-sending answer (retEnviNFe): the classes of its table and LoadretEnviNFe.
#include "UNFeBinding.h"
#include <QUuid>

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The rows of the table, for checking it against the schema.
const std::vector<::xb::TMembroTabela>& MembrosDaTabela();
// The identifier of one interface of this family (see UXMLBindingMetadados.inc).
QUuid IdentificadorDaInterface(const QString& classe);
} // namespace retEnviNFeXsd
