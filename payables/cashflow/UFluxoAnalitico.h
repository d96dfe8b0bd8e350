#pragma once
// The analytic cash flow without any widget: the forecast abatement, the
// stored default rate, the gathering of the flow rows with the opening
// components, and the walk that turns them into the printed report or the
// spreadsheet, with the running balance, block subtotals, day totals and the
// report totals. Every value from the window is bound.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TConexaoBanco;
class TConsulta;
class TPrintFast;
class TPlanilhaCelulas;

struct TFiltroFluxoAnalitico {
  QString CodEmpresa1, CodEmpresa2;   // already completed (first and last branch)
  QString CodClasCli;                 // empty: every class
  QDate DataIni, DataFim;
  double Taxa = 0;                    // default rate, percent
  bool NaoListarReceber = false;
  bool ConsSaldoAnt = false;
  bool ConsSaldoCxa = true;
  bool ConsSaldoBan = true;
  bool ConsPreData = true;            // received post-dated cheques count
  bool ChPreData = true;              // issued post-dated cheques count
  bool VisuCheques = false;
};

struct TLinhaFluxo {
  QDate Data;
  int DocCheque = 0;       // 0 document, 1 cheque
  QString CliFor;          // "C" receiving side, "F" paying side
  QString CodEmpresa, Nome, TipoDocto, CodDocto, Historico;
  double VlPagar = 0, VlReceber = 0;
};

struct TFluxoAnalitico {
  QList<TLinhaFluxo> Linhas;   // in the report's order once gathered
  double SaldoAntReceber = 0, SaldoAntPagar = 0, SaldoAntCheques = 0;
  double SaldoBancario = 0, SaldoCaixa = 0;
  void PLimpa() { *this = TFluxoAnalitico(); }
};

// Day, documents before cheques, branch, side, type, code.
void POrdenaFluxo(QList<TLinhaFluxo>& linhas);

// The supplier and document type under which the forecasts are written
// (the first row of PREVISAOFORNECEDOR); both empty when there is none.
struct TPrevisaoFornecedor {
  QString CodFornec, TipoDocto;
  bool vazio() const { return CodFornec.isEmpty() && TipoDocto.isEmpty(); }
};
TPrevisaoFornecedor FLePrevisaoFornecedor(TConexaoBanco* cn);

class TAbatimentoPrevisoes {
public:
  static const QString kPergunta;
  static const QString kPrefixoErro;   // followed by "\r" and the cause

  // Whether the branch range and period hold forecasts.
  static bool FExistemPrevisoes(TConexaoBanco* cn, const TPrevisaoFornecedor& pf, const QString& codEmpresa1,
                                const QString& codEmpresa2, const QDate& dataIni, const QDate& dataFim);
  // Each forecast of the range and period, in key order, reduced by the real
  // payables of its branch, cash account and month not absorbed yet (or
  // deleted with its movements when they reach its value, compared at
  // cents), and those payables marked "S"; one transaction of its own. A
  // failure rolls everything back and raises EErro with kPrefixoErro.
  static void PAbatePrevisoes(TConexaoBanco* cn, const TPrevisaoFornecedor& pf, const QString& codEmpresa1,
                              const QString& codEmpresa2, const QDate& dataIni, const QDate& dataFim);
  // Tests: runs once the forecasts have been read, inside the transaction.
  static void setAposLeitura(std::function<void()> f);
};

// PARAPAG.TXINADIMPLENCIA in a transaction of its own; a failure is rolled
// back and raised as EErro with the message the window shows.
void PGravaTaxaInadimplencia(TConexaoBanco* cn, double taxa);
extern const QString kFaErroTaxa;

// The gathering of one run. `continuar` is asked before each row (it lets
// the window handle its events); false stops the gathering: the rows taken
// so far stay and the answer is false.
class TColetaFluxoAnalitico {
public:
  TColetaFluxoAnalitico(TConexaoBanco* cn, const TFiltroFluxoAnalitico& filtro, QDate dataMovimento)
    : m_cn(cn), m_filtro(filtro), m_dataMovimento(dataMovimento)
  {
  }
  std::function<bool()> continuar;
  // Called before each source with its row count and the gauge's position.
  std::function<void(int maximo, int posicao)> aoIniciarFonte;

  bool FExecuta(TFluxoAnalitico& fluxo);
  // The parts, usable alone.
  void PSaldoAnterior(TFluxoAnalitico& fluxo);
  double FSaldoCaixa(const QString& codEmpresa, const QDate& data);
  int FContaReceber();
  // Statements as sent to the database (every value a parameter).
  QString FSqlReceber(bool contar) const;
  QString FSqlChequesRecebidos() const;
  // FROM and WHERE of the receivables (every value a parameter).
  QString FSqlReceberOrigem() const;
  // The same rows for the balance before the period, formulated for sums
  // over most of the table.
  QString FSqlReceberAnteriorOrigem() const;
  int QuotacoesLidas() const { return m_quotacoesLidas; }

private:
  // One branch range of the bank balance: its accounts and, when there are
  // any and a movement date, their balance up to it.
  struct TContaBancaria {
    QString CodEmpresa, CodBanco, CodAgen, Conta;
  };
  struct TFaixaBancaria {
    QString CodEmpresaIni, CodEmpresaFim;
    int Contas = 0;
    QList<TContaBancaria> Lidas; // the CONTAS rows of the range, in order
    double Saldo = 0;
  };

  bool passo();
  double converte(const QString& moeda, const QDate& vencimento, double valor);
  // Each source's statement with its values, then the walk that turns its
  // rows into lines (opening it).
  void preparaAnteriorPagar(TConsulta& q) const;
  void preparaAnteriorReceber(TConsulta& q) const;
  void saldoAnterior(TFluxoAnalitico& fluxo, TConsulta& anteriorPagar, TConsulta& anteriorReceber);
  QList<TFaixaBancaria> contasBancarias();
  bool somaBancaria(const QList<TFaixaBancaria>& faixas) const;
  void saldosBancarios(QList<TFaixaBancaria>& faixas);
  bool bancario(TFluxoAnalitico& fluxo, const QList<TFaixaBancaria>& faixas);
  bool caixa(TFluxoAnalitico& fluxo);
  void preparaReceber(TConsulta& q) const;
  bool receber(TFluxoAnalitico& fluxo, TConsulta& q);
  void preparaPagar(TConsulta& q) const;
  bool pagar(TFluxoAnalitico& fluxo, TConsulta& q);
  void preparaChequesRecebidos(TConsulta& q) const;
  bool chequesRecebidos(TFluxoAnalitico& fluxo, TConsulta& q);
  void preparaChequesEmitidos(TConsulta& q) const;
  bool chequesEmitidos(TFluxoAnalitico& fluxo, TConsulta& q);

  TConexaoBanco* m_cn;
  TFiltroFluxoAnalitico m_filtro;
  QDate m_dataMovimento;
  QHash<QPair<QString, qint64>, double> m_fatores;   // currency and due day
  int m_quotacoesLidas = 0;
};

// The walk over the gathered rows shared by both outputs.
class TSaidaFluxoAnalitico {
public:
  TSaidaFluxoAnalitico(const TFiltroFluxoAnalitico& filtro, const TFluxoAnalitico& fluxo) : m_f(filtro), m_fluxo(fluxo) {}
  virtual ~TSaidaFluxoAnalitico() = default;

  // Asked before each row: whether an abort was requested; then `confirmaAborto`
  // asks the user ("Deseja abortar o processamento do relatório?"): true ends.
  std::function<bool()> abortoPedido;
  std::function<bool()> confirmaAborto;
  std::function<void()> limpaPedido;
  std::function<void()> aoAvancar;   // after each row is taken (gauge, events)

  // False when the user aborted.
  bool FExecuta();

  double SaldoAcumulado = 0;
  double SubReceber = 0, SubPagar = 0, DiaReceber = 0, DiaPagar = 0, TotReceber = 0, TotPagar = 0;

  static const QString kInterrompido;
  static const QString kObservacao;
  static QString FNotaTaxa(double taxa);   // "UTILIZADO PERCENTUAL DE 12,50% DE ..."

protected:
  enum TAbertura { AntPagarReceber, AntCheques, Bancario, Caixa, Acumulado };
  virtual void abertura(TAbertura tipo, double receber, double pagar, double liquido) = 0;
  virtual void fimAbertura() = 0;
  // `escrever`: false when the row is counted (or not) but no line is written.
  virtual void linha(const TLinhaFluxo& l, bool escrever) = 0;
  virtual void subtotal(const QDate& dia, bool cheques, bool escrever) = 0;
  virtual void fimBloco() {}
  virtual void totalDia(const QDate& dia, bool escrever) = 0;
  virtual void totalGeral() = 0;
  virtual void interrompido() = 0;

  // The day as "dd/MM/yyyy", formatted once for the rows of a day.
  const QString& dataTexto(const QDate& dia);
  bool colunaReceber() const { return !(m_f.NaoListarReceber && !m_f.ConsPreData); }
  bool colunaLiquida() const { return !m_f.NaoListarReceber; }

  const TFiltroFluxoAnalitico m_f;
  const TFluxoAnalitico& m_fluxo;   // kept by the caller for the whole walk

private:
  QDate m_diaTexto;
  QString m_textoDia;
};

// The printed report on 159 columns; the header texts and the document's
// opening (printer settings) are the caller's.
class TImpressaoFluxoAnalitico : public TSaidaFluxoAnalitico {
public:
  TImpressaoFluxoAnalitico(TPrintFast* motor, const TFiltroFluxoAnalitico& filtro, const TFluxoAnalitico& fluxo)
    : TSaidaFluxoAnalitico(filtro, fluxo), m_motor(motor)
  {
  }
  TImpressaoFluxoAnalitico(TPrintFast*, const TFiltroFluxoAnalitico&, TFluxoAnalitico&&) = delete;
  static constexpr int kLargura = 159;
  // The page header: period, branches and the class shown when given.
  static void PCabecalho(TPrintFast* motor, const QString& dataIni, const QString& dataFim, const QString& empresa1,
                         const QString& empresa2, const QString& classe);

protected:
  void abertura(TAbertura tipo, double receber, double pagar, double liquido) override;
  void fimAbertura() override;
  void linha(const TLinhaFluxo& l, bool escrever) override;
  void subtotal(const QDate& dia, bool cheques, bool escrever) override;
  void totalDia(const QDate& dia, bool escrever) override;
  void totalGeral() override;
  void interrompido() override;

private:
  void texto(const QString& t, int coluna, bool fim);
  void valor(double v, int coluna, bool fim = false);
  TPrintFast* m_motor;
};

// The spreadsheet: the same walk, one row per flow row (empty when not
// written), cells as the printout's columns.
class TPlanilhaFluxoAnalitico : public TSaidaFluxoAnalitico {
public:
  TPlanilhaFluxoAnalitico(TPlanilhaCelulas* planilha, const TFiltroFluxoAnalitico& filtro, const TFluxoAnalitico& fluxo)
    : TSaidaFluxoAnalitico(filtro, fluxo), m_p(planilha)
  {
  }
  TPlanilhaFluxoAnalitico(TPlanilhaCelulas*, const TFiltroFluxoAnalitico&, TFluxoAnalitico&&) = delete;
  // The title rows (date and time of the export, branch, system, headings).
  void PCabecalho(const QDateTime& agora);
  int LinhaExcel = 8;

protected:
  void abertura(TAbertura tipo, double receber, double pagar, double liquido) override;
  void fimAbertura() override;
  void linha(const TLinhaFluxo& l, bool escrever) override;
  void subtotal(const QDate& dia, bool cheques, bool escrever) override;
  void fimBloco() override;
  void totalDia(const QDate& dia, bool escrever) override;
  void totalGeral() override;
  void interrompido() override;

private:
  TPlanilhaCelulas* m_p;
};
