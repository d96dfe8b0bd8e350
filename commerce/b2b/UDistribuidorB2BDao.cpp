/*
 * Each reader builds its statement in a local query, binds the values by name, opens it and copies
 * the rows into new objects that the caller owns. Nothing found is answered with null rather than
 * an empty object or list, and the callers rely on that difference. The objects stay usable after
 * the query is gone.
 */
#include "commerce/b2b/UDistribuidorB2BDao.h"
#include "commerce/b2b/UDistribuidorB2B.h"
#include "core/bd/UConsulta.h"
#include "params/ULiteralSQL.h"

std::unique_ptr<TDistribuidorb2b> TDistribuidorb2bDao::Buscar(const QString& codfornec, const QString& codempresa)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("Select * From Distribuidorb2b "));
  // The returned text has to contain the parameter CODFORNEC, because the value is bound under
  // that name right after.
  q.SQL().Add(" WHERE CODFORNEC = " + FParametroTextoSQL(QStringLiteral("CODFORNEC")) + " ");
  q.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codfornec);
  if (!codempresa.isEmpty()) {
    q.SQL().Add(" AND CODEMPRESA = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + " ");
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codempresa);
  }
  q.Open();
  if (q.IsEmpty()) return nullptr;
  // Reads from the query's current row, so it serves only while the query is open on it.
  const auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
  auto d = std::make_unique<TDistribuidorb2b>();
  d->Codigodistribuidor = q.FieldByName(QStringLiteral("CODIGODISTRIBUIDOR")).AsInteger();
  d->NomeDistribuidor = texto("NOMEDISTRIBUIDOR");
  d->Tipodistribuidor = q.FieldByName(QStringLiteral("TIPODISTRIBUIDOR")).AsInteger();
  d->Codfornec = texto("CODFORNEC");
  d->Codempresa = texto("CODEMPRESA");
  d->Urlwebservice = texto("URLWEBSERVICE");
  d->Emailparceiro = texto("EMAILPARCEIRO");
  return d;
}

std::unique_ptr<TColPrazosb2b> TPrazosb2bDao::ListarPorDistribuidor(int codigodistribuidor)
{
  TConsulta q(FConexao);
  // The inner join drops a term whose CODPRAZO is missing from CONDPAG. The alias is read back
  // below in capitals, as Firebird folds unquoted names.
  q.SQL().Add(QStringLiteral(" Select Prazosb2b.*, CondPag.Descricao as DescPrazoOrvalis From Prazosb2b "
                             " inner Join CondPag On CondPag.CodPrazo = PrazosB2B.Codprazo "));
  // The column has no table prefix, so it must exist in only one of the two joined tables.
  q.SQL().Add(QStringLiteral(" WHERE CODIGODISTRIBUIDOR = :CODIGODISTRIBUIDOR"));
  q.ParamByName(QStringLiteral("CODIGODISTRIBUIDOR")).setAsInteger(codigodistribuidor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColPrazosb2b>();
  for (; !q.Eof(); q.Next()) {
    auto p = std::make_shared<TPrazosb2b>();
    p->Codigodistribuidor = q.FieldByName(QStringLiteral("CODIGODISTRIBUIDOR")).AsInteger();
    p->Codigoprazob2b = q.FieldByName(QStringLiteral("CODIGOPRAZOB2B")).AsInteger();
    p->Descprazob2b = q.FieldByName(QStringLiteral("DESCPRAZOB2B")).AsString();
    p->Codprazo = q.FieldByName(QStringLiteral("CODPRAZO")).AsString();
    p->DescPrazoOrvalis = q.FieldByName(QStringLiteral("DESCPRAZOORVALIS")).AsString();
    lista->Add(std::move(p));
  }
  return lista;
}

std::unique_ptr<TColDadosintegracaob2b> TDadosintegracaob2bDao::Listar(const QString& filtro,
                                                                       const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("Select Dadosintegracaob2b.CodigoDistribuidor, Dadosintegracaob2b.Chave, "
                             "Dadosintegracaob2b.Valor From Dadosintegracaob2b"));
  // The condition is joined in as it stands, without its own WHERE; when empty, the rows of every
  // distributor are read.
  if (!filtro.isEmpty()) q.SQL().Add(" WHERE " + filtro);
  // Each name in the list must appear as a parameter in the condition: "CODIGODISTRIBUIDOR =
  // :CODIGODISTRIBUIDOR" goes with one pair of that name.
  for (const auto& v : valores) q.ParamByName(v.first).setValue(v.second);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDadosintegracaob2b>();
  for (; !q.Eof(); q.Next()) {
    auto d = std::make_shared<TDadosintegracaob2b>();
    d->CodigoDistribuidor = q.FieldByName(QStringLiteral("CODIGODISTRIBUIDOR")).AsInteger();
    d->Chave = q.FieldByName(QStringLiteral("CHAVE")).AsString();
    d->Valor = q.FieldByName(QStringLiteral("VALOR")).AsString();
    lista->Add(std::move(d));
  }
  return lista;
}
