#include "schema/steps/UProcessoReferenciado.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosProcessoReferenciado(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  const QString tabela = QStringLiteral("PROCESSOREFERENCIADO");
  try {
    if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
    m.fbAtualizaGenerator(QStringLiteral("GEN_PROCESSOREFERENCIADO_ID"));
    if (!m.FVerificaExiste(QStringLiteral("PROCESSOREFERENCIADO_BI0"), tabela, tvTrigger))
      m.fbAtualizaTrigger(tabela, QStringLiteral("PROCESSOREFERENCIADO_BI0"), ttBeforeInsert,
                          QStringLiteral("BEGIN\r"
                                         "  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r"
                                         "    NEW.ID = GEN_ID(GEN_PROCESSOREFERENCIADO_ID, 1);\r"
                                         "END"));
  } catch (const EErro&) {
  }
}
