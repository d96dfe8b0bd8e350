#pragma once
// Where a window goes over the program's main window: centred in its client
// area below its tool bar, as the windows of the suite place themselves.
// left = (client width − tool bar width) div 2 − (own width − tool bar width) div 2;
// top = (client height − tool bar height) div 2 − (own height − tool bar height) div 2
//       − (bottom panel height + tool bar height) div 2,
// measured on the main window's "ToolBar1" and "Panel1" (a hidden one counts
// as nothing) below its menu bar.
class QMainWindow;
class QSize;
class QPoint;
class QWidget;

// The place of a window of that (frame) size, relative to the top left of
// the main window's client area (below its menu bar).
QPoint FPontoSobJanelaPrincipal(const QMainWindow* principal, const QSize& propria);

// Moves the top-level window there; false when there is no main window
// (the window stays where it is).
bool FPosicionaSobJanelaPrincipal(QWidget* janela);
