#pragma once
// Service-status answer (retConsStatServ): the classes of its table and LoadretConsStatServ.
#include "UNFeBinding.h"

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
} // namespace retConsStatServXsd
