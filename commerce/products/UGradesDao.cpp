/*
 * Reads the grid registers: GRADE through the generic data access, SUBGRADE and PRODGRADE through
 * statements of their own. Each lookup binds its keys as parameters and hands the caller a new
 * model, or none when no row matches. The two PRODGRADE lookups share one column list and differ
 * only in their condition.
 */
#include "commerce/products/UGradesDao.h"
#include "commerce/products/UGrade.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UProdgrade.h"
#include "commerce/products/USubgrade.h"

TGradeDaoImpl::TGradeDaoImpl(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("GRADE");
  FClasseModelo = &TGrade::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TGrade> TGradeDaoImpl::BuscarPorCodigo(const QString& codGrade)
{
  return buscarComo<TGrade>(QStringLiteral("CODGRADE = :PCODGRADE"), {{QStringLiteral("PCODGRADE"), codGrade}});
}

std::unique_ptr<TColGrade> TGradeDaoImpl::ListarGradesAtivas(const QString& codProd)
{
  TConsulta q(FConexao);
  // The inner join leaves out PRODGRADE rows whose grid is not registered. Both tables carry
  // CodGrade, and the join makes the two values equal, so it does not matter which one the model
  // takes.
  q.setSQL(QStringLiteral("Select * From Grade Inner Join ProdGrade On ProdGrade.CodGrade = Grade.CodGrade "
                          "Where ProdGrade.CodProd = :CodProduto And Prodgrade.Ativa = 'S'"));
  q.ParamByName(QStringLiteral("CodProduto")).setAsString(codProd);
  q.Open();
  // Tested before the list is made: the caller gets either none or a list with at least one grid.
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColGrade>();
  for (; !q.Eof(); q.Next()) lista->Add(criarObjeto(q));
  return lista;
}

std::unique_ptr<TSubgrade> TSubgradeDaoImpl::BuscarPorCodigo(const QString& codSubgrade, int tipoDivisao)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM SUBGRADE WHERE CODSUBGRADE = :CODSUBGRADE AND TIPODIVISAO = :TIPODIVISAO"));
  q.ParamByName(QStringLiteral("CODSUBGRADE")).setAsString(codSubgrade);
  q.ParamByName(QStringLiteral("TIPODIVISAO")).setAsInteger(tipoDivisao);
  // The sub-grid code alone does not choose the row; the division type is part of the key.
  return produtos::primeiraLinha<TSubgrade>(q);
}

namespace {
// The trailing blank lets the WHERE text be appended directly.
const QString kColunasProdgradeGrades = QStringLiteral(
  "SELECT CODPROD, CODGRADE, CODBARRA, PRECOGRADE, CODGRADEBAIXAR, ATIVA, IDPRODGRADEECOM, ECOMMERCE FROM PRODGRADE ");
}

std::unique_ptr<TProdgrade> TProdgradeDaoImpl::BuscarPorProdutoGrade(const QString& codProd, const QString& codGrade)
{
  TConsulta q(FConexao);
  q.setSQL(kColunasProdgradeGrades + QStringLiteral("WHERE CODPROD = :CODPROD AND CODGRADE = :CODGRADE"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("CODGRADE")).setAsString(codGrade);
  return produtos::primeiraLinha<TProdgrade>(q);
}

std::unique_ptr<TProdgrade> TProdgradeDaoImpl::BuscarPorCodigoBarras(const QString& codBarra)
{
  TConsulta q(FConexao);
  q.setSQL(kColunasProdgradeGrades + QStringLiteral("WHERE CODBARRA = :CODBARRA"));
  q.ParamByName(QStringLiteral("CODBARRA")).setAsString(codBarra);
  return produtos::primeiraLinha<TProdgrade>(q);
}
