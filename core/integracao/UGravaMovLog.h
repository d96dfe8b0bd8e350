#pragma once
// The audit rows (MOVLOG) that the classic windows write right after a
// business action, with their own table of action letters: I Inclusão,
// E Exclusão, A Alteração, D Desativou, L Liquidação, P Protesto,
// R Prorrogação, F Transferência, S Estorno, C Liberacao, X Erro na Gravação,
// and for the SQL form only T Tomou ciência and M Marcou parâmetro. Any other
// letter writes an empty action.
#include <QString>

class TConexaoBanco;
class TConsulta;

// The text of an action letter; `formaSql` admits T and M.
QString FTextoAcaoMovLog(const QString& letra, bool formaSql);

// Inserts the row on DbOrvalis (or the connection given), inside whatever
// transaction it has: DATA the server's timestamp, HORA the workstation's
// time, USUARIO UsuarioAtual, SISTEMA SistemaAtual. It does not look at
// PARACAD.USARLOG: the callers do.
void PGravaMovLog(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                  TConexaoBanco* conexao = nullptr);
// The same on behalf of a user and module code given by the caller (a
// business object writing for a request), not the logged session's.
void PGravaMovLog(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                  const QString& usuario, const QString& sistema, TConexaoBanco* conexao);
// Only when PARACAD.USARLOG is "S": replaces the SQL of the caller's query
// with the insert and runs it (DATA and HORA from the workstation). The query
// holds the insert afterwards. True when a row was written.
bool PGravaMovLogSql(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                     TConsulta& consulta);
