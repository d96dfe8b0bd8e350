#include "core/sessao/UCadusua.h"

TCadusua::TCadusua()
{
  FImprimeRelOutrasFiliais = 1;
  FInformaTaxaJurosPrevenda = true;
  FConsultaPedidosFaturados = true;
  FConsultaPedidosNaoFaturados = true;
}

#define ORV_PROPRIEDADE_CADUSUA(P, C, T, L) orv::prop(#P, &TCadusua::F##P),
ORV_REGISTRA(TCadusua, ORV_CAMPOS_CADUSUA(ORV_PROPRIEDADE_CADUSUA))
#undef ORV_PROPRIEDADE_CADUSUA
