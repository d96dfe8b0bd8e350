#pragma once
// The accounting of a purchase entry (origin "02") through the payables rule
// engine: the rules read the entry's header (NfEntrC), its supplier (Fornece)
// and the supplier's per-branch data (CompFornece). PRegistraContabilEntMat
// hands it to the entry window's finalisation.
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"

class TConexaoBanco;

bool FGerarContabilEntMat(TConexaoBanco* conexao, const entmat::TContabilEntMat& entrada);
void PRegistraContabilEntMat();
