#include "schema/steps/UMovimentoGeralComId.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UMovimentosMateriais.h"

void PCriaProcedureMvGeralComId(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // The older list's writer (every operation, keyed by item id) is the
  // fuller one: where it is installed this one gives way.
  if (!m.FVerificaExiste({}, QStringLiteral("MVGERAL"), tvTabela) ||
      !m.FVerificaExiste({}, QStringLiteral("MOVLOG"), tvTabela) ||
      m.FVerificaExiste(QStringLiteral("PGRAVA_MVGERAL_COM_ID"), {}, tvProcedure))
    return;
  try {
    m.PExecutaSQL(FTextoObjetoMovimentosMateriais(QStringLiteral("PGRAVA_MVGERAL_COM_ID")),
                  QStringLiteral("Criação de PGRAVA_MVGERAL_COM_ID"), false);
  } catch (const EErro&) {
  }
}
