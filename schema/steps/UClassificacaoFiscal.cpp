#include "schema/steps/UClassificacaoFiscal.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosClassificacaoFiscal(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Made only when missing; a failure has been reported by the helper that
  // met it and does not stop the rest of the update. The register skips codes
  // already taken, so a new generator may start from zero.
  try {
    m.fbAtualizaGenerator(QStringLiteral("GEN_COD_CLASFISC"));
  } catch (const EErro&) {
  }
}
