/*
 * Registers the operator's five columns by name, pairing each with the TOperadorasCel member that
 * holds it.
 */
#include "registers/operadoras/UOperadorasCel.h"

ORV_REGISTRA(TOperadorasCel, orv::prop("CODOPCEL", &TOperadorasCel::CODOPCEL), orv::prop("NOME", &TOperadorasCel::NOME),
             orv::prop("EXTENSAOENDERECO", &TOperadorasCel::EXTENSAOENDERECO),
             orv::prop("PREFIXO", &TOperadorasCel::PREFIXO), orv::prop("PREFIXOFIM", &TOperadorasCel::PREFIXOFIM))
