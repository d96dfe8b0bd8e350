/*
 * Feeds bytes to an OpenSSL digest context and returns the raw digest. Texts are encoded and files
 * opened first, then handed to the buffer or stream routine; both of these create their own
 * context, update it and finalise it once.
 */
#include "core/funcoes/UMD5.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {

// The digest context; cleared and freed after the final step.
class ContextoMD5 {
public:
  ContextoMD5() : m_ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
  {
    // A throw here still frees an allocated context, because m_ctx is fully built before the body
    // runs.
    if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1)
      throw EErro(QStringLiteral("Não foi possível iniciar o cálculo do MD5."));
  }
  void atualiza(const char* dados, qint64 tamanho)
  {
    if (tamanho > 0) EVP_DigestUpdate(m_ctx.get(), dados, size_t(tamanho));
  }
  QByteArray finaliza()
  {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(m_ctx.get(), md, &n);
    // Copies the n bytes written (16 for MD5) out of the local array.
    return QByteArray(reinterpret_cast<const char*>(md), int(n));
  }

private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_ctx;
};

} // namespace

QByteArray FMD5Buffer(const char* dados, qint64 tamanho)
{
  ContextoMD5 ctx;
  ctx.atualiza(dados, tamanho);
  return ctx.finaliza();
}

QByteArray FMD5Buffer(const QByteArray& dados) { return FMD5Buffer(dados.constData(), dados.size()); }

QByteArray FMD5Texto(const QString& texto) { return FMD5Buffer(win1252::codificar(texto)); }

QByteArray FMD5Fluxo(QIODevice& fluxo)
{
  const qint64 posicao = fluxo.pos();
  ContextoMD5 ctx;
  fluxo.seek(0);
  const qint64 tamanho = fluxo.size();
  qint64 lidos = 0;
  char bloco[4096];
  while (lidos < tamanho) {
    // Only the n bytes obtained are digested: 10000 bytes can arrive as 4096, 4096 and 1808.
    const qint64 n = fluxo.read(bloco, sizeof bloco);
    if (n <= 0) break;
    ctx.atualiza(bloco, n);
    lidos += n;
  }
  fluxo.seek(posicao);
  return ctx.finaliza();
}

QByteArray FMD5Arquivo(const QString& caminho)
{
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw EErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\". %2").arg(caminho, arquivo.errorString()));
  return FMD5Fluxo(arquivo);
}

// Each byte keeps its leading zero, so 0x0A gives "0A".
QString FMD5Hexadecimal(const QByteArray& digest) { return QString::fromLatin1(digest.toHex().toUpper()); }
