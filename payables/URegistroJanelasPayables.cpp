#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/entry/UMovEntPag.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/liquidation/UFLiqLotePag.h"
#include "registers/master/UFrmCadastro.h"

void PRegistraJanelasPayables()
{
  // Movimentos > Entrada de Documentos > Simples.
  TCatalogoJanelas::registrar(QStringLiteral("MovEntPag"), [](QWidget* pai) { return FJanelaUnica<TMovEntPag>(pai); });
  // Movimentos > Liquidação > Individual.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqIndiv"), [](QWidget* pai) { return FJanelaUnica<TFLiqIndiv>(pai); });
  // Movimentos > Liquidação > Em Lote.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqLotePag"), [](QWidget* pai) { return FJanelaUnica<TFLiqLotePag>(pai); });
}
