#pragma once
// The reprocessing of the product ledger (PREPROCESSA_MVGERAL) in the
// version later steps install again.
class TUtilsAtualizaBD;

// Installs PREPROCESSA_MVGERAL where the ledger keeps a running stock and
// average (the tables, columns and procedures it reads are there). A failure
// is reported under "AtualizaPReprocessa_MVGeral" and not raised: the calling
// step goes on, and stays unrecorded as any step whose action reported a
// failure.
void AtualizaPReprocessa_MVGeral(TUtilsAtualizaBD& m);
