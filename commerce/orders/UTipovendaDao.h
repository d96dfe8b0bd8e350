#pragma once
// Reads sale types (TIPOVENDA) on a connection it does not own; database
// errors pass unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TTipovenda;

class TTipovendaDao {
public:
  explicit TTipovendaDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The sale type of a code (bound), only an active one (ATIVO = 1) when
  // `somenteAtivo`; none when there is no such row. MOSTRADESCONTOACRESCIMO
  // and ATIVO are read only when the table has them (0 otherwise).
  std::unique_ptr<TTipovenda> Buscar(const QString& codTvenda, bool somenteAtivo);

private:
  TConexaoBanco* FConexao;
};
