#pragma once
// The printed general account balance: the synthetic form (one line per
// account with its share of its side, optionally with the forecast and the
// balance against it) and the analytic form (the movements in blocks by
// account with subtotals and the credit, debit and net totals), written on
// the text print engine from the gathered work table.
#include <QString>
#include <functional>

class TDadosMemoria;
class TPrintFast;
class TConexaoBanco;

struct TOpcoesImpressaoSaldoGeral {
  int Configurar = 2;              // 0 "Débito", 1 "Crédito", 2 "Geral"
  int Ordem = 0;                   // 0 "Conta Caixa", 1 "Descrição"
  bool Previsoes = false;          // "Imprimir previsões de pagamento" on "&Sim"
  bool MostrarTodas = false;       // "Mostrar todas contas caixa"
  bool ImprimirTipoDespesa = false;
  QString DataIni, DataFim;        // as typed, dd/mm/yyyy
  QString CodEmpresa1, NomeEmpresa1, CodEmpresa2, NomeEmpresa2;
};

class TImpressaoSaldoGeral {
public:
  explicit TImpressaoSaldoGeral(TConexaoBanco* conexao) : FConexao(conexao) {}

  // Group, subgroup and account separated by dots, with " (F)" or " (V)" when asked.
  static QString FCodigoContaFormatado(const QString& conta, const QString& fixoVariavel, bool tipoDespesa);
  // The title of the report by configuration ("(Debito)", "(Credito)", "(Geral)").
  static QString sufixoConfiguracao(int configurar);
  // The branch line of the headers: one branch or a range.
  static QString linhaFiliais(const TOpcoesImpressaoSaldoGeral& o, const QString& umaFilial,
                              const QString& variasFiliais, const QString& separadorNome, const QString& ate);

  // The lines are written to the engine; BeginDoc, NewPage and EndDoc are the caller's.
  void PImprimeSintetico(TPrintFast* motor, TDadosMemoria& cdsTemp, const TOpcoesImpressaoSaldoGeral& o);
  void PImprimeAnalitico(TPrintFast* motor, TDadosMemoria& cdsTemp, const TOpcoesImpressaoSaldoGeral& o);

  std::function<void()> PAvancaBarra;

  // Totals of the last print.
  double TotalReceita = 0, TotalDespesa = 0;        // synthetic: all rows
  double ImpressoReceita = 0, ImpressoDespesa = 0, ImpressoSaldo = 0;
  double TotalCredito = 0, TotalDebito = 0;         // analytic

  // DC of an account ("D" or "C"; empty when there is none).
  QString dcConta(const QString& conta);
  // NOME of a supplier or, without supplier, of a customer (empty when not found).
  QString nomeParte(const QString& codFornec, const QString& codCliente, int tamanho);

private:
  TConexaoBanco* FConexao;
};
