#pragma once
// Database objects of the accounting entries: the generator G_NLANCCTB of
// entry numbers and the procedure CALC_SALDO_ATUAL_CONTABIL, the balance of
// the accounts matching a LIKE pattern over a range of branches at the end
// of a day (debits less credits of LANCCTB). Every update makes sure they
// exist; a database created from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosContabeis(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
