#include "UretEnviNFeXsd.h"

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retEnviNFeXsd
