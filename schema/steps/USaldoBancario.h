#pragma once
// The procedure CALC_SALDO_ATUAL_MOVIBAN: the balance and the reconciled
// balance of a bank account (credits minus debits of MOVIBAN) up to a day,
// or, with a movement number, up to that movement of the day. Every update
// makes sure it exists; a database created from nothing gets it on its first
// update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaSaldoBancario(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
