/*
 * Registers the columns of TIdenMoe by name, pairing each with the member that holds it.
 */
#include "registers/moedas/UIdenMoe.h"

ORV_REGISTRA(TIdenMoe, orv::prop("CODMOEDA", &TIdenMoe::CODMOEDA), orv::prop("DESCRICAO", &TIdenMoe::DESCRICAO),
             orv::prop("SIMBOLO", &TIdenMoe::SIMBOLO), orv::prop("MASCARA", &TIdenMoe::MASCARA),
             orv::prop("MULTDIV", &TIdenMoe::MULTDIV))
