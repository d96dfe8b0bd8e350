#pragma once
// EPEC event-sending answer (retEnvEvento 1.00): the classes of its table and
// LoadretEnvEvento. A root that is not retEnvEvento of the NF-e namespace
// fails with "Interface not supported".
#include "UNFeBinding.h"

namespace retEnvEPEC_v100 {
#define XB_TABELA "UTabelaRetEnvEPEC.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA
// The list of pending keys of an event answer.
using TXMLTChNFeList = TXMLchNFePendList;
using IXMLTChNFeList = IXMLchNFePendList;
} // namespace retEnvEPEC_v100
