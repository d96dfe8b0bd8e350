/*
 * Binds the generic code-register DAO to HISTPAD, its key column and the THistPad class, so a
 * lookup by code returns a typed object.
 */
#pragma once
// Reads and writes HISTPAD.
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/historicos/UHistPad.h"

class THistPadDao : public TCadastroCodigoDao {
public:
  explicit THistPadDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("HISTPAD"), QStringLiteral("CODHISTORICO"), &THistPad::classeEstatica())
  {
  }
  std::unique_ptr<THistPad> buscarPorCodigo(const QString& codigo) { return TCadastroCodigoDao::buscarPorCodigo<THistPad>(codigo); }
};
