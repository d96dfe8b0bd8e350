#pragma once
// The addresses of the maker's support pages and services that the suite's
// programs read from the database, rewritten at the end of every update run
// (before the update lock is released): what a user or an older version
// stored there is replaced. Hosts come from the installation settings.
#include <QString>

class TUtilsAtualizaBD;

// A failure rolls back what is still open and ends the routine quietly (the
// failing statement has reported itself); the run goes on.
void PAtualizaLinksServicos(TUtilsAtualizaBD& motor, const QString& nome = {}, bool grava = false);
