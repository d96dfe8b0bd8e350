#pragma once
// Whether a CREATE OR ALTER PROCEDURE / TRIGGER statement would write what
// the database already holds, so that an update run on a database already in
// step leaves procedures and triggers alone instead of recompiling them (and
// committing DDL) every time.
//
// Equal means: for a trigger, the same table, kind, position, active flag
// and source; for a procedure, the same input and output parameters (name,
// order and type) and source; and the stored code valid. Sources compare
// with line ends unified and trailing blanks dropped. Anything the reader
// does not understand (quoted names, domains or types it does not know,
// another trigger syntax) is taken as different: the statement runs.
#include <QString>

class TConexaoBanco;

bool FObjetoJaGravado(TConexaoBanco* conexao, const QString& sql);

// The same for an exception: whether it exists with this very message.
bool FExcecaoJaGravada(TConexaoBanco* conexao, const QString& excecao, const QString& mensagem);
