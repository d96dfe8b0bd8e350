#pragma once
// Steps BANCO 17.04 and 17.08 of the older list and the invoice steps of
// release 17 (17.02, 17.04, 17.05, 17.07 and 17.08 NOTA FISCAL): the
// customer's purchase-order reference, the point-of-sale synchronisation
// columns, the order-totalling procedure, the liquidation closings, the
// serials used per document, the tax regime of each branch, the SPED
// register F600, the NFS-e series per branch, the event-reception services
// and the approximate-tax table CARGATRIB.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;
class TAtualizaBaseDados;

// PTOTALIZA_PEDIDOCI of step 17.04: the order's items total its header
// (discount percentage and value, addition) and each item takes its share.
// A missing value counts as 0; an order without items totals
// -discount + addition and its items are not touched. Reports its own
// failure and goes on.
void PAlteraPTOTALIZA_PEDIDOCI(TUtilsAtualizaBD& m);
// The NFS-e series of each branch into an empty FILIAISSERIESERVICO, in
// one transaction; a failure is undone and reported.
void PIncluiSerieServicoFiliais(TUtilsAtualizaBD& m);
// The tax regime of each branch that has none, from its SPED, NFS-e and
// NF-e parameters, in one transaction; the branches left undetermined are
// kept in the object for the list's closing warning.
void PAtualizaRegimeTributarioFiliais(TAtualizaBaseDados& m);

void pAtualizaScript1704(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1708(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1702NotaFiscal(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1704NotaFiscal(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1705NotaFiscal(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1707NotaFiscal(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1708NotaFiscal(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1704(TRegistroPassosAnteriores& r);
