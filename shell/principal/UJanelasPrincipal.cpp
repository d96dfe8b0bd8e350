#include "shell/principal/UJanelasPrincipal.h"
#include "core/controles/UCatalogoJanelas.h"
#include "schema/UFrmAtualizaBD.h"
#include "core/bd/UConexoesPrograma.h"
#include "shell/usuarios/UCadUsuarios.h"
#include <QMainWindow>
#include <QMenuBar>

void PRegistraJanelasPrincipal()
{
  TCatalogoJanelas::registrar(QString::fromLatin1(TFrmAtualizaBD::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    if (TFrmAtualizaBD::FrmAtualizaBD) return TFrmAtualizaBD::FrmAtualizaBD;
    return new TFrmAtualizaBD(pai);
  });
  TCatalogoJanelas::registrar(QString::fromLatin1(TCadUsuarios::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    // The rights grid lists the options of the main window's menu bar.
    const QObject* menu = nullptr;
    for (QWidget* w = pai; w && !menu; w = w->parentWidget())
      if (auto* principal = qobject_cast<QMainWindow*>(w)) menu = principal->menuBar();
    auto* janela = new TCadUsuarios(TConexoesPrograma::get()->CnOrvalis(), menu, pai);
    // Closed by its "Sair", it goes with its frame, as the other windows of the menu do.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    return janela;
  });
}
