/*
 * Answers questions about serial numbers by building a condition text with named parameters and
 * handing both to a TContserDaoImpl created for the call. The shared instance has no fields, so
 * the two queries do not depend on each other or on any order. Both run on the connection that
 * TConexao supplies at that moment, and both put their own prefix before the message of an EErro.
 */
#include "purchasing/model/USeriesBO.h"
#include "commerce/stock/UContser.h"
#include "commerce/stock/UContserDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"

TSeriesBO* TSeriesBO::getInstancia()
{
  // Built on the first call and kept until the program ends; callers get a plain pointer that they
  // must not delete.
  static TSeriesBO instancia;
  return &instancia;
}

std::unique_ptr<TColContser> TSeriesBO::ListarSeries(const QString& codEmpresa, const QString& codProd,
                                                     const QString& documento, const QString& tipoMov,
                                                     const QString& codAgente)
{
  try {
    QString condicao = QStringLiteral(" CodEmpresa =   :CODEMPRESA And  Documento =    :DOCUMENTO And "
                                      " TipoMov =      :TIPOMOV And  CodigoAgente = :CODIGOAGENTE");
    TValoresParametros valores{{QStringLiteral("CODEMPRESA"), codEmpresa},
                               {QStringLiteral("DOCUMENTO"), documento},
                               {QStringLiteral("TIPOMOV"), tipoMov},
                               {QStringLiteral("CODIGOAGENTE"), codAgente}};
    // An empty product widens the search to the whole document. The condition and its value are
    // added together, so the text holds four markers and four values without a product, five of
    // each with one.
    if (!codProd.isEmpty()) {
      condicao += QStringLiteral(" And CodProd = :CODPROD");
      valores.append({QStringLiteral("CODPROD"), codProd});
    }
    TContserDaoImpl dao(TConexao::get()->getConexao());
    return dao.Listar(condicao, valores);
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao buscar séries do produto ") + codProd + QStringLiteral(". \r") +
                e.mensagem());
  }
}

bool TSeriesBO::SerieIndisponivel(const QString& codEmpresa, const QString& codProd, const QString& numSerie)
{
  try {
    TContserDaoImpl dao(TConexao::get()->getConexao());
    // The parentheses keep the three alternatives under the serial number, branch and MovAtual
    // tests; without them a blocked row of another product would match. The type comparison is
    // strict, so a current row of type 50 with neither block nor reservation does not count.
    const auto lista = dao.Listar(QStringLiteral(" CodProd =    :CODPROD And  NumSerie =   :NUMSERIE And "
                                                 " CodEmpresa = :CODEMPRESA And MovAtual = 'S' And "
                                                 " (DataBloqueio Is Not Null Or                "
                                                 "  TipoDocReserva Is Not Null Or              "
                                                 "  TipoMov >   '50' )   "),
                                  {{QStringLiteral("CODPROD"), codProd},
                                   {QStringLiteral("NUMSERIE"), numSerie},
                                   {QStringLiteral("CODEMPRESA"), codEmpresa}});
    // No list and an empty list both give false, so a serial number without a current row is
    // reported as not unavailable.
    return lista && lista->Count() > 0;
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao verificar série em estoque. \r") + e.mensagem());
  }
}
