#include "purchasing/model/UParcelasavulsasDAO.h"
#include "commerce/products/ULeituraModelos.h"
#include "core/bd/UConexao.h"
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
  if (!filtro.isEmpty())
    q.SQL().Add(filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : QStringLiteral("WHERE ") + filtro);
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColParcelasavulsas, TParcelasavulsas>(q);
}

TParcelasavulsasController* TParcelasavulsasController::get()
{
  static TParcelasavulsasController instancia;
  return &instancia;
}

std::unique_ptr<TColParcelasavulsas> TParcelasavulsasController::Listar(const QString& filtro,
                                                                        const TValoresParametros& valores)
{
  TParcelasavulsasDAO dao(TConexao::get()->getConexao());
  return dao.Listar(filtro, valores);
}

std::unique_ptr<TColParcelasavulsas> TParcelasavulsasController::ListarDaNotaEntrada(const QString& codEmpresa,
                                                                                     const QString& codFornec,
                                                                                     const QString& numeroNF)
{
  return Listar(QStringLiteral("WHERE CODEMPRESA  = :CODEMPRESA  AND TIPOAGENTE  = 1  AND CODAGENTE   = :CODAGENTE"
                               "  AND DOCTOORIGEM = :DOCTOORIGEM ORDER BY PARCELASAVULSAS.NUMPARCELA"),
                {{QStringLiteral("CODEMPRESA"), codEmpresa},
                 {QStringLiteral("CODAGENTE"), codFornec},
                 {QStringLiteral("DOCTOORIGEM"), numeroNF}});
}
