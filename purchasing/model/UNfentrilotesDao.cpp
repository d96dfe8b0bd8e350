/*
 * Builds the SELECT on Nfentrilotes from a caller's condition, binds its parameters and hands the
 * query to produtos::todasLinhas, which returns the collection. ListarDoItem goes through Listar
 * with a fixed condition, and FValoresChaveItemEntrada supplies the values for that condition's
 * markers.
 */
#include "purchasing/model/UNfentrilotesDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "purchasing/model/UNfentrilotes.h"

std::unique_ptr<TColNfentrilotes> TNfentrilotesDao::Listar(const QString& filtro, const TValoresParametros& valores)
{
  QString sql = QStringLiteral("Select * From Nfentrilotes         ");
  // The search for WHERE ignores case and looks anywhere in the text. "CODPROD = :P" becomes "
  // WHERE CODPROD = :P", while "where CODPROD = :P" only gets a space in front.
  if (!filtro.isEmpty())
    sql += filtro.toUpper().contains(QLatin1String("WHERE")) ? QStringLiteral(" ") + filtro
                                                              : QStringLiteral(" WHERE ") + filtro;
  TConsulta q(FConexao);
  q.setSQL(sql);
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColNfentrilotes, TNfentrilotes>(q);
}

std::unique_ptr<TColNfentrilotes> TNfentrilotesDao::ListarDoItem(const QString& codEmpresa, const QString& numeroNF,
                                                                 const QString& codFornec, const QString& codProd,
                                                                 const QString& codGrade, int idItem)
{
  // The condition carries no WHERE, so Listar adds it. Each marker must keep the same name as a
  // key in FValoresChaveItemEntrada.
  return Listar(QStringLiteral(" CODEMPRESA = :CODEMPRESA AND  NUMERONF   = :NUMERONF AND  CODFORNEC  = :CODFORNEC "
                               "AND  CODPROD    = :CODPROD AND  CODGRADE   = :CODGRADE AND  ID_ITEM    = :ID_ITEM"),
                FValoresChaveItemEntrada(codEmpresa, numeroNF, codFornec, codProd, codGrade, idItem));
}

TValoresParametros FValoresChaveItemEntrada(const QString& codEmpresa, const QString& numeroNF,
                                            const QString& codFornec, const QString& codProd,
                                            const QString& codGrade, int idItem)
{
  return {{QStringLiteral("CODEMPRESA"), codEmpresa}, {QStringLiteral("NUMERONF"), numeroNF},
          {QStringLiteral("CODFORNEC"), codFornec},   {QStringLiteral("CODPROD"), codProd},
          {QStringLiteral("CODGRADE"), codGrade},     {QStringLiteral("ID_ITEM"), idItem}};
}
