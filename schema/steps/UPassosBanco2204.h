#pragma once
// Step BANCO 22.04 of the older list: the logs of the synchronisation with
// the web platform, invoicing parameters per branch (PARAFATEMP), the branch
// of each checkout, progressive discounts per sale type, ICMS relief on
// items, the deadline for cancelling an invoice, the address number and
// complement of customers, the NF-e 4.00 services of the national
// environment and the NF-e web-service table keyed by the XML version too.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The synchronisation log tables (LOGERROSINCJAVA, LOGPROCESSOSINCJAVA,
// LOGERROSINCECFJAVA) with their keys, generators, triggers and indices, and
// CADUSUA.IDUSUARIOJAVA; each object made when missing.
void PCriaTabelasLogSincronizacao(TUtilsAtualizaBD& m);
// The branch of each checkout: with one branch, every checkout; otherwise a
// checkout opened in exactly one branch gets it, the others are left as
// they are.
void PAtualizaEmpresaCaixaECF(TUtilsAtualizaBD& m);

void pAtualizaScript2204(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2204(TRegistroPassosAnteriores& r);
