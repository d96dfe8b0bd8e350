#pragma once
// What the customer history hands over to print or e-mail a fiscal
// document: the DANFE of an NF-e or NFC-e, and an NFS-e. The fiscal-document
// subsystem provides it through `definir`; while nothing is provided, the
// history offers neither the reprint nor the resend.
#include <QString>
#include <memory>

class TServicoDocumentosFiscais {
public:
  virtual ~TServicoDocumentosFiscais() = default;

  // The DANFE of an invoice of a branch: printed again (reprint) or e-mailed
  // again (resend).
  virtual void PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie,
                                    bool enviaEmail, bool imprime) = 0;
  virtual void PImprimeNFSe(const QString& filial, const QString& serie, const QString& numNF,
                            const QString& numeroNFSe) = 0;
  virtual void PEnviaEmailNFSe(const QString& filial, const QString& numeroNFSe, const QString& serie,
                               const QString& numNF) = 0;

  // The provider in use (none: nothing is offered); `definir` with none
  // withdraws it.
  static void definir(std::shared_ptr<TServicoDocumentosFiscais> servico);
  static TServicoDocumentosFiscais* atual();
};
