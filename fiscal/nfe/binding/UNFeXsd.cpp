#include "UNFeXsd.h"

namespace NfeXsd {
namespace {
// Blank text between elements is not kept, so that an insert position counts
// the element's children as they stand (elements, comments, text).
constexpr ::xb::TRegrasFamilia kRegrasNFe{.trechoDaLinhaNoErro = true,
                                          .interfaceSemDetalhe = true,
                                          .semBrancos = true,
                                          .posicaoEntreTodosOsNos = true,
                                          .quebraCRLF = true,
                                          .itensDeTextoEmQualquerNamespace = true};
} // namespace
#define XB_TABELA "fiscal/nfe/binding/UTabelaNFe.inc"
#define XB_REGRAS kRegrasNFe
#include "UXMLBindingDefine.inc"
#include "UXMLBindingMetadados.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace NfeXsd
