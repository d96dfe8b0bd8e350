#pragma once
// The reversal of one individual liquidation of a payable (a MOVIPAG "4" full
// or "5" partial movement outside any batch): the movement is marked reversed
// (ESTORNADO "S") and followed by a reversal movement "8"; the payable gets
// back the amounts the movement paid and its situation ("3" while something
// is still paid, "1" otherwise); what the liquidation carried into the other
// books is removed: its cash movements with their split rows (the branch's
// cash period must still hold the liquidation's own date, else the reversal
// is refused), its pre-dated cheque, its issued cheque, its bank movements
// and its accounting (LANCCTB, queued CONTABILIZACAOFUTURA), each with its
// audit (MOVLOG) and integration (MVINTEG) rows. Everything is written in ONE transaction on the given
// connection: any failure rolls all of it back.
//
// What belongs to the liquidation is found by its own movement numbers: its
// NUMORD, and for a cash split the numbers of its split rows, which the
// liquidation drew after its own and before the document's next liquidation.
//
// What the user saw is checked inside the transaction: the movement is marked
// only while it is not yet reversed and the payable updated only while its
// situation is the one shown, so two workstations reversing one movement:
// exactly one wins, the other gets "Documento já foi estornado.". A row held
// by another transaction runs the reversal again, up to three attempts.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QString>
#include <functional>

class TConexaoBanco;
class TConsulta;

// The movement chosen in the list.
struct TEstornoLiquidacao {
  QString CodEmpresa;    // the logged branch
  QString TipoDocto;
  QString CodDocto;
  QString CodFornec;
  QString NumOrd;        // the liquidation movement's number
  QString TipoMov;       // "4" or "5"
  QString SituacaoVista; // DOCUPAG.SITUACAO shown with the movement
};

// A refusal before anything was written (the movement reversed meanwhile, a
// cross-settlement, the cash book closed...): the message is the user's.
class EEstornoRecusado : public EErro {
public:
  using EErro::EErro;
};

// The reversal failed inside its transaction (a written-off or printed
// cheque, a reconciled bank movement, a database error): everything was
// rolled back; the message is the cause.
class EEstornoLiquidacao : public EErro {
public:
  using EErro::EErro;
};

class TEstornoLiquidacaoBO {
public:
  explicit TEstornoLiquidacaoBO(TConexaoBanco* conexao);
  ~TEstornoLiquidacaoBO();

  // The logged user and the working date (defaults: UsuarioAtual and DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  // How long to wait before running a held transaction again (default: 100 ms
  // plus a random 0 to 499 ms).
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

  // Reverses the movement; returns the reversal movement's number. Raises
  // EEstornoRecusado or EEstornoLiquidacao (the database is then as before).
  QString FEstornar(const TEstornoLiquidacao& estorno);

  // The refusal of a movement that took part in a cross-settlement (empty
  // when it took none).
  static QString FVerificaCruzamento(TConexaoBanco* conexao, const TEstornoLiquidacao& estorno);

  // Attempts the last reversal took (more than one when a row was held).
  int tentativas() const { return m_tentativas; }

private:
  struct TContexto;
  QString grava(TContexto& ctx, const TEstornoLiquidacao& e, const QString& numEstorno);
  void leMovimento(TContexto& ctx, const TEstornoLiquidacao& e);
  void verificaCaixa(TContexto& ctx);
  void verificaChequesEBanco(TContexto& ctx);
  void estornaCaixa(const TContexto& ctx, const TEstornoLiquidacao& e);
  void excluiChequesEBanco(TContexto& ctx);
  void mvInteg(const QString& tabela, const QString& chave, const QString& acao, const QString& sqlOrigem,
               const std::function<void(TConsulta&)>& vincula);
  void movLog(const TContexto& ctx, const QString& tabela, const QString& chave);
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  std::function<void()> m_espera;
  int m_tentativas = 0;
};
