#pragma once
// Lot-result answer (retConsReciNFe): the classes of its table and the load function.
#include "UNFeBinding.h"

namespace retConsReciNFeXsd {
#define XB_TABELA "UTabelaRetConsReciNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA

// Parses the file and binds its root retConsReciNFe of the NF-e namespace; fails with
// the parser's reason on an unreadable or malformed file, and on any other
// root or namespace.
IXMLTRetConsReciNFe LoadretConsReciNFe(const QString& arquivo);
} // namespace retConsReciNFeXsd
