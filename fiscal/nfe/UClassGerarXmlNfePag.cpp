// The payment group pag: the payments of the sale rebuilt from its closing
// (ENCEFAT with its card lines, or ENCEFATVARIOSPEDIDOS for an invoice of
// several orders), the instant payments, the store credits and the
// receivables, fitted to the document's vNF.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QSet>
#include <cmath>
#include <functional>

namespace {

using G = TClassGerarXmlNfe;

// Every payment text gives these columns, in this order.
const QString kPgDefinicoes = QStringLiteral(
  "CAST('0' AS VARCHAR(1)) AS TPINTEGRA, CAST('' AS VARCHAR(18)) AS CNPJ, CAST('99' AS VARCHAR(2)) AS TBAND, "
  "CAST('' AS VARCHAR(20)) AS CAUT");

// Gives a constant a fixed SQL type, so that the branches of a UNION agree: "01" with width 2
// becomes CAST('01' AS VARCHAR(2)). The text goes between the quotes as it is, so pass program
// constants only.
QString pgLiteral(const char* t, int largura)
{
  return QStringLiteral("CAST('%1' AS VARCHAR(%2))").arg(QString::fromLatin1(t)).arg(largura);
}

// The switches of one search, read once.
struct TPgBusca : TChavesPagamentoNFe {
  // The session, context and payment list are held by reference, so a search must not outlive the
  // call that created it.
  const TSessaoNFe& sessao;
  const TContextoNFe& contexto;
  // Both the result and the state of the search: the kinds and sums already in it decide which
  // texts are read next.
  TPag& pag;
  // The type of the order the search started from. It does not change while linked documents are
  // visited, so their texts follow the first order's type.
  QString tipoPedidoInicial;
  // The dividing day between due now and due later; bound as :DT_VENCIMENTO.
  QDate emissao;
  QString padrao;     // the default code D: "15" or "99"
  // Whether the description of payments with code 99 is loaded into the list.
  bool xPagData = false;
  // Keys of the documents already read. Without them, invoices and orders that refer to each other
  // would be read again without end.
  QSet<QString> visitados;
};

// The sale closing and its keys: one order, or an invoice of several ("VP").
QString pgTabela(bool vp) { return vp ? QStringLiteral("ENCEFATVARIOSPEDIDOS E") : QStringLiteral("ENCEFAT E"); }
// The texts that use this condition must give the closing the alias E. The parameter names are the
// ones TPgTexto looks for, so a renamed parameter has to change there too.
QString pgChaves(bool vp)
{
  return vp ? QStringLiteral("E.CODEMPRESA = :CODEMPRESA AND E.SERIENFE = :SERIENFE AND E.NUMERONFE = :NUMERONFE")
            : QStringLiteral("E.CODEMPRESA = :CODEMPRESA AND E.TIPOPEDIDO = :TIPOPEDIDO AND E.CODPEDIDO = :CODPEDIDO");
}
// Rebuilds the origin number that a receivable keeps in NUMDOCORIG. Order 001234 of type 55 gives
// "55001234"; invoice 000123 of series 1 gives "VP0001231", number before series.
QString pgOrigem(bool vp)
{
  return vp ? QStringLiteral("'VP' || E.NUMERONFE || E.SERIENFE") : QStringLiteral("E.TIPOPEDIDO || E.CODPEDIDO");
}

// Gives the payment texts one common shape of nine columns; cartao supplies four of them. UNION
// ALL matches columns by position and the loader reads them by name, so keep both order and
// aliases. All six texts are put in by one arg call, which does not look for placeholders inside
// inserted SQL.
QString pgColunas(const QString& ind, const QString& tpag, const QString& xpag, const QString& vpag,
                  const QString& cartao, const QString& troco)
{
  return QStringLiteral("SELECT %1 AS INDPAG, %2 AS TPAG, %3 AS XPAG, CAST(%4 AS DOUBLE PRECISION) AS VPAG, %5, "
                        "CAST(%6 AS DOUBLE PRECISION) AS VTROCO ")
    .arg(ind, tpag, xpag, vpag, cartao, troco);
}

const QString kPgSemXPag = QStringLiteral("CAST('' AS VARCHAR(30))");

// Money and change of the closing under code 01. When the branch setting b.dinheiro is 1,
// receivables of the sale's customer that fall due on the closing day count as money too.
QString pgSqlDinheiro(const TChavesPagamentoNFe& b, bool vp)
{
  // The receivable of the sale's own customer falling due on the day of the closing.
  const QString cliente = vp ? QStringLiteral("E.CODCLIENTE")
                             : QStringLiteral("(SELECT PC.CODCLIENTE FROM PEDIDOC PC WHERE PC.CODEMPRESA = E.CODEMPRESA "
                                              "AND PC.TIPOPEDIDO = E.TIPOPEDIDO AND PC.CODPEDIDO = E.CODPEDIDO)");
  // Origin, customer and due date must all match. The join is a LEFT JOIN, so a closing without
  // such a receivable keeps its row and COALESCE reads the amount as 0.
  const QString juntaDoc = QStringLiteral("LEFT JOIN DOCUREC DC ON DC.CODEMPRESA = E.CODEMPRESA AND DC.NUMDOCORIG = %1 AND "
                                          "DC.CODCLIENTE = %2 AND DC.DT_VENCIMENTO = E.DT_MOVIMENTO ")
                             .arg(pgOrigem(vp), cliente);
  // For an invoice of several orders, money and receivable are added in one row: 30 in money and
  // 70 due that day give 100. A closing with neither gives a row of 0, which the loader drops.
  if (vp)
    return pgColunas(pgLiteral("0", 1), pgLiteral("01", 2), kPgSemXPag,
                     b.dinheiro == 1 ? QStringLiteral("COALESCE(E.VLRDINHEIRO, 0) + COALESCE(DC.VALORDOCTO, 0)")
                                     : QStringLiteral("COALESCE(E.VLRDINHEIRO, 0)"),
                     kPgDefinicoes, QStringLiteral("COALESCE(E.VLRTROCO, 0)")) +
           QStringLiteral("FROM ") + pgTabela(vp) + u' ' + (b.dinheiro == 1 ? juntaDoc : QString()) +
           QStringLiteral("WHERE ") + pgChaves(vp);
  // A row with change but no money is kept on purpose: PCarregarDetPag can still take the change
  // from it when the caller asks for that.
  QString sql = pgColunas(pgLiteral("0", 1), pgLiteral("01", 2), kPgSemXPag, QStringLiteral("COALESCE(E.VLRDINHEIRO, 0)"),
                          kPgDefinicoes, QStringLiteral("COALESCE(E.VLRTROCO, 0)")) +
                QStringLiteral("FROM ENCEFAT E WHERE ") + pgChaves(vp) +
                QStringLiteral(" AND (E.VLRDINHEIRO > 0 OR E.VLRTROCO > 0)");
  if (b.dinheiro == 1)
    sql += QStringLiteral(" UNION ALL ") +
           pgColunas(pgLiteral("0", 1), pgLiteral("01", 2), kPgSemXPag, QStringLiteral("COALESCE(DC.VALORDOCTO, 0)"),
                     kPgDefinicoes, QStringLiteral("COALESCE(E.VLRTROCO, 0)")) +
           QStringLiteral("FROM ENCEFAT E ") + juntaDoc + QStringLiteral("WHERE ") + pgChaves(vp);
  return QStringLiteral("SELECT INDPAG, TPAG, XPAG, VPAG, TPINTEGRA, CNPJ, TBAND, CAUT, VTROCO FROM (") + sql +
         QStringLiteral(") T GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
}

// Cash and post-dated cheques are added into one payment with code 02, and the change given on
// cheques travels in the same row. Cheques of 80 and post-dated ones of 40 give 120.
QString pgSqlCheque(bool vp)
{
  return pgColunas(pgLiteral("1", 1), pgLiteral("02", 2), kPgSemXPag,
                   QStringLiteral("COALESCE(E.VLRCHEQUE, 0) + COALESCE(E.VLRCHPREDATADO, 0)"), kPgDefinicoes,
                   QStringLiteral("COALESCE(E.VLRCHTROCO, 0)")) +
         QStringLiteral("FROM ") + pgTabela(vp) + QStringLiteral(" WHERE ") + pgChaves(vp) +
         QStringLiteral(" AND (E.VLRCHEQUE > 0 OR E.VLRCHPREDATADO > 0 OR E.VLRCHTROCO > 0)");
}

// Used once the 2020 date is reached. Before that, the bank amount is part of the sum built by
// pgSqlOutros, and the search reads one of the two texts, so it is not counted twice.
QString pgSqlDeposito(bool vp)
{
  return pgColunas(pgLiteral("0", 1), pgLiteral("16", 2), kPgSemXPag, QStringLiteral("E.VLRBANCO"), kPgDefinicoes,
                   QStringLiteral("0")) +
         QStringLiteral("FROM ") + pgTabela(vp) + QStringLiteral(" WHERE ") + pgChaves(vp) +
         QStringLiteral(" AND E.VLRBANCO > 0");
}

// The card lines of the closing with their card register.
QString pgJuntaCartao(bool vp)
{
  // The inner join gives one row per card line and none for a closing without cards. It sets the
  // aliases E and C, which the callers' conditions and pgDadosCartao rely on.
  return vp ? QStringLiteral("FROM ENCEFATVARIOSPEDIDOS E INNER JOIN CONVENCEFATVARPED C ON C.CODEMPRESA = E.CODEMPRESA "
                             "AND C.SERIENFE = E.SERIENFE AND C.NUMERONFE = E.NUMERONFE ")
            : QStringLiteral("FROM ENCEFAT E INNER JOIN CONVENCEFAT C ON C.CODEMPRESA = E.CODEMPRESA AND C.TIPOPEDIDO = "
                             "E.TIPOPEDIDO AND C.CODPEDIDO = E.CODPEDIDO ");
}

// The other payments: agreements without a card model and payment terms marked as "other".
QString pgSqlOutros(const TChavesPagamentoNFe& b, bool vp)
{
  // The code changes with the 2024 date, from 99 to 05. It is chosen once so that the rows below
  // agree and can be grouped.
  const QString tpag = b.nt2024 ? pgLiteral("05", 2) : pgLiteral("99", 2);
  if (vp)
    return pgColunas(pgLiteral("0", 1), tpag, kPgSemXPag,
                     QStringLiteral("COALESCE(E.VLRFINANC, 0) + COALESCE(E.VLRFINLIQ, 0) + COALESCE(E.VLRCTF, 0) + "
                                    "COALESCE(E.VLRBANCO, 0) + COALESCE(E.VLRTICKET, 0)"),
                     kPgDefinicoes, QStringLiteral("0")) +
           QStringLiteral("FROM ENCEFATVARIOSPEDIDOS E WHERE ") + pgChaves(true) +
           QStringLiteral(" AND (E.VLRFINANC > 0 OR E.VLRFINLIQ > 0 OR E.VLRCTF > 0 OR E.VLRBANCO > 0 OR E.VLRTICKET > 0)");
  // The same description in each branch of the union, because it is one of the grouped columns; a
  // different text would split the total into several rows.
  const QString xpag = QStringLiteral("CAST('OUTROS' AS VARCHAR(30))");
  // Before the 2020 note the closing's other amounts (financing, CTF, bank,
  // tickets and freight cards) are "other" too.
  const QString valores =
    b.nt2020 ? QString()
             : pgColunas(pgLiteral("0", 1), tpag, xpag,
                         QStringLiteral("COALESCE(E.VLRFINANC, 0) + COALESCE(E.VLRFINLIQ, 0) + COALESCE(E.VLRCTF, 0) + "
                                        "COALESCE(E.VLRBANCO, 0) + COALESCE(E.VLRTICKET, 0) + "
                                        "COALESCE(E.VLRCARTAFRETE, 0)"),
                         kPgDefinicoes, QStringLiteral("0")) +
                 QStringLiteral("FROM ENCEFAT E WHERE ") + pgChaves(false) +
                 QStringLiteral(" AND (E.VLRFINANC > 0 OR E.VLRFINLIQ > 0 OR E.VLRCTF > 0 OR E.VLRBANCO > 0 OR "
                                "E.VLRTICKET > 0 OR E.VLRCARTAFRETE > 0) UNION ALL ");
  const QString uniao = valores +
    pgColunas(pgLiteral("0", 1), tpag, xpag, QStringLiteral("C.VALOR"), kPgDefinicoes, QStringLiteral("0")) +
    pgJuntaCartao(false) +
    QStringLiteral("INNER JOIN CARTCON K ON K.CODIGO = C.CONVENIO WHERE ") + pgChaves(false) +
    QStringLiteral(" AND K.TIPO = '2' AND K.TIPOCONVENIO = 1 AND K.MODELOCARTAO = -1 AND E.VLRCONVENIO > 0 UNION ALL ") +
    pgColunas(pgLiteral("0", 1), tpag, xpag, QStringLiteral("E.VLRRECEBER"), kPgDefinicoes, QStringLiteral("0")) +
    QStringLiteral("FROM ENCEFAT E INNER JOIN CONDPAG P ON P.CODPRAZO = E.CODPRAZO AND P.FORMAPGTOOUTROS = 1 WHERE ") +
    pgChaves(false) + QStringLiteral(" AND E.VLRRECEBER > 0");
  // Adds up payments and change, grouping by the other seven columns. As those are equal in each
  // branch, financing of 40 and an agreement of 60 come out as one payment of 100.
  return QStringLiteral("SELECT INDPAG, TPAG, XPAG, SUM(VPAG) AS VPAG, TPINTEGRA, CNPJ, TBAND, CAUT, SUM(VTROCO) AS VTROCO "
                        "FROM (") +
         uniao + QStringLiteral(") TABELA GROUP BY 1, 2, 3, 5, 6, 7, 8");
}

// The card data of an agreement line: the operator's document, the brand
// ("99" when none) and the authorisation.
QString pgDadosCartao(const QString& tpIntegra)
{
  // tpIntegra is an SQL expression, not a value. The calling text must join the aliases CL, K and
  // C. The loader builds card data only for 1 or 2, so an expression giving 0 leaves the payment
  // without a card group.
  return tpIntegra +
         QStringLiteral(" AS TPINTEGRA, CAST(COALESCE(CL.CGCCPF, '') AS VARCHAR(18)) AS CNPJ, "
                        "CAST(COALESCE(NULLIF(TRIM(K.TIPOBANDEIRA), ''), '99') AS VARCHAR(2)) AS TBAND, "
                        "CAST(COALESCE(C.CODAUTORIZACAO, '') AS VARCHAR(20)) AS CAUT");
}

// The wallet of the instant payments in the digital-wallet register.
constexpr int kPgCarteiraPix = 15;

// The digital wallet: the card lines of operators settled through the
// instant-payment wallet, then the instant payments of the sale.
QString pgSqlDigital(const TChavesPagamentoNFe& b, bool vp)
{
  // Card lines whose operator is of TIPO '3' and uses the wallet above. Their TPINTEGRA is fixed
  // at 0, so no card group follows from them even though the document and authorisation are
  // selected.
  const QString convenios =
    pgColunas(pgLiteral("0", 1), pgLiteral(b.nt2024 ? "20" : "17", 2), kPgSemXPag, QStringLiteral("C.VALOR"),
              pgDadosCartao(pgLiteral("0", 1)), QStringLiteral("0")) +
    pgJuntaCartao(vp) +
    QStringLiteral("INNER JOIN CARTCON K ON K.CODIGO = C.CONVENIO LEFT JOIN CLIENTE CL ON CL.CODCLIENTE = K.CODCLIENTE "
                   "WHERE ") +
    pgChaves(vp) +
    QStringLiteral(" AND K.TIPO = '3' AND K.IDCARTEIRADIGITAL = %1 AND (E.VLRCARTAO > 0 OR E.VLRCONVENIO > 0)")
      .arg(kPgCarteiraPix);
  // From the 2024 date the offline payments get 20 and the others 17, decided row by row; before
  // it they are all 17.
  const QString tpag = b.nt2024 ? QStringLiteral("IIF(P.PIXOFFLINE = '1', CAST('20' AS VARCHAR(2)), CAST('17' AS VARCHAR(2)))")
                                : pgLiteral("17", 2);
  // From the 2024 date the online instant payments may carry card data: the
  // wallet's customer as the operator, and the wallet's document when it is
  // served by the card integration, else the payment's id.
  const bool cartao = b.nt2024 && b.cartaoPix == 1;
  // Offline payments keep TPINTEGRA 0 and blank data, so they load without a card group. Online
  // ones get 1. With the card data switched off, the common blank columns are used.
  const QString definicoes =
    cartao ? QStringLiteral("IIF(P.PIXOFFLINE = '1', CAST('0' AS VARCHAR(1)), CAST('1' AS VARCHAR(1))) AS TPINTEGRA, "
                            "CAST(IIF(P.PIXOFFLINE = '1', '', COALESCE(CL.CGCCPF, '')) AS VARCHAR(18)) AS CNPJ, "
                            "CAST('99' AS VARCHAR(2)) AS TBAND, "
                            "CAST(IIF(P.PIXOFFLINE = '1', '', IIF(W.SITEF = 1, SUBSTRING(COALESCE(P.DOCUMENTO, '') FROM 1 "
                            "FOR 20), CAST(P.IDPAGAMENTO AS VARCHAR(20)))) AS VARCHAR(20)) AS CAUT")
           : kPgDefinicoes;
  // Reads the payments directly, without the sale closing, so the alias E does not exist in this
  // half. The payments of an invoice of several orders are stored under type VP with the invoice
  // number as order code.
  const QString instantaneos =
    pgColunas(pgLiteral("0", 1), tpag, kPgSemXPag, QStringLiteral("P.VALOR"), definicoes, QStringLiteral("0")) +
    QStringLiteral("FROM PAGAMENTODIGITAL P ") +
    (cartao ? QStringLiteral("INNER JOIN CARTEIRADIGITAL W ON W.ID = P.IDCARTEIRADIGITAL "
                             "LEFT JOIN CLIENTE CL ON CL.CODCLIENTE = W.CODCLIENTE ")
            : QString()) +
    QStringLiteral("WHERE P.CODEMPRESA = :CODEMPRESA AND ") +
    (vp ? QStringLiteral("P.TIPOPEDIDO = 'VP' AND P.CODPEDIDO = :NUMERONFE")
        : QStringLiteral("P.TIPOPEDIDO = :TIPOPEDIDO AND P.CODPEDIDO = :CODPEDIDO")) +
    QStringLiteral(" AND P.VALOR > 0");
  return convenios + QStringLiteral(" UNION ALL ") + instantaneos;
}

// Agreement lines with operator TIPO '2' and TIPOCONVENIO 1, as code 05. The search includes this
// text only from the 2024 date on.
QString pgSqlConvenioCredito(bool vp)
{
  return pgColunas(pgLiteral("0", 1), pgLiteral("05", 2), kPgSemXPag, QStringLiteral("C.VALOR"), kPgDefinicoes,
                   QStringLiteral("0")) +
         pgJuntaCartao(vp) + QStringLiteral("INNER JOIN CARTCON K ON K.CODIGO = C.CONVENIO WHERE ") + pgChaves(vp) +
         QStringLiteral(" AND K.TIPO = '2' AND K.TIPOCONVENIO = 1 AND E.VLRCONVENIO > 0");
}

// Cards and vouchers by their code.
QString pgSqlCartao(const QString& tipo, bool vp)
{
  // One row per code: the indPag to write, the MODELOCARTAO that selects the operators, and
  // whether operators of TIPO '3' are left out. A further card kind needs a row here, a wrapper,
  // and an entry in the list of pgTipos.
  struct Def { const char* tpag; const char* ind; int modelo; bool semCarteira; };
  static const Def defs[] = {{"03", "1", 1, true}, {"04", "0", 0, true}, {"10", "1", 2, false},
                             {"11", "1", 3, false}, {"12", "1", 4, false}, {"13", "1", 5, false}};
  for (const Def& d : defs) {
    if (tipo != QLatin1String(d.tpag)) continue;
    // TPINTEGRA comes from the operator: TIPO '1' gives 1, otherwise TIPOCONVENIO 0 gives 2, and
    // the rest give 0, which means no card group. An operator without a linked customer stays in
    // the result with a blank document.
    return pgColunas(pgLiteral(d.ind, 1), pgLiteral(d.tpag, 2), kPgSemXPag, QStringLiteral("C.VALOR"),
                     pgDadosCartao(QStringLiteral("IIF(K.TIPO = '1', CAST('1' AS VARCHAR(1)), IIF(K.TIPOCONVENIO = 0, "
                                                  "CAST('2' AS VARCHAR(1)), CAST('0' AS VARCHAR(1))))")),
                     QStringLiteral("0")) +
           pgJuntaCartao(vp) +
           QStringLiteral("INNER JOIN CARTCON K ON K.CODIGO = C.CONVENIO AND K.MODELOCARTAO = %1 "
                          "LEFT JOIN CLIENTE CL ON CL.CODCLIENTE = K.CODCLIENTE WHERE ")
             .arg(d.modelo) +
           pgChaves(vp) + QStringLiteral(" AND (E.VLRCARTAO > 0 OR E.VLRCONVENIO > 0)") +
           (d.semCarteira ? QStringLiteral(" AND K.TIPO <> '3'") : QString());
  }
  // An unknown code gives an empty text, which pgUniao and pgCarregar skip.
  return {};
}

// Store credit: "05" before the 2024 date, "21" from it; for an invoice
// without order also through the orders of the invoice.
QString pgSqlCreditoLoja(const TChavesPagamentoNFe& b, bool vp, bool porPedidos)
{
  // The search by the invoice's orders uses 21 whatever the date switch says; the other two forms
  // follow the date.
  const QString tpag = (b.nt2024 || porPedidos) ? pgLiteral("21", 2) : pgLiteral("05", 2);
  const QString colunas = pgColunas(pgLiteral("0", 1), tpag, kPgSemXPag, QStringLiteral("SUM(CR.VALORMOVIMENTO)"),
                                    kPgDefinicoes, QStringLiteral("0"));
  // A SUM without GROUP BY returns one row even when nothing matches. HAVING removes that row, so
  // no credit means no payment.
  if (!vp)
    return colunas + QStringLiteral("FROM CREDITOS CR WHERE CR.CODEMPRESA = :CODEMPRESA AND CR.TIPODOCUMENTOBAIXA = "
                                    ":TIPOPEDIDO AND CR.DOCUMENTOBAIXA = :CODPEDIDO AND CR.TIPOREGISTRO = 'M' "
                                    "HAVING SUM(CR.VALORMOVIMENTO) > 0");
  // The credits of an invoice of several orders carry its number followed by its series as the
  // document: 000123 and series 1 give "0001231".
  if (!porPedidos)
    return colunas + QStringLiteral("FROM CREDITOS CR WHERE CR.CODEMPRESA = :CODEMPRESA AND CR.TIPODOCUMENTOBAIXA = 'VP' "
                                    "AND CR.DOCUMENTOBAIXA = CAST(:NUMERONFE AS VARCHAR(8)) || CAST(:SERIENFE AS VARCHAR(2)) "
                                    "AND CR.TIPOREGISTRO = 'M' HAVING SUM(CR.VALORMOVIMENTO) > 0");
  // Goes from the invoice to its orders through NFEPEDI and adds the credits of all of them into
  // one payment.
  return colunas + QStringLiteral("FROM NFEPEDI N INNER JOIN CREDITOS CR ON CR.CODEMPRESA = N.CODEMPRESAPEDIDO AND "
                                  "CR.TIPODOCUMENTOBAIXA = N.TIPOPEDIDO AND CR.DOCUMENTOBAIXA = N.CODPEDIDO AND "
                                  "CR.TIPOREGISTRO = 'M' WHERE N.CODEMPRESA = :CODEMPRESA AND N.NUMNF = :NUMERONFE AND "
                                  "N.SERIE = :SERIENFE HAVING SUM(CR.VALORMOVIMENTO) > 0");
}

// The receivables: kind 01 due now (what is to be received less what falls
// due later), kind 14 due later, one row per due date. For a service order the
// receivables are those of the service orders (origin "OS...") whose number
// starts with the order's type and number.
const QString kPgDoctoOS = QStringLiteral(
  "CODDOCTO LIKE CAST(:TIPOPEDIDO AS VARCHAR(10)) || CAST(:CODPEDIDO AS VARCHAR(20)) || '%' ");

// The amount due now is not read but derived: with 300 to receive and 200 falling due after the
// emission date, the row gives 100. soLiquidadas limits the receivables due on the day to SITUACAO
// '2'; os finds receivables through service orders.
QString pgSqlAVista(const TChavesPagamentoNFe& b, const QString& padrao, bool vp, bool soLiquidadas, bool os)
{
  // The code written is not always 01. A default of 99 gives 99 with a description; otherwise the
  // setting b.dinheiro at 0 gives 15 with indPag 1, and other values give 01 with indPag 0.
  QString ind = pgLiteral("0", 1), tpag = pgLiteral("01", 2), xpag = kPgSemXPag;
  if (padrao == QLatin1String("99")) {
    tpag = pgLiteral("99", 2);
    xpag = QStringLiteral("CAST('Receber a vista' AS VARCHAR(30))");
  } else if (b.dinheiro == 0) {
    ind = pgLiteral("1", 1);
    tpag = pgLiteral("15", 2);
  }
  // The rounding to three decimals applies to a plain order; for the other two kinds the
  // difference is taken as it is.
  const QString valor = (vp || os) ? QStringLiteral("E.VLRRECEBER - COALESCE(DOCR.VALOR, 0)")
                                   : QStringLiteral("ROUND(E.VLRRECEBER - COALESCE(DOCR.VALOR, 0), 3)");
  const QString origem = os ? QStringLiteral("LIKE 'OS%'") : QStringLiteral("= ") + pgOrigem(vp);
  const QString filtroOS = os ? QStringLiteral("AND ") + kPgDoctoOS : QString();
  // A template for a subquery of receivables net of returns, used twice: %1 compares the due date,
  // %2 is an extra filter, %3 the alias and %4 the match on origin.
  const QString soma = QStringLiteral("(SELECT CODEMPRESA, NUMDOCORIG, SUM(VALORDOCTO - COALESCE(VALORDEVOL, 0)) AS VALOR "
                                      "FROM DOCUREC WHERE CODCLIENTE = :CODCLIENTE AND DT_VENCIMENTO %1 :DT_VENCIMENTO %2"
                                      "GROUP BY CODEMPRESA, NUMDOCORIG) %3 ON %3.CODEMPRESA = E.CODEMPRESA AND "
                                      "%3.NUMDOCORIG %4 ");
  // DOCR sums what falls due later and is subtracted; DOCRAV, due on the day itself, serves only
  // as evidence. A row needs a positive difference and one of three signs: a receivable due that
  // day, one due later, or a payment term whose days and instalments are all zero.
  return pgColunas(ind, tpag, xpag, valor, kPgDefinicoes, QStringLiteral("0")) + QStringLiteral("FROM ") + pgTabela(vp) +
         QStringLiteral(" LEFT JOIN ") + soma.arg(QStringLiteral(">"), filtroOS, QStringLiteral("DOCR"), origem) +
         QStringLiteral("LEFT JOIN ") +
         soma.arg(QStringLiteral("="), (soLiquidadas ? QStringLiteral("AND SITUACAO = '2' ") : QString()) + filtroOS,
                  QStringLiteral("DOCRAV"), origem) +
         QStringLiteral("LEFT JOIN CONDPAG P ON P.CODPRAZO = E.CODPRAZO AND COALESCE(P.PRAZO1, 0) = 0 AND "
                        "COALESCE(P.PRAZO2, 0) = 0 AND COALESCE(P.PRAZO3, 0) = 0 AND COALESCE(P.PRAZO4, 0) = 0 AND "
                        "COALESCE(P.PRAZO5, 0) = 0 AND COALESCE(P.PRAZO6, 0) = 0 AND COALESCE(P.PRAZO7, 0) = 0 AND "
                        "COALESCE(P.PRAZO8, 0) = 0 AND COALESCE(P.PRAZO9, 0) = 0 AND COALESCE(P.PRAZO10, 0) = 0 AND "
                        "COALESCE(P.PRAZO11, 0) = 0 AND COALESCE(P.PRAZO12, 0) = 0 AND COALESCE(P.PRAZO13, 0) = 0 AND "
                        "COALESCE(P.NUMPARCELAS, 0) = 0 WHERE ") +
         pgChaves(vp) +
         QStringLiteral(" AND ROUND(E.VLRRECEBER, 2) > 0 AND E.VLRRECEBER - COALESCE(DOCR.VALOR, 0) > 0 AND "
                        "(COALESCE(DOCRAV.VALOR, 0) > 0 OR DOCR.NUMDOCORIG IS NOT NULL OR P.CODPRAZO IS NOT NULL)");
}

// One payment per due date, net of returns, for terms with days or instalments. With receivables
// of 100 on two later dates, two rows of 100 come out, in order of due date.
QString pgSqlAPrazo(const TChavesPagamentoNFe& b, const QString& padrao, bool vp, bool os)
{
  const QString xpag = padrao == QLatin1String("99") ? QStringLiteral("CAST('Receber a prazo' AS VARCHAR(30))") : kPgSemXPag;
  // A service order's receivables: one per document of the order, found or no row.
  const QString docr =
    os ? QStringLiteral("(SELECT CODEMPRESA, NUMDOCORIG, CODDOCTO, DT_VENCIMENTO, SUM(VALORDOCTO - COALESCE(VALORDEVOL, 0)) "
                        "AS VALOR, COUNT(*) AS PARCELAS FROM DOCUREC WHERE CODCLIENTE = :CODCLIENTE AND DT_VENCIMENTO > "
                        ":DT_VENCIMENTO GROUP BY CODEMPRESA, NUMDOCORIG, CODDOCTO, DT_VENCIMENTO) DOCR ON DOCR.CODEMPRESA = "
                        "E.CODEMPRESA AND DOCR.NUMDOCORIG LIKE 'OS%' AND DOCR.CODDOCTO LIKE E.TIPOPEDIDO || E.CODPEDIDO "
                        "|| '%' AND DOCR.PARCELAS = 1 ")
       : QStringLiteral("(SELECT CODEMPRESA, NUMDOCORIG, DT_VENCIMENTO, SUM(VALORDOCTO - COALESCE(VALORDEVOL, 0)) "
                        "AS VALOR, COUNT(*) AS PARCELAS FROM DOCUREC WHERE CODCLIENTE = :CODCLIENTE AND DT_VENCIMENTO %1 "
                        ":DT_VENCIMENTO GROUP BY CODEMPRESA, NUMDOCORIG, DT_VENCIMENTO) DOCR ON DOCR.CODEMPRESA = "
                        "E.CODEMPRESA AND DOCR.NUMDOCORIG = %2 AND DOCR.PARCELAS > 0 ")
           .arg(b.dinheiro == 0 ? QStringLiteral(">=") : QStringLiteral(">"), pgOrigem(vp));
  // The rows carry the default code, 15 or 99, and not 14. So pgTem stays false for 14 after they
  // are loaded, and the kind is asked for again at each linked document. A closing without a
  // payment term qualifies; one with a term needs days or instalments in it.
  return pgColunas(pgLiteral("1", 1), QStringLiteral("CAST('%1' AS VARCHAR(2))").arg(padrao), xpag,
                   QStringLiteral("DOCR.VALOR"), kPgDefinicoes, QStringLiteral("0")) +
         QStringLiteral("FROM ") + pgTabela(vp) + QStringLiteral(" INNER JOIN ") + docr +
         QStringLiteral("LEFT JOIN CONDPAG P ON P.CODPRAZO = E.CODPRAZO AND (P.PRAZO1 > 0 OR P.PRAZO2 > 0 OR "
                        "P.PRAZO3 > 0 OR P.PRAZO4 > 0 OR P.PRAZO5 > 0 OR P.PRAZO6 > 0 OR P.PRAZO7 > 0 OR P.PRAZO8 > 0 "
                        "OR P.PRAZO9 > 0 OR P.PRAZO10 > 0 OR P.PRAZO11 > 0 OR P.PRAZO12 > 0 OR P.PRAZO13 > 0 OR "
                        "P.NUMPARCELAS > 0) WHERE ") +
         pgChaves(vp) +
         QStringLiteral(" AND E.VLRRECEBER > 0 AND (COALESCE(TRIM(E.CODPRAZO), '') = '' OR P.CODPRAZO IS NOT NULL) "
                        "ORDER BY DOCR.DT_VENCIMENTO");
}

// The parameters of a level: one order, or one invoice.
struct TPgNivel {
  // Identifies one document of the search. An order uses its type and code, an invoice its number
  // and series; the customer serves the texts on receivables.
  QString codEmpresa, tipoPedido, codPedido, codCliente, numNf, serie;
  // An empty type counts as an invoice of several orders, just like "VP". This choice selects the
  // closing table, the keys and the set of texts.
  bool vp() const { return tipoPedido.isEmpty() || tipoPedido == QLatin1String("VP"); }
};

// A payment text with the parameters it takes besides CODEMPRESA.
struct TPgTexto {
  // Goes together with the flags below, which are computed from it once; changing the text
  // afterwards would leave them wrong.
  QString sql;
  bool tipoPedido = false, codPedido = false, serie = false, numNf = false, codCliente = false, vencimento = false;
  TPgTexto() = default;
  explicit TPgTexto(const QString& texto) : sql(texto)
  {
    // The colon is part of the search, so a column such as E.TIPOPEDIDO is not taken for the
    // parameter.
    tipoPedido = sql.contains(QLatin1String(":TIPOPEDIDO"));
    codPedido = sql.contains(QLatin1String(":CODPEDIDO"));
    serie = sql.contains(QLatin1String(":SERIENFE"));
    numNf = sql.contains(QLatin1String(":NUMERONFE"));
    codCliente = sql.contains(QLatin1String(":CODCLIENTE"));
    vencimento = sql.contains(QLatin1String(":DT_VENCIMENTO"));
  }
};

// Binds just the parameters the text names, so one routine serves texts for orders, invoices and
// receivables. Opening a new text discards the rows of the previous one; load them before calling
// this again with the same query.
void pgAbrir(TConsulta& q, const TPgTexto& t, const TPgNivel& n, const TPgBusca& b)
{
  q.Close();
  q.setSQL(t.sql);
  // Bound without a flag because each payment text filters on the branch.
  nfe::TValores v = {{QStringLiteral("CODEMPRESA"), n.codEmpresa}};
  if (t.tipoPedido) v.append({QStringLiteral("TIPOPEDIDO"), n.tipoPedido});
  if (t.codPedido) v.append({QStringLiteral("CODPEDIDO"), n.codPedido});
  if (t.serie) v.append({QStringLiteral("SERIENFE"), n.serie});
  if (t.numNf) v.append({QStringLiteral("NUMERONFE"), n.numNf});
  if (t.codCliente) v.append({QStringLiteral("CODCLIENTE"), n.codCliente});
  // Midnight of the emission date, so that the comparisons with the due date work on whole days.
  if (t.vencimento) v.append({QStringLiteral("DT_VENCIMENTO"), QDateTime(b.emissao, QTime(0, 0))});
  nfe::vincular(q, v);
  q.Open();
}

// For texts that are not kept: the parameters are searched for again at each call.
void pgAbrir(TConsulta& q, const QString& sql, const TPgNivel& n, const TPgBusca& b)
{
  pgAbrir(q, TPgTexto(sql), n, b);
}

// The joined texts depend only on the search's switches, the side (one order
// or several) and the kinds already found: each is built once per thread.
const TPgTexto& pgTextoGuardado(const TPgBusca& b, bool vp, const QString& qual, const std::function<QString()>& montar)
{
  // One store per thread, so no lock is needed. The returned reference points into the hash and
  // can become invalid with the next insertion, so callers use it at once and do not keep it.
  thread_local QHash<QString, TPgTexto> textos;
  // The key must hold each value that changes the text. A new switch that alters the SQL has to be
  // added here, or a search would get the text built for another setting.
  const QString chave = qual + u'|' + QChar(vp ? u'1' : u'0') + QChar(b.nt2020 ? u'1' : u'0') +
                        QChar(b.nt2024 ? u'1' : u'0') + u'|' + QString::number(b.dinheiro) + u'|' +
                        QString::number(b.cartaoPix) + u'|' + b.padrao + u'|' + b.tipoPedidoInicial;
  const auto it = textos.constFind(chave);
  if (it != textos.cend()) return it.value();
  // Limits the memory used: at 256 texts the store is emptied and fills again as needed.
  if (textos.size() >= 256) textos.clear();
  return textos.insert(chave, TPgTexto(montar())).value();
}

double pgSoma(const TPag& pag) { return G::FSomaValorPago(pag.ColdetPag); }
// What was paid after change: 120 handed over with 20 back is 100. This is the figure compared
// with the invoice, not the plain sum.
double pgLiquido(const TPag& pag) { return pgSoma(pag) - pag.vTroco; }
// Looks at the code actually loaded, not at the kind that was asked for.
bool pgTem(const TPag& pag, const QString& tpag)
{
  for (const auto& d : pag.ColdetPag)
    if (d->tPag == tpag) return true;
  return false;
}

// ramo -1 takes all rows and suits a text read by itself. For a joined text the number selects one
// branch of the open result.
void pgCarregarDetPag(TPgBusca& b, TConsulta& q, bool manterTroco, int ramo = -1)
{
  G::PCarregarDetPag(b.pag, q, manterTroco, b.xPagData, ramo);
}

void pgCarregar(TPgBusca& b, TConsulta& q, const QString& sql, const TPgNivel& n, bool manterTroco = false)
{
  // An empty text leaves the list as it is and the query with its former result.
  if (sql.isEmpty()) return;
  pgAbrir(q, sql, n, b);
  pgCarregarDetPag(b, q, manterTroco);
}

// Several payment texts read in one statement: each row numbered in its first
// column RAMO with its text's place in `textos` (empty texts are left out),
// the rows of each text in the text's own order.
QString pgUniao(const QStringList& textos)
{
  QStringList ramos;
  // The number is the place in the list, also when earlier texts are empty: for A, empty, C the
  // rows are numbered 0 and 2. That way a caller can address a branch without knowing which ones
  // were skipped.
  for (qsizetype i = 0; i < textos.size(); ++i)
    if (!textos.at(i).isEmpty()) ramos.append(QStringLiteral("SELECT %1 AS RAMO, R.* FROM (%2) R").arg(i).arg(textos.at(i)));
  // With all texts empty this is an empty string, which pgCarregarUniao does not open.
  return ramos.join(QStringLiteral(" UNION ALL "));
}

// The rows of a joined text of `ramos` branches into the list, branch by branch.
void pgCarregarUniao(TPgBusca& b, TConsulta& q, int ramos, const TPgTexto& texto, const TPgNivel& n)
{
  // Happens when no kind is left to read.
  if (texto.sql.isEmpty()) return;
  pgAbrir(q, texto, n, b);
  // The open result is passed through once per branch, so payments enter the list in branch order
  // however the database mixes the rows of the union.
  for (int i = 0; i < ramos; ++i) pgCarregarDetPag(b, q, false, i);
}

// The text of a kind of the list for one order, empty when the kind reads nothing here.
QString FSqlPagamentoPedido(const TPgBusca& b, const QString& tipo)
{
  // An order of type 56 takes receivables due on the day as evidence only with SITUACAO '2'. The
  // type is that of the first order, also when a linked one is read.
  if (tipo == QLatin1String("01")) return G::FSqlPagAVista(b, b.tipoPedidoInicial == QLatin1String("56"), b.padrao);
  if (tipo == QLatin1String("14")) return G::FSqlPagAPrazo(b, b.padrao);
  // Store credit belongs to one of the kinds 05 and 21, depending on the 2024 date; the other
  // gives an empty text, so it is not read twice.
  if (tipo == QLatin1String("05")) return b.nt2024 ? QString() : G::FSqlPagCreditoLoja(b);
  if (tipo == QLatin1String("21")) return b.nt2024 ? G::FSqlPagCreditoLoja(b) : QString();
  if (tipo == QLatin1String("03")) return G::FSqlPagCartaoCredito();
  if (tipo == QLatin1String("04")) return G::FSqlPagCartaoDebito();
  if (tipo == QLatin1String("10")) return G::FSqlPagValeAlimentacao();
  if (tipo == QLatin1String("11")) return G::FSqlPagValeRefeicao();
  if (tipo == QLatin1String("12")) return G::FSqlPagValePresente();
  if (tipo == QLatin1String("13")) return G::FSqlPagValeCombustivel();
  return {};
}

// The same for an invoice of several orders; its store credit from the 2024
// date is read with the closing, so "21" reads nothing here.
QString FSqlPagamentoNota(const TPgBusca& b, const QString& tipo)
{
  // The default code is passed on, so the kinds 01 and 14 may come back as 15 or 99.
  if (tipo == QLatin1String("01")) return G::FSqlPagAVistaVP(b, b.padrao);
  if (tipo == QLatin1String("14")) return G::FSqlPagAPrazoVP(b, b.padrao);
  if (tipo == QLatin1String("05")) return b.nt2024 ? QString() : G::FSqlPagCreditoLojaVP(b, false);
  if (tipo == QLatin1String("03")) return G::FSqlPagCartaoCreditoVP();
  if (tipo == QLatin1String("04")) return G::FSqlPagCartaoDebitoVP();
  if (tipo == QLatin1String("10")) return G::FSqlPagValeAlimentacaoVP();
  if (tipo == QLatin1String("11")) return G::FSqlPagValeRefeicaoVP();
  if (tipo == QLatin1String("12")) return G::FSqlPagValePresenteVP();
  if (tipo == QLatin1String("13")) return G::FSqlPagValeCombustivelVP();
  return {};
}

// The kinds not found yet, in one statement: no kind's rows give another
// kind of the list, so which are read depends only on what came before.
void pgTipos(TPgBusca& b, TConsulta& q, const TPgNivel& n)
{
  // The position in this list is the branch number and also the order in which payments enter the
  // document.
  static const QStringList kTipos = {"01", "03", "04", "05", "10", "11", "12", "13", "14", "21"};
  QString faltam = QStringLiteral("tipos");
  // One sign per kind, as part of the key for the stored text: with 01 and 03 found it reads
  // "tipos--++++++++". The building function tests the same condition, so key and text agree.
  for (const QString& tipo : kTipos) faltam += pgTem(b.pag, tipo) ? u'-' : u'+';
  const bool vp = n.vp();
  const auto montar = [&] {
    QStringList textos;
    for (const QString& tipo : kTipos) textos.append(pgTem(b.pag, tipo) ? QString() : vp ? FSqlPagamentoNota(b, tipo) : FSqlPagamentoPedido(b, tipo));
    return pgUniao(textos);
  };
  // A kind its text does not read gives no rows of its branch.
  pgCarregarUniao(b, q, int(kTipos.size()), pgTextoGuardado(b, vp, faltam, montar), n);
}

// Compares the payments net of change with vNF and tolerates 0.001, since sums of doubles are
// rarely exact.
bool pgIgualNF(const TPgBusca& b) { return std::fabs(pgLiquido(b.pag) - b.contexto.valorNF) <= 0.001; }

// The separators keep neighbouring parts from running together. The customer is left out, since it
// does not identify the document.
QString pgChaveVisita(const TPgNivel& n)
{
  return n.codEmpresa + u'|' + n.tipoPedido + u'|' + n.codPedido + u'|' + n.numNf + u'|' + n.serie;
}

// The documents linked to an order: the invoices sharing it, or else the
// orders imported into it.
std::unique_ptr<TConsulta> FAbrirDocumentosRelacionados(TConexaoBanco* cn, const TPgNivel& n)
{
  std::unique_ptr<TConsulta> rel;
  // Orders imported into another come back without an invoice number, so from there the search
  // follows imports alone.
  if (!n.numNf.isEmpty()) rel = G::FNotasDosPedidos(cn, n.codEmpresa, n.serie, n.numNf);
  if (!rel || rel->IsEmpty()) rel = G::FPedidosImportados(cn, n.codEmpresa, n.tipoPedido, n.codPedido);
  return rel;
}

// Adds the payments of one document and, for an order, goes on to its linked documents, depth
// first. True means the list now matches the invoice and the search stops; false leaves in the
// list whatever was found.
bool FBuscarPagamentosDocumento(TPgBusca& b, TConsulta& q, const TPgNivel& n)
{
  // One visit per document: the invoices sharing an order list the invoice itself.
  const QString chave = pgChaveVisita(n);
  if (b.visitados.contains(chave)) return false;
  b.visitados.insert(chave);
  const bool vp = n.vp();
  // The closing is read only while nothing has been found, so a linked document does not add its
  // closing to payments already loaded. The exact comparison with 0 works because only positive
  // payments enter the list.
  if (pgSoma(b.pag) == 0) {
    // Money, cheques, deposits or other payments, the digital wallet and the
    // credit agreements of the closing, read in one statement.
    const auto montar = [&] {
      // The places in this list are the branch numbers used below: 1 must stay the cheques and 0
      // the money, here and in the list for a single order.
      if (vp)
        return pgUniao({G::FSqlPagDinheiroVP(b), G::FSqlPagChequeVP(),
                        b.nt2020 ? G::FSqlPagDepositoVP() : G::FSqlPagOutrosVP(b), G::FSqlPagCarteiraDigitalVP(b),
                        b.nt2024 ? G::FSqlPagConvenioCreditoVP() : QString()});
      return pgUniao({G::FSqlPagDinheiro(b), G::FSqlPagCheque(), b.nt2020 ? G::FSqlPagDeposito() : G::FSqlPagOutros(b),
                      G::FSqlPagCarteiraDigital(b), b.nt2024 ? G::FSqlPagConvenioCredito() : QString()});
    };
    pgAbrir(q, pgTextoGuardado(b, vp, QStringLiteral("fechamento"), montar), n, b);
    // Its branches: money, cheques, deposits or others, the wallet, and the agreements under NT 2024.
    const int ramos = b.nt2024 ? 5 : 4;
    // Of an order, the change of the money is kept when its cheques exceed the invoice.
    bool manter = false;
    // The cheque branch is looked at before anything is loaded, because the money branch comes
    // first and needs the answer. Cheques of 150 for an invoice of 100 set manter.
    if (!vp)
      for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0).AsInteger() == 1) {
          manter = q.FieldByName(QStringLiteral("VPAG")).AsFloat() - b.contexto.valorNF > 0.001;
          break;
        }
    // Loaded in branch order from the same open result. This has to finish before another text is
    // opened with q.
    pgCarregarDetPag(b, q, manter, 0);
    for (int ramo = 1; ramo < ramos; ++ramo) pgCarregarDetPag(b, q, false, ramo);
    if (b.nt2024) {
      if (vp) {
        // The loader starts a new line for the first positive row of each call, so an unchanged
        // size means that the text gave no payment.
        const size_t antes = b.pag.ColdetPag.size();
        // The credits stored under the invoice itself come first; those of its orders are read
        // only when there are none, so a credit is not taken from both.
        pgCarregar(b, q, G::FSqlPagCreditoLojaVP(b, false), n);
        if (b.pag.ColdetPag.size() == antes) pgCarregar(b, q, G::FSqlPagCreditoLojaVP(b, true), n);
      }
    }
  }
  // Runs for each document visited, whether or not its closing was read, to complete the kinds
  // still missing.
  pgTipos(b, q, n);
  // Links are followed from orders only; an invoice of several orders ends here.
  if (vp) return false;
  if (pgIgualNF(b)) return true;
  // A query of its own, because q is opened again many times while these rows are being walked.
  const std::unique_ptr<TConsulta> rel = FAbrirDocumentosRelacionados(b.sessao.conexao, n);
  if (rel->IsEmpty()) return false;
  for (rel->First(); !rel->Eof(); rel->Next()) {
    // Both sources of links give the same column names, so one set of reads serves them. For
    // imported orders the number and series are blank.
    TPgNivel r;
    r.codEmpresa = rel->FieldByName(QStringLiteral("CODEMPRESAPEDIDO")).AsString().trimmed();
    r.tipoPedido = rel->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed();
    r.codPedido = rel->FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed();
    r.numNf = rel->FieldByName(QStringLiteral("NUMNF")).AsString().trimmed();
    r.serie = rel->FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
    r.codCliente = rel->FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    // Such an invoice is identified by number and series. Without the order code, the same invoice
    // reached through different rows keeps one visit key.
    if (r.tipoPedido == QLatin1String("VP")) r.codPedido.clear();
    // An order paid through service orders: their receivables first, which
    // may already make up the invoice.
    if (!r.vp() && !b.visitados.contains(pgChaveVisita(r))) {
      // The document is marked as visited only by the recursive call below, so the test above
      // keeps these receivables from being read again for a document already seen.
      if (!pgTem(b.pag, QStringLiteral("01"))) pgCarregar(b, q, G::FSqlPagAVistaOS(b, b.padrao), r);
      if (!pgTem(b.pag, QStringLiteral("14"))) pgCarregar(b, q, G::FSqlPagAPrazoOS(b, b.padrao), r);
    }
    // Checked before the recursion, so that a matching list does not get the document's remaining
    // payments on top.
    if (pgIgualNF(b)) return true;
    if (FBuscarPagamentosDocumento(b, q, r)) return true;
  }
  return false;
}

} // namespace

// The payment texts. The one-order texts read the closing ENCEFAT by
// :CODEMPRESA, :TIPOPEDIDO and :CODPEDIDO, the "VP" texts the closing of an
// invoice of several orders by :CODEMPRESA, :SERIENFE and :NUMERONFE; the
// receivable texts also take :DT_VENCIMENTO and :CODCLIENTE.
QString TClassGerarXmlNfe::FSqlPagDinheiro(const TChavesPagamentoNFe& c) { return pgSqlDinheiro(c, false); }
QString TClassGerarXmlNfe::FSqlPagDinheiroVP(const TChavesPagamentoNFe& c) { return pgSqlDinheiro(c, true); }
// The code passed in is the default one; a 99 changes both the code and the description of the
// row.
QString TClassGerarXmlNfe::FSqlPagAVista(const TChavesPagamentoNFe& c, bool soLiquidadas, const QString& codigo)
{
  return pgSqlAVista(c, codigo, false, soLiquidadas, false);
}
// The invoice form has no restriction to settled receivables.
QString TClassGerarXmlNfe::FSqlPagAVistaVP(const TChavesPagamentoNFe& c, const QString& codigo)
{
  return pgSqlAVista(c, codigo, true, false, false);
}
// Uses the closing of a single order; only the receivables are found through service orders.
QString TClassGerarXmlNfe::FSqlPagAVistaOS(const TChavesPagamentoNFe& c, const QString& codigo)
{
  return pgSqlAVista(c, codigo, false, false, true);
}
QString TClassGerarXmlNfe::FSqlPagCheque() { return pgSqlCheque(false); }
QString TClassGerarXmlNfe::FSqlPagChequeVP() { return pgSqlCheque(true); }
QString TClassGerarXmlNfe::FSqlPagCartaoCredito() { return pgSqlCartao(QStringLiteral("03"), false); }
QString TClassGerarXmlNfe::FSqlPagCartaoCreditoVP() { return pgSqlCartao(QStringLiteral("03"), true); }
QString TClassGerarXmlNfe::FSqlPagCartaoDebito() { return pgSqlCartao(QStringLiteral("04"), false); }
QString TClassGerarXmlNfe::FSqlPagCartaoDebitoVP() { return pgSqlCartao(QStringLiteral("04"), true); }
QString TClassGerarXmlNfe::FSqlPagValeAlimentacao() { return pgSqlCartao(QStringLiteral("10"), false); }
QString TClassGerarXmlNfe::FSqlPagValeAlimentacaoVP() { return pgSqlCartao(QStringLiteral("10"), true); }
QString TClassGerarXmlNfe::FSqlPagValeRefeicao() { return pgSqlCartao(QStringLiteral("11"), false); }
QString TClassGerarXmlNfe::FSqlPagValeRefeicaoVP() { return pgSqlCartao(QStringLiteral("11"), true); }
QString TClassGerarXmlNfe::FSqlPagValePresente() { return pgSqlCartao(QStringLiteral("12"), false); }
QString TClassGerarXmlNfe::FSqlPagValePresenteVP() { return pgSqlCartao(QStringLiteral("12"), true); }
QString TClassGerarXmlNfe::FSqlPagValeCombustivel() { return pgSqlCartao(QStringLiteral("13"), false); }
QString TClassGerarXmlNfe::FSqlPagValeCombustivelVP() { return pgSqlCartao(QStringLiteral("13"), true); }
// codigo is written as the payment code of each row, so it must be a two-character code.
QString TClassGerarXmlNfe::FSqlPagAPrazo(const TChavesPagamentoNFe& c, const QString& codigo)
{
  return pgSqlAPrazo(c, codigo, false, false);
}
QString TClassGerarXmlNfe::FSqlPagAPrazoVP(const TChavesPagamentoNFe& c, const QString& codigo)
{
  return pgSqlAPrazo(c, codigo, true, false);
}
QString TClassGerarXmlNfe::FSqlPagAPrazoOS(const TChavesPagamentoNFe& c, const QString& codigo)
{
  return pgSqlAPrazo(c, codigo, false, true);
}
QString TClassGerarXmlNfe::FSqlPagCarteiraDigital(const TChavesPagamentoNFe& c) { return pgSqlDigital(c, false); }
QString TClassGerarXmlNfe::FSqlPagCarteiraDigitalVP(const TChavesPagamentoNFe& c) { return pgSqlDigital(c, true); }
QString TClassGerarXmlNfe::FSqlPagOutros(const TChavesPagamentoNFe& c) { return pgSqlOutros(c, false); }
QString TClassGerarXmlNfe::FSqlPagOutrosVP(const TChavesPagamentoNFe& c) { return pgSqlOutros(c, true); }
QString TClassGerarXmlNfe::FSqlPagCreditoLoja(const TChavesPagamentoNFe& c) { return pgSqlCreditoLoja(c, false, false); }
// porPedidos selects the way to the credits: false by the invoice's own document number, true
// through the orders of the invoice.
QString TClassGerarXmlNfe::FSqlPagCreditoLojaVP(const TChavesPagamentoNFe& c, bool porPedidos)
{
  return pgSqlCreditoLoja(c, true, porPedidos);
}
QString TClassGerarXmlNfe::FSqlPagDeposito() { return pgSqlDeposito(false); }
QString TClassGerarXmlNfe::FSqlPagDepositoVP() { return pgSqlDeposito(true); }
QString TClassGerarXmlNfe::FSqlPagConvenioCredito() { return pgSqlConvenioCredito(false); }
QString TClassGerarXmlNfe::FSqlPagConvenioCreditoVP() { return pgSqlConvenioCredito(true); }

// The gross sum; change is not deducted here. An empty list gives 0.
double TClassGerarXmlNfe::FSomaValorPago(const TColdetpag& lista)
{
  double s = 0;
  for (const auto& d : lista) s += d->vPag;
  return s;
}

// Finds the order imported into the given one and names the columns as FBuscarPagamentosDocumento
// reads them. The customer is that of the imported order, since receivables are searched by
// customer. An order without an imported type gives no row.
std::unique_ptr<TConsulta> TClassGerarXmlNfe::FPedidosImportados(TConexaoBanco* conexao, const QString& codEmpresa,
                                                                 const QString& tipoPedido, const QString& codPedido)
{
  auto q = std::make_unique<TConsulta>(conexao);
  nfe::abrir(*q,
             QStringLiteral("SELECT CODEMPRESAIMPORTADO AS CODEMPRESAPEDIDO, TIPOPEDIDOIMPORTADO AS TIPOPEDIDO, "
                            "CODPEDIDOIMPORTADO AS CODPEDIDO, CAST('' AS VARCHAR(8)) AS NUMNF, CAST('' AS VARCHAR(2)) "
                            "AS SERIE, (SELECT FIRST 1 I.CODCLIENTE FROM PEDIDOC I WHERE I.CODEMPRESA = "
                            "P.CODEMPRESAIMPORTADO AND I.TIPOPEDIDO = P.TIPOPEDIDOIMPORTADO AND I.CODPEDIDO = "
                            "P.CODPEDIDOIMPORTADO) AS CODCLIENTE FROM PEDIDOC P WHERE P.CODEMPRESA = :PCODEMPRESA AND "
                            "P.TIPOPEDIDO = :PTIPOPEDIDO AND P.CODPEDIDO = :PCODPEDIDO AND "
                            "COALESCE(TRIM(P.TIPOPEDIDOIMPORTADO), '') <> ''"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
              {QStringLiteral("PCODPEDIDO"), codPedido}});
  return q;
}

// Prepares the switches and starts the search; what is found is added to pag. Differences from vNF
// are left as they are, because FCarregarPagamentos settles them.
void TClassGerarXmlNfe::PBuscarPagamentos(const TSessaoNFe& sessao, const TContextoNFe& contexto, TPag& pag,
                                          const QString& codEmpresa, const QString& tipoPedido,
                                          const QString& codPedido, const QString& codCliente, const QDate& emissao,
                                          const QString& serie, const QString& numNf, bool faturamento)
{
  // Nothing is paid by a complementary or devolution invoice.
  if (contexto.finalidade == QLatin1String("3") || contexto.finalidade == QLatin1String("4")) return;
  TConexaoBanco* cn = sessao.conexao;
  const bool nfc = sessao.codigoModulo == QLatin1String("NFC");
  const QString logada = sessao.codEmpresaLogada;
  // The first pair of braces stands for the base with the payment switches. They have to be filled
  // before the search starts, since they shape the SQL and the key under which it is stored.
  TPgBusca b{{}, sessao, contexto, pag};
  b.tipoPedidoInicial = tipoPedido.trimmed();
  b.emissao = emissao;
  // "15" needs three things at once: a billing, a module other than NFC, and formaPgtoOutros
  // different from 1. One of them missing gives "99".
  b.padrao = (faturamento && !nfc && contexto.formaPgtoOutros != 1) ? QStringLiteral("15") : QStringLiteral("99");
  // The dates are taken from the logged branch, while the two payment settings below come from the
  // branch of the document.
  b.nt2024 = FDataParadivEmpAlcancada(sessao, logada, QStringLiteral("DATA_NT_2024.0107"));
  b.nt2020 = FDataParadivEmpAlcancada(sessao, logada,
                                      nfc ? QStringLiteral("DATA_NT_2020.006_1.0_NFCE") : QStringLiteral("DATA_NT_2020.006_1.0"));
  b.xPagData = FDataParadivEmpAlcancada(sessao, logada,
                                        nfc ? QStringLiteral("DATA_NT_2020.006_1.20_NFCE") : QStringLiteral("DATA_NT_2020.006_1.20"));
  // 1 counts receivables due on the closing day as money; 0 makes the amount due now go out as 15
  // when the default code is not 99.
  b.dinheiro = FInteiroParadivEmp(cn, codEmpresa, QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"));
  b.cartaoPix = FInteiroParadivEmp(cn, codEmpresa, QStringLiteral("TAG_CARD_PIX_NT_2023.004_NFE"));
  TConsulta q(cn);
  // The keys are trimmed because they also form the visit key, where padded and unpadded values
  // would count as different documents. Mind the order: number before series, the reverse of this
  // method's parameters.
  TPgNivel n{codEmpresa, tipoPedido.trimmed(), codPedido.trimmed(), codCliente, numNf.trimmed(), serie.trimmed()};
  // The result is not needed: a list that does not match the invoice is adjusted by the caller.
  FBuscarPagamentosDocumento(b, q, n);
}

namespace {
// Appends a line without card data; the list takes ownership of it.
void pgAdicionar(TPag& pag, const QString& ind, const QString& tpag, const QString& xpag, double valor)
{
  auto d = std::make_unique<TdetPag>();
  d->indPag = ind;
  d->tPag = tpag;
  d->xPag = xpag;
  d->vPag = valor;
  pag.ColdetPag.push_back(std::move(d));
}
} // namespace

// The general filler for amounts without a known means of payment; used both for the whole invoice
// and for a remainder.
void TClassGerarXmlNfe::PAdicionarReceber(TPag& pag, double valor)
{
  pgAdicionar(pag, QStringLiteral("0"), QStringLiteral("99"), QStringLiteral("Receber"), valor);
}

// Only code 99 gets a description here; for other codes it stays empty.
void TClassGerarXmlNfe::PAdicionarPagamento(TPag& pag, const QString& tPag, double valor)
{
  pgAdicionar(pag, QStringLiteral("1"), tPag, tPag == QLatin1String("99") ? QStringLiteral("Receber") : QString(), valor);
}

void TClassGerarXmlNfe::PAdicionarSemPagamento(const TSessaoNFe& sessao, TPag& pag, const QString& codEmpresa,
                                               double valor)
{
  // "90" with no amount once the layout 4.00 rule of NT 1.6 applies.
  const bool nfc = sessao.codigoModulo == QLatin1String("NFC");
  // The module decides which parameter table holds the layout version.
  const bool layout = nfe::texto(sessao.conexao, QStringLiteral("SELECT VERSAOLAYOUT FROM %1 WHERE CODEMPRESA = :PCODEMPRESA")
                                                   .arg(nfc ? QStringLiteral("PARANFCE") : QStringLiteral("PARANFE")),
                                 {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
                        .trimmed() == QLatin1String("4.00");
  // Both conditions are needed for the amount 0. If the layout is another one or the date is not
  // reached, the line carries the value passed in, which is vNF.
  const bool zero = layout && FDataParadivEmpAlcancada(sessao, codEmpresa, QStringLiteral("DATA_NT_1.6"));
  pgAdicionar(pag, QStringLiteral("0"), QStringLiteral("90"), QString(), zero ? 0 : valor);
}

// Searches the payments and then makes their net sum fit vNF. The returned list has at least one
// line, so pag is not written without a detPag.
std::unique_ptr<TPag> TClassGerarXmlNfe::FCarregarPagamentos(const TSessaoNFe& sessao, const TContextoNFe& contexto,
                                                             const QString& codEmpresa, const QString& tipoPedido,
                                                             const QString& codPedido, const QString& codCliente,
                                                             const QDate& emissao, const QString& numNf,
                                                             const QString& serie, bool faturamento)
{
  auto pag = std::make_unique<TPag>();
  // Without an order and without an invoice number there is nothing to search by, so this fails
  // before any reading of payments.
  if (codPedido.trimmed().isEmpty() && numNf.trimmed().isEmpty())
    throw EErro(QStringLiteral("É necessário informar o código do pedido ou da nota fiscal."));
  const bool nfc = sessao.codigoModulo == QLatin1String("NFC");
  const double vNF = contexto.valorNF;
  PBuscarPagamentos(sessao, contexto, *pag, codEmpresa, tipoPedido, codPedido, codCliente, emissao, serie, numNf,
                    faturamento);
  // The fit to vNF.
  if (!pag->ColdetPag.empty() && pgSoma(*pag) > 0.001) {
    // Payments above the invoice are not trimmed but replaced by a single line of vNF.
    if (pgLiquido(*pag) - vNF > 0.001) {
      // The change stays in pag: payments of 150 with change 20 for an invoice of 100 become a
      // line of 100, and the next step adds 20, so 120 less 20 is again 100.
      pag->ColdetPag.clear();
      if (contexto.formaPgtoOutros == 1) PAdicionarReceber(*pag, vNF);
      else if (contexto.duplicataEscrita) PAdicionarPagamento(*pag, nfc ? QStringLiteral("99") : QStringLiteral("15"), vNF);
      else PAdicionarReceber(*pag, vNF);
    }
    const double p = pgLiquido(*pag);
    // A shortfall becomes a further line: 80 found for an invoice of 100 adds 20 as "Receber".
    if (vNF - p > 0.001) PAdicionarReceber(*pag, vNF - p);
  }
  if (pag->ColdetPag.empty()) {
    // For the purposes 3 and 4 no search was made, so an empty list means no payment. For the
    // others the context decides between a "Receber" line over vNF and the code 90.
    const bool semBusca = contexto.finalidade == QLatin1String("3") || contexto.finalidade == QLatin1String("4");
    if (!semBusca && contexto.usaFormaPagamento) PAdicionarReceber(*pag, vNF);
    else PAdicionarSemPagamento(sessao, *pag, codEmpresa, vNF);
  }
  return pag;
}

// Writes the group pag from the fitted list. The element is attached to infNFe at the very end,
// after its payments and the change.
void TClassGerarXmlNfe::PGerarTagPag(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr doc, xmlNodePtr infNFe,
                                     const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                     const QString& codCliente, const QDate& emissao, const QString& numNf,
                                     const QString& serie, bool faturamento, bool usaFormaPagamentoNFCe)
{
  xmlNodePtr pag = FCriarElemento(doc, "pag");
  // A complement of FCP carries a fixed line without payment; neither the database nor the date
  // switches are consulted.
  if (contexto.complementoFcp) {
    xmlNodePtr det = FCriarElemento(doc, "detPag");
    PAdicionarTag(doc, det, "indPag", QStringLiteral("0"));
    PAdicionarTag(doc, det, "tPag", QStringLiteral("90"));
    PAdicionarTag(doc, det, "vPag", QStringLiteral("0.00"));
    PAnexarNo(pag, det);
    PAnexarNo(infNFe, pag);
    return;
  }
  const bool nfc = sessao.codigoModulo == QLatin1String("NFC");
  // Must be set before the payments are loaded, because FCarregarPagamentos reads it from the
  // context when the list is empty. Other modules keep the value already there.
  if (nfc) contexto.usaFormaPagamento = usaFormaPagamentoNFCe;
  const std::unique_ptr<TPag> lista =
    FCarregarPagamentos(sessao, contexto, codEmpresa, tipoPedido, codPedido, codCliente, emissao, numNf, serie, faturamento);
  TConexaoBanco* cn = sessao.conexao;
  // indPag and xPag follow the NFC-e dates in the NFC-e program; the module
  // "NFC" without the session's NFC-e switch writes neither.
  const bool nfce = nfc && sessao.nfce;
  // This date is a general setting, while the one for xPag belongs to the logged branch.
  const bool indPag = nfce ? FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5_NFCE"))
                           : !nfc && FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5"));
  const bool xPag = nfce ? FDataParadivEmpAlcancada(sessao, sessao.codEmpresaLogada, QStringLiteral("DATA_NT_2020.006_1.20_NFCE"))
                         : !nfc && FDataParadivEmpAlcancada(sessao, sessao.codEmpresaLogada,
                                                            QStringLiteral("DATA_NT_2020.006_1.20"));
  // Whether the operator's document may be written; looked up at the first card line and then
  // kept, so a list without cards costs no query.
  bool cnpjCartao = false;
  bool cnpjLido = false;
  for (const auto& d : lista->ColdetPag) {
    xmlNodePtr det = FCriarElemento(doc, "detPag");
    if (indPag) PAdicionarTag(doc, det, "indPag", d->indPag);
    PAdicionarTag(doc, det, "tPag", d->tPag);
    // The tags follow the layout's sequence: indPag, tPag, xPag, vPag, card. The description
    // belongs to code 99 only.
    if (d->tPag == QLatin1String("99") && xPag) PAdicionarTag(doc, det, "xPag", d->xPag);
    PAdicionarTag(doc, det, "vPag", FValorXML(2, d->vPag));
    if (d->Card) {
      if (!cnpjLido) {
        const QString uf = nfe::texto(cn, QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
                                      {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
                             .trimmed();
        const QString ufs = nfe::texto(cn, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                       {{QStringLiteral("PCHAVE"), QStringLiteral("UF_ENVIACNPJADMCARTAO")}});
        // The setting is a text that lists states, for example "SP,RJ", and the branch's state is
        // searched for in it. The test for a blank state is needed because a search for an empty
        // string succeeds in Qt.
        cnpjCartao = !uf.isEmpty() && ufs.contains(uf);
        cnpjLido = true;
      }
      xmlNodePtr card = FCriarElemento(doc, "card");
      PAdicionarTag(doc, card, "tpIntegra", d->Card->tpIntegra);
      const QString cnpj = FApenasDigitos(d->Card->CNPJ);
      // Reduced to digits first, so a document made up of punctuation only counts as blank and is
      // left out.
      if (cnpjCartao && !cnpj.isEmpty()) PAdicionarTag(doc, card, "CNPJ", cnpj);
      PAdicionarTag(doc, card, "tBand", d->Card->tBand);
      PAdicionarTag(doc, card, "cAut", d->Card->cAut);
      PAnexarNo(det, card);
    }
    PAnexarNo(pag, det);
  }
  // The change belongs to the group as a whole and follows the last detPag; amounts up to 0.001
  // are not written.
  if (lista->vTroco > 0.001) PAdicionarTag(doc, pag, "vTroco", FValorXML(2, lista->vTroco));
  PAnexarNo(infNFe, pag);
}

// Takes the keys from the invoice header when the builder runs. The switch for the NFC-e payment
// forms is not passed, so it has its default value here.
void TClassGerarXmlNfe::PRegistrarPagamento()
{
  PRegistrarGrupo(TGrupoNFe::Pag, [](TMontagemNFe& m) {
    const TConsulta& c = *m.cabecalho;
    PGerarTagPag(*m.sessao, *m.contexto, m.documento, m.infNFe, m.codEmpresa,
                 c.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed(),
                 c.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed(),
                 c.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                 c.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date(),
                 c.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed(),
                 c.FieldByName(QStringLiteral("SERIE")).AsString().trimmed(), m.faturamento);
  });
}

// Registers the groups in the sequence they have in the NF-e layout. infAdic uses results gathered
// earlier, such as the billing text and the sums over the items, so it belongs after the groups
// that concern them.
void TClassGerarXmlNfe::PRegistrarDocumentoCompleto()
{
  PRegistrarNFRef();
  PRegistrarParticipantes();
  PRegistrarDetalhamento();
  PRegistrarTotal();
  PRegistrarTransp();
  PRegistrarCobranca();
  PRegistrarPagamento();
  PRegistrarInfAdicExporta();
  PRegistrarCompraRespTec();
}

// Turns rows into payments and joins neighbouring rows that belong together. manterTroco concerns
// only money rows without a payment; the change of rows with a payment is always added.
void TClassGerarXmlNfe::PCarregarDetPag(TPag& pag, TConsulta& q, bool manterTroco, bool comXPag, int ramo)
{
  // Points to the line created last in this call. Since it starts as null, rows are not joined to
  // a payment loaded by an earlier call; the list owns the object, so the pointer survives the
  // list's growth.
  TdetPag* ultimo = nullptr;
  for (q.First(); !q.Eof(); q.Next()) {
    // Only joined texts have the branch number in the first column; with -1 that column is not
    // looked at.
    if (ramo >= 0 && q.Fields(0).AsInteger() != ramo) continue;
    const double vpag = q.FieldByName(QStringLiteral("VPAG")).AsFloat();
    const double troco = q.FieldByName(QStringLiteral("VTROCO")).AsFloat();
    const QString tpag = q.FieldByName(QStringLiteral("TPAG")).AsString().trimmed();
    // Rows without a positive payment create no line. From a money row the change may still be
    // taken, and it then replaces the change recorded so far instead of adding to it.
    if (!(vpag > 0)) {
      if (troco > 0.001 && tpag == QLatin1String("01") && manterTroco) pag.vTroco = troco;
      continue;
    }
    // A blank or non-numeric text converts to 0, which means no card data.
    const int integra = q.FieldByName(QStringLiteral("TPINTEGRA")).AsString().trimmed().toInt();
    const QString cnpj = q.FieldByName(QStringLiteral("CNPJ")).AsString().trimmed();
    const QString band = q.FieldByName(QStringLiteral("TBAND")).AsString().trimmed();
    const QString caut = q.FieldByName(QStringLiteral("CAUT")).AsString().trimmed();
    const bool cartao = integra == 1 || integra == 2;
    // Rows are joined only with the line just before. Without card data the code is enough: two
    // rows 17 of 30 and 20 give one of 50. With card data, integration, document, brand and
    // authorisation must be equal too, so two cards with different authorisations stay apart.
    const bool junta = ultimo && ultimo->tPag == tpag &&
                       (!cartao || (ultimo->Card && ultimo->Card->tpIntegra == QString::number(integra) &&
                                    ultimo->Card->CNPJ == cnpj && ultimo->Card->tBand == band && ultimo->Card->cAut == caut));
    if (!junta) {
      auto d = std::make_unique<TdetPag>();
      d->indPag = q.FieldByName(QStringLiteral("INDPAG")).AsString().trimmed();
      d->tPag = tpag;
      if (tpag == QLatin1String("99") && comXPag) d->xPag = q.FieldByName(QStringLiteral("XPAG")).AsString().trimmed();
      if (cartao) d->Card = std::make_unique<TCard>(TCard{QString::number(integra), cnpj, band, caut});
      // Taken before the move below, after which d is empty while the object itself stays where it
      // is.
      ultimo = d.get();
      pag.ColdetPag.push_back(std::move(d));
    }
    ultimo->vPag += vpag;
    // Also added for a joined row, so the net sum used for the fit to vNF includes the change of
    // each row with a payment.
    pag.vTroco += troco;
  }
}
