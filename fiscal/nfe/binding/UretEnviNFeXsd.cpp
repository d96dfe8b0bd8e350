#include "UretEnviNFeXsd.h"

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#define XB_REGRAS ::nfebinding::kRegrasRespostas
#include "UXMLBindingDefine.inc"
#undef XB_REGRAS
#include "UXMLBindingMetadados.inc"
#undef XB_TABELA
} // namespace retEnviNFeXsd
