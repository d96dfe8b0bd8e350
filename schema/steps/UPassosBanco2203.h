#pragma once
// Step BANCO 22.03 of the older list: the stock card's price options and its
// version with timestamp bounds and the cost and sale price of each movement
// (PKARDEX), FCP values of issued invoices, the card model of payment cards,
// the card closings keyed by identification, ICMS relief, SPED settings and
// the professional bonus settings moved to PARADIV. Also the names of the
// movement types (PTIPO_MOV) as step 22.02 installs them.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// PTIPO_MOV as step 22.02 installs it (the names without accents; "51" and
// "54" are "Saida" with a trailing blank). A failure is rolled back and
// reported; the caller goes on.
void AtualizaProcPTIPOMOV(TUtilsAtualizaBD& m);
// The text of PKARDEX of step 22.03, calling the stock-card line procedure
// in the form the database holds (with the item id where it takes one).
QString FTextoProcedurePKardex(TUtilsAtualizaBD& m);
// Installs it where the tables, columns and procedures it reads are kept. A
// failure is rolled back and reported; the caller goes on.
void PAtualizaProcedurePKardex(TUtilsAtualizaBD& m);
// Copies the professional bonus settings of the first PARAPDV row to PARADIV
// (VALORPTBONUS, MOSTRAPROFISSIONAL, TIPOCOMISSAOPROFISSIONAL), each only
// when PARADIV has no row of that key.
void PMigraParametrosProfissional(TUtilsAtualizaBD& m);

void pAtualizaScript2203(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2203(TRegistroPassosAnteriores& r);
