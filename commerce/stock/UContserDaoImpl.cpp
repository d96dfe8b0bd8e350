/*
 * Lists serial-number movements by putting the caller's condition after "Where", binding its
 * values and letting the shared helper read the rows.
 */
#include "commerce/stock/UContserDaoImpl.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/stock/UContser.h"
#include "core/bd/UConsulta.h"

std::unique_ptr<TColContser> TContserDaoImpl::Listar(const QString& filtro, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(" Select * From Contser "));
  if (!filtro.isEmpty()) q.SQL().Add(QStringLiteral(" Where ") + filtro);
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColContser, TContser>(q);
}
