#pragma once
// Step BANCO 21.08 of the older list: the products and customers authorised
// for a customer, the CNAE of each branch brought from the branch register,
// the releases of the manager application and of documents, the users of
// each stored report query, the PI and PE NFC-e consultation pages and the
// national DF-e distribution service at version 1.01.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// One CNAE row per code found in FILIAIS.CODCNAE (blanks are no code) and
// one CNAEPORFILIAL row, principal, per branch and code; rows there are kept.
void PIncluiCNAEFiliais(TUtilsAtualizaBD& m);

void pAtualizaScript2108(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2108(TRegistroPassosAnteriores& r);
