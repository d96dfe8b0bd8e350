#pragma once
// What the paid payables report reads: the liquidation movements of payables
// (full and partial payments, and reversals on request) and, on request, the
// posted pre-dated cheques issued to suppliers, in one statement with every
// filter value bound. The printed layouts and the Excel export read the same
// rows and apply the same row rules (FLinhaConta, FValor, FJuros).
#include <QDate>
#include <QString>
#include <QStringList>

class TConsulta;
class TConexaoBanco;

// The report's filters, already checked and completed (the window fills them).
struct TFiltroRelatPagos {
  QString CodEmpresaIni, CodEmpresaFim;  // both filled
  QString CodFornec;                     // empty: every supplier
  QString CodTipoFor;                    // empty: every supplier type
  QString CodMoeda;                      // empty: every currency
  QString CodForma;                      // empty: every payment method
  QString CodBanco;                      // empty: every bank
  QString ContaCxIni, ContaCxFim;        // 7 digits; both empty: no range
  bool ContaCaixaLiquidacao = false;     // the payment's cash account (else the document's)
  QString CentroCusto;                   // empty: every cost centre
  QDate DataIni{1901, 1, 1}, DataFim{2999, 1, 1};        // payment
  QDate EmissaoIni{1901, 1, 1}, EmissaoFim{2999, 1, 1};  // issue
  QDate VencIni{1901, 1, 1}, VencFim{2999, 1, 1};        // due
  QString NumDocPgto;                    // payment document number
  QString NumDoc;                        // document number (cheque number for cheques)
  QStringList TiposDocto;                // checked document types; empty: all
  bool ConsideraEstornos = false;
  bool IncluiCheques = false;
  int Totalizacao = 0;                   // 0 none, 1 day, 2 supplier, 3 month
  int Ordem = 0;                         // 0 payment date, 1 due date
};

class TConsultaRelatPagos {
public:
  enum { kTotNenhuma = 0, kTotDia = 1, kTotFornecedor = 2, kTotMes = 3 };

  // The statement's text (values only as parameters).
  static QString FSql(const TFiltroRelatPagos& f);
  // Sets the text and every parameter of the query.
  static void PPrepara(TConsulta& q, const TFiltroRelatPagos& f);
  // Prepares and opens the query.
  static void PAbre(TConsulta& q, const TFiltroRelatPagos& f);

  // Whether the query's current row counts: reversed payments and reversal
  // rows only with "Considerar Estornos", and only the supplier type asked for.
  static bool FLinhaConta(const TConsulta& q, const TFiltroRelatPagos& f);
  // Value and interest of the current row: a reversal row counts negated.
  static double FValor(const TConsulta& q);
  static double FJuros(const TConsulta& q);

  // The 30 columns, in the statement's order.
  static const QStringList& FColunas();
};
