/*
 * Checks the connection object before the query is built on it, so a null pointer or another kind
 * of QObject raises EErro and no query exists.
 */
#include "core/bd/UQueryBdeDbExpress.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"

namespace {
TConexaoBanco* validar(QObject* conexao)
{
  if (!conexao) throw EErro(QStringLiteral("Objeto de conexão não informado"));
  auto* c = qobject_cast<TConexaoBanco*>(conexao);
  if (!c) throw EErro(QStringLiteral("Objeto de conexão inválido"));
  return c;
}
} // namespace

TQueryBdeDbExpress::TQueryBdeDbExpress(QObject* conexao) : m_consulta(validar(conexao)) {}

TQueryBdeDbExpress::~TQueryBdeDbExpress() = default;
