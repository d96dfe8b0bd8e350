/*
 * Nets open receivables against open payables per due date and cash account, then lays the result
 * out as fixed-width text. PImprime drives the run: FLinhas queries both tables and merges them
 * into one sorted map, FCorpo turns those lines into text without touching the database, and the
 * engine prints them.
 */
#include "payables/cashflow/UFluCxDiaDados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UMoedas.h"
#include "payables/queries/UMovFornecDados.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QTime>
#include <QtMath>

namespace {

// Amounts are padded to 14 characters so their cents line up; a longer one is not cut and would
// push the column out.
QString fcdValor(double v) { return FFormataValor(QStringLiteral("###,###,###.00"), v).trimmed().rightJustified(14, QLatin1Char(' ')); }

// A subtotal or balance that would print as zero is none.
bool fcdNaoZero(double v) { return qAbs(v) >= 0.005; }

// Splits the account code 2-2-3: "0102003" prints as "01.02.003".
QString fcdConta(const QString& c) { return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 2) + QLatin1Char('.') + c.mid(4, 3); }

} // namespace

QList<TLinhaFluCxDia> TFluCxDiaDados::FLinhas(const TFiltroFluCxDia& f)
{
  // The map's key order, date then account, is the report's order, and FCorpo relies on it to
  // detect a change of day.
  QMap<QPair<QDate, QString>, TLinhaFluCxDia> mapa;
  // One converter serves both tables, so its count of readings covers the whole run.
  TConversorMovimentos conv(m_conexao, QString::fromLatin1(kMoedaLocal));
  const bool porFilial = !f.CodEmpresa.trimmed().isEmpty();
  // Adds one table's open amounts to the map; sinal is 1 for receivables and -1 for payables.
  // Table, expression and situations go into the SQL as text and come from the two fixed calls
  // below, while the user's values are bound as parameters.
  const auto soma = [&](const QString& tabela, const QString& aberto, const QString& situacoes, double sinal) {
    TConsulta q(m_conexao);
    QString sql = QStringLiteral("SELECT D.DT_VENCIMENTO, D.CONTACXA, D.CODMOEDA, PCONTAS.DESCRICAO, SUM(%2)"
                                 "  FROM %1 D LEFT JOIN PCONTAS ON (PCONTAS.CONTACX = D.CONTACXA)"
                                 " WHERE D.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim"
                                 "   AND D.SITUACAO IN (%3)")
                    .arg(tabela, aberto, situacoes);
    if (porFilial) sql += QStringLiteral("   AND D.CODEMPRESA = :PCodEmpresa");
    // Grouping by currency as well lets each sum be converted at its own quotation; the currencies
    // of one date and account then meet in one line.
    sql += QStringLiteral(" GROUP BY D.DT_VENCIMENTO, D.CONTACXA, D.CODMOEDA, PCONTAS.DESCRICAO");
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(f.DataIni, QTime(0, 0)));
    q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(f.DataFim, QTime(0, 0)));
    if (porFilial) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(f.CodEmpresa.trimmed());
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QDate d = q.valor(0).toDate();
      if (!d.isValid()) continue;
      const QString conta = q.valor(1).toString().trimmed();
      // The second call finds the lines made by the first. An account with 500.00 to receive and
      // 200.00 to pay on one date gives a single line of 300.00; one with payables alone gives a
      // negative line.
      auto it = mapa.find(qMakePair(d, conta));
      if (it == mapa.end()) {
        TLinhaFluCxDia l;
        l.Data = d;
        l.ContaCxa = conta;
        // The join is an outer one, so a document whose account is not in PCONTAS still counts,
        // under the substitute description.
        l.Descricao = q.valor(3).toString().trimmed();
        if (l.Descricao.isEmpty()) l.Descricao = QString::fromLatin1(kSemConta);
        it = mapa.insert(qMakePair(d, conta), l);
      }
      it->Valor += sinal * conv.converte(q.valor(2).toString().trimmed(), d, q.valor(4).toDouble());
    }
  };
  soma(QStringLiteral("DOCUREC"),
       QStringLiteral("COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0) - COALESCE(D.VALORDEVOL, 0)"),
       QStringLiteral("'1', '3', '5'"), 1);
  soma(QStringLiteral("DOCUPAG"), QStringLiteral("COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0)"),
       QStringLiteral("'1', '3', '5'"), -1);
  m_leituras = conv.leituras();
  return mapa.values();
}

QStringList TFluCxDiaDados::FCorpo(const QList<TLinhaFluCxDia>& linhas)
{
  QStringList r;
  QDate ultima;
  double subtotal = 0, total = 0;
  // Closes the day before the current one. The 52 spaces match a detail line's left part, 12 + 1 +
  // 35 + 4, so the subtotal sits under the amounts.
  const auto fechaDia = [&] {
    if (!fcdNaoZero(subtotal)) return;
    r << QString(52, QLatin1Char(' ')) + QStringLiteral("--------------");
    r << QString(52, QLatin1Char(' ')) + fcdValor(subtotal);
  };
  for (const TLinhaFluCxDia& l : linhas) {
    // The date starts invalid, so the first line opens a day without closing one, and the last day
    // is closed after the loop.
    if (l.Data != ultima) {
      if (ultima.isValid()) fechaDia();
      r << l.Data.toString(QStringLiteral("dd/MM/yyyy"));
      ultima = l.Data;
      subtotal = 0;
    }
    // Descriptions are cut at 35 characters to hold the amount's column.
    r << fcdConta(l.ContaCxa).leftJustified(12, QLatin1Char(' ')) + QLatin1Char(' ') +
           l.Descricao.leftJustified(35, QLatin1Char(' '), true) + QString(4, QLatin1Char(' ')) + fcdValor(l.Valor);
    subtotal += l.Valor;
    total += l.Valor;
  }
  if (ultima.isValid()) fechaDia();
  if (fcdNaoZero(total)) {
    r << QString();
    // 39 spaces and the 13 characters of the label again make 52.
    r << QString(39, QLatin1Char(' ')) + QStringLiteral("SALDO FINAL: ") + fcdValor(total);
  }
  return r;
}

int TFluCxDiaDados::PImprime(TPrintFast* motor, const TFiltroFluCxDia& f)
{
  // Read before the engine is touched, so a failing query prints nothing.
  const QList<TLinhaFluCxDia> linhas = FLinhas(f);
  THeaderData& h = motor->HeaderData;
  // Drops headings left by an earlier run on the same engine.
  h = THeaderData();
  motor->PageHeader = true;
  h.Title1 = QStringLiteral("FLUXO DE CAIXA DIARIO POR CONTA CAIXA");
  h.Title2 = f.CodEmpresa.trimmed() + QStringLiteral(" - ") + f.NomeEmpresa.trimmed();
  h.Title3 = QStringLiteral("PERIODO DE ") + f.DataIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") +
             f.DataFim.toString(QStringLiteral("dd/MM/yyyy"));
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  FConfiguraImpressao(motor, QString::fromLatin1(kChaveImpressao));
  // Set after the configuration call so that the width FCorpo is laid out for prevails.
  motor->PageWidth = 80;
  for (const QString& l : FCorpo(linhas)) motor->PrintText({}, l, 0, true);
  // Reached with an empty list too: the document is still ended and 0 is returned.
  motor->NewPage();
  motor->EndDoc();
  return int(linhas.size());
}
