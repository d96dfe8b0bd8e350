#include "UretConsStatServXsd.h"

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#define XB_REGRAS ::nfebinding::kRegrasRespostas
#include "UXMLBindingDefine.inc"
#undef XB_REGRAS
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsStatServXsd
