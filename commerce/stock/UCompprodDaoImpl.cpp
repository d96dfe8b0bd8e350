/*
 * Reads stock rows by product and branch, either the one row of a grid or all those that count.
 * The list checks each grid row against PRODGRADE on the same connection while its own query is
 * still open.
 */
#include "commerce/stock/UCompprodDaoImpl.h"
#include "commerce/products/UGradesDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UProdgrade.h"
#include "commerce/stock/UCompprod.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "params/UMapaModelo.h"

std::unique_ptr<TCompprod> TCompprodDaoImpl::Buscar(const QString& codProd, const QString& codEmpresa,
                                                    const QString& codGrade)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select * From Compprod           Where CODPROD    = :CODPROD       "
                          "And CODEMPRESA = :CODEMPRESA    And CODGRADE   = :CODGRADE   "));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODGRADE")).setAsString(codGrade);
  return produtos::primeiraLinha<TCompprod>(q);
}

std::unique_ptr<TColCompprod> TCompprodDaoImpl::ListarPorProdutoEmpresa(const QString& codProd,
                                                                       const QString& codEmpresa)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Select * From Compprod \n WHERE codProd = :PCODPROD AND codEmpresa = :PCODEMPRESA "));
    q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    q.Open();
    // No rows at all gives null, which callers can tell from the empty list left when every row is
    // dropped.
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColCompprod>();
    const mapa::TLeitorModelo leitor(q, TCompprod::mapa());
    TProdgradeDaoImpl grades(FConexao);
    for (; !q.Eof(); q.Next()) {
      auto registro = std::make_shared<TCompprod>();
      leitor.carregar(q, *registro);
      // The product's own row counts without a lookup; any other costs one more query and needs a
      // PRODGRADE row with Ativa "S". With rows "0000", "0101" (active) and "0102" (inactive or
      // absent from PRODGRADE), the list holds the first two.
      bool conta = registro->GetCodgrade() == u"0000";
      if (!conta) {
        const auto grade = grades.BuscarPorProdutoGrade(registro->GetCodprod(), registro->GetCodgrade());
        conta = grade && grade->GetAtiva() == u"S";
      }
      if (conta) lista->Add(std::move(registro));
    }
    return lista;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao buscar coleção de compprod.\r") + e.mensagem());
  }
}
