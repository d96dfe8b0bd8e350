#pragma once
// The password check of the supervisor authorisation dialogs: the user is
// read from CADUSUA and must exist, be active, type his password and, where
// the dialog asks for one, be a manager (CADUSUA.GERENTE "S"). The three
// dialogs differ in their query, the order of the tests, their messages and
// which boxes they clear. A user recognised by fingerprint goes through the
// same check. The manager test never depends on the program that runs.
#include "core/mensagens/UMessageUtil.h"
#include <QString>

class TConexaoBanco;

enum class TRegraSupervisor {
  Alcada,    // "Senha Alçada" (TFSenhaAlcada): manager always
  Liberacao, // "Senha Alçada" (TFSenhaLiberacao): manager only when asked
  LParam     // "Senha de Alçada" (TFSenhaLParam): manager always
};

struct TValidacaoSupervisor {
  bool valido = false;
  QString mensagem; // the refusal's box; empty when valid
  TTipoMensagem tipo = TTipoMensagem::Informacao;
  bool limpaUsuario = false;
  bool limpaSenha = false;
  bool focoSenha = false; // the focus goes back to the password box (else the user box)
};

// Runs the dialog's query for the user; database errors reach the caller.
TValidacaoSupervisor FValidaSupervisor(TRegraSupervisor regra, TConexaoBanco* conexao, const QString& usuario,
                                       const QString& senha, bool somenteGerente = true);
