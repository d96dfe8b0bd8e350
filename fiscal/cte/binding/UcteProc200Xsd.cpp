/*
 * Generates the layout 2.00 classes and loader from its table, under the shared CT-e rules.
 */
#include "UcteProc200Xsd.h"

namespace cteProc200Xsd {
#define XB_TABELA "fiscal/cte/binding/UTabelaCTe200.inc"
#define XB_REGRAS ::ctebinding::kRegrasCTe
#include "fiscal/nfe/binding/UXMLBindingDefine.inc"
#include "fiscal/nfe/binding/UXMLBindingMetadados.inc"
#undef XB_REGRAS
#undef XB_TABELA
} // namespace cteProc200Xsd
