#pragma once
// Lot-sending answer (retEnviNFe): the classes of its table and LoadretEnviNFe.
#include "UNFeBinding.h"

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
} // namespace retEnviNFeXsd
