#pragma once
// Step BANCO 14.07 of the older list (entry 99): the NF-e parameters move to
// layout 2.00 (versions, web-service addresses, schema files, the DPEC
// contingency), the synchronisation columns of issued NF-e and NFS-e,
// product promotions, delivery priority and its log, the GNRE register, the
// import data of orders and invoice items, the spread of an invoice's
// header discount over its items, and the guards against deleting a cost
// centre in use and importing one quotation twice.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TAtualizaBaseDados;

// The installations whose own actions the step carries.
inline constexpr const char* kEmpresaZincoELuz = "MORAVIA ZINCO E LUZ";
inline constexpr const char* kEmpresaLaminados = "MORAVIA LAMINADOS INDUSTRIAIS";

// The procedure that spreads the header discount of an issued invoice over
// its items (DESCRATEADO, TOTALRATEADO).
QString FTextoPrateiaDescNfSaidI();

void pAtualizaScript1407(TAtualizaBaseDados& m, const QString& nome, bool grava);

void PRegistraPassosBanco1407(TRegistroPassosAnteriores& r);
