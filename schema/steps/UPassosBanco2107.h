#pragma once
// Step BANCO 21.07 of the older list: batch NF-e issue settings per branch,
// cash-closing tolerances, the CNAE tables, the special tax regimes of the
// branches, the CSOSN of each product, the ES and PR NFC-e services, the
// PRODUNID key with the branch, and the support-chat link.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// PRODUNID keyed by product, unit and branch, when its key is still the one
// of product and unit alone (PK_PRODUNID); any other key is left.
void PRecriaChavePRODUNID(TUtilsAtualizaBD& m);
// Columns CODEMPRESA, CODPROD and UNIDADE that refuse NULL without being part
// of a key or unique constraint accept it again, except where the data
// dictionary asks them to be required.
void PCorrigeNotNullCodEmpresa(TUtilsAtualizaBD& m);
// NFSAIDC.ALIQUOTASISS as text of 50 characters, its values converted.
void PConverteAliquotasIss(TUtilsAtualizaBD& m);
// CSOSN_PROD filled from the products' details, only while it is empty.
void PCopiaCsosnProdutos(TUtilsAtualizaBD& m);

void pAtualizaScript2107(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2107(TRegistroPassosAnteriores& r);
