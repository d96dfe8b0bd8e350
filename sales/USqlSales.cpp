#include "sales/USqlSales.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

namespace sales_sql {

namespace {
void ligaParametros(TConsulta& q, const QVariantMap& parametros)
{
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
}
} // namespace

void executa(TConexaoBanco* conexao, const QString& sql, const QVariantMap& parametros)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  ligaParametros(q, parametros);
  q.ExecSQL();
}

QString primeiroTexto(TConexaoBanco* conexao, const QString& sql, const QVariantMap& parametros)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  ligaParametros(q, parametros);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

bool chaveDuplicada(const EBancoDados& e)
{
  return e.sqlCode() == -803 || e.codigoGds() == 335544665L || e.codigoGds() == 335544349L;
}

} // namespace sales_sql
