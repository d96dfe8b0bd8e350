#pragma once
// Steps BANCO 20.02 BASEICM NFSAIDI, BANCO 20.03 BOLETOZIV and BANCO 20.03
// FUSO HORARIO of the older list: the ICMS base of output-invoice items, the
// boletos made available to customers and the time-zone settings.
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScriptBaseICM_NFSAIDI(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptBoletoZIV(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptFusoHorario(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2002(TRegistroPassosAnteriores& r);
