#pragma once
// Describes a REST request step by step; each setter returns the builder so
// that calls chain, and `construir` hands out an executor for a copy of it.
#include "core/rest/URESTDTO.h"
#include <memory>

class TRESTExecutor;

class TRESTBuilder {
public:
  TRESTBuilder() = default;

  // Texts are trimmed.
  TRESTBuilder& tipoRequisicao(quint8 codigo);
  TRESTBuilder& urlBase(const QString& texto);
  TRESTBuilder& rota(const QString& texto);
  TRESTBuilder& parametros(const QString& texto);
  TRESTBuilder& token(const QString& texto);
  // Body type JSON with the trimmed text.
  TRESTBuilder& corpoJSON(const QString& texto);
  TRESTBuilder& semCorpo();

  // A new executor (checked as TRESTExecutor says); the caller owns it.
  std::unique_ptr<TRESTExecutor> construir() const;
  const TRESTRequestDTO& requisicao() const { return m_requisicao; }

private:
  TRESTRequestDTO m_requisicao;
};
