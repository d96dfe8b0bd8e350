#pragma once
// The main menu as the rights, favourites and ordering routines walk it.
// An item is a QAction: its component name is objectName() (the key of its
// ACESSOS row, at most 8 characters for a leaf), its caption is text() (with
// "&"), its hint (the rights key, or keys separated by ";") is the property
// "hint" (also shown as the status tip), its tag the property "tag" (items
// added at run time carry -1), its sub-items those of action->menu(). A
// separator is an action with isSeparator() (the caption "-" of the classic
// menus). The root of the menu is the main window's QMenuBar (`MainMenu1`).
#include <QList>
#include <QString>

class QAction;
class QObject;

// Sub-items in menu order, separators included. `pai` may be the QMenuBar, a
// QMenu or an item with a sub-menu; an item without one has none.
QList<QAction*> FSubItens(const QObject* pai);
bool FTemSubItens(const QAction* item);
// The item's caption as the classic menus compare it: "-" for a separator.
QString FLegendaItem(const QAction* item);
// The caption without "&".
QString FLegendaSemAtalho(const QAction* item);
QString FHintItem(const QAction* item);
void PDefineHintItem(QAction* item, const QString& hint);
int FTagItem(const QAction* item);
void PDefineTagItem(QAction* item, int tag);
// The first item below `pai` (at any depth) whose component name equals the
// given one ignoring case; none when absent.
QAction* FLocalizaItem(const QObject* pai, const QString& nome);
// Every leaf below `pai` (any depth) in menu order; separators left out.
QList<QAction*> FFolhas(const QObject* pai);
