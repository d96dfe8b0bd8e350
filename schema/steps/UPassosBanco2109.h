#pragma once
// Step BANCO 21.09 of the older list: the log of product price changes, the
// NF-e import schema files of layouts 3.10 and 4.00 for every branch, the
// NFC-e issued in contingency and, where stock is kept per location, the
// current text of the location movement procedure.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The PARANFEIMP row of layouts 3.10 and 4.00 (with its two PARANFEIMPXSD
// files) for every branch with NF-e settings that lacks it, codes continuing
// from the largest ones; all in one transaction. A failure rolls every row
// of the run back and is reported, not raised.
void PAlteraParaNFeXSDv400(TUtilsAtualizaBD& m);
// PMOVIMENTAESTOQUELOCAL in its current text, only where stock is kept per
// location; the procedures it calls are installed first when missing. A
// failure is reported and raised.
void PAtualizaProcedureMovimentaEstoqueLocal(TUtilsAtualizaBD& m);

void pAtualizaScript2109(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2109(TRegistroPassosAnteriores& r);
