#pragma once
// The procedure that re-chains the balances of the stock movements of a
// storage location (PREPROCESSAMOVESTOQUELOCAL), installed again at the end
// of every update of a database that keeps stock per location, and by the
// step that first brought it. Its text is the one the general parameters
// install (params/UConfiguraEstoqueLocal). A movement without a location,
// configured or default, leaves the location balances alone, so the
// movement's own write never fails for it.
class TUtilsAtualizaBD;
class QString;

// Creates or alters the procedure; a failure is reported (twice: by the
// statement and here) and not passed on.
void PAtualizaProcEstoqueLocal(TUtilsAtualizaBD& motor);
// The every-run form: only when PARATLM.CONTESTOQUELOCAL is above 0.
void PAtualizaProcEstoqueLocalSeUsado(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
