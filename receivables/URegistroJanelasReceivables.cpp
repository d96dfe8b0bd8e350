#include "receivables/URegistroJanelasReceivables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "receivables/liquidation/UFLiqInd.h"

void PRegistraJanelasReceivables()
{
  // "Liquidação Simples": no menu; the customer history opens it for the
  // receivable chosen there.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFLiqInd::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFLiqInd(pai); });
}
