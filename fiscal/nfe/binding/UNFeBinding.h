#pragma once
// Bindings of the NF-e messages: one module (namespace) per family, each
// with its own classes and its load function, entered only through it.
#include "UXMLBinding.h"

namespace nfebinding {
// Target namespace of the public NF-e schemas; every family binds its root
// in it.
inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
// Rules of the families of the SEFAZ answers: the insert position of a list
// counts every child node of its host, comments and texts included.
inline constexpr ::xb::TRegrasFamilia kRegrasRespostas{.posicaoEntreTodosOsNos = true};
} // namespace nfebinding
