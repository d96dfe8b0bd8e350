#pragma once
// The general steps BANCO 9.07d to 10.09a of the older list (entries 66 to
// 74): parameter columns of every module, the delivery, vehicle, promotion
// and credit-form tables, the entry items' tax trigger, the production,
// label and order tables, the report tool's tables with their starting
// rows, and the bank ledger's triggers that keep each movement's running
// balance and protect reconciled movements.
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;
class TAtualizacaoBaseDados;

void PAtualizaBanco907d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco910a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco912a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1003d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1004d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1005d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1007a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1009a(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The bank ledger's running balance: each movement of an account holds in
// VLRSALDO the credits minus the debits of the account up to it (by date,
// then number) and in VLRSALDOCONCILIADO the same over the reconciled ones;
// a reconciled movement can be neither deleted nor unreconciled outside the
// reconciliation window. The triggers and the index they read.
void PCriaSaldoCorrenteBancario(TUtilsAtualizaBD& m);

// The every-run repair of a database that keeps the running balance
// (MOVIBAN_BI0 there): the account-taking procedure and the four triggers
// given their current bodies where they differ, each trigger keeping its
// active state. Its failure has been reported and does not stop the update.
void PGaranteSaldoCorrenteBancario(TAtualizacaoBaseDados& m, const QString& nome, bool grava);

// The text of a procedure or trigger body of these steps, from the
// program's resources.
QString FTextoObjetoBanco(const QString& nome);

// Registers the steps above by their entry positions.
void PRegistraPassosBanco(TRegistroPassosAnteriores& r);
