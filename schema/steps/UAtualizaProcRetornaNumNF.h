#pragma once
// Stand-in for the routine that rewrites procedure PRETORNANUMNF, which the
// newer list runs a second time under "ATUALIZA PRETORNANUMNF 2". Until the
// routine itself is part of this tree, the second name only records itself
// (the procedure is written by the first name).
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoRetornaNumNF2; // "ATUALIZA PRETORNANUMNF 2"

void PAtualizaProcRetornaNumNF(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
