#pragma once
// The materials and purchasing steps of the older list: "ATUALIZANDO GERACAO
// MATERIAIS" (entries 27 and 43), "ATUALIZANDO GERACAO COMPRAS" (entry 28)
// and the purchasing steps COMPRAS 9.08c to 14.07 (entries 29 to 35). Each
// step receives the engine, its name and the record flag; the list records it
// when every action ran, so a failing action (rows that break a new key, for
// instance) is reported and leaves the step pending.
#include <QString>
#include <QStringList>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void PAtualizaGeracaoMateriais(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaGeracaoCompras(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras908c(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras910a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras912d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras1104d(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras1106a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras1107a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaCompras1407(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The materials structure: technical sheets, materials parameters, material
// entry invoices with their purchase-order triggers, the material register,
// the per-branch stock and the movement ledger with its numbering, procedures
// and triggers. Every action ensures, so a second run changes nothing. It
// raises nothing: the first failing action is reported by its helper and
// ends the routine, and its caller goes on.
void PCriaEstruturaMateriais(TUtilsAtualizaBD& m);

// The procedures and triggers these steps install, in the order they are made.
const QStringList& FObjetosCompras();
// The text of one of them (CREATE OR ALTER, or CREATE for the numbering
// procedures, which keep a body they already have); throws for an unknown name.
QString FTextoObjetoCompras(const QString& nome);

// Registers the steps above by their entry positions.
void PRegistraPassosCompras(TRegistroPassosAnteriores& r);
