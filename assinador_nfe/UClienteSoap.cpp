/*
 * Wraps a request in a SOAP envelope, posts it with libcurl and picks the answer's element out of
 * the reply. FChamarServicoSoap checks the address, sets up one handle, performs the transfer and
 * releases the handle before it judges the outcome. Transport errors are reported first, then the
 * HTTP status, and only a 2xx body reaches assinadorConteudoResultado. The request body, header
 * list, key and reply buffer have to live until the transfer ends, because curl holds pointers to
 * them.
 */
#include "UClienteSoap.h"
#include "UDocumentoXml.h"
#include <curl/curl.h>
#include <openssl/crypto.h>
#include <stdexcept>

namespace {

// Called by curl for each piece received. Returning a count other than tamanho * n makes curl stop
// with a write error, so the 0 above 64 MiB ends the transfer.
size_t assinadorRecebe(char* dados, size_t tamanho, size_t n, void* destino)
{
  auto* corpo = static_cast<QByteArray*>(destino);
  // Answers of these services are small; a runaway server is cut off.
  if (corpo->size() + qsizetype(tamanho * n) > 64 * 1024 * 1024) return 0;
  corpo->append(dados, qsizetype(tamanho * n));
  return tamanho * n;
}

// Wipes the unencrypted key copy when the call ends, whatever the outcome.
struct TAssinadorSegredo {
  // Needs to stay the only owner of the bytes: data() on a shared QByteArray detaches, and the
  // wipe would then clear a fresh copy.
  QByteArray dados;
  ~TAssinadorSegredo()
  {
    if (!dados.isEmpty()) OPENSSL_cleanse(dados.data(), size_t(dados.size()));
  }
};

// The request is inserted unescaped, so it must be well-formed UTF-8 without an XML declaration,
// which is allowed only at the start of a document.
QByteArray assinadorEnvelope(const QByteArray& nsServico, const QByteArray& requisicao)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
         "<nfeDadosMsg xmlns=\"" + nsServico + "\">" + requisicao +
         "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

QByteArray assinadorConteudoResultado(const QByteArray& resposta)
{
  TDocumentoXml doc = FLerDocumentoXml(resposta, QStringLiteral("resposta do servidor"));
  QList<xmlNode*> resultados;
  PElementosPorNome(xmlDocGetRootElement(doc.get()), "nfeResultMsg", resultados);
  if (resultados.isEmpty()) {
    QList<xmlNode*> falhas;
    // Without a result the reason is sought in a Text element, where SOAP 1.2 puts a fault's
    // explanation; the first one found is appended to the message.
    PElementosPorNome(xmlDocGetRootElement(doc.get()), "Text", falhas);
    QString motivo;
    if (!falhas.isEmpty()) {
      xmlChar* t = xmlNodeGetContent(falhas.first());
      motivo = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
      xmlFree(t);
    }
    throw std::runtime_error(
        (QStringLiteral("Resposta do servidor sem nfeResultMsg") + (motivo.isEmpty() ? QString() : ": " + motivo))
            .toStdString());
  }
  // Skips white space and other non-element nodes before the answer.
  for (xmlNode* n = resultados.first()->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) return FTextoElemento(doc.get(), n);
  throw std::runtime_error("Resposta do servidor com nfeResultMsg vazio");
}

} // namespace

QByteArray FChamarServicoSoap(const QString& url, const QByteArray& nsServico, const QByteArray& requisicao,
                              const TCertificadoA1& certificado, const TConfiguracaoAssinador& config)
{
  // A static local, so the initialisation runs once per process and its result is kept for later
  // calls.
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!iniciado) throw std::runtime_error("Falha ao iniciar a biblioteca de comunicação");
  if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    throw std::runtime_error(QStringLiteral("URL do serviço inválida (somente https): %1").arg(url).toStdString());

  CURL* c = curl_easy_init();
  if (!c) throw std::runtime_error("Falha ao iniciar a biblioteca de comunicação");
  const QByteArray urlBytes = url.toUtf8();
  const QByteArray corpo = assinadorEnvelope(nsServico, requisicao);
  const QByteArray certificadoPem = certificado.certificadoPem();
  TAssinadorSegredo chave{certificado.chavePem()};
  QByteArray resposta;
  char erro[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
  const QByteArray tipo = "Content-Type: application/soap+xml; charset=utf-8";
  curl_slist* cabecalhos = curl_slist_append(nullptr, tipo.constData());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, assinadorRecebe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A redirect is not followed: a 302 comes back as the status and ends in the HTTP code error
  // below.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Bounded waits: connecting, and the whole exchange.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMin(config.tempoLimiteSegundos, 30)));
  // Includes the connection time: a limit of 60 allows 30 seconds to connect and 60 in all, a
  // limit of 10 allows 10 for both. Curl takes 0 as no limit; FLerConfiguracaoAssinador yields 1
  // to 600.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(config.tempoLimiteSegundos));
  // The server is always verified.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray arquivoCA = config.arquivoCA.toLocal8Bit();
  if (!arquivoCA.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, arquivoCA.constData());
  // The client certificate and its key from memory, never from a file.
  curl_blob blobCertificado{const_cast<char*>(certificadoPem.constData()), size_t(certificadoPem.size()),
                            CURL_BLOB_COPY};
  // Not copied by curl, so the bytes it is given are the ones TAssinadorSegredo wipes; chave must
  // outlive the transfer.
  curl_blob blobChave{chave.dados.data(), size_t(chave.dados.size()), CURL_BLOB_NOCOPY};
  curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
  curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blobCertificado);
  curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
  curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &blobChave);
  const QByteArray proxy = config.proxyURL.toUtf8();
  // When none is configured, curl may still take a proxy from its environment variables.
  if (!proxy.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    if (!config.proxyUsuario.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, config.proxyUsuario.constData());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, config.proxySenha.constData());
    }
  }

  const CURLcode r = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(cabecalhos);
  curl_easy_cleanup(c);

  if (r != CURLE_OK) {
    // The buffer stays empty for some errors; the generic text of the code is used then.
    QString motivo = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(r));
    if (r == CURLE_OPERATION_TIMEDOUT) motivo = QStringLiteral("Tempo esgotado aguardando o servidor (%1)").arg(motivo);
    else if (r == CURLE_PEER_FAILED_VERIFICATION || r == CURLE_SSL_CACERT_BADFILE)
      motivo = QStringLiteral("Certificado do servidor não é confiável (%1)").arg(motivo);
    throw std::runtime_error(QStringLiteral("Falha na comunicação com %1: %2").arg(url, motivo).toStdString());
  }
  if (status < 200 || status > 299)
    throw std::runtime_error(QStringLiteral("O servidor respondeu com o código HTTP %1").arg(status).toStdString());
  return assinadorConteudoResultado(resposta);
}
