#include "shell/principal/UJanelasPrincipal.h"
#include "core/controles/UCatalogoJanelas.h"
#include "schema/UFrmAtualizaBD.h"

void PRegistraJanelasPrincipal()
{
  TCatalogoJanelas::registrar(QString::fromLatin1(TFrmAtualizaBD::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    if (TFrmAtualizaBD::FrmAtualizaBD) return TFrmAtualizaBD::FrmAtualizaBD;
    return new TFrmAtualizaBD(pai);
  });
}
