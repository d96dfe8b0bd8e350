/*
 * Ties the general code-keyed DAO to one table, its key column and its model class, so callers get
 * typed rows.
 */
#pragma once
// Reads and writes OPERADORASCEL.
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/operadoras/UOperadorasCel.h"

class TOperadorasCelDao : public TCadastroCodigoDao {
public:
  explicit TOperadorasCelDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("OPERADORASCEL"), QStringLiteral("CODOPCEL"),
                         &TOperadorasCel::classeEstatica())
  {
  }
  // The pointer is empty when no row has the code.
  std::unique_ptr<TOperadorasCel> buscarPorCodigo(const QString& codigo)
  {
    return TCadastroCodigoDao::buscarPorCodigo<TOperadorasCel>(codigo);
  }
};
