#include "core/sessao/UEstados.h"

ORV_REGISTRA(TEstados, orv::prop("Estado", &TEstados::FEstado), orv::prop("Aliqicm", &TEstados::FAliqicm),
             orv::prop("Aliqicmsst", &TEstados::Aliqicmsst), orv::prop("Baseicmsst", &TEstados::Baseicmsst),
             orv::prop("Mva", &TEstados::Mva), orv::prop("Usaconvenioicms5291", &TEstados::Usaconvenioicms5291),
             orv::prop("Descbaseicmsst", &TEstados::Descbaseicmsst),
             orv::prop("Descabateicms", &TEstados::Descabateicms))
