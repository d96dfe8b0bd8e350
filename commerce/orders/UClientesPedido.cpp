/*
 * Keeps the two installed customer factories in process-wide state and calls them on request,
 * giving null while the one needed is empty.
 */
#include "commerce/orders/UClientesPedido.h"
#include "core/funcoes/UFuncoesObjetos.h"

namespace {
TClientesPedido::Fabrica& fabricaClientesPedido()
{
  // Built on first call, so installing during static initialisation does not depend on the order
  // of the units.
  static TClientesPedido::Fabrica f;
  return f;
}
TClientesPedido::FabricaVazio& fabricaClienteVazio()
{
  static TClientesPedido::FabricaVazio f;
  return f;
}
} // namespace

void TClientesPedido::instalar(Fabrica fabrica, FabricaVazio vazio)
{
  fabricaClientesPedido() = std::move(fabrica);
  // Installing without a maker also clears an earlier one.
  fabricaClienteVazio() = std::move(vazio);
}

std::unique_ptr<TObjeto> TClientesPedido::novo()
{
  const FabricaVazio& f = fabricaClienteVazio();
  return f ? f() : nullptr;
}

std::unique_ptr<IClientesPedido> TClientesPedido::criar(TConexaoBanco* conexao)
{
  const Fabrica& f = fabricaClientesPedido();
  return f ? f(conexao) : nullptr;
}

QString TClientesPedido::codigo(const TObjeto& cliente)
{
  return TFuncoesObjetos::FGetPropriedade(&cliente, QStringLiteral("CODCLIENTE")).toString();
}
