#pragma once
// Step BANCO 22.02 of the older list: promotion discounts per product and
// branch, prices by markup, ledger accounts per operation type and branch,
// the SAT/MF-e equipment, card payment identifiers, the NFC-e services of CE,
// quotations sent to suppliers, ICMS credit entries, ISS base deductions per
// invoice, the paint-mixing integration and several flags; with it the
// nested step "UPDATE PARAMECF 22.02" (the document types of the fiscal
// printer's receipts).
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

inline constexpr const char* kScriptParamEcf2202 = "UPDATE PARAMECF 22.02";

// One NFSAIDCDEDUCAOBASEISS row per service invoice with a deduction that is
// not cancelled and has none yet. A failure is rolled back and reported, not
// raised.
void PMigraDeducaoBaseISS(TUtilsAtualizaBD& m);
// The nested step: the receipt and card document types of the fiscal printer
// settings that have neither, from the invoicing settings. Recorded on its
// own when it ran; a failure is reported and leaves it pending.
void PAtualizaTiposDocumentoECF(TUtilsAtualizaBD& m, const QString& nome, bool grava);
// The address of the manager application's temporary-password service, on
// the host of the setting GESTORWEB.HOST (this machine when none is given).
QString FLinkSenhaTemporariaGestor();

void pAtualizaScript2202(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2202(TRegistroPassosAnteriores& r);
