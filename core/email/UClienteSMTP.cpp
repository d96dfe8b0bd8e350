#include "core/email/UClienteSMTP.h"
#include "core/base/UConfiguracoes.h"
#include "core/email/UMensagemEmail.h"
#include <curl/curl.h>
#include <cstring>
#include <mutex>

namespace {
struct TLeitura {
  QByteArray dados;
  qsizetype posicao = 0;
};

size_t leDados(char* destino, size_t tamanho, size_t itens, void* usuario)
{
  auto* l = static_cast<TLeitura*>(usuario);
  const size_t n = std::min<size_t>(tamanho * itens, size_t(l->dados.size() - l->posicao));
  std::memcpy(destino, l->dados.constData() + l->posicao, n);
  l->posicao += qsizetype(n);
  return n;
}

bool falhaDeConexao(CURLcode c)
{
  switch (c) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_CONNECT:
  case CURLE_OPERATION_TIMEDOUT:
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_USE_SSL_FAILED:
  case CURLE_LOGIN_DENIED:
  case CURLE_AUTH_ERROR:
  case CURLE_URL_MALFORMAT:
  case CURLE_UNSUPPORTED_PROTOCOL:
  case CURLE_GOT_NOTHING:
  case CURLE_WEIRD_SERVER_REPLY: return true;
  default: return false;
  }
}

void iniciaCurl()
{
  static std::once_flag feito;
  std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

void TClienteSMTP::PEnvia(const TMensagemEmail& mensagem) const
{
  // An address with a line break would send commands of its own to the
  // server: refused before anything is sent.
  try {
    mensagem.PConfereEnderecos();
  } catch (const EErro& e) {
    throw EEmail(e.mensagem(), false);
  }
  iniciaCurl();
  TLeitura leitura{mensagem.FMontaMensagem()};
  CURL* curl = curl_easy_init();
  if (!curl) throw EEmail(QStringLiteral("Não foi possível iniciar o cliente SMTP."), true);
  struct curl_slist* destinos = nullptr;
  char erro[CURL_ERROR_SIZE] = {0};

  const bool implicito = tlsImplicito;
  const QByteArray url = (implicito ? "smtps://" : "smtp://") + host.trimmed().toUtf8() + ":" +
                         QByteArray::number(porta > 0 ? porta : 25);
  const bool comLogin = !usuario.isEmpty();
  const QByteArray de = "<" + mensagem.remetente.trimmed().toUtf8() + ">";
  for (const auto& d : mensagem.destinatarios)
    destinos = curl_slist_append(destinos, ("<" + d.endereco.trimmed().toUtf8() + ">").constData());
  const QByteArray u = usuario.toUtf8(), s = senha.toUtf8();
  const QByteArray autoridades = FArquivoCertificadosSmtp().toUtf8();

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(tempoConexaoMs));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(qMax(1, tempoLeituraMs / 1000)));
  // TLS before any login, certificate and host name always verified.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(implicito || tls || comLogin ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!autoridades.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, autoridades.constData());
  if (comLogin) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, u.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, s.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinos);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, leDados);
  curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));

  const CURLcode r = destinos ? curl_easy_perform(curl) : CURLE_SEND_ERROR;
  if (!destinos) std::strncpy(erro, "nenhum destinatário informado", CURL_ERROR_SIZE - 1);
  curl_slist_free_all(destinos);
  curl_easy_cleanup(curl);
  if (r != CURLE_OK) {
    QString texto = QString::fromUtf8(curl_easy_strerror(r));
    const QString detalhe = QString::fromUtf8(erro).trimmed();
    if (!detalhe.isEmpty() && detalhe != texto) texto += QStringLiteral(" (") + detalhe + ")";
    throw EEmail(texto, falhaDeConexao(r));
  }
}
