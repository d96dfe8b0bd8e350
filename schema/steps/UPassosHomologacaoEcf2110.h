#pragma once
// Step BANCO HOMOLOGACAO ECF 21.10 of the older list: what the certification
// of the point-of-sale fiscal printer routines requires - the J1 and J2
// registers with their MD5 mirrors, the operator code of sales and
// Z-reduction details, the SEFAZ registration of a point of sale, the product
// reference of the D3/D4 registers and the signed, sent and queried XML of the
// Z reduction and of the monthly stock.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The Z reductions keyed by branch, date and printer serial, with their XML
// columns (step 22.04 runs this again).
void PAtualizaReducaoZHomologacao(TUtilsAtualizaBD& m);

void pAtualizaScriptHomologacaoECF2110(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosHomologacaoEcf2110(TRegistroPassosAnteriores& r);
