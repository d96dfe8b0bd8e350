#pragma once
// Raises an error again with a new message, keeping its class (the callers
// that tell database errors from conversion errors still can).
#include "core/base/UExcecao.h"

[[noreturn]] inline void PRelancaComMensagem(const EErro& erro, const QString& mensagem)
{
  if (const auto* bd = dynamic_cast<const EBancoDados*>(&erro)) throw EBancoDados(mensagem, bd->codigoGds(), bd->sqlCode());
  if (dynamic_cast<const EConversao*>(&erro)) throw EConversao(mensagem);
  throw EErro(mensagem);
}
