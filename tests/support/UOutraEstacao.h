#pragma once
// Two workstations at once, without timing: the test holds "the other
// workstation" in an open transaction on a second attachment, runs its own
// statement on the shared connection and, from a thread, commits the other
// one as soon as the database shows this one waiting on a statement that
// contains `trecho` (MON$STATEMENTS seen through a third attachment).
#include <QString>
#include <atomic>

class TConexaoBanco;

namespace teste {

// A further attachment to the test database (a workstation of its own), not
// yet connected; the caller owns it.
TConexaoBanco* outraConexao(const QString& caminho, const QString& nome);

// Gives up after about ten seconds without seeing the wait (`viu` stays
// false) and commits the other workstation all the same.
void confirmaQuandoEsperar(const QString& caminho, const QString& trecho, TConexaoBanco* outra, std::atomic<bool>& viu);

// Waits until an attachment other than its own monitor waits on a statement
// that contains `trecho` (the same sight as above); false after about ten
// seconds without seeing it.
bool aguardaEspera(const QString& caminho, const QString& trecho);

// The same sight, further along: the statement's transaction is waiting on a
// row that another transaction holds (the wait is in its record counters),
// not merely running; false after about ten seconds without seeing it.
bool aguardaEsperaPorLinha(const QString& caminho, const QString& trecho);

} // namespace teste
