#pragma once
// Step BANCO 17.12 of the older list: columns for sales, service orders,
// blind receiving, batches, the SPED file, the Simples Nacional ICMS credit,
// NFS-e service rates and ST margins; the pick-up of a service order's
// equipment (OS_OSRETIRADA, one per order); the national event-reception
// service; the contact columns of the customer listing.
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScript1712(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1712(TRegistroPassosAnteriores& r);
