/*
 * Turns a filter into one SQL statement and prints its rows as a 130-column text report. FSql
 * builds the text and PImprime binds the values, so both must test the same filter fields. The
 * rows are read once, forward only, and the groups are cut where the supplier or the day changes,
 * which works only because the statement sorts by that same key. Each amount goes through the
 * currency converter before it is printed and added to the group, and group sums feed the report
 * totals kept in the object.
 */
#include "payables/queries/URlMvDiaDados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "payables/queries/UMovFornecDados.h"
#include "payables/queries/ULinhaRelatorio.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <utility>

namespace {

// Trimmed because later comparisons are exact: a movement type read as "4 " would not equal "4"
// and would miss its column.
QString rmTexto(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

// The amount mask is read once for the whole report.
QString rmValor(double v)
{
  // Being static, the mask is built at the first call and kept until the program ends.
  // rightJustified pads but never cuts, so a text longer than ten characters stays whole and
  // reaches further right.
  static const TMascaraValor mascara(QStringLiteral("###,##0.00"));
  return mascara.formata(v).rightJustified(10, QLatin1Char(' '));
}

// The abbreviation and the debit/credit letter of each movement type, worked
// out once per report.
struct RmTipoMov {
  QString abrev, debCred;
};

class RmTiposMov {
public:
  // The reference points into the hash and may be invalidated by a later insertion, so it must be
  // used before the next call. PImprime does so within one row.
  const RmTipoMov& de(const QString& tipoMov)
  {
    auto it = m_tipos.constFind(tipoMov);
    if (it == m_tipos.constEnd()) it = m_tipos.insert(tipoMov, RmTipoMov{FAbrevTipoMov(tipoMov), FDebCredTipoMov(tipoMov)});
    return *it;
  }

private:
  QHash<QString, RmTipoMov> m_tipos;
};

// A yyyymmdd column as a date (null: no date).
QDate rmDia(const TConsulta& q, int i)
{
  const int n = q.inteiro(i);
  // For example, 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100 = 15,
  // that is 15 March 2024.
  return n == 0 ? QDate() : QDate(n / 10000, n / 100 % 100, n % 100);
}

// Columns of the statement.
enum { rmEmp, rmTipoDocto, rmCodDocto, rmFornec, rmTipoMov, rmDtMov, rmDtVenc, rmValorMov, rmMoeda, rmNome };

} // namespace

// The order of the selected columns must match the rm enum, since PImprime reads them by position.
// Optional conditions are added only for filters that are filled in, and PImprime repeats those
// tests when it binds.
QString TRlMvDiaDados::FSql(const TFiltroRlMvDia& f)
{
  // The limit is 183 days: 01/01/2024 to 02/07/2024 counts exactly 183 and is still short, one day
  // more is long. The branch condition is chosen in the same spirit: a single branch compares the
  // bare column and can use an index, a range of branches uses an expression that keeps the index
  // out.
  QStringList s;
  // Over a long period without a supplier most of the movements are read:
  // scanning the table beats the date index, and the suppliers are few
  // enough to be joined by hashing them once instead of looking each one up
  // per movement (expressions on both sides keep the key index out of it).
  // A short period keeps the date index, a supplier its own index.
  const bool longo = f.CodFornec.isEmpty() && f.DataIni.daysTo(f.DataFim) > 183;
  // The two dates come as yyyymmdd numbers: a day is all the report needs of them.
  s << "SELECT MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODDOCTO, MOVIPAG.CODFORNEC, MOVIPAG.TIPOMOV,"
    << "       CAST(EXTRACT(YEAR FROM MOVIPAG.DT_MOVIMENTO) * 10000 + EXTRACT(MONTH FROM MOVIPAG.DT_MOVIMENTO) * 100"
    << "            + EXTRACT(DAY FROM MOVIPAG.DT_MOVIMENTO) AS INTEGER),"
    << "       CAST(EXTRACT(YEAR FROM MOVIPAG.DT_VENCIMENTO) * 10000 + EXTRACT(MONTH FROM MOVIPAG.DT_VENCIMENTO) * 100"
    << "            + EXTRACT(DAY FROM MOVIPAG.DT_VENCIMENTO) AS INTEGER),"
    << "       MOVIPAG.VALORMOV, DOCUPAG.CODMOEDA, FORNECE.NOME"
    << "  FROM MOVIPAG"
    << (longo ? QStringLiteral(" INNER JOIN FORNECE ON (FORNECE.CODFORNEC || '' = MOVIPAG.CODFORNEC || '')")
              : QStringLiteral(" INNER JOIN FORNECE ON (FORNECE.CODFORNEC = MOVIPAG.CODFORNEC)"))
    << " INNER JOIN DOCUPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO"
    << "       AND DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC)"
    << (longo ? QStringLiteral(" WHERE MOVIPAG.DT_MOVIMENTO + 0 BETWEEN :PDataIni AND :PDataFim")
              : QStringLiteral(" WHERE MOVIPAG.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim"))
    << (f.CodEmpresaIni == f.CodEmpresaFim ? QStringLiteral("   AND MOVIPAG.CODEMPRESA BETWEEN :PCodEmpresaIni AND :PCodEmpresaFim")
                                           : QStringLiteral("   AND MOVIPAG.CODEMPRESA || '' BETWEEN :PCodEmpresaIni AND :PCodEmpresaFim"));
  if (!f.CodFornec.isEmpty()) s << "   AND MOVIPAG.CODFORNEC = :PCodFornec";
  if (!f.TipoDocto.isEmpty()) s << "   AND MOVIPAG.TIPODOCTO = :PTipoDocto";
  if (!f.CodTipoFor.isEmpty()) s << "   AND FORNECE.CODTIPO = :PCodTipoFor";
  // The first sort keys keep each group together. By supplier the code follows the name, so two
  // suppliers with the same name do not mix their rows.
  s << (f.Ordem == kPorData ? QStringLiteral(" ORDER BY MOVIPAG.DT_MOVIMENTO, FORNECE.NOME, MOVIPAG.CODFORNEC")
                            : QStringLiteral(" ORDER BY FORNECE.NOME, MOVIPAG.CODFORNEC, MOVIPAG.CODDOCTO, MOVIPAG.TIPOMOV"));
  return s.join(QLatin1Char('\n'));
}

// With fim false the line stays open, so the next call adds to it at another column; true ends it.
void TRlMvDiaDados::texto(const QString& t, int coluna, bool fim) { m_motor->PrintText({}, t, coluna, fim); }

// Returns the number of movement lines, 0 when nothing matched. The totals and the count of rate
// readings are left in the object for the accessors.
int TRlMvDiaDados::PImprime(const TFiltroRlMvDia& f)
{
  TConsulta q(m_conexao);
  q.setSomenteAvante(true); // the rows are printed as they come
  q.setSQL(FSql(f));
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(f.DataIni, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(f.DataFim, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PCodEmpresaIni")).setAsString(f.CodEmpresaIni);
  q.ParamByName(QStringLiteral("PCodEmpresaFim")).setAsString(f.CodEmpresaFim);
  // Bound only when FSql has put the parameter into the text.
  if (!f.CodFornec.isEmpty()) q.ParamByName(QStringLiteral("PCodFornec")).setAsString(f.CodFornec);
  if (!f.TipoDocto.isEmpty()) q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(f.TipoDocto);
  if (!f.CodTipoFor.isEmpty()) q.ParamByName(QStringLiteral("PCodTipoFor")).setAsString(f.CodTipoFor);
  q.Open();

  THeaderData& h = m_motor->HeaderData;
  // The engine outlives a report, so its header is reset first and no title of an earlier print
  // remains.
  h = THeaderData();
  m_motor->PageHeader = true;
  h.Title1 = QStringLiteral("RELATORIO DE MOVIMENTO POR PERIODO");
  h.Title2 = FDataRelatorio(f.DataIni) + QStringLiteral(" a ") + FDataRelatorio(f.DataFim);
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("EMP  FORNECEDOR                                         TD   DOCUMENTO      TIPO MV   D/C"
                                "   A PAGAR   LIQUIDADO    VENC/PAGTO,000");
  FConfiguraImpressao(m_motor, QString::fromLatin1(kChaveImpressao));
  // Set after FConfiguraImpressao so that 130 holds whatever that call left; the line buffer and
  // the rules below use the same width.
  m_motor->PageWidth = 130;

  TConversorMovimentos conv(m_conexao, f.CodMoeda);
  RmTiposMov tipos;
  const bool porData = f.Ordem == kPorData;
  TLinhaRelatorio l(130);
  // Zeroed here so that a second run on the same object does not add to the first.
  m_aPagar = m_liquidado = 0;
  int linhas = 0;
  q.First();
  while (!q.Eof()) {
    // One group: one supplier (name and code) or one movement date.
    const QString grupoForn = rmTexto(q, rmFornec);
    const QDate grupoDia = rmDia(q, rmDtMov);
    double gAPagar = 0, gLiquidado = 0;
    // The first row always belongs to its own group, so each pass of the outer loop consumes at
    // least one row and the loop must end.
    for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
      const QDate dia = rmDia(q, rmDtMov);
      const QString fornec = rmTexto(q, rmFornec);
      // Leaving by break skips q.Next(), so the row that opens the next group is still current
      // when the outer loop reads its key.
      if (porData ? dia != grupoDia : fornec != grupoForn) break;
      if (primeira && porData) {
        texto(QStringLiteral("Data do Movimento: ") + FDataRelatorio(dia), 1, true);
      }
      const QString tipoMov = rmTexto(q, rmTipoMov);
      // Converted with the movement's own date, also for lines that print the due date.
      const double v = conv.converte(rmTexto(q, rmMoeda), dia, q.real(rmValorMov));
      const bool liquidacao = tipoMov == QLatin1String("4") || tipoMov == QLatin1String("5");
      QString data;
      if (liquidacao) {
        data = FDataRelatorio(dia);
      } else {
        data = FDataRelatorio(rmDia(q, rmDtVenc));
      }
      // The whole line goes to the engine at once.
      l.poe(rmTexto(q, rmEmp), 0);
      // By day every line names its supplier; by supplier only the first line of the group does.
      // The name is cut at 40 characters, so from column 12 it ends before the document type at
      // 56.
      if (porData || primeira) {
        l.poe(fornec, 5);
        l.poe(rmTexto(q, rmNome).left(40), 12);
      }
      l.poe(rmTexto(q, rmTipoDocto), 56);
      l.poe(rmTexto(q, rmCodDocto), 59);
      const RmTipoMov& tipo = tipos.de(tipoMov);
      l.poe(tipo.abrev, 75);
      const QString& dc = tipo.debCred;
      l.poe(dc, 87);
      // Chooses the column and the sign. Say type "1" with "D" brings 100.00, type "4" 60.00 and
      // type "8" 10.00: payable is 100.00, settled is 60.00 - 10.00 = 50.00. A row that fits no
      // branch is printed and counted without an amount.
      if (dc == QLatin1String("D") && tipoMov == QLatin1String("1")) {
        l.poe(rmValor(v), 91);
        gAPagar += v;
      } else if (liquidacao || tipoMov == QLatin1String("9")) {
        l.poe(rmValor(v), 103);
        gLiquidado += v;
      } else if (tipoMov == QLatin1String("8")) {
        l.poe(rmValor(-v), 103);
        gLiquidado -= v;
      }
      l.poe(data, 116);
      texto(l.toma(), 0, true);
      ++linhas;
    }
    texto(porData ? QStringLiteral("Valor Total do Dia: ") + FDataRelatorio(grupoDia) : QStringLiteral("Valor Total deste Fornecedor: "),
          10, false);
    texto(rmValor(gAPagar), 91, false);
    texto(rmValor(gLiquidado), 103, true);
    texto(QString(130, QLatin1Char('-')), 0, true);
    m_aPagar += gAPagar;
    m_liquidado += gLiquidado;
  }
  // Without any row the groups are skipped, but this closing block is still printed with zero
  // totals.
  texto(QString(130, QLatin1Char('=')), 0, true);
  texto(QStringLiteral("Totais         :"), 40, false);
  texto(rmValor(m_aPagar), 91, false);
  texto(rmValor(m_liquidado), 103, true);
  texto(QStringLiteral("Saldo Atual    :"), 40, false);
  const double saldo = m_aPagar - m_liquidado;
  const QString s = FFormataValor(QStringLiteral("##,###,##0.00"), saldo).rightJustified(13, QLatin1Char(' '));
  // The margin of 0.004 keeps a rounding residue of the doubles from counting as an open balance.
  // Above it the balance is printed at column 85; zero or negative goes to 103.
  texto(s, saldo > 0.004 ? 85 : 103, true);
  texto(QString(130, QLatin1Char('=')), 0, true);
  // Copied out because the converter is local and ends with this method.
  m_leituras = conv.leituras();
  m_motor->NewPage();
  m_motor->EndDoc();
  return linhas;
}
