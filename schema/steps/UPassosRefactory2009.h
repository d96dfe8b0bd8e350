#pragma once
// Step PRJ_REFACTORY 20.09 of the older list: the returned-item table
// PEDIDOIDEVOLUCAO filled from the existing sales and purchase returns, the
// kit columns of the coupon items, and the standard kits of KITPADRAO moved
// into KITCAB and KITITEM.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The sales returns' items not yet in PEDIDOIDEVOLUCAO, one row per serial
// number or batch returned. Items whose product is gone are passed over and
// reported once. Never raises.
void AtualizaItensDevolucaoVenda(TUtilsAtualizaBD& m);
// The purchase returns' items not yet there. Never raises.
void AtualizaItensDevolucaoCompra(TUtilsAtualizaBD& m);
// KITPADRAO into KITCAB/KITITEM, then emptied, in one transaction; an empty
// KITPADRAO changes nothing. Raises on failure (nothing moved).
void PMigraKitPadrao(TUtilsAtualizaBD& m);

void pAtualizaScriptPrjRefactory2009(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosRefactory2009(TRegistroPassosAnteriores& r);
