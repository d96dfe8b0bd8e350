#pragma once
// The NFS-e reprint and resend of the customer history: the NFS-e printed or
// e-mailed again through the print data module and the NFS-e e-mail. The
// DANFE of an NF-e goes on to the provider that was in place before, when
// there was one.
#include "core/fiscal/UServicoDocumentosFiscais.h"

class TServicoNFSe : public TServicoDocumentosFiscais {
public:
  explicit TServicoNFSe(std::shared_ptr<TServicoDocumentosFiscais> danfe = nullptr) : m_danfe(std::move(danfe)) {}

  void PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie, bool enviaEmail,
                            bool imprime) override;
  void PImprimeNFSe(const QString& filial, const QString& serie, const QString& numNF,
                    const QString& numeroNFSe) override;
  void PEnviaEmailNFSe(const QString& filial, const QString& numeroNFSe, const QString& serie,
                       const QString& numNF) override;

private:
  std::shared_ptr<TServicoDocumentosFiscais> m_danfe;
};

// Provides the service to the customer history (with the DANFE provider given, if any).
void PRegistraServicoNFSe(std::shared_ptr<TServicoDocumentosFiscais> danfe = nullptr);
