#pragma once
// Read-only data access of COMPPROD, the stock and last-entry cost of a
// product per branch and grid ("0000" is the product's own row). Every record
// and list it returns belongs to the caller.
#include <QString>
#include <memory>

class TConexaoBanco;
class TCompprod;
class TColCompprod;

class TCompprodDaoImpl {
public:
  explicit TCompprodDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The row of the product, branch and grid; none without it. Database
  // failures pass unchanged.
  std::unique_ptr<TCompprod> Buscar(const QString& codProd, const QString& codEmpresa, const QString& codGrade);
  // The product's rows in the branch that count: "0000" and the grids whose
  // PRODGRADE row is active. None without rows; an empty list when every row
  // was dropped. Failures: "Erro ao buscar coleção de compprod.\r" + the cause.
  std::unique_ptr<TColCompprod> ListarPorProdutoEmpresa(const QString& codProd, const QString& codEmpresa);

private:
  TConexaoBanco* FConexao;
};
