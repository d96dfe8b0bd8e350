#pragma once
// The customer history's reprint and resend of an NF-e's DANFE, through the
// NF-e send window. `PRegistrarServicoDanfe` puts it in place at start-up.
#include "core/fiscal/UServicoDocumentosFiscais.h"

class TServicoDanfe : public TServicoDocumentosFiscais {
public:
  // Reprint (e-mail off, print on) or resend (e-mail on, print off), one
  // copy with preview; a failure is shown to the user.
  void PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie, bool enviaEmail,
                            bool imprime) override;
  // The NFS-e has no printing here yet: the user is told so.
  void PImprimeNFSe(const QString& filial, const QString& serie, const QString& numNF,
                    const QString& numeroNFSe) override;
  void PEnviaEmailNFSe(const QString& filial, const QString& numeroNFSe, const QString& serie,
                       const QString& numNF) override;
};

void PRegistrarServicoDanfe();
