#include "schema/steps/UProcEstoqueLocal.h"
#include "core/base/UExcecao.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "schema/UUtilsAtualizaBD.h"

void PAtualizaProcEstoqueLocal(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("Falha ao atualizar Procedure PReprocessaMovEstoqueLocal.");
  try {
    m.PExecutaSQL(FTextoObjetoEstoqueLocal(QStringLiteral("PREPROCESSAMOVESTOQUELOCAL")), titulo, false);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, " Exceção: " + e.mensagem());
  }
}

void PAtualizaProcEstoqueLocalSeUsado(TUtilsAtualizaBD& m, const QString&, bool)
{
  bool usa = false;
  try {
    usa = m.FVerificaExiste(QStringLiteral("CONTESTOQUELOCAL"), QStringLiteral("PARATLM"), tvCampo) &&
          m.FUsaEstoqueLocal();
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Falha ao atualizar Procedure PReprocessaMovEstoqueLocal."),
                   " Exceção: " + e.mensagem());
  }
  if (usa) PAtualizaProcEstoqueLocal(m);
}
