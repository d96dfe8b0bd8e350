#pragma once
// Reads the local postal-code table CEP on a connection it does not own; the
// postal code travels as a bound parameter.
#include <QString>
#include <memory>
#include <vector>

class TConexaoBanco;
class TCep;

class TCepDAO {
public:
  explicit TCepDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The postal code has a row in CEP; false for a blank code. Failures come
  // as "Houve um erro ao verificar se o CEP está cadastrado.\r" + cause + CR
  // + its class.
  bool existeCep(const QString& cep);
  // The first row of the postal code, with the code of the city of that name
  // in the row's state (homonyms in other states are not taken); none for a
  // blank code or a code that is not in CEP. Failures come as "Houve um erro
  // ao consultar CEP com CODCIDADE.\r" + cause + CR + its class.
  std::unique_ptr<TCep> buscarCep(const QString& cep);
  // Every row of the postal code in the table's order, each with the code of
  // the city of its name in its own state; empty for a blank code. Failures
  // as buscarCep.
  std::vector<TCep> listarCep(const QString& cep);

private:
  TConexaoBanco* FConexao;
};
