#include "UServicoDanfe.h"
#include "UFEnviarNFE.h"
#include "core/mensagens/UMessageUtil.h"

void TServicoDanfe::PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie,
                                         bool enviaEmail, bool imprime)
{
  TfEnviarNFE* f = TfEnviarNFE::instancia();
  f->SetFilial(filial);
  f->SetNumNF(numNF);
  f->SetSerie(serie);
  f->FGeraDanfeEnviaEmail(enviaEmail, imprime, false, 1);
  if (!f->FErroDanfe().isEmpty())
    TMessageUtil::FErro(f->FErroDanfe());
}

void TServicoDanfe::PImprimeNFSe(const QString&, const QString&, const QString&, const QString&)
{
  TMessageUtil::FAlerta(QStringLiteral("A impressão da NFS-e não está disponível nesta versão."));
}

void TServicoDanfe::PEnviaEmailNFSe(const QString&, const QString&, const QString&, const QString&)
{
  TMessageUtil::FAlerta(QStringLiteral("O envio da NFS-e por e-mail não está disponível nesta versão."));
}

void PRegistrarServicoDanfe() { TServicoDocumentosFiscais::definir(std::make_shared<TServicoDanfe>()); }
