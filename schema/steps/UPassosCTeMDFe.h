#pragma once
// The steps that complete the transport-document (CT-e) and cargo-manifest
// (MDF-e) tables the data dictionary creates: identity generators and
// triggers, indices, the foreign keys of the CT-e details (left out under the
// offline-integration flag), the translations of the services' errors, the
// authorities' service addresses of layout 3.00 and the schema-file lists.
// Hosts come from one settings map (FHostsServicosCTeMDFe).
#include <QMap>
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoCTe;           // "ATUALIZANDO CTE"
extern const QString kPassoMDFe;          // "ATUALIZANDO MDFE"
extern const QString kPassoMDFeSincrono;  // "ATUALIZANDO MDFE SINCRONO"

// The hosts of the services, by key: "<code>.P" / "<code>.H" the production
// and homologation hosts of a CT-e authority (numeric state code),
// "<code>.QRP" / "<code>.QRH" the base addresses (scheme and host) of its
// QR-code page, "MDFE.P" / "MDFE.H" the national MDF-e authoriser and
// "MDFE.PORTAL" the base address of the MDF-e portal.
const QMap<QString, QString>& FHostsServicosCTeMDFe();

// The 27 state codes of the MDF-e service rows, in the order written.
const QStringList& FUfsMDFe();

void PAtualizaCTe(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaMDFe(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The synchronous reception service of every state; run by a later step
// while its own name is pending. A failure is reported and passed on.
void PAtualizaMDFeSincrono(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
