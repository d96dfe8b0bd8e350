/*
 * Composes the SQL text of the customer history's figures on orders, quotations, delays, protests
 * and cheques, without touching the database. The caller runs each text and sets its parameters,
 * and which of these exist depends on the arguments: a parameter appears only when its condition
 * was added. Small helpers supply the conditions that two statements share, so that a list and its
 * matching sum or lookup select by the same rules.
 */
#include "parties/clientes/historico/UConsultasHistoricoCli.h"

namespace consultas_historico_cli {

namespace {

// The condition lines of branch and customer of the delay queries: each
// present only when its value is given.
QString condicoesAtraso(const QString& filial, const QString& cliente)
{
  // Each line ends in "and", so the caller has to put another condition after it. With both values
  // empty the result is empty and the caller's where still reads correctly.
  QString sql;
  if (!filial.isEmpty()) sql += QStringLiteral("  dr.CodEmpresa = :PCODEMPRESA and\n");
  if (!cliente.isEmpty()) sql += QStringLiteral("  dr.CodCliente = :PCODCLIENTE and\n");
  return sql;
}

// Documents joined to their full liquidation.
const char* const kJuncaoLiquidacao =
  "from DOCUREC dr\n"
  "inner join MOVIREC mr on (mr.CodEmpresa = dr.CodEmpresa and mr.TipoDocto = dr.TipoDocto and\n"
  "  mr.CodDocto = dr.CodDocto and mr.CodCliente = dr.CodCliente and mr.TipoMov = '04')\n";

// The invoiced orders of sales operations of the customer.
QString pedidosDoCliente(const char* juncao, bool todasFiliais)
{
  // The test on C.MAPAVENDA drops orders without an operation row, so LEFT and INNER select the
  // same orders. The text ends without a line break; whatever is appended must begin with a space
  // or a break.
  QString sql = QStringLiteral("FROM PEDIDOC P %1 CDOPERC C ON C.CODOPER = P.CODOPER\n"
                               "WHERE P.FATURADO = 'S' AND C.MAPAVENDA = 'S' AND P.CODCLIENTE = :PCODCLIENTE")
                  .arg(QLatin1String(juncao));
  if (!todasFiliais) sql += QStringLiteral(" AND P.CODEMPRESA = :PCODEMPRESA");
  return sql;
}

} // namespace

// TOTALVENDA includes the freight: an order of 100 with 15 of freight shows 115. PCODEMPRESA has
// to be set only when todasFiliais is false.
QString FSqlPedidos(bool todasFiliais)
{
  return QStringLiteral("SELECT P.CODPEDIDO, P.DATAFATURA, P.DESCONTOVLR, P.TOTALPEDIDO + P.FRETE AS TOTALVENDA\n") +
         pedidosDoCliente("LEFT JOIN", todasFiliais) +
         QStringLiteral("\nORDER BY P.DATAPEDIDO, P.DATAFATURA, P.CODPEDIDO");
}

// Sums TOTALPEDIDO without the freight, so the same order adds 100 here.
QString FSqlSomaPedidos(bool todasFiliais, bool tresMeses)
{
  QString sql = QStringLiteral("SELECT SUM(P.TOTALPEDIDO)\n") + pedidosDoCliente("INNER JOIN", todasFiliais);
  // A sum over no orders still returns one row holding null; HAVING removes it, so the limited
  // form returns no row at all. The start date is left to the caller, through PDATAINI.
  if (tresMeses) sql += QStringLiteral(" AND P.DATAPEDIDO >= :PDATAINI\nHAVING COUNT(P.CODPEDIDO) <> 0");
  return sql;
}

QString FSqlOrcamentos(bool todasFiliais)
{
  QString sql = QStringLiteral("SELECT CODORC, DATAORCAMENTO, TOTALORCAMENTO FROM ORCCABE ");
  // The connecting word starts as WHERE and turns into AND once the branch condition has used it,
  // so the customer condition fits in both cases.
  QString ligacao = QStringLiteral("WHERE ");
  if (!todasFiliais) {
    sql += ligacao + QStringLiteral("(CODEMPRESA = :PCODEMPRESA) ");
    ligacao = QStringLiteral("AND ");
  }
  return sql + ligacao + QStringLiteral("(CODCLIENTE = :PCODCLIENTE) AND (CODIGOFEED IS NOT NULL) ORDER BY DATAORCAMENTO");
}

// Returns at most two rows, which the caller has to combine: documents in situations 1, 3 and 5
// measured up to today, and the others up to their '04' movement. Documents 10 and 4 days late
// give 2, 14 and 10. If neither half finds a delay, both rows are 0, null, null and UNION leaves
// one.
QString FSqlMaiorAtraso(const QString& filial, const QString& cliente)
{
  const QString condicoes = condicoesAtraso(filial, cliente);
  return QStringLiteral("select Count(dr.CodDocto) as NumeroAtrasos,\n"
                        "  Sum(Cast('TODAY' as Date) - dr.Dt_Vencimento) as TotalAtraso,\n"
                        "  Max(Cast('TODAY' as Date) - dr.Dt_Vencimento) as MaiorAtraso\n"
                        "from DOCUREC dr\n"
                        "where\n") +
         condicoes +
         QStringLiteral("  dr.Situacao in ('1', '3', '5') and\n"
                        "  Cast('TODAY' as Date) - dr.Dt_Vencimento > 0\n"
                        "union\n"
                        "select Count(dr.CodDocto) as NumeroAtrasos,\n"
                        "  Sum(mr.Dt_Movimento - dr.Dt_Vencimento) as TotalAtraso,\n"
                        "  Max(mr.Dt_Movimento - dr.Dt_Vencimento) as MaiorAtraso\n") +
         QLatin1String(kJuncaoLiquidacao) + QStringLiteral("where\n") + condicoes +
         QStringLiteral("  dr.Situacao not in ('1', '3', '5') and\n"
                        "  mr.Dt_Movimento - dr.Dt_Vencimento > 0");
}

// Uses the same split and day count as FSqlMaiorAtraso, so its MaiorAtraso of 10 passed as PDIAS
// finds the documents exactly 10 days late. The two have to change together. UNION lists a
// document once even when several '04' movements match.
QString FSqlDocAtraso(const QString& filial, const QString& cliente)
{
  const QString condicoes = condicoesAtraso(filial, cliente);
  return QStringLiteral("select dr.TipoDocto, dr.CodDocto\n"
                        "from DOCUREC dr\n"
                        "where\n") +
         condicoes +
         QStringLiteral("  dr.Situacao in ('1', '3', '5') and\n"
                        "  Cast('TODAY' as Date) - dr.Dt_Vencimento = :PDIAS\n"
                        "union\n"
                        "select dr.TipoDocto, dr.CodDocto\n") +
         QLatin1String(kJuncaoLiquidacao) + QStringLiteral("where\n") + condicoes +
         QStringLiteral("  dr.Situacao not in ('1', '3', '5') and\n"
                        "  mr.Dt_Movimento - dr.Dt_Vencimento = :PDIAS");
}

// Gives one row of four unnamed columns, to be read by position: count and value of '03'
// movements, then count and value of those paid by PFORMACARTORIO and not reversed. TIPOMOV = '03'
// stands in the join, not in the WHERE, because there it would remove the movements the last two
// sums need. A document of 100 with 10 of discount and 5 returned counts 95. A customer without
// movements gets nulls, not zeros.
QString FSqlProtestos()
{
  return QStringLiteral(
    "SELECT\n"
    "  SUM(CASE WHEN M.TIPOMOV = '03' THEN 1 ELSE 0 END),\n"
    "  SUM(CASE WHEN M.TIPOMOV = '03' THEN COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) +\n"
    "    COALESCE(D.VALORDEVOL, 0) ELSE 0 END),\n"
    "  SUM(CASE WHEN COALESCE(M.CODFORMAPGTO, '') = :PFORMACARTORIO AND COALESCE(M.ESTORNADO, '') <> 'S'\n"
    "    THEN 1 ELSE 0 END),\n"
    "  SUM(CASE WHEN COALESCE(M.CODFORMAPGTO, '') = :PFORMACARTORIO AND COALESCE(M.ESTORNADO, '') <> 'S'\n"
    "    THEN COALESCE(M.VALORMOV, 0) - COALESCE(M.VALORDESC, 0) + COALESCE(M.JUROSMULTA, 0) ELSE 0 END)\n"
    "FROM MOVIREC M\n"
    "LEFT JOIN DOCUREC D ON (M.TIPOMOV = '03' AND D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND\n"
    "  D.CODDOCTO = M.CODDOCTO AND D.CODCLIENTE = M.CODCLIENTE)\n"
    "WHERE M.CODCLIENTE = :PCODCLIENTE");
}

QString FSqlCheques(bool porData)
{
  // Without GROUP BY each select returns one row even when no cheque matches, with QUANT 0 and a
  // null TOTAL, so the union has five rows. The differing REFERENCIA keeps them from being folded
  // and identifies the group.
  const QString base = QStringLiteral(
    "SELECT %1 AS REFERENCIA, '%2' AS CHEQUES, SUM(PRETERC.VLRCHEQUE) AS TOTAL, COUNT(PRETERC.CODCLIENTE) AS QUANT\n"
    "FROM PRETERC WHERE PRETERC.CODCLIENTE = :PCODCLIENTE AND COALESCE(PRETERC.CODEMPRESA, '') <> '' AND %3\n");
  const QString devolvido = QStringLiteral("COALESCE(PRETERC.CHDEVOLVIDO, '') = 'S'");
  const QString naoDevolvido = QStringLiteral("PRETERC.CHDEVOLVIDO <> 'S'");
  const QString lancado = QStringLiteral("COALESCE(PRETERC.LANCADO, '') = 'S'");
  const QString naoLancado = QStringLiteral("COALESCE(PRETERC.LANCADO, '') <> 'S'");
  const QString descontado = QStringLiteral("COALESCE(PRETERC.CODBANCODESCONTO, '') <> ''");
  const QString naoDescontado = QStringLiteral("COALESCE(PRETERC.CODBANCODESCONTO, '') = ''");
  const QString e = QStringLiteral(" AND ");
  // With porData the cut-off date separates the two discounted groups: for 10/03, an entry on
  // 12/03 is not yet settled and one on 10/03 is. Without it LANCADO alone decides, and PDATAVENC
  // does not occur in the text.
  const QString descontadoNaoBaixado =
    (porData ? lancado + QStringLiteral(" AND PRETERC.DT_ENTRADA > :PDATAVENC") : naoLancado) + e + descontado;
  const QString descontadoBaixado =
    (porData ? QStringLiteral("PRETERC.DT_ENTRADA <= :PDATAVENC AND ") : QString()) + lancado + e + descontado;
  const QString uniao = QStringLiteral("UNION\n");
  // The first arg fills %1, the second fills %2 and %3 together. Groups 3 to 5 do not test
  // CHDEVOLVIDO, so a returned cheque may count there as well as in group 1.
  return base.arg(1).arg(QStringLiteral("Devolvidos"), devolvido) + uniao +
         base.arg(2).arg(QStringLiteral("Em Aberto"), naoDevolvido + e + naoLancado + e + naoDescontado) + uniao +
         base.arg(3).arg(QString::fromUtf8("Descontados Não Baixados"), descontadoNaoBaixado) + uniao +
         base.arg(4).arg(QString::fromUtf8("Descontados Já Baixados"), descontadoBaixado) + uniao +
         base.arg(5).arg(QString::fromUtf8("Baixados não Descontados"),
                         lancado + e + naoDescontado);
}

} // namespace consultas_historico_cli
