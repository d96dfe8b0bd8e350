/*
 * Fetches a product through TProdutoDaoImpl and completes it with the stock that TEstoqueBO
 * obtains for the branch. The caller owns the product returned; the shared TItemBO keeps no
 * reference to it.
 */
#include "commerce/taxes/UItemBO.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/stock/UEstoqueBO.h"

namespace {
std::unique_ptr<TItemBO>& instanciaItemBO()
{
  static std::unique_ptr<TItemBO> instancia;
  return instancia;
}
} // namespace

TItemBO* TItemBO::getInstancia(TConexaoBanco* conexao, const QString& codEmpresa)
{
  auto& instancia = instanciaItemBO();
  // The arguments are used when the instance is created; later calls return it unchanged, whatever
  // connection or branch they pass.
  if (!instancia) instancia.reset(new TItemBO(conexao, codEmpresa));
  return instancia.get();
}

void TItemBO::destruirInstancia() { instanciaItemBO().reset(); }

std::unique_ptr<TProduto> TItemBO::BuscarProduto(const QString& codigo, const QString& codEmpresa, bool somenteCodigo,
                                                 bool carregarDetalhe, bool dadosBasicos, bool ignorarCodProd,
                                                 bool somenteCadastrado)
{
  // The DAO takes carregarDetalhe before somenteCodigo, the reverse of this method's order. Both
  // are bool, so a swap would compile unnoticed.
  auto produto = TProdutoDaoImpl(FConexao).BuscarProduto(codigo, codEmpresa, carregarDetalhe, somenteCodigo, dadosBasicos,
                                                         ignorarCodProd, somenteCadastrado);
  // The stock search dereferences the product, so it runs just when one was found.
  if (produto) produto->SetEstoque(TEstoqueBO::getInstancia(FConexao)->ObterEstoque(*produto, codEmpresa));
  return produto;
}
