#pragma once
// Values the program once had built in and that are now settings of the
// installation, each with the same default as before (environment variables,
// so that they never sit in a file beside the program in the clear).
#include <QString>

// Password of the database administrator used when no configuration gives
// one (ORVALIS_SENHA_PADRAO_BANCO).
QString FSenhaPadraoBanco();
// Key of the credential scrambler of the configuration files
// (ORVALIS_CHAVE_CREDENCIAL); files scrambled under one key read only under it.
QString FChaveCredencial();
// File of the certificate authorities that SMTP servers' certificates are
// checked against (ORVALIS_SMTP_CA); empty: the system's store.
QString FArquivoCertificadosSmtp();
// File of the certificate authorities that the web services' certificates
// are checked against (ORVALIS_REST_CA); empty: the system's store.
QString FArquivoCertificadosRest();
// SMTP server of the default e-mail sender (ORVALIS_SMTP_PADRAO).
QString FServidorSmtpPadrao();
// Base address of the usage analytics (ORVALIS_DATA_ANALYTICS_URL); empty,
// the default, turns the analytics off: nothing is ever posted.
QString FUrlDataAnalytics();
// Bearer token of the usage analytics (ORVALIS_DATA_ANALYTICS_TOKEN); empty by default.
QString FTokenDataAnalytics();
// Base address of the reception service's note query
// (ORVALIS_RECEPCAO_NF_URL); its path ends in "/RecepcaoNF".
QString FUrlRecepcaoNF();
