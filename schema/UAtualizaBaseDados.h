#pragma once
// The older half of a database update: the older list of named steps, run
// before the newer one with the same step protocol (gated by SCRIPTS,
// progress and error rows through the callbacks).
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados : public TUtilsAtualizaBD {
public:
  TAtualizaBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro, bool integracaoOffline);

  // Runs the list in order. When a failure escapes a step, the connection's
  // transaction is rolled back, "Erro na atualização do banco de dados." is
  // reported with the cause, and no further step runs.
  void PExecutaAtualizacaoAnterior();

  TRegistroPassosAnteriores& passos() { return m_passos; }

private:
  TRegistroPassosAnteriores m_passos;
};

// Closes the main window's connections, runs the older list on the given
// connection and frees its engine.
void PAtualizaBaseAnterior(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro);
