#pragma once
// Reads the ICMS ST compensation records of issued items
// (NFSAIDIRESSARCIMENTOST): the purchase invoices whose ST an invoice claims
// back. Nothing here writes the table.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TColNfsaidiressarcimentost;
class TConexaoBanco;

class TNfsaidiressarcimentostDao {
public:
  explicit TNfsaidiressarcimentostDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // " Select * From Nfsaidiressarcimentost " with the where text as a further
  // line when it is not blank (the caller writes its WHERE), its values
  // bound; one record per row in the result's order, the purchase columns
  // and the ID read when the result has them. None when no row comes back.
  // Errors pass unchanged.
  std::unique_ptr<TColNfsaidiressarcimentost> Listar(const QString& condicao, const TValoresParametros& valores = {});
  // The records of one invoice (branch, number and series as stored, bound);
  // none when there is none. A failure is raised again with its message.
  std::unique_ptr<TColNfsaidiressarcimentost> ListarPorNota(const QString& codEmpresa, const QString& numNf,
                                                            const QString& serie);

private:
  TConexaoBanco* FConexao;
};
