#pragma once
// The general steps BANCO 11.11 to 12.11a of the older list (entries 85 to
// 92) and the vehicle plates of purchase invoices (entry 95): parameter
// columns of every module, the daily management cost of products, checkout
// closings, delivery-control tables, Sintegra type-60 registers, the
// per-grade product reservations and the batch consumption kept by
// triggers, the first date of bank movements, school lists and the paint
// systems' parameters.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TAtualizaBaseDados;

void pAtualizaScript1111(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1112(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1201(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1203(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1204(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1205(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1207b(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1211a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptPlacaVeiculo(TAtualizaBaseDados& m, const QString& nome, bool grava);

// Registers the steps above by their entry positions.
void PRegistraPassosBanco1111(TRegistroPassosAnteriores& r);
