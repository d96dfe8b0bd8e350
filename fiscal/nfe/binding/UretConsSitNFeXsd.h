#pragma once
// Situation-query answer (retConsSitNFe): the classes of its table and the load function.
#include "UNFeBinding.h"

namespace retConsSitNFeXsd {
#define XB_TABELA "UTabelaRetConsSitNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA

// Parses the file and binds its root retConsSitNFe of the NF-e namespace; fails with
// the parser's reason on an unreadable or malformed file, and on any other
// root or namespace.
IXMLTRetConsSitNFe LoadretConsSitNFe(const QString& arquivo);
} // namespace retConsSitNFeXsd
