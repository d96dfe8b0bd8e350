#include "schema/steps/UDadosInstalacaoAtualizacao.h"
#include "core/base/UPastaPrograma.h"

namespace {
QString instalacao_valor(const char* variavel, const QString& padrao)
{
  const QString v = FVariavelAmbiente(variavel).trimmed();
  return v.isEmpty() ? padrao : v;
}
} // namespace

TResponsavelTecnico FResponsavelTecnicoInstalacao()
{
  return {instalacao_valor("ORVALIS_RESPTEC_CNPJ", QStringLiteral("05532145000120")),
          instalacao_valor("ORVALIS_RESPTEC_CONTATO", QStringLiteral("Suporte Técnico")),
          instalacao_valor("ORVALIS_RESPTEC_EMAIL", QStringLiteral("nfe@zivinformatica.com.br")),
          instalacao_valor("ORVALIS_RESPTEC_TELEFONE", QStringLiteral("3432570700"))};
}

QString FTelefoneSuporteInstalacao() { return instalacao_valor("ORVALIS_TELEFONE_SUPORTE", QStringLiteral("3432570700")); }

QString FLinkAcessoRemotoInstalacao()
{
  return instalacao_valor("ORVALIS_LINK_ACESSO_REMOTO",
                          QStringLiteral("https://secure.logmeinrescue.com/Customer/Download.aspx"));
}
