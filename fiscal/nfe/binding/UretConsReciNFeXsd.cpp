#include "UretConsReciNFeXsd.h"

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsReciNFeXsd
