#pragma once
// Registers in the window catalogue the purchasing windows the main menu
// opens standalone, each under the rights key of its menu item. The program
// calls it once at start-up, before the menu is built.
void PRegistraJanelasCompras();
