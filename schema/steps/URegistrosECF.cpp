#include "schema/steps/URegistrosECF.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosRegistrosECF(TAtualizacaoBaseDados& m, const QString&, bool)
{
  PCriaIdentidadeTabela(m, QStringLiteral("ECF_REGISTROJ1"), QStringLiteral("G_REGISTROJ1"),
                        QStringLiteral("ECF_REGISTROJ1_BI0"), true);
  PCriaIdentidadeTabela(m, QStringLiteral("ECF_REGISTROJ2"), QStringLiteral("G_REGISTROJ2"),
                        QStringLiteral("ECF_REGISTROJ2_BI0"), true);
}
