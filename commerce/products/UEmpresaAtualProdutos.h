#pragma once
// The branch whose products a search sees when products are owned by
// branches: the branch the user works in (login or company switch), or the
// logged branch when none was chosen.
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"

namespace produtos {

inline QString empresaAtual()
{
  const QString atual = EmpresaAtual.trimmed();
  if (!atual.isEmpty() || !TSessao::get()->existeFilialLogada()) return atual;
  return TSessao::get()->getFilialLogada()->GetCodempresa();
}

} // namespace produtos
