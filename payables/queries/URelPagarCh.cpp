/*
 * Lists the open payables together with the post-dated cheques not yet posted, by due date, and
 * prints them with subtotals and a grand total. FSqlRelPagarCh joins both sources into one result
 * of nine columns, FLinhasRelPagarCh reads it by column position into line records, and
 * PImprimeRelPagarCh prints the records in the order received. That order is a precondition of the
 * printing, which finds the end of a date group by comparing neighbouring rows. A change to the
 * column list must be followed in both halves of the union, in the ORDER BY and in the reader.
 */
#include "payables/queries/URelPagarCh.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/ULinhaRelatorio.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QVariant>
#include <utility>

namespace {

QString rzTexto(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

QDate rzData(const TConsulta& q, int i) { return q.data(i); }

QString rzDataTexto(const QDate& d) { return FDataRelatorio(d); }

} // namespace

// The issue period left empty (01/01/1901 to 01/01/2999) asks for no issue
// date at all: a payable or cheque typed without one is still to be paid.
bool FSemPeriodoEmissao(const TFiltroRelPagarCh& filtro)
{
  // Either end counts as open when it is missing or lies at or beyond its limit; both must be
  // open. A period from 01/01/1901 to 31/12/2024 is therefore a real filter, and rows without an
  // issue date stay out.
  return (!filtro.DataEmissaoIni.isValid() || filtro.DataEmissaoIni <= QDate(1901, 1, 1)) &&
         (!filtro.DataEmissaoFim.isValid() || filtro.DataEmissaoFim >= QDate(2999, 1, 1));
}

QString FSqlRelPagarCh(const TFiltroRelPagarCh& filtro)
{
  const bool fornec = !filtro.CodFornec.trimmed().isEmpty();
  const bool semEmissao = FSemPeriodoEmissao(filtro);
  // In SQL a null date is never BETWEEN two values, so rows without an issue date need this extra
  // condition to be kept. It is empty when a real issue period was given.
  const auto ouSemEmissao = [semEmissao](const char* tabela) {
    return semEmissao ? QStringLiteral(" OR %1.DT_EMISSAO IS NULL").arg(QLatin1String(tabela)) : QString();
  };
  // The casts give both halves of the union the same column types and lengths. The left joins keep
  // a payable whose supplier, bank or CARTEIR record is not found. The amount is value less paid
  // less discount plus interest and fine: 500 - 100 - 20 + 5 gives 385.
  QString s = QStringLiteral(
    "SELECT CAST(DOCUPAG.CODEMPRESA AS VARCHAR(2)) AS CODEMPRESA, DOCUPAG.DT_VENCIMENTO AS DT_VENCIMENTO,\n"
    "       CAST(DOCUPAG.HISTORICO AS VARCHAR(250)) AS HISTORICO,\n"
    "       CAST(SUBSTRING(BANCOS.NOMEBANCO || '-' || CARTEIR.DESCRICAO FROM 1 FOR 45) AS VARCHAR(45)) AS NOMEBANCO,\n"
    "       CAST(DOCUPAG.CODFORNEC || ' ' || FORNECE.NOME AS VARCHAR(80)) AS FORNECEDOR,\n"
    "       CAST(DOCUPAG.CODDOCTO AS VARCHAR(15)) AS CODDOCTO, DOCUPAG.DT_EMISSAO AS DT_EMISSAO,\n"
    "       CAST(DOCUPAG.TIPODOCTO AS VARCHAR(2)) AS TIPODOCTO,\n"
    "       CAST(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)\n"
    "            + COALESCE(DOCUPAG.JUROSMULTA, 0) AS DOUBLE PRECISION) AS VALOR\n"
    "  FROM DOCUPAG\n"
    "  LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC\n"
    "  LEFT JOIN BANCOS ON BANCOS.CODBANCO = DOCUPAG.CODBCOPGTO\n"
    "  LEFT JOIN CARTEIR ON CARTEIR.CODCART = DOCUPAG.CODCART\n"
    " WHERE DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n"
    "   AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim\n"
    "   AND (DOCUPAG.DT_EMISSAO BETWEEN :PDataEmissaoIni AND :PDataEmissaoFim%1)\n"
    "   AND DOCUPAG.SITUACAO IN ('1', '3', '5')\n").arg(ouSemEmissao("DOCUPAG"));
  // The supplier condition is added to both halves or to neither, and FLinhasRelPagarCh binds
  // PCodFornec under the same test.
  if (fornec) s += QStringLiteral("   AND DOCUPAG.CODFORNEC = :PCodFornec\n");
  // Every row counts: two rows alike are still two amounts to pay.
  s += QStringLiteral(
    "UNION ALL\n"
    "SELECT CAST(PREDATA.CODEMPRESA AS VARCHAR(2)), PREDATA.DT_ENTRADA,\n"
    "       CAST(SUBSTRING(PREDATA.HISTORICO FROM 1 FOR 60) AS VARCHAR(250)),\n"
    "       CAST(SUBSTRING(BANCOS.NOMEBANCO || '-' || PREDATA.CONTA FROM 1 FOR 45) AS VARCHAR(45)),\n"
    "       CAST(CAST(PREDATA.CODFORNEC AS CHAR(6)) || ' ' || FORNECE.NOME AS VARCHAR(80)),\n"
    "       CAST(PREDATA.NUMCHEQUE AS VARCHAR(15)), PREDATA.DT_EMISSAO, CAST('CH' AS VARCHAR(2)),\n"
    "       CAST(COALESCE(PREDATA.VLRCHEQUE, 0) AS DOUBLE PRECISION)\n"
    "  FROM PREDATA\n"
    "  LEFT JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC\n"
    "  LEFT JOIN BANCOS ON BANCOS.CODBANCO = PREDATA.CODBANCO\n"
    " WHERE PREDATA.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n"
    "   AND (PREDATA.LANCADO = 'N' OR PREDATA.LANCADO IS NULL)\n"
    "   AND PREDATA.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim\n"
    "   AND (PREDATA.DT_EMISSAO BETWEEN :PDataEmissaoIni AND :PDataEmissaoFim%1)\n").arg(ouSemEmissao("PREDATA"));
  if (fornec) s += QStringLiteral("   AND PREDATA.CODFORNEC = :PCodFornec\n");
  // By due date; within a day in a stable order.
  s += QStringLiteral(" ORDER BY 2, 1, 5, 8, 6");
  return s;
}

QList<TLinhaRelPagarCh> FLinhasRelPagarCh(TConexaoBanco* conexao, const TFiltroRelPagarCh& filtro)
{
  TConsulta q(conexao);
  // A forward-only query cannot go back, so the loop below starts from the row Open leaves current
  // and goes through the rows once.
  q.setSomenteAvante(true); // each row becomes its line as it comes
  q.setSQL(FSqlRelPagarCh(filtro));
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(filtro.CodEmpresa1.trimmed());
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(filtro.CodEmpresa2.trimmed());
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(filtro.DataIni, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(filtro.DataFim, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataEmissaoIni")).setAsDateTime(QDateTime(filtro.DataEmissaoIni, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataEmissaoFim")).setAsDateTime(QDateTime(filtro.DataEmissaoFim, QTime(0, 0)));
  // The parameter exists only when a supplier was given; this test must match the one in
  // FSqlRelPagarCh.
  if (!filtro.CodFornec.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(filtro.CodFornec.trimmed());
  q.Open();
  QList<TLinhaRelPagarCh> r;
  for (; !q.Eof(); q.Next()) {
    TLinhaRelPagarCh l;
    // The indexes follow the SELECT list, from 0 for the branch to 8 for the amount.
    l.CodEmpresa = rzTexto(q, 0);
    l.Vencimento = rzData(q, 1);
    l.Historico = rzTexto(q, 2);
    l.NomeBanco = rzTexto(q, 3);
    l.Fornecedor = rzTexto(q, 4);
    l.CodDocto = rzTexto(q, 5);
    l.Emissao = rzData(q, 6);
    l.TipoDocto = rzTexto(q, 7);
    l.Valor = q.real(8);
    r.append(l);
  }
  return r;
}

void PImprimeRelPagarCh(TPrintFast* motor, const QList<TLinhaRelPagarCh>& linhas, bool totalizarPorData,
                        const QString& dataIni, const QString& dataFim)
{
  THeaderData& h = motor->HeaderData;
  // Starts from an empty header, so nothing set by an earlier report on the same engine is carried
  // over.
  h = THeaderData();
  motor->PageHeader = true;
  h.Title1 = QStringLiteral("RELATORIO DE CONTAS A PAGAR / CHEQUES");
  h.Title2 = QStringLiteral("Período do Vencimento: ") + dataIni + QStringLiteral(" a ") + dataFim;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("VENCIMENTO          VALOR  FORNECEDOR                 TD DOCUMENTO   EMISSÃO    "
                                "BANCO - CART./CONTA           HISTORICO,000");
  motor->PageWidth = kLarguraRelPagarCh;
  const auto texto = [&](const QString& t, int col, bool fim) { motor->PrintText({}, t, col, fim); };
  // Each amount as printed, so the totals add up to the lines.
  const auto centavos = [](double v) { return qRound64(v * 100) / 100.0; };
  double subTotal = 0, total = 0;
  const QString mascaraValor = QStringLiteral("#,###,##0.00");
  TLinhaRelatorio linha(kLarguraRelPagarCh);
  // With totals per date, the date opens the first line of its group.
  QString dataDoGrupo;
  // Holds the date still to be printed for the current group. The first line takes it through
  // std::exchange, which leaves it empty, so the other lines of the group show a blank date.
  if (totalizarPorData && !linhas.isEmpty()) dataDoGrupo = rzDataTexto(linhas.first().Vencimento);
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const TLinhaRelPagarCh& l = linhas.at(i);
    const double valor = centavos(l.Valor);
    // The whole line goes to the engine at once.
    if (!totalizarPorData) linha.poe(rzDataTexto(l.Vencimento), 0);
    else linha.poe(std::exchange(dataDoGrupo, QString()), 0);
    linha.poe(motor->FormatNumber(mascaraValor, valor), 13);
    // The text is cut to fit its column: 25 characters from column 27 end before the type at 54.
    linha.poe(l.Fornecedor.left(25), 27);
    linha.poe(l.TipoDocto, 54);
    linha.poe(l.CodDocto, 57);
    linha.poe(rzDataTexto(l.Emissao), 69);
    linha.poe(l.NomeBanco, 80);
    linha.poe(l.Historico.left(48), 110);
    texto(linha.toma(), 0, true);
    subTotal += valor;
    total += valor;
    const bool ultima = i + 1 == linhas.size();
    // A group closes at the last row or, with totals per date, when the next row has another due
    // date. Rows of 100.00 and 50.00 on one day and 30.00 on the next give subtotals of 150.00 and
    // 30.00 and a total of 180.00. Without totals per date there is a single subtotal, equal to
    // the grand total. The test for the last row comes first, so the next row is not read past the
    // end.
    if (ultima || (totalizarPorData && linhas.at(i + 1).Vencimento != l.Vencimento)) {
      texto(QStringLiteral("Sub Total:"), 0, false);
      texto(motor->FormatNumber(QStringLiteral("###,##0.00"), subTotal), 15, true);
      texto(QString(), 0, true);
      // Loads the date of the next group, to be shown on its first line.
      if (!ultima) dataDoGrupo = rzDataTexto(linhas.at(i + 1).Vencimento);
      subTotal = 0;
    }
  }
  // The grand total is printed outside the loop, so an empty list still gives a document, with a
  // total of zero and no subtotal.
  texto(QString(kLarguraRelPagarCh, QLatin1Char('=')), 0, true);
  texto(QStringLiteral("Total Geral:"), 3, false);
  texto(motor->FormatNumber(QStringLiteral("###,##0.00"), total), 17, true);
  texto(QString(kLarguraRelPagarCh, QLatin1Char('=')), 0, true);
  motor->NewPage();
  motor->EndDoc();
}
