#pragma once
// The lots of a product that can still be taken from, in a branch. One shared
// instance on the shared connection, created on first use.
#include <QString>
#include <memory>

class TConexaoBanco;
class TProduto;
class TEstoqueLote;

class TReservaLoteBO {
public:
  explicit TReservaLoteBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  static TReservaLoteBO* getInstancia();
  // Discards the shared instance: the next getInstancia creates a new one.
  static void destruirInstancia();

  // The product's lots in the branch whose balance (Quantidade less
  // Qtdebaixada) is above zero, earliest expiry first, then by lot code; the
  // reserved quantity only lowers a lot's free quantity. None without a lot.
  // Failures: "Erro ao obter estoque de lotes.\r" + the cause.
  std::shared_ptr<TEstoqueLote> BuscarLotesDisponiveis(const TProduto& produto, const QString& codEmpresa);

private:
  TConexaoBanco* FConexao;
};
