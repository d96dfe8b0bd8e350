#pragma once
// Steps BANCO 19.04, BANCO 19.05 and ECF 19.06 of the older list: collection
// messages, agreement liquidations, the version updater's settings, lot
// identifiers, the ISS credit rates, withheld taxes of issued invoices and
// the PAF-ECF records D2, D3, D4, A2 and R07 with their checksum mirrors.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The declared width of a text column in characters (0 when it is missing,
// not a text or unreadable; a failure to read it is reported, not raised).
int FTamanhoCampo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo);

void pAtualizaScript1904(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1905(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptECF1906(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1904(TRegistroPassosAnteriores& r);
