#pragma once
// The monthly cash flow: what open receivables (situations "1", "3", "5")
// bring in and open payables (situations "1", "3", with their interest) take
// out on their due days, plus received and minus issued post-dated cheques
// still to be cleared (issued ones of branch "ZZ" whatever the range), each
// document converted into the chosen currency at its own due date. The same
// rules give the month's day table, one day's four totals and the documents
// behind them, so that a day's totals always net to its calendar cell.
// Every filter value is a bound parameter; each quotation is read once per
// object (one run).
#include "payables/queries/UMovFornecDados.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class TConexaoBanco;

struct TFiltroFluxoCaixa {
  QString CodEmpresa1, CodEmpresa2;  // the branch range, both filled
  QString TipoDocto;                 // empty: every document type
  QString CodMoeda = QStringLiteral("01");
  int Mes = 1, Ano = 2000;
  bool PreRec = true;   // add received post-dated cheques
  bool PreData = true;  // subtract issued post-dated cheques
};

// One day's four totals; an empty optional when nothing matched.
struct TTotaisDiaFluxo {
  std::optional<double> Rec, Pag, PreRec, PreData;
  // What the day adds to the calendar: receivables and received cheques
  // minus payables and issued cheques.
  double liquido() const { return Rec.value_or(0) - Pag.value_or(0) + PreRec.value_or(0) - PreData.value_or(0); }
};

class TFluxoCaixaDados {
public:
  explicit TFluxoCaixaDados(TConexaoBanco* conexao, const QString& moeda);

  // Days of a month by the Gregorian rule (February of 2100 has 28); 0 for
  // a month outside 1 to 12.
  static int FDiasDoMes(int mes, int ano);
  // The weekday column of a date: Sunday 0 to Saturday 6.
  static int FColuna(const QDate& d) { return d.dayOfWeek() % 7; }
  // A day cell: the two-digit day, blanks up to 12 - L (L the length of the
  // amount under "###,###,##0.00") and the amount under "###,##0.00".
  static QString FTextoCelula(int dia, double valor);
  // The month total: two decimals, no grouping.
  static QString FTextoTotal(double valor);
  // The six rows of seven cells of a month (empty outside it), each day's
  // cell from the day table (index 0 = day 1).
  static QVector<QStringList> FGrade(int mes, int ano, const QVector<double>& dias);
  // The day of a cell text ("05   1.234,56" gives 5); 0 when it holds none.
  static int FDiaDaCelula(const QString& texto);

  // The day table of the month: one net amount per day.
  QVector<double> FCalculaMes(const TFiltroFluxoCaixa& f);
  // The four totals of one day, converted as the calendar converts them.
  TTotaisDiaFluxo FTotaisDia(const TFiltroFluxoCaixa& f, const QDate& dia);
  // The documents and cheques behind a day's totals, as grid rows:
  // receivables and payables (branch, document, name, amount, issue, due;
  // a missing customer or supplier gives an empty name), received and issued
  // cheques (branch, bank, agency, account, cheque, amount, issue, entry).
  QList<QStringList> FListaRec(const TFiltroFluxoCaixa& f, const QDate& dia);
  QList<QStringList> FListaPag(const TFiltroFluxoCaixa& f, const QDate& dia);
  QList<QStringList> FListaPreRec(const TFiltroFluxoCaixa& f, const QDate& dia);
  QList<QStringList> FListaPreData(const TFiltroFluxoCaixa& f, const QDate& dia);

  // Quotations read so far.
  int leituras() const { return m_conv.leituras(); }
  // The amount mask of the lists.
  static QString FValorLista(double v);

private:
  TConexaoBanco* m_conexao;
  TConversorMovimentos m_conv;
};
