#pragma once
// Reads CIDADES on a connection it does not own.
#include <QString>
#include <memory>

class TConexaoBanco;
class TCidades;
class TColCidades;

class TCidadesDao {
public:
  explicit TCidadesDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The city of a code; none when there is none. ALIQIRRF and ALIQIRRFPROD
  // are read only when the table has them; database errors pass unchanged.
  std::unique_ptr<TCidades> BuscaCidade(const QString& codCidade);
  // Every city by state, name and code (every column required); none when
  // the table is empty. Errors are raised again as the cause's text, a
  // carriage return and the cause's class name.
  std::unique_ptr<TColCidades> Listar();

private:
  TConexaoBanco* FConexao;
};
