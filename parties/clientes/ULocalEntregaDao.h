#pragma once
// Reads and writes LOCAL_ENTREGA on a connection it does not own; every write
// joins the transaction the connection has at that moment (the controller
// starts and ends it). It also builds a customer's default place from the
// delivery address of its CLIENTE row. Customer codes and IDs travel as bound
// parameters.
#include "core/bd/UGenericDAO.h"
#include "parties/clientes/ULocalEntrega.h"
#include <memory>

class TLocalEntregaDao : public TGenericDAO {
public:
  explicit TLocalEntregaDao(TConexaoBanco* conexao);

  // The stored places of a customer in ID order, each with the name of its
  // city (empty when its code is not in CIDADES) and Gravado 1; none for a
  // blank code or a customer without places. Failures come as "Houve um erro
  // ao buscar os locais de entrega do cliente.\r" + cause + CR + its class.
  std::unique_ptr<TColLocalEntrega> listarPorCliente(const QString& codCliente);
  // The default place "PADRÃO" built from the delivery address of the
  // customer's CLIENTE row (Id 0, Gravado 0); none for a blank code or a code
  // that is not in CLIENTE.
  std::unique_ptr<TLocalEntrega> buscarEnderecoPadrao(const QString& codCliente);
  // Update-or-insert matching ID: every published property is written; a
  // place with ID 0 is inserted and numbered by the table's trigger (its Id
  // stays 0 here). The generic DAO's error when it fails.
  bool gravar(TLocalEntrega* local);
  // Deletes the place of that ID (given as the window keeps it, a text);
  // deleting a place that is no longer there is no error.
  bool excluirPorId(const QString& id);
};
