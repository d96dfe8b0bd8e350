/*
 * Queries open receivables, open payables and post-dated cheques and shapes the results into
 * calendar cells, day totals and list rows. The month table, the day totals and the lists build
 * their conditions with the same helpers and bind them through fcxParametros; a day query passes
 * one date as both ends of the period. Document amounts go through m_conv, while cheque amounts
 * are taken as stored. Formatting and grid layout are static and need no connection.
 */
#include "payables/cashflow/UFluxoCaixaDados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <QDateTime>
#include <QTime>

namespace {

// Open amounts, a missing value counting as zero.
const char* const fcxAbertoRec =
  "COALESCE(DOCUREC.VALORDOCTO, 0) - COALESCE(DOCUREC.VALORDESC, 0) - COALESCE(DOCUREC.VALORPAGO, 0)"
  " - COALESCE(DOCUREC.VALORDEVOL, 0)";
// Each column is wrapped on its own because one NULL would turn the whole expression into NULL.
// Interest is added, unlike on the receivable side: 100 billed, 40 paid, 5 discount and 2 interest
// leave 100 - 40 - 5 + 2 = 57 open.
const char* const fcxAbertoPag =
  "COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)"
  " + COALESCE(DOCUPAG.JUROSMULTA, 0)";

QVariant fcxData(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The conditions shared by the documents of a table: branch range, due
// dates, situations and the optional type.
QString fcxCondicoesDoc(const QString& tabela, const QString& situacoes, bool comTipo)
{
  // Only the table name and the situation list, literals given by the callers, enter the text.
  // PTipoDocto is named just when comTipo is true, so fcxParametros must receive the same flag.
  QString s = QStringLiteral(" WHERE (%1.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2)"
                             "   AND (%1.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim)"
                             "   AND (%1.SITUACAO IN (%2))")
                .arg(tabela, situacoes);
  if (comTipo) s += QStringLiteral("   AND (%1.TIPODOCTO = :PTipoDocto)").arg(tabela);
  return s;
}

QString fcxCondicoesCheque(const QString& tabela, bool comZZ)
{
  // The ZZ alternative sits inside the branch parentheses: without them AND would bind first, and
  // the branch range alone would admit cheques of any date or LANCADO value. NULL is tested apart
  // because comparing it with 'N' is never true.
  return QStringLiteral(" WHERE (%1.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2%2)"
                        "   AND (%1.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim)"
                        "   AND (%1.LANCADO = 'N' OR %1.LANCADO IS NULL)")
    .arg(tabela, comZZ ? QStringLiteral(" OR %1.CODEMPRESA = 'ZZ'").arg(tabela) : QString());
}

void fcxParametros(TConsulta& q, const TFiltroFluxoCaixa& f, const QDate& ini, const QDate& fim, bool comTipo)
{
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(f.CodEmpresa1);
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(f.CodEmpresa2);
  q.ParamByName(QStringLiteral("PDataIni")).setValue(fcxData(ini));
  q.ParamByName(QStringLiteral("PDataFim")).setValue(fcxData(fim));
  if (comTipo) q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(f.TipoDocto);
}

QString fcxTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString fcxDataTexto(const QVariant& v)
{
  if (v.isNull()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The connection is kept as a plain pointer, so it must outlive the object. The target currency is
// fixed here: no method below reads CodMoeda from the filter, so a caller passes the same currency
// to both.
TFluxoCaixaDados::TFluxoCaixaDados(TConexaoBanco* conexao, const QString& moeda) : m_conexao(conexao), m_conv(conexao, moeda)
{
}

int TFluxoCaixaDados::FDiasDoMes(int mes, int ano)
{
  // Keeps a month such as 0 or 13 away from QDate; FGrade and FCalculaMes take the 0 as the sign
  // to return without days.
  if (mes < 1 || mes > 12) return 0;
  return QDate(ano, mes, 1).daysInMonth();
}

QString TFluxoCaixaDados::FTextoCelula(int dia, double valor)
{
  // The padding is measured with the wider mask: an amount of 8 characters gets 12 - 8 = 4 blanks,
  // and qMax gives none from 12 on. The zero-padded day takes the first two characters, where
  // FDiaDaCelula and the calendar's delegate look for it.
  const int l = int(FFormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed().size());
  return QString::number(dia).rightJustified(2, QLatin1Char('0')) + QString(qMax(0, 12 - l), QLatin1Char(' ')) +
         FFormataValor(QStringLiteral("###,##0.00"), valor).trimmed();
}

QString TFluxoCaixaDados::FTextoTotal(double valor) { return FFormataValor(QStringLiteral("0.00"), valor).trimmed(); }

QString TFluxoCaixaDados::FValorLista(double v) { return FFormataValor(QStringLiteral("###,###0.00"), v).trimmed(); }

QVector<QStringList> TFluxoCaixaDados::FGrade(int mes, int ano, const QVector<double>& dias)
{
  // Six rows cover the longest case: a 31-day month starting on Saturday begins in column 6 and
  // fills up to position 6 + 31 = 37 of 42.
  QVector<QStringList> grade(6, QStringList(7, QString()));
  const int n = FDiasDoMes(mes, ano);
  if (n == 0) return grade;
  int coluna = FColuna(QDate(ano, mes, 1)), linha = 0;
  for (int d = 1; d <= n; ++d) {
    grade[linha][coluna] = FTextoCelula(d, dias.value(d - 1));
    if (++coluna > 6) {
      coluna = 0;
      ++linha;
    }
  }
  return grade;
}

int TFluxoCaixaDados::FDiaDaCelula(const QString& texto)
{
  bool ok = false;
  const int d = texto.left(2).toInt(&ok);
  return ok && d >= 1 && d <= 31 ? d : 0;
}

QVector<double> TFluxoCaixaDados::FCalculaMes(const TFiltroFluxoCaixa& f)
{
  // The table size and the last date of the period both come from n, so the day of a returned row
  // fits the index d.day() - 1.
  const int n = FDiasDoMes(f.Mes, f.Ano);
  QVector<double> dias(n, 0.0);
  if (n == 0) return dias;
  const QDate ini(f.Ano, f.Mes, 1), fim(f.Ano, f.Mes, n);
  const bool comTipo = !f.TipoDocto.isEmpty();
  // Documents: one sum per due date and currency, each converted at its date.
  const auto documentos = [&](const QString& tabela, const char* aberto, const QString& situacoes, double sinal) {
    TConsulta q(m_conexao);
    // Grouping by currency keeps amounts of different currencies apart until each sum is
    // converted; one sum per date would mix units.
    q.setSQL(QStringLiteral("SELECT %1.DT_VENCIMENTO, %1.CODMOEDA, SUM(%2) FROM %1").arg(tabela, QLatin1String(aberto)) +
             fcxCondicoesDoc(tabela, situacoes, comTipo) +
             QStringLiteral(" GROUP BY %1.DT_VENCIMENTO, %1.CODMOEDA").arg(tabela));
    fcxParametros(q, f, ini, fim, comTipo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QDate d = q.valor(0).toDate();
      // An invalid date has day 0 and would index the table at -1.
      if (!d.isValid() || q.valor(2).isNull()) continue;
      dias[d.day() - 1] += sinal * m_conv.converte(fcxTexto(q.valor(1)), d, q.valor(2).toDouble());
    }
  };
  // Receivables enter with +1 and payables with -1: 500 to receive and 200 to pay on the 5th leave
  // 300 in dias[4].
  documentos(QStringLiteral("DOCUREC"), fcxAbertoRec, QStringLiteral("'1', '3', '5'"), 1);
  documentos(QStringLiteral("DOCUPAG"), fcxAbertoPag, QStringLiteral("'1', '3'"), -1);
  // Cheques: their stored amounts, whatever the document type.
  const auto cheques = [&](const QString& tabela, bool comZZ, double sinal) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT %1.DT_ENTRADA, SUM(%1.VLRCHEQUE) FROM %1").arg(tabela) + fcxCondicoesCheque(tabela, comZZ) +
             QStringLiteral(" GROUP BY %1.DT_ENTRADA").arg(tabela));
    fcxParametros(q, f, ini, fim, false);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const QDate d = q.valor(0).toDate();
      if (d.isValid()) dias[d.day() - 1] += sinal * q.valor(1).toDouble();
    }
  };
  if (f.PreRec) cheques(QStringLiteral("PRETERC"), false, 1);
  if (f.PreData) cheques(QStringLiteral("PREDATA"), true, -1);
  return dias;
}

TTotaisDiaFluxo TFluxoCaixaDados::FTotaisDia(const TFiltroFluxoCaixa& f, const QDate& dia)
{
  TTotaisDiaFluxo t;
  const bool comTipo = !f.TipoDocto.isEmpty();
  const auto documentos = [&](const QString& tabela, const char* aberto, const QString& situacoes) {
    std::optional<double> total;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT %1.CODMOEDA, SUM(%2) FROM %1").arg(tabela, QLatin1String(aberto)) +
             fcxCondicoesDoc(tabela, situacoes, comTipo) + QStringLiteral(" GROUP BY %1.CODMOEDA").arg(tabela));
    // With the same day at both ends, dia is also the due date of the rows, so the conversion date
    // is the one FCalculaMes uses.
    fcxParametros(q, f, dia, dia, comTipo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      if (q.valor(1).isNull()) continue;
      total = total.value_or(0) + m_conv.converte(fcxTexto(q.valor(0)), dia, q.valor(1).toDouble());
    }
    return total;
  };
  const auto cheques = [&](const QString& tabela, bool comZZ) {
    std::optional<double> total;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT SUM(%1.VLRCHEQUE) FROM %1").arg(tabela) + fcxCondicoesCheque(tabela, comZZ));
    fcxParametros(q, f, dia, dia, false);
    q.Open();
    // SUM without GROUP BY returns a row even when no cheque matches, so the NULL test, not Eof,
    // tells an empty day.
    if (!q.Eof() && !q.valor(0).isNull()) total = q.valor(0).toDouble();
    return total;
  };
  t.Rec = documentos(QStringLiteral("DOCUREC"), fcxAbertoRec, QStringLiteral("'1', '3', '5'"));
  t.Pag = documentos(QStringLiteral("DOCUPAG"), fcxAbertoPag, QStringLiteral("'1', '3'"));
  if (f.PreRec) t.PreRec = cheques(QStringLiteral("PRETERC"), false);
  if (f.PreData) t.PreData = cheques(QStringLiteral("PREDATA"), true);
  return t;
}

namespace {
// A document list: one row per branch, document, name, issue and due date
// (and currency, converted), a missing customer or supplier with an empty name.
QList<QStringList> fcxListaDocs(TConexaoBanco* cn, TConversorMovimentos& conv, const TFiltroFluxoCaixa& f, const QDate& dia,
                                const QString& tabela, const char* aberto, const QString& situacoes, const QString& pessoa,
                                const QString& chavePessoa)
{
  const bool comTipo = !f.TipoDocto.isEmpty();
  TConsulta q(cn);
  // The placeholders differ between the two texts: %2 is the amount expression in the SELECT but
  // the person table in the GROUP BY. Rows equal in all the grouped columns merge into one, with
  // their open amounts summed.
  q.setSQL(QStringLiteral("SELECT %1.CODEMPRESA, %1.CODDOCTO, %3.NOME, %1.DT_EMISSAO, %1.DT_VENCIMENTO, %1.CODMOEDA,"
                          " SUM(%2) FROM %1 LEFT JOIN %3 ON (%3.%4 = %1.%4)")
             .arg(tabela, QLatin1String(aberto), pessoa, chavePessoa) +
           fcxCondicoesDoc(tabela, situacoes, comTipo) +
           QStringLiteral(" GROUP BY %1.CODEMPRESA, %1.CODDOCTO, %2.NOME, %1.DT_EMISSAO, %1.DT_VENCIMENTO, %1.CODMOEDA")
             .arg(tabela, pessoa));
  fcxParametros(q, f, dia, dia, comTipo);
  q.Open();
  QList<QStringList> r;
  for (; !q.Eof(); q.Next()) {
    const double v = conv.converte(fcxTexto(q.valor(5)), dia, q.valor(6).toDouble());
    r << QStringList{fcxTexto(q.valor(0)), fcxTexto(q.valor(1)), fcxTexto(q.valor(2)), TFluxoCaixaDados::FValorLista(v),
                     fcxDataTexto(q.valor(3)), fcxDataTexto(q.valor(4))};
  }
  return r;
}

QList<QStringList> fcxListaCheques(TConexaoBanco* cn, const TFiltroFluxoCaixa& f, const QDate& dia, const QString& tabela,
                                   bool comZZ)
{
  TConsulta q(cn);
  // Cheques are listed one by one and not converted, in line with the stored sums of FTotaisDia.
  q.setSQL(QStringLiteral("SELECT %1.CODEMPRESA, %1.CODBANCO, %1.CODAGEN, %1.CONTA, %1.NUMCHEQUE, %1.VLRCHEQUE,"
                          " %1.DT_EMISSAO, %1.DT_ENTRADA FROM %1")
             .arg(tabela) +
           fcxCondicoesCheque(tabela, comZZ) +
           QStringLiteral(" ORDER BY %1.CODEMPRESA, %1.CODBANCO, %1.CODAGEN, %1.CONTA, %1.NUMCHEQUE").arg(tabela));
  fcxParametros(q, f, dia, dia, false);
  q.Open();
  QList<QStringList> r;
  for (; !q.Eof(); q.Next())
    r << QStringList{fcxTexto(q.valor(0)), fcxTexto(q.valor(1)), fcxTexto(q.valor(2)), fcxTexto(q.valor(3)),
                     fcxTexto(q.valor(4)), TFluxoCaixaDados::FValorLista(q.valor(5).toDouble()), fcxDataTexto(q.valor(6)),
                     fcxDataTexto(q.valor(7))};
  return r;
}
} // namespace

QList<QStringList> TFluxoCaixaDados::FListaRec(const TFiltroFluxoCaixa& f, const QDate& dia)
{
  // The situations and the amount expression repeat those of FCalculaMes and FTotaisDia; changed
  // here alone, the list would no longer add up to the day's total.
  return fcxListaDocs(m_conexao, m_conv, f, dia, QStringLiteral("DOCUREC"), fcxAbertoRec, QStringLiteral("'1', '3', '5'"),
                      QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"));
}

QList<QStringList> TFluxoCaixaDados::FListaPag(const TFiltroFluxoCaixa& f, const QDate& dia)
{
  return fcxListaDocs(m_conexao, m_conv, f, dia, QStringLiteral("DOCUPAG"), fcxAbertoPag, QStringLiteral("'1', '3'"),
                      QStringLiteral("FORNECE"), QStringLiteral("CODFORNEC"));
}

QList<QStringList> TFluxoCaixaDados::FListaPreRec(const TFiltroFluxoCaixa& f, const QDate& dia)
{
  return fcxListaCheques(m_conexao, f, dia, QStringLiteral("PRETERC"), false);
}

QList<QStringList> TFluxoCaixaDados::FListaPreData(const TFiltroFluxoCaixa& f, const QDate& dia)
{
  return fcxListaCheques(m_conexao, f, dia, QStringLiteral("PREDATA"), true);
}
