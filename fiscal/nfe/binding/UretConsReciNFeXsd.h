#pragma once
// Lot-result answer (retConsReciNFe): the classes of its table and LoadretConsReciNFe.
#include "UNFeBinding.h"

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
} // namespace retConsReciNFeXsd
