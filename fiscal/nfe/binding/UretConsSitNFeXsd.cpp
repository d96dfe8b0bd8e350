#include "UretConsSitNFeXsd.h"

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsSitNFeXsd
