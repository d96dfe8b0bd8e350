/*
 * Treats the menu bar, a menu and an item alike: FSubItens turns any of them into a list of
 * actions, and the recursive searches are built on it. Hints and tags live as dynamic properties
 * on the actions themselves, so no separate table has to be kept in step.
 */
#include "shell/principal/UItemMenu.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

QList<QAction*> FSubItens(const QObject* pai)
{
  if (!pai) return {};
  if (const auto* barra = qobject_cast<const QMenuBar*>(pai)) return barra->actions();
  if (const auto* menu = qobject_cast<const QMenu*>(pai)) return menu->actions();
  if (const auto* item = qobject_cast<const QAction*>(pai)) return item->menu() ? item->menu()->actions() : QList<QAction*>();
  return {};
}

bool FTemSubItens(const QAction* item) { return item && item->menu() && !item->menu()->actions().isEmpty(); }

QString FLegendaItem(const QAction* item)
{
  if (!item) return {};
  return item->isSeparator() ? QStringLiteral("-") : item->text();
}

QString FLegendaSemAtalho(const QAction* item) { return FLegendaItem(item).remove(QLatin1Char('&')); }

QString FHintItem(const QAction* item) { return item ? item->property("hint").toString() : QString(); }

void PDefineHintItem(QAction* item, const QString& hint)
{
  item->setProperty("hint", hint);
  item->setStatusTip(hint);
}

int FTagItem(const QAction* item) { return item ? item->property("tag").toInt() : 0; }

void PDefineTagItem(QAction* item, int tag) { item->setProperty("tag", tag); }

QAction* FLocalizaItem(const QObject* pai, const QString& nome)
{
  for (QAction* a : FSubItens(pai)) {
    // An item is compared before its own sub-items, and its branch is searched before the next
    // sibling.
    if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0) return a;
    if (QAction* f = FLocalizaItem(a, nome)) return f;
  }
  return nullptr;
}

QList<QAction*> FFolhas(const QObject* pai)
{
  QList<QAction*> folhas;
  for (QAction* a : FSubItens(pai)) {
    if (a->isSeparator()) continue;
    // An item with a menu counts as a branch even if that menu is empty, so it adds no leaf.
    if (a->menu()) folhas += FFolhas(a);
    else folhas << a;
  }
  return folhas;
}
