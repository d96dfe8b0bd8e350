#pragma once
// One REST request: checked when created, performed by `executar` through
// TRESTBO, its response kept for reading.
#include "core/rest/URESTDTO.h"

class TRESTExecutor {
public:
  // Throws EErro "URL base da requisição não foi informada.", "Rota da
  // requisição não foi informado." or "Tipo da requisição não foi
  // informado.", checked in that order.
  explicit TRESTExecutor(const TRESTRequestDTO& requisicao);

  // Performs the request and keeps the response (the status is not checked).
  void executar();
  bool executado() const { return m_executado; }

  // Throw EErro when the request was never performed.
  qint32 getCodigoResposta() const;
  QString getCorpoResposta() const;
  quint8 getTipoCorpoResposta() const;
  // Status below 200 or above 399.
  bool possuiErro() const;

  const TRESTRequestDTO& requisicao() const { return m_requisicao; }

private:
  TRESTRequestDTO m_requisicao;
  TRESTResponseDTO m_resposta;
  bool m_executado = false;
};
