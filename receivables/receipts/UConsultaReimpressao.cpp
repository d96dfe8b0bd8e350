/*
 * Lists past liquidations for reprinting, with the amount that was open just before each one.
 * MontarSql wraps the movement list from TMovirecDao in a query that adds document, customer and
 * payment form data and the sums of earlier movements. Listar binds the values, runs it and turns
 * each row into a TLinhaReimpressao, choosing between those sums for the open amount. The SQL
 * aliases and the names read in Listar must therefore change together.
 */
#include "receivables/receipts/UConsultaReimpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/receber/UMovirec.h"
#include <cmath>

namespace {

// The same document as the listed movement, in the company `empresa`.
QString crMesmoDocumento(const char* alias, const QString& empresa)
{
  // The text refers to the outer alias M, so it is usable only in subqueries of the main SELECT.
  // `empresa` is inserted as SQL, either a parameter name or a column, never as a value.
  const QString a = QString::fromLatin1(alias);
  return a + ".CODEMPRESA = " + empresa + " AND " + a + ".TIPODOCTO = M.TIPODOCTO AND " + a +
         ".CODDOCTO = M.CODDOCTO AND " + a + ".CODCLIENTE = M.CODCLIENTE";
}

// Removes the residue of binary arithmetic, so that 0.00003 becomes 0 and does not pass for an
// open amount in the "> 0" tests.
double crQuatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

QDate crDataDe(const TConsulta& q, const char* coluna)
{
  const TCampo& c = q.FieldByName(QString::fromLatin1(coluna));
  return c.IsNull() ? QDate() : c.AsDateTime().date();
}

} // namespace

int TLinhaReimpressao::numeroLiquidacao(TTipoLiquidacaoRec tipo) const
{
  // Types without a liquidation number of their own answer 0.
  switch (tipo) {
  case TTipoLiquidacaoRec::Lote: return OrdemLiqReceber;
  case TTipoLiquidacaoRec::PorValor: return CodLiqValor;
  case TTipoLiquidacaoRec::Integrada: return CodLiqIntegrada;
  default: return 0;
  }
}

TConsultaReimpressao::TConsultaReimpressao(TConexaoBanco* conexao) : FConexao(conexao) {}

TCondicoesMovirec TConsultaReimpressao::MontarSql(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo,
                                                  const QString& empresaLogin) const
{
  TCondicoesMovirec movimentos = TMovirecDao(FConexao).MontarListaLiquidacoes(filtro, tipo);
  const bool porValor = tipo == TTipoLiquidacaoRec::PorValor;
  // The latest "06" movement before the listed one. When there is none the comparison against it
  // is never true, so PAGO_APOS_PRORROGACAO adds up nothing.
  const QString ultima06 = "(SELECT FIRST 1 X.NUMORD FROM MOVIREC X WHERE " + crMesmoDocumento("X", ":PEMP2") +
                           " AND X.TIPOMOV = '06' AND X.NUMORD < M.NUMORD ORDER BY X.NUMORD DESC)";
  // NUMORD < M.NUMORD limits the sums to what came before the listed movement, and reversed
  // payments are left out. LIQUIDADO_ANTES is normally negative, ready to be added to the entry:
  // an entry of 100 and an earlier payment of 40 with interest 5 and discount 2 give 100 + (5 − 2
  // − 40) = 63. The "06" and grouping lookups use the login company, the others the movement's
  // own.
  QStringList sql{
    "SELECT M.CODEMPRESA, M.ORDEMLIQRECEBER, M.CODLIQVALOR, M.CODLIQINTEGRADA, M.CODDOCTO, M.TIPODOCTO, M.TIPOMOV,",
    "  M.NUMORD, M.CODCLIENTE, M.VALORMOV, M.JUROSMULTA, M.VALORDESC, M.DT_MOVIMENTO, M.DT_VENCIMENTO,",
    "  M.CODFORMAPGTO, D.CODDOCTO AS DOCUMENTO_ACHADO, D.VALORDOCTO, D.DT_EMISSAO, C.NOME, C.CGCCPF, F.DESCFORMA,",
    porValor ? "  L.VLRDOCTO AS LIQ_VLRDOCTO, L.VLRPAGO AS LIQ_VLRPAGO," : "",
    "  CASE WHEN EXISTS (SELECT 1 FROM DOCURECFATURA G WHERE " + crMesmoDocumento("G", ":PEMP1") +
      ") THEN 1 ELSE 0 END AS AGRUPADO,",
    "  (SELECT FIRST 1 X.VALORMOV FROM MOVIREC X WHERE " + crMesmoDocumento("X", ":PEMP3") +
      " AND X.TIPOMOV = '06' AND X.NUMORD < M.NUMORD ORDER BY X.NUMORD DESC) AS VALOR_PRORROGADO,",
    "  (SELECT SUM(Y.JUROSMULTA + Y.VALORMOV - Y.VALORDESC) FROM MOVIREC Y WHERE " + crMesmoDocumento("Y", ":PEMP4") +
      " AND Y.TIPOMOV IN ('04','05') AND Y.ESTORNADO = 'N' AND Y.NUMORD < M.NUMORD AND Y.NUMORD > " + ultima06 +
      ") AS PAGO_APOS_PRORROGACAO,",
    "  (SELECT SUM(E.VALORMOV) FROM MOVIREC E WHERE " + crMesmoDocumento("E", "M.CODEMPRESA") +
      " AND E.TIPOMOV = '01') AS VALOR_ENTRADA,",
    "  (SELECT SUM(A.JUROSMULTA - A.VALORDESC - A.VALORMOV) FROM MOVIREC A WHERE " +
      crMesmoDocumento("A", "M.CODEMPRESA") +
      " AND A.TIPOMOV IN ('04','05') AND A.ESTORNADO = 'N' AND A.NUMORD < M.NUMORD) AS LIQUIDADO_ANTES",
    "FROM (" + movimentos.linhas.join(QLatin1Char('\n')) + ") M",
    "LEFT JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE AND D.TIPODOCTO = M.TIPODOCTO",
    "  AND D.CODDOCTO = M.CODDOCTO",
    "LEFT JOIN CLIENTE C ON C.CODCLIENTE = M.CODCLIENTE",
    "LEFT JOIN FORPGTO F ON F.CODFORMA = M.CODFORMAPGTO",
  };
  // Supplies the L columns selected above; both depend on porValor and must stay in step.
  if (porValor)
    sql << "LEFT JOIN LIQVALORI L ON L.CODDOCTO = M.CODDOCTO AND L.CODEMPRESA = M.CODEMPRESA AND "
           "L.CODCLIENTE = M.CODCLIENTE AND L.CODLIQVALOR = M.CODLIQVALOR AND L.TIPODOCTO = M.TIPODOCTO";
  // Sorting by the liquidation number first keeps the movements of one liquidation next to each
  // other.
  switch (tipo) {
  case TTipoLiquidacaoRec::Lote: sql << "ORDER BY M.ORDEMLIQRECEBER, M.NUMORD"; break;
  case TTipoLiquidacaoRec::PorValor: sql << "ORDER BY M.CODLIQVALOR, M.NUMORD"; break;
  case TTipoLiquidacaoRec::Integrada: sql << "ORDER BY M.CODLIQINTEGRADA, M.NUMORD"; break;
  default: sql << "ORDER BY M.CODDOCTO, M.DT_MOVIMENTO, M.NUMORD"; break;
  }
  // Drops the empty entry that stands in for the L columns when the type is not PorValor.
  sql.removeAll(QString());
  // Each occurrence in the SQL has its own parameter name, so the same company is bound four
  // times, after the values of the inner list.
  for (const char* p : {"PEMP1", "PEMP2", "PEMP3", "PEMP4"}) movimentos.valores.append({QString::fromLatin1(p), empresaLogin});
  return {sql, movimentos.valores};
}

TResultadoReimpressao TConsultaReimpressao::Listar(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo,
                                                   const QString& empresaLogin, const TProgressoReimpressao& progresso)
{
  const TCondicoesMovirec s = MontarSql(filtro, tipo, empresaLogin);
  TConsulta q(FConexao);
  q.setSQL(s.linhas.join(QLatin1Char('\n')));
  for (const auto& [nome, valor] : s.valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  // Raised only when the query itself returns nothing; the result can still be empty when the rows
  // are passed over or the loop stops at once.
  if (q.IsEmpty()) throw EErro(QStringLiteral("Nenhuma liquidação encontrada com os dados informados."));
  if (progresso.aoMaximo) progresso.aoMaximo(q.RecordCount());
  TResultadoReimpressao r;
  const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  const auto numero = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
  const auto inteiro = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
  for (; !q.Eof(); q.Next()) {
    if (progresso.aoPasso) progresso.aoPasso();
    // A grouped document ends the whole listing instead of being skipped. Rows collected so far
    // are kept, so the caller must look at ParouEmAgrupado to know that the list is cut short.
    if (inteiro("AGRUPADO") != 0) {
      r.ParouEmAgrupado = true;
      break;
    }
    // A movement whose document is gone is passed over.
    if (q.FieldByName(QStringLiteral("DOCUMENTO_ACHADO")).IsNull()) continue;
    TLinhaReimpressao l;
    l.CodEmpresa = texto("CODEMPRESA");
    l.OrdemLiqReceber = inteiro("ORDEMLIQRECEBER");
    l.CodLiqValor = inteiro("CODLIQVALOR");
    l.CodLiqIntegrada = inteiro("CODLIQINTEGRADA");
    l.CodDocto = texto("CODDOCTO");
    l.TipoDocto = texto("TIPODOCTO");
    l.TipoMov = texto("TIPOMOV");
    l.NumOrd = texto("NUMORD");
    l.CodCliente = texto("CODCLIENTE");
    l.NomeCliente = texto("NOME");
    l.CpfCnpj = texto("CGCCPF");
    l.ValorMov = numero("VALORMOV");
    l.JurosMulta = numero("JUROSMULTA");
    l.ValorDesc = numero("VALORDESC");
    l.DtMovimento = crDataDe(q, "DT_MOVIMENTO");
    l.DtVencimento = crDataDe(q, "DT_VENCIMENTO");
    l.ValorDocto = numero("VALORDOCTO");
    l.DtEmissao = crDataDe(q, "DT_EMISSAO");
    // With interest 5, a document value of 200 and 150 paid, the corrected value is 205 and the
    // open one 55. For other types these fields keep their defaults.
    if (tipo == TTipoLiquidacaoRec::PorValor) {
      l.ValorCorrigido = l.JurosMulta + numero("LIQ_VLRDOCTO");
      l.ValorAberto = l.JurosMulta + numero("LIQ_VLRDOCTO") - numero("LIQ_VLRPAGO");
    }
    // Zero means that no extended value applies, which leads to the fallback below.
    double v = 0;
    if (!q.FieldByName(QStringLiteral("VALOR_PRORROGADO")).IsNull()) {
      v = numero("VALOR_PRORROGADO");
      if (v > 0) v -= numero("PAGO_APOS_PRORROGACAO");
    }
    v = crQuatroCasas(v);
    if (v > 0) {
      l.ValorEmAbertoLiq = v;
    } else {
      // Without a positive extended balance, the entry plus the earlier settlements is used; if
      // that is not positive either, for instance without an entry movement, the document's full
      // value is.
      const double anterior = crQuatroCasas(numero("VALOR_ENTRADA") + numero("LIQUIDADO_ANTES"));
      l.ValorEmAbertoLiq = anterior > 0 ? anterior : l.ValorDocto;
    }
    // A movement without a payment form code is shown as "VC".
    l.FormaPgto = texto("CODFORMAPGTO").isEmpty() ? QStringLiteral("VC") : texto("DESCFORMA");
    r.Linhas.push_back(std::move(l));
  }
  return r;
}
