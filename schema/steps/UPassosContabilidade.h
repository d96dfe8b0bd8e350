#pragma once
// The service-order steps OS 1.0 and OS 12.03 and the accounting step of the
// older list (entries 46 to 48): the chart, the entries and the monthly
// balances SALDOSCB that LANCCTB's triggers keep, the integration settings,
// deferred accounting and the procedures that compute balances.
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void PAtualizaOS10(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaOS1203(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaContabilidade(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The text of a procedure or trigger body of these steps, from the
// program's resources.
QString FTextoObjetoContabil(const QString& nome);

// SALDOSCB made again from every LANCCTB entry, in the transaction the
// caller holds: each branch and account gets a row for every month with
// entries, holding the balance up to the end of that month.
void PRefazSaldosContabeis(TUtilsAtualizaBD& m);

// Registers the steps above by their entry positions.
void PRegistraPassosContabilidade(TRegistroPassosAnteriores& r);
