#pragma once
// Gathering of the general cost-centre balance: what left the chosen branches
// in a period per cost centre, from seven sources (payables by their own cost
// centre, cash-book and bank expense entries, material requisitions at their
// last cost, the cost-centre splits of payables and of bank movements and the
// splits of issued post-dated cheques), into an in-memory table of one row per
// cost centre (plain synthetic) or one row per movement; the detailed runs also
// keep one row per cost centre with its forecasts (CADPREVPAGCC). It only
// reads the database.
#include "core/controles/UDadosMemoria.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class TConexaoBanco;
class TConsulta;

struct TFiltroSaldoCustos {
  QString CodEmpresa1, CodEmpresa2;
  QDate DataIni, DataFim;
  QString CodCentroCusto;       // one cost centre (seven characters) or empty
  int TipoRel = 0;              // 0 "Sintético", 1 "Analítico"
  int PagEmi = 1;               // 0 "Pagamento", 1 "Emissão"
  bool Detalhar = false;        // synthetic detailed
  bool DetalharCaixa = false;   // analytic detailed
  bool TodosCentros = false;    // "Mostrar todos centros de custo" (synthetic layout)
  bool ListaContaSemMov = false;

  bool detalhado() const { return Detalhar || DetalharCaixa; }
  // One row per cost centre: "Sintético" without detail.
  bool porCentro() const { return TipoRel == 0 && !Detalhar; }
  // The detailed synthetic layout prints per cost centre only: what was paid
  // and what is still to pay.
  bool sinteticoDetalhado() const { return TipoRel == 0 && Detalhar; }
};

// One forecast row of a cost centre.
struct TPrevisaoCentro {
  QString ContaCxa;
  QDate DataIni;
  double Valor = 0;
};

class TSaldoGeralCustos {
public:
  explicit TSaldoGeralCustos(TConexaoBanco* conexao);

  static void criaCampos(TDadosMemoria& temp);
  static void criaCamposDetalhado(TDadosMemoria& detalhado);

  // A whole gathering: a detailed run reads the payables and cheques issued or
  // due in the period as still to pay, then everything paid in the period as
  // paid (cash-book, bank, requisition and bank-split movements only in this
  // second pass); a plain run reads once by the chosen date and adds a zero row
  // for every cost centre without movements.
  void PExecuta(const TFiltroSaldoCustos& filtro, TDadosMemoria& temp, TDadosMemoria& detalhado);

  // Adds the forecasts of the period to the detailed table (detailed layouts).
  void PBuscaPrevisoes();
  // The forecast rows of one cost centre in the period, by account and month.
  QList<TPrevisaoCentro> previsoesCentro(const QString& centro) const;
  double FPrevisaoContaCaixa(const QString& centro, const QString& conta) const;
  QString FDescricaoContaCaixa(const QString& conta) const;
  // The months of the forecasts: the first day of the start month to the last day of the end month.
  static QDate inicioPrevisoes(const QDate& dataIni);
  static QDate fimPrevisoes(const QDate& dataFim);

  static QString FRemoveCaracter(const QString& texto, QChar c);

private:
  struct TMovimento {
    QString CentroCusto, DescCentro;
    QDate Data;
    QString Documento, Historico;
    double Valor = 0;
    QString TipoDocto, CodEmpresa, Origem, CodFornec, ContaCxa, DescContaCxa;
    double ValorDocto = 0;
    bool Pagar = false;   // from a payables source (matched across the passes)
  };

  void PGeraTemp(bool pagamento, bool segundaPassagem);
  void PIncluiMovimento(const TMovimento& m);
  int PNovoRegistro(const TMovimento& m, double valor, double pago, double aPagar);
  void PAcumulaDetalhado(const QString& centro, const QString& descricao, double previsao);
  void PIncluiCentrosSemMovimento();

  void ligaBase(TConsulta& q, bool comCentro = true) const;
  QString condicaoCentro(const QString& coluna) const;
  TMovimento movimento(TConsulta& q, const char* colCentro, const char* colDescCentro, const char* colData,
                       const char* colDocumento, const char* colHistorico, const char* colValor,
                       const char* colEmpresa, const QString& origem) const;

  void PBuscaContasPagar();
  void PBuscaCaixa();
  void PBuscaBancos();
  void PBuscaRequisicoes();
  void PBuscaRateioPagar();
  void PBuscaRateioBancos();
  void PBuscaRateioCheques();

  // Per-cost-centre mode: each source summed by the database, one row per
  // cost centre (and description) read forward only.
  void PGeraTempPorCentro(bool pagamento);
  void PSomaConsultaCentro(const QString& sql, bool comCentro = true);
  void PSomaCentro(const QString& centro, const QString& descricao, double valor);
  // Detailed synthetic: a source's movements (sql, without order) summed per
  // cost centre; valor is the amount over the columns of the source as S.
  void PSomaDetalhado(const QString& sql, const char* colCentro, const char* colDescricao, const char* valor,
                      bool pagar, bool comCentro = true);

  TConexaoBanco* FConexao;
  TFiltroSaldoCustos F;
  TDadosMemoria* FTemp = nullptr;
  TDadosMemoria* FDetalhado = nullptr;
  bool FPagamento = false;          // the pass reads by payment date
  bool FSegunda = false;            // the second pass of a detailed run
  bool FSomaDetalhada = false;      // detailed synthetic: one row per cost centre
  QHash<QString, int> FLinhaCentro;     // per-cost-centre mode: cost centre -> row
  QHash<QString, int> FLinhaDocumento;  // payables rows of the first pass: branch|type|doc|supplier|cc -> row
  QHash<QString, int> FLinhaDetalhado;  // detailed table: cost centre -> row
};
