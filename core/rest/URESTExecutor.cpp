/*
 * Checks a request record on construction, sends it through the single TRESTBO and answers
 * questions about the stored response. `executar` must succeed once before the response can be
 * read; until then the getters throw.
 */
#include "core/rest/URESTExecutor.h"
#include "core/base/UExcecao.h"
#include "core/rest/URESTBO.h"

TRESTExecutor::TRESTExecutor(const TRESTRequestDTO& requisicao) : m_requisicao(requisicao)
{
  if (m_requisicao.UrlBase.isEmpty()) throw EErro(QStringLiteral("URL base da requisição não foi informada."));
  if (m_requisicao.Rota.isEmpty()) throw EErro(QStringLiteral("Rota da requisição não foi informado."));
  if (m_requisicao.TipoRequisicao == 0) throw EErro(QStringLiteral("Tipo da requisição não foi informado."));
}

void TRESTExecutor::executar()
{
  // If the request throws, nothing is stored: after a first failure the getters still refuse,
  // while a failed repeat keeps the earlier response readable.
  m_resposta = TRESTBO::getInstancia()->request(m_requisicao);
  m_executado = true;
}

qint32 TRESTExecutor::getCodigoResposta() const
{
  if (!m_executado)
    throw EErro(QStringLiteral("Erro ao requisitar código da resposta REST: a requisição não foi executada."));
  return m_resposta.CodigoStatus;
}

QString TRESTExecutor::getCorpoResposta() const
{
  if (!m_executado)
    throw EErro(QStringLiteral("Erro ao requisitar corpo da resposta REST: a requisição não foi executada."));
  return m_resposta.Corpo;
}

quint8 TRESTExecutor::getTipoCorpoResposta() const
{
  if (!m_executado)
    throw EErro(QStringLiteral("Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada."));
  return m_resposta.TipoCorpo;
}

bool TRESTExecutor::possuiErro() const
{
  // Going through the getter makes this throw too before the request has run. Status 399 is no
  // error; 199 and 400 are.
  const qint32 codigo = getCodigoResposta();
  return codigo < 200 || codigo > 399;
}
