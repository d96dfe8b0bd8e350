#include "sales/URegistroJanelasSales.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/master/UFrmCadastro.h"
#include "sales/metas/UFrmCadMetaVend.h"
#include "sales/pracas/UFCdPracTr.h"
#include "sales/vendedores/UFCdVende.h"

void PRegistraJanelasSales()
{
  // The salesperson register: the customer register's "Inclui Vendedor" buttons open it.
  TCatalogoJanelas::registrar(QStringLiteral("FCdVende"), [](QWidget* pai) { return FJanelaUnica<TFCdVende>(pai); });
  // Opened by the salesperson register: the work places and the monthly goals.
  TCatalogoJanelas::registrar(QStringLiteral("FCdPracTr"), [](QWidget* pai) { return FJanelaUnica<TFCdPracTr>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FrmCadMetaVend"),
                              [](QWidget* pai) { return FJanelaUnica<TFrmCadMetaVend>(pai); });
}
