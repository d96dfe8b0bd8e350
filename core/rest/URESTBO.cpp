/*
 * Performs HTTP and HTTPS requests through libcurl and computes SHA-256 digests. A request is
 * checked before its curl handle is created, then turned into options and a header list, and the
 * answer's bytes gather in a TRecebido through a callback. Handle and header list are freed before
 * a transport error is thrown or the response is filled. Only the two time limits are shared
 * between calls; the rest of a request is local to it, so requests may overlap on several threads.
 */
#include "core/rest/URESTBO.h"
#include "core/base/UConfiguracoes.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QByteArray>
#include <QUrl>
#include <atomic>
#include <curl/curl.h>
#include <openssl/evp.h>

namespace {

// Atomic because setTempoLimite may run while requests on other threads read them; a request takes
// both values while setting its options, so a transfer already running keeps its old limits.
std::atomic<int> tempoConexaoMs{TRESTBO::kTempoConexaoPadraoMs};
std::atomic<int> tempoTotalMs{TRESTBO::kTempoTotalPadraoMs};

struct TRecebido {
  QByteArray corpo;
  QByteArray tipoConteudo;
  bool excedeu = false;
};

size_t recebeCorpo(char* dados, size_t tamanho, size_t quantidade, void* destino)
{
  auto* r = static_cast<TRecebido*>(destino);
  const size_t n = tamanho * quantidade;
  // Checked before appending, so the body never passes 16777216 bytes: with 16777000 held, a chunk
  // of 216 still fits and one of 217 is refused. libcurl takes a count other than the chunk's size
  // as a failed write.
  if (r->corpo.size() + qsizetype(n) > TRESTBO::kTamanhoMaximoResposta) {
    r->excedeu = true;
    return 0; // aborts the transfer
  }
  r->corpo.append(dados, qsizetype(n));
  return n;
}

// The address of the request: base URL, route and query text.
QString endereco(const TRESTRequestDTO& r, bool comParametros)
{
  QString base = r.UrlBase;
  // One slash is dropped when both sides bring one, so a base ending in "/" and the route
  // "/rotina" meet in a single slash; none is added when both lack it.
  if (base.endsWith(QLatin1Char('/')) && r.Rota.startsWith(QLatin1Char('/'))) base.chop(1);
  QString url = base + r.Rota;
  if (comParametros && !r.Parametros.isEmpty()) url += QLatin1Char('?') + r.Parametros;
  return url;
}

} // namespace

TRESTBO::TRESTBO() { curl_global_init(CURL_GLOBAL_DEFAULT); }

TRESTBO* TRESTBO::getInstancia()
{
  static TRESTBO instancia; // thread-safe creation
  return &instancia;
}

void TRESTBO::setTempoLimite(int conexaoMs, int totalMs)
{
  tempoConexaoMs = conexaoMs;
  tempoTotalMs = totalMs;
}

TRESTResponseDTO TRESTBO::request(const TRESTRequestDTO& requisicao) const
{
  const QString semParametros = endereco(requisicao, false);
  const auto falha = [&](const QString& motivo) {
    return EErro(QStringLiteral("Falha na requisição REST a ") + semParametros + QStringLiteral(": ") + motivo);
  };
  if (requisicao.TipoRequisicao < 1 || requisicao.TipoRequisicao > 3)
    throw falha(QStringLiteral("tipo da requisição não suportado (") + QString::number(requisicao.TipoRequisicao) +
                QStringLiteral(")."));
  // A line break inside a value would end that header and make the remaining text count as another
  // one.
  if (requisicao.Token.contains(QLatin1Char('\r')) || requisicao.Token.contains(QLatin1Char('\n')) ||
      requisicao.UserAgent.contains(QLatin1Char('\r')) || requisicao.UserAgent.contains(QLatin1Char('\n')))
    throw falha(QStringLiteral("cabeçalho inválido (quebra de linha no token ou no agente)."));
  const auto quebra = [](const QString& t) { return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')); };
  for (const auto& c : requisicao.Cabecalhos)
    if (quebra(c.first) || quebra(c.second) || c.first.contains(QLatin1Char(':')))
      throw falha(QStringLiteral("cabeçalho inválido (") + c.first + QStringLiteral(")."));
  if (quebra(requisicao.TipoConteudo)) throw falha(QStringLiteral("tipo de conteúdo inválido."));
  const QUrl url(endereco(requisicao, true), QUrl::TolerantMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) || url.host().isEmpty())
    throw falha(QStringLiteral("endereço inválido."));

  CURL* curl = curl_easy_init();
  if (!curl) throw falha(QStringLiteral("não foi possível iniciar o cliente HTTP."));
  curl_slist* cabecalhos = nullptr;
  TRecebido recebido;
  char erro[CURL_ERROR_SIZE] = {0};
  const QByteArray urlBytes = url.toEncoded();
  const QByteArray agente = requisicao.UserAgent.toUtf8();
  const QByteArray corpo = requisicao.Corpo.toUtf8();
  const QByteArray autoridades = QFile::encodeName(FArquivoCertificadosRest());
  const auto cabecalho = [&](const QByteArray& linha) { cabecalhos = curl_slist_append(cabecalhos, linha.constData()); };

  curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: the caller receives, say, status 302 itself, and
  // TRESTExecutor::possuiErro does not count it as an error.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(tempoConexaoMs.load()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(tempoTotalMs.load()));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agente.constData());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recebeCorpo);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &recebido);
  // Certificate and host name always verified.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!autoridades.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, autoridades.constData());
  cabecalho(requisicao.TipoCorpo == 3 ? QByteArray("Accept: */*") : QByteArray("Accept: application/json"));
  for (const auto& c : requisicao.Cabecalhos) cabecalho(c.first.toUtf8() + ": " + c.second.toUtf8());
  // The token travels only encrypted: over plain HTTP the request goes without it.
  if (!requisicao.Token.isEmpty() && esquema == QLatin1String("https"))
    cabecalho("Authorization: Bearer " + requisicao.Token.toUtf8());
  if (requisicao.TipoRequisicao == 2 || requisicao.TipoRequisicao == 3) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The POST option stays in force so that the body is sent; only the method name in the request
    // changes.
    if (requisicao.TipoRequisicao == 3) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // libcurl keeps only the pointer here, so `corpo` must live until the transfer has ended. The
    // size is counted in UTF-8 bytes, not characters: "ação" has 4 characters and 6 bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(corpo.size()));
    if (requisicao.TipoCorpo == 2) cabecalho("Content-Type: application/json; charset=utf-8");
    if (requisicao.TipoCorpo == 3) cabecalho("Content-Type: " + requisicao.TipoConteudo.toUtf8());
    cabecalho("Expect:");
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  char* tipoConteudo = nullptr;
  // Both are read before the cleanup, because the handle owns the content type text. The copy is
  // put in lower case so that the later search finds "Application/JSON" too.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &tipoConteudo);
  if (tipoConteudo) recebido.tipoConteudo = QByteArray(tipoConteudo).toLower();
  curl_slist_free_all(cabecalhos);
  curl_easy_cleanup(curl);

  // Tested before `rc`, since the deliberate abort also arrives there as a failed transfer and
  // would get a less exact message.
  if (recebido.excedeu) throw falha(QStringLiteral("a resposta excede o tamanho máximo aceito."));
  if (rc != CURLE_OK) {
    const QString motivo = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(rc));
    throw falha(rc == CURLE_OPERATION_TIMEDOUT ? QStringLiteral("tempo esgotado (") + motivo + QStringLiteral(").")
                                               : motivo);
  }
  TRESTResponseDTO resposta;
  resposta.CodigoStatus = qint32(status);
  // "application/problem+json" gives 2; "text/html" or a missing content type gives 0.
  resposta.TipoCorpo = recebido.tipoConteudo.contains("json") ? 2 : 0;
  resposta.Corpo = QString::fromUtf8(recebido.corpo);
  return resposta;
}

QString TRESTBO::geraSHA256(const QString& texto) const
{
  const QByteArray dados = texto.toUtf8();
  unsigned char resumo[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  // The 32 bytes of the digest become 64 digits; an empty text is valid and gives the digest of
  // zero bytes.
  if (EVP_Digest(dados.constData(), size_t(dados.size()), resumo, &tamanho, EVP_sha256(), nullptr) != 1)
    throw EErro(QStringLiteral("Não foi possível calcular o SHA-256."));
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(resumo), int(tamanho)).toHex());
}
