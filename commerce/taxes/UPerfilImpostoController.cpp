/*
 * Chooses the tax profile by running TPerfilimpostoDAO::Buscar up to four times, from the general
 * to the specific, and letting each more specific hit replace the result. The precedence is both
 * criteria together, then the first single criterion that finds something, then the default
 * taxation. The configuration decides which criteria take part and in what order.
 */
#include "commerce/taxes/UPerfilImpostoController.h"
#include "commerce/taxes/UPerfilimposto.h"
#include "commerce/taxes/UPerfilimpostoDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "params/UParaDiv.h"
#include "params/UParametrosBO.h"
#include "params/UPerfilimposto_config.h"
#include <QList>

TPerfilImpostoController* TPerfilImpostoController::getInstancia()
{
  static TPerfilImpostoController instancia;
  return &instancia;
}

std::unique_ptr<TPerfilimposto> TPerfilImpostoController::BuscarPerfilImposto(const QString& codProd,
                                                                              const QString& codEmpresa,
                                                                              const QString& codOper,
                                                                              const QString& clasFiscal,
                                                                              const QString& segmento)
{
  try {
    TPerfilimpostoDAO dao(TConexao::getInstancia()->getConexao());
    // Empty classification and segment make the DAO look for the default taxation; this stays the
    // result, possibly none, if nothing below finds a profile.
    auto resultado = dao.Buscar(codProd, codEmpresa, codOper, QString(), QString());

    auto* parametros = TParametrosBO::getInstancia();
    const auto config = parametros->getPerfilImpostoConfig();
    const bool usaClasFiscal = config->GetUsaclassificacaofiscal();
    const bool usaSegmento = config->GetUsasegmento();
    // The order is read from PARADIV when its criterion is in use; otherwise 0 stands in and is
    // not compared.
    const int ordemClasFiscal =
      usaClasFiscal ? parametros->getParaDiv(QStringLiteral("ORDEM_CLASFISCAL_PERFIL"))->GetCampoInteger() : 0;
    const int ordemSegmento =
      usaSegmento ? parametros->getParaDiv(QStringLiteral("ORDEM_SEGMENTO_PERFIL"))->GetCampoInteger() : 0;

    // The criteria switched on, by their order; on equal orders the classification first.
    enum class TCriterio { ClasFiscal, Segmento };
    QList<TCriterio> criterios;
    if (usaClasFiscal) criterios << TCriterio::ClasFiscal;
    if (usaSegmento) {
      // The lower number goes first: classification 2 and segment 1 try the segment first, while 1
      // and 1 keep the classification first.
      if (usaClasFiscal && ordemSegmento < ordemClasFiscal) criterios.prepend(TCriterio::Segmento);
      else criterios << TCriterio::Segmento;
    }
    for (TCriterio criterio : criterios) {
      const bool porClasFiscal = criterio == TCriterio::ClasFiscal;
      // A blank criterion is skipped, as an empty one would make the DAO search for the default
      // taxation again and count it as a hit.
      if ((porClasFiscal ? clasFiscal : segmento).trimmed().isEmpty()) continue;
      auto achado = porClasFiscal ? dao.Buscar(codProd, codEmpresa, codOper, clasFiscal, QString())
                                  : dao.Buscar(codProd, codEmpresa, codOper, QString(), segmento);
      if (achado) {
        resultado = std::move(achado);
        // Stopping at the first hit is what gives the configured order its effect; without it the
        // last criterion would win.
        break;
      }
    }

    // Runs even when a single criterion has already matched, because a taxation for both replaces
    // it. A miss keeps the earlier result.
    if (usaClasFiscal && usaSegmento && !clasFiscal.trimmed().isEmpty() && !segmento.trimmed().isEmpty()) {
      if (auto ambos = dao.Buscar(codProd, codEmpresa, codOper, clasFiscal, segmento)) resultado = std::move(ambos);
    }
    return resultado;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao retornar dados do Perfil de Imposto para NF. ") + e.mensagem());
  }
}
