#pragma once
// The audit trail: one MOVLOG row per business action, written on the shared
// connection inside whatever transaction it has (so it is committed or rolled
// back with the caller's work).
#include <QString>

class TConexaoBanco;

class TLogBO {
public:
  // Action codes and the word each writes into ACAO.
  enum TAcaoLog {
    alInclusao, alExclusao, alAlteracao, alDesativou, alLiquidacao, alProtesto, alProrrogacao, alTransferencia,
    alEstorno, alLiberacao, alRecusa, alReimpressao, alAcessoRemoto, alErro, alConferenciaCega
  };

  static TLogBO* getInstancia();
  static TLogBO* get() { return getInstancia(); }

  // The word of an action code; empty for a code outside the table.
  static QString FAcao(int acao);

  // Writes one row: the table in upper case, the key, the action's word, the
  // logged user, the server's date and time, the workstation's time, the
  // module and the note. Returns true. On the connection given (inside its
  // transaction) when there is one.
  bool registrarLog(const QString& tabela, const QString& chave, int acao, const QString& observacao = {},
                    TConexaoBanco* conexao = nullptr);
  // Whether a row matches the condition (SQL without WHERE); false for an empty condition.
  bool existeLog(const QString& condicao);
};
