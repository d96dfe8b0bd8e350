/*
 * Collects a request record through chained setters without checking it; missing fields come to
 * light only when `construir` passes the record to TRESTExecutor, whose constructor throws.
 */
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"

TRESTBuilder& TRESTBuilder::tipoRequisicao(quint8 codigo)
{
  m_requisicao.TipoRequisicao = codigo;
  return *this;
}

TRESTBuilder& TRESTBuilder::urlBase(const QString& texto)
{
  m_requisicao.UrlBase = texto.trimmed();
  return *this;
}

TRESTBuilder& TRESTBuilder::rota(const QString& texto)
{
  m_requisicao.Rota = texto.trimmed();
  return *this;
}

TRESTBuilder& TRESTBuilder::parametros(const QString& texto)
{
  m_requisicao.Parametros = texto.trimmed();
  return *this;
}

TRESTBuilder& TRESTBuilder::token(const QString& texto)
{
  m_requisicao.Token = texto.trimmed();
  return *this;
}

// Type and text are set together, so the last call of corpoJSON or semCorpo decides; a text of
// blanks still leaves type 2, with an empty body.
TRESTBuilder& TRESTBuilder::corpoJSON(const QString& texto)
{
  m_requisicao.TipoCorpo = 2;
  m_requisicao.Corpo = texto.trimmed();
  return *this;
}

TRESTBuilder& TRESTBuilder::semCorpo()
{
  m_requisicao.TipoCorpo = 0;
  m_requisicao.Corpo.clear();
  return *this;
}

std::unique_ptr<TRESTExecutor> TRESTBuilder::construir() const { return std::make_unique<TRESTExecutor>(m_requisicao); }
