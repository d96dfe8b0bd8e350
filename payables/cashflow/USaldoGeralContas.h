#pragma once
// Gathering of the general account balance: what went through each chosen
// cash account in a period (receivables, payables, cash book, bank, post-dated
// cheque splits, material splits, split payables and liquidation interest),
// either as one row per account with its forecast (synthetic form) or as one
// row per movement (analytic form), into an in-memory work table. It only
// reads the database.
#include "core/controles/UDadosMemoria.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

class TConexaoBanco;
class TConsulta;

// Filters and options of one run.
struct TFiltroSaldoGeral {
  QString CodEmpresa1, CodEmpresa2;
  QDate DataIni, DataFim;
  int Configurar = 2;   // 0 "Débito", 1 "Crédito", 2 "Geral"
  int PagEmi = 1;       // 0 "Pagamento", 1 "Emissão"
  int ContaCaixa = 0;   // 0 "Entrada", 1 "Liquidação" (always "Entrada" under "Emissão")
  bool IncluirVdVista = false;
  bool DataEntradaNotaFiscal = false;
  QStringList Contas;   // the checked cash accounts, seven digits without dots

  bool porPagamento() const { return PagEmi == 0; }
  bool contaDaEntrada() const { return PagEmi == 1 || ContaCaixa == 0; }
};

class TSaldoGeralContas {
public:
  explicit TSaldoGeralContas(TConexaoBanco* conexao);

  // The columns of the work table, created empty.
  static void criaCampos(TDadosMemoria& cdsTemp);

  void PGeraSintetico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp);
  void PGeraAnalitico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp);

  // True when the material split table can be read.
  bool FExisteRatNfeMat();

  // Progress: a new maximum (the bar at 0), then one step per source read.
  std::function<void(int maximo)> PIniciaBarra;
  std::function<void()> PAvancaBarra;

  // The interest accounts of receivables and payables (empty: none), as read by the last run.
  QString contaJurosReceber() const { return FJurosRec; }
  QString contaJurosPagar() const { return FJurosPag; }

private:
  struct TConta {
    QString Descricao, Dc, FixoVariavel;
    bool Existe = false;   // the account is in the chart
  };
  // Positions of the work table's columns.
  struct TColunas {
    int Data, ContaCxa, Descricao, Dc, Valor, ValorPrev, FixoVariavel, Documento, Historico, Origem, CodCliente,
      CodFornec, CentroCusto;
  };
  struct TRateio {
    QString ContaCx, CentroCusto, Documento;
    double Valor = 0;
  };

  void prepara(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp, bool sintetico);
  // " AND (<coluna> IN (:SGC0, ...))" for the checked accounts; bound by ligaContas.
  QString condicaoContas(const QString& coluna) const;
  // The same for a column joined to the chart of accounts: nothing when every
  // account of the chart is checked (the join alone keeps the rows of the set).
  QString condicaoContasDoPlano(const QString& coluna) const;
  // "<coluna> BETWEEN :E1 AND :E2" for the branch range.
  QString faixaEmpresas(const char* coluna, const char* e1 = "E1", const char* e2 = "E2") const;
  void ligaContas(TConsulta& q) const;
  void ligaPeriodo(TConsulta& q) const;
  // Opens a source read forward only.
  void abre(TConsulta& q);
  int novaLinha();
  QDateTime inicioDia(const QDate& data);
  // Every source in turn, one progress step each.
  void fontes();
  // Synthetic form: one row per chosen account of the chart, with its forecast.
  void contasSintetico();
  void avanca();
  void soma(const QString& conta, double valor);
  // Appends an analytic row of an account of the set (its description, DC and cost kind).
  // `outros`: further fields of the row by position, set last.
  int linha(const QString& conta, const QDate& data, const QString& documento, const QString& historico,
            double valor, const QString& origem, std::initializer_list<std::pair<int, QVariant>> outros = {});
  TConta conta(const QString& codigo);
  void PIncluiJuros(const QDate& data, const QString& documento, const QString& parte, const QString& tipo,
                    const QString& historico, double valor);

  // The columns of a source whose records are each one movement of one account.
  struct TColunasMovimento {
    const char *conta, *data, *documento, *historico, *valor; // historico may be null
  };
  // The select list of such a source: the account and its sum (synthetic,
  // closed by grupoMovimentos) or the five columns in that order (analytic).
  QString selecaoMovimentos(const TColunasMovimento& c) const;
  QString grupoMovimentos(const TColunasMovimento& c) const;
  // Each source is made ready (its statement and values, unopened; false:
  // the options leave it out), then opened and walked.
  // Opens the query and adds (synthetic) or appends (analytic) every record.
  void movimentos(TConsulta& q, const QString& origem);
  bool preparaReceber(TConsulta& q);
  void receber(TConsulta& q);
  // qGrupo: left without text unless the documents without shares are summed by the database.
  bool preparaPagar(TConsulta& q, TConsulta& qRateios, TConsulta& qGrupo);
  void pagarAgrupado(TConsulta& q);
  void pagar(TConsulta& q, TConsulta& qRateios);
  void preparaCaixa(TConsulta& q);
  void preparaBancos(TConsulta& q);
  void preparaRateioCheques(TConsulta& q);
  void preparaMateriais(TConsulta& q);
  void preparaRateioPagar(TConsulta& q);
  void rateioPagar(TConsulta& q);
  bool preparaJurosPagar(TConsulta& q);
  void PIncluiJurosPagar(TConsulta& q);
  void PBuscaJurosPagar(const QString& contaJuros, TConsulta& q);
  void preparaRateios(TConsulta& q, bool soEmitidosNoPeriodo);
  QHash<QString, QList<TRateio>> carregaRateios(TConsulta& q);

  TConexaoBanco* FConexao;
  TFiltroSaldoGeral F;
  TDadosMemoria* FDados = nullptr;
  bool FSintetico = true;
  bool FTodoPlano = false;               // every account of the chart is checked
  QString FJurosRec, FJurosPag, FVdVista, FVdPre;
  TColunas FCol{};
  QHash<QString, int> FLinhaConta;       // synthetic: account -> work row
  QHash<QString, TConta> FContas;        // accounts read so far
  QSet<QString> FJurosLancados;          // payable movements whose interest was booked
  QHash<QDate, QDateTime> FInicioDia;    // the days of the rows appended so far
};
