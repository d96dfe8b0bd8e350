#pragma once
// Bindings of the processed CT-e document (cteProc), one module (namespace)
// per layout, each with its own classes and its load function LoadcteProc.
// The layouts share the engine of the NF-e bindings with the rules of
// this family: exact tags looked up in the parent's namespace, the parser's
// reason given with the line and its first 40 characters, a wrong root or
// class failing with "Interface not supported", and insert positions of a
// list counted among all the child nodes of its element. A DOCTYPE is
// tolerated: its DTD is never loaded and its entities never substituted.
//
// Reads add the missing elements, attributes and empty texts to the
// document in memory; the file is never written.
#include "fiscal/nfe/binding/UXMLBinding.h"
#include <QUuid>

namespace ctebinding {
// Target namespace of the public CT-e schemas (2.00, 3.00 and 4.00 alike).
inline constexpr const char* kNamespaceCTe = "http://www.portalfiscal.inf.br/cte";

inline constexpr ::xb::TRegrasFamilia kRegrasCTe{
  .trechoDaLinhaNoErro = true, .interfaceSemDetalhe = true, .semBrancos = true, .posicaoEntreTodosOsNos = true,
  .aceitaDocType = true};
} // namespace ctebinding
