#pragma once
// Step BANCO 22.06 of the older list: the mandatory fields of the product
// and customer registers (CAMPOSOBRIGATORIOS, with its default rows), the
// per-branch dates of NF-e technical note 1.6 and of its duplicate check and
// the per-branch switch for items without GTIN, links of sales and orders to
// prospects of the web platform, delivery settings, indices, the
// synchronisation logs and the ledger's reprocessing installed again.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// Per branch of FILIAIS (read with bound values), the keys DATA_NT_1.6,
// DATA_NT_1.6_DUP and ENVIARSEMGTIN (0 for a branch in MG, else 1) of
// PARADIVEMP, each only when the branch lacks it.
void PIncluiParametrosNTFiliais(TUtilsAtualizaBD& m);

void pAtualizaScript2206(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2206(TRegistroPassosAnteriores& r);
