/*
 * Builds a table of amounts per cost centre and cash account from payables, cash and bank
 * movements, requisitions, cost splits and cheques. PGeraRelatorio first sets the filter, the
 * account conditions and the list of registered cost centres, which the later steps read as shared
 * state. The steps add the optional filters to their SQL through condicoes, bind the parameters
 * and hand their amounts to soma, which keeps one row per centre and account. The regime in the
 * filter decides which dates and amounts count for payables, splits and cheques. The table is
 * sorted after the last step.
 */
#include "payables/cashflow/USaldoContasCentroCusto.h"
#include "payables/cashflow/UPlanoRateioCusto.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include <QList>

namespace {
// Trimming matters because cost centre codes serve as hash keys: a code padded with blanks in one
// table and not in another must still meet the same entry.
QString scc_texto(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
double scc_numero(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); }
double scc_r2(double v) { return FArredondaDecimais(v, 2); }
} // namespace

TSaldoContasCentroCusto::TSaldoContasCentroCusto(TConexaoBanco* conexao) : FConexao(conexao) {}

// soma and the final sort address these columns by name, so a column renamed here must be renamed
// there as well.
void TSaldoContasCentroCusto::criaCampos(TDadosMemoria& t)
{
  t.fecha();
  t.adicionaCampo("ContaCx", TTipoCampo::ftString, 7);
  t.adicionaCampo("Descricao", TTipoCampo::ftString, 40);
  t.adicionaCampo("ValorMov", TTipoCampo::ftFloat);
  t.adicionaCampo("CentroCusto", TTipoCampo::ftString, 7);
  t.adicionaCampo("DescCCusto", TTipoCampo::ftString, 40);
}

// Turns an account pattern, in which X marks a position that does not matter, into a condition on
// part of the code. "XX05XXX" with ">=" and CTA1 has its first other character at index 2 and its
// last at index 3, so it becomes SUBSTRING(column FROM 3 FOR 2) >= :CTA1 with the value "05". SQL
// counts from 1, hence p + 1. An empty pattern or one made of X alone gives no condition, and the
// accounts are then not limited on that side.
std::optional<TCondicaoContaCxa> TSaldoContasCentroCusto::FFiltroContaCxa(const QString& padrao, const QString& operador,
                                                                          const QString& parametro, const QString& coluna)
{
  const QString t = padrao.trimmed().toUpper().left(7);
  int p = -1, q = -1;
  for (int i = 0; i < t.size(); ++i)
    if (t[i] != QLatin1Char('X')) {
      if (p < 0) p = i;
      q = i;
    }
  if (p < 0) return std::nullopt;
  const QString valor = t.mid(p, q - p + 1);
  return TCondicaoContaCxa{QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3) %4 :%5")
                             .arg(coluna)
                             .arg(p + 1)
                             .arg(valor.size())
                             .arg(operador, parametro),
                           parametro, valor};
}

// The text starts with " AND", so it can only follow a WHERE that already has a condition. An
// empty colunaCentro leaves the cost centre range out, and its parameters CC1 and CC2 with it. The
// account conditions depend on FConta1 and FConta2 having been set beforehand.
QString TSaldoContasCentroCusto::condicoes(bool comContas, const QString& colunaCentro) const
{
  QString s;
  if (!colunaCentro.isEmpty() && !F.CodCC1.trimmed().isEmpty())
    s += QStringLiteral(" AND ") + colunaCentro + QStringLiteral(" >= :CC1");
  if (!colunaCentro.isEmpty() && !F.CodCC2.trimmed().isEmpty())
    s += QStringLiteral(" AND ") + colunaCentro + QStringLiteral(" <= :CC2");
  if (comContas) {
    if (FConta1) s += QStringLiteral(" AND ") + FConta1->Sql;
    if (FConta2) s += QStringLiteral(" AND ") + FConta2->Sql;
  }
  return s;
}

// Counterpart of condicoes: it must bind just the parameters the SQL holds, so comContas has to be
// the same in both calls. CC1 and CC2 are bound whenever the filter has them, which is why it
// suits only a query whose condicoes call named a cost centre column.
void TSaldoContasCentroCusto::liga(TConsulta& q, bool comContas) const
{
  q.ParamByName("E1").setAsString(F.CodEmpresaIni);
  q.ParamByName("E2").setAsString(F.CodEmpresaFim);
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
  if (!F.CodCC1.trimmed().isEmpty()) q.ParamByName("CC1").setAsString(F.CodCC1.trimmed());
  if (!F.CodCC2.trimmed().isEmpty()) q.ParamByName("CC2").setAsString(F.CodCC2.trimmed());
  if (comContas) {
    if (FConta1) q.ParamByName(FConta1->Parametro).setAsString(FConta1->Valor);
    if (FConta2) q.ParamByName(FConta2->Parametro).setAsString(FConta2->Valor);
  }
}

// Every amount of the table comes in through here. The key is centre and account, "|" between
// them, so amounts of different sources for the same pair end up in one row: 100 from the payables
// and 50 from the cash movements show as 150. The centre's description comes from FCentros, not
// from the source.
void TSaldoContasCentroCusto::soma(const QString& centro, const QString& conta, const QString& descricao, double valor)
{
  const QString cc = centro.trimmed();
  const auto desc = FCentros.constFind(cc);
  // This check also drops amounts without a cost centre, as long as no blank code is registered.
  // contasPagar relies on it: its query also returns payables with no centre of their own, and
  // those are the ones the split queries take up.
  if (desc == FCentros.constEnd()) return; // not a registered cost centre of the range
  const QString chave = cc + QLatin1Char('|') + conta.trimmed();
  const auto it = FLinha.constFind(chave);
  if (it == FLinha.constEnd()) {
    // FLinha keeps what adiciona returned for the new row, and later amounts use it to find that
    // row again. Rows must therefore stay where they are until the last step has run.
    FLinha.insert(chave, FTemp->adiciona({{"ContaCx", conta.trimmed()},
                                          {"Descricao", descricao},
                                          {"ValorMov", valor},
                                          {"CentroCusto", cc},
                                          {"DescCCusto", *desc}}));
    return;
  }
  FTemp->setValor(*it, "ValorMov", FTemp->valor(*it, "ValorMov").toDouble() + valor);
  // The account description of the latest source replaces the earlier one; it is not part of the
  // key, so a different text never opens a second row.
  FTemp->setValor(*it, "Descricao", descricao);
}

// The query must have its parameters bound already and name its columns CC, CONTACX, DESCRICAO and
// VALOR, where CC is the cost centre.
void TSaldoContasCentroCusto::somaConsulta(TConsulta& q)
{
  q.Open();
  for (; !q.Eof(); q.Next())
    soma(scc_texto(q, "CC"), scc_texto(q, "CONTACX"), scc_texto(q, "DESCRICAO"), scc_numero(q, "VALOR"));
}

// The order is fixed: the filter is cut to size, the table gets its columns, the account
// conditions and FCentros are filled, and only then may the sources be added. temp is kept by
// pointer in FTemp, so it has to outlive the run.
void TSaldoContasCentroCusto::PGeraRelatorio(const TFiltroContaCCusto& filtro, TDadosMemoria& temp)
{
  F = filtro;
  // Codes have a fixed width: anything longer names no branch or cost centre.
  F.CodEmpresaIni = F.CodEmpresaIni.trimmed().left(2);
  F.CodEmpresaFim = F.CodEmpresaFim.trimmed().left(2);
  F.CodCC1 = F.CodCC1.trimmed().left(7);
  F.CodCC2 = F.CodCC2.trimmed().left(7);
  FTemp = &temp;
  FLinha.clear();
  FCentros.clear();
  criaCampos(temp);
  // Both ends are independent: the first pattern gives the lower limit and the second the upper
  // one, and they may look at different positions of the code.
  FConta1 = FFiltroContaCxa(F.ContaCxa1, QStringLiteral(">="), QStringLiteral("CTA1"));
  FConta2 = FFiltroContaCxa(F.ContaCxa2, QStringLiteral("<="), QStringLiteral("CTA2"));
  {
    TConsulta q(FConexao);
    QString sql = QStringLiteral("SELECT CENTROCUSTO, DESCRICAO FROM CENTROCUSTO WHERE 1 = 1");
    if (!F.CodCC1.trimmed().isEmpty()) sql += QStringLiteral(" AND CENTROCUSTO >= :CC1");
    if (!F.CodCC2.trimmed().isEmpty()) sql += QStringLiteral(" AND CENTROCUSTO <= :CC2");
    q.setSQL(sql);
    if (!F.CodCC1.trimmed().isEmpty()) q.ParamByName("CC1").setAsString(F.CodCC1.trimmed());
    if (!F.CodCC2.trimmed().isEmpty()) q.ParamByName("CC2").setAsString(F.CodCC2.trimmed());
    q.Open();
    // Only centres that pass the range get in here, so this hash applies the range once more in
    // soma, also for queries that do not filter by centre themselves.
    for (; !q.Eof(); q.Next()) FCentros.insert(scc_texto(q, "CENTROCUSTO"), scc_texto(q, "DESCRICAO"));
  }
  if (PIniciaBarra) PIniciaBarra(int(FCentros.size()));
  // With no cost centre in the range soma would refuse every amount, so the queries are not run;
  // the table keeps its columns and gets no rows.
  if (FCentros.isEmpty()) return;
  contasPagar();
  caixa();
  bancos();
  requisicoes();
  // The two split steps exclude each other: by payment, the amounts paid are prorated over the
  // shares; otherwise the shares are summed as they stand, by issue date.
  if (F.regimeCaixa()) rateioPagarCaixa();
  else rateioPagar();
  rateioCheques();
  // The bar is sized by cost centres, but the work goes source by source, so all its steps are
  // made together at the end.
  if (PAvancaBarra)
    for (int i = 0; i < FCentros.size(); ++i) PAvancaBarra();
  // Sorting has to wait until here because soma finds its rows through the positions remembered in
  // FLinha.
  temp.ordenaPorCampos({QStringLiteral("CentroCusto"), QStringLiteral("ContaCx")});
}

namespace {
// An account without a mark counts like one marked 'S'; the IS NULL test is needed because a
// comparison with null is never true in SQL. The payable, cash, bank and requisition queries add
// this condition, the split and cheque queries do not.
const char* const scc_contaRelatorio = " AND (PCONTAS.CONFRELGERALSALDO = 'S' OR PCONTAS.CONFRELGERALSALDO IS NULL)";
}

// The branch range of the payables is compared as an expression: it usually
// spans most of them, and as an index range it would walk the whole key index
// to intersect with the rows the date index brings.
void TSaldoContasCentroCusto::contasPagar()
{
  QString sql;
  // In the cash regime the payments themselves are summed, by movement date and without the
  // reversed ones; otherwise the document value is summed by issue date, paid or not. A document
  // of 300 issued in March with a payment of 100 in April gives April 100 in the first case and
  // March 300 in the second.
  if (F.regimeCaixa()) {
    sql = QStringLiteral(
      "SELECT DOCUPAG.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO, SUM(MOVIPAG.VALORMOV) AS VALOR"
      "  FROM PCONTAS"
      "  JOIN DOCUPAG ON PCONTAS.CONTACX = DOCUPAG.CONTACXA"
      "  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = DOCUPAG.CODEMPRESA AND MOVIPAG.TIPODOCTO = DOCUPAG.TIPODOCTO"
      "   AND MOVIPAG.CODDOCTO = DOCUPAG.CODDOCTO AND MOVIPAG.CODFORNEC = DOCUPAG.CODFORNEC"
      " WHERE DOCUPAG.CODEMPRESA || '' BETWEEN :E1 AND :E2");
    // A payment counts once, however many split rows its payable has.
    if (F.ApenasRateados)
      sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM RATEIOCXACENTROCUSTO R WHERE R.CODEMPRESA = DOCUPAG.CODEMPRESA"
                            "   AND R.TIPODOCTO = DOCUPAG.TIPODOCTO AND R.DOCUMENTO = DOCUPAG.CODDOCTO"
                            "   AND R.CODAGENTE = DOCUPAG.CODFORNEC)");
    sql += condicoes(true, QStringLiteral("DOCUPAG.CENTROCUSTO")) + QLatin1String(scc_contaRelatorio) +
           QStringLiteral(" AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)"
                          " AND MOVIPAG.TIPOMOV IN ('4', '5') AND MOVIPAG.DT_MOVIMENTO BETWEEN :DI AND :DF");
  } else {
    sql = QStringLiteral(
            "SELECT DOCUPAG.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO, SUM(DOCUPAG.VALORDOCTO) AS VALOR"
            "  FROM PCONTAS JOIN DOCUPAG ON PCONTAS.CONTACX = DOCUPAG.CONTACXA"
            " WHERE DOCUPAG.CODEMPRESA || '' BETWEEN :E1 AND :E2") +
          condicoes(true, QStringLiteral("DOCUPAG.CENTROCUSTO")) + QLatin1String(scc_contaRelatorio) +
          QStringLiteral(" AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF");
  }
  sql += QStringLiteral(" GROUP BY DOCUPAG.CENTROCUSTO, PCONTAS.CONTACX, PCONTAS.DESCRICAO");
  TConsulta q(FConexao);
  q.setSQL(sql);
  liga(q, true);
  somaConsulta(q);
}

// DC is tested on the movement here, whereas bancos and requisicoes test it on the account.
void TSaldoContasCentroCusto::caixa()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT MOVIMEN.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO,"
                          "       SUM(MOVIMEN.VALORMOV) AS VALOR"
                          "  FROM MOVIMEN JOIN PCONTAS ON MOVIMEN.CONTACX = PCONTAS.CONTACX"
                          " WHERE MOVIMEN.CODEMPRESADESPESA BETWEEN :E1 AND :E2"
                          "   AND MOVIMEN.DT_MOVIMENTO BETWEEN :DI AND :DF AND MOVIMEN.LANCAVULSO = 'S'"
                          "   AND MOVIMEN.DC = 'D'") +
           condicoes(true, QStringLiteral("MOVIMEN.CENTROCUSTO")) + QLatin1String(scc_contaRelatorio) +
           QStringLiteral(" AND (MOVIMEN.SIMULADO <> 'S' OR MOVIMEN.SIMULADO IS NULL)"
                          " GROUP BY MOVIMEN.CENTROCUSTO, PCONTAS.CONTACX, PCONTAS.DESCRICAO"));
  liga(q, true);
  somaConsulta(q);
}

void TSaldoContasCentroCusto::bancos()
{
  TConsulta q(FConexao);
  // The name CC has two meanings in this statement: MOVIBAN.CC is the cash account joined to
  // PCONTAS, while the result column CC is the cost centre that somaConsulta reads. Movements of
  // branch 'ZZ' are counted whatever branch range was chosen; the brackets around the OR keep the
  // other conditions valid for them too.
  q.setSQL(QStringLiteral("SELECT MOVIBAN.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO,"
                          "       SUM(MOVIBAN.VALORMOV) AS VALOR"
                          "  FROM MOVIBAN JOIN PCONTAS ON MOVIBAN.CC = PCONTAS.CONTACX"
                          " WHERE (MOVIBAN.CODEMPRESA BETWEEN :E1 AND :E2 OR MOVIBAN.CODEMPRESA = 'ZZ')"
                          "   AND MOVIBAN.DATAMOV BETWEEN :DI AND :DF AND MOVIBAN.LANCAVULSO = 'S'"
                          "   AND PCONTAS.DC = 'D'") +
           condicoes(true, QStringLiteral("MOVIBAN.CENTROCUSTO")) + QLatin1String(scc_contaRelatorio) +
           QStringLiteral(" GROUP BY MOVIBAN.CENTROCUSTO, PCONTAS.CONTACX, PCONTAS.DESCRICAO"));
  liga(q, true);
  somaConsulta(q);
}

void TSaldoContasCentroCusto::requisicoes()
{
  // Each requisition at the cost of its items: the quantity in the standard
  // unit times the cost price of the material's last general movement of grade
  // "000" up to the exit date. A material without such a movement costs 0.
  TConsulta q(FConexao);
  q.setSomenteAvante(true);
  q.setSQL(QStringLiteral("SELECT REQUISC.CODEMPRESA, REQUISC.REQUISICAO, REQUISC.DATASAIDA,"
                          "       REQUISC.CODCENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO"
                          "  FROM REQUISC JOIN PCONTAS ON REQUISC.CONTACX = PCONTAS.CONTACX"
                          " WHERE REQUISC.CODEMPRESA BETWEEN :E1 AND :E2 AND REQUISC.DATASAIDA BETWEEN :DI AND :DF"
                          "   AND PCONTAS.DC = 'D'") +
           condicoes(true, QStringLiteral("REQUISC.CODCENTROCUSTO")) + QLatin1String(scc_contaRelatorio) +
           QStringLiteral(" ORDER BY REQUISC.CONTACX"));
  liga(q, true);
  q.Open();
  // The positions follow the order of the SELECT above, so a column added or moved there has to be
  // moved here too.
  enum { cEmpresa, cRequisicao, cDataSaida, cCentro, cConta, cDescricao };
  TConsulta itens(FConexao);
  itens.setSomenteAvante(true);
  TConsulta custo(FConexao);
  for (; !q.Eof(); q.Next()) {
    const QString centro = q.texto(cCentro).trimmed();
    // soma would refuse such a centre anyway; testing it first saves the item query and one cost
    // lookup per item.
    if (!FCentros.contains(centro)) continue; // not a registered cost centre of the range
    const QString empresa = q.texto(cEmpresa);
    const QString saida = q.data(cDataSaida).toString(QStringLiteral("dd/MM/yyyy"));
    itens.setSQL(QStringLiteral("SELECT CODMAT, QTDEUNIDPADRAO FROM REQUISI"
                                " WHERE CODEMPRESA = :PCODEMPRESA AND REQUISICAO = :PREQUISICAO"));
    itens.ParamByName("PCODEMPRESA").setAsString(empresa);
    itens.ParamByName("PREQUISICAO").setAsString(q.texto(cRequisicao));
    itens.Open();
    double valor = 0;
    for (; !itens.Eof(); itens.Next()) {
      // The cost is searched with the branch and exit date of the requisition, so two requisitions
      // of the same material may use different prices. With 3 units at 10.00 and 2 at 4.50 the
      // requisition is worth 39.00.
      PBuscaUltimoMvGeralMat(custo, empresa, itens.texto(0), QStringLiteral("000"), saida);
      if (!custo.Eof()) valor += itens.real(1) * custo.FieldByName("PRECOCUSTO").AsFloat();
    }
    // A requisition without items, or whose items have no cost, still reaches soma with 0 and can
    // so open a row of value 0.
    soma(centro, q.texto(cConta), q.texto(cDescricao).trimmed(), valor);
  }
}

namespace {
// Shared by both split steps. The condition on an empty DOCUPAG.CENTROCUSTO keeps payables with a
// cost centre of their own out, since contasPagar already counts those. It ends inside the WHERE,
// so callers go on with " AND".
const char* const scc_rateioDe =
  "  FROM MOVIPAG"
  "  JOIN DOCUPAG ON DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO"
  "   AND DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC"
  "  JOIN RATEIOCUSTO ON RATEIOCUSTO.CODEMPRESA = MOVIPAG.CODEMPRESA AND RATEIOCUSTO.TIPODOCTO = MOVIPAG.TIPODOCTO"
  "   AND RATEIOCUSTO.CODDOCTO = MOVIPAG.CODDOCTO AND RATEIOCUSTO.CODIGOAGENTE = MOVIPAG.CODFORNEC"
  "   AND RATEIOCUSTO.TIPOSISTEMA = 'P' AND RATEIOCUSTO.TIPOAGENTE = 'F'"
  "  JOIN PCONTAS ON DOCUPAG.CONTACXA = PCONTAS.CONTACX"
  " WHERE DOCUPAG.CODEMPRESA || '' BETWEEN :E1 AND :E2"
  "   AND (DOCUPAG.CENTROCUSTO = '' OR DOCUPAG.CENTROCUSTO IS NULL)"
  "   AND COALESCE(MOVIPAG.ESTORNADO, 'N') <> 'S'";
}

// The centre range is tested on the split row, because the payables selected here have no centre
// themselves.
void TSaldoContasCentroCusto::rateioPagar()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT RATEIOCUSTO.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO,"
                          "       SUM(RATEIOCUSTO.VALOR) AS VALOR") +
           QLatin1String(scc_rateioDe) + condicoes(true, QStringLiteral("RATEIOCUSTO.CENTROCUSTO")) +
           QStringLiteral(" AND DOCUPAG.SITUACAO IN ('1', '3') AND DOCUPAG.DT_EMISSAO BETWEEN :DI AND :DF"
                          " AND MOVIPAG.TIPOMOV = '1'"
                          " GROUP BY RATEIOCUSTO.CENTROCUSTO, PCONTAS.CONTACX, PCONTAS.DESCRICAO"));
  liga(q, true);
  somaConsulta(q);
}

void TSaldoContasCentroCusto::rateioPagarCaixa()
{
  // Each payment of the period takes its part of what the payable paid
  // (paid amount plus interest), prorated by the payment's amount among all
  // the payable's payments; each share's part is rounded to cents and the
  // rounding difference of the payment goes to the payable's last share.
  // Shares of every cost centre are read so that the difference lands where
  // it belongs; only the range is kept. Documents of value 0 are left out.
  // Long periods start from the split rows (see FDataPagamentoRateio).
  // Read once, forward only, by column position (the order of the SELECT).
  TConsulta q(FConexao);
  q.setSomenteAvante(true);
  q.setSQL(QStringLiteral("SELECT MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODDOCTO, MOVIPAG.CODFORNEC,"
                          "       MOVIPAG.NUMORD, MOVIPAG.VALORMOV, DOCUPAG.VALORPAGO, DOCUPAG.JUROSMULTA,"
                          "       DOCUPAG.VALORDOCTO, RATEIOCUSTO.CENTROCUSTO AS CC, RATEIOCUSTO.VALOR,"
                          "       PCONTAS.CONTACX, PCONTAS.DESCRICAO,"
                          "       (SELECT SUM(X.VALORMOV) FROM MOVIPAG X WHERE X.CODEMPRESA = MOVIPAG.CODEMPRESA"
                          "           AND X.TIPODOCTO = MOVIPAG.TIPODOCTO AND X.CODDOCTO = MOVIPAG.CODDOCTO"
                          "           AND X.CODFORNEC = MOVIPAG.CODFORNEC AND X.TIPOMOV IN ('4', '5')"
                          "           AND COALESCE(X.ESTORNADO, 'N') <> 'S') AS PAGAMENTOS") +
           QLatin1String(scc_rateioDe) + condicoes(true, QString()) +
           QStringLiteral(" AND DOCUPAG.SITUACAO IN ('2', '3') AND ") +
           FDataPagamentoRateio(QStringLiteral("MOVIPAG.DT_MOVIMENTO"), F.DataIni, F.DataFim) +
           QStringLiteral(" BETWEEN :DI AND :DF"
                          " AND MOVIPAG.TIPOMOV IN ('4', '5') AND DOCUPAG.VALORDOCTO <> 0"
                          " ORDER BY MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODDOCTO, MOVIPAG.CODFORNEC,"
                          "          MOVIPAG.NUMORD, RATEIOCUSTO.CENTROCUSTO"));
  // Bound by hand and not through liga: the centre range was left out of this SQL, so there is no
  // CC1 or CC2 to bind.
  q.ParamByName("E1").setAsString(F.CodEmpresaIni);
  q.ParamByName("E2").setAsString(F.CodEmpresaFim);
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
  if (FConta1) q.ParamByName(FConta1->Parametro).setAsString(FConta1->Valor);
  if (FConta2) q.ParamByName(FConta2->Parametro).setAsString(FConta2->Valor);
  q.Open();
  enum { cEmpresa, cTipo, cDocto, cFornec, cNumOrd, cValorMov, cValorPago, cJuros, cValorDocto, cCentro, cValor,
         cConta, cDescricao, cPagamentos };
  struct Parte {
    QString cc, conta, descricao;
    double valor;
  };
  QList<Parte> partes;
  // Sum of the payment's parts before rounding, the amount the rounded parts have to add up to.
  double alvo = 0;
  // Closes one payment. Say a document of 90.00 has three shares of 30.00 and was settled with
  // 90.00 plus 10.00 interest, and this payment is 50.00 of 100.00 in all. It carries 50.00, and
  // each share gets 30 * 50 / 90, rounded to 16.67. That adds up to 50.01, so the last share, the
  // one with the highest centre code, takes -0.01 and becomes 16.66.
  const auto fecha = [&]() {
    if (partes.isEmpty()) return;
    double soma = 0;
    for (const Parte& p : partes) soma += p.valor;
    partes.last().valor += scc_r2(alvo) - scc_r2(soma);
    // The parts go to soma only after the correction, so a centre outside the range has already
    // taken its portion before it is dropped. this-> is needed because the local soma hides the
    // method.
    for (const Parte& p : partes) this->soma(p.cc, p.conta, p.descricao, p.valor);
    partes.clear();
    alvo = 0;
  };
  QString pagamento;
  for (; !q.Eof(); q.Next()) {
    const QString chave = q.texto(cEmpresa) + QLatin1Char('|') + q.texto(cTipo) + QLatin1Char('|') +
                          q.texto(cDocto) + QLatin1Char('|') + q.texto(cFornec) + QLatin1Char('|') + q.texto(cNumOrd);
    // Comparing with the previous row is enough because the ORDER BY keeps the shares of a payment
    // together. On the first row fecha finds no parts and does nothing.
    if (chave != pagamento) {
      fecha();
      pagamento = chave;
    }
    const double pagamentos = q.real(cPagamentos);
    // A missing or zero total of payments gives the fraction 0 instead of a division by zero; the
    // shares then come in with 0.
    const double fracao = pagamentos > 0 ? q.real(cValorMov) / pagamentos : 0;
    const double pagoMov = (scc_r2(q.real(cValorPago)) + scc_r2(q.real(cJuros))) * fracao;
    const double docto = scc_r2(q.real(cValorDocto));
    const double share = scc_r2(q.real(cValor));
    alvo += share * pagoMov / docto;
    partes.append({q.texto(cCentro).trimmed(), q.texto(cConta).trimmed(), q.texto(cDescricao).trimmed(),
                   scc_r2(share * pagoMov / docto)});
  }
  // The loop closes a payment only when the next one begins, so the last payment is closed here;
  // without this call its amounts would be lost.
  fecha();
}

// The false passed to condicoes and to liga belongs together: the SQL then has no CTA1 or CTA2,
// and none may be bound. The cost centre range still applies. In the cash regime a cheque counts
// by entry date and only once it is marked LANCADO, otherwise by issue date.
void TSaldoContasCentroCusto::rateioCheques()
{
  // Issued cheques are counted whatever the account range.
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT RATEIOCUSTOCH.CENTROCUSTO AS CC, PCONTAS.CONTACX, PCONTAS.DESCRICAO,"
                          "       SUM(RATEIOCUSTOCH.VALORRATEADO) AS VALOR"
                          "  FROM RATEIOCUSTOCH"
                          "  JOIN PREDATA ON PREDATA.CODEMPRESA = RATEIOCUSTOCH.CODEMPRESA"
                          "   AND PREDATA.CODBANCO = RATEIOCUSTOCH.CODBANCO AND PREDATA.CODAGEN = RATEIOCUSTOCH.CODAGEN"
                          "   AND PREDATA.CONTA = RATEIOCUSTOCH.CONTA AND PREDATA.NUMCHEQUE = RATEIOCUSTOCH.NUMCHEQUE"
                          "  JOIN PCONTAS ON PREDATA.CONTACX = PCONTAS.CONTACX"
                          " WHERE PREDATA.CODEMPRESA BETWEEN :E1 AND :E2") +
           condicoes(false, QStringLiteral("RATEIOCUSTOCH.CENTROCUSTO")) +
           (F.regimeCaixa() ? QStringLiteral(" AND PREDATA.DT_ENTRADA BETWEEN :DI AND :DF AND PREDATA.LANCADO = 'S'")
                            : QStringLiteral(" AND PREDATA.DT_EMISSAO BETWEEN :DI AND :DF")) +
           QStringLiteral(" GROUP BY RATEIOCUSTOCH.CENTROCUSTO, PCONTAS.CONTACX, PCONTAS.DESCRICAO"));
  liga(q, false);
  somaConsulta(q);
}
