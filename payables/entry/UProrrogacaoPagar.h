#pragma once
// Extending an open payable: a new due date and a new open value not below
// the current one. The payable's value is raised by the difference and its
// due date moved, and the extension is recorded as a payable movement "6"
// carrying the difference, in ONE transaction. The payable is changed only
// while it is as the window showed it (situation, value, paid amount,
// discount and due date): one changed, paid or deleted by another user
// meanwhile is refused and nothing is written. Only open ("1"), partly
// liquidated ("3") and protested ("5") payables are extended.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QString>

class TConexaoBanco;

struct TProrrogacaoPagar {
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
  QString CodFornec;
  // The payable as the window showed it.
  QString SituacaoVista;
  double ValorDoctoVisto = 0;
  double ValorPagoVisto = 0;
  double ValorDescVisto = 0;
  QDate VencimentoVisto;
  // The extension.
  QDate NovoVencimento;
  double NovoValor = 0;   // the new open value
};

class EProrrogacaoPagar : public EErro {
public:
  using EErro::EErro;
};

class TProrrogacaoPagarBO {
public:
  explicit TProrrogacaoPagarBO(TConexaoBanco* conexao);
  // The session's movement date (default: DataMovAtual).
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }

  // Writes the extension; returns the movement number. Raises
  // EProrrogacaoPagar with the user's message; nothing is then written.
  QString FProrrogar(const TProrrogacaoPagar& p);

  // Whether a payable in that situation may be extended, and the refusal when not.
  static bool FSituacaoProrrogavel(const QString& situacao);
  static QString FMsgSituacao(const QString& situacao);
  static QString FMsgAlterado();
  static QString FMsgExcluido();

private:
  QDate dataMovimento() const;
  TConexaoBanco* m_conexao;
  QDate m_dataMovimento;
};
