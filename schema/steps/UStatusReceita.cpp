#include "schema/steps/UStatusReceita.h"
#include "schema/steps/USemeiaCodigos.h"
#include "schema/UAtualizacaoBaseDados.h"

void PIncluiStatusReceita(TAtualizacaoBaseDados& m, const QString&, bool)
{
  PIncluiCodigosFaltantes(m, QStringLiteral("STATUSRECEITA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                          {{QStringLiteral("01"), QStringLiteral("STAND BY")},
                           {QStringLiteral("02"), QStringLiteral("NO LABORATORIO")},
                           {QStringLiteral("03"), QStringLiteral("SERVIÇO PRONTO")},
                           {QStringLiteral("04"), QStringLiteral("ENTREGUE")},
                           {QStringLiteral("05"), QStringLiteral("CANCELADO")}});
}
