#include "sales/URegistroJanelasSales.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/master/UFrmCadastro.h"
#include "sales/vendedores/UFCdVende.h"

void PRegistraJanelasSales()
{
  // The salesperson register: the customer register's "Inclui Vendedor" buttons open it.
  TCatalogoJanelas::registrar(QStringLiteral("FCdVende"), [](QWidget* pai) { return FJanelaUnica<TFCdVende>(pai); });
}
