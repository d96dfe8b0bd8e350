// "Vencimentos" (the open receivables with interest and fine), "Movimentos"
// (the receivables' movements) and "Observação".
#include "parties/clientes/historico/UFHistoricoCli.h"

void TFHistoricoCli::PCriaAbasVencimentos() {}
void TFHistoricoCli::PMontaVencimentos() {}
void TFHistoricoCli::PMontaMovimentos() {}
void TFHistoricoCli::PMostraAnotacoesDocumento(const QString&, const QString&, const QString&, const QString&) {}
bool TFHistoricoCli::PMontaSQLMovimentosDocumento(const QString&, const QString&, int, const QString&, const QString&,
                                                  const QString&)
{
  return false;
}
bool TFHistoricoCli::PMontaSQLVencimentos(const QString&, const QString&) { return false; }
