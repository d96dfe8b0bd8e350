#pragma once
// The offline-integration queue: procedure PGRAVA_MVINTEGGERAL, which the
// _INC/_ALT/_EXC triggers of the integrated tables call, and the objects the
// general stock-movement procedures count on that no step of the older list
// makes. Both go into every new database and into the oldest shape a
// database is brought forward from, before the steps that call them.
#include <QString>

class TUtilsAtualizaBD;

// The full text (CREATE OR ALTER) of PGRAVA_MVINTEGGERAL: with PARATLM's
// INTEGGERAL at 0 (or none) each call takes the next G_ORDEMINTEG and queues
// the action, table and ten key values in MVINTEGGERAL (and the order in
// MVINTEGTEMP, where the database keeps that table).
QString FTextoProcGravaMvIntegGeral(bool comTemporaria);
// Writes the procedure (text as the database stands now); a failure is
// reported under "Falha ao atualizar Procedure PGRAVA_MVINTEGGERAL." and
// raised.
void PAtualizaProcGravaMvIntegGeral(TUtilsAtualizaBD& m);
// The exception ENAO_ACHOU_MVGERAL, and the queue's generator and procedure
// where MVINTEGGERAL and PARATLM.INTEGGERAL are there; each only when
// missing; reported and raised on failure.
void PCriaObjetosBaseMvGeral(TUtilsAtualizaBD& m);
