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
