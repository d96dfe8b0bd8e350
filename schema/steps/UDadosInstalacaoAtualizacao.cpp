#include "schema/steps/UDadosInstalacaoAtualizacao.h"
#include "schema/steps/UEnderecosAtualizacao.h"

TResponsavelTecnico FResponsavelTecnicoInstalacao()
{
  return {FConfiguracaoAtualizacao(QStringLiteral("RESPTEC.CNPJ")),
          FConfiguracaoAtualizacao(QStringLiteral("RESPTEC.CONTATO")),
          FConfiguracaoAtualizacao(QStringLiteral("RESPTEC.EMAIL")),
          FConfiguracaoAtualizacao(QStringLiteral("RESPTEC.TELEFONE"))};
}

QString FTelefoneSuporteInstalacao() { return FConfiguracaoAtualizacao(QStringLiteral("SUPORTE.TELEFONE")); }

QString FLinkAcessoRemotoInstalacao() { return FConfiguracaoAtualizacao(QStringLiteral("SUPORTE.ACESSOREMOTO")); }
