#pragma once
// Reversal of a liquidation of payables paid with received post-dated
// cheques (TLiquidacaoChequesBO), found by its liquidation number and
// supplier. In ONE transaction on the given connection it gives each payable
// back what the liquidation paid (SITUACAO "3" while something stays paid,
// "1" otherwise), marks each liquidation movement reversed and appends its
// reversal movement "8", removes the accounting rows of each movement (by its
// NUMORD, whatever branch they were written in), the bank movement of the
// second payment form (by its cheque and date; refused when reconciled) and
// its company cheque while it was not printed (refused once printed), the
// cash rows of the liquidation (by their origin text "000000042-LP", in any
// branch; a row dated in a closed cash period stays and gets a credit entry
// to the cash parameters' reversal account instead), returns the cheques to
// the portfolio (PRETERC LANCADO "N"), records them as reversed cheques
// (LIQPAGARCHPREESTORNO) and deletes the liquidation's cheque rows
// (LIQPAGARCHPRE), with the audit (MOVLOG) and integration (MVINTEG) rows.
//
// Everything that can refuse is read (and locked) before the first write;
// any refusal or failure leaves the database as it was. Two workstations
// reversing one liquidation: exactly one wins, the other is told the
// liquidation is no longer there.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

// A document the user was shown under the liquidation.
struct TDocumentoEstornoCheque {
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
};

struct TDadosEstornoLiqCheque {
  int Numero = 0;        // ORDEMLIQPAGAR
  QString CodFornec;     // the liquidation's supplier
  // The documents the search showed; when given, the reversal is refused if
  // the liquidation's movements are no longer exactly these.
  QList<TDocumentoEstornoCheque> DocumentosVistos;
  // Logged branch, user and session movement date; empty/invalid: the session's.
  QString CodEmpresa;
  QString Usuario;
  QDate DataMovimento;
};

struct TResultadoEstornoLiqCheque {
  int MovimentosEstornados = 0;   // MOVIPAG rows marked reversed (each got its "8")
  int ChequesDevolvidos = 0;      // PRETERC rows returned to the portfolio
  int CaixasExcluidos = 0;        // cash rows deleted
  QStringList ContraPartidasCaixa; // MOVIMEN numbers of the credit entries of closed days
};

// A refusal (nothing written, the message is the user's) or a failure
// (rolled back; shown after "Ocorreu um erro durante o estorno da liquidação:").
class EEstornoLiqCheque : public EErro {
public:
  explicit EEstornoLiqCheque(QString mensagem, bool recusa = false) : EErro(std::move(mensagem)), m_recusa(recusa) {}
  bool recusa() const noexcept { return m_recusa; }
  QString mensagemUsuario() const;

private:
  bool m_recusa;
};

class TEstornoLiquidacaoChequesBO {
public:
  explicit TEstornoLiquidacaoChequesBO(TConexaoBanco* conexao);
  ~TEstornoLiquidacaoChequesBO();

  static QString FMensagemConfirmacao() { return QStringLiteral("Confirma estorno?"); }
  static QString FMensagemConcluida() { return QStringLiteral("Operação concluída."); }
  static QString FMensagemConciliado()
  {
    return QStringLiteral("Não é possível estornar um movimento bancário já conciliado.");
  }
  // The refusal of a liquidation made in another branch.
  static QString FMensagemFilial(const QString& empresa);
  static QString FMensagemCaixaFechado();
  // The branch the liquidation's movements were written in (empty when the
  // number and supplier have no movement left).
  static QString FEmpresaDaLiquidacao(TConexaoBanco* conexao, int numero, const QString& codFornec);

  // The run. Raises EEstornoLiqCheque with the database as before.
  TResultadoEstornoLiqCheque FEstornar(const TDadosEstornoLiqCheque& dados);

  int tentativas() const { return m_tentativas; }
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

private:
  struct TContexto;
  void le(TContexto& ctx);
  void grava(TContexto& ctx, TResultadoEstornoLiqCheque& r);

  TConexaoBanco* m_conexao;
  int m_tentativas = 0;
  std::function<void()> m_espera;
};

// One reversed cheque offered again to a new liquidation.
struct TChequeEstornado {
  QString CodEmpresa, CodBanco, CodAgen, Conta, NumCheque;
  QDate DtEmissao, DtEntrada;
  double Valor = 0;
  QString Historico;
};

struct TImportacaoChequesEstornados {
  QList<TChequeEstornado> Usaveis; // still in the portfolio: to add to the cheque grid
  QStringList Avisos;              // one warning per cheque that can no longer be used
  bool Encontrada = false;         // the number has reversed cheques recorded
};

// The cheques recorded for a reversed liquidation: those still usable (not
// written off, not returned, not in custody) and a warning for each other one
// (also for a cheque no longer in the portfolio at all).
TImportacaoChequesEstornados FChequesEstornados(TConexaoBanco* conexao, int numero);
