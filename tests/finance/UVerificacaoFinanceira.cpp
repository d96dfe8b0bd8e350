// Every database test of this binary ends with the financial invariants
// checked on what it committed: a test that leaves payables, liquidations or
// reversals out of balance fails, whatever it was testing.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"

namespace {
const bool kVerificacaoRegistrada = [] {
  teste::definirVerificacaoAoFim([](TConexaoBanco* conexao) { teste::verificaInvariantesFinanceiros(conexao); });
  return true;
}();
} // namespace
