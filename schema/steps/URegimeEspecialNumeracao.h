#pragma once
// Numbering of the special regimes of the branches (REGIMEESPECIAL): the
// generator GEN_REGIMEESPECIAL. A generator made for a database that already
// has regimes starts after their greatest ID. Every update makes sure it
// exists; a database created from nothing gets it on its first update. (The
// branch register still creates it on its first use should it be missing.)
#include <QString>

class TAtualizacaoBaseDados;
class TUtilsAtualizaBD;

void PCriaNumeracaoRegimeEspecial(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
// The same for one update object (the older list's step that makes the
// table); a failure is raised.
void PGaranteNumeracaoRegimeEspecial(TUtilsAtualizaBD& m);
