/*
 * Appends a new user to the owning list and returns a borrowed pointer.
 */
#include "registers/alertafiscal/UAlertaFiscal.h"

TUsuarioalertafiscal* TColUsuarioalertafiscal::Add(const QString& usuario)
{
  auto novo = std::make_unique<TUsuarioalertafiscal>();
  novo->SetUsuario(usuario);
  m_itens.push_back(std::move(novo));
  return m_itens.back().get();
}
