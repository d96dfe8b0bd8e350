#pragma once
// The integrations through which an operation type (CDOPERC) carries a
// posting into the other books: bank (INTBAN), cash (INTCXA), pre-dated
// cheques (INTPREDATA) and accounting (GERACTB). A posting's failure tests
// run over the table of configurations of the integrations it has: each of
// them on by itself, then all of them on together.
//   INSTANTIATE_TEST_SUITE_P(Integracoes, XxFalhas,
//     ::testing::ValuesIn(teste::configuracoesIntegracoes(teste::kBanco | teste::kCaixa)),
//     teste::nomeIntegracoes);
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class TConexaoBanco;

namespace teste {

enum TIntegracao : unsigned { kBanco = 1, kCaixa = 2, kPreDatado = 4, kContabil = 8 };

struct TIntegracoes {
  std::string nome;
  bool banco = false;
  bool caixa = false;
  bool preDatado = false;
  bool contabil = false;
};

// One configuration per integration of `integracoes` (a sum of TIntegracao),
// in the order bank, cash, pre-dated, accounting; then all of them together.
std::vector<TIntegracoes> configuracoesIntegracoes(unsigned integracoes);

// The accounting rule of the operation in branch 01: one line posting what
// the movement moved (TAB_MoviPag.ValorMov) from `credito` to `debito`,
// history "1", immediate (TPCONTABPOSTERIOR 1) or queued (2), posted under
// `empresaContabil` when one is given.
struct TRegraContabil {
  int posterior = 2;
  const char* credito = "CAIXA";
  const char* debito = "FORN";
  const char* empresaContabil = "";
};

// The operation type `codOper` (written when missing) of kind `tpOperacao`
// with the configuration's switches: INTBAN, INTCXA and INTPREDATA "2" (the
// integration always posts) when on and "1" (never) when off, GERACTB "S"
// or "N", and the company cheque issued (EMITECHEQUE "S"); and its
// accounting rule, which only GERACTB "S" puts to use.
void aplicaIntegracoes(TConexaoBanco* conexao, const QString& codOper, const QString& tpOperacao,
                       const TIntegracoes& integracoes, const TRegraContabil& regra = {});

// The configuration's name, for the test's name.
std::string nomeIntegracoes(const ::testing::TestParamInfo<TIntegracoes>& info);

// For the reversals: the configurations of `integracoes`, then all of them
// once more with the cash day of the payment closed when it is reversed (the
// cash given back by reversal entries rather than deleted).
struct TConfiguracaoEstorno {
  TIntegracoes integracoes;
  bool caixaFechado = false;
  std::string nome() const { return integracoes.nome + (caixaFechado ? "NoCaixaFechado" : ""); }
};
std::vector<TConfiguracaoEstorno> configuracoesEstorno(unsigned integracoes);
std::string nomeConfiguracaoEstorno(const ::testing::TestParamInfo<TConfiguracaoEstorno>& info);

} // namespace teste
