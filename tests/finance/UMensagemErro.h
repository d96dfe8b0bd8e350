#pragma once
// The message of the error a call raises, for tests without a database.
#include "core/base/UExcecao.h"
#include <QString>
#include <functional>

namespace teste {
inline QString mensagemErro(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}
} // namespace teste
