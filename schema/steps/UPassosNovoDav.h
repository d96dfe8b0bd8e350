#pragma once
// Step NOVO DAV of the older list: the DAV schema preparation, then the
// PARAMDAV columns, the latter also when the preparation failed. A failure
// leaves the step pending and ends the run with "Erro ao preparar banco de
// dados para o DAV." and the cause (the list's offline-integration triggers
// are switched on again first).
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScriptNovoDAV(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosNovoDav(TRegistroPassosAnteriores& r);
