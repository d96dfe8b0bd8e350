#pragma once
// Step BANCO 22.05 of the older list: the payables parameters of the
// professionals' payments, the dates from which NF-e layout 4.00 and
// technical note 1.5 apply, the values of SPED record 1400, the FCP-ST rate of
// the tax profiles, a product group's maximum discount, stock-coverage days
// and safety coefficients, the states whose NF-e carry the vehicle, and the
// order totalling procedure installed again.
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScript2205(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2205(TRegistroPassosAnteriores& r);
