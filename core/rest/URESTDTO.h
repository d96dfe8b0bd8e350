#pragma once
// The records a REST call exchanges: the request described by TRESTBuilder
// and the response filled by TRESTBO.
#include <QList>
#include <QPair>
#include <QString>

// Request types: 1 a request without a body (GET), 2 a request with a body
// (POST), 3 the same with the method PUT. Body types: 0 none, 2 JSON, 3 the content type given in
// TipoConteudo (an XML envelope, say).
struct TRESTRequestDTO {
  quint8 TipoRequisicao = 0;
  quint8 TipoCorpo = 0;
  QString UrlBase;
  QString Rota = QStringLiteral("/");
  QString Parametros; // the query text, without "?"
  QString Token;      // sent as the bearer of the request's authorisation
  QString UserAgent = QStringLiteral("curl");
  QString Corpo;
  QString TipoConteudo;                       // body type 3
  QList<QPair<QString, QString>> Cabecalhos;  // further request headers (name, value)
};

struct TRESTResponseDTO {
  qint32 CodigoStatus = 0;
  quint8 TipoCorpo = 0; // 2: JSON (the answer's content type says so)
  QString Corpo;
};
