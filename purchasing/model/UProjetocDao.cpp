/*
 * Fetches one project by branch and project code, with the column list written out and both key
 * values bound as parameters. The result comes from produtos::primeiraLinha, which builds the
 * TProjetoc.
 */
#include "purchasing/model/UProjetocDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "purchasing/model/UProjetoc.h"

std::unique_ptr<TProjetoc> TProjetocDao::BuscarPorCodigo(const QString& codEmpresa, int codProj)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(
    "select Projetoc.Codempresa, Projetoc.Codproj, Projetoc.Nome, Projetoc.Descricaoproj, Projetoc.Codcliente, "
    "Projetoc.Datainicio, Projetoc.Datafim, Projetoc.Vlrtotal, Projetoc.Codvendedor, Projetoc.Comissaoperc, "
    "Projetoc.Dataconclusao, Projetoc.Observacao from Projetoc where CODEMPRESA = :CODEMPRESA and CODPROJ = :CODPROJ"));
  // The branch code is bound as text and the project code as an integer, matching the method's
  // parameter types.
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODPROJ")).setAsInteger(codProj);
  return produtos::primeiraLinha<TProjetoc>(q);
}
