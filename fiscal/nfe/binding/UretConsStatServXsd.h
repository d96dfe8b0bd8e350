#pragma once
// Service-status answer (retConsStatServ): the classes of its table and the load function.
#include "UNFeBinding.h"

namespace retConsStatServXsd {
#define XB_TABELA "UTabelaRetConsStatServ.inc"
#include "UXMLBindingDeclara.inc"
#undef XB_TABELA

// Parses the file and binds its root retConsStatServ of the NF-e namespace; fails with
// the parser's reason on an unreadable or malformed file, and on any other
// root or namespace.
IXMLTRetConsStatServ LoadretConsStatServ(const QString& arquivo);
} // namespace retConsStatServXsd
