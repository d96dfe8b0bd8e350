#pragma once
// Step PRJ_TELEFONIA_V0704DAV of the older list: an order item may repeat a
// product and grid under another serial number and contract, and the order
// totals are recomputed by the database when an item's quantity, price,
// discount or cancellation changes.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// PEDIDOI_AU0: a change of quantity, price, discount or cancellation
// (a null on either side is no change) totals the order again.
void PAtualiza_PEDIDOI_AU0_0704DAV(TUtilsAtualizaBD& m);
// PTOTALIZA_PEDIDOCI over the active items of the order and customer
// (CANCELADO "N", empty or null), with their additions; a missing value
// counts as 0, and an order without active items gets a null total.
// Cancelled items keep their totals and their integration mark.
void PAtualiza_PTOTALIZAPEDIOCI_0704DAV(TUtilsAtualizaBD& m);
// PEDIDOI keyed by branch, type, number, product, grid, serial, contract
// and sequence under its current key's name (PK_PEDIDOI when it has none).
// The key is rebuilt only when its columns differ, in one transaction, so a
// failure leaves the old key; a key that already holds the item id (the
// later shape) stays. Reports its own failure.
void PGarante_ChavePrimaria_Telefonia(TUtilsAtualizaBD& m);

void pAtualizaScriptPrjTelefoniaV0704DAV(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosTelefoniaDav(TRegistroPassosAnteriores& r);
