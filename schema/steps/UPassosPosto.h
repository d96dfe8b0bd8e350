#pragma once
// The fuel-station steps of the older list (entries 36 to 42): forecourt
// cash-closing columns, the movement tables of the forecourt operations, the
// pump registration and seals, and the keys of the closings per nozzle and
// per product. The forecourt's own tables (pumps, tanks, dispenses and
// closings) are extended only where the installation keeps them: a column
// alone would make a table without its key.
#include <QString>
#include <QStringList>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

void PAtualizaPosto302df(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaPosto302e(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaPosto307e(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaPosto1103d(TAtualizaBaseDados& m, const QString& nome, bool grava);
// Changes nothing: the step only records itself.
void PAtualizaPosto1110e(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptPosto1201a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptPosto1409(TAtualizaBaseDados& m, const QString& nome, bool grava);

// Rows of the table that repeat the key (columns separated by commas):
// those identical in every column become one; when rows that differ remain
// under one key they are reported (under the title) with their keys, nothing
// of them is deleted and the result is false, so the key is not made. A
// missing table gives false without a report.
bool PUnificaLinhasRepetidas(TUtilsAtualizaBD& m, const QString& tabela, const QString& chave, const QString& titulo);

// Registers the steps above by their entry positions.
void PRegistraPassosPosto(TRegistroPassosAnteriores& r);
