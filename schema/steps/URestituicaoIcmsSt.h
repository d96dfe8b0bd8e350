#pragma once
// Identities of the ICMS ST records of issued invoices: NFSAIDIRESSARCIMENTOST
// (generator G_NFSAIDIRESSARCIMENTOST_ID), RESTITUICAOICMSSTDEV
// (GEN_RESTITUICAOICMSSTDEV_ID) and RESTITUICAOICMSSTENTDEV
// (GEN_RESTITUICAOICMSSTENTDEV_ID), each with a before-insert trigger that
// numbers a row inserted without an ID (null or 0) and keeps the ID a
// statement gives. Every update makes sure they exist; a database created
// from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosRestituicaoIcmsSt(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
