#pragma once
// The general steps BANCO 13.02a, 13.05 and 13.08 of the older list (entries
// 93, 94 and 96): consignment and NF-e base tables, the batch withdrawal
// allocation, the refusal of importing a quotation twice, the quotation
// generators per branch, the order totaliser and the invoice discount
// apportioner of these releases, the customer address taken from its NF-e
// parts, the NF-e parameters keyed by branch, the overdue receivables check
// and the protection of a stock movement's shift.
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void pAtualizaScript1302a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1305(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1308(TAtualizaBaseDados& m, const QString& nome, bool grava);

// The stock reprocessing procedure PREPROCESSA_MVGERAL with its parameters
// and an empty body, where the database has none: the movement trigger of
// 13.08 calls it, and a later step installs its body.
void PCriaPreprocessaMvGeralVazia(TUtilsAtualizaBD& m);

// Registers the steps above by their entry positions.
void PRegistraPassosBanco1302(TRegistroPassosAnteriores& r);
