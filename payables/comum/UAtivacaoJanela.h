#pragma once
// The activation of a payables window: inside the main window it is the
// activation of the window's frame there; a window shown on its own is
// activated as any other top-level window.
#include <QMdiSubWindow>
#include <QWidget>

// The main window's frame the window lives in; null when shown on its own.
inline QMdiSubWindow* pgMolduraMdi(const QWidget* janela)
{
  for (QWidget* w = janela ? janela->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(w)) return moldura;
  return nullptr;
}
