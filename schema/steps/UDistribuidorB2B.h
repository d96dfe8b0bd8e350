#pragma once
// What the B2B distributor settings need besides their tables (DISTRIBUIDORB2B,
// PRAZOSB2B and DADOSINTEGRACAOB2B, in the data dictionary): the generator
// G_CODIGODISTRIBUIDOR that numbers the distributors and the PARADIV key
// UTILIZAINTEGRACAOB2B (integer, 0: the integration is off). Every update
// makes sure they exist; a key already there keeps its value; a database
// created from nothing gets them on its first update.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosDistribuidorB2B(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
