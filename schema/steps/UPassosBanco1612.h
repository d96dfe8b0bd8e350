#pragma once
// Step BANCO 16.12 of the older list: PIS/COFINS on freight and order items
// with the incidence rules of each operation type, the movement-date lock of
// the general stock movements (MVGERAL_BU0), the ANP product codes, the
// service fiscal codes, fuel-pump board replacements, supplier payment
// forecasts and point-of-sale parameters.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The CDOPERC incidence columns; the values are set only when the ICMS-ST
// column is made now (the first run), for the operation types that generate
// PIS/COFINS.
void PAtualizaIncidenciaPisCofins(TUtilsAtualizaBD& m);
// MVGERAL_BU0: a movement dated on or before PARAFAT.DT_MOVBLOQUEIO cannot be
// changed (EBLOQUEA_MOV, made when missing); SEQUENCIA never changes.
// Reports its own failure and goes on.
void PAlteraTriggerMVGeral(TUtilsAtualizaBD& m);
// The 170 ANP product codes, only into an empty PRODUTOANP of a database of
// the older suite.
void PInsereCodigosANP(TUtilsAtualizaBD& m);
// A text column widened to VARCHAR500 when it is declared narrower.
void PAmpliaParaVarchar500(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo);

void pAtualizaScript1612(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1612(TRegistroPassosAnteriores& r);
