#pragma once
// Step BANCO 19.07 of the older list (entry 136): CT-e linked to purchase
// entries, card-operator return reasons, serial numbers of thirty
// characters, NF-e export declarations, IPI situations and legal framework
// codes, SPED record E530 and the production tables of block K, e-commerce
// order statuses, the CEST code table, the purchase-order triggers that keep
// the quantity on order, its version of PRETORNANUMNF and the RS, SVRS and
// DF web-service rows.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The name of the table's primary-key constraint (read from the key itself,
// whatever other indices the table has); empty when it has none.
QString FConstraintDaTabela(TUtilsAtualizaBD& m, const QString& tabela);

// The three OCITENS triggers that keep COMPPROD.QUANTIDADECOMPRADA (the open
// quantity on purchase orders) in step with the items.
void PAtualizaGatilhosItensOC1907(TUtilsAtualizaBD& m);

void pAtualizaScript1907(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1907(TRegistroPassosAnteriores& r);
