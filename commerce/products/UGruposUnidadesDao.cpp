/*
 * Looks up a product group, an IPI tax situation or a unit of measure by a bound key and returns a
 * new model or none. The business object of units is a shared entry point over the unit lookup: it
 * keeps one DAO and replaces it when the shared connection changes.
 */
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UCst_ipi.h"
#include "commerce/products/UGruprod.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UUnidades.h"
#include "core/bd/UConexao.h"

std::unique_ptr<TGruprod> TGruprodDao::BuscarPorProduto(const QString& codProd)
{
  TConsulta q(FConexao);
  // The condition on PRODUTO drops the rows the left join keeps without a product, so it works as
  // an inner join.
  q.setSQL(QStringLiteral("SELECT GRUPROD.* FROM GRUPROD LEFT JOIN PRODUTO ON PRODUTO.CODGRUPO = GRUPROD.CODGRUPO "
                          "WHERE PRODUTO.CODPROD = :Codprod"));
  q.ParamByName(QStringLiteral("Codprod")).setAsString(codProd);
  return produtos::primeiraLinha<TGruprod>(q);
}

std::unique_ptr<TCst_ipi> TCst_ipiDaoImpl::BuscarPorCodigo(const QString& codCstIpi)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CODCSTIPI, DESCRICAO FROM CST_IPI WHERE CODCSTIPI = :CODCSTIPI"));
  q.ParamByName(QStringLiteral("CODCSTIPI")).setAsString(codCstIpi);
  return produtos::primeiraLinha<TCst_ipi>(q);
}

std::unique_ptr<TUnidades> TUnidadesDao::BuscarPorUnidade(const QString& unidade)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE FROM UNIDADES WHERE UNIDADE = :Unidade"));
  q.ParamByName(QStringLiteral("Unidade")).setAsString(unidade);
  auto u = produtos::primeiraLinha<TUnidades>(q);
  // Trimmed so that a code padded with blanks compares equal to the plain one.
  if (u) u->SetUnidade(u->GetUnidade().trimmed());
  return u;
}

TUnidadeBO* TUnidadeBO::getInstancia()
{
  static TUnidadeBO instancia;
  return &instancia;
}

std::unique_ptr<TUnidades> TUnidadeBO::getUnidade(const QString& unidade)
{
  TConexaoBanco* conexao = TConexao::get()->getConexao();
  // The connections are compared by address. Replacing the DAO ends any pointer taken earlier from
  // dao().
  if (!FDao || FConexaoDao != conexao) {
    FDao = std::make_unique<TUnidadesDao>(conexao);
    FConexaoDao = conexao;
  }
  return FDao->BuscarPorUnidade(unidade);
}
