#pragma once
// Reads and writes CREDITO_FORNECEDOR on a connection it does not own; every
// write joins the transaction the connection has at that moment. Its insert
// writes every property as a column, Id included (an Id of 0 is numbered by
// the table's trigger). VALOR_APROVEITADO of the credits is never written
// here: the table's triggers keep it.
#include "core/bd/UGenericDAO.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include <memory>

class TCreditoFornecedorDao : public TGenericDAO {
public:
  explicit TCreditoFornecedorDao(TConexaoBanco* conexao);

  // The rows of a condition (values bound to its ":NAME" parameters), in the
  // order the condition asks; none when there is none.
  std::unique_ptr<TColCreditoFornecedor> listar(const QString& condicao, const TValoresParametros& valores = {});
  // What the supplier's credits ("C" rows) still hold: the sum of
  // VALOR_MOVIMENTO - VALOR_APROVEITADO, of the credits that originated in
  // one branch when a branch is given; 0 without credits. Failures come as
  // "Houve um problema ao consultar o saldo disponível do fornecedor." + CR +
  // the cause + CR + its class.
  double getSaldo(const QString& codEmpresaOrigem, const QString& codFornec);
};
