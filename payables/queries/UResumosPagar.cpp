/*
 * Turns open payables into three results: lines per due date, lines per supplier and one amount
 * per day of a month, and also lays out the calendar and the balances report as text. Each query
 * follows the same path: build the statement, bind its parameters, open it, read the rows once,
 * convert each grouped sum, then add it to its line or day. The SQL builders and the reading loops
 * are tied by column position and row order, so a change to a select list, grouping or sort must
 * be matched in its loop. The layout functions use no database and work on the values handed to
 * them.
 */
#include "payables/queries/UResumosPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/juros/UMoedas.h"
#include <QDateTime>
#include <algorithm>
#include <QHash>
#include <QMap>
#include <QPair>

namespace {

// The branch column of the range: a range of branches reads the table in its
// own order, not by the branch index.
QString rsColunaFilial(const TFiltroCoAPAna& f)
{
  // Codes are compared trimmed, so "01" and "01 " count as a single branch. Appending an empty
  // string leaves the code unchanged but makes it an expression, which an index on the plain
  // column can't serve.
  return f.CodEmpresa1.trimmed() == f.CodEmpresa2.trimmed() ? QStringLiteral("DOCUPAG.CODEMPRESA")
                                                            : QStringLiteral("DOCUPAG.CODEMPRESA || ''");
}

// The engine tests the conditions in the order written: the situation, which
// leaves out most payables, is tested first, so the branch expression is
// only worked out for the open ones.

// The optional filters of both summaries, each a bound parameter.
QString rsFiltrosOpcionais(const TFiltroCoAPAna& f)
{
  // Each test here must stay the same as its twin in rsVincula, so that a parameter is bound
  // exactly when its condition is in the statement.
  QString s;
  if (!f.CodFornec.trimmed().isEmpty()) s += QStringLiteral("   AND DOCUPAG.CODFORNEC = :PCodFornec\n");
  if (!f.TipoDocto.trimmed().isEmpty()) s += QStringLiteral("   AND DOCUPAG.TIPODOCTO = :PTipoDocto\n");
  if (!f.TipoFor.trimmed().isEmpty()) s += QStringLiteral("   AND FORNECE.CODTIPO = :PTipoFor\n");
  return s;
}

// Runs after setSQL and before Open. Pass moedaEData as true only for the statement per supplier;
// the one per due date has neither PMoeda nor PDataMov. Both ends of the period are bound at
// midnight and are inclusive.
void rsVincula(TConsulta& q, const TFiltroCoAPAna& f, const QDate& dataMovimento, bool moedaEData)
{
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(f.CodEmpresa1.trimmed());
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(f.CodEmpresa2.trimmed());
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(f.DataIni, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(f.DataFim, QTime(0, 0)));
  if (moedaEData) {
    q.ParamByName(QStringLiteral("PMoeda")).setAsString(f.CodMoeda.trimmed());
    q.ParamByName(QStringLiteral("PDataMov")).setAsDateTime(QDateTime(dataMovimento, QTime(0, 0)));
  }
  if (!f.CodFornec.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(f.CodFornec.trimmed());
  if (!f.TipoDocto.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(f.TipoDocto.trimmed());
  if (!f.TipoFor.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PTipoFor")).setAsString(f.TipoFor.trimmed());
}

// FConverteMoeda with each quotation and multiply/divide flag read once.
class RsConversor {
public:
  // The target currency must arrive trimmed, because it is compared with trimmed row values. The
  // connection is only borrowed and must outlive this object.
  RsConversor(TConexaoBanco* conexao, QString destino) : m_conexao(conexao), m_destino(std::move(destino)) {}

  // Conversion between two foreign currencies goes through the local one. With both flags set to
  // multiply and quotations of 5 and 4, an amount of 100 becomes 100 * 5 = 500 local, then 500 / 4
  // = 125 in the target.
  double converte(const QString& origem, const QDate& dia, double valor)
  {
    // This exit must come before any quotation is looked up: rows already in the chosen currency
    // reach it from the supplier summary with a null date.
    if (origem == m_destino || origem.isEmpty() || m_destino.isEmpty()) return valor;
    const QString local = QString::fromLatin1(kMoedaLocal);
    if (origem != local && m_destino != local) return paraOutra(m_destino, dia, paraLocal(origem, dia, valor));
    if (m_destino == local) return paraLocal(origem, dia, valor);
    return paraOutra(m_destino, dia, valor);
  }

private:
  // The flag says how a quotation is applied: at 5, an amount of 100 becomes 500 when it
  // multiplies and 20 when it divides.
  double paraLocal(const QString& moeda, const QDate& dia, double valor)
  {
    const double c = cotacao(moeda, dia);
    return multiplica(moeda) ? valor * c : valor / c;
  }
  // The exact inverse of paraLocal, so the multiply flag leads to a division here.
  double paraOutra(const QString& moeda, const QDate& dia, double valor)
  {
    const double c = cotacao(moeda, dia);
    return multiplica(moeda) ? valor / c : valor * c;
  }
  double cotacao(const QString& moeda, const QDate& dia)
  {
    // The day is part of the key because the same currency can have a different quotation on each
    // due date; the multiply/divide flag is kept per currency alone.
    const auto chave = qMakePair(moeda, dia);
    auto it = m_cotacoes.constFind(chave);
    if (it != m_cotacoes.constEnd()) return *it;
    const double c = FCotacaoMoeda(moeda, dia.toString(QStringLiteral("dd/MM/yyyy")), m_conexao);
    m_cotacoes.insert(chave, c);
    return c;
  }
  bool multiplica(const QString& moeda)
  {
    auto it = m_multDiv.constFind(moeda);
    if (it == m_multDiv.constEnd()) it = m_multDiv.insert(moeda, FMultDivMoeda(moeda, m_conexao) == QLatin1String("M"));
    return *it;
  }

  TConexaoBanco* m_conexao;
  QString m_destino;
  QHash<QPair<QString, QDate>, double> m_cotacoes;
  QHash<QString, bool> m_multDiv;
};

QString rsTexto(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

} // namespace

// The loop in FLinhasSinteticoRs reads the columns by position: date, currency, sum. The sort by
// due date puts the currencies of one day next to each other, which that loop needs to merge them
// into one line.
QString FSqlSinteticoRs(const TFiltroCoAPAna& filtro)
{
  // The open amounts per due date and stored currency; a payable without a
  // currency, or in the chosen one, is taken as it is, the others are
  // converted at their due date, and the due date alone tells overdue apart.
  return QStringLiteral(
           "SELECT DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA,\n"
           "       SUM(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)\n"
           "           + COALESCE(DOCUPAG.JUROSMULTA, 0))\n"
           "  FROM DOCUPAG INNER JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC\n"
           " WHERE DOCUPAG.SITUACAO IN ('1', '3', '5')\n"
           "   AND %1 BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n"
           "   AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim\n")
           .arg(rsColunaFilial(filtro)) +
         rsFiltrosOpcionais(filtro) +
         QStringLiteral(" GROUP BY DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA\n ORDER BY DOCUPAG.DT_VENCIMENTO");
}

// The null date folds all chosen-currency payables of a supplier into one group: three of them due
// on different days give one row, while two in another currency due on different days give two.
// The overdue split has to be made inside the sums, since the folded group no longer has a due
// date to compare.
QString FSqlSaldoRs(const TFiltroCoAPAna& filtro)
{
  // One level over the payables: a payable in the chosen currency is summed
  // per supplier; one in another currency per due date, at which it is
  // converted. Overdue and to-fall-due amounts are two sums of each group.
  QString s = QStringLiteral(
    "SELECT DOCUPAG.CODFORNEC, FORNECE.NOME,\n"
    "       CASE WHEN DOCUPAG.CODMOEDA IS NULL OR DOCUPAG.CODMOEDA = :PMoeda THEN CAST(:PMoeda AS VARCHAR(2))\n"
    "            ELSE CAST(DOCUPAG.CODMOEDA AS VARCHAR(2)) END,\n"
    "       CASE WHEN DOCUPAG.CODMOEDA IS NULL OR DOCUPAG.CODMOEDA = :PMoeda THEN NULL\n"
    "            ELSE DOCUPAG.DT_VENCIMENTO END,\n"
    "       SUM(CASE WHEN :PDataMov > DOCUPAG.DT_VENCIMENTO THEN %1 ELSE 0 END),\n"
    "       SUM(CASE WHEN :PDataMov > DOCUPAG.DT_VENCIMENTO THEN 0 ELSE %1 END)\n"
    "  FROM DOCUPAG INNER JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC\n"
    " WHERE DOCUPAG.SITUACAO IN ('1', '3', '5')\n"
    "   AND %2 BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n"
    "   AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim\n")
    .arg(QStringLiteral("CAST(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0)"
                        " - COALESCE(DOCUPAG.VALORDESC, 0) + COALESCE(DOCUPAG.JUROSMULTA, 0) AS DOUBLE PRECISION)"),
         rsColunaFilial(filtro));
  // The grouping refers to the first four select columns by position, so inserting a column before
  // the sums changes the groups. Sorting by supplier code keeps the rows of one supplier together
  // for FLinhasSaldoRs.
  return s + rsFiltrosOpcionais(filtro) + QStringLiteral(" GROUP BY 1, 2, 3, 4\n ORDER BY 1");
}

// Returns an empty list and zero totals when no row matches. The totals pointer may be null.
QList<TLinhaSinteticoRs> FLinhasSinteticoRs(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro,
                                            const QDate& dataMovimento, TTotaisRs* totais)
{
  TConsulta q(conexao);
  q.setSomenteAvante(true); // summed as the rows come
  q.setSQL(FSqlSinteticoRs(filtro));
  rsVincula(q, filtro, dataMovimento, false);
  q.Open();
  RsConversor conv(conexao, filtro.CodMoeda.trimmed());
  QList<TLinhaSinteticoRs> linhas;
  TTotaisRs t;
  for (; !q.Eof(); q.Next()) {
    const QDate dia = q.data(0);
    const double valor = conv.converte(rsTexto(q, 1), dia, q.real(2));
    // A new line starts only when the date changes. Rows of 100 in the chosen currency and 20 in
    // one that multiplies by 5 into it, both due the same day, end as one line of 200.
    if (linhas.isEmpty() || linhas.constLast().DtVencimento != dia) linhas.append(TLinhaSinteticoRs{dia});
    // The comparison is strict: a payable due on the movement date itself still counts as to fall
    // due, as in the supplier statement.
    if (dataMovimento > dia) linhas.last().Vencidos += valor;
    else linhas.last().AVencer += valor;
  }
  // Totals are added from the converted lines, so they are in the chosen currency and agree with
  // what is listed.
  for (const TLinhaSinteticoRs& l : linhas) {
    t.Vencidos += l.Vencidos;
    t.AVencer += l.AVencer;
  }
  if (totais) *totais = t;
  return linhas;
}

// Works like FLinhasSinteticoRs, but the overdue split already comes from the database as two sums
// per row, so the movement date is only bound and not compared here.
QList<TLinhaSaldoRs> FLinhasSaldoRs(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro,
                                    const QDate& dataMovimento, TTotaisRs* totais)
{
  TConsulta q(conexao);
  q.setSomenteAvante(true); // summed as the rows come
  q.setSQL(FSqlSaldoRs(filtro));
  rsVincula(q, filtro, dataMovimento, true);
  q.Open();
  RsConversor conv(conexao, filtro.CodMoeda.trimmed());
  QList<TLinhaSaldoRs> linhas;
  TTotaisRs t;
  for (; !q.Eof(); q.Next()) {
    const QString fornec = rsTexto(q, 0);
    const QString moeda = rsTexto(q, 2);
    const QDate dia = q.data(3);
    // A supplier can span several rows, one for the chosen currency and one per due date of each
    // other currency. The rows are merged while the code repeats, and the name comes from the
    // first of them.
    if (linhas.isEmpty() || linhas.constLast().CodFornec != fornec) linhas.append(TLinhaSaldoRs{fornec, rsTexto(q, 1)});
    linhas.last().Vencidos += conv.converte(moeda, dia, q.real(4));
    linhas.last().AVencer += conv.converte(moeda, dia, q.real(5));
  }
  for (const TLinhaSaldoRs& l : linhas) {
    t.Vencidos += l.Vencidos;
    t.AVencer += l.AVencer;
  }
  if (totais) *totais = t;
  return linhas;
}

// ---------------------------------------------------------------------------
// The month of payables

int FDiasDoMesRs(int mes, int ano) { return QDate(ano, mes, 1).daysInMonth(); }

// Qt numbers weekdays from Monday 1 to Sunday 7. The remainder moves Sunday to 0 and leaves the
// others alone, so a month starting on Friday gives 5.
int FColunaPrimeiroDiaRs(int mes, int ano) { return QDate(ano, mes, 1).dayOfWeek() % 7; }

// Unlike the two summaries, this query does not join FORNECE, so a payable whose supplier is
// absent there is still counted. Its rows need no sort because each finds its place by day number.
QList<double> FValoresMesRs(TConexaoBanco* conexao, const QString& codEmpresa1, const QString& codEmpresa2,
                            const QString& tipoDocto, const QString& codMoeda, int mes, int ano)
{
  const int dias = FDiasDoMesRs(mes, ano);
  QString sql = QStringLiteral(
    "SELECT DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA,\n"
    "       SUM(CAST(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORDESC, 0) - COALESCE(DOCUPAG.VALORPAGO, 0)\n"
    "                + COALESCE(DOCUPAG.JUROSMULTA, 0) AS DOUBLE PRECISION))\n"
    "  FROM DOCUPAG\n"
    " WHERE DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim\n"
    "   AND DOCUPAG.SITUACAO IN ('1', '3')\n"
    "   AND DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n");
  if (!tipoDocto.trimmed().isEmpty()) sql += QStringLiteral("   AND DOCUPAG.TIPODOCTO = :PTipoDocto\n");
  sql += QStringLiteral(" GROUP BY DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA");
  TConsulta q(conexao);
  q.setSomenteAvante(true); // summed as the rows come
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(QDate(ano, mes, 1), QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(QDate(ano, mes, dias), QTime(0, 0)));
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(codEmpresa1.trimmed());
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(codEmpresa2.trimmed());
  if (!tipoDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto.trimmed());
  q.Open();
  RsConversor conv(conexao, codMoeda.trimmed());
  // Every day starts at zero, so days without payables still have an entry.
  QList<double> valores(dias, 0.0);
  for (; !q.Eof(); q.Next()) {
    const QDate dia = q.data(0);
    // Keeps the index below within the list: only days 1 to the month's length get through,
    // landing on 0 to length - 1.
    if (dia.month() != mes || dia.year() != ano) continue;
    // Adds instead of assigning, since a day has one row per stored currency.
    valores[dia.day() - 1] += conv.converte(rsTexto(q, 1), dia, q.real(2));
  }
  return valores;
}

// An amount of 8 characters gets 4 blanks, making a cell of 14 with the day. One longer than 12
// gets none and widens the cell instead of being cut.
QString FCelulaDiaRs(int dia, double valor)
{
  const QString t = FFormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed();
  return QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0')) + QString(std::max(0, 12 - int(t.size())), QLatin1Char(' ')) + t;
}

QList<QStringList> FCalendarioRs(int mes, int ano, const QList<double>& valores)
{
  QList<QStringList> r;
  r.append({QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
            QStringLiteral("Quinta"), QStringLiteral("Sexta"), QStringLiteral("Sábado")});
  // Six weeks are needed at worst: a 31-day month starting on Saturday fills cells 6 to 36, past
  // the 35 of five weeks. Row 0 holds the headings, so the days start at row 1.
  for (int i = 0; i < 6; ++i) r.append(QStringList(7, QString()));
  int coluna = FColunaPrimeiroDiaRs(mes, ano);
  int linha = 1;
  const int dias = FDiasDoMesRs(mes, ano);
  for (int d = 1; d <= dias; ++d) {
    // A list shorter than the month is accepted; the days it lacks show a zero amount.
    r[linha][coluna] = FCelulaDiaRs(d, d <= valores.size() ? valores.at(d - 1) : 0.0);
    if (++coluna > 6) {
      coluna = 0;
      ++linha;
    }
  }
  return r;
}

QString FTotalMesRs(double total) { return FFormataValor(QStringLiteral("0.00"), total).trimmed(); }

// ---------------------------------------------------------------------------
// The balances report

namespace {

// The three amounts end at columns 71, 86 and 100, under their headings:
// the total's column (85) lies inside the amount before it, so the total
// follows it directly.
QString rsLinhaValores(const QString& texto, double vencidos, double aVencer)
{
  // Padding does not cut: an amount wider than its field pushes everything after it to the right.
  auto valor = [](double v, int largura) {
    return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed().rightJustified(largura, QLatin1Char(' '));
  };
  // The text is cut at 57 and padded to 58, so at least one blank precedes the first amount. The
  // widths 58 + 14 + 1 + 14 + 14 add up to 101, the width of the rules; changing one breaks the
  // alignment with the headings.
  return texto.left(57).leftJustified(58, QLatin1Char(' ')) + valor(vencidos, 14) + QLatin1Char(' ') +
         valor(aVencer, 14) + valor(vencidos + aVencer, 14);
}

} // namespace

// Prints the totals it is given without checking them against the lines, so both should come from
// the same FLinhasSaldoRs call.
QStringList FCorpoRelSaldoRs(const QList<TLinhaSaldoRs>& linhas, const TTotaisRs& totais)
{
  QStringList r;
  for (const TLinhaSaldoRs& l : linhas)
    r << rsLinhaValores(l.CodFornec + QStringLiteral(" - ") + l.Nome, l.Vencidos, l.AVencer);
  const QString regua(kLarguraRelSaldoRs, QLatin1Char('-'));
  r << regua << rsLinhaValores(QStringLiteral("Total Geral : "), totais.Vencidos, totais.AVencer) << regua;
  return r;
}
