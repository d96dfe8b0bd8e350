// "Cheques" (received cheques), "Crédito" (customer credits) and "Trocas"
// (exchanges).
#include "parties/clientes/historico/UFHistoricoCli.h"

void TFHistoricoCli::PCriaAbasCheques() {}
void TFHistoricoCli::PAtivaAbaCheques() {}
void TFHistoricoCli::PMontaCheques() {}
