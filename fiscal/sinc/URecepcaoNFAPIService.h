#pragma once
// The JSON-over-HTTPS client through which the synchronisation thread posts
// one fiscal document to the reception service. Each request goes out on a
// fresh request record over the program's HTTP client (certificates
// verified, time limits set); HTTP failures become texts built from the
// service's error body, and every step goes to the program's text log.
#include "fiscal/sinc/URecepcaoNFAPIModels.h"
#include "core/rest/URESTDTO.h"
#include <memory>

enum class TMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

class TRecepcaoNFAPI {
public:
  explicit TRecepcaoNFAPI(const QString& urlBase);

  // A new request record: JSON sent and accepted, no credentials, no extra headers.
  bool FPrepararHTTP();
  // One request; raises "Código: <status> - <message of the error body>" on
  // an error status, "Código HTTP: <status> - <status line>" on a 2xx other
  // than 200 and 201, the transport's message on any other failure.
  std::unique_ptr<TObjetoJson> FExecutar(const QString& url, TMethod metodo, const TClasseJson& classeResposta,
                                         const TObjetoJson* corpo);
  // The mensagem of an error body; the body itself when it cannot be mapped.
  QString FTrataErro(const QString& corpo);
  // The answer mapped into a new instance of the class ("type" and "message"
  // read as tipo and mensagem); never empty.
  std::unique_ptr<TObjetoJson> FLerResposta(const QString& texto, const TClasseJson& classe);
  // Posts one document to <base>/v1/nota; any failure is raised as
  // "Não foi possível cadastrar o cliente:\r" + its message.
  bool FEnviarNota(const TDadosNF& dados);

  static QString nomeMetodo(TMethod metodo);

private:
  QString m_urlBase;
  std::unique_ptr<TRESTRequestDTO> m_http;
};
