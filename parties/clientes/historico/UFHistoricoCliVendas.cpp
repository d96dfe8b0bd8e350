// "Vendas" (sold items), "Orçamentos" (quotations and their items) and
// "NF's" (issued invoices and their items).
#include "parties/clientes/historico/UFHistoricoCli.h"

void TFHistoricoCli::PCriaAbasVendas() {}
void TFHistoricoCli::PAtivaAbaVendas() {}
void TFHistoricoCli::PAtivaAbaOrcamentos() {}
void TFHistoricoCli::PAtivaAbaNotasFiscais() {}
void TFHistoricoCli::PMontaVendas() {}
void TFHistoricoCli::PMontaOrcamentos() {}
void TFHistoricoCli::PMontaNotasFiscais() {}
QString TFHistoricoCli::FAnotacoesNotaCorrente() const { return {}; }
bool TFHistoricoCli::FExisteNotaCorrente() const { return false; }
