#pragma once
// The individual liquidation of one payable: the payment added to the
// document (DOCUPAG), its liquidation movement (MOVIPAG "4" full, "5"
// partial) and what the operation type carries into the other books: bank
// movement (MOVIBAN), issued cheque (CHEMITI), cash movements (MOVIMEN) with
// their cash-account split (LIQRATPAGAR), pre-dated cheque (PREDATA) and the
// automatic accounting postings, with the audit (MOVLOG) and integration
// (MVINTEG) rows of each. Everything is written in ONE transaction on the
// given connection: any failure rolls all of it back.
//
// What the user saw is checked twice: the situation is read again before
// anything is drawn, and inside the transaction the document's row is held
// by an update guarded by the situation and the amounts the window showed
// (value, discount, paid amount, interest and fine); a payable changed (or
// being paid) meanwhile is refused. Only open
// ("1"), partly liquidated ("3") and protested ("5") payables are paid. The
// amounts are checked here as the window checks them, against the row held:
// nothing negative, no discount above the open amount, nothing paid above
// the open amount less the discount plus interest and fine.
// A deadlock runs the transaction again, up to three attempts.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TConexaoBanco;
class TConsulta;
class TDmPag;

// One line of the cash-account split of the payment.
struct TRateioCaixaLiquidacao {
  QString ContaCx;   // cash account, 7 digits without the display mask; empty lines are skipped
  double Valor = 0;
};

// Everything the liquidation window hands over.
struct TLiquidacaoIndividual {
  // The payable, as the window found it (CodEmpresa is the logged branch).
  QString CodEmpresa;
  QString CodFornec;
  QString TipoDocto;
  QString CodDocto;
  QString SituacaoVista;     // DOCUPAG.SITUACAO shown
  double ValorPagoVisto = 0; // DOCUPAG.VALORPAGO shown
  // DOCUPAG.VALORDOCTO, VALORDESC and JUROSMULTA shown, from which the window
  // gave the open amount; each one given must still be so when the payment is
  // written (the window gives all three).
  std::optional<double> ValorDoctoVisto;
  std::optional<double> ValorDescVisto;
  std::optional<double> JurosMultaVisto;

  QString CodOper;           // operation type (CDOPERC, TPOPERACAO "6")
  QDate DtPagamento;
  double ValorPago = 0;      // amount paid now, interest and fine included
  double ValorDesc = 0;      // discount given now
  double JurosMulta = 0;     // interest and fine paid now
  QString CodFormaPgto;      // payment method (FORPGTO)
  QString CodBanco;          // bank, agency and account paid from (empty when not used)
  QString CodAgen;
  QString Conta;
  QString NumDocPgto;        // document / cheque number
  QDate DtEntradaCheque;     // entry date of a pre-dated cheque
  QString ContaCxa;          // cash account; empty: the payable's own
  QString Observacao;

  // The switches of the operation's "ask" integrations (CDOPERC value "3"):
  // ticked or not. Values "2" always post, "1" never.
  bool IntegracaoBancaria = false;
  bool IntegracaoCaixa = false;
  bool IntegracaoPreDatados = false;

  // The cash-account split of the payment (empty: one cash movement).
  QList<TRateioCaixaLiquidacao> RateioCaixa;
};

// A refusal: the message is the one shown to the user; nothing was written.
class ELiquidacaoIndividual : public EErro {
public:
  using EErro::EErro;
};

// The parameters (PARAPAG, PARACAD), the operation types, payment methods,
// suppliers' names, bank accounts' branches, accounting rules and the start
// of the branch's cash balance are read by the first liquidation that needs
// them and kept for the object's life: the window makes one per payment, a
// caller paying a run of payables keeps one for the run.
class TLiquidacaoIndividualBO {
public:
  explicit TLiquidacaoIndividualBO(TConexaoBanco* conexao);
  // The calling window's payables data module: the accounting integration
  // reads the supplier's per-branch complement from it (none: reads it itself).
  void setModuloPagar(TDmPag* modulo) { m_moduloPagar = modulo; }
  ~TLiquidacaoIndividualBO();

  // The logged user and the session's movement date (defaults: UsuarioAtual
  // and DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  // How long to wait before running a deadlocked transaction again (default:
  // 100 ms plus a random 0 to 499 ms).
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

  // Pays the payable; returns the liquidation's movement number (NUMORD).
  // Raises ELiquidacaoIndividual with the user's message on a refusal, and
  // the error itself (EErro) on a failure of the writing; the database is
  // then as before either way.
  QString FLiquidar(const TLiquidacaoIndividual& liq);

  // Whether the last liquidation posted its accounting (false when the
  // operation type asked for it and a rule line could not be posted: the
  // liquidation was stored without accounting rows).
  bool contabilizou() const { return m_contabilizou; }
  // Attempts the last liquidation took (more than one after a deadlock).
  int tentativas() const { return m_tentativas; }

  // SITUACAO of a payable after a payment, from its new totals: partly
  // liquidated ("3") while what was paid, less interest and fine, is below
  // the value less discount; liquidated ("2") otherwise.
  static bool FFicaEmAberto(double valorDocto, double valorDesc, double valorPago, double jurosMulta);
  // TIPOMOV of the liquidation movement, from the payable's new totals:
  // partial ("5") while the whole amount paid, interest included, is below
  // the value less discount; full ("4") otherwise.
  static QString FTipoMovimento(double valorDocto, double valorDesc, double valorPago);
  // The most that may be paid now on a payable of these totals (DOCUPAG as it
  // stands before the payment): its open amount less the discount given now
  // plus the interest and fine paid now, each value rounded to two decimals.
  static double FLimitePago(double valorDocto, double valorDesc, double valorPago, double jurosMulta,
                            double descontoAgora, double jurosAgora);
  // The refusal of the amounts of a payment on a payable of these totals
  // (empty when they pass): a discount above the open amount, or an amount
  // paid above FLimitePago.
  static QString FRecusaValores(double valorDocto, double valorDesc, double valorPago, double jurosMulta,
                                const TLiquidacaoIndividual& liq);

private:
  TDmPag* m_moduloPagar = nullptr;
  struct TContexto;
  struct TLidos;
  void leParametros(TContexto& ctx, const TLiquidacaoIndividual& liq);
  QString grava(TContexto& ctx, const TLiquidacaoIndividual& liq, const QString& numOrd);
  void lancamentos(TContexto& ctx, const TLiquidacaoIndividual& liq);
  void mvInteg(const QString& tabela, const QString& chave, const QString& acao, const QString& sqlOrigem,
               const std::function<void(TConsulta&)>& vincula);
  void movLog(const TContexto& ctx, const QString& tabela, const QString& chave);
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  std::function<void()> m_espera;
  std::unique_ptr<TLidos> m_lidos;
  bool m_contabilizou = true;
  int m_tentativas = 0;
};
