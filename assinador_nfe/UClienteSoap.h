#pragma once
// One SOAP 1.2 call to a web service over HTTPS with the A1 certificate as
// TLS client certificate. The server's certificate is always verified (the
// system's store, or the CA file of the settings); the exchange is bounded by
// the settings' time limit.
#include "UCertificadoA1.h"
#include "UConfiguracaoAssinador.h"
#include <QByteArray>
#include <QString>

// The request element goes inside nfeDadosMsg of the namespace `nsServico`;
// the answer is the first element inside nfeResultMsg, as text. Raises
// std::runtime_error with a Portuguese reason on any failure.
QByteArray FChamarServicoSoap(const QString& url, const QByteArray& nsServico, const QByteArray& requisicao,
                              const TCertificadoA1& certificado, const TConfiguracaoAssinador& config);
