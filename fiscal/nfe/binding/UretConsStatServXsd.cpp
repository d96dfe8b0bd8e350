#include "UretConsStatServXsd.h"

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retConsStatServXsd
