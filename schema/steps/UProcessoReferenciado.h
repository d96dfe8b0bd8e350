#pragma once
// Identity of the referenced processes (PROCESSOREFERENCIADO): the generator
// GEN_PROCESSOREFERENCIADO_ID and the before-insert trigger
// PROCESSOREFERENCIADO_BI0, which numbers a row inserted without an ID (null
// or 0). Every update makes sure they exist; a database created from nothing
// gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosProcessoReferenciado(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
