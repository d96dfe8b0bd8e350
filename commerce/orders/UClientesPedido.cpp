#include "commerce/orders/UClientesPedido.h"
#include "core/funcoes/UFuncoesObjetos.h"

namespace {
TClientesPedido::Fabrica& fabricaClientesPedido()
{
  static TClientesPedido::Fabrica f;
  return f;
}
} // namespace

void TClientesPedido::instalar(Fabrica fabrica) { fabricaClientesPedido() = std::move(fabrica); }

std::unique_ptr<IClientesPedido> TClientesPedido::criar(TConexaoBanco* conexao)
{
  const Fabrica& f = fabricaClientesPedido();
  return f ? f(conexao) : nullptr;
}

QString TClientesPedido::codigo(const TObjeto& cliente)
{
  return TFuncoesObjetos::FGetPropriedade(&cliente, QStringLiteral("CODCLIENTE")).toString();
}
