#pragma once
// The liquidation of one customer receivable, without any window: the paid
// and discount totals and the situation of the receivable (DOCUREC), its
// liquidation movement (MOVIREC "04" full, "05" partial), the closing row
// (ENCELIQ), the cash movements (MOVIMEN, the interest on its own account
// when PARAREC.CONTACXJUROSLIQ is set), the bank movements (MOVIBAN, with the
// card retention), the accounting (LANCCTB or CONTABILIZACAOFUTURA), the
// received cheque (PRETERC), the budget's user ("RL" documents, ORCCABE) and
// the audit (MOVLOG) and integration (MVINTEG) rows. All of it is written in
// ONE transaction on the connection given: any failure rolls all of it back.
//
// What the user saw is checked inside the transaction: the receivable is read
// there and must still be open ("1", "3" or "5") with the situation, value,
// discount and paid amount the window showed; its open amount is computed
// from that row (the payment may not exceed it; covering it settles the
// receivable in full); the update that writes the
// new totals is guarded by what was read, so of two workstations on one
// receivable exactly one commits. The received cheque is looked for and
// written in the same transaction (its key refuses a second one).
#include "core/base/UExcecao.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include <QDate>
#include <QString>
#include <functional>

class TConexaoBanco;

// What the window hands over.
struct TLiquidacaoReceber {
  // The receivable (CodEmpresa: the logged branch).
  QString CodEmpresa;
  QString CodCliente;
  QString TipoDocto;
  QString CodDocto;
  // As the window showed it.
  QString SituacaoVista;
  double ValorDoctoVisto = 0;
  double ValorDescVisto = 0;
  double ValorPagoVisto = 0;

  // The payment.
  QString CodOper;
  QDate DtPagamento;
  double JurosMulta = 0;      // J
  double ValorDesc = 0;       // D
  double ValorPago = 0;       // P, interest included
  double TxManutencao = 0;
  QString CodMoeda = QStringLiteral("01");
  QString CodForma;
  QString CodBanco, CodAgen, Conta;
  QString NumDocPgto;         // as typed
  QString ContaCxa;           // cash account, digits only

  // The integrations shown and ticked.
  bool Caixa = false;
  bool Bancos = false;
  bool PreDatados = false;

  // The received cheque (written when the operation integrates with
  // pre-dated cheques and all of bank, agency, account, number and entry
  // date are given).
  QString CodBancoPD, CodAgenPD, ContaPD, NumDocPD;
  QDate DtEntrada;
  QString SacadoPD, CpfPD;

  // The closing number the cost split editor took (0: a new one is drawn).
  int SequenciaEnceLiq = 0;
};

// A refusal or a failure: the message is the one shown to the user; nothing
// was written.
class ELiquidacaoReceber : public EErro {
public:
  using EErro::EErro;
};

struct TResultadoLiquidacaoReceber {
  QString NumOrd;        // the liquidation's movement number
  QString NumOrd2;       // the second number (interest cash row, retention), often empty
  int SequenciaEnceLiq = 0;
  bool Total = false;    // "2"/"04" when true, "3"/"05" otherwise
  bool Contabilizou = true; // false when the accounting was asked for and not written
};

class TLiquidacaoReceberBO {
public:
  explicit TLiquidacaoReceberBO(TConexaoBanco* conexao);

  // The logged user and the session's movement date (defaults: UsuarioAtual
  // and DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  // How long to wait before running again a liquidation that met the
  // receivable or the day's cash rows held by another workstation (default:
  // 100 ms plus a random 0 to 399 ms).
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }
  // Asked when an immediate accounting line lacks an account (none: the
  // line is given up with its warning).
  void setPerguntaContaManual(TPerguntaContaManual pergunta) { m_pergunta = std::move(pergunta); }
  // Attempts the last liquidation took (more than one after such a meeting).
  int tentativas() const { return m_tentativas; }

  // Settles the receivable. Raises ELiquidacaoReceber with the user's
  // message on a refusal or a failure (the database is then as before).
  TResultadoLiquidacaoReceber FLiquidar(const TLiquidacaoReceber& liq);

  // Full when round2(A − D + J) ≤ round2(P), each first rounded to 4 decimals
  // (A: the open amount, D: discount, J: interest and fine, P: paid).
  static bool FLiquidacaoTotal(double aberto, double desconto, double juros, double pago);
  // A card agreement's receivable settled in full while still open ("1")
  // posts the retention when PARAREC.TIPOLANRETENCAO is set.
  static bool FGeraRetencao(const QString& tipoVinculo, const QString& situacao, const QString& tipoLanRetencao,
                            bool total);
  // G_ENCELIQ after adding the increment (0 reads the current value).
  static int FSequenciaEnceLiq(TConexaoBanco* conexao, int incremento);
  // BANCOS.NOMEBANCO of the bank code (bound as a value); empty when none.
  static QString FNomeBanco(TConexaoBanco* conexao, const QString& codBanco);
  // The message of a receivable changed by another workstation.
  static QString FMsgAlterado(const QString& codDocto);
  static QString FMsgChequeCadastrado();

private:
  struct TContexto;
  void leParametros(TContexto& ctx, const TLiquidacaoReceber& liq);
  void grava(TContexto& ctx, const TLiquidacaoReceber& liq);
  void documento(TContexto& ctx, const TLiquidacaoReceber& liq);
  void caixa(TContexto& ctx, const TLiquidacaoReceber& liq);
  void bancos(TContexto& ctx, const TLiquidacaoReceber& liq);
  void movimento(TContexto& ctx, const TLiquidacaoReceber& liq);
  void cheque(TContexto& ctx, const TLiquidacaoReceber& liq);
  QString usuario() const;
  QDate dataMovimento() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  std::function<void()> m_espera;
  TPerguntaContaManual m_pergunta;
  int m_tentativas = 0;
};
