#pragma once
// Settings of the installation that update steps write into the database:
// the hosts of the public fiscal web services and of the maker's services,
// the customer-relations e-mail, the base of the training-video links, the
// technical responsible and the support contacts. Each has a default (some
// none): the environment variable ORVALIS_ATUALIZACAO_<KEY> (the key
// upper-cased, dots and dashes as "_") replaces it. None is ever shown or
// logged by the steps.
#include <QString>

// The value of the setting; empty when neither the installation nor the
// defaults give one.
QString FConfiguracaoAtualizacao(const QString& chave);
// The value of the setting; a key without a value raises EErro.
QString FEnderecoAtualizacao(const QString& chave);
// The value of the setting, `padrao` when neither the environment nor the
// map gives one (for hosts whose defaults live in a step's own table).
QString FEnderecoAtualizacaoOu(const QString& chave, const QString& padrao);
// The host of the key (https unless the setting gives its own http base)
// followed by the path; a result that is no http or https address raises EErro.
QString FUrlHttpsAtualizacao(const QString& chaveHost, const QString& caminho);
// Whether the text is an http or https address with a host.
bool FLinkWebValido(const QString& url);
// The training-video link of a screen (the setting "VIDEOS.BASE" followed by
// the screen name in lower case).
QString FLinkVideoTreinamento(const QString& nomeForm);
