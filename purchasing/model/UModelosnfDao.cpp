/*
 * Finds an NF model by its code, sent as a bound parameter; primeiraLinha turns the query's result
 * into the record that is returned.
 */
#include "purchasing/model/UModelosnfDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "params/ULiteralSQL.h"
#include "purchasing/model/UModelosnf.h"

std::unique_ptr<TModelosnf> TModelosnfDao::BuscarPorModelo(const QString& modelo)
{
  TConsulta q(FConexao);
  q.setSQL((QStringLiteral("Select * From Modelosnf  Where MODELO = ") + FParametroTextoSQL(QStringLiteral("MODELO"))));
  q.ParamByName(QStringLiteral("MODELO")).setAsString(modelo);
  return produtos::primeiraLinha<TModelosnf>(q);
}
