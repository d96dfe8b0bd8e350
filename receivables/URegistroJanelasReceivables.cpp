#include "receivables/URegistroJanelasReceivables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "receivables/boletos/URetornoServicoBoleto.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "receivables/liquidation/UFLiqInd.h"

void PRegistraJanelasReceivables()
{
  // "Liquidação Simples": no menu; the customer history opens it for the
  // receivable chosen there.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFLiqInd::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFLiqInd(pai); });
  // The return window's service paths (bank 0097 and the other integrated banks).
  PRegistraServicosBoleto();
  // "Processa Arquivo de Retorno": no menu of this program opens it.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFProcRet::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFProcRet(pai); });
}
