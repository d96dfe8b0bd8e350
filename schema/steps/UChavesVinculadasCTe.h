#pragma once
// Numbering of the NF-e keys linked to a freight document (CT-e) entry,
// CHAVENFEVINCULADACTE_NFENTRCMAT.CODIGO: the generator
// GEN_CHAVENFEVINCULADACTE, kept past the greatest code stored. Every update
// makes sure of it (a database created from nothing gets it on its first
// update); the entry window numbers each new link from it.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaNumeracaoChavesVinculadasCTe(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
