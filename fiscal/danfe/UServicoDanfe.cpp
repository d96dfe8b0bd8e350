/*
 * Routes DANFE reprints and resends through the shared NF-e send window, and answers both NFS-e
 * requests with a notice. PRegistrarServicoDanfe must run before other code asks for the document
 * service or sends an EPEC through these callbacks.
 */
#include "UServicoDanfe.h"
#include "UFEnviarNFE.h"
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"
#include "core/mensagens/UMessageUtil.h"

void TServicoDanfe::PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie,
                                         bool enviaEmail, bool imprime)
{
  // The instance is shared, so branch, number and series are set anew before the DANFE is
  // requested, and the error text is read after it.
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

void PRegistrarServicoDanfe()
{
  TServicoDocumentosFiscais::definir(std::make_shared<TServicoDanfe>());
  // An EPEC sent outside a send of the window hands each NF-e to the send
  // window, which is created when there is none, and its outcome too.
  TServicosEnvioSVC s = TEnviarNFEContigenciaSVC::servicos();
  // Three callbacks are replaced in the services read back; the others go in again as they were.
  s.setNumNF = [](const QString& numNf) { TfEnviarNFE::instancia()->SetNumNF(numNf); };
  s.setSerie = [](const QString& serie) { TfEnviarNFE::instancia()->SetSerie(serie); };
  s.atualizaStatus = [](const QString& letra) { TfEnviarNFE::instancia()->SetStatus(letra); };
  TEnviarNFEContigenciaSVC::PDefineServicos(std::move(s));
}
