#include "schema/steps/URestituicaoIcmsSt.h"
#include "schema/steps/UIdentidadeTabela.h"

void PCriaObjetosRestituicaoIcmsSt(TAtualizacaoBaseDados& m, const QString&, bool)
{
  PCriaIdentidadeTabela(m, QStringLiteral("NFSAIDIRESSARCIMENTOST"), QStringLiteral("G_NFSAIDIRESSARCIMENTOST_ID"),
                        QStringLiteral("NFSAIDIRESSARCIMENTOST_BI0"));
  PCriaIdentidadeTabela(m, QStringLiteral("RESTITUICAOICMSSTDEV"), QStringLiteral("GEN_RESTITUICAOICMSSTDEV_ID"),
                        QStringLiteral("RESTITUICAOICMSSTDEV_BI0"));
  PCriaIdentidadeTabela(m, QStringLiteral("RESTITUICAOICMSSTENTDEV"), QStringLiteral("GEN_RESTITUICAOICMSSTENTDEV_ID"),
                        QStringLiteral("RESTITUICAOICMSSTENTDEV_BI0"));
}
