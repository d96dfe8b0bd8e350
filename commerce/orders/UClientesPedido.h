#pragma once
// The customers of an order are read by the customers' library, which is
// built on this one: it installs its reader when the program starts
// (PInstalaClientesPedido, parties/clientes/UClientesPedidoParties.h). Until
// one is installed an order's customers are not read and stay empty.
#include "core/base/UObjeto.h"
#include <QString>
#include <functional>
#include <memory>

class TConexaoBanco;

class IClientesPedido {
public:
  virtual ~IClientesPedido() = default;
  // The customer of a code (a TCliente), completed; none when CLIENTE has no row for it.
  virtual std::unique_ptr<TObjeto> BuscarPorCodigo(const QString& codCliente) = 0;
};

class TClientesPedido {
public:
  TClientesPedido() = delete;
  using Fabrica = std::function<std::unique_ptr<IClientesPedido>(TConexaoBanco*)>;
  using FabricaVazio = std::function<std::unique_ptr<TObjeto>()>;
  // Puts the reader's factory in place of the one installed before (none: no
  // reader), with the maker of an empty customer record (none: no record).
  static void instalar(Fabrica fabrica, FabricaVazio vazio = {});
  // A new, empty customer record (a TCliente), for a model that holds one
  // from its creation (an issued invoice); none when none is installed.
  static std::unique_ptr<TObjeto> novo();
  // A reader on the connection; none when no reader is installed.
  static std::unique_ptr<IClientesPedido> criar(TConexaoBanco* conexao);
  // The code of a customer record (its CODCLIENTE).
  static QString codigo(const TObjeto& cliente);
};
