/*
 * Builds, binds and opens the one statement behind the paid payables report, and judges the rows
 * it gives. Control runs from PAbre through PPrepara to FSql; the reader then walks the open query
 * and applies FLinhaConta, FValor and FJuros to the current row, because reversals, supplier type
 * and sign are settled there and not in the SQL. Nothing is kept between calls, so the statement
 * and the row rules must be given the same filter. FColunas, the two SELECT lists and the ORDER BY
 * positions share one column order and must change together.
 */
#include "payables/queries/UConsultaRelatPagos.h"
#include "core/bd/UConsulta.h"

// The names follow the SELECT list of FSql one for one. The list is built at the first call and
// the reference stays valid afterwards.
const QStringList& TConsultaRelatPagos::FColunas()
{
  static const QStringList colunas = {
    "DIA",        "MES",          "ANO",        "DT_MOVIMENTO", "CODFORNEC",    "NOME",        "TIPODOCTO", "CODDOCTO",
    "DT_EMISSAO", "DT_VENCIMENTO", "VALORMOV",  "JUROSMULTA",   "CODBANCOPGTO", "NOMEBANCO",   "CODAGENPGTO",
    "CONTAPGTO",  "NUMDOCPGTO",   "CODEMPRESA", "CODFORMAPGTO", "DESCFORMA",    "ESTORNADO",   "CONTACXA",
    "OBSERVACAO", "TIPOMOV",      "CODMOEDA",   "DESCRICAO",    "HISTORICO",    "CODTIPO",     "NOMEAGEN",  "TIPO"};
  return colunas;
}

QString TConsultaRelatPagos::FSql(const TFiltroRelatPagos& f)
{
  // The date that orders the rows also gives DIA, MES and ANO of the payments: with Ordem 1 a
  // document due on 05/03/2024 and paid on 10/04/2024 yields 5, 3, 2024; otherwise 10, 4, 2024.
  const QString d = f.Ordem == 1 ? QStringLiteral("DOCUPAG.DT_VENCIMENTO") : QStringLiteral("MOVIPAG.DT_MOVIMENTO");
  // One choice serves the CONTACXA column, the PCONTAS join and the range condition, so the
  // description and the filter refer to the account that is shown.
  const QString c = f.ContaCaixaLiquidacao ? QStringLiteral("MOVIPAG.CONTACXA") : QStringLiteral("DOCUPAG.CONTACXA");
  QStringList s;
  s << "SELECT EXTRACT(DAY FROM " + d + ") AS DIA,"
    << "EXTRACT(MONTH FROM " + d + ") AS MES,"
    << "EXTRACT(YEAR FROM " + d + ") AS ANO,"
    << "MOVIPAG.DT_MOVIMENTO, DOCUPAG.CODFORNEC, FORNECE.NOME, DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO,"
    << "DOCUPAG.DT_EMISSAO, DOCUPAG.DT_VENCIMENTO, MOVIPAG.VALORMOV, COALESCE(DOCUPAG.JUROSMULTA,0) AS JUROSMULTA,"
    << "MOVIPAG.CODBANCOPGTO, BANCOS.NOMEBANCO, MOVIPAG.CODAGENPGTO, MOVIPAG.CONTAPGTO, MOVIPAG.NUMDOCPGTO,"
    << "DOCUPAG.CODEMPRESA, MOVIPAG.CODFORMAPGTO, FORPGTO.DESCFORMA, MOVIPAG.ESTORNADO,"
    << c + ","
    << "MOVIPAG.OBSERVACAO, MOVIPAG.TIPOMOV, DOCUPAG.CODMOEDA, PCONTAS.DESCRICAO, DOCUPAG.HISTORICO,"
    << "FORNECE.CODTIPO, AGENCIA.NOMEAGEN, 'PAGAR' AS TIPO"
    << "FROM MOVIPAG"
    << "INNER JOIN FORNECE ON (FORNECE.CODFORNEC = MOVIPAG.CODFORNEC)"
    << "LEFT JOIN FORPGTO ON (FORPGTO.CODFORMA = MOVIPAG.CODFORMAPGTO)"
    << "LEFT JOIN BANCOS ON (BANCOS.CODBANCO = MOVIPAG.CODBANCOPGTO)"
    << "LEFT JOIN AGENCIA ON (AGENCIA.CODBANCO = MOVIPAG.CODBANCOPGTO AND AGENCIA.CODAGEN = MOVIPAG.CODAGENPGTO)"
    << "INNER JOIN DOCUPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO"
    << "  AND DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC)"
    << "LEFT JOIN PCONTAS ON (" + c + "  = PCONTAS.CONTACX)"
    << "WHERE MOVIPAG.CODEMPRESA BETWEEN :pCODEMPINI AND :pCODEMPFIM"
    << "AND MOVIPAG.DT_MOVIMENTO BETWEEN :pDATAMOVINI AND :pDATAMOVFIM"
    << "AND MOVIPAG.DT_VENCIMENTO BETWEEN :pDATAVENINI AND :pDATAVENFIM"
    << "AND MOVIPAG.TIPOMOV IN ('4', '5', '8')";
  // Each optional condition brings its own parameter, and an empty filter leaves out both. These
  // conditions belong to the WHERE of the first SELECT and must be added before UNION ALL.
  if (!f.CodMoeda.isEmpty()) s << "AND DOCUPAG.CODMOEDA = :pCODMOEDA";
  if (!f.CodBanco.isEmpty()) s << "AND MOVIPAG.CODBANCOPGTO = :pCODBANCOPGTO";
  if (!f.CodFornec.isEmpty()) s << "AND MOVIPAG.CODFORNEC = :pCODFORNEC";
  if (!f.CodForma.isEmpty()) s << "AND MOVIPAG.CODFORMAPGTO = :pCODFORMAPGTO";
  // One filled end is enough to switch the range on; PPrepara supplies the other end.
  if (!f.ContaCxIni.isEmpty() || !f.ContaCxFim.isEmpty()) s << "AND " + c + " BETWEEN :pCONTACXINI AND :pCONTACXFIM";
  if (!f.NumDoc.isEmpty()) s << "AND DOCUPAG.CODDOCTO = :pNUMDOC";
  if (!f.NumDocPgto.isEmpty()) s << "AND MOVIPAG.NUMDOCPGTO = :pNUMDOCPGTO";
  // One parameter for each checked type: three types give IN (:pTIPODOC0, :pTIPODOC1, :pTIPODOC2).
  // With none checked the condition is left out, since an empty IN list is not valid SQL.
  if (!f.TiposDocto.isEmpty()) {
    QStringList nomes;
    for (int i = 0; i < f.TiposDocto.size(); ++i) nomes << QStringLiteral(":pTIPODOC%1").arg(i);
    s << "AND MOVIPAG.TIPODOCTO IN (" + nomes.join(QStringLiteral(", ")) + ")";
  }
  if (!f.CentroCusto.isEmpty()) {
    // A split row of the cost centre, tested apart so that a document with
    // several split rows is listed once.
    s << "AND (DOCUPAG.CENTROCUSTO = :pCENTROCUSTO OR "
      << "     EXISTS (SELECT 1 FROM RATEIOCUSTO WHERE RATEIOCUSTO.CODEMPRESA = MOVIPAG.CODEMPRESA"
      << "       AND RATEIOCUSTO.TIPODOCTO = MOVIPAG.TIPODOCTO AND RATEIOCUSTO.CODDOCTO = MOVIPAG.CODDOCTO"
      << "       AND RATEIOCUSTO.CODIGOAGENTE = MOVIPAG.CODFORNEC AND RATEIOCUSTO.TIPOAGENTE = 'F'"
      << "       AND RATEIOCUSTO.CENTROCUSTO = :pCENTROCUSTO))";
  }
  s << "AND DOCUPAG.DT_EMISSAO BETWEEN :pDATAEMIINI AND :pDATAEMIFIM";

  // UNION ALL matches columns by position, so this SELECT gives the same 30 in the same order,
  // with constants where a cheque has no such data. Its empty TIPOMOV and ESTORNADO keep a cheque
  // from being taken for a reversal by the row rules.
  if (f.IncluiCheques) {
    // Date and value come from the bank movement, so a cheque without a MOVIBAN row is not listed.
    // The last NOT EXISTS drops a cheque whose bank, branch, account and number already appear as
    // the payment of a MOVIPAG row; without it the same money would be listed twice.
    s << "UNION ALL"
      << "SELECT EXTRACT(DAY FROM PREDATA.DT_EMISSAO) AS DIA,"
      << "EXTRACT(MONTH FROM PREDATA.DT_EMISSAO) AS MES,"
      << "EXTRACT(YEAR FROM PREDATA.DT_EMISSAO) AS ANO,"
      << "MOVIBAN.DATAMOV AS DT_MOVIMENTO, PREDATA.CODFORNEC, FORNECE.NOME, 'CH' AS TIPODOCTO,"
      << "PREDATA.CONTA || '/' || PREDATA.NUMCHEQUE AS CODDOCTO,"
      << "PREDATA.DT_EMISSAO, PREDATA.DT_ENTRADA AS DT_VENCIMENTO, MOVIBAN.VALORMOV, CAST(0 AS FLOAT) AS JUROSMULTA,"
      << "PREDATA.CODBANCO AS CODBANCOPGTO, BANCOS.NOMEBANCO, PREDATA.CODAGEN AS CODAGENPGTO,"
      << "PREDATA.CONTA AS CONTAPGTO, PREDATA.NUMCHEQUE AS NUMDOCPGTO, PREDATA.CODEMPRESA,"
      << "'' AS CODFORMAPGTO, 'PRE-DATADOS EMIT.' AS DESCFORMA, '' AS ESTORNADO, '' AS CONTACXA,"
      << "MOVIBAN.HISTORICO AS OBSERVACAO, '' AS TIPOMOV, '' AS CODMOEDA, '' AS DESCRICAO, PREDATA.HISTORICO,"
      << "FORNECE.CODTIPO, AGENCIA.NOMEAGEN, 'CHQPRE' AS TIPO"
      << "FROM PREDATA"
      << "LEFT JOIN FORNECE ON (FORNECE.CODFORNEC = PREDATA.CODFORNEC)"
      << "LEFT JOIN BANCOS ON (BANCOS.CODBANCO = PREDATA.CODBANCO)"
      << "LEFT JOIN AGENCIA ON (AGENCIA.CODBANCO = PREDATA.CODBANCO AND AGENCIA.CODAGEN = PREDATA.CODAGEN)"
      << "INNER JOIN MOVIBAN ON (MOVIBAN.CODEMPRESA = PREDATA.CODEMPRESA AND MOVIBAN.CODBANCO = PREDATA.CODBANCO"
      << "  AND MOVIBAN.CODAGEN = PREDATA.CODAGEN AND MOVIBAN.CONTA = PREDATA.CONTA"
      << "  AND MOVIBAN.NUMDOC = PREDATA.NUMCHEQUE)"
      << "WHERE ((PREDATA.CODEMPRESA BETWEEN :pCODEMPINI AND :pCODEMPFIM) OR"
      << "(PREDATA.CODEMPRESA = 'ZZ'))"
      << "AND COALESCE(PREDATA.LANCADO, 'N') = 'S'"
      << "AND COALESCE(PREDATA.NUMLIQLOTEPAGAR, 0) = 0"
      << "AND MOVIBAN.DATAMOV BETWEEN :pDATAMOVINI AND :pDATAMOVFIM"
      // A cheque with more than one bank row in the period is listed once,
      // by its first bank row.
      << "AND NOT EXISTS"
      << "(SELECT 1"
      << "FROM MOVIBAN M2"
      << "WHERE M2.CODEMPRESA = MOVIBAN.CODEMPRESA AND M2.CODBANCO = MOVIBAN.CODBANCO"
      << "AND M2.CODAGEN = MOVIBAN.CODAGEN AND M2.CONTA = MOVIBAN.CONTA AND M2.NUMDOC = MOVIBAN.NUMDOC"
      << "AND M2.DATAMOV BETWEEN :pDATAMOVINI AND :pDATAMOVFIM"
      << "AND (M2.DATAMOV < MOVIBAN.DATAMOV OR (M2.DATAMOV = MOVIBAN.DATAMOV AND M2.NUMORD < MOVIBAN.NUMORD)))"
      << "AND PREDATA.DT_EMISSAO BETWEEN :pDATAEMIINI AND :pDATAEMIFIM"
      << "AND PREDATA.DT_ENTRADA BETWEEN :pDATAVENINI AND :pDATAVENFIM"
      << "AND NOT EXISTS"
      << "(SELECT 1"
      << "FROM MOVIPAG"
      << "WHERE MOVIPAG.CODBANCOPGTO = PREDATA.CODBANCO"
      << "AND MOVIPAG.CONTAPGTO = PREDATA.CONTA"
      << "AND MOVIPAG.CODAGENPGTO = PREDATA.CODAGEN"
      << "AND MOVIPAG.NUMDOCPGTO = PREDATA.NUMCHEQUE)";
    // Conditions of the first SELECT do not reach this one, so bank and number are tested again on
    // the cheque's own columns, under the same parameter names.
    if (!f.CodBanco.isEmpty()) s << "AND PREDATA.CODBANCO = :pCODBANCOPGTO";
    // The number typed may be longer than a cheque number: compared as text of 15.
    if (!f.NumDoc.isEmpty()) s << "AND CAST(PREDATA.NUMCHEQUE AS VARCHAR(15)) = :pNUMDOC";
  }

  // The numbers are positions in the SELECT list: 6 is NOME, 5 CODFORNEC, 4 DT_MOVIMENTO, 10
  // DT_VENCIMENTO, 16 CONTAPGTO and 17 NUMDOCPGTO. Totals by supplier need each supplier's rows
  // together, hence name first and then code, which parts suppliers of equal name. A column
  // inserted before any of these shifts the numbers.
  if (f.Totalizacao == kTotFornecedor)
    s << "ORDER BY 6, 5, 1, 2, 3, 4, 16, 17";
  else
    s << QStringLiteral("ORDER BY %1, 1, 2, 3, 6, 5, 16, 17").arg(f.Ordem == 1 ? 10 : 4);
  // Most pieces end without a blank; the line break keeps the words of neighbouring pieces apart.
  return s.join(QLatin1Char('\n'));
}

// Every filter value is offered to the query, and those whose parameter is not in this statement
// are passed over by the null test on FindParam. A parameter added to FSql therefore needs its
// line here, or it stays unbound without any message from this method.
void TConsultaRelatPagos::PPrepara(TConsulta& q, const TFiltroRelatPagos& f)
{
  q.Close();
  q.setSQL(FSql(f));
  const auto texto = [&](const char* nome, const QString& v) {
    if (TParametro* p = q.Params().FindParam(QLatin1String(nome))) p->setAsString(v);
  };
  // Dates are bound as the first moment of their day, the upper ends of the periods included.
  const auto data = [&](const char* nome, const QDate& v) {
    if (TParametro* p = q.Params().FindParam(QLatin1String(nome))) p->setAsDateTime(v.startOfDay());
  };
  texto("pCODEMPINI", f.CodEmpresaIni);
  texto("pCODEMPFIM", f.CodEmpresaFim);
  data("pDATAMOVINI", f.DataIni);
  data("pDATAMOVFIM", f.DataFim);
  data("pDATAVENINI", f.VencIni);
  data("pDATAVENFIM", f.VencFim);
  data("pDATAEMIINI", f.EmissaoIni);
  data("pDATAEMIFIM", f.EmissaoFim);
  texto("pCODMOEDA", f.CodMoeda);
  texto("pCODBANCOPGTO", f.CodBanco);
  texto("pCODFORNEC", f.CodFornec);
  texto("pCODFORMAPGTO", f.CodForma);
  // An open end becomes the lowest or highest 7-digit account: with only "0101000" as the start,
  // the range is "0101000" to "9999999". When both are empty the statement has no such parameters
  // and these values go nowhere.
  texto("pCONTACXINI", f.ContaCxIni.isEmpty() ? QStringLiteral("0000000") : f.ContaCxIni);
  texto("pCONTACXFIM", f.ContaCxFim.isEmpty() ? QStringLiteral("9999999") : f.ContaCxFim);
  texto("pNUMDOC", f.NumDoc);
  texto("pNUMDOCPGTO", f.NumDocPgto);
  texto("pCENTROCUSTO", f.CentroCusto);
  // The names must be numbered from 0 exactly as FSql numbers them.
  for (int i = 0; i < f.TiposDocto.size(); ++i)
    if (TParametro* p = q.Params().FindParam(QStringLiteral("pTIPODOC%1").arg(i))) p->setAsString(f.TiposDocto[i]);
}

// Leaves the query open with its rows still unfiltered by supplier type and reversals; the reader
// has to pass each one through FLinhaConta.
void TConsultaRelatPagos::PAbre(TConsulta& q, const TFiltroRelatPagos& f)
{
  PPrepara(q, f);
  q.Open();
}

// Without ConsideraEstornos both sides of a reversal go: the payment marked "S" and the movement
// of type "8". The fields are trimmed before comparing, but CodTipoFor is not, so it must come
// without blanks around it.
bool TConsultaRelatPagos::FLinhaConta(const TConsulta& q, const TFiltroRelatPagos& f)
{
  if (!f.ConsideraEstornos &&
      (q.FieldByName("ESTORNADO").AsString().trimmed() == QLatin1String("S") ||
       q.FieldByName("TIPOMOV").AsString().trimmed() == QLatin1String("8")))
    return false;
  if (!f.CodTipoFor.isEmpty() && q.FieldByName("CODTIPO").AsString().trimmed() != f.CodTipoFor) return false;
  return true;
}

// With reversals considered, a payment of 100 and its reversal row stored as 100 count 100 and
// -100, and cancel out in a total.
double TConsultaRelatPagos::FValor(const TConsulta& q)
{
  const double v = q.FieldByName("VALORMOV").AsFloat();
  return q.FieldByName("TIPOMOV").AsString().trimmed() == QLatin1String("8") ? -v : v;
}

// Follows the sign rule of FValor, so value and interest of a row keep the same direction. The
// statement already turns an empty interest into 0 for payments and gives 0 for cheques.
double TConsultaRelatPagos::FJuros(const TConsulta& q)
{
  const double v = q.FieldByName("JUROSMULTA").AsFloat();
  return q.FieldByName("TIPOMOV").AsString().trimmed() == QLatin1String("8") ? -v : v;
}
