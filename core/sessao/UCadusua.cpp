#include "core/sessao/UCadusua.h"

ORV_REGISTRA(TCadusua, orv::prop("Usuario", &TCadusua::FUsuario), orv::prop("Nome", &TCadusua::FNome),
             orv::prop("Codempresa", &TCadusua::FCodempresa), orv::prop("Podemexerdata", &TCadusua::FPodemexerdata),
             orv::prop("Gerente", &TCadusua::FGerente), orv::prop("Ativo", &TCadusua::FAtivo),
             orv::prop("Codvendedor", &TCadusua::FCodvendedor))
