#include "fiscal/sinc/URecepcaoNFAPIService.h"
#include "core/base/UExcecao.h"
#include "core/log/ULogArquivo.h"
#include "core/rest/URESTBO.h"
#include <QUrl>

namespace {

// The registry holds TDetalheErro while the program runs.
const TRegistroModelosRecepcao g_registroModelosRecepcao;

QString razaoStatusRecepcao(int status)
{
  switch (status) {
  case 202: return QStringLiteral("Accepted");
  case 203: return QStringLiteral("Non-Authoritative Information");
  case 204: return QStringLiteral("No Content");
  case 205: return QStringLiteral("Reset Content");
  case 206: return QStringLiteral("Partial Content");
  default: return {};
  }
}

} // namespace

TRecepcaoNFAPI::TRecepcaoNFAPI(const QString& urlBase) : m_urlBase(urlBase) { FPrepararHTTP(); }

QString TRecepcaoNFAPI::nomeMetodo(TMethod metodo)
{
  switch (metodo) {
  case TMethod::GET: return QStringLiteral("GET");
  case TMethod::POST: return QStringLiteral("POST");
  case TMethod::PUT: return QStringLiteral("PUT");
  case TMethod::DELETE: return QStringLiteral("DELETE");
  }
  return {};
}

bool TRecepcaoNFAPI::FPrepararHTTP()
{
  m_http = std::make_unique<TRESTRequestDTO>();
  m_http->TipoCorpo = 2;
  m_http->UserAgent = QStringLiteral("Orvalis");
  return true;
}

std::unique_ptr<TObjetoJson> TRecepcaoNFAPI::FExecutar(const QString& url, TMethod metodo,
                                                       const TClasseJson& classeResposta, const TObjetoJson* corpo)
{
  TLogArquivo* log = FLogArquivo();
  log->debug(this, QStringLiteral("Executando ") + nomeMetodo(metodo) + QStringLiteral(" em: ") + url);
  if (!m_http) FPrepararHTTP();
  TRESTRequestDTO& r = *m_http;
  const QUrl endereco(url);
  r.UrlBase = endereco.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
  r.Rota = endereco.path().isEmpty() ? QStringLiteral("/") : endereco.path();
  r.Parametros = endereco.query(QUrl::FullyEncoded);
  if (corpo) {
    // UTF-8 on the wire, declared in the content type: the XML goes unchanged.
    r.Corpo = TFuncoesJson::FObjetoParaJson(corpo, QStringLiteral("\t"));
    log->debug(this, QStringLiteral("Executando: [REQUEST]") + r.Corpo);
  }
  TRESTResponseDTO resposta;
  try {
    // DELETE is declared for completeness; nothing in the system sends one.
    if (metodo == TMethod::DELETE)
      throw EErro(QStringLiteral("O método ") + nomeMetodo(metodo) + QStringLiteral(" não é suportado."));
    r.TipoRequisicao = metodo == TMethod::GET ? 1 : metodo == TMethod::PUT ? 3 : 2;
    if (metodo == TMethod::GET) r.TipoCorpo = 0;
    resposta = TRESTBO::getInstancia()->request(r);
  } catch (const EErro& e) {
    log->erro(this, QStringLiteral("Exception : ") + e.mensagem());
    throw EErro(e.mensagem());
  }
  const int status = resposta.CodigoStatus;
  if (status < 200 || status > 299) {
    const QString codigo = QStringLiteral("Código: ") + QString::number(status) + QStringLiteral(" - ");
    log->erro(this, codigo + resposta.Corpo);
    throw EErro(codigo + FTrataErro(resposta.Corpo));
  }
  if (status != 200 && status != 201)
    throw EErro(QStringLiteral("Código HTTP: ") + QString::number(status) + QStringLiteral(" - ") +
                (QString::number(status) + QLatin1Char(' ') + razaoStatusRecepcao(status)).trimmed());
  log->debug(this, QStringLiteral("Executando [RESPONSE]: ") + resposta.Corpo);
  return FLerResposta(resposta.Corpo, classeResposta);
}

QString TRecepcaoNFAPI::FTrataErro(const QString& corpo)
{
  try {
    auto erro = comoModelo<TErroDetalhavel>(TFuncoesJson::FJsonParaObjeto(corpo, TErroDetalhavel::descricao()));
    return erro ? erro->mensagem() : QString();
  } catch (const EErro& e) {
    FLogArquivo()->debug(this, QStringLiteral("Trata ERRO: ") + e.mensagem());
    return corpo;
  }
}

std::unique_ptr<TObjetoJson> TRecepcaoNFAPI::FLerResposta(const QString& texto, const TClasseJson& classe)
{
  QString t = texto;
  t.replace(QStringLiteral("\"type\""), QStringLiteral("\"tipo\""));
  t.replace(QStringLiteral("\"message\""), QStringLiteral("\"mensagem\""));
  return TFuncoesJson::FJsonParaObjeto(t, classe);
}

bool TRecepcaoNFAPI::FEnviarNota(const TDadosNF& dados)
{
  try {
    FPrepararHTTP();
    FExecutar(m_urlBase + QStringLiteral("/v1/nota"), TMethod::POST, TDadosNFResponse::descricao(), &dados);
    return true;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível cadastrar o cliente:\r") + e.mensagem());
  }
}
