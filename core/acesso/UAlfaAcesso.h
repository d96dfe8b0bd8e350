#pragma once
// The total-access marker of CADUSUA.ALFA.
inline constexpr const char* kAlfaAcessoTotal = "97386";
