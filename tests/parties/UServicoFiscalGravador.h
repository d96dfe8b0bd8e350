/*
 * Each override turns its arguments into one line of text and appends it to a shared list, so a
 * test can compare calls and their order without printing or sending anything.
 */
#pragma once
// A stand-in of the fiscal-document service that records what the customer
// history hands over to print or e-mail.
#include "core/fiscal/UServicoDocumentosFiscais.h"

#include <QStringList>

class TServicoFiscalGravador : public TServicoDocumentosFiscais {
public:
  QStringList chamadas;
  void PGeraDanfeEnviaEmail(const QString& filial, const QString& numNF, const QString& serie, bool enviaEmail,
                            bool imprime) override
  {
    // The flags share the last position: 01, 123, 1 with both set gives "DANFE 01 123 1
    // emailimprime"; with neither, the text ends in a space.
    chamadas << QStringLiteral("DANFE %1 %2 %3 %4%5")
                  .arg(filial, numNF, serie, enviaEmail ? QStringLiteral("email") : QString(),
                       imprime ? QStringLiteral("imprime") : QString());
  }
  void PImprimeNFSe(const QString& filial, const QString& serie, const QString& numNF, const QString& numeroNFSe) override
  {
    chamadas << QStringLiteral("NFSE imprime %1 %2 %3 %4").arg(filial, serie, numNF, numeroNFSe);
  }
  void PEnviaEmailNFSe(const QString& filial, const QString& numeroNFSe, const QString& serie, const QString& numNF) override
  {
    // Here the NFS-e number comes second, not last as in the print entry.
    chamadas << QStringLiteral("NFSE email %1 %2 %3 %4").arg(filial, numeroNFSe, serie, numNF);
  }
};
