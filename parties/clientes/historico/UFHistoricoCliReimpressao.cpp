// Reprint and e-mail resend of the fiscal documents behind a receivable or
// an invoice of the history.
#include "parties/clientes/historico/UFHistoricoCli.h"

#include <QAction>

void TFHistoricoCli::PAjustaItensFiscais()
{
  for (QAction* item : {ReImprimirDanfe1, ReImprimirDanfeNFSe, ReenviarEmail1})
    if (item) item->setVisible(false);
}
void TFHistoricoCli::ReImprimirDanfe1Click() {}
void TFHistoricoCli::ReImprimirDanfeNFSeClick() {}
void TFHistoricoCli::ReenviarEmail1Click() {}
