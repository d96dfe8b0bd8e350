/*
 * Serves the customer history by passing each request on: the DANFE to the provider held in
 * m_danfe, the NFS-e to a print or e-mail object created for that one call on the main connection.
 * An EErro raised on the NFS-e paths ends here as an error message; other exception types go on to
 * the caller.
 */
#include "fiscal/nfse/UServicoNFSe.h"
#include "fiscal/nfse/UClassTransmiteNFSe.h"
#include "fiscal/nfse/UDmImprimeNFSe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/mensagens/UMessageUtil.h"

void TServicoNFSe::PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie,
                                        bool enviaEmail, bool imprime)
{
  if (m_danfe) m_danfe->PGeraDanfeEnviaEmail(filial, numNF, serie, enviaEmail, imprime);
  else TMessageUtil::FInformacao(QStringLiteral("Impressão do DANFE não disponível."));
}

void TServicoNFSe::PImprimeNFSe(const QString& filial, const QString& serie, const QString& numNF,
                                const QString& numeroNFSe)
{
  try {
    // The batch goes empty. The argument order differs from this method's own, and as all are
    // QString a swap would still compile.
    TDmImprimeNFSe(TConexoesPrograma::get()->CnOrvalis()).PImprimirNFSe(filial, {}, numeroNFSe, numNF, serie);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TServicoNFSe::PEnviaEmailNFSe(const QString& filial, const QString& numeroNFSe, const QString& serie,
                                   const QString& numNF)
{
  try {
    TClassTransmiteNFSe(TConexoesPrograma::get()->CnOrvalis(), filial).PEnviarEmailNFSe({}, numeroNFSe, numNF, serie);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void PRegistraServicoNFSe(std::shared_ptr<TServicoDocumentosFiscais> danfe)
{
  TServicoDocumentosFiscais::definir(std::make_shared<TServicoNFSe>(std::move(danfe)));
}
