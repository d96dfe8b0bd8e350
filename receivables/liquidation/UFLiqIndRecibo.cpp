// "Liquidação Simples": the receipts of the liquidation just posted.
#include "receivables/liquidation/UFLiqInd.h"

void TFLiqInd::PEmiteRecibos() {}
