#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/entry/UMovEntPag.h"
#include "registers/master/UFrmCadastro.h"

void PRegistraJanelasPayables()
{
  // Movimentos > Entrada de Documentos > Simples.
  TCatalogoJanelas::registrar(QStringLiteral("MovEntPag"), [](QWidget* pai) { return FJanelaUnica<TMovEntPag>(pai); });
}
