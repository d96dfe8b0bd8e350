// The older list of update steps, in list order. Each built step is
// registered here with one line (moment Passos, its entry number, its name,
// record flag true, its routine). Steps that are not built yet are absent.
#include "schema/steps/URegistroPassos.h"

void PRegistraPassosAnteriores(TRegistroPassosAnteriores& r)
{
  (void)r;
}
