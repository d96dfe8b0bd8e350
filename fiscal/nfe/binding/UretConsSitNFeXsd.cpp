#include "UretConsSitNFeXsd.h"

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#define XB_REGRAS ::nfebinding::kRegrasRespostas
#include "UXMLBindingDefine.inc"
#undef XB_REGRAS
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsSitNFeXsd
