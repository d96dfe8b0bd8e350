#pragma once
// The HTTP(S) client behind every JSON web-service call (libcurl, the
// system's library): performs a request record and fills the response
// record; and the SHA-256 digest the web services ask for. One instance,
// created on first use from any thread; after that any thread may call it.
#include "core/rest/URESTDTO.h"

class TRESTBO {
public:
  static TRESTBO* getInstancia();

  // Performs the request. The token goes as the bearer of the request's
  // authorisation over HTTPS only; a plain HTTP request is sent without it.
  // An HTTP error status is no error (the caller reads it); a failure of the
  // transport (no connection, time out, TLS, an answer too large) raises
  // EErro naming the address without its query.
  TRESTResponseDTO request(const TRESTRequestDTO& requisicao) const;
  // The SHA-256 digest of the text's UTF-8 bytes, as lower-case hexadecimal digits.
  QString geraSHA256(const QString& texto) const;

  // Limits of every request, in milliseconds: to connect, and in all.
  static void setTempoLimite(int conexaoMs, int totalMs);
  static constexpr int kTempoConexaoPadraoMs = 10000;
  static constexpr int kTempoTotalPadraoMs = 30000;
  // The largest answer accepted.
  static constexpr qsizetype kTamanhoMaximoResposta = 16 * 1024 * 1024;

private:
  TRESTBO();
};

class TRESTFunctions {
public:
  TRESTFunctions() = delete;
  static QString geraSHA256(const QString& texto) { return TRESTBO::getInstancia()->geraSHA256(texto); }
};
