#include "schema/steps/UDistribuidorB2B.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaObjetosDistribuidorB2B(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each object is made only when missing; a failure has been reported by the
  // helper that met it and does not stop the rest of the update.
  try {
    if (m.FVerificaExiste({}, QStringLiteral("DISTRIBUIDORB2B"), tvTabela))
      m.fbAtualizaGenerator(QStringLiteral("G_CODIGODISTRIBUIDOR"));
  } catch (const EErro&) {
  }
  try {
    if (m.FVerificaExiste({}, QStringLiteral("PARADIV"), tvTabela))
      m.PAtualizaParaDiv(QStringLiteral("UTILIZAINTEGRACAOB2B"), QStringLiteral("I"), QStringLiteral("0"), false);
  } catch (const EErro&) {
  }
}
