#pragma once
// Reads and writes a customer's complement (COMPCLIE) on a connection it does
// not own. The row is created by the customer register; this DAO neither
// inserts nor deletes it.
#include <QString>
#include <memory>

class TConexaoBanco;
class TCompclie;

class TCompclieDao {
public:
  explicit TCompclieDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString nomeClasse() { return QStringLiteral("TCompclieDao"); }

  // The complement of a customer, with the city of its NF-e address; none
  // when COMPCLIE has no row for the code. The NF-e district, state, city and
  // postal code are read only when the table has them (older databases lack
  // them). Database errors pass unchanged.
  std::unique_ptr<TCompclie> BuscarPorCodigo(const QString& codCliente);
  // Rewrites the complement's row (no row: nothing happens) and answers
  // true; a failure raises "Ocorreu um erro ao tentar atualizar os dados da
  // TCompclieDao.\rMotivo: " + its cause.
  bool Atualizar(const TCompclie& complemento);

private:
  TConexaoBanco* FConexao;
};
