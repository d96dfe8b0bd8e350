/*
 * Ties the generic DAO to the supplier credit table and its row class, and adds a typed list and a
 * balance summed by the database. The constructor sets the inherited connection, table and model
 * class; listar leaves the reading to the base class, while getSaldo runs its own query on the
 * same connection.
 */
#include "parties/creditos/UCreditoFornecedorDao.h"
#include "core/bd/UConsulta.h"
#include "params/URelancaErro.h"

TCreditoFornecedorDao::TCreditoFornecedorDao(TConexaoBanco* conexao)
{
  FConexao = conexao;
  FTabela = QStringLiteral("CREDITO_FORNECEDOR");
  FClasseModelo = &TCreditoFornecedor::classeEstatica();
}

std::unique_ptr<TColCreditoFornecedor> TCreditoFornecedorDao::listar(const QString& condicao,
                                                                     const TValoresParametros& valores)
{
  auto lista = TGenericDAO::listar(condicao, valores);
  if (!lista) return nullptr;
  auto r = std::make_unique<TColCreditoFornecedor>();
  // The base class returns a general list; its rows are taken over by the typed one, whose GetItem
  // hands them out as credits.
  r->absorver(std::move(lista));
  return r;
}

double TCreditoFornecedorDao::getSaldo(const QString& codEmpresaOrigem, const QString& codFornec)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("Select Sum(Valor_Movimento - Valor_Aproveitado) As Saldo"));
    q.SQL().Add(QStringLiteral("  From Credito_Fornecedor"));
    q.SQL().Add(QStringLiteral(" Where Tiporegistro = 'C'"));
    q.SQL().Add(QStringLiteral("   And Codfornec = :PCODFORNEC"));
    const bool porFilial = !codEmpresaOrigem.trimmed().isEmpty();
    if (porFilial) q.SQL().Add(QStringLiteral("   And Credito_Fornecedor.Codempresaorigem = :PCODEMPRESAORIGEM"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
    if (porFilial) q.ParamByName(QStringLiteral("PCODEMPRESAORIGEM")).setAsString(codEmpresaOrigem);
    q.Open();
    // A sum without Group By yields one row even when no credit matches, so that case arrives as a
    // null field and not as an empty result. Credits of 100 with 30 consumed and 50 with 50
    // consumed give 70.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("SALDO")).AsFloat();
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um problema ao consultar o saldo disponível do fornecedor.\r") +
                             e.mensagem() + "\r" + e.nomeClasse());
  }
}
