/*
 * Computes a window's place from the sizes of the main window and its bars, then moves it there in
 * screen coordinates.
 */
#include "core/controles/UPosicaoJanela.h"
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

// Client area 1000 by 700, tool bar 1000 by 40, panel 20 high, window 400 by 300: left is 0 + 300
// = 300, top is 330 - 130 - 30 = 170.
QPoint FPontoSobJanelaPrincipal(const QMainWindow* principal, const QSize& propria)
{
  const auto medida = [principal](const char* nome) {
    const QWidget* w = principal->findChild<QWidget*>(QString::fromLatin1(nome));
    return w && !w->isHidden() ? w->size() : QSize(0, 0);
  };
  const QSize barra = medida("ToolBar1");
  const QSize rodape = medida("Panel1");
  const QWidget* menu = principal->menuWidget();
  const int larguraCliente = principal->width();
  const int alturaCliente = principal->height() - (menu && !menu->isHidden() ? menu->height() : 0);
  // C++ integer division truncates toward zero, as the halvings must.
  return {(larguraCliente - barra.width()) / 2 - (propria.width() - barra.width()) / 2,
          (alturaCliente - barra.height()) / 2 - (propria.height() - barra.height()) / 2 -
            (rodape.height() + barra.height()) / 2};
}

bool FPosicionaSobJanelaPrincipal(QWidget* janela)
{
  if (!janela) return false;
  // The nearest main window among the parents wins; a visible top-level one is only the fallback.
  QMainWindow* principal = nullptr;
  for (QWidget* w = janela->parentWidget(); w && !principal; w = w->parentWidget())
    principal = qobject_cast<QMainWindow*>(w);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!principal && w->isVisible()) principal = qobject_cast<QMainWindow*>(w);
  if (!principal) return false;
  const QWidget* menu = principal->menuWidget();
  const int alturaMenu = menu && !menu->isHidden() ? menu->height() : 0;
  const QPoint p = FPontoSobJanelaPrincipal(principal, janela->frameGeometry().size());
  // The point is relative to the area below the menu, so the menu height is added back.
  janela->move(principal->mapToGlobal(QPoint(p.x(), alturaMenu + p.y())));
  return true;
}
