#include "core/sessao/UCidades.h"

ORV_REGISTRA(TCidades, orv::prop("Codcidade", &TCidades::FCodcidade), orv::prop("Cidade", &TCidades::FCidade),
             orv::prop("Estado", &TCidades::FEstado), orv::prop("Codmunicipio", &TCidades::FCodmunicipio),
             orv::prop("Codsiafi", &TCidades::Codsiafi), orv::prop("Aliqirrf", &TCidades::Aliqirrf),
             orv::prop("Aliqirrfprod", &TCidades::Aliqirrfprod))
