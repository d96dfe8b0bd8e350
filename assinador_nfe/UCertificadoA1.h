#pragma once
// An A1 certificate: a PKCS#12 file holding the private key and the
// certificate, opened with its password. The key never leaves memory; the PEM
// blobs handed to the TLS client are wiped when the object goes.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <QByteArray>
#include <QString>

class TCertificadoA1 {
public:
  // Raises std::runtime_error "Certificado digital não encontrado" when the
  // file is missing and "Senha do certificado digital inválida" when the
  // password does not open it. The password itself is never part of a message.
  TCertificadoA1(const QString& arquivo, const QByteArray& senha);
  ~TCertificadoA1();
  TCertificadoA1(const TCertificadoA1&) = delete;
  TCertificadoA1& operator=(const TCertificadoA1&) = delete;

  EVP_PKEY* chave() const { return m_chave; }
  X509* certificado() const { return m_certificado; }
  QByteArray certificadoDer() const;
  QByteArray certificadoPem() const;
  QByteArray chavePem() const; // unencrypted, in memory only
  // RSA-SHA1 signature of the data.
  QByteArray assinarSha1(const QByteArray& dados) const;

private:
  EVP_PKEY* m_chave = nullptr;
  X509* m_certificado = nullptr;
  STACK_OF(X509)* m_cadeia = nullptr;
};
