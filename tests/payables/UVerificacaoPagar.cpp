// Every database test of this binary ends with the financial invariants
// checked on what it committed: a payable written without its entry
// movement, or out of balance with its movements, fails the test.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"

namespace {
const bool kVerificacaoPagarRegistrada = [] {
  teste::definirVerificacaoAoFim([](TConexaoBanco* conexao) { teste::verificaInvariantesFinanceiros(conexao); });
  return true;
}();
} // namespace
