#pragma once
// Numbering of the per-branch ledger accounts of the operation types
// (CONTACONTABIL_TPO_FILIAL): the generator GEN_CONTACONTABIL_TPO_FILIAL, from
// which the register takes each new row's ID. Every update makes sure it
// exists and that it stands at least at the highest ID already stored.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosContasFilialTipoOperacao(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
