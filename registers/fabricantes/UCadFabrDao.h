#pragma once
// Reads and writes CADFABR.
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/fabricantes/UCadFabr.h"

class TCadFabrDao : public TCadastroCodigoDao {
public:
  explicit TCadFabrDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("CADFABR"), QStringLiteral("CODFABRIC"), &TCadFabr::classeEstatica())
  {
  }
  std::unique_ptr<TCadFabr> buscarPorCodigo(const QString& codigo) { return TCadastroCodigoDao::buscarPorCodigo<TCadFabr>(codigo); }
  // The first manufacturer (in code order) whose CNPJ text is exactly this one; none when there is none.
  std::unique_ptr<TCadFabr> buscarPorCnpj(const QString& cnpj)
  {
    return buscarComo<TCadFabr>(QStringLiteral("WHERE (CGCCPF = :PCGCCPF) ORDER BY CODFABRIC"),
                                {{QStringLiteral("PCGCCPF"), cnpj}});
  }
};
