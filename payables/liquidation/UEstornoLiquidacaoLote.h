#pragma once
// Reversal of a batch liquidation: every payable paid under one liquidation
// number (MOVIPAG.ORDEMLIQPAGAR) gets its amounts and situation back and a
// reversal movement "8"; the bank movements, issued and pre-dated cheques,
// the cash movement (or, when its cash day is closed, a counter-entry to the
// cash parameters' reversal account), the accounting rows, the link rows
// (LIQLOTEPAGARPORTIPO, or LIQLOTEPAGAR of older batches) and the supplier
// credit uses of the number are removed, with their audit (MOVLOG) and
// integration (MVINTEG) rows. One liquidation number is ONE transaction on
// the given connection: every refusal is checked before anything is written,
// and any failure rolls all of it back.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TConsulta;

// A refusal or a failure of a reversal: the message is the one shown to the
// user; nothing of that liquidation was written.
class EEstornoLiquidacaoLote : public EErro {
public:
  using EErro::EErro;
};

// The refusals of the cash book (its day closed, no reversal account, no
// cash period for the branch): the window keeps its list and marks.
class EEstornoLoteCaixa : public EEstornoLiquidacaoLote {
public:
  using EEstornoLiquidacaoLote::EEstornoLiquidacaoLote;
};

// What the reversal of one liquidation number did.
struct TResultadoEstornoLote {
  bool Encontrada = false;      // false: nothing of the number was left (already reversed)
  int MovimentosEstornados = 0; // MOVIPAG rows marked reversed (each got its "8")
  bool ContraPartidaCaixa = false; // the cash day was closed: a counter-entry was posted
  QString NumOrdContraPartida;  // its MOVIMEN number
};

class TEstornoLiquidacaoLoteBO {
public:
  explicit TEstornoLiquidacaoLoteBO(TConexaoBanco* conexao);
  ~TEstornoLiquidacaoLoteBO();

  // The logged user, the logged branch and the working date (defaults:
  // UsuarioAtual, EmpresaAtual and DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setEmpresa(const QString& empresa) { m_empresa = empresa; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  // How long to wait before running a transaction held by another one again
  // (default: 100 ms plus a random 0 to 499 ms).
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

  // Reverses liquidation number `numLiquidacao` of the logged branch in one
  // transaction. Raises EEstornoLiquidacaoLote with the user's message on a
  // refusal or a failure (the database is then as before). A number of which
  // nothing is left returns Encontrada false and writes nothing.
  TResultadoEstornoLote FEstornar(const QString& numLiquidacao);
  // The same, refused when a movement the user was shown under the number
  // (MOVIPAG NUMORD; the search may show one supplier's part) is no longer
  // among those to reverse. Every movement of the number is reversed.
  TResultadoEstornoLote FEstornar(const QString& numLiquidacao, const QStringList& movimentosVistos);

  // Attempts the last reversal took (more than one when another transaction
  // held one of its rows).
  int tentativas() const { return m_tentativas; }

private:
  struct TContexto;
  struct TMovimentoLote;
  struct TBancoLote;
  TResultadoEstornoLote estorna(TContexto& ctx);
  void verificaCaixa(TContexto& ctx);
  void verificaCheques(TContexto& ctx);
  void verificaBanco(TContexto& ctx);
  void leMovimentos(TContexto& ctx);
  void excluiBancos(const TContexto& ctx);
  void estornaCaixa(const TContexto& ctx, TResultadoEstornoLote& r);
  void estornaMovimento(const TContexto& ctx, const TMovimentoLote& m);
  void excluiChequesVinculados(const TContexto& ctx);
  void excluiVinculos(const TContexto& ctx);
  void excluiCreditos(const TContexto& ctx);
  void movLog(const TContexto& ctx, const QString& tabela, const QString& chave);
  void mvInteg(const TContexto& ctx, const QString& tabela, const QString& chave, const QString& acao,
               const QString& sqlOrigem, const std::function<void(TConsulta&)>& vincula);
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QString m_empresa;
  QDate m_dataMovimento;
  std::function<void()> m_espera;
  int m_tentativas = 0;
};
