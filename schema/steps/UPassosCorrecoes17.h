#pragma once
// The correction steps 17.07, 17.10 and 17.11 of the older list: the
// service code of products and parameters, the invoice number in the key of
// the product subdivisions, the return order of an order, and the fiscal
// classification codes widened to four characters with the stock-card line
// that converts the invoice price to the stock unit.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// CODCLASFIS of the table in its wider domain (the data dictionary's where
// it defines the column) with one "0" before each code shorter than four
// characters that still fits, the table's triggers off meanwhile and put back
// as they were also on failure. Done in one transaction: codes that would
// collide under the table's key ("123" and "0123") leave the table as it was
// and are reported naming the key. Returns false on failure. Given the
// step's name, a table already widened by a run of the step that was cut
// short is not widened again.
bool PAmpliaClassificacaoFiscal(TUtilsAtualizaBD& m, const QString& tabela, const QString& passo = {});

void pAtualizaScript1707CelulaCorrecoes(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1710CelulaCorrecoes(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScript1711CelulaCorrecoes(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosCorrecoes17(TRegistroPassosAnteriores& r);
