#pragma once
// Enveloped XML signature of NF-e and event documents: every element of the
// given local name (infNFe, infEvento...) gets a Signature placed right after
// it, referencing it by "#" + its Id, canonicalised with C14N 1.0, digested
// with SHA-1 and signed with RSA-SHA1, carrying the X509 certificate.
#include "UCertificadoA1.h"
#include <QByteArray>

// Returns the signed document as UTF-8 text. Raises std::runtime_error with
// a Portuguese reason (no element of that name, element without Id...).
QByteArray FAssinarXml(const QByteArray& documento, const QString& origem, const QByteArray& elemento,
                       const TCertificadoA1& certificado);
