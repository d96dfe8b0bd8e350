#pragma once
// The benefit-code settings of the states as the branch register reads and
// stores them, on the shared connection.
#include "registers/fiscal/UCodigobeneficio_config.h"

class TCodigoBeneficioController {
public:
  static TCodigoBeneficioController* get();

  // The rows matching the condition (see TCodigobeneficio_configDAO::Listar);
  // none when no row matches. A failure becomes "Falha ao retornar
  // configurações do código de benefício. Motivo: \r" + its message.
  std::unique_ptr<TColCodigobeneficio_config> getConfiguracoes(const QString& condicao,
                                                               const TValoresParametros& valores = {});
  // The rows of one state.
  std::unique_ptr<TColCodigobeneficio_config> getConfiguracoesUF(const QString& uf);

  // Replaces the stored rows of the same state and code by the given ones, in
  // one transaction; an empty or missing list changes nothing. A failure rolls
  // everything back and becomes "Falha ao gravar configurações do código de
  // benefício. Motivo: \r" + its message.
  bool gravaConfiguracoes(const TColCodigobeneficio_config* lista);

private:
  TCodigoBeneficioController() = default;
};
