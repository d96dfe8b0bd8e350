/*
 * Reads each setting from its environment variable at every call, with no cache. An empty variable
 * counts as unset, which gives the built-in default or, for settings without one, an empty text.
 */
#include "core/base/UConfiguracoes.h"
#include "core/base/UPastaPrograma.h"

QString FSenhaPadraoBanco()
{
  const QString v = FVariavelAmbiente("ORVALIS_SENHA_PADRAO_BANCO");
  return v.isEmpty() ? QStringLiteral("quillrest") : v;
}

QString FChaveCredencial()
{
  const QString v = FVariavelAmbiente("ORVALIS_CHAVE_CREDENCIAL");
  return v.isEmpty() ? QStringLiteral("QUIVOR") : v;
}

QString FArquivoCertificadosSmtp() { return FVariavelAmbiente("ORVALIS_SMTP_CA"); }

QString FArquivoCertificadosRest() { return FVariavelAmbiente("ORVALIS_REST_CA"); }

QString FServidorSmtpPadrao()
{
  const QString v = FVariavelAmbiente("ORVALIS_SMTP_PADRAO");
  return v.isEmpty() ? QStringLiteral("smtp.gmail.com") : v;
}

QString FUrlDataAnalytics() { return FVariavelAmbiente("ORVALIS_DATA_ANALYTICS_URL").trimmed(); }

QString FTokenDataAnalytics() { return FVariavelAmbiente("ORVALIS_DATA_ANALYTICS_TOKEN").trimmed(); }

QString FUrlRecepcaoNF()
{
  // Trimmed before the test, so a variable holding only spaces also gives the default address.
  const QString url = FVariavelAmbiente("ORVALIS_RECEPCAO_NF_URL").trimmed();
  return url.isEmpty() ? QStringLiteral("http://localhost:8080/RecepcaoNF") : url;
}
