#pragma once
// Registers in the window catalogue the utilities of the main menu: the
// calendar ("FCalendario"), the agenda's calendar ("FCalendAgenda") and the
// audit-log query ("FCoLog"). The program calls it once at start-up.
void PRegistraJanelasUtilitarios();
