#include "core/fiscal/UServicoDocumentosFiscais.h"

namespace {
std::shared_ptr<TServicoDocumentosFiscais>& servicoDocumentosFiscais()
{
  static std::shared_ptr<TServicoDocumentosFiscais> servico;
  return servico;
}
} // namespace

void TServicoDocumentosFiscais::definir(std::shared_ptr<TServicoDocumentosFiscais> servico)
{
  servicoDocumentosFiscais() = std::move(servico);
}

TServicoDocumentosFiscais* TServicoDocumentosFiscais::atual() { return servicoDocumentosFiscais().get(); }
