/*
 * Connects the orders' customer lookup to TClienteDao by registering two factories: one builds a
 * reader on a given connection, the other an empty TCliente.
 */
#include "parties/clientes/UClientesPedidoParties.h"
#include "commerce/orders/UClientesPedido.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"

namespace {
class TClientesPedidoParties : public IClientesPedido {
public:
  explicit TClientesPedidoParties(TConexaoBanco* conexao) : FDao(conexao) {}
  std::unique_ptr<TObjeto> BuscarPorCodigo(const QString& codCliente) override { return FDao.BuscarPorCodigo(codCliente); }

private:
  // Each reader holds its own DAO, built on the connection it was given.
  TClienteDao FDao;
};
} // namespace

void PInstalaClientesPedido()
{
  TClientesPedido::instalar([](TConexaoBanco* conexao) { return std::make_unique<TClientesPedidoParties>(conexao); },
                            [] { return std::make_unique<TCliente>(); });
}
