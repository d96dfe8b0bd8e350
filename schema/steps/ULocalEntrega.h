#pragma once
// Identity of the customers' delivery places (LOCAL_ENTREGA): the generator
// GEN_LOCAL_ENTREGA_ID and the before-insert trigger LOCAL_ENTREGA_BI0, which
// numbers a row inserted without an ID (null or 0) from the generator and
// keeps the ID a statement gives. Every update makes sure they exist; a
// database created from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosLocalEntrega(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
