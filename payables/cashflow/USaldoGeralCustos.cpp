/*
 * Gathers what payables, cash book, bank movements, material requisitions and cost splits charged
 * to cost centres in a period into an in-memory table, and forecasts into a second one. PExecuta
 * stores filter and tables, then picks two passes (issued, then paid), database sums per centre,
 * or one row per movement. In the row forms records become TMovimento values that PIncluiMovimento
 * places; with FSomaDetalhada set the same statements are summed by PSomaDetalhado. The hashes
 * hold row numbers, so rows must keep their places during a run. The forecast methods reuse the
 * stored period, so they need an earlier PExecuta.
 */
#include "payables/cashflow/USaldoGeralCustos.h"
#include "core/bd/UConsulta.h"
#include "payables/cashflow/UPlanoRateioCusto.h"
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include <QSet>

namespace {
// Trimming matters beyond display: the codes read here become hash keys and parts of the document
// key, where a padded "0101   " and a plain "0101" would count as two different cost centres.
QString sgcu_texto(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
double sgcu_numero(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); }

// Must stay equal to the literal that sgcu_conta writes into the SQL: PNovoRegistro compares
// against this constant to recognise a row without a cash account.
const char* const sgcu_semConta = "0000000";
const QString sgcu_contaNaoCadastrada = QStringLiteral("CONTA CAIXA NÃO CADASTRADA");

// The cash account of a source column: empty or null becomes "0000000".
QString sgcu_conta(const QString& coluna)
{
  // Both %1 markers take the same column, so a null, an empty and a filled account are settled in
  // one expression. The alias CONTACXA is part of the contract with movimento(), which reads the
  // account by that name whatever table it came from.
  return QStringLiteral("IIF(COALESCE(%1, '') = '', '0000000', %1) AS CONTACXA").arg(coluna);
}

// The date of an issued cheque that falls in the period: its entry ("Pagamento") or its issue.
QString sgcu_dataCheque(bool pagamento)
{
  // The same choice serves as the filter in sgcu_deCheques and as the DATA column in
  // PBuscaRateioCheques, so the date shown on a row is the one that brought it into the period.
  return pagamento ? QStringLiteral("PREDATA.DT_ENTRADA") : QStringLiteral("PREDATA.DT_EMISSAO");
}

// The cheque splits with their cheques of the branches and period (a
// cheque counts as paid once it has been entered).
QString sgcu_deCheques(bool pagamento)
{
  // A split finds its cheque by branch, bank, agency, account and number together; a cheque number
  // alone may repeat between accounts. The chart of accounts is joined on the left, so a cheque
  // whose cash account is not registered still counts. The text ends inside the WHERE clause,
  // which lets callers append further AND conditions. LANCADO is tested for payments alone: by
  // issue date a cheque counts whether or not it has been entered.
  return QStringLiteral("  FROM RATEIOCUSTOCH"
                        "  JOIN PREDATA ON PREDATA.CODEMPRESA = RATEIOCUSTOCH.CODEMPRESA"
                        "   AND PREDATA.CODBANCO = RATEIOCUSTOCH.CODBANCO AND PREDATA.CODAGEN = RATEIOCUSTOCH.CODAGEN"
                        "   AND PREDATA.CONTA = RATEIOCUSTOCH.CONTA AND PREDATA.NUMCHEQUE = RATEIOCUSTOCH.NUMCHEQUE"
                        "  LEFT JOIN PCONTAS ON PREDATA.CONTACX = PCONTAS.CONTACX"
                        " WHERE PREDATA.CODEMPRESA BETWEEN :E1 AND :E2 AND ") +
         sgcu_dataCheque(pagamento) + QStringLiteral(" BETWEEN :DI AND :DF") +
         (pagamento ? QStringLiteral(" AND PREDATA.LANCADO = 'S'") : QString());
}

// The movements of the payables charged to a cost centre of their own. The
// branch range usually spans most payables: compared as an expression it only
// filters the rows the date index (or the scan) brings, rather than walking
// the whole key index to intersect with them.
const char* const sgcu_dePagar =
  "  FROM CENTROCUSTO"
  "  JOIN DOCUPAG ON CENTROCUSTO.CENTROCUSTO = DOCUPAG.CENTROCUSTO"
  "  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = DOCUPAG.CODEMPRESA AND MOVIPAG.TIPODOCTO = DOCUPAG.TIPODOCTO"
  "   AND MOVIPAG.CODDOCTO = DOCUPAG.CODDOCTO AND MOVIPAG.CODFORNEC = DOCUPAG.CODFORNEC"
  "  LEFT JOIN PCONTAS ON DOCUPAG.CONTACXA = PCONTAS.CONTACX"
  " WHERE DOCUPAG.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND DOCUPAG.CENTROCUSTO <> ''"
  "   AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)";

// The null test keeps accounts whose flag was never filled in and also movements without a
// matching account, since the left join then yields null. It refers to the table as PCONTAS, so a
// statement that gives the chart another alias, as the requisitions do with CT, has to spell the
// condition out itself.
const char* const sgcu_contaRelatorio = " AND (PCONTAS.CONFRELGERALSALDO = 'S' OR PCONTAS.CONFRELGERALSALDO IS NULL)";
} // namespace

// Just the pointer is kept. The connection must outlive this object, because the queries are
// created from it when a method runs.
TSaldoGeralCustos::TSaldoGeralCustos(TConexaoBanco* conexao) : FConexao(conexao) {}

// The text widths here go with the cuts made when rows are written: descriptions are cut to 30
// characters and histories to 35 by PSomaCentro and PNovoRegistro. Change a width together with
// its left() call. Ordem is 1 for rows with a cash account and for rows per cost centre, 2 for
// movements without an account.
void TSaldoGeralCustos::criaCampos(TDadosMemoria& t)
{
  t.fecha();
  t.adicionaCampo("Documento", TTipoCampo::ftString, 15);
  t.adicionaCampo("CentroCusto", TTipoCampo::ftString, 7);
  t.adicionaCampo("Data", TTipoCampo::ftDateTime);
  t.adicionaCampo("Descricao", TTipoCampo::ftString, 30);
  t.adicionaCampo("Historico", TTipoCampo::ftString, 35);
  t.adicionaCampo("Valor", TTipoCampo::ftFloat);
  t.adicionaCampo("Origem", TTipoCampo::ftString, 20);
  t.adicionaCampo("CodFornec", TTipoCampo::ftString, 6);
  t.adicionaCampo("CodEmpresa", TTipoCampo::ftString, 2);
  t.adicionaCampo("TipoDocto", TTipoCampo::ftString, 2);
  t.adicionaCampo("ContaCxa", TTipoCampo::ftString, 7);
  t.adicionaCampo("DescContaCxa", TTipoCampo::ftString, 50);
  t.adicionaCampo("ValorPago", TTipoCampo::ftFloat);
  t.adicionaCampo("ValorAPagar", TTipoCampo::ftFloat);
  t.adicionaCampo("ValorDocto", TTipoCampo::ftFloat);
  t.adicionaCampo("Ordem", TTipoCampo::ftInteger);
}

// Mind the names: here CodCentroCusto holds the code and CentroCusto the description, whereas in
// the movement table CentroCusto is the code and Descricao the text.
void TSaldoGeralCustos::criaCamposDetalhado(TDadosMemoria& d)
{
  d.fecha();
  d.adicionaCampo("CodCentroCusto", TTipoCampo::ftString, 20);
  d.adicionaCampo("CentroCusto", TTipoCampo::ftString, 30);
  d.adicionaCampo("VlrPrevisto", TTipoCampo::ftFloat);
}

// Drops each occurrence of the character and keeps the rest in order: with an apostrophe as c,
// "A'12'" becomes "A12". PIncluiMovimento and PNovoRegistro both pass the document number through
// it, so the lookup key and the stored number agree.
QString TSaldoGeralCustos::FRemoveCaracter(const QString& texto, QChar c)
{
  QString r;
  r.reserve(texto.size());
  for (const QChar x : texto)
    if (x != c) r += x;
  return r;
}

// Forecasts are picked by whole month, so the start of the period is pulled back to day 1:
// 2024-02-15 gives 2024-02-01. An invalid date gives an invalid date.
QDate TSaldoGeralCustos::inicioPrevisoes(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The counterpart for the end of the period takes the length of the month from the date itself, so
// leap years come out right: 2024-02-15 gives 2024-02-29, and 2023-02-15 gives 2023-02-28.
QDate TSaldoGeralCustos::fimPrevisoes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// Starts a run from nothing. The two tables are kept by address and are still used by
// PBuscaPrevisoes after this method returns, so the caller must keep them alive until the
// forecasts have been read. Calling it again with the same tables rebuilds them.
void TSaldoGeralCustos::PExecuta(const TFiltroSaldoCustos& filtro, TDadosMemoria& temp, TDadosMemoria& detalhado)
{
  // The filter is copied, so later changes by the caller do not affect the run, and
  // previsoesCentro and FPrevisaoContaCaixa go on using the period of this run.
  F = filtro;
  // Codes have a fixed width: anything longer names no branch or cost centre.
  F.CodCentroCusto = F.CodCentroCusto.trimmed().left(7);
  F.CodEmpresa1 = F.CodEmpresa1.trimmed().left(2);
  F.CodEmpresa2 = F.CodEmpresa2.trimmed().left(2);
  FTemp = &temp;
  FDetalhado = &detalhado;
  // The three hashes store row numbers of the tables about to be recreated. Left over from a
  // previous run, they would send amounts to rows that no longer exist or belong to another cost
  // centre, so they are emptied together with the tables.
  FLinhaCentro.clear();
  FLinhaDocumento.clear();
  FLinhaDetalhado.clear();
  criaCampos(temp);
  criaCamposDetalhado(detalhado);
  FSomaDetalhada = F.sinteticoDetalhado();
  if (F.detalhado()) {
    // The order of the two passes is essential. The first reads by issue date and records in
    // FLinhaDocumento the row of each payable; the second reads payments and looks those rows up.
    // Swapped, a payment would find no row and would open one of its own.
    PGeraTemp(false, false);
    PGeraTemp(true, true);
  } else if (F.porCentro()) {
    // PagEmi 0 selects payment dates; another value selects issue dates. Cost centres without
    // movement are added after the sources have been read, because the step works by finding out
    // which ones are still absent.
    PGeraTempPorCentro(F.PagEmi == 0);
    PIncluiCentrosSemMovimento();
  } else {
    PGeraTemp(F.PagEmi == 0, false);
    PIncluiCentrosSemMovimento();
  }
}

// Keeps one row per cost centre across sources. The first source that names the centre creates the
// row and fixes its description; later ones just add to Valor. With 100 from payables and 40 from
// the cash book, the first call inserts 100 and the second leaves 140 in the same row.
void TSaldoGeralCustos::PSomaCentro(const QString& centro, const QString& descricao, double valor)
{
  const auto it = FLinhaCentro.constFind(centro);
  if (it != FLinhaCentro.constEnd()) {
    FTemp->setValor(*it, "Valor", FTemp->valor(*it, "Valor").toDouble() + valor);
    return;
  }
  FLinhaCentro.insert(centro, FTemp->adiciona({{"CentroCusto", centro},
                                               {"Descricao", descricao.left(30)},
                                               {"Valor", valor},
                                               {"ValorPago", 0.0},
                                               {"ValorAPagar", 0.0},
                                               {"Ordem", 1}}));
}

// Runs a statement that must return, in this order, the cost centre code, its description and the
// sum, since the columns are read by position. Pass comCentro as false when the statement has no
// :CC, so that ligaBase does not look for a parameter that is not there.
void TSaldoGeralCustos::PSomaConsultaCentro(const QString& sql, bool comCentro)
{
  TConsulta q(FConexao);
  q.setSomenteAvante(true);
  q.setSQL(sql);
  ligaBase(q, comCentro);
  q.Open();
  for (; !q.Eof(); q.Next()) PSomaCentro(q.texto(0).trimmed(), q.texto(1).trimmed(), q.real(2));
}

// Wraps a movement statement as derived table S, which sets three rules for callers: the statement
// must come without ORDER BY, colCentro and colDescricao must be names it returns, and the value
// expression must prefix its columns with S, as in "S.VALOR * S.INDICE". The statement must not
// filter on anything that the wrapper would have to supply.
void TSaldoGeralCustos::PSomaDetalhado(const QString& sql, const char* colCentro, const char* colDescricao,
                                       const char* valor, bool pagar, bool comCentro)
{
  // The movements of the source summed per cost centre by the database: the
  // first pass's sum is still to pay, the second pass's is paid. A payment of
  // a document read in the first pass lands on the same cost centre either
  // way, so the per-cost-centre totals are those of the row-per-movement run.
  TConsulta q(FConexao);
  q.setSomenteAvante(true);
  q.setSQL(QStringLiteral("SELECT S.%1, S.%2, SUM(%3) FROM (")
             .arg(QLatin1String(colCentro), QLatin1String(colDescricao), QLatin1String(valor)) +
           sql + QStringLiteral(") S GROUP BY 1, 2 ORDER BY 1, 2"));
  ligaBase(q, comCentro);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString centro = q.texto(0).trimmed();
    const QString descricao = q.texto(1).trimmed();
    const double v = q.real(2);
    auto it = FLinhaCentro.constFind(centro);
    // The row is created with zero amounts and falls through to the additions below, so new and
    // existing rows share one path. A centre found with 600 in the first pass and 250 in the
    // second ends with ValorAPagar 600, ValorPago 250 and Valor 850.
    if (it == FLinhaCentro.constEnd())
      it = FLinhaCentro.insert(centro, FTemp->adiciona({{"CentroCusto", centro},
                                                        {"Descricao", descricao.left(30)},
                                                        {"Valor", 0.0},
                                                        {"ValorPago", 0.0},
                                                        {"ValorAPagar", 0.0},
                                                        {"Ordem", 1}}));
    const char* coluna = FSegunda ? "ValorPago" : "ValorAPagar";
    FTemp->setValor(*it, coluna, FTemp->valor(*it, coluna).toDouble() + v);
    FTemp->setValor(*it, "Valor", FTemp->valor(*it, "Valor").toDouble() + v);
    // A forecast of 0 just makes sure the centre has a row in the detailed table. It is done for
    // payables alone, matching the row form, where PBuscaContasPagar and PBuscaRateioPagar make
    // the same call.
    if (pagar) PAcumulaDetalhado(centro, descricao, 0);
  }
}

// Answers the per-centre form without bringing movements to the program: the database groups each
// source and PSomaCentro merges the groups. The conditions repeat those of the PBusca methods, so
// a change to a filter in one place has to be made in the other, or the two forms will give
// different totals for the same period.
void TSaldoGeralCustos::PGeraTempPorCentro(bool pagamento)
{
  FPagamento = pagamento;
  FSegunda = false;
  // The same sources, filters and order as the movement-by-movement reading,
  // each summed per cost centre by the database.
  const QString contaRelatorio = QLatin1String(sgcu_contaRelatorio);
  const QString dataPagamento = FDataPagamentoRateio(QStringLiteral("MOVIPAG.DT_MOVIMENTO"), F.DataIni, F.DataFim);
  PSomaConsultaCentro(
    QStringLiteral("SELECT CENTROCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO, SUM(MOVIPAG.VALORMOV)") +
    QLatin1String(sgcu_dePagar) + contaRelatorio +
    (pagamento ? QStringLiteral(" AND MOVIPAG.TIPOMOV IN ('4', '5') AND MOVIPAG.DT_MOVIMENTO BETWEEN :DI AND :DF")
               : QStringLiteral(" AND MOVIPAG.TIPOMOV = '1' AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF")) +
    condicaoCentro(QStringLiteral("CENTROCUSTO.CENTROCUSTO")) +
    QStringLiteral(" GROUP BY CENTROCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO ORDER BY 1"));
  // Just loose cash book debits count (LANCAVULSO 'S', DC 'D'), and simulated ones are left out; a
  // null SIMULADO is taken as not simulated. The branch tested is the one that bears the expense,
  // CODEMPRESADESPESA, and not the branch of the entry.
  PSomaConsultaCentro(QStringLiteral("SELECT MOVIMEN.CENTROCUSTO, CENTROCUSTO.DESCRICAO, SUM(MOVIMEN.VALORMOV)"
                                     "  FROM MOVIMEN JOIN CENTROCUSTO ON MOVIMEN.CENTROCUSTO = CENTROCUSTO.CENTROCUSTO"
                                     "  LEFT JOIN PCONTAS ON MOVIMEN.CONTACX = PCONTAS.CONTACX"
                                     " WHERE MOVIMEN.CODEMPRESADESPESA BETWEEN :E1 AND :E2"
                                     "   AND MOVIMEN.DT_MOVIMENTO BETWEEN :DI AND :DF"
                                     "   AND MOVIMEN.LANCAVULSO = 'S' AND MOVIMEN.DC = 'D'") +
                      contaRelatorio + condicaoCentro(QStringLiteral("MOVIMEN.CENTROCUSTO")) +
                      QStringLiteral(" AND (MOVIMEN.SIMULADO <> 'S' OR MOVIMEN.SIMULADO IS NULL)"
                                     " GROUP BY MOVIMEN.CENTROCUSTO, CENTROCUSTO.DESCRICAO ORDER BY 1"));
  // Movements of company 'ZZ' are taken whatever the branch range, hence the brackets around the
  // OR; without them the date and other conditions would bind to one side alone. Debit is judged
  // here by the account, PCONTAS.DC. That test also drops movements whose account has no match in
  // the chart, despite the left join, as a null DC is not 'D'.
  PSomaConsultaCentro(QStringLiteral("SELECT MOVIBAN.CENTROCUSTO, CENTROCUSTO.DESCRICAO, SUM(MOVIBAN.VALORMOV)"
                                     "  FROM MOVIBAN JOIN CENTROCUSTO ON MOVIBAN.CENTROCUSTO = CENTROCUSTO.CENTROCUSTO"
                                     "  LEFT JOIN PCONTAS ON MOVIBAN.CC = PCONTAS.CONTACX"
                                     " WHERE (MOVIBAN.CODEMPRESA BETWEEN :E1 AND :E2 OR MOVIBAN.CODEMPRESA = 'ZZ')"
                                     "   AND MOVIBAN.DATAMOV BETWEEN :DI AND :DF AND MOVIBAN.LANCAVULSO = 'S'") +
                      contaRelatorio + QStringLiteral(" AND PCONTAS.DC = 'D'") +
                      condicaoCentro(QStringLiteral("MOVIBAN.CENTROCUSTO")) +
                      QStringLiteral(" GROUP BY MOVIBAN.CENTROCUSTO, CENTROCUSTO.DESCRICAO ORDER BY 1"));
  // Requisitions of every cost centre, as in the movement-by-movement reading.
  PSomaConsultaCentro(QStringLiteral("SELECT RC.CODCENTROCUSTO, CC.DESCRICAO,"
                                     " COALESCE(SUM(RI.QTDEUNIDPADRAO * COALESCE(") +
                        TUltimoCustoMaterial::expressaoPrecoCusto(QStringLiteral("RC.CODEMPRESA"),
                                                                  QStringLiteral("RI.CODMAT"),
                                                                  QStringLiteral("RC.DATASAIDA")) +
                        QStringLiteral(", 0)), 0)"
                                       "  FROM REQUISC RC JOIN CENTROCUSTO CC ON CC.CENTROCUSTO = RC.CODCENTROCUSTO"
                                       "  LEFT JOIN PCONTAS CT ON CT.CONTACX = RC.CONTACX"
                                       "  LEFT JOIN REQUISI RI ON RI.CODEMPRESA = RC.CODEMPRESA"
                                       "   AND RI.REQUISICAO = RC.REQUISICAO"
                                       " WHERE RC.CODEMPRESA BETWEEN :E1 AND :E2 AND RC.DATASAIDA BETWEEN :DI AND :DF"
                                       "   AND (CT.CONFRELGERALSALDO IS NULL OR CT.CONFRELGERALSALDO = 'S')"
                                       "   AND CT.DC = 'D'"
                                       " GROUP BY RC.CODCENTROCUSTO, CC.DESCRICAO ORDER BY 1"),
                      false);
  // The share of each split payable that its movements of the period make
  // of the document; documents of value 0 are left out. The split rows lead
  // the join and reach each payable's movements by its key over long periods;
  // short ones start from the payments of the period (FDataPagamentoRateio).
  PSomaConsultaCentro(
    QStringLiteral("SELECT RATEIOCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO,"
                   " SUM(CAST(RATEIOCUSTO.VALOR AS DOUBLE PRECISION) * MOVIPAG.VALORMOV / DOCUPAG.VALORDOCTO)"
                   "  FROM RATEIOCUSTO"
                   "  JOIN DOCUPAG ON DOCUPAG.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                   "   AND DOCUPAG.TIPODOCTO = RATEIOCUSTO.TIPODOCTO AND DOCUPAG.CODDOCTO = RATEIOCUSTO.CODDOCTO"
                   "   AND DOCUPAG.CODFORNEC = RATEIOCUSTO.CODIGOAGENTE AND RATEIOCUSTO.TIPOAGENTE = 'F'") +
    (pagamento ? QString() : QStringLiteral(" AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF")) +
    QStringLiteral("  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                   "   AND MOVIPAG.TIPODOCTO = RATEIOCUSTO.TIPODOCTO AND MOVIPAG.CODDOCTO = RATEIOCUSTO.CODDOCTO"
                   "   AND MOVIPAG.CODFORNEC = RATEIOCUSTO.CODIGOAGENTE"
                   "   AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)") +
    (pagamento ? QStringLiteral(" AND MOVIPAG.TIPOMOV IN ('4', '5') AND ") + dataPagamento +
                   QStringLiteral(" BETWEEN :DI AND :DF")
               : QStringLiteral(" AND MOVIPAG.TIPOMOV = '1'")) +
    QStringLiteral("  LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO"
                   " WHERE RATEIOCUSTO.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND RATEIOCUSTO.TIPOSISTEMA = 'P'"
                   "   AND DOCUPAG.VALORDOCTO <> 0") +
    (pagamento ? QString() : QStringLiteral(" AND RATEIOCUSTO.DT_EMISSAO BETWEEN :DI AND :DF")) +
    condicaoCentro(QStringLiteral("RATEIOCUSTO.CENTROCUSTO")) +
    QStringLiteral(" GROUP BY RATEIOCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO ORDER BY 1"));
  // A split of a bank movement is tied to it by branch and order number, and is dated by the
  // movement (DATAMOV) rather than by the split. The left join keeps splits whose cost centre is
  // not registered; they come with a null description.
  PSomaConsultaCentro(QStringLiteral("SELECT RATEIOCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO, SUM(RATEIOCUSTO.VALOR)"
                                     "  FROM RATEIOCUSTO"
                                     "  JOIN MOVIBAN ON MOVIBAN.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                                     "   AND MOVIBAN.NUMORD = RATEIOCUSTO.NUMORD"
                                     "  LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO"
                                     " WHERE RATEIOCUSTO.CODEMPRESA BETWEEN :E1 AND :E2"
                                     "   AND RATEIOCUSTO.TIPOSISTEMA = 'B' AND MOVIBAN.DATAMOV BETWEEN :DI AND :DF") +
                      condicaoCentro(QStringLiteral("RATEIOCUSTO.CENTROCUSTO")) +
                      QStringLiteral(" GROUP BY RATEIOCUSTO.CENTROCUSTO, CENTROCUSTO.DESCRICAO ORDER BY 1"));
  // A cheque split names its cost centre by the cheque's cash account.
  PSomaConsultaCentro(
    QStringLiteral("SELECT RATEIOCUSTOCH.CENTROCUSTO, PCONTAS.DESCRICAO, SUM(RATEIOCUSTOCH.VALORRATEADO)") +
    sgcu_deCheques(pagamento) +
    condicaoCentro(QStringLiteral("RATEIOCUSTOCH.CENTROCUSTO")) +
    QStringLiteral(" GROUP BY RATEIOCUSTOCH.CENTROCUSTO, PCONTAS.DESCRICAO ORDER BY 1, 2"));
}

// Reads the sources one after the other for one kind of date. FPagamento and FSegunda are set
// first because the PBusca methods take no arguments and read both: the former selects the dates
// and movement types, the latter decides whether amounts count as paid or to pay.
void TSaldoGeralCustos::PGeraTemp(bool pagamento, bool segundaPassagem)
{
  FPagamento = pagamento;
  FSegunda = segundaPassagem;
  // In a detailed run the movements that do not depend on the date kind are
  // read once, in the second pass, as paid.
  const bool todas = !F.detalhado() || segundaPassagem;
  // Payables, their splits and the cheque splits depend on the kind of date, so they are read in
  // both passes of a detailed run. The remaining sources would select the same records twice and
  // be counted double, which is why they stand behind todas.
  PBuscaContasPagar();
  if (todas) {
    PBuscaCaixa();
    PBuscaBancos();
    PBuscaRequisicoes();
  }
  PBuscaRateioPagar();
  if (todas) PBuscaRateioBancos();
  PBuscaRateioCheques();
}

// Binds the parameters that the source statements share. A statement passed here must contain :E1,
// :E2, :DI and :DF, and it must contain :CC exactly when comCentro is true and a cost centre was
// chosen.
void TSaldoGeralCustos::ligaBase(TConsulta& q, bool comCentro) const
{
  q.ParamByName("E1").setAsString(F.CodEmpresa1);
  q.ParamByName("E2").setAsString(F.CodEmpresa2);
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
  if (comCentro && !F.CodCentroCusto.isEmpty()) q.ParamByName("CC").setAsString(F.CodCentroCusto);
}

// Yields nothing when no cost centre was chosen, so the statement then has no :CC. ligaBase tests
// the same field for emptiness; the two tests must stay alike, or a parameter would be left
// unbound or bound without existing.
QString TSaldoGeralCustos::condicaoCentro(const QString& coluna) const
{
  return F.CodCentroCusto.isEmpty() ? QString() : QStringLiteral(" AND ") + coluna + QStringLiteral(" = :CC");
}

// Turns the current record into a movement. The column names vary by source, but CONTACXA and
// DESCCONTACX are fixed, so each statement read through here must return both. Pass null for
// colHistorico or colEmpresa when the source has no such column; the field then stays empty.
// TipoDocto, CodFornec, ValorDocto and Pagar are left for the caller to fill.
TSaldoGeralCustos::TMovimento TSaldoGeralCustos::movimento(TConsulta& q, const char* colCentro,
                                                           const char* colDescCentro, const char* colData,
                                                           const char* colDocumento, const char* colHistorico,
                                                           const char* colValor, const char* colEmpresa,
                                                           const QString& origem) const
{
  TMovimento m;
  m.CentroCusto = sgcu_texto(q, colCentro);
  m.DescCentro = sgcu_texto(q, colDescCentro);
  m.Data = q.FieldByName(QLatin1String(colData)).AsDateTime().date();
  m.Documento = sgcu_texto(q, colDocumento);
  if (colHistorico) m.Historico = sgcu_texto(q, colHistorico);
  m.Valor = sgcu_numero(q, colValor);
  if (colEmpresa) m.CodEmpresa = sgcu_texto(q, colEmpresa);
  m.Origem = origem;
  m.ContaCxa = sgcu_texto(q, "CONTACXA");
  // The description is null when the left join found no account, and the row then says so in words
  // instead of showing a blank.
  m.DescContaCxa = q.FieldByName("DESCCONTACX").IsNull() ? sgcu_contaNaoCadastrada : sgcu_texto(q, "DESCCONTACX");
  return m;
}

// Has three readings: payments of the period, issues of the period, and, in the first pass of a
// detailed run, what is still open. For the last one the value comes from the document instead of
// the movement: a document of 1000 with VALORPAGO 0 and VALORDESC 50 counts as 950. COALESCE is
// needed because one null would make the whole difference null.
void TSaldoGeralCustos::PBuscaContasPagar()
{
  const bool emissao = !FPagamento;
  const bool detalhadoEmissao = emissao && F.detalhado();
  QString sql =
    QStringLiteral("SELECT MOVIPAG.DT_MOVIMENTO, ") + sgcu_conta(QStringLiteral("DOCUPAG.CONTACXA")) +
    QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODFORNEC,"
                   " MOVIPAG.CODDOCTO, DOCUPAG.HISTORICO, DOCUPAG.VALORDOCTO, CENTROCUSTO.DESCRICAO,"
                   " CENTROCUSTO.CENTROCUSTO, ") +
    (detalhadoEmissao ? QStringLiteral("(DOCUPAG.VALORDOCTO - (COALESCE(DOCUPAG.VALORPAGO, 0) +"
                                       " COALESCE(DOCUPAG.VALORDESC, 0))) AS VALORMOV")
                      : QStringLiteral("MOVIPAG.VALORMOV")) +
    QStringLiteral(", MOVIPAG.NUMORD") + QLatin1String(sgcu_dePagar) + QLatin1String(sgcu_contaRelatorio);
  const QString centro = condicaoCentro(QStringLiteral("CENTROCUSTO.CENTROCUSTO"));
  if (!emissao) {
    sql += QStringLiteral(" AND MOVIPAG.TIPOMOV IN ('4', '5') AND MOVIPAG.DT_MOVIMENTO BETWEEN :DI AND :DF") + centro;
  } else if (!detalhadoEmissao) {
    sql += QStringLiteral(" AND MOVIPAG.TIPOMOV = '1' AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF") + centro;
  } else {
    // What is still open of the payables issued or falling due in the
    // period, as two branches that each follow a date index (one OR between
    // the two tables' dates would read every movement): issued in the
    // period, then due in it but issued outside it (or with no issue date).
    // The payment look-up names the payable's keys: issued in the period, a
    // payable with a payment is left out before its movements are read; due
    // in it, the issue date leaves most payables out before the look-up.
    const QString emAberto =
      QStringLiteral(" AND MOVIPAG.TIPOMOV = '1'"
                     " AND NOT EXISTS (SELECT 1 FROM MOVIPAG X WHERE X.CODEMPRESA = DOCUPAG.CODEMPRESA"
                     "   AND X.TIPODOCTO = DOCUPAG.TIPODOCTO AND X.CODFORNEC = DOCUPAG.CODFORNEC"
                     "   AND X.CODDOCTO = DOCUPAG.CODDOCTO AND X.TIPOMOV = '4')") +
      centro;
    // Both occurrences of sql on the right are the text from before the assignment, so the
    // branches share columns and base conditions. UNION ALL does not remove duplicates; the
    // branches must therefore exclude each other, which the test on the issue date in the second
    // one does. A payable issued and due within the period comes from the first branch alone.
    sql = sql + emAberto + QStringLiteral(" AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF UNION ALL ") + sql + emAberto +
          QStringLiteral(" AND MOVIPAG.DT_VENCIMENTO BETWEEN :DI AND :DF AND (DOCUPAG.DT_EMISSAO IS NULL"
                         " OR DOCUPAG.DT_EMISSAO < :DI OR DOCUPAG.DT_EMISSAO > :DF)");
  }
  // Has to stand before ORDER BY is added, since the statement is about to be nested and grouped.
  // The other sources leave for the sum at the same point for the same reason.
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALORMOV", true);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  // The union is wrapped as U because its branches have no common table names to sort by; the
  // outer query sorts by the returned column names instead. The plain statement can still name the
  // tables.
  if (detalhadoEmissao)
    q.setSQL(QStringLiteral("SELECT * FROM (") + sql +
             QStringLiteral(") U ORDER BY U.CENTROCUSTO, U.CODEMPRESA, U.TIPODOCTO, U.CODDOCTO, U.CODFORNEC,"
                            " U.NUMORD"));
  else
    q.setSQL(sql + QStringLiteral(" ORDER BY CENTROCUSTO.CENTROCUSTO, MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO,"
                                  " MOVIPAG.CODDOCTO, MOVIPAG.CODFORNEC, MOVIPAG.NUMORD"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TMovimento m = movimento(q, "CENTROCUSTO", "DESCRICAO", "DT_MOVIMENTO", "CODDOCTO", "HISTORICO", "VALORMOV",
                             "CODEMPRESA", QStringLiteral("Contas a Pagar"));
    m.TipoDocto = sgcu_texto(q, "TIPODOCTO");
    m.CodFornec = sgcu_texto(q, "CODFORNEC");
    m.ValorDocto = sgcu_numero(q, "VALORDOCTO");
    // Marks the movement as one that can be matched between passes: PIncluiMovimento registers or
    // looks up its document row just when this is set.
    m.Pagar = true;
    PIncluiMovimento(m);
    PAcumulaDetalhado(m.CentroCusto, m.DescCentro, 0);
  }
}

void TSaldoGeralCustos::PBuscaCaixa()
{
  const QString sql =
    QStringLiteral("SELECT MOVIMEN.CENTROCUSTO, MOVIMEN.DT_MOVIMENTO, MOVIMEN.NUMDOCORIG, ") +
           sgcu_conta(QStringLiteral("MOVIMEN.CONTACX")) +
           QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, MOVIMEN.HISTORICO, MOVIMEN.VALORMOV,"
                          " CENTROCUSTO.DESCRICAO, MOVIMEN.CODEMPRESADESPESA"
                          "  FROM MOVIMEN JOIN CENTROCUSTO ON MOVIMEN.CENTROCUSTO = CENTROCUSTO.CENTROCUSTO"
                          "  LEFT JOIN PCONTAS ON MOVIMEN.CONTACX = PCONTAS.CONTACX"
                          " WHERE MOVIMEN.CODEMPRESADESPESA BETWEEN :E1 AND :E2"
                          "   AND MOVIMEN.DT_MOVIMENTO BETWEEN :DI AND :DF"
                          "   AND MOVIMEN.LANCAVULSO = 'S' AND MOVIMEN.DC = 'D'") +
           QLatin1String(sgcu_contaRelatorio) + condicaoCentro(QStringLiteral("MOVIMEN.CENTROCUSTO")) +
           QStringLiteral(" AND (MOVIMEN.SIMULADO <> 'S' OR MOVIMEN.SIMULADO IS NULL)");
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALORMOV", false);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY MOVIMEN.CENTROCUSTO, MOVIMEN.DT_MOVIMENTO, MOVIMEN.NUMORD"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next())
    PIncluiMovimento(movimento(q, "CENTROCUSTO", "DESCRICAO", "DT_MOVIMENTO", "NUMDOCORIG", "HISTORICO", "VALORMOV",
                               "CODEMPRESADESPESA", QStringLiteral("Caixa")));
}

void TSaldoGeralCustos::PBuscaBancos()
{
  const QString sql =
    QStringLiteral("SELECT MOVIBAN.CENTROCUSTO, MOVIBAN.DATAMOV, MOVIBAN.NUMDOC, MOVIBAN.HISTORICO, ") +
           sgcu_conta(QStringLiteral("MOVIBAN.CC")) +
           QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, MOVIBAN.VALORMOV, CENTROCUSTO.DESCRICAO,"
                          " MOVIBAN.CODEMPRESA"
                          "  FROM MOVIBAN JOIN CENTROCUSTO ON MOVIBAN.CENTROCUSTO = CENTROCUSTO.CENTROCUSTO"
                          "  LEFT JOIN PCONTAS ON MOVIBAN.CC = PCONTAS.CONTACX"
                          " WHERE (MOVIBAN.CODEMPRESA BETWEEN :E1 AND :E2 OR MOVIBAN.CODEMPRESA = 'ZZ')"
                          "   AND MOVIBAN.DATAMOV BETWEEN :DI AND :DF AND MOVIBAN.LANCAVULSO = 'S'") +
           QLatin1String(sgcu_contaRelatorio) + QStringLiteral(" AND PCONTAS.DC = 'D'") +
           condicaoCentro(QStringLiteral("MOVIBAN.CENTROCUSTO"));
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALORMOV", false);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY MOVIBAN.CENTROCUSTO, MOVIBAN.DATAMOV, MOVIBAN.NUMORD"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next())
    PIncluiMovimento(movimento(q, "CENTROCUSTO", "DESCRICAO", "DATAMOV", "NUMDOC", "HISTORICO", "VALORMOV",
                               "CODEMPRESA", QStringLiteral("Bancos")));
}

// One row per requisition, with its items summed in a subquery. The outer COALESCE turns a
// requisition without items into 0, and the inner one does so for an item without a cost, which
// would otherwise drop out of the sum as null.
void TSaldoGeralCustos::PBuscaRequisicoes()
{
  // The value of a requisition is the sum of its items at the material's last
  // cost up to the exit date; a material without stock movement costs 0.
  const QString sql =
    QStringLiteral("SELECT RC.CODEMPRESA, RC.REQUISICAO, RC.DATASAIDA, ") +
           sgcu_conta(QStringLiteral("RC.CONTACX")) +
           QStringLiteral(", CT.DESCRICAO AS DESCCONTACX, RC.CODCENTROCUSTO, RC.CODREQUISITANTE, CC.DESCRICAO,"
                          " COALESCE((SELECT SUM(RI.QTDEUNIDPADRAO * COALESCE(") +
           TUltimoCustoMaterial::expressaoPrecoCusto(QStringLiteral("RC.CODEMPRESA"), QStringLiteral("RI.CODMAT"),
                                                     QStringLiteral("RC.DATASAIDA")) +
           QStringLiteral(", 0)) FROM REQUISI RI WHERE RI.CODEMPRESA = RC.CODEMPRESA"
                          "   AND RI.REQUISICAO = RC.REQUISICAO), 0) AS VALOR"
                          "  FROM REQUISC RC JOIN CENTROCUSTO CC ON CC.CENTROCUSTO = RC.CODCENTROCUSTO"
                          "  LEFT JOIN PCONTAS CT ON CT.CONTACX = RC.CONTACX"
                          " WHERE RC.CODEMPRESA BETWEEN :E1 AND :E2 AND RC.DATASAIDA BETWEEN :DI AND :DF"
                          "   AND (CT.CONFRELGERALSALDO IS NULL OR CT.CONFRELGERALSALDO = 'S') AND CT.DC = 'D'");
  // The second false tells ligaBase that this statement has no :CC, as requisitions are not
  // filtered by cost centre. The same goes for the call of ligaBase below.
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CODCENTROCUSTO", "DESCRICAO", "S.VALOR", false, false);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY RC.CODCENTROCUSTO, RC.DATASAIDA, RC.REQUISICAO"));
  ligaBase(q, false);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TMovimento m = movimento(q, "CODCENTROCUSTO", "DESCRICAO", "DATASAIDA", "REQUISICAO", nullptr, "VALOR",
                             "CODEMPRESA", QStringLiteral("Requis. Materiais"));
    // The supplier column carries the requester here, set apart by a leading R: requester 00012 is
    // stored as "R00012", which fills the six characters of CodFornec.
    m.CodFornec = QStringLiteral("R") + sgcu_texto(q, "CODREQUISITANTE");
    PIncluiMovimento(m);
  }
}

// Returns a split row with INDICE, the fraction of the document that counts, instead of a finished
// amount. For a document of 1000 with 400 paid, the open fraction is 0.6, so a split of 300 gives
// 180 to pay. If the 400 was paid in the period, the second pass finds 0.4, adding 120 as paid to
// the same row.
void TSaldoGeralCustos::PBuscaRateioPagar()
{
  const bool emissao = !FPagamento;
  // The share of the document that the selected movements represent: issued
  // (a detailed first pass: what is still open) or paid in the period.
  // Documents of value 0 have no share and are left out. Long periods start
  // from the split rows (see FDataPagamentoRateio).
  const QString indice =
    emissao && F.detalhado()
      ? QStringLiteral("MAX((DOCUPAG.VALORDOCTO - (COALESCE(DOCUPAG.VALORPAGO, 0) + COALESCE(DOCUPAG.VALORDESC, 0)))"
                       " / DOCUPAG.VALORDOCTO) AS INDICE")
      : QStringLiteral("SUM(MOVIPAG.VALORMOV / DOCUPAG.VALORDOCTO) AS INDICE");
  QString sql =
    QStringLiteral("SELECT RATEIOCUSTO.CODDOCTO, RATEIOCUSTO.CENTROCUSTO, ") +
    sgcu_conta(QStringLiteral("DOCUPAG.CONTACXA")) +
    QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, RATEIOCUSTO.DT_EMISSAO, CENTROCUSTO.DESCRICAO,"
                   " RATEIOCUSTO.CODEMPRESA, RATEIOCUSTO.VALOR, DOCUPAG.VALORDOCTO, MOVIPAG.TIPODOCTO, ") +
    indice +
    QStringLiteral(", DOCUPAG.HISTORICO, DOCUPAG.CODFORNEC"
                   "  FROM RATEIOCUSTO"
                   "  JOIN DOCUPAG ON DOCUPAG.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                   "   AND DOCUPAG.TIPODOCTO = RATEIOCUSTO.TIPODOCTO AND DOCUPAG.CODDOCTO = RATEIOCUSTO.CODDOCTO"
                   "   AND DOCUPAG.CODFORNEC = RATEIOCUSTO.CODIGOAGENTE AND RATEIOCUSTO.TIPOAGENTE = 'F'") +
    (emissao ? QStringLiteral(" AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF") : QString()) +
    QStringLiteral("  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                   "   AND MOVIPAG.TIPODOCTO = RATEIOCUSTO.TIPODOCTO AND MOVIPAG.CODDOCTO = RATEIOCUSTO.CODDOCTO"
                   "   AND MOVIPAG.CODFORNEC = RATEIOCUSTO.CODIGOAGENTE"
                   "   AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)") +
    (emissao ? QStringLiteral(" AND MOVIPAG.TIPOMOV = '1'")
             : QStringLiteral(" AND MOVIPAG.TIPOMOV IN ('4', '5') AND ") +
                 FDataPagamentoRateio(QStringLiteral("MOVIPAG.DT_MOVIMENTO"), F.DataIni, F.DataFim) +
                 QStringLiteral(" BETWEEN :DI AND :DF")) +
    QStringLiteral("  LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO"
                   "  LEFT JOIN PCONTAS ON DOCUPAG.CONTACXA = PCONTAS.CONTACX"
                   " WHERE RATEIOCUSTO.CODEMPRESA || '' BETWEEN :E1 AND :E2 AND RATEIOCUSTO.TIPOSISTEMA = 'P'"
                   "   AND DOCUPAG.VALORDOCTO <> 0") +
    (emissao ? QStringLiteral(" AND RATEIOCUSTO.DT_EMISSAO BETWEEN :DI AND :DF") : QString()) +
    condicaoCentro(QStringLiteral("RATEIOCUSTO.CENTROCUSTO")) +
    QStringLiteral(" GROUP BY RATEIOCUSTO.CODDOCTO, RATEIOCUSTO.CENTROCUSTO, DOCUPAG.CONTACXA, PCONTAS.DESCRICAO,"
                   " RATEIOCUSTO.DT_EMISSAO, CENTROCUSTO.DESCRICAO, RATEIOCUSTO.CODEMPRESA, RATEIOCUSTO.VALOR,"
                   " DOCUPAG.VALORDOCTO, MOVIPAG.TIPODOCTO, DOCUPAG.HISTORICO, DOCUPAG.CODFORNEC");
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALOR * S.INDICE", true);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY RATEIOCUSTO.CENTROCUSTO, RATEIOCUSTO.CODEMPRESA, MOVIPAG.TIPODOCTO,"
                                " RATEIOCUSTO.CODDOCTO, DOCUPAG.CODFORNEC"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TMovimento m = movimento(q, "CENTROCUSTO", "DESCRICAO", "DT_EMISSAO", "CODDOCTO", "HISTORICO", "VALOR",
                             "CODEMPRESA", QStringLiteral("Contas a Pagar"));
    // movimento() brought the full value of the split; it becomes the counted share here, before
    // the row is placed. A split of 300 with INDICE 0.5 enters as 150, while ValorDocto keeps the
    // value of the whole document.
    m.Valor *= sgcu_numero(q, "INDICE");
    m.TipoDocto = sgcu_texto(q, "TIPODOCTO");
    m.CodFornec = sgcu_texto(q, "CODFORNEC");
    m.ValorDocto = sgcu_numero(q, "VALORDOCTO");
    m.Pagar = true;
    PIncluiMovimento(m);
    PAcumulaDetalhado(m.CentroCusto, m.DescCentro, 0);
  }
}

// The period is tested on the date of the bank movement, but the row shows the issue date stored
// with the split, so a row may carry a date outside the chosen period.
void TSaldoGeralCustos::PBuscaRateioBancos()
{
  const QString sql =
    QStringLiteral("SELECT RATEIOCUSTO.CODDOCTO, RATEIOCUSTO.CENTROCUSTO, ") +
           sgcu_conta(QStringLiteral("MOVIBAN.CC")) +
           QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, RATEIOCUSTO.DT_EMISSAO, CENTROCUSTO.DESCRICAO,"
                          " RATEIOCUSTO.CODEMPRESA, RATEIOCUSTO.VALOR, MOVIBAN.HISTORICO"
                          "  FROM RATEIOCUSTO"
                          "  JOIN MOVIBAN ON MOVIBAN.CODEMPRESA = RATEIOCUSTO.CODEMPRESA"
                          "   AND MOVIBAN.NUMORD = RATEIOCUSTO.NUMORD"
                          "  LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO"
                          "  LEFT JOIN PCONTAS ON MOVIBAN.CC = PCONTAS.CONTACX"
                          " WHERE RATEIOCUSTO.CODEMPRESA BETWEEN :E1 AND :E2 AND RATEIOCUSTO.TIPOSISTEMA = 'B'"
                          "   AND MOVIBAN.DATAMOV BETWEEN :DI AND :DF") +
           condicaoCentro(QStringLiteral("RATEIOCUSTO.CENTROCUSTO"));
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALOR", false);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY RATEIOCUSTO.CENTROCUSTO, RATEIOCUSTO.NUMORD"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next())
    PIncluiMovimento(movimento(q, "CENTROCUSTO", "DESCRICAO", "DT_EMISSAO", "CODDOCTO", "HISTORICO", "VALOR",
                               "CODEMPRESA", QStringLiteral("Bancos")));
}

// Runs in both passes of a detailed run: by issue date the cheques count as to pay, by entry date
// as paid. Pagar stays false, so a cheque present in both gets a row in each pass rather than
// being merged.
void TSaldoGeralCustos::PBuscaRateioCheques()
{
  const QString data = sgcu_dataCheque(FPagamento);
  const QString sql =
    QStringLiteral("SELECT RATEIOCUSTOCH.NUMCHEQUE, RATEIOCUSTOCH.CENTROCUSTO, PCONTAS.DESCRICAO,") +
           sgcu_conta(QStringLiteral("PREDATA.CONTACX")) +
           QStringLiteral(", PCONTAS.DESCRICAO AS DESCCONTACX, RATEIOCUSTOCH.VALORRATEADO, ") + data +
           QStringLiteral(" AS DATA") + sgcu_deCheques(FPagamento) +
           condicaoCentro(QStringLiteral("RATEIOCUSTOCH.CENTROCUSTO"));
  if (FSomaDetalhada) return PSomaDetalhado(sql, "CENTROCUSTO", "DESCRICAO", "S.VALORRATEADO", false);
  TConsulta q(FConexao);
  q.setSomenteAvante(true); // each row goes to the table as it comes
  q.setSQL(sql + QStringLiteral(" ORDER BY RATEIOCUSTOCH.CENTROCUSTO, RATEIOCUSTOCH.NUMCHEQUE"));
  ligaBase(q);
  q.Open();
  for (; !q.Eof(); q.Next())
    PIncluiMovimento(movimento(q, "CENTROCUSTO", "DESCRICAO", "DATA", "NUMCHEQUE", nullptr, "VALORRATEADO", nullptr,
                               QStringLiteral("RateioCustoCH")));
}

// Places one movement: on the row of its cost centre, on the row its document got in the first
// pass, or on a new row.
void TSaldoGeralCustos::PIncluiMovimento(const TMovimento& m)
{
  if (F.porCentro()) {
    PSomaCentro(m.CentroCusto, m.DescCentro, m.Valor);
    return;
  }
  // The cost centre is part of the key because a split payable has one row per centre, and each
  // payment share must reach its own. The bars keep neighbouring parts from running together:
  // without them "01" with "23" and "012" with "3" would look alike. A key may read
  // "01|NF|A12|000045|0101".
  const QString chave = m.CodEmpresa + QLatin1Char('|') + m.TipoDocto + QLatin1Char('|') +
                        FRemoveCaracter(m.Documento, QLatin1Char('\'')) + QLatin1Char('|') + m.CodFornec +
                        QLatin1Char('|') + m.CentroCusto;
  if (FSegunda && m.Pagar) {
    // A payment of a document read in the first pass goes to its row.
    const auto it = FLinhaDocumento.constFind(chave);
    if (it != FLinhaDocumento.constEnd()) {
      // Adds up, as several payments may settle one document: payments of 200 and 300 leave 500 in
      // ValorPago. ValorAPagar keeps what the first pass stored.
      FTemp->setValor(*it, "ValorPago", FTemp->valor(*it, "ValorPago").toDouble() + m.Valor);
      return;
    }
  }
  // Outside the second pass the amount goes to ValorAPagar, in it to ValorPago. This also holds
  // for runs of a single pass, where FSegunda is false.
  const int linha = FSegunda ? PNovoRegistro(m, m.Valor, m.Valor, 0) : PNovoRegistro(m, m.Valor, 0, m.Valor);
  // The first row with a given key stays the target for payments. A later row with the same key is
  // still added to the table but is not registered, so a payment is booked on one row and not
  // spread.
  if (F.detalhado() && !FSegunda && m.Pagar && !FLinhaDocumento.contains(chave)) FLinhaDocumento.insert(chave, linha);
}

// Writes a movement row and returns its number, which PIncluiMovimento may store in
// FLinhaDocumento. An invalid date is stored as null. An account that is blank or "0000000" gets
// Ordem 2, and another, say "1010001", gets 1. ValorDocto is filled just for positive values, so
// sources without a document leave it unset.
int TSaldoGeralCustos::PNovoRegistro(const TMovimento& m, double valor, double pago, double aPagar)
{
  QVariantMap v{{"CentroCusto", m.CentroCusto},
                {"Data", m.Data.isValid() ? QVariant(m.Data.startOfDay()) : QVariant()},
                {"Descricao", m.DescCentro.left(30)},
                {"Documento", FRemoveCaracter(m.Documento, QLatin1Char('\''))},
                {"Historico", m.Historico.left(35)},
                {"Valor", valor},
                {"ValorPago", pago},
                {"ValorAPagar", aPagar},
                {"TipoDocto", m.TipoDocto},
                {"CodEmpresa", m.CodEmpresa},
                {"Origem", m.Origem},
                {"CodFornec", m.CodFornec},
                {"ContaCxa", m.ContaCxa},
                {"DescContaCxa", m.DescContaCxa},
                {"Ordem", (m.ContaCxa.trimmed().isEmpty() || m.ContaCxa == QLatin1String(sgcu_semConta)) ? 2 : 1}};
  if (m.ValorDocto > 0) v.insert("ValorDocto", m.ValorDocto);
  return FTemp->adiciona(v);
}

// Keeps one row per cost centre in the forecast table. Calls with 0 register the centre and leave
// VlrPrevisto unset, which tells "no forecast" apart from an amount. For calls with 0, 500 and 250
// the row is created empty, then holds 500, then 750. The first description given is kept.
void TSaldoGeralCustos::PAcumulaDetalhado(const QString& centro, const QString& descricao, double previsao)
{
  const auto it = FLinhaDetalhado.constFind(centro);
  if (it != FLinhaDetalhado.constEnd()) {
    if (previsao != 0)
      FDetalhado->setValor(*it, "VlrPrevisto", FDetalhado->valor(*it, "VlrPrevisto").toDouble() + previsao);
    return;
  }
  QVariantMap v{{"CodCentroCusto", centro}, {"CentroCusto", descricao.left(30)}};
  if (previsao != 0) v.insert("VlrPrevisto", previsao);
  FLinhaDetalhado.insert(centro, FDetalhado->adiciona(v));
}

void TSaldoGeralCustos::PIncluiCentrosSemMovimento()
{
  // The centres present are collected from the table itself, not from FLinhaCentro, because a run
  // with one row per movement does not fill that hash. The rows are scanned before the query adds
  // its own.
  QSet<QString> comMovimento;
  for (int i = 0; i < FTemp->RecordCount(); ++i) comMovimento.insert(FTemp->valor(i, "CentroCusto").toString().trimmed());
  TConsulta q(FConexao);
  q.setSQL("SELECT DESCRICAO, CENTROCUSTO FROM CENTROCUSTO ORDER BY CENTROCUSTO");
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString c = sgcu_texto(q, "CENTROCUSTO");
    if (comMovimento.contains(c)) continue;
    // The new row is also entered in FLinhaCentro, so an amount that PSomaCentro adds later for
    // this centre would go to it instead of making a second one.
    FLinhaCentro.insert(c, FTemp->adiciona({{"CentroCusto", c}, {"Descricao", sgcu_texto(q, "DESCRICAO").left(30)},
                                            {"Valor", 0.0}}));
  }
}

// Adds the forecasts to the rows opened by the payables and creates rows for centres that have
// just a forecast. It adds to what is there, so a second call after the same PExecuta would double
// the amounts.
void TSaldoGeralCustos::PBuscaPrevisoes()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CADPREVPAGCC.CENTROCUSTO, CADPREVPAGCC.VALORPREV, CENTROCUSTO.DESCRICAO"
                          "  FROM CADPREVPAGCC"
                          "  JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = CADPREVPAGCC.CENTROCUSTO"
                          "   AND CADPREVPAGCC.DATAINI BETWEEN :DI AND :DF") +
           condicaoCentro(QStringLiteral("CADPREVPAGCC.CENTROCUSTO")) +
           QStringLiteral(" ORDER BY CADPREVPAGCC.CENTROCUSTO, CADPREVPAGCC.CONTACXA, CADPREVPAGCC.DATAINI"));
  // The period is widened to whole months: a run from 10 March to 20 April takes forecasts dated 1
  // March to 30 April. ligaBase cannot be used here, as it binds the exact period and the
  // branches, which this statement does not have.
  q.ParamByName("DI").setAsDateTime(inicioPrevisoes(F.DataIni).startOfDay());
  q.ParamByName("DF").setAsDateTime(fimPrevisoes(F.DataFim).startOfDay());
  if (!F.CodCentroCusto.isEmpty()) q.ParamByName("CC").setAsString(F.CodCentroCusto);
  q.Open();
  for (; !q.Eof(); q.Next())
    PAcumulaDetalhado(sgcu_texto(q, "CENTROCUSTO"), sgcu_texto(q, "DESCRICAO"), sgcu_numero(q, "VALORPREV"));
}

// Lists the forecasts that make up one centre's total, using the same widened period as
// PBuscaPrevisoes so that the parts agree with the sum shown. The list is empty when the centre
// has none.
QList<TPrevisaoCentro> TSaldoGeralCustos::previsoesCentro(const QString& centro) const
{
  TConsulta q(FConexao);
  q.setSQL("SELECT CONTACXA, DATAINI, VALORPREV FROM CADPREVPAGCC"
           " WHERE CENTROCUSTO = :CC AND DATAINI BETWEEN :DI AND :DF ORDER BY CONTACXA, DATAINI");
  q.ParamByName("CC").setAsString(centro.trimmed());
  q.ParamByName("DI").setAsDateTime(inicioPrevisoes(F.DataIni).startOfDay());
  q.ParamByName("DF").setAsDateTime(fimPrevisoes(F.DataFim).startOfDay());
  q.Open();
  QList<TPrevisaoCentro> r;
  for (; !q.Eof(); q.Next())
    r.append({sgcu_texto(q, "CONTACXA"), q.FieldByName("DATAINI").AsDateTime().date(), sgcu_numero(q, "VALORPREV")});
  return r;
}

// The forecast of one cash account within a centre, over the same whole months. A SUM without
// GROUP BY returns one row even when nothing matches, so a missing forecast arrives as a null sum
// and not through the Eof test.
double TSaldoGeralCustos::FPrevisaoContaCaixa(const QString& centro, const QString& conta) const
{
  TConsulta q(FConexao);
  q.setSQL("SELECT SUM(VALORPREV) FROM CADPREVPAGCC"
           " WHERE DATAINI BETWEEN :DI AND :DF AND CENTROCUSTO = :CC AND CONTACXA = :CONTA");
  q.ParamByName("DI").setAsDateTime(inicioPrevisoes(F.DataIni).startOfDay());
  q.ParamByName("DF").setAsDateTime(fimPrevisoes(F.DataFim).startOfDay());
  q.ParamByName("CC").setAsString(centro.trimmed());
  q.ParamByName("CONTA").setAsString(conta.trimmed());
  q.Open();
  return q.Eof() ? 0 : q.Fields(0).AsFloat();
}

// Looks the account up by its trimmed code and returns a fixed text when the chart does not have
// it, so the caller receives something to show in that case too.
QString TSaldoGeralCustos::FDescricaoContaCaixa(const QString& conta) const
{
  TConsulta q(FConexao);
  q.setSQL("SELECT DESCRICAO FROM PCONTAS WHERE CONTACX = :CONTA");
  q.ParamByName("CONTA").setAsString(conta.trimmed());
  q.Open();
  return q.Eof() ? QStringLiteral("DESCRIÇÃO NÃO ENCONTRADA") : q.Fields(0).AsString().trimmed();
}
