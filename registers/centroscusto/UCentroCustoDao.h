/*
 * Binds the shared code-keyed DAO to the cost-centre table, whose key column bears the table's own
 * name, and returns lookups already typed as TCentroCusto.
 */
#pragma once
// Reads and writes CENTROCUSTO.
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/centroscusto/UCentroCusto.h"

class TCentroCustoDao : public TCadastroCodigoDao {
public:
  explicit TCentroCustoDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("CENTROCUSTO"), QStringLiteral("CENTROCUSTO"),
                         &TCentroCusto::classeEstatica())
  {
  }
  std::unique_ptr<TCentroCusto> buscarPorCodigo(const QString& codigo)
  {
    return TCadastroCodigoDao::buscarPorCodigo<TCentroCusto>(codigo);
  }
};
