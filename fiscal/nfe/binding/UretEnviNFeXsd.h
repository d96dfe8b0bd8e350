#pragma once
// Lot-sending answer (retEnviNFe): the classes of its table and the load function.
#include "UNFeBinding.h"

namespace retEnviNFeXsd {
#define XB_TABELA "UTabelaRetEnviNFe.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA

// Parses the file and binds its root retEnviNFe of the NF-e namespace; fails with
// the parser's reason on an unreadable or malformed file, and on any other
// root or namespace.
IXMLTRetEnviNFe LoadretEnviNFe(const QString& arquivo);
} // namespace retEnviNFeXsd
