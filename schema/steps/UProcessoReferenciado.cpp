#include "schema/steps/UProcessoReferenciado.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosProcessoReferenciado(TAtualizacaoBaseDados& m, const QString&, bool)
{
  PCriaIdentidadeTabela(m, QStringLiteral("PROCESSOREFERENCIADO"), QStringLiteral("GEN_PROCESSOREFERENCIADO_ID"),
                        QStringLiteral("PROCESSOREFERENCIADO_BI0"));
}
