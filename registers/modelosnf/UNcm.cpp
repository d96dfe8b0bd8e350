/*
 * Registers the properties of TNcm under their column names, the names by which the DAO fills
 * them.
 */
#include "registers/modelosnf/UNcm.h"

ORV_REGISTRA(TNcm, orv::prop("Id", &TNcm::Id), orv::prop("Ncm", &TNcm::Ncm),
             orv::prop("Dt_inicio_vigencia", &TNcm::Dt_inicio_vigencia),
             orv::prop("Dt_fim_vigencia", &TNcm::Dt_fim_vigencia), orv::prop("Utrib", &TNcm::Utrib),
             orv::prop("Descricao_utrib", &TNcm::Descricao_utrib))
