/*
 * Points the generic data access at RELACIONAREFANT and its model class, so that the lookup by old
 * reference has only to supply a condition and its bound value.
 */
#include "commerce/products/URelacionarefantDao.h"
#include "commerce/products/URelacionarefant.h"

TRelacionarefantDao::TRelacionarefantDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("RELACIONAREFANT");
  FClasseModelo = &TRelacionarefant::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TRelacionarefant> TRelacionarefantDao::BuscarPorReferenciaAntiga(const QString& referenciaAntiga)
{
  return buscarComo<TRelacionarefant>(QStringLiteral(" REFERENCIAANTIGA = :PREFERENCIAANTIGA"),
                                      {{QStringLiteral("PREFERENCIAANTIGA"), referenciaAntiga}});
}
