#include "schema/steps/UOrdemCompraMateriais.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UPassosCompras.h"

void PCriaObjetosOrdemCompraMateriais(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // A failure has been reported by the helper that met it and does not stop
  // the rest of the update.
  try {
    for (const char* tabela : {"OCCABECMAT", "OCITENSMAT", "NFENTRCMAT", "NFENTRIMAT"})
      if (!m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela)) return;
    m.PExecutaSQL(FTextoObjetoCompras(QStringLiteral("CONFEREOCMATFECHADAPOREMP")),
                  QStringLiteral("Criação de CONFEREOCMATFECHADAPOREMP"), false);
    // The triggers of a database the materials step made earlier; a database
    // that has not met that step yet gets them from it.
    if (!m.FVerificaExiste(QStringLiteral("PEXCLUI_PREVISOES_OC"), {}, tvProcedure)) return;
    for (const char* nome :
         {"PDISTRIBUI_ENTREGA_OCMAT", "ATUALOCITENSMAT_I", "ATUALOCITENSMAT_A", "ATUALOCITENSMAT_E", "FECHAOCCABECMAT"})
      m.PExecutaSQL(FTextoObjetoCompras(QString::fromLatin1(nome)), QStringLiteral("Criação de ") + nome, false);
  } catch (const EErro&) {
  }
}
