// "Histórico": purchase statistics, payment delays, protests, the cheque
// statistics and the credit-bureau flag.
#include "parties/clientes/historico/UFHistoricoCli.h"

void TFHistoricoCli::PCriaAbaHistorico() {}
void TFHistoricoCli::PMontaHistorico() {}
void TFHistoricoCli::PMontaSQLMaiorAtraso(const QString&, const QString&) {}
void TFHistoricoCli::PMontaSQLDocAtraso(const QString&, const QString&, int) {}
