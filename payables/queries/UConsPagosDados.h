#pragma once
// What the paid payables query shows: the liquidation movements of payables
// in a period (reversed payments never, reversal rows on request), each with
// the document's amount and the amount paid converted into the chosen
// currency, how and through which bank it was paid, and a running total;
// posted pre-dated cheques issued to suppliers appended on request. Every
// filter value is bound.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TConexaoBanco;

struct TFiltroConsPagos {
  QString CodEmpresaIni, CodEmpresaFim;  // both filled
  QString CodFornec, TipoDocto, TipoFor;  // empty: all
  QDate DataIni{1901, 1, 1}, DataFim{2999, 1, 1};
  QString CodMoeda = QStringLiteral("01");
  bool ConsideraEstornos = false;
  bool IncluiCheques = false;
};

struct TLinhaConsPagos {
  enum { kColunas = 16 };
  QStringList Celulas;  // the 16 visible cells
  QString CodFornec;    // hidden keys of the detail (empty for a cheque)
  QString NumOrd;
  bool Cheque = false;
};

class TConsPagosDados {
public:
  static QString FSqlPagamentos(const TFiltroConsPagos& f);
  static QString FSqlCheques(const TFiltroConsPagos& f);
  // Every row in the grid's order; total: the sum of the amounts paid
  // (reversal rows add nothing). aoProgresso(texto, maximo) when a block
  // starts, aoPasso after each row.
  static std::vector<TLinhaConsPagos> FCarrega(TConexaoBanco* cn, const TFiltroConsPagos& f, double& total,
                                               const std::function<void(const QString&, int)>& aoProgresso = {},
                                               const std::function<void()>& aoPasso = {});
  // The movement text of TIPOMOV.
  static QString FDescTipoMovimento(const QString& tipoMov);
  // The detail of a payment row: its note, a line of dashes and the
  // document's annotations.
  static QString FAnotacoes(TConexaoBanco* cn, const QString& codEmpresa, const QString& tipoDocto,
                            const QString& codDocto, const QString& codFornec, const QString& numOrd);
  static QString FValor(double v);
};
