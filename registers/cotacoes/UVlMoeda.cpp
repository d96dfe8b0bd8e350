/*
 * Registers the model's three fields as named properties for TVlMoeda.
 */
#include "registers/cotacoes/UVlMoeda.h"

ORV_REGISTRA(TVlMoeda, orv::prop("CODMOEDA", &TVlMoeda::CODMOEDA), orv::prop("DATACOTACAO", &TVlMoeda::DATACOTACAO),
             orv::prop("VALORCOTACAO", &TVlMoeda::VALORCOTACAO))
