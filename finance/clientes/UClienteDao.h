#pragma once
// Reads and writes a customer (CLIENTE) on a connection it does not own, and
// completes a loaded customer with its complement and the cities and states
// of its addresses. A transaction, where one is wanted, is the caller's.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TCidadesDao;
class TCliente;
class TCompclieDao;
class TEstadosDao;

class TClienteDao : public TGenericDAO {
public:
  explicit TClienteDao(TConexaoBanco* conexao);
  ~TClienteDao() override;

  // The customer of a code, completed (CompletaCliente); none when CLIENTE
  // has no row for it. A null column leaves its property zero or empty (no
  // start value applies) and is remembered, so that Atualizar writes it back
  // null while the property is left as read.
  std::unique_ptr<TCliente> BuscarPorCodigo(const QString& codCliente);
  // Sets the complement (none without a COMPCLIE row), the cities and the
  // states of a loaded customer. A delivery or billing city or state that is
  // not found takes a lookup of its own of the main address's one.
  void CompletaCliente(TCliente& cliente);
  // Writes the complement first, when the customer has one with a code (its
  // failure raises and CLIENTE is not written), then every property into the
  // customer's CLIENTE row; never inserts.
  bool Atualizar(TCliente& cliente);
  // Whether CREDITOS holds a row of the customer.
  bool PossuiCredito(const QString& codCliente);

protected:
  std::unique_ptr<TObjeto> criarObjeto(const TConsulta& consulta) override;
  void preencherParametros(TConsulta& consulta, const TObjeto& objeto) override;

private:
  TCompclieDao& compclieDao();
  TCidadesDao& cidadesDao();
  TEstadosDao& estadosDao();

  std::unique_ptr<TCompclieDao> FCompclieDao;
  std::unique_ptr<TCidadesDao> FCidadesDao;
  std::unique_ptr<TEstadosDao> FEstadosDao;
};
