#pragma once
// Step BANCO 21.04 of the older list: the cash-closing log, shift and
// operator on liquidations, the batch write-off trigger, the sales goals per
// product and product group, the freight and charges ICMS flags of purchase
// invoices and the city of service of an NFS-e order.
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScript2104(TAtualizaBaseDados& m, const QString& nome, bool grava);
// The body of LOTEMOVBAIXA_AI0: a write-off spread over the batch's entries,
// oldest first.
QString FCorpoBaixaLoteAI0();
void PRegistraPassosBanco2104(TRegistroPassosAnteriores& r);
