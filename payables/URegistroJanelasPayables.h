#pragma once
// Registers in the window catalogue the payables windows that the main menu
// opens. The program calls it once at start-up, before the menu is built.
void PRegistraJanelasPayables();
