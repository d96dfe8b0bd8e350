#pragma once
// Read-only data access of the grids: GRADE (through the generic DAO), the
// sub-grid divisions of kind-3 grids (SUBGRADE) and the grids a product uses
// with their bar codes (PRODGRADE).
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TGrade;
class TColGrade;
class TSubgrade;
class TProdgrade;

class TGradeDaoImpl : public TGenericDAO {
public:
  explicit TGradeDaoImpl(TConexaoBanco* conexao);
  // Fails as the generic read does ("Não foi possível retornar o registro da tabela GRADE. ...").
  std::unique_ptr<TGrade> BuscarPorCodigo(const QString& codGrade);
  // The grids of the product whose PRODGRADE row is active ("S"); none when there is none.
  std::unique_ptr<TColGrade> ListarGradesAtivas(const QString& codProd);
};

class TSubgradeDaoImpl {
public:
  explicit TSubgradeDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TSubgrade> BuscarPorCodigo(const QString& codSubgrade, int tipoDivisao);

private:
  TConexaoBanco* FConexao;
};

class TProdgradeDaoImpl {
public:
  explicit TProdgradeDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TProdgrade> BuscarPorProdutoGrade(const QString& codProd, const QString& codGrade);
  // The first row the database gives for the bar code, compared exactly.
  std::unique_ptr<TProdgrade> BuscarPorCodigoBarras(const QString& codBarra);

private:
  TConexaoBanco* FConexao;
};
