#include "UNFeXsd.h"

namespace nfeXsd {
namespace {
constexpr ::xb::TRegrasFamilia kRegrasNFe{.trechoDaLinhaNoErro = true, .interfaceSemDetalhe = true};
} // namespace
#define XB_TABELA "fiscal/nfe/binding/UTabelaNFe.inc"
#define XB_REGRAS kRegrasNFe
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace nfeXsd
