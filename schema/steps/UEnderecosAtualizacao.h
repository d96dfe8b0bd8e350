#pragma once
// Addresses the newer update steps write into the database: the hosts of the
// public fiscal web services, the customer-relations e-mail and the base of
// the training-video links. Each is a setting of the installation with a
// default: the environment variable ORVALIS_ATUALIZACAO_<KEY> (the key
// upper-cased, dots and dashes as "_") replaces the default value.
#include <QString>

// The value of the setting; a key without a value raises EErro.
QString FEnderecoAtualizacao(const QString& chave);
// The host of the key (https unless the setting gives its own http base)
// followed by the path; a result that is no http or https address raises EErro.
QString FUrlHttpsAtualizacao(const QString& chaveHost, const QString& caminho);
// Whether the text is an http or https address with a host.
bool FLinkWebValido(const QString& url);
// The training-video link of a screen (the setting "VIDEOS.BASE" followed by
// the screen name in lower case).
QString FLinkVideoTreinamento(const QString& nomeForm);
