/*
 * Looks up one address by screen key, testing first that the table exists, because a SELECT on a
 * missing table would fail instead of giving an empty result.
 */
#include "registers/master/UVideoTreinamento.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"

QString FUrlVideoTreinamento(TConexaoBanco* conexao, const QString& chave)
{
  if (!TFuncoesBD::FExisteTabela(conexao, QStringLiteral("VIDEOS_TREINAMENTO"))) return {};
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT URL_VIDEO FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = :NOME_FORM"));
  q.ParamByName(QStringLiteral("NOME_FORM")).setAsString(chave);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("URL_VIDEO")).AsString().trimmed();
}
