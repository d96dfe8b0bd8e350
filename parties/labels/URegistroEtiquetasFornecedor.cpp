#include "parties/labels/URegistroEtiquetasFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UEtiquetasTextoFornecedor.h"
#include "reporting/textprint/UPrintFast.h"

void PRegistraGanchosEtiquetaFornecedor()
{
  TGanchosEtiquetaFornecedor g = TFFiltroFo::ganchosEtiqueta();
  g.ImprimeTexto = [](const QList<TEtiquetaFornecedor>& etiquetas, bool preview) {
    TPrintFast motor;
    motor.SetPreview(preview);
    try {
      TEtiquetasTextoFornecedor::FImprime(TConexoesPrograma::get()->CnOrvalis(), &motor, etiquetas);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  };
  TFFiltroFo::setGanchosEtiqueta(g);
}
