#include "UretConsReciNFeXsd.h"

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#define XB_REGRAS ::nfebinding::kRegrasRespostas
#include "UXMLBindingDefine.inc"
#undef XB_REGRAS
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsReciNFeXsd
