/*
 * Ties each cost-centre member to the column name it goes by.
 */
#include "registers/centroscusto/UCentroCusto.h"

ORV_REGISTRA(TCentroCusto, orv::prop("CENTROCUSTO", &TCentroCusto::CENTROCUSTO),
             orv::prop("DESCRICAO", &TCentroCusto::DESCRICAO))
