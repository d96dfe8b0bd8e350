/*
 * Looks up one complement row by branch, number and series and returns it as a newly built object,
 * or null when no row matches. Both searches share the key condition and the helper that binds and
 * opens, and fill the object through the model's column map. They differ in the series: the NF-e
 * search binds it untouched, while the NFC-e search converts it to the stored form for the query
 * and back after loading.
 */
#include "commerce/invoices/UComplnfeDao.h"
#include "commerce/invoices/UComplnfce.h"
#include "commerce/invoices/UComplnfe.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoes.h"
#include "params/ULiteralSQL.h"
#include "params/UMapaModelo.h"

namespace {

// Binds the key and opens the statement.
void abreChave(TConsulta& q, const QString& numero, const QString& codEmpresa, const QString& valorNumero,
               const QString& serie)
{
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(numero).setAsString(valorNumero);
  q.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
  q.Open();
}

// The number's parameter is named after its column, so abreChave must be given the same column
// name or its value has no parameter to go to.
QString condicaoChave(const QString& tabela, const QString& numero)
{
  return tabela + ".CODEMPRESA = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + " AND " + tabela + "." + numero +
         " = " + FParametroTextoSQL(numero) + " AND " + tabela + ".SERIE = " + FParametroTextoSQL(QStringLiteral("SERIE"));
}

} // namespace

std::unique_ptr<TComplnfe> TComplnfeDao::BuscarPorChave(const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  TConsulta q(FConexao);
  q.setSQL("SELECT * FROM COMPLNFE WHERE " + condicaoChave(QStringLiteral("COMPLNFE"), QStringLiteral("NUMNF")));
  abreChave(q, QStringLiteral("NUMNF"), codEmpresa, numNf, serie);
  if (q.IsEmpty()) return nullptr;
  auto c = std::make_unique<TComplnfe>();
  mapa::carregar(q, *c, TComplnfe::mapa());
  return c;
}

std::unique_ptr<TComplnfce> TComplnfceDao::BuscarPorChave(const QString& codEmpresa, const QString& numNfce,
                                                         const QString& serie)
{
  // Built on the first call and reused by later ones. Each mapped column is asked for by name, so
  // a column missing from the table makes this query fail, where the SELECT * of the NF-e search
  // would still run.
  static const QString sql = [] {
    const TMapaModelo& m = TComplnfce::mapa();
    QStringList colunas;
    for (int i = 0; i < m.quantidade; ++i) colunas << QStringLiteral("COMPLNFCE.") + QString::fromLatin1(m[i].coluna);
    return "SELECT " + colunas.join(QStringLiteral(", ")) + " FROM COMPLNFCE WHERE 1=1 AND " +
           condicaoChave(QStringLiteral("COMPLNFCE"), QStringLiteral("NUMNFCE"));
  }();
  TConsulta q(FConexao);
  q.setSQL(sql);
  abreChave(q, QStringLiteral("NUMNFCE"), codEmpresa, numNfce, TFuncoes::FConverteSerie(serie, true, false));
  if (q.IsEmpty()) return nullptr;
  auto c = std::make_unique<TComplnfce>();
  mapa::carregar(q, *c, TComplnfce::mapa());
  c->SetSerie(TFuncoes::FConverteSerie(c->GetSerie(), false, false));
  return c;
}
