#include "schema/steps/UAtualizaProcRetornaNumNF.h"
#include "schema/UUtilsAtualizaBD.h"

const QString kPassoRetornaNumNF2 = QStringLiteral("ATUALIZA PRETORNANUMNF 2");

void PAtualizaProcRetornaNumNF(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PGravaScript(nome, grava);
}
