#pragma once
// Steps BANCO 19.01, BANCO 19.03, ECF 19.04 and BANCO 19.03 - TIPO CARTEIRA of
// the older list: ST base reductions, the ICMS credit flag of CSTs, shop
// categories, delivery control and the approximate-tax table CARGATRIB;
// the TEF codes of card-administrator receivables, the NF-e web-service
// versions and the CT-e import settings; fuel nozzle discontinuities and the
// point of sale's mirror tables; the bank-remittance portfolio as a number.
#include "schema/steps/URegistroPassos.h"
#include <QString>

void pAtualizaScript1901(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1903(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptECF1904(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1903TipoCarteira(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1901(TRegistroPassosAnteriores& r);
