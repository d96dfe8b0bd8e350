#pragma once
// Reads and writes CADSEGM (MOSTRADESC is left as it is).
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "registers/segmentos/UCadSegm.h"

class TCadSegmDao : public TCadastroCodigoDao {
public:
  explicit TCadSegmDao(TConexaoBanco* conexao)
    : TCadastroCodigoDao(conexao, QStringLiteral("CADSEGM"), QStringLiteral("CODSEGMENTO"),
                         &TCadSegm::classeEstatica())
  {
  }
  std::unique_ptr<TCadSegm> buscarPorCodigo(const QString& codigo) { return TCadastroCodigoDao::buscarPorCodigo<TCadSegm>(codigo); }
};
