/*
 * Generates the layout 4.00 classes and loader from its table, under the shared CT-e rules.
 */
#include "UcteProc400Xsd.h"

namespace cteProc400Xsd {
#define XB_TABELA "fiscal/cte/binding/UTabelaCTe400.inc"
#define XB_REGRAS ::ctebinding::kRegrasCTe
#include "fiscal/nfe/binding/UXMLBindingDefine.inc"
#include "fiscal/nfe/binding/UXMLBindingMetadados.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace cteProc400Xsd
