#pragma once
// Bank 0104's return of collection model 11: a CNAB 240 file whose titles
// come as a segment T followed by its segment U.
#include "receivables/bankreturn/ULeitoresRetorno.h"

// True when the file was read to its end; false after a message (refused
// file or account).
bool FProcessaRetornoCaixa240(TContextoRetorno& ctx);
