#include "schema/steps/UAlertaFiscal.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosAlertaFiscal(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  for (const QString tabela : {QStringLiteral("CONFIGURAALERTAFISCAL"), QStringLiteral("USUARIOALERTAFISCAL"),
                               QStringLiteral("LOGALERTAFISCAL")}) {
    try {
      if (!m.FVerificaExiste({}, tabela, tvTabela)) continue;
      const QString generator = "GEN_" + tabela;
      if (!m.FVerificaExiste(generator, {}, tvGenerator)) m.fbAtualizaGenerator(generator);
      if (!m.FVerificaExiste(tabela + "_BI0", tabela, tvTrigger))
        m.fbAtualizaTrigger(tabela, tabela + "_BI0", ttBeforeInsert,
                            "BEGIN\r"
                            "  NEW.ID = GEN_ID(" + generator + ", 1);\r"
                            "END");
    } catch (const EErro&) {
    }
  }
}
