/*
 * Registers each listed TFornecedor property under its name with its member.
 */
#include "parties/fornecedores/UFornecedor.h"

#define ORV_PROPRIEDADE_FORNECEDOR(P, T, V) orv::prop(#P, &TFornecedor::F##P),
ORV_REGISTRA(TFornecedor, ORV_CAMPOS_FORNECEDOR(ORV_PROPRIEDADE_FORNECEDOR))
#undef ORV_PROPRIEDADE_FORNECEDOR
