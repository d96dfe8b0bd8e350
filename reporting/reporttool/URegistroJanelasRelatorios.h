#pragma once
// Registers in the window catalogue the windows of the user-defined reports
// that the main menu opens. The program calls it once at start-up.
void PRegistraJanelasRelatorios();
