#pragma once
// Puts the windows of the optics folder in the window catalogue.
void PRegistraJanelasOptics();
