#include "shell/avisos/UAvisoCodigoBeneficio.h"
#include "shell/avisos/UfHTMLView.h"

#include "core/funcoes/UVariaveisGlobais.h"
#include "core/log/ULogArquivo.h"
#include "core/sessao/ULogBO.h"
#include "params/UParametrosBO.h"
#include "params/UParaDiv.h"

void PAvisoCodigoBeneficio()
{
  try {
    const QString uf = UFFilialAtual.trimmed();
    if (uf.isEmpty()) return;
    const auto estados = TParametrosBO::get()->getParaDiv(QStringLiteral("UF_OBRIGA_CBENEF"));
    const QString texto = estados->GetCampoString() + QLatin1Char(' ') + estados->GetCampoBlob();
    if (!texto.contains(uf)) return;
    if (TLogBO::get()->existeLog(QStringLiteral("Nometab = 'NT2019001'"))) return;
    MostraHTML(QStringLiteral("CODIGOBENEFICIO"), true, QString(), true);
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TTelaSenha"), QString::fromUtf8(e.what()));
  }
}
