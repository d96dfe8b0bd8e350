// The entry window's "&Lista" (F6): the listing filter of the saved entries.
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFFiltroNfEntCMat.h"

void TFEntMat::PMostraFiltroListagem() { TFFiltroEntMat::PMostra(); }
