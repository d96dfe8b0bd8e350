/*
 * Loads an RSA key and its certificate from a PKCS#12 file through OpenSSL and serves them as DER
 * for the signature's KeyInfo, as PEM for the TLS client and through a signing operation. The
 * constructor does the checking, so the other methods use m_chave and m_certificado without
 * testing them, while m_cadeia may be null. The object owns all three until its destructor.
 */
#include "UCertificadoA1.h"
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <QFile>
#include <stdexcept>

namespace {

QByteArray assinadorConteudoBio(BIO* b)
{
  char* dados = nullptr;
  const long n = BIO_get_mem_data(b, &dados);
  return QByteArray(dados, int(n));
}

} // namespace

TCertificadoA1::TCertificadoA1(const QString& arquivo, const QByteArray& senha)
{
  QFile f(arquivo);
  if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
    throw std::runtime_error("Certificado digital não encontrado");
  const QByteArray conteudo = f.readAll();
  // d2i_PKCS12 advances the pointer it is given, hence a separate p over conteudo.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(conteudo.constData());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, conteudo.size());
  if (!p12) throw std::runtime_error("Certificado digital inválido (PKCS#12 ilegível)");
  const QByteArray senhaZ = senha + '\0';
  const int ok = PKCS12_parse(p12, senhaZ.constData(), &m_chave, &m_certificado, &m_cadeia);
  PKCS12_free(p12);
  // Drops this thread's queued OpenSSL errors so that a later TLS call does not report a stale
  // one.
  ERR_clear_error();
  if (!ok) throw std::runtime_error("Senha do certificado digital inválida");
  if (!m_chave || !m_certificado) throw std::runtime_error("Certificado digital sem chave privada");
  if (EVP_PKEY_get_base_id(m_chave) != EVP_PKEY_RSA)
    throw std::runtime_error("Certificado digital sem chave RSA");
}

TCertificadoA1::~TCertificadoA1()
{
  EVP_PKEY_free(m_chave);
  X509_free(m_certificado);
  sk_X509_pop_free(m_cadeia, X509_free);
}

QByteArray TCertificadoA1::certificadoDer() const
{
  // With a null der the library allocates the buffer, which has to be released with OPENSSL_free;
  // a negative length gives an empty array.
  unsigned char* der = nullptr;
  const int n = i2d_X509(m_certificado, &der);
  QByteArray r(reinterpret_cast<const char*>(der), n > 0 ? n : 0);
  OPENSSL_free(der);
  return r;
}

QByteArray TCertificadoA1::certificadoPem() const
{
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, m_certificado);
  // The holder's certificate comes first and the chain after it, the order TLS expects.
  for (int i = 0; m_cadeia && i < sk_X509_num(m_cadeia); ++i) PEM_write_bio_X509(b, sk_X509_value(m_cadeia, i));
  QByteArray r = assinadorConteudoBio(b);
  BIO_free(b);
  return r;
}

// The returned array is an ordinary copy that the caller must wipe, as TAssinadorSegredo does.
QByteArray TCertificadoA1::chavePem() const
{
  BIO* b = BIO_new(BIO_s_secmem());
  PEM_write_bio_PrivateKey(b, m_chave, nullptr, nullptr, 0, nullptr, nullptr);
  QByteArray r = assinadorConteudoBio(b);
  BIO_free_all(b);
  return r;
}

QByteArray TCertificadoA1::assinarSha1(const QByteArray& dados) const
{
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t tamanho = 0;
  QByteArray r;
  // The first EVP_DigestSign has no output buffer and only reports the largest size; the second
  // signs and sets the true length. A 2048-bit key gives 256 bytes.
  if (EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, m_chave) == 1 &&
      EVP_DigestSign(ctx, nullptr, &tamanho, reinterpret_cast<const unsigned char*>(dados.constData()),
                     size_t(dados.size())) == 1) {
    r.resize(qsizetype(tamanho));
    if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(r.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size())) != 1)
      r.clear();
    else
      r.resize(qsizetype(tamanho));
  }
  EVP_MD_CTX_free(ctx);
  if (r.isEmpty()) throw std::runtime_error("Falha ao assinar com o certificado digital");
  return r;
}
