#pragma once
// The payables generator: turns a payment-term request into payable
// documents, one DOCUPAG row per instalment with its entry movement in
// MOVIPAG (and the liquidation movement of an instalment at sight when the
// parameters say so) plus the audit rows when the log is on. Without
// instalments given, they are computed from the term registered in CONDPAG.
//
// Every statement runs on the connection given at creation, inside the
// transaction the caller holds there: the generator never starts, commits or
// rolls back one. A failure after some rows were written leaves them to the
// caller's rollback.
#include <QDate>
#include <QString>

class TConexaoBanco;
class TCondicaoPagamento;

class TCondicaoPagamentoDAO {
public:
  explicit TCondicaoPagamentoDAO(TConexaoBanco* database);

  // Runs the whole generation for one request. Fills the request's
  // instalments when they come from the term, its movement number when it
  // has none and its currency ("01") when empty. Raises on an unknown term
  // code (before anything is written), on repeated instalment codes, and
  // lets database errors through.
  void GerarContasPagar(TCondicaoPagamento& pedido);

  TConexaoBanco* Database() const { return FDatabase; }
  // The run stopped because a document number already exists (nothing written).
  bool Cancelado() const { return FCancelado; }
  // The run reached its end.
  bool Concluido() const { return FConcluido; }
  // The operation's indicators as the last run read them.
  bool GeraPagar() const { return FGeraPagar; }
  bool GeraReceber() const { return FGeraReceber; }

  // Letters of instalment n: 1 "A", 26 "Z", 27 "AA", 53 "BA", 120 "DP".
  static QString SufixoParcela(int n);
  // The base number, "-" and the letters of instalment n.
  static QString NumerarParcela(const QString& base, int n);
  // Day `dia` of the month of base + `deslocamento` when that date's day is
  // before it, else of the next month; a month without that day takes its
  // last day.
  static QDate VencimentoNoDia(int dia, int deslocamento, const QDate& base);
  // Rounded to `casas` decimals, halves away from zero.
  static double Arredondar(double valor, int casas);

private:
  // The payment term of the run (all zero when none was loaded).
  struct TCondicao {
    QString codForma;
    int vencerNoDia = 0;
    int carencia = 0;
    int numParcelas = 0;
    int intervaloDias = 0;
    int prazo[12] = {};
    double percent[12] = {};
  };
  // The parameters the run depends on, read at its start.
  struct TParametros {
    bool liquidarAVista = false;
    bool usarLog = false;
    bool vencimentoUtil = false;
    QString codOperEntrada;
  };

  void LerOperacao(const QString& codOper);
  void LerParametros();
  void CarregarCondicao(const QString& codPrazo);
  int QuantidadeParcelas() const;
  void PrazoDaParcela(int n);
  void GerarParcelas(TCondicaoPagamento& pedido);
  void RatearDesconto(TCondicaoPagamento& pedido) const;
  QDate AjustarFimDeSemana(const QDate& data) const;
  bool ExisteDocumento(const TCondicaoPagamento& pedido);
  static void ValidarCodigosRepetidos(const TCondicaoPagamento& pedido);
  void GravarParcela(const TCondicaoPagamento& pedido, int indice, const QString& doctoFornec);
  void GravarMovLog(const QString& tabela, const QString& chave, const QString& letra);

  TConexaoBanco* FDatabase;
  bool FCancelado = false;
  bool FConcluido = true;
  bool FGeraPagar = false;
  bool FGeraReceber = false;
  QString FUsuario;
  QString FSistema;
  TCondicao FCondicao;
  TParametros FParametros;
  int FDiasParcela = 0;
  double FPercentParcela = 0;
};
