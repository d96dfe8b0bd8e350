// What the ICMS writers read from the database: the ST withheld earlier on
// the goods, the FCP and internal rates of the branch's state, the exempted
// ICMS of the invoice, the special CSOSN, and the interstate destination group.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"

namespace {

using G = TClassGerarXmlNfe;

// This is the state of the branch logged in to the session, not of the company on the invoice. The
// rate readers below and the interstate test of PGerarTagICMSUFDest share it, and each call runs
// the query again.
QString stUfFilial(const TSessaoNFe& sessao)
{
  return nfe::texto(sessao.conexao, QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
                    {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
}

// The first column of the first row is the answer, and an empty result gives 0. A caller therefore
// can't tell a missing register row from a rate that is really zero.
double stPrimeiroNumero(TConexaoBanco* conexao, const QString& sql, const nfe::TValores& valores)
{
  TConsulta q(conexao);
  nfe::abrir(q, sql, valores);
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// The entry quantity: in the sale unit when it was recorded.
const char* const kStQtdEntrada =
  "(CASE WHEN NFI.QTDUNIDSAIDA > 0.000001 THEN NFI.QTDUNIDSAIDA ELSE NFI.QUANTIDADE END)";

// Builds one UNION of three sources: entries with ST of their own, sales, and entries that carry
// the ST withheld before them. The fcp flag swaps the value columns and the earlier-base column,
// while the shape stays the same. The result columns are read by position as base, value, own
// ICMS, FCP rate and date, so all three SELECTs must keep that order.
QString stSqlUltimaOperacao(bool fcp)
{
  const QString qtd = QString::fromLatin1(kStQtdEntrada);
  const QString valorEntrada = fcp ? QStringLiteral("VALORFCPST") : QStringLiteral("VALORSUBSTRIB");
  const QString valorSaida = fcp ? QStringLiteral("VALORFCPST") : QStringLiteral("VLRICMSST");
  const QString baseAnterior = fcp ? QStringLiteral("VLRBASEFCPSTANTERIOR") : QStringLiteral("VLRBASEICMSSTANTERIOR");
  const QString valorAnterior = fcp ? QStringLiteral("VLRFCPSTANTERIOR") : QStringLiteral("VLRICMSSTANTERIOR");
  // Both entry branches share this FROM and WHERE. The text ends in AND on purpose: each branch
  // must add its own "greater than zero" test right after it, or the SQL is incomplete.
  const QString entrada = QStringLiteral(
    "FROM NFENTRI NFI INNER JOIN NFENTRC NFC ON NFC.CODEMPRESA = NFI.CODEMPRESA AND NFC.CODFORNEC = NFI.CODFORNEC "
    "AND NFC.NUMERONF = NFI.NUMERONF WHERE NFI.CODEMPRESA = :PCODEMPRESA AND NFI.CODPROD = :PCODPROD AND "
    "NFI.CODGRADE = :PCODGRADE AND NFC.DT_ENTRADA <= :PDATA AND ");
  // Amounts are turned into values per unit, so that rows of different sizes compare. An entry of
  // 10 boxes recorded as 120 sale units, with 240.00 of ST, gives 240 / 120 = 2.00; without the
  // sale quantity it would give 240 / 10 = 24.00. ORDER BY 5 is the date, ordered over the whole
  // union, so ROWS 1 keeps the latest movement whichever source it came from.
  return QStringLiteral(
           "SELECT CAST(NFI.BASESTVALOR AS DOUBLE PRECISION) / %1 AS BASERETIDO, "
           "CAST(NFI.%2 AS DOUBLE PRECISION) / %1 AS VALORANTERIOR, "
           "CAST(NFI.VLRICMS AS DOUBLE PRECISION) / %1 AS VALORICMSPROPRIO, "
           "CAST(NFI.ALIQFCPUFDEST AS DOUBLE PRECISION) AS ALIQFCPUFDEST, NFC.DT_ENTRADA AS DATA %6 NFI.%2 > 0 "
           "UNION ALL "
           "SELECT CAST(NFSI.VLRBASEICMSST AS DOUBLE PRECISION) / NFSI.QUANTIDADE, "
           "CAST(NFSI.%3 AS DOUBLE PRECISION) / NFSI.QUANTIDADE, CAST(NFSI.VLRICMS AS DOUBLE PRECISION) / NFSI.QUANTIDADE, "
           "CAST(NFSI.ALIQFCPUFDEST AS DOUBLE PRECISION), NFSC.DT_EMISSAO "
           "FROM NFSAIDI NFSI INNER JOIN NFSAIDC NFSC ON NFSC.CODEMPRESA = NFSI.CODEMPRESA AND NFSC.NUMNF = NFSI.NUMNF "
           "AND NFSC.SERIE = NFSI.SERIE INNER JOIN CDOPERC OP ON OP.CODOPER = NFSC.CODOPER "
           "WHERE NFSI.CODEMPRESA = :PCODEMPRESA AND NFSI.CODPROD = :PCODPROD AND NFSI.CODGRADE = :PCODGRADE AND "
           "OP.TPOPERACAO = 'A' AND COALESCE(OP.DEVVENDA, '') <> 'S' AND COALESCE(OP.DEVCMP, '') <> 'S' AND "
           "NFSI.%3 > 0 AND NFSC.DT_EMISSAO <= :PDATA "
           "UNION ALL "
           "SELECT CAST(NFI.%4 AS DOUBLE PRECISION) / %1, CAST(NFI.%5 AS DOUBLE PRECISION) / %1, "
           "CAST(NFI.VLRICMS AS DOUBLE PRECISION) / %1, CAST(NFI.ALIQUOTAFCPSTANTERIOR AS DOUBLE PRECISION), "
           "NFC.DT_ENTRADA %6 NFI.%5 > 0 "
           "ORDER BY 5 DESC ROWS 1")
    .arg(qtd, valorEntrada, valorSaida, baseAnterior, valorAnterior, entrada);
}

} // namespace

// Tries three sources in a fixed order and stops at the first that has a row. When none has one,
// the four outputs keep what the caller put in them, so they must be initialised before the call.
// aliqFcp is filled by the first source alone; the other two leave it as it was.
void TClassGerarXmlNfe::PCalcularSTRetido(const TSessaoNFe& sessao, double& base, double& valor, double& icmsProprio,
                                          double& aliqFcp, bool fcp, const QString& codProd, const QString& codGrade,
                                          const QDate& data)
{
  // A failure in any of the three queries reaches the caller as one EErro with a fixed text, and
  // the original message is not carried along.
  try {
    TConexaoBanco* cn = sessao.conexao;
    // The three queries bind the same four parameters, so a new query here must use these names.
    // The cutoff is midnight at the start of the given date, and the comparisons are "less than or
    // equal", so a movement dated that day without a time still counts.
    const nfe::TValores chave = {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada},
                                 {QStringLiteral("PCODPROD"), codProd},
                                 {QStringLiteral("PCODGRADE"), codGrade},
                                 {QStringLiteral("PDATA"), QDateTime(data, QTime(0, 0))}};
    // 1. the latest entry, sale or entry with ST withheld before it
    TConsulta q(cn);
    nfe::abrir(q, stSqlUltimaOperacao(fcp), chave);
    if (!q.IsEmpty()) {
      base = q.Fields(0).AsFloat();
      valor = q.Fields(1).AsFloat();
      icmsProprio = q.Fields(2).AsFloat();
      aliqFcp = q.Fields(3).AsFloat();
      return;
    }
    // FCP has no fallback: the two sources that follow are read for the ST alone.
    if (fcp) return;
    // 2. the ST paid outside the entry invoice
    TConsulta fora(cn);
    // The inner join on NFENTRIICMSST goes down to ID_ITEM, so a product repeated on one entry
    // invoice pairs with the ST row of its own line. Values are again per unit of the entry
    // quantity, and the latest entry date wins.
    nfe::abrir(fora,
               QStringLiteral("SELECT CAST(ST.BASESTFORANF AS DOUBLE PRECISION) / %1, "
                              "CAST(ST.VALORSTFORANF AS DOUBLE PRECISION) / %1, CAST(NFI.VLRICMS AS DOUBLE PRECISION) / %1 "
                              "FROM NFENTRI NFI INNER JOIN NFENTRC NFC ON NFC.CODEMPRESA = NFI.CODEMPRESA AND "
                              "NFC.CODFORNEC = NFI.CODFORNEC AND NFC.NUMERONF = NFI.NUMERONF "
                              "INNER JOIN NFENTRIICMSST ST ON ST.CODEMPRESA = NFI.CODEMPRESA AND "
                              "ST.CODFORNEC = NFI.CODFORNEC AND ST.NUMERONF = NFI.NUMERONF AND ST.CODPROD = NFI.CODPROD "
                              "AND ST.CODGRADE = NFI.CODGRADE AND ST.ID_ITEM = NFI.ID_ITEM "
                              "WHERE NFI.CODEMPRESA = :PCODEMPRESA AND NFI.CODPROD = :PCODPROD AND "
                              "NFI.CODGRADE = :PCODGRADE AND NFC.DT_ENTRADA <= :PDATA AND ST.VALORSTFORANF > 0 "
                              "ORDER BY NFC.DT_ENTRADA DESC ROWS 1")
                 .arg(QString::fromLatin1(kStQtdEntrada)),
               chave);
    if (!fora.IsEmpty()) {
      base = fora.Fields(0).AsFloat();
      valor = fora.Fields(1).AsFloat();
      icmsProprio = fora.Fields(2).AsFloat();
      return;
    }
    // 3. the stock implantation
    TConsulta imp(cn);
    // The last resort is the opening stock record with the latest start date not after the cutoff.
    // The CASE divides by 1 when the quantity is zero or negative, which keeps the query from
    // failing on a division by zero. The two ICMS columns are taken as stored, with no division.
    nfe::abrir(imp,
               QStringLiteral("SELECT CAST(PRECOMEDIO AS DOUBLE PRECISION) / (CASE WHEN QUANTIDADE > 0 THEN QUANTIDADE "
                              "ELSE 1 END), VLRICMSSTIMPLANTACAO, VLRICMSOPIMPLANTACAO FROM INCIEST "
                              "WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE AND "
                              "DATAINICIO <= :PDATA ORDER BY DATAINICIO DESC ROWS 1"),
               chave);
    if (!imp.IsEmpty()) {
      base = imp.Fields(0).AsFloat();
      valor = imp.Fields(1).AsFloat();
      icmsProprio = imp.Fields(2).AsFloat();
    }
  } catch (const std::exception&) {
    throw EErro(QStringLiteral("Houve um problema no calculo do ST Retido na nota."));
  }
}

// The rate belongs to the logged-in branch's own state. It is 0 when ESTADOS has no row for that
// state.
double TClassGerarXmlNfe::FAliquotaInternaUF(const TSessaoNFe& sessao)
{
  return stPrimeiroNumero(sessao.conexao, QStringLiteral("SELECT ALIQICM FROM ESTADOS WHERE ESTADO = :PUF"),
                          {{QStringLiteral("PUF"), stUfFilial(sessao)}});
}

// Looks the rate up by product and by the branch's state together; a product without a row for
// that state gives 0.
double TClassGerarXmlNfe::FAliquotaFCPPorUF(const TSessaoNFe& sessao, const QString& codProd)
{
  return stPrimeiroNumero(sessao.conexao,
                          QStringLiteral("SELECT ALIQUOTA FROM ALIQFCPPORUF WHERE CODPROD = :PCODPROD AND UF = :PUF"),
                          {{QStringLiteral("PCODPROD"), codProd}, {QStringLiteral("PUF"), stUfFilial(sessao)}});
}

// The state comes from the logged-in branch, while codEmpresa selects the branches the profile is
// linked to. The joins are LEFT, but the WHERE tests a column of each joined table, so a profile
// counts only when it has a matching state, branch, product and operation. With several matching
// profiles ROWS 1 takes one of them, and no ORDER BY says which.
double TClassGerarXmlNfe::FAliquotaFCPPerfil(const TSessaoNFe& sessao, const QString& codProd,
                                             const QString& codEmpresa, const QString& codOper)
{
  return stPrimeiroNumero(
    sessao.conexao,
    QStringLiteral("SELECT PTU.ALIQFCP FROM PERFILIMPOSTO PRF "
                   "LEFT JOIN PERFILIMPOSTO_TRIBUTACAO_UF PTU ON PTU.ID_PERFILIMPOSTO = PRF.ID "
                   "LEFT JOIN PERFILIMPOSTO_FILIAL PIF ON PIF.ID_PERFILIMPOSTO = PRF.ID "
                   "LEFT JOIN PERFILIMPOSTO_ITENS PII ON PII.ID_PERFILIMPOSTO = PRF.ID "
                   "LEFT JOIN PERFILIMPOSTO_OPERACAO PIO ON PIO.ID_PERFILIMPOSTO = PRF.ID "
                   "WHERE PRF.ATIVO = 1 AND PTU.UF = :PUF AND PIF.CODEMPRESA = :PCODEMPRESA AND "
                   "PII.CODPROD = :PCODPROD AND PIO.CODOPER = :PCODOPER ROWS 1"),
    {{QStringLiteral("PUF"), stUfFilial(sessao)},
     {QStringLiteral("PCODEMPRESA"), codEmpresa},
     {QStringLiteral("PCODPROD"), codProd},
     {QStringLiteral("PCODOPER"), codOper}});
}

// Adds only the items flagged ICMSDESONERADO = 1. COALESCE turns the NULL that SUM gives over no
// rows into 0, so an invoice without exempted items yields a plain zero.
double TClassGerarXmlNfe::FTotalICMSDesonerado(TConexaoBanco* conexao, const QString& codEmpresa,
                                               const QString& numNf, const QString& serie)
{
  try {
    return stPrimeiroNumero(conexao,
                            QStringLiteral("SELECT COALESCE(SUM(VLRICMSDESONERADO), 0) FROM NFSAIDI WHERE "
                                           "CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE AND "
                                           "ICMSDESONERADO = 1"),
                            {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                             {QStringLiteral("PNUMNF"), numNf},
                             {QStringLiteral("PSERIE"), serie}});
  } catch (const EErro& e) {
    // The class name of the first error is appended after a carriage return, so its kind survives
    // the new exception. Exceptions that are not EErro pass through unchanged.
    throw EErro(e.mensagem() + u'\r' + e.nomeClasse());
  }
}

// A contributor gets 900 without touching the database. Otherwise one item with CSOSN 0500 is
// enough for the whole invoice to answer 500, and with none the answer is 400. The column holds
// four characters with a leading zero, while the returned code has three, so the two forms must
// not be mixed.
QString TClassGerarXmlNfe::FCSOSNEspecial(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                          const QString& numNf, bool contribuinte)
{
  if (contribuinte) return QStringLiteral("900");
  // Only the invoice of this branch: another branch's invoice of the same
  // number and series says nothing of it.
  return nfe::existe(conexao,
                     QStringLiteral("SELECT 1 FROM NFSAIDI WHERE CODEMPRESA = :PCODEMPRESA AND SERIE = :PSERIE AND "
                                    "NUMNF = :PNUMNF AND CODCSOSN = :PCSOSN ROWS 1"),
                     {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                      {QStringLiteral("PSERIE"), serie},
                      {QStringLiteral("PNUMNF"), numNf},
                      {QStringLiteral("PCSOSN"), QStringLiteral("0500")}})
           ? QStringLiteral("500")
           : QStringLiteral("400");
}

// The group is optional: each early return below leaves imposto untouched. It is written for a
// sale to another state whose recipient is not an ICMS taxpayer, with the amounts already stored
// on the item; nothing is calculated here.
void TClassGerarXmlNfe::PGerarTagICMSUFDest(const TSessaoNFe& sessao, const TContextoNFe& contexto,
                                            xmlDocPtr documento, xmlNodePtr imposto, const TConsulta& item,
                                            const TConsulta& cabecalho)
{
  auto num = [&](const char* nome) { return item.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
  const QString ind = contexto.indIEDestinatario.trimmed();
  // In the NF-e layout, 1 is an ICMS taxpayer and 2 a taxpayer exempt from registration. Neither
  // of them gets this group.
  if (ind == QLatin1String("1") || ind == QLatin1String("2")) return;
  if (stUfFilial(sessao) == cabecalho.FieldByName(QStringLiteral("ESTADO")).AsString()) return;
  // Both the interstate rate and the sharing percentage must be positive. An item with 12 in the
  // first and 0 in the second gets no group.
  if (num("ALIQICMSINTER") <= 0 || num("ALIQICMSOPINTERESTADUAL") <= 0) return;
  xmlNodePtr g = FCriarElemento(documento, "ICMSUFDest");
  // The list order is the order of the tags in the XML, and the NF-e schema validates a fixed
  // sequence, so a new pair must go in its schema position. BASEDEST appears twice because the
  // ICMS and the FCP of the destination share one base.
  const QList<QPair<const char*, const char*>> campos = {
    {"vBCUFDest", "BASEDEST"},        {"vBCFCPUFDest", "BASEDEST"},
    {"pFCPUFDest", "ALIQFCPUFDEST"},  {"pICMSUFDest", "ALIQICMSUFDEST"},
    {"pICMSInter", "ALIQICMSINTER"},  {"pICMSInterPart", "ALIQICMSOPINTERESTADUAL"},
    {"vFCPUFDest", "VLRFCPUFDEST"},   {"vICMSUFDest", "VLRICMSUFDEST"},
    {"vICMSUFRemet", "VLRICMSUFORIG"}};
  for (const auto& [tag, coluna] : campos)
    PAdicionarTag(documento, g, tag, FValorXML(2, num(coluna)), true, true);
  // The group joins the item's taxes only after its tags are in place.
  PAnexarNo(imposto, g);
}
