#pragma once
// Registers in the window catalogue the windows of other libraries that the
// main menu opens and that have no registration of their own: the database
// update window (rights key "FAtualBD") and the users register ("CadUsuarios").
// The program calls it once at start-up.
void PRegistraJanelasPrincipal();
