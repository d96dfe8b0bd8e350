#pragma once
// Registers in the window catalogue the windows of suppliers and customers
// that the main menu opens, and connects the searches that open one another.
// The program calls it once at start-up, before the menu is built.
void PRegistraJanelasParties();
