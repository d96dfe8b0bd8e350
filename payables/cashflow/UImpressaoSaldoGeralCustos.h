#pragma once
// The printed general cost-centre balance in its four layouts: synthetic (one
// line per cost centre), analytic (movements grouped by cost centre), detailed
// synthetic (forecast, paid, to pay, realised and balance per cost centre) and
// detailed analytic (the same, then each cash account with its movements and
// forecasts), written on the text print engine. The caller begins the job;
// every layout ends it, also when the user interrupts it or when there is
// nothing to print.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TDadosMemoria;
class TPrintFast;
class TSaldoGeralCustos;
class TConexaoBanco;

struct TOpcoesImpressaoCustos {
  QString DataIni, DataFim;        // as typed, dd/mm/yyyy
  QString CodCentroCusto;          // the chosen cost centre or empty
  bool TodosCentros = false;       // "Mostrar todos centros de custo"
  bool ListaContaSemMov = false;   // detailed analytic: also cost centres without movements
  QString NomeEmpresaLogada, TituloJanelaPrincipal;
};

class TImpressaoSaldoGeralCustos {
public:
  static const QString MensagemInterrompido;   // "**** RELATORIO INTERROMPIDO PELO USUARIO ****"

  TImpressaoSaldoGeralCustos(TConexaoBanco* conexao, TSaldoGeralCustos* dados) : FConexao(conexao), FDados(dados) {}

  void PImprimeSintetico(TPrintFast* m, TDadosMemoria& temp, const TOpcoesImpressaoCustos& o);
  void PImprimeAnalitico(TPrintFast* m, TDadosMemoria& temp, const TOpcoesImpressaoCustos& o);
  void PImprimeSinteticoDetalhado(TPrintFast* m, TDadosMemoria& temp, TDadosMemoria& detalhado,
                                  const TOpcoesImpressaoCustos& o);
  // False when there is no cost centre to print (the job is ended all the same).
  bool PImprimeAnaliticoDetalhado(TPrintFast* m, TDadosMemoria& temp, TDadosMemoria& detalhado,
                                  const TOpcoesImpressaoCustos& o);

  // True when the user asked to stop; writes the interruption line once and ends the job.
  bool FRelatorioInterrompido(TPrintFast* m);

  std::function<bool()> PedidoInterrupcao;        // the window's request
  std::function<void()> ProcessaMensagens;        // lets the window take Esc between rows
  std::function<void(int maximo)> PIniciaBarra;
  std::function<void()> PAvancaBarra;
  std::function<void(const QString&)> PStatus;    // the status panel

  bool InterrupcaoImpressa = false;
  bool Interrompido = false;
  bool Encerrado = false;         // the layout ended the print job
  QString NomeFornecedor(const QString& codFornec) const;

private:
  void cabecalho(TPrintFast* m, const QString& titulo1, const QString& titulo2, const QString& colunas, int largura,
                 const TOpcoesImpressaoCustos& o);
  // The cost centre of the detailed table's row i with its forecast, paid and to-pay sums.
  void linhaCentro(TPrintFast* m, TDadosMemoria& det, int i, double* totais);
  void PImprimeContasCaixa(TPrintFast* m, TDadosMemoria& temp, const QString& centro);
  void indexaCentros(TDadosMemoria& temp);
  void processa();
  void encerra(TPrintFast* m);

  TConexaoBanco* FConexao;
  TSaldoGeralCustos* FDados;
  QHash<QString, QList<int>> FLinhasCentro;              // cost centre -> its rows of the table
  QHash<QString, QPair<double, double>> FSomasCentro;    // cost centre -> paid, to pay
};
