// Every database test of this binary ends with the financial invariants
// checked on what it committed: a receivable whose paid amount disagrees
// with its liquidations, or a liquidation without its closing row, fails it.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"

namespace {
const bool kVerificacaoReceberRegistrada = [] {
  teste::definirVerificacaoAoFim([](TConexaoBanco* conexao) { teste::verificaInvariantesFinanceiros(conexao); });
  return true;
}();
} // namespace
