#pragma once
// Writing a monthly series of payables: an optional down payment stored as
// a payable already paid (code suffix "/000", entry movement "1" and full
// liquidation "4", taken out of a cash account with its daily balance
// rolled, or out of a bank account), then N instalments of equal value
// ("/001" up), each due on the same day of consecutive months (February on
// the 28th when the day is 28 or more), each with its entry movement, its
// cost-centre split (the same shares on every instalment), its automatic
// accounting postings and its audit rows. Everything is written in ONE
// transaction on the given connection: any failure rolls all of it back.
#include "core/base/UExcecao.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

class TConexaoBanco;
class TConsulta;
class TDmPag;

// One share of the cost-centre split repeated on every instalment.
struct TRateioCentroSerie {
  QString CentroCusto;
  double Valor = 0;
};

// What the series window hands over once every check passed.
struct TSerieDocumentosPagar {
  QString CodEmpresa;
  QString CodFornec;
  QString TipoDocto;
  QString CodDocto;        // base number of the series
  QDate DtEmissao;
  int DiaVencimento = 0;   // 1 to 30
  int MesInicial = 0;      // month and year of the first due date
  int AnoInicial = 0;
  QString Historico;
  QString ContaCxa;        // cash account of the instalments, 7 digits
  QString CodMoeda;
  QString CodOper;
  double ValorParcela = 0;
  double DescParcela = 0;
  double Entrada = 0;      // down payment; 0: none
  int NoParcelas = 0;
  QString CentroCusto;     // single cost centre of every instalment
  // The down payment's payment method and where it leaves from: a cash
  // account, or a bank account and its payment document.
  QString CodFormaPgto;
  QString ContaCxaEntrada;
  QString CodBanco;
  QString CodAgen;
  QString Conta;
  QString NumDocPgto;
  bool VencimentoComoEmissao = false; // each instalment issued and moved on its due date
  bool RepetirConta = false;          // accounts worked out once serve the whole series
  QList<TRateioCentroSerie> RateioCentros; // empty: no split
  QString Rotina = QStringLiteral("Entrada de Documentos Automática");
};

// The answer of the cost-centre split asked before the first instalment
// without a cost centre is written.
struct TRespostaRateioSerie {
  enum TTipo { Recusado, Rateado, Cancelado };
  TTipo Tipo = Recusado;
  QList<TRateioCentroSerie> Linhas; // Rateado: the split repeated on every instalment
};
// Asked with the instalment's movement number.
using TPerguntaRateioSerie = std::function<TRespostaRateioSerie(const QString& numOrd)>;

// The movement numbers a series took.
struct TNumerosSerie {
  QString Entrada;      // down payment's document and entry movement
  QString Liquidacao;   // down payment's liquidation movement
  QStringList Parcelas; // one per instalment
  // The split editor was cancelled: the writing ended before that
  // instalment and, in a transaction of the series' own, nothing of it was
  // kept (a caller's transaction is the caller's to undo).
  bool Interrompida = false;
};

// A refusal or a failure of the write: the message is the one to show;
// nothing of the series was kept.
class ESerieDocumentosPagar : public EErro {
public:
  using EErro::EErro;
};

class TGravaSerieDocumentosPagarBO {
public:
  explicit TGravaSerieDocumentosPagarBO(TConexaoBanco* conexao);
  // The calling window's payables data module: the accounting integration
  // reads the supplier's per-branch complement from it (none: reads it itself).
  void setModuloPagar(TDmPag* modulo) { m_moduloPagar = modulo; }

  // The logged user and the session's movement date (defaults: UsuarioAtual and DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  void setPerguntaContaManual(TPerguntaContaManual pergunta) { m_pergunta = std::move(pergunta); }
  // Called after the down payment and after each instalment with the steps done.
  void setProgresso(std::function<void(int)> progresso) { m_progresso = std::move(progresso); }
  // Asks the cost-centre split when the series has no cost centre and no
  // split of its own: once per series, at the first instalment.
  void setPerguntaRateio(TPerguntaRateioSerie pergunta) { m_perguntaRateio = std::move(pergunta); }

  TNumerosSerie FGravar(const TSerieDocumentosPagar& serie);

  // Whether every instalment got its accounting postings.
  bool contabilizou() const { return m_contabilizou; }

  // The due dates of n instalments from month/year on day `dia`.
  static QList<QDate> FVencimentos(int dia, int mes, int ano, int n);
  // "B/001" for instalment 1 ("B/000" the down payment).
  static QString FCodigoParcela(const QString& base, int parcela);
  // MOVIPAG.DATAHORA of the series: characters 1-2, 4-5 and 7-8 of the
  // movement date written "dd/mm/yyyy" (day, month and the century's digits).
  static QString FCarimbo(const QDate& dataMovimento);
  // Whether the branch's cash balance was started (SALDOST has a row of it).
  static bool FSaldoIniciado(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FMsgSemSaldo();
  // The refusal of a document code the supplier already has.
  static QString FMsgDocumentoCadastrado(const QString& codigo);

private:
  TDmPag* m_moduloPagar = nullptr;
  struct TContexto;
  void grava(TContexto& ctx, const TSerieDocumentosPagar& s, TNumerosSerie& numeros);
  void entrada(TContexto& ctx, const TSerieDocumentosPagar& s, TNumerosSerie& numeros);
  void caixaEntrada(TContexto& ctx, const TSerieDocumentosPagar& s, const QString& numOrd);
  void bancoEntrada(TContexto& ctx, const TSerieDocumentosPagar& s, const QString& numOrd);
  void movLog(const TContexto& ctx, const QString& tabela, const QString& chave);
  void verificaCodigosLivres(const TContexto& ctx, const TSerieDocumentosPagar& s);
  static void insereDocumento(TConsulta& q, const QString& codigo);
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  TPerguntaContaManual m_pergunta;
  std::function<void(int)> m_progresso;
  TPerguntaRateioSerie m_perguntaRateio;
  bool m_contabilizou = true;
};
