/*
 * Finds the next codes of the report catalogue and loads its user functions, each call running its
 * own query on the given connection. The code functions only read the current maximum; they
 * reserve nothing.
 */
#include "reporting/reporttool/UCatalogoRelatorios.h"

#include "bd/UConsulta.h"

#include <algorithm>

namespace ExprRelatorio {

namespace {
int ctr_maiorCodigo(TConexaoBanco* conexao, const QString& sql)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  q.Open();
  // An aggregate over an empty table yields one row holding null, which counts as 0 and makes the
  // first code 1.
  return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}
} // namespace

int ProximoCodigoQuery(TConexaoBanco* conexao)
{
  return ctr_maiorCodigo(conexao, QStringLiteral("select max(CodQuery) from GRel_Query")) + 1;
}

int ProximoCodigoAgrup(TConexaoBanco* conexao)
{
  // An empty table gives max(5000, 0 + 1) = 5000; a largest code of 5012 gives 5013.
  return std::max(kPrimeiroCodigoAgrup,
                  ctr_maiorCodigo(conexao, QStringLiteral("select max(CodAgrup) from GRel_Agrup")) + 1);
}

int ProximoCodigoLayout(TConexaoBanco* conexao)
{
  return ctr_maiorCodigo(conexao, QStringLiteral("select max(CodLayout) from GRel_Layouts")) + 1;
}

TFuncoesRelatorio CarregaFuncoesRelatorio(TConexaoBanco* conexao)
{
  TFuncoesRelatorio r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("select NomeFuncao, TipoParam, Formula from GRel_Funcoes"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    QString nome = q.FieldByName(QStringLiteral("NOMEFUNCAO")).AsString();
    while (nome.endsWith(QLatin1Char(' '))) nome.chop(1);
    // The type loses blanks on both sides, while the formula is kept exactly as stored.
    r.insert(nome, {q.FieldByName(QStringLiteral("TIPOPARAM")).AsString().trimmed(),
                    q.FieldByName(QStringLiteral("FORMULA")).AsString()});
  }
  return r;
}

} // namespace ExprRelatorio
