#pragma once
// The printed layouts of the paid payables report: Analítico (subtotals by
// day, supplier or month and the period total, with an optional second line
// of cash account, history and note), Sintético (one line per payment with
// the same subtotals) and Resumido (payment, cash account and bank, no
// totals). The rows are those of TConsultaRelatPagos, read once in the
// statement's order; a row left out by the row rules can still close a group.
#include "payables/queries/UConsultaRelatPagos.h"
#include <QString>
#include <functional>

class TPrintFast;
class TConsulta;
class TConexaoBanco;

struct TOpcoesImpressaoRelatPagos {
  enum { kAnalitico = 0, kSintetico = 1, kResumido = 2 };
  int Tipo = kAnalitico;
  bool Historicos = false;
  bool Observacoes = false;
  bool ContasCaixa = false;
  QString DescCentroCusto;  // the cost centre's description; empty: no cost centre asked
};

class TImpressaoRelatPagos {
public:
  TImpressaoRelatPagos(TPrintFast* motor, TConexaoBanco* conexao);

  // Asked before every row; true stops the report (it then ends with the
  // interruption line and no totals).
  std::function<bool()> FInterromper;
  // The progress: the number of rows (once), then each printed row.
  std::function<void(int)> aoMaximo;
  std::function<void()> aoPasso;

  // Writes the layout of o.Tipo over the open query (at least one row).
  // False when the user stopped it.
  bool PImprime(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o);

  // The period totals of the last run (zero after a run that ended normally,
  // as the report leaves them).
  double totalPeriodo() const { return m_totalValor; }
  double jurosPeriodo() const { return m_totalJuros; }
  // The totals the last run printed as its period total.
  double ultimoTotalImpresso() const { return m_ultimoTotal; }

  static constexpr const char* kChaveImpressao = "RelatPagos";
  static constexpr const char* kInterrompido = "**** RELATORIO INTERROMPIDO PELO USUARIO ****";

private:
  void preparaCabecalho(const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o);
  bool verificaInterrupcao();
  QString valor(double v) const;
  QString descForma(const TConsulta& q) const;
  void analitico(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o, bool& parado);
  void sintetico(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o, bool& parado);
  void resumido(TConsulta& q, const TFiltroRelatPagos& f, bool& parado);
  void linha(const QString& texto, int coluna, bool fim);
  void tracos(QChar c);

  TPrintFast* m_motor;
  TConexaoBanco* m_conexao;
  double m_totalValor = 0, m_totalJuros = 0, m_ultimoTotal = 0;
};

// The cash account as "99.99.999"; "N/A" when blank.
QString FFormataContaCaixaRelatPagos(const QString& conta);
