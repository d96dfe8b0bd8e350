/*
 * Reads and writes goals and the commissions salespeople earn on them, on a connection passed in
 * by the caller. Reads copy the rows of a query into plain lists, so nothing stays tied to the
 * cursor. Each write opens a TTransacao first and calls confirmar() last, so an exception on the
 * way leaves before the confirmation. A commission is identified by salesperson and number
 * together: the same number can exist for two salespeople, which is why the statements that change
 * or delete one filter by both.
 */
#include "sales/metas/UMetasBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "sales/USqlSales.h"
#include <cmath>

namespace metas {

namespace {

bool metasMesmoValor(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

// The connection is borrowed: the object keeps the pointer and does not delete it, so it must stay
// alive as long as this object is used.
TMetaBO::TMetaBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QList<QPair<int, double>> TMetaBO::FMetas()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select CodMeta, ValorMax From Meta Order By CodMeta"));
  q.Open();
  QList<QPair<int, double>> r;
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0).AsInteger(), q.Fields(1).AsFloat()});
  return r;
}

int TMetaBO::FProximoCodigo()
{
  // An empty text converts to 0, which makes the first code 1. The number is not reserved, so two
  // callers asking before either saves get the same one.
  return sales_sql::primeiroTexto(m_conexao, QStringLiteral("Select Max(CodMeta) As CodMeta From Meta")).toInt() + 1;
}

bool TMetaBO::FValorMax(int codigo, double& valor)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select ValorMax From Meta Where CodMeta = :CodMeta"));
  q.ParamByName(QStringLiteral("CodMeta")).setValue(codigo);
  q.Open();
  // On false the caller's `valor` is left as it was, so the result has to be tested before the
  // value is used.
  if (q.IsEmpty()) return false;
  valor = q.Fields(0).AsFloat();
  return true;
}

int TMetaBO::FMetaComValor(int codigo, double valor)
{
  // The 0 for "none" comes from converting an empty text. It cannot be confused with a goal as
  // long as codes start at 1, as FProximoCodigo numbers them.
  return sales_sql::primeiroTexto(m_conexao,
                                  QStringLiteral("Select CodMeta From Meta Where CodMeta <> :CodMeta And ValorMax = :ValorMax"),
                                  {{QStringLiteral("CodMeta"), codigo}, {QStringLiteral("ValorMax"), valor}})
    .toInt();
}

void TMetaBO::PGrava(bool inclusao, int codigo, double valor)
{
  TTransacao transacao(m_conexao);
  // Both statements name the same two parameters, so one map serves insert and update; only the
  // SQL text depends on `inclusao`.
  sales_sql::executa(m_conexao,
                     inclusao ? QStringLiteral("Insert Into Meta(CodMeta, ValorMax) Values(:CodMeta, :ValorMax)")
                              : QStringLiteral("Update Meta Set ValorMax = :ValorMax Where CodMeta = :CodMeta"),
                     {{QStringLiteral("CodMeta"), codigo}, {QStringLiteral("ValorMax"), valor}});
  transacao.confirmar();
}

void TMetaBO::PExclui(int codigo)
{
  TTransacao transacao(m_conexao);
  sales_sql::executa(m_conexao, QStringLiteral("delete From Meta Where CodMeta = :CodMeta"),
                     {{QStringLiteral("CodMeta"), codigo}});
  transacao.confirmar();
}

// ------------------------------------------------------------------ commissions

TComissaoMetaBO::TComissaoMetaBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QList<TComissao> TComissaoMetaBO::FComissoes(const QString& vendedor)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select CodigoComissao, CodVendedor, DataValidade, Padrao From MetaVendedor "
                          "Where CodVendedor = :CodVendedor Order By DataValidade"));
  q.ParamByName(QStringLiteral("CodVendedor")).setAsString(vendedor);
  q.Open();
  QList<TComissao> r;
  // Field 1 is the salesperson, already known to the caller, so it is skipped. A null date becomes
  // a null QDate, the form in which FComissaoDe, FIncluir and PAlterar expect "no month".
  for (; !q.Eof(); q.Next())
    r.append({q.Fields(0).AsInteger(), q.Fields(2).IsNull() ? QDate() : q.Fields(2).AsDateTime().date(),
              q.Fields(3).AsInteger() == 1});
  return r;
}

int TComissaoMetaBO::FComissaoDe(const QString& vendedor, const QDate& validade, int exceto)
{
  QString sql = QStringLiteral("Select CodigoComissao From MetaVendedor Where CodVendedor = :CodVendedor "
                               "And CodigoComissao <> :CodComissao");
  // Numbers given by FIncluir start at 1, so the default `exceto` of 0 excludes nothing. When
  // commission 3 is being edited, passing 3 keeps it from being reported as its own duplicate.
  QVariantMap p{{QStringLiteral("CodVendedor"), vendedor}, {QStringLiteral("CodComissao"), exceto}};
  if (validade.isValid()) {
    sql += QStringLiteral(" And DataValidade = :DataValidade");
    p.insert(QStringLiteral("DataValidade"), validade);
  } else {
    sql += QStringLiteral(" And Padrao = 1");
  }
  return sales_sql::primeiroTexto(m_conexao, sql, p).toInt();
}

QList<TMetaComissao> TComissaoMetaBO::FMetasDa(const QString& vendedor, int numero)
{
  TConsulta q(m_conexao);
  // The inner join is what drops rows whose goal no longer exists. If the list read here is handed
  // back to PAlterar, such rows are not in it and are deleted from METACOMISSAO by that save.
  q.setSQL(QStringLiteral("Select MC.CodMeta, M.ValorMax, MC.Comissao From MetaComissao MC "
                          "Join Meta M On M.CodMeta = MC.CodMeta "
                          "Where MC.CodigoComissao = :CodigoComissao And MC.CodVendedor = :CodVendedor "
                          "Order By MC.CodMeta"));
  q.ParamByName(QStringLiteral("CodigoComissao")).setValue(numero);
  q.ParamByName(QStringLiteral("CodVendedor")).setAsString(vendedor);
  q.Open();
  QList<TMetaComissao> r;
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0).AsInteger(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat()});
  return r;
}

int TComissaoMetaBO::FIncluir(const QString& vendedor, bool padrao, const QDate& validade,
                              const QList<TMetaComissao>& metas)
{
  TTransacao transacao(m_conexao);
  // Numbering restarts for each salesperson: with commissions 1, 2 and 5 stored the new one is 6,
  // and the first one is 1. The gaps at 3 and 4 are not filled.
  const int numero =
    sales_sql::primeiroTexto(m_conexao,
                             QStringLiteral("Select max(CodigoComissao) As CodigoComissao from MetaVendedor "
                                            "Where CodVendedor = :CodVendedor"),
                             {{QStringLiteral("CodVendedor"), vendedor}})
      .toInt() +
    1;
  QVariantMap p{{QStringLiteral("CodigoComissao"), numero},
                {QStringLiteral("CodVendedor"), vendedor},
                {QStringLiteral("Padrao"), padrao ? 1 : 0}};
  // Without a month the date column is left out of the insert, and its parameter out of the map,
  // so the map always matches the placeholders of the statement.
  if (validade.isValid()) {
    p.insert(QStringLiteral("DataValidade"), validade);
    sales_sql::executa(m_conexao,
                       QStringLiteral("Insert Into MetaVendedor(CodigoComissao, CodVendedor, Padrao, DataValidade) "
                                      "Values (:CodigoComissao, :CodVendedor, :Padrao, :DataValidade)"),
                       p);
  } else {
    sales_sql::executa(m_conexao,
                       QStringLiteral("Insert Into MetaVendedor(CodigoComissao, CodVendedor, Padrao) "
                                      "Values (:CodigoComissao, :CodVendedor, :Padrao)"),
                       p);
  }
  for (const TMetaComissao& m : metas)
    sales_sql::executa(m_conexao,
                       QStringLiteral("Insert Into MetaComissao(CodigoComissao, CodVendedor, CodMeta, Comissao) "
                                      "Values (:CodigoComissao, :CodVendedor, :CodMeta, :Comissao)"),
                       {{QStringLiteral("CodigoComissao"), numero},
                        {QStringLiteral("CodVendedor"), vendedor},
                        {QStringLiteral("CodMeta"), m.codMeta},
                        {QStringLiteral("Comissao"), m.comissao}});
  transacao.confirmar();
  return numero;
}

void TComissaoMetaBO::PAlterar(const QString& vendedor, int numero, bool padrao, const QDate& validade,
                               const QList<TMetaComissao>& metas)
{
  TTransacao transacao(m_conexao);
  const QVariantMap chave{{QStringLiteral("CodVendedor"), vendedor}, {QStringLiteral("CodigoComissao"), numero}};
  QVariantMap p = chave;
  p.insert(QStringLiteral("Padrao"), padrao ? 1 : 0);
  QString sql = QStringLiteral("Update MetaVendedor Set Padrao = :Padrao");
  // Three cases: a valid month is written; no month on a default commission clears the stored
  // date; no month on a commission that is not the default leaves the stored date untouched.
  if (validade.isValid()) {
    sql += QStringLiteral(", DataValidade = :DataValidade");
    p.insert(QStringLiteral("DataValidade"), validade);
  } else if (padrao) {
    sql += QStringLiteral(", DataValidade = null");
  }
  sql += QStringLiteral(" Where CodVendedor = :CodVendedor And CodigoComissao = :CodigoComissao");
  sales_sql::executa(m_conexao, sql, p);

  // Collects the listed goals as text between underscores, for the delete at the end. Goals 3 and
  // 12 give "_3_12_".
  QString gravadas = QStringLiteral("_");
  for (const TMetaComissao& m : metas) {
    QVariantMap pm = chave;
    pm.insert(QStringLiteral("CodMeta"), m.codMeta);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("Select Comissao From MetaComissao Where CodVendedor = :CodVendedor "
                            "And CodigoComissao = :CodigoComissao And CodMeta = :CodMeta"));
    // Binds exactly the keys of the map, so the percentage may be added to it only after this
    // loop: the Select has no parameter of that name.
    for (auto it = pm.cbegin(); it != pm.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
    q.Open();
    pm.insert(QStringLiteral("Comissao"), m.comissao);
    // A goal listed twice is inserted on the first pass and found on the second, which then
    // updates it if the percentage differs, instead of inserting the key again.
    if (q.IsEmpty())
      sales_sql::executa(m_conexao,
                         QStringLiteral("Insert Into MetaComissao(CodVendedor, CodigoComissao, CodMeta, Comissao) "
                                        "Values(:CodVendedor, :CodigoComissao, :CodMeta, :Comissao)"),
                         pm);
    else if (!metasMesmoValor(q.Fields(0).AsFloat(), m.comissao))
      sales_sql::executa(m_conexao,
                         QStringLiteral("Update MetaComissao Set Comissao = :Comissao Where CodigoComissao = "
                                        ":CodigoComissao And CodVendedor = :CodVendedor And CodMeta = :CodMeta"),
                         pm);
    gravadas += QString::number(m.codMeta) + u'_';
  }
  QVariantMap pd = chave;
  pd.insert(QStringLiteral("PMetas"), gravadas);
  // The underscores on both sides keep 1 from matching inside 12: "_1_" does not occur in
  // "_3_12_", so goal 1 is deleted, while "_12_" is found at position 3 and stays. An empty list
  // gives just "_", which matches no goal and removes them all from this commission.
  sales_sql::executa(m_conexao,
                     QStringLiteral("Delete From MetaComissao Where Position('_' || CodMeta || '_', CAST(:PMetas AS VARCHAR(8000))) = 0 "
                                    "And CodigoComissao = :CodigoComissao And CodVendedor = :CodVendedor"),
                     pd);
  transacao.confirmar();
}

void TComissaoMetaBO::PExcluir(const QString& vendedor, int numero)
{
  TTransacao transacao(m_conexao);
  const QVariantMap chave{{QStringLiteral("CodVendedor"), vendedor}, {QStringLiteral("CodigoComissao"), numero}};
  // Goals go before their header, so at no step does a goal row remain whose header is already
  // gone.
  sales_sql::executa(m_conexao,
                     QStringLiteral("Delete From MetaComissao Where CodVendedor = :CodVendedor And CodigoComissao = :CodigoComissao"),
                     chave);
  sales_sql::executa(m_conexao,
                     QStringLiteral("Delete From MetaVendedor Where CodVendedor = :CodVendedor And CodigoComissao = :CodigoComissao"),
                     chave);
  transacao.confirmar();
}

} // namespace metas
