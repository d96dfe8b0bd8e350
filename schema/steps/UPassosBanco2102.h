#pragma once
// Steps BANCO 21.02 and 21.03 of the older list: the rural producer's
// counter-invoice, the key of card-operator contracts, the interstate ICMS
// (DIFAL) columns of purchase and order items, the sales environments of
// quotations, the PDA promotional prices, the item ids of subdivided
// products, stock transfers between branches, the cash closing per fiscal
// printer with its occurrences and two DAV parameters.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

void pAtualizaScript2102(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript2103(TAtualizaBaseDados& m, const QString& nome, bool grava);
// The destination base of output items with interstate rates and no base
// yet takes the ICMS base; a failure is reported, not raised.
void AtualizaValorBaseDestDifal(TUtilsAtualizaBD& m);
void PRegistraPassosBanco2102(TRegistroPassosAnteriores& r);
