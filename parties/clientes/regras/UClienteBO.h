#pragma once
// The shared business object of customers: loads a customer, releases a
// blocked customer whose overdue receivables were liquidated, deactivates
// one, and tells whether a customer has credits and whether its CPF/CNPJ may
// no longer change because it already has movements. Every call works on the
// shared connection with DAOs of its own; database errors reach the caller.
#include <QString>
#include <memory>

class TCliente;

class TClienteBO {
public:
  static TClienteBO* getInstancia();
  static TClienteBO* get() { return getInstancia(); }

  // The customer with its complement, cities and states; none when there is
  // no customer with the code. The caller owns it.
  std::unique_ptr<TCliente> getCliente(const QString& codCliente);
  // After a liquidation that left the customer without overdue receivables
  // (the caller checked): releases a blocked customer (CLIBLOQUEADO "S") as
  // PARAREC.LIBERACLIENTELIQUIDACAO says: 1 asks the user first, 2 releases
  // and tells. `filial` names the branch of the documents in the messages
  // (empty: none). Silent: releases without a word and answers false.
  // True when the customer was released (or, for another positive
  // setting, nothing was written).
  bool desbloqueiaSemAtraso(const QString& codCliente, const QString& filial, bool silencioso);
  // Sets ATIVO to "N" and saves the customer at once (in a transaction of its
  // own unless one is running). A code of no customer writes nothing and
  // answers false.
  bool desativaCliente(const QString& codCliente);
  // Whether CREDITOS holds a row of the customer.
  bool possuiCredito(const QString& codCliente);
  // With PARACAD.BLOQALTCNPJCPFCLIENTE on, whether the customer already has
  // credits, a receivable movement, an order not cancelled (FATURADO other
  // than "X") or a service order not in status 11; false for a blank code.
  bool bloqueiaAlteracaoCNPJCPF(const QString& codCliente);

private:
  TClienteBO() = default;
};
