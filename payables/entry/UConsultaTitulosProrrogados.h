#pragma once
// The lines of the extended-payables report: one per extension movement
// (MOVIPAG "6") whose new due date lies in the period, for a range of
// branches and optionally one supplier, with the supplier's name, the value
// and due date the payable was entered with (its first entry movement) and
// the payable's current value. One statement joins it all and reads only
// what the report prints, every filter a bound value; the lines come by new
// due date, supplier and document.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TConexaoBanco;
class TPrintFast;

struct TFiltroTitulosProrrogados {
  QString CodEmpresa1;   // as typed: an empty range finds nothing
  QString CodEmpresa2;
  QString CodFornec;     // empty: every supplier
  QDate DtIni;
  QDate DtFim;
};

struct TLinhaTituloProrrogado {
  QString CodFornec;
  QString NomeFornec;               // empty when the supplier no longer exists
  QDate DtMovimento;                // the extension's date
  QString CodDocto;
  std::optional<double> ValorEntrada;   // the entry movement's value, when found
  QDate VencimentoEntrada;              // its due date (invalid when not found)
  QDate NovoVencimento;
  std::optional<double> NovoValor;      // the payable's VALORDOCTO now, when it exists
};

class TConsultaTitulosProrrogados {
public:
  // The statement (parameters :PDTVENCINI, :PDTVENCFIM, :PCODEMPRESA1,
  // :PCODEMPRESA2 and, with a supplier, :PCODFORNEC).
  static QString FSql(bool comFornecedor);
  static QList<TLinhaTituloProrrogado> FLinhas(TConexaoBanco* conexao, const TFiltroTitulosProrrogados& filtro);
  // Writes the lines into the engine (its document already open): an empty
  // line first, then one line per extension at the report's columns.
  static void PImprimeLinhas(TPrintFast* motor, const QList<TLinhaTituloProrrogado>& linhas);
  // The page header's column titles.
  static QString FCabecalhoColunas();
};
