#pragma once
// Reads and writes IDENMOE on a connection it does not own; every write joins
// the transaction the connection has at that moment.
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/moedas/UIdenMoe.h"

class TIdenMoeDao : public TCadastroCodigoDao {
public:
  explicit TIdenMoeDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("IDENMOE"), QStringLiteral("CODMOEDA"), &TIdenMoe::classeEstatica())
  {
  }

  // The currency of the code; none when there is none.
  std::unique_ptr<TIdenMoe> buscarPorCodigo(const QString& codigo)
  {
    return TCadastroCodigoDao::buscarPorCodigo<TIdenMoe>(codigo);
  }
  // Every currency in code order; none when the table is empty.
  std::unique_ptr<TColecao<TIdenMoe>> listarTodas() { return listarTodos<TIdenMoe>(); }
  bool existeAlguma() { return existeAlgum(); }
};
