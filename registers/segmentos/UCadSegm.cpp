/*
 * Registers the segment's three fields under their CADSEGM column names.
 */
#include "registers/segmentos/UCadSegm.h"

ORV_REGISTRA(TCadSegm, orv::prop("CODSEGMENTO", &TCadSegm::CODSEGMENTO), orv::prop("DESCRICAO", &TCadSegm::DESCRICAO),
             orv::prop("RETEMPISCOFINS", &TCadSegm::RETEMPISCOFINS))
