#pragma once
// Numbering of the fiscal classifications (CLASFISC): the generator
// GEN_COD_CLASFISC, from which the register takes each new code. Every update
// makes sure it exists; a database created from nothing gets it on its first
// update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosClassificacaoFiscal(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
