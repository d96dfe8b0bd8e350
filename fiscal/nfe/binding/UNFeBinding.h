#pragma once
// Bindings of the NF-e messages: one module (namespace) per family, each
// with its own classes and its load function, entered only through it.
#include "UXMLBinding.h"

namespace nfebinding {
// Target namespace of the public NF-e schemas; every family binds its root
// in it.
inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
} // namespace nfebinding
