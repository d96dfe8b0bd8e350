/*
 * Generates the layout 3.00 classes and loader from its table, under the shared CT-e rules.
 */
#include "UcteProc300Xsd.h"

namespace cteProc300Xsd {
#define XB_TABELA "fiscal/cte/binding/UTabelaCTe300.inc"
#define XB_REGRAS ::ctebinding::kRegrasCTe
#include "fiscal/nfe/binding/UXMLBindingDefine.inc"
#include "fiscal/nfe/binding/UXMLBindingMetadados.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace cteProc300Xsd
