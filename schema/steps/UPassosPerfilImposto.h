#pragma once
// Steps PERFIL IMPOSTO 21.12 and 23.11 of the older list (one routine under
// two names): the tax profiles - a named profile, its branches, its fiscal
// codes per operation type, its federal taxes, its ICMS values per state and
// the products it covers. Each table is numbered by its own generator where
// the insert gives no ID (null or 0); an ID given is kept. No profile is
// written.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The tables, keys, generators and triggers, each made when missing.
void PCriaTabelasPerfilImposto(TUtilsAtualizaBD& m);

void pAtualizaScriptPerfilImposto(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosPerfilImposto(TRegistroPassosAnteriores& r);
