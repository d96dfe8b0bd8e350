#include "optics/URegistroJanelasOptics.h"
#include "core/controles/UCatalogoJanelas.h"
#include "optics/receitas/UFormReceitas.h"

void PRegistraJanelasOptics()
{
  // The customer register's "Recei&tas": a new window each time, shown
  // modally by PConsultaReceitasCliente and freed by the caller.
  TCatalogoJanelas::registrar(QStringLiteral("FormReceitas"), [](QWidget* pai) { return new TFormReceitas(pai); });
}
