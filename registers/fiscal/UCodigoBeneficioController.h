#pragma once
// The benefit-code settings of the states as the branch register reads and
// stores them, on the shared connection.
#include "registers/fiscal/UCodigobeneficio_config.h"

class TConexaoBanco;

class TCodigoBeneficioController {
public:
  static TCodigoBeneficioController* get();

  // The rows matching the condition (see TCodigobeneficio_configDAO::Listar);
  // none when no row matches. A failure becomes "Falha ao retornar
  // configurações do código de benefício. Motivo: \r" + its message. On the
  // given connection when there is one (a caller's running transaction).
  std::unique_ptr<TColCodigobeneficio_config> getConfiguracoes(const QString& condicao,
                                                               const TValoresParametros& valores = {},
                                                               TConexaoBanco* conexao = nullptr);
  // The rows of one state.
  std::unique_ptr<TColCodigobeneficio_config> getConfiguracoesUF(const QString& uf);

  // Replaces the stored rows of the same state and code by the given ones, in
  // one transaction; an empty or missing list changes nothing. A failure rolls
  // everything back and becomes "Falha ao gravar configurações do código de
  // benefício. Motivo: \r" + its message.
  // Given a connection, the rows are written inside the transaction that its
  // caller holds there, which is neither started nor ended here: a failure
  // leaves the caller to roll back all it wrote with them.
  bool gravaConfiguracoes(const TColCodigobeneficio_config* lista, TConexaoBanco* conexao = nullptr);

private:
  TCodigoBeneficioController() = default;
};
