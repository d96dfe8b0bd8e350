/*
 * Selects the loose instalments with a fixed column list and an optional condition, binds the
 * values and lets produtos::todasLinhas turn the rows into a collection.
 */
#include "purchasing/model/UParcelasavulsasDAO.h"
#include "commerce/products/ULeituraModelos.h"
#include "purchasing/model/UParcelasavulsas.h"

std::unique_ptr<TColParcelasavulsas> TParcelasavulsasDAO::Listar(const QString& filtro,
                                                                 const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(
    "Select PARCELASAVULSAS.CODEMPRESA, PARCELASAVULSAS.NUMPARCELA, PARCELASAVULSAS.TIPODOCTO, "
    "PARCELASAVULSAS.CODDOCTO, PARCELASAVULSAS.TIPOAGENTE, PARCELASAVULSAS.CODAGENTE, PARCELASAVULSAS.DOCTOORIGEM, "
    "PARCELASAVULSAS.TIPODOCTOORIGEM, PARCELASAVULSAS.COMPDOCTOORIGEM, PARCELASAVULSAS.DT_VENCIMENTO, "
    "PARCELASAVULSAS.VALOR From PARCELASAVULSAS"));
  // A filter containing WHERE in any case goes in as it is, so it may also carry an ORDER BY after
  // its condition.
  if (!filtro.isEmpty())
    q.SQL().Add(filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : QStringLiteral("WHERE ") + filtro);
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColParcelasavulsas, TParcelasavulsas>(q);
}
