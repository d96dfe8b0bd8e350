#include "schema/steps/ULocalEntrega.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosLocalEntrega(TAtualizacaoBaseDados& m, const QString&, bool)
{
  PCriaIdentidadeTabela(m, QStringLiteral("LOCAL_ENTREGA"), QStringLiteral("GEN_LOCAL_ENTREGA_ID"),
                        QStringLiteral("LOCAL_ENTREGA_BI0"));
}
