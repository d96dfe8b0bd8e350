#include "UretEnvEPECXsd.h"

namespace retEnvEPEC_v100 {
namespace {
constexpr ::xb::TRegrasFamilia kRegrasEPEC{.interfaceSemDetalhe = true};
} // namespace
#define XB_TABELA "UTabelaRetEnvEPEC.inc"
#define XB_REGRAS kRegrasEPEC
#include "UXMLBindingDefine.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace retEnvEPEC_v100
