#pragma once
// Reads ESTADOS on a connection it does not own. Database errors, and a
// required column missing from the result, reach the caller unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TEstados;
class TColEstados;

class TEstadosDao {
public:
  explicit TEstadosDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // Every state, in the database's own order (every column required); none when the table is empty.
  std::unique_ptr<TColEstados> Listar();
  // The state of an abbreviation; none when there is none. USACONVENIOICMS5291,
  // DESCBASEICMSST and DESCABATEICMS are read only when the table has them.
  std::unique_ptr<TEstados> BuscaEstado(const QString& estado);

private:
  TConexaoBanco* FConexao;
};
