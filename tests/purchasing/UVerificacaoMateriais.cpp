// Every database test of this binary ends with the invariants checked on what
// it committed, the materials' among them: a movement whose stock or average
// before it is not the replay of its chain, or a COMPMATERIAL row out of step
// with its movements, fails the test.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"

namespace {
const bool kVerificacaoMateriaisRegistrada = [] {
  teste::definirVerificacaoAoFim([](TConexaoBanco* conexao) { teste::verificaInvariantesFinanceiros(conexao); });
  return true;
}();
} // namespace
