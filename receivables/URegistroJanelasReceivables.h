#pragma once
// Registers in the window catalogue the receivables windows that other
// windows open ("FLiqInd": the customer history's "Efetuar Liquidação").
// The program calls it once at start-up.
void PRegistraJanelasReceivables();
