// "Fotos", "Empréstimo", "Cartão/Convênio", "O.S's", "Depósitos bancários"
// and "Dinheiro".
#include "parties/clientes/historico/UFHistoricoCli.h"

void TFHistoricoCli::PCriaAbasDiversas() {}
void TFHistoricoCli::PMostraFotos() {}
void TFHistoricoCli::PMontaEmprestimos() {}
void TFHistoricoCli::PMontaCartaoConvenio() {}
void TFHistoricoCli::PMontaOrdensServico() {}
void TFHistoricoCli::PMontaDepositos() {}
void TFHistoricoCli::PMontaDinheiro() {}
