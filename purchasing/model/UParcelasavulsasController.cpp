/*
 * Gives the program one access point to the loose instalments. ListarDaNotaEntrada builds the
 * condition for a supplier's invoice and passes it to Listar, which runs it through a DAO on the
 * shared connection.
 */
#include "purchasing/model/UParcelasavulsasController.h"
#include "core/bd/UConexao.h"
#include "purchasing/model/UParcelasavulsas.h"
#include "purchasing/model/UParcelasavulsasDAO.h"

TParcelasavulsasController* TParcelasavulsasController::get()
{
  static TParcelasavulsasController instancia;
  return &instancia;
}

std::unique_ptr<TColParcelasavulsas> TParcelasavulsasController::Listar(const QString& filtro,
                                                                        const TValoresParametros& valores)
{
  // The DAO is built for each call, so it uses the connection that TConexao returns at that
  // moment.
  TParcelasavulsasDAO dao(TConexao::get()->getConexao());
  return dao.Listar(filtro, valores);
}

std::unique_ptr<TColParcelasavulsas> TParcelasavulsasController::ListarDaNotaEntrada(const QString& codEmpresa,
                                                                                     const QString& codFornec,
                                                                                     const QString& numeroNF)
{
  // The text already holds WHERE, so the DAO adds it unchanged. The supplier code is compared with
  // CODAGENTE, and TIPOAGENTE is fixed at 1.
  return Listar(QStringLiteral("WHERE CODEMPRESA  = :CODEMPRESA  AND TIPOAGENTE  = 1  AND CODAGENTE   = :CODAGENTE"
                               "  AND DOCTOORIGEM = :DOCTOORIGEM ORDER BY PARCELASAVULSAS.NUMPARCELA"),
                {{QStringLiteral("CODEMPRESA"), codEmpresa},
                 {QStringLiteral("CODAGENTE"), codFornec},
                 {QStringLiteral("DOCTOORIGEM"), numeroNF}});
}
