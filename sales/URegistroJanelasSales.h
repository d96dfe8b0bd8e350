#pragma once
// Puts the windows of the sales folder in the window catalogue.
void PRegistraJanelasSales();
