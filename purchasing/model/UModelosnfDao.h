#pragma once
// NF models (MODELOSNF): whether a model exists and whether its documents
// carry an access key (PossuiChave 1). Database errors pass unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TModelosnf;

class TModelosnfDao {
public:
  explicit TModelosnfDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The model of the code; none when it is not registered.
  std::unique_ptr<TModelosnf> BuscarPorModelo(const QString& modelo);

private:
  TConexaoBanco* FConexao;
};
