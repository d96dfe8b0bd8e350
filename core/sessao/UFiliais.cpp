#include "core/sessao/UFiliais.h"

TFiliais::TFiliais()
  : FCaracteristica_Tributaria(99), FCidade(std::make_unique<TCidades>()), FUF(std::make_unique<TEstados>())
{
}

TFiliais::~TFiliais() = default;

#define ORV_PROP_FILIAIS(P, C, T, R, N) orv::prop(#P, &TFiliais::F##P),
ORV_REGISTRA(TFiliais, ORV_COLUNAS_FILIAIS(ORV_PROP_FILIAIS) orv::prop("Cidade", &TFiliais::FCidade),
             orv::prop("UF", &TFiliais::FUF))
#undef ORV_PROP_FILIAIS
