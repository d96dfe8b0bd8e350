#pragma once
// Situation-query answer (retConsSitNFe): the classes of its table and LoadretConsSitNFe.
#include "UNFeBinding.h"

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
} // namespace retConsSitNFeXsd
