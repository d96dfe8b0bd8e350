#include "purchasing/URegistroJanelasCompras.h"
#include "core/controles/UCatalogoJanelas.h"
#include "purchasing/janelas/UCdLocMat.h"
#include "purchasing/janelas/UEtqMat.h"
#include "purchasing/janelas/ULisMat.h"

void PRegistraJanelasCompras()
{
  TCatalogoJanelas::registrar(QStringLiteral("CdLocMat"), [](QWidget* pai) { return FJanelaUnica<TCdLocMat>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("LisMat"), [](QWidget* pai) { return FJanelaUnica<TLisMat>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("EtqMat"), [](QWidget* pai) { return FJanelaUnica<TEtqMat>(pai); });
}
