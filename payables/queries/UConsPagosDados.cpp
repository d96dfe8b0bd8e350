/*
 * Builds the SQL for the paid payables list, runs it and turns each record into a row of
 * ready-made text cells. FCarrega drives the work: it loads the payments first and then, on
 * request, the cheques as a second block, adding both into one total. The two SQL builders add a
 * condition only for a filled filter, and the parameter helper sets only what the finished
 * statement contains, so builder and helper must agree on the parameter names. FAnotacoes stands
 * apart and reads the detail of one payment from the keys that FCarrega left in its row.
 */
#include "payables/queries/UConsPagosDados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/juros/UMoedas.h"

namespace {

// Trimming matters beyond display: FCarrega compares the movement type with "8", which a
// blank-padded column value would not equal.
QString cpTexto(const TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }

// Gives the date as dd/MM/yyyy text, used both for the cells and as the date argument of
// FConverteMoeda; a null or invalid date becomes an empty string.
QString cpData(const TConsulta& q, const char* campo)
{
  const QDateTime d = q.FieldByName(QLatin1String(campo)).AsDateTime();
  return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void cpParametros(TConsulta& q, const TFiltroConsPagos& f)
{
  // The parameter is looked up first because the optional ones exist only when their filter is
  // filled, and the cheque statement has no PTipoDocto at all.
  const auto texto = [&](const char* nome, const QString& v) {
    if (TParametro* p = q.Params().FindParam(QLatin1String(nome))) p->setAsString(v);
  };
  texto("PCodEmpresaIni", f.CodEmpresaIni);
  texto("PCodEmpresaFim", f.CodEmpresaFim);
  texto("PCodFornec", f.CodFornec);
  texto("PTipoDocto", f.TipoDocto);
  texto("PTipoFor", f.TipoFor);
  if (TParametro* p = q.Params().FindParam(QStringLiteral("PDt_MovIni"))) p->setAsDateTime(f.DataIni.startOfDay());
  if (TParametro* p = q.Params().FindParam(QStringLiteral("PDt_MovFim"))) p->setAsDateTime(f.DataFim.startOfDay());
}

} // namespace

QString TConsPagosDados::FValor(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// Maps the one-digit type to its text by position: "4" gives index 3, "LIQ. TOTAL", and "8" gives
// index 7, "ESTORNO LIQ.". The array order is therefore part of the mapping.
QString TConsPagosDados::FDescTipoMovimento(const QString& tipoMov)
{
  static const char* const textos[] = {"ENTRADA DOC.", "TRANSFERÊNCIA", "PROTESTO",    "LIQ. TOTAL",  "LIQ. PARCIAL",
                                       "PRORROGAÇÃO",  "CANCELA. DOC.", "ESTORNO LIQ.", "DEVOLUÇÃO"};
  const QString t = tipoMov.trimmed();
  // The length is tested before the first character is read, so an empty type returns an empty
  // text instead of indexing outside the string or the array.
  if (t.size() != 1 || t[0] < u'1' || t[0] > u'9') return {};
  return QString::fromUtf8(textos[t[0].unicode() - u'1']);
}

QString TConsPagosDados::FSqlPagamentos(const TFiltroConsPagos& f)
{
  QStringList s;
  // The inner joins drop a movement that has no document or supplier, while the left joins keep a
  // payment without a payment form, bank or agency. Type "8" is always fetched; FCarrega decides
  // whether it is shown. The NULL test on ESTORNADO is needed because a comparison with NULL is
  // not true and would lose those rows.
  s << "SELECT MOVIPAG.*, DOCUPAG.DT_VENCIMENTO AS VENCIMENTO, DOCUPAG.VALORDOCTO, DOCUPAG.NUMEROAP,"
    << "DOCUPAG.CODMOEDA, DOCUPAG.HISTORICO, FORNECE.NOME, FORPGTO.DESCFORMA, BANCOS.NOMEBANCO, AGENCIA.NOMEAGEN"
    << "FROM MOVIPAG"
    << "INNER JOIN DOCUPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO"
    << "  AND DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC)"
    << "INNER JOIN FORNECE ON (FORNECE.CODFORNEC = MOVIPAG.CODFORNEC)"
    << "LEFT JOIN FORPGTO ON (FORPGTO.CODFORMA = MOVIPAG.CODFORMAPGTO)"
    << "LEFT JOIN BANCOS ON (BANCOS.CODBANCO = MOVIPAG.CODBANCOPGTO)"
    << "LEFT JOIN AGENCIA ON (AGENCIA.CODBANCO = MOVIPAG.CODBANCOPGTO AND AGENCIA.CODAGEN = MOVIPAG.CODAGENPGTO)"
    << "WHERE MOVIPAG.CODEMPRESA BETWEEN :PCodEmpresaIni AND :PCodEmpresaFim"
    << "AND MOVIPAG.DT_MOVIMENTO BETWEEN :PDt_MovIni AND :PDt_MovFim"
    << "AND MOVIPAG.TIPOMOV IN (\"4\", \"5\", \"8\")"
    << "AND (MOVIPAG.ESTORNADO <> \"S\" OR MOVIPAG.ESTORNADO IS NULL)";
  if (!f.CodFornec.isEmpty()) s << "And MoviPag.CodFornec  = :PCodFornec";
  if (!f.TipoDocto.isEmpty()) s << "And MoviPag.TipoDocto  = :PTipoDocto";
  if (!f.TipoFor.isEmpty()) s << "And Fornece.CodTipo  = :PTipoFor";
  s << "Order By MoviPag.Dt_Movimento,MoviPag.CodEmpresa";
  return s.join(QLatin1Char('\n'));
}

QString TConsPagosDados::FSqlCheques(const TFiltroConsPagos& f)
{
  QStringList s;
  // Takes cheques marked as posted and without a payment batch number; those of branch 'ZZ' come
  // in whatever the branch range. The NOT EXISTS leaves out a cheque that a payment movement
  // already cites by bank, agency, account and number, so that it is not counted as a payment and
  // again as a cheque.
  s << "SELECT PREDATA.*, BANCOS.NOMEBANCO, AGENCIA.NOMEAGEN, FORNECE.NOME"
    << "FROM PREDATA"
    << "LEFT JOIN FORNECE ON (FORNECE.CODFORNEC = PREDATA.CODFORNEC)"
    << "LEFT JOIN BANCOS ON (BANCOS.CODBANCO = PREDATA.CODBANCO)"
    << "LEFT JOIN AGENCIA ON (AGENCIA.CODBANCO = PREDATA.CODBANCO AND AGENCIA.CODAGEN = PREDATA.CODAGEN)"
    << "WHERE ((PREDATA.CODEMPRESA BETWEEN :PCodEmpresaIni AND :PCodEmpresaFim) OR (PREDATA.CODEMPRESA = 'ZZ'))"
    << "AND COALESCE(PREDATA.LANCADO, 'N') = 'S'"
    << "AND COALESCE(PREDATA.NUMLIQLOTEPAGAR, 0) = 0"
    << "AND PREDATA.DT_EMISSAO BETWEEN :PDt_MovIni AND :PDt_MovFim"
    // Reached the bank: tested apart, so that a cheque with two bank rows is listed once.
    << "AND EXISTS (SELECT 1 FROM MOVIBAN WHERE MOVIBAN.CODEMPRESA = PREDATA.CODEMPRESA"
    << "  AND MOVIBAN.CODBANCO = PREDATA.CODBANCO AND MOVIBAN.CODAGEN = PREDATA.CODAGEN"
    << "  AND MOVIBAN.CONTA = PREDATA.CONTA AND MOVIBAN.NUMDOC = PREDATA.NUMCHEQUE)"
    << "AND NOT EXISTS (SELECT 1 FROM MOVIPAG WHERE MOVIPAG.CODBANCOPGTO = PREDATA.CODBANCO"
    << "  AND MOVIPAG.CONTAPGTO = PREDATA.CONTA AND MOVIPAG.CODAGENPGTO = PREDATA.CODAGEN"
    << "  AND MOVIPAG.NUMDOCPGTO = PREDATA.NUMCHEQUE)";
  if (!f.CodFornec.isEmpty()) s << "AND PREDATA.CODFORNEC = :PCodFornec";
  // With this filter on, a cheque without a known supplier drops out, because its joined CODTIPO
  // is NULL.
  if (!f.TipoFor.isEmpty()) s << "AND FORNECE.CODTIPO = :PTipoFor";
  s << "ORDER BY PREDATA.DT_EMISSAO, PREDATA.CODEMPRESA";
  return s.join(QLatin1Char('\n'));
}

std::vector<TLinhaConsPagos> TConsPagosDados::FCarrega(TConexaoBanco* cn, const TFiltroConsPagos& f, double& total,
                                                       const std::function<void(const QString&, int)>& aoProgresso,
                                                       const std::function<void()>& aoPasso)
{
  std::vector<TLinhaConsPagos> linhas;
  // Cleared before the query runs, so the caller never keeps the total of an earlier run when no
  // row is found.
  total = 0;
  TConsulta q(cn);
  q.setSQL(FSqlPagamentos(f));
  cpParametros(q, f);
  q.Open();
  if (aoProgresso) aoProgresso(QStringLiteral("Carregando contas pagas..."), q.RecordCount());
  linhas.reserve(size_t(q.RecordCount()));
  for (; !q.Eof(); q.Next()) {
    // Called before the reversal test, so skipped rows also move the progress forward.
    if (aoPasso) aoPasso();
    const QString tipoMov = cpTexto(q, "TIPOMOV");
    if (!f.ConsideraEstornos && tipoMov == u"8") continue;
    const QString moeda = cpTexto(q, "CODMOEDA");
    // The amount paid is converted at the payment date and the document's amount at its due date,
    // so a document paid in full can show two different amounts when the quotation changed between
    // the two days.
    const double pago = FConverteMoeda(moeda, f.CodMoeda, cpData(q, "DT_MOVIMENTO"), q.FieldByName("VALORMOV").AsFloat(), cn);
    const double docto = FConverteMoeda(moeda, f.CodMoeda, cpData(q, "VENCIMENTO"), q.FieldByName("VALORDOCTO").AsFloat(), cn);
    TLinhaConsPagos l;
    // The order is the grid's column order and must give exactly 16 cells, the same as in the
    // cheque block below.
    l.Celulas << cpTexto(q, "CODEMPRESA") << cpData(q, "DT_MOVIMENTO") << cpData(q, "VENCIMENTO") << cpTexto(q, "NOME")
              << cpTexto(q, "TIPODOCTO") << cpTexto(q, "CODDOCTO") << FValor(docto) << FValor(pago)
              << FDescTipoMovimento(tipoMov) << cpTexto(q, "DESCFORMA") << cpTexto(q, "NOMEBANCO")
              << cpTexto(q, "NOMEAGEN") << cpTexto(q, "CONTAPGTO") << cpTexto(q, "NUMDOCPGTO") << cpTexto(q, "NUMEROAP")
              << cpTexto(q, "HISTORICO");
    l.CodFornec = cpTexto(q, "CODFORNEC");
    l.NumOrd = cpTexto(q, "NUMORD");
    // A reversal is listed but neither added nor subtracted: payments of 100 and 50 with a
    // reversal row of 50 give 150.
    if (tipoMov != u"8") total += pago;
    linhas.push_back(std::move(l));
  }
  if (!f.IncluiCheques) return linhas;

  TConsulta c(cn);
  c.setSQL(FSqlCheques(f));
  cpParametros(c, f);
  c.Open();
  if (aoProgresso) aoProgresso(QStringLiteral("Carregando cheques pré..."), c.RecordCount());
  for (; !c.Eof(); c.Next()) {
    if (aoPasso) aoPasso();
    const double valor = c.FieldByName("VLRCHEQUE").AsFloat();
    TLinhaConsPagos l;
    l.Cheque = true;
    // Fills the same 16 columns, with the issue date as payment date and the entry date as due
    // date. The document cell joins account and number, so "123" and "0045" give "1230045".
    // CodFornec and NumOrd stay empty, as a cheque has no movement to look up.
    l.Celulas << cpTexto(c, "CODEMPRESA") << cpData(c, "DT_EMISSAO") << cpData(c, "DT_ENTRADA") << cpTexto(c, "NOME")
              << QStringLiteral("CH") << cpTexto(c, "CONTA") + cpTexto(c, "NUMCHEQUE") << FValor(valor) << FValor(valor)
              << QStringLiteral("LIQ. TOTAL") << QStringLiteral("Pré-Datados Emitidos") << cpTexto(c, "NOMEBANCO")
              << cpTexto(c, "NOMEAGEN") << cpTexto(c, "CONTA") << cpTexto(c, "NUMCHEQUE") << QString()
              << QStringLiteral("CHEQUE PRÉ: ") + cpTexto(c, "HISTORICO");
    total += valor;
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// NUMORD picks one movement among those of the same document, while the annotations belong to the
// document itself. The dashed line is returned even when both parts are empty, so the result is
// never an empty string.
QString TConsPagosDados::FAnotacoes(TConexaoBanco* cn, const QString& codEmpresa, const QString& tipoDocto,
                                    const QString& codDocto, const QString& codFornec, const QString& numOrd)
{
  TConsulta d(cn);
  d.setSQL("SELECT ANOTACOES FROM DOCUPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F");
  d.ParamByName("E").setAsString(codEmpresa);
  d.ParamByName("T").setAsString(tipoDocto);
  d.ParamByName("D").setAsString(codDocto);
  d.ParamByName("F").setAsString(codFornec);
  d.Open();
  TConsulta m(cn);
  m.setSQL("SELECT OBSERVACAO FROM MOVIPAG WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D "
           "AND CODFORNEC = :F AND NUMORD = :N");
  m.ParamByName("E").setAsString(codEmpresa);
  m.ParamByName("T").setAsString(tipoDocto);
  m.ParamByName("D").setAsString(codDocto);
  m.ParamByName("F").setAsString(codFornec);
  m.ParamByName("N").setAsString(numOrd);
  m.Open();
  // A field is read only when the query found a row; a missing movement or document simply leaves
  // its half empty.
  const QString obs = m.IsEmpty() ? QString() : m.Fields(0).AsString();
  const QString anot = d.IsEmpty() ? QString() : d.Fields(0).AsString();
  return obs + QStringLiteral("\n--------------------\n") + anot;
}
