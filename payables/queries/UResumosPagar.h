#pragma once
// The summaries of open payables without any widget: the sums per due date
// and per supplier, each split into what is overdue (the movement date is
// later than the due date) and what is still to fall due, every open amount
// converted into the chosen currency at its own due date.
//
// Open payable: SITUACAO "1", "3" or "5" (open, partly paid, protested), its
// supplier present in FORNECE. Open amount: VALORDOCTO - VALORPAGO -
// VALORDESC + JUROSMULTA (an empty column counts as 0). The database sums
// the amounts; only one sum per currency and due date (per currency alone
// when it is already the chosen one) is converted here, each quotation read
// once per run. Every value of the filter is bound as a parameter.
#include "payables/queries/UConsultaCoAPAna.h"
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;

// One line of the summary per due date.
struct TLinhaSinteticoRs {
  QDate DtVencimento;
  double Vencidos = 0;
  double AVencer = 0;
  double total() const { return Vencidos + AVencer; }
};

// One line of the balances per supplier.
struct TLinhaSaldoRs {
  QString CodFornec;
  QString Nome;
  double Vencidos = 0;
  double AVencer = 0;
  double total() const { return Vencidos + AVencer; }
};

// The three totals under a summary.
struct TTotaisRs {
  double Vencidos = 0;
  double AVencer = 0;
  double total() const { return Vencidos + AVencer; }
};

// The filter's branch range, period, supplier, document type, supplier type
// and currency are used (the cheque flag is not). Ordered by due date.
// A currency without a quotation up to a due date raises EErro.
QList<TLinhaSinteticoRs> FLinhasSinteticoRs(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro,
                                            const QDate& dataMovimento, TTotaisRs* totais = nullptr);

// As above, one line per supplier ordered by supplier code; no line at all
// when nothing matches.
QList<TLinhaSaldoRs> FLinhasSaldoRs(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro,
                                    const QDate& dataMovimento, TTotaisRs* totais = nullptr);

// The grouped statements (for the benchmark's comparison): parameters
// PCodEmpresa1, PCodEmpresa2, PDataIni, PDataFim, PMoeda, PDataMov and, when
// their filters are filled, PCodFornec, PTipoDocto, PTipoFor.
QString FSqlSinteticoRs(const TFiltroCoAPAna& filtro);
QString FSqlSaldoRs(const TFiltroCoAPAna& filtro);

// ---------------------------------------------------------------------------
// The month of payables: the open amount (SITUACAO "1" or "3"; protested ones
// are left out) falling due on each day of a month, in the chosen currency.

// Days of the month (Gregorian leap years).
int FDiasDoMesRs(int mes, int ano);
// Column of the month's first day: Sunday 0 to Saturday 6.
int FColunaPrimeiroDiaRs(int mes, int ano);
// The open amount of each day (index 0 is day 1) for the branch range and,
// when filled, the document type. A currency without a quotation up to a
// due date raises EErro.
QList<double> FValoresMesRs(TConexaoBanco* conexao, const QString& codEmpresa1, const QString& codEmpresa2,
                            const QString& tipoDocto, const QString& codMoeda, int mes, int ano);
// A day's cell: the day with two digits, blanks up to 12 characters for the
// amount, the amount ("###,###,##0.00").
QString FCelulaDiaRs(int dia, double valor);
// The calendar as 7 rows of 7 cells: the weekday headings, then up to six
// weeks (empty cells before the first day and after the last).
QList<QStringList> FCalendarioRs(int mes, int ano, const QList<double>& valores);
// The month's total as the window shows it ("0.00": no thousands separator).
QString FTotalMesRs(double total);

// ---------------------------------------------------------------------------
// The balances report (101 columns): its column headings and its body, one
// line per supplier (code, " - ", name at 0, cut before the amounts; the
// overdue amount at 58, the amount to fall due at 73, their total at 85,
// each "###,###,##0.00" right-aligned in 14 positions), then a rule, "Total
// Geral : " with the three totals and a second rule. No supplier: only the
// rules and the zero totals.
inline constexpr int kLarguraRelSaldoRs = 101;
inline constexpr const char* kColunasRelSaldoRs = "Fornecedor,000;Vencidos,064;A Vencer,079;Total,96";
QStringList FCorpoRelSaldoRs(const QList<TLinhaSaldoRs>& linhas, const TTotaisRs& totais);
