#pragma once
// Step BANCO NF SIMULTANEA 21.10 of the older list: NF-e numbers kept per
// branch and series (NUMERACAOSERIENFE), series bound to machines, one NFS-e
// number generator per branch, certificates per branch and machine disk, and
// the tables of one invoice issued for several orders.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The series a branch's NF-e numbering starts under, from its FILIAIS
// SERIESINTEGRA: the last two digits, zero-padded; "01" when there is none
// or it is not a number.
QString FSerieNumeracaoNFe(const QString& seriesIntegra);
// One generator GEN_NUMERONFSE<branch> per branch that lacks it, at the
// branch's NUMERNF.NUMNFA. A failure is reported; the step goes on.
void PCriaGeneratorsNFSe(TUtilsAtualizaBD& m);
// One NUMERACAOSERIENFE row per branch with NF-e parameters (environment 1
// or 2) and none yet, from its old NUMERNF.NUMNF; all rows or none. A
// failure is reported; the step goes on.
void PMigraNumeracaoNFe(TUtilsAtualizaBD& m);

void pAtualizaScriptNFSimultanea2110(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosNFSimultanea2110(TRegistroPassosAnteriores& r);
