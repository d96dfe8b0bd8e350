/*
 * Asks the session and the application's top-level windows afresh on each call and caches nothing,
 * so the answers follow logins and window changes.
 */
#include "reporting/textprint/UAmbienteImpressao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

QString TAmbienteImpressao::codigoModulo()
{
  const QString codigo = TSessao::get()->getCodigoModulo();
  return codigo.isEmpty() ? QStringLiteral("PAG") : codigo;
}

QString TAmbienteImpressao::codEmpresaLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QStringLiteral("00");
}

QString TAmbienteImpressao::nomeComputador() { return TSessao::get()->getNomeComputador(); }

// The first main window whose MDI area has a current child wins; failing that, the active window
// is returned, which is null when no window of the application is active.
QWidget* TAmbienteImpressao::janelaAtiva()
{
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* principal = qobject_cast<QMainWindow*>(w);
    if (!principal) continue;
    // The current child stays known while a dialog of the report is the active window.
    if (auto* area = qobject_cast<QMdiArea*>(principal->centralWidget()))
      if (QMdiSubWindow* sub = area->currentSubWindow()) return sub->widget();
  }
  return QApplication::activeWindow();
}
