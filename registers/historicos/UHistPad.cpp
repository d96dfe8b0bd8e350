/*
 * Ties the names of HISTPAD's two columns to THistPad's members.
 */
#include "registers/historicos/UHistPad.h"

ORV_REGISTRA(THistPad, orv::prop("CODHISTORICO", &THistPad::CODHISTORICO), orv::prop("DESCRICAO", &THistPad::DESCRICAO))
