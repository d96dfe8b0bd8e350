/*
 * Each lookup asks the catalogue first, so a reference this database lacks answers false instead
 * of failing in the SELECT; the list search runs them in order and stops at the first hit.
 */
#include "registers/usocadastro/UUsoCadastro.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"

bool TUsoCadastro::FExisteReferencia(TConexaoBanco* conexao, const TReferenciaCadastro& referencia,
                                     const QString& valor)
{
  if (!TFuncoesBD::FExisteTabela(conexao, referencia.tabela) ||
      !TFuncoesBD::FExisteCampo(conexao, referencia.tabela, referencia.coluna))
    return false;
  // Table and column names are this program's own constants; the value travels as a parameter.
  TConsulta q(conexao);
  q.setSQL("SELECT FIRST 1 1 FROM " + referencia.tabela + " WHERE " + referencia.coluna + " = :VALOR");
  q.ParamByName(QStringLiteral("VALOR")).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

const TReferenciaCadastro* TUsoCadastro::FPrimeiraReferencia(TConexaoBanco* conexao,
                                                             const QList<TReferenciaCadastro>& referencias,
                                                             const QString& valor)
{
  // The loop variable is a reference, so the returned pointer points into the caller's list and
  // lasts only as long as that list stays unchanged.
  for (const TReferenciaCadastro& r : referencias)
    if (FExisteReferencia(conexao, r, valor)) return &r;
  return nullptr;
}
