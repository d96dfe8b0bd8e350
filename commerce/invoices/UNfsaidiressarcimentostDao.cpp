/*
 * Selects compensation records and turns the rows into a list through the shared product-reading
 * helpers. ListarPorNota only writes the condition and values for one invoice and leaves the query
 * to Listar.
 */
#include "commerce/invoices/UNfsaidiressarcimentostDao.h"
#include "commerce/invoices/UNfsaidiressarcimentost.h"
#include "commerce/products/ULeituraModelos.h"
#include "core/base/UExcecao.h"
#include "params/ULiteralSQL.h"

std::unique_ptr<TColNfsaidiressarcimentost> TNfsaidiressarcimentostDao::Listar(const QString& condicao,
                                                                                const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(" Select * From Nfsaidiressarcimentost "));
  if (!condicao.trimmed().isEmpty()) q.SQL().Add(condicao);
  // The query is still closed when todasLinhas receives it, so the values have to be bound before
  // that call.
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColNfsaidiressarcimentost, TNfsaidiressarcimentost>(q);
}

std::unique_ptr<TColNfsaidiressarcimentost> TNfsaidiressarcimentostDao::ListarPorNota(const QString& codEmpresa,
                                                                                       const QString& numNf,
                                                                                       const QString& serie)
{
  try {
    // The series is not converted here, unlike in the item search by header: a fiscal "910" does
    // not match rows stored as "A0".
    return Listar(" Where Codempresa = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) +
                    "   And Numnf      = " + FParametroTextoSQL(QStringLiteral("NUMNF")) +
                    "   And Serie      = " + FParametroTextoSQL(QStringLiteral("SERIE")),
                  {{QStringLiteral("CODEMPRESA"), codEmpresa},
                   {QStringLiteral("NUMNF"), numNf},
                   {QStringLiteral("SERIE"), serie}});
  } catch (const EErro& e) {
    // Only the message survives; a type derived from EErro reaches the caller as a plain EErro.
    throw EErro(e.mensagem());
  }
}
