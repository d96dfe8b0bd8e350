#pragma once
// Loads an invoice item's product with its stock entries in a branch. One
// shared instance, created on the connection of its first use.
#include <QString>
#include <memory>

class TConexaoBanco;
class TProduto;

class TItemBO {
public:
  static TItemBO* getInstancia(TConexaoBanco* conexao, const QString& codEmpresa);
  // Discards the shared instance: the next getInstancia creates a new one.
  static void destruirInstancia();

  // The product of the code, with the branch's prices and the flags of the
  // product search, and its stock entries in the branch by its stock type;
  // none when there is none. Errors pass with their own message.
  std::unique_ptr<TProduto> BuscarProduto(const QString& codigo, const QString& codEmpresa, bool somenteCodigo,
                                          bool carregarDetalhe, bool dadosBasicos, bool ignorarCodProd,
                                          bool somenteCadastrado);

private:
  TItemBO(TConexaoBanco* conexao, const QString& codEmpresa) : FConexao(conexao), FCodEmpresa(codEmpresa) {}

  TConexaoBanco* FConexao;
  QString FCodEmpresa;
};
