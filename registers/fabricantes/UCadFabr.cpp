/*
 * Ties the column names of CADFABR to the members holding them.
 */
#include "registers/fabricantes/UCadFabr.h"

ORV_REGISTRA(TCadFabr, orv::prop("CODFABRIC", &TCadFabr::CODFABRIC), orv::prop("DESCRICAO", &TCadFabr::DESCRICAO),
             orv::prop("CGCCPF", &TCadFabr::CGCCPF))
