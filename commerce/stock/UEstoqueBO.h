#pragma once
// Builds the stock entries of a product in a branch, by how its stock is
// controlled: by grid (plain stock and the three grid kinds), by serial
// number or by lot. One shared instance, created on the connection of its
// first use and kept for the life of the process.
#include <QString>
#include <memory>

class TConexaoBanco;
class TProduto;
class TCompprod;
class IEstoque;
class TEstoqueGrade;
class TEstoqueSerie;
class TEstoqueLote;

class TEstoqueBO {
public:
  explicit TEstoqueBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The shared instance; the first call creates it with the connection,
  // later calls return it unchanged.
  static TEstoqueBO* getInstancia(TConexaoBanco* conexao);
  // Discards the shared instance: the next getInstancia creates a new one.
  static void destruirInstancia();

  // One entry per grid of the product in the branch (see the source for the
  // rules by stock type); failures: "Erro ao obter estoque de grades.\r" + the cause.
  std::shared_ptr<TEstoqueGrade> ObterEstoqueGrade(const TProduto& produto, const QString& codEmpresa);
  // The serial numbers in stock (current movement below 50); none without
  // one. Failures: "Erro ao obter estoque da série.\r" + the cause.
  std::shared_ptr<TEstoqueSerie> ObterEstoqueSerie(const TProduto& produto, const QString& codEmpresa);
  // The lots with a balance; none without one. Failures: "Erro ao obter
  // estoque de lotes.\r" + the cause.
  std::shared_ptr<TEstoqueLote> ObterEstoqueLote(const TProduto& produto, const QString& codEmpresa);
  // The stock entries the product's stock type asks for: 0 lots, 1 serial
  // numbers, 2 to 5 grids; none for any other type. The product and item
  // business objects attach the result to the product they found.
  std::shared_ptr<IEstoque> ObterEstoque(const TProduto& produto, const QString& codEmpresa);

  // Describes one grid entry by the stock type; failures: "Erro ao obter
  // estoque de grades.\r" + the cause.
  void PreencherDescricaoGrade(TCompprod& compprod, int tipoEstoque);

private:
  TConexaoBanco* FConexao;
};
