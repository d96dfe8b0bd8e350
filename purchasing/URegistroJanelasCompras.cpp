/*
 * Fills the window catalogue with one opening function per key, so that a window is created when
 * its key is opened and not at registration.
 */
#include "purchasing/URegistroJanelasCompras.h"
#include "core/controles/UCatalogoJanelas.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "purchasing/janelas/UCdLocMat.h"
#include "purchasing/janelas/UEtqMat.h"
#include "purchasing/janelas/ULisMat.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFCompDadosNF.h"
#include "purchasing/entry/UFChaveNFeVinculadaCTe.h"
#include "purchasing/entry/UFImportaCTe.h"

void PRegistraJanelasCompras()
{
  TCatalogoJanelas::registrar(QStringLiteral("CdLocMat"), [](QWidget* pai) { return FJanelaUnica<TCdLocMat>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("Materiais"), [](QWidget* pai) { return TMateriais::FJanela(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("LisMat"), [](QWidget* pai) { return FJanelaUnica<TLisMat>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("EtqMat"), [](QWidget* pai) { return FJanelaUnica<TEtqMat>(pai); });
  PRegistraComplementoNFEntMat();
  PRegistraChavesNFeVinculadasCTe();
  PRegistraImportaCTe();
  // The pointer from new is dropped and the global FEntMat returned, so this relies on the
  // constructor of TFEntMat setting it. While that window exists, it is handed out again instead
  // of a second one.
  TCatalogoJanelas::registrar(QStringLiteral("FEntMat"), [](QWidget* pai) -> QWidget* {
    if (!FEntMat) new TFEntMat(pai);
    return FEntMat.data();
  });
}
