#pragma once
// Where the controls of a window lie, as the user sees them: the window's
// size and, for every named control on screen, its place in the window. Two
// snapshots, taken before and after a step of the window's use, tell which
// controls moved or changed size under the user's mouse.
#include <QApplication>
#include <QLayout>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace teste {

inline QMap<QString, QRect> geometriaJanela(QWidget* janela)
{
  QApplication::processEvents();
  QMap<QString, QRect> r;
  r.insert(QStringLiteral("<janela>"), QRect(QPoint(), janela->size()));
  // The least size its layout asks: grown, a window at its smallest would grow with it.
  if (janela->layout()) r.insert(QStringLiteral("<minimo>"), QRect(QPoint(), janela->layout()->minimumSize()));
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible()) continue;
    if (w->window() != janela->window()) continue;
    r.insert(w->objectName(), QRect(w->mapTo(janela, QPoint()), w->size()));
  }
  return r;
}

// The controls on screen in both snapshots whose place or size differ
// ("<janela>" for the window itself), with both geometries.
inline QStringList controlesQueMudaram(const QMap<QString, QRect>& antes, const QMap<QString, QRect>& depois)
{
  QStringList r;
  for (auto i = antes.cbegin(); i != antes.cend(); ++i) {
    const auto d = depois.constFind(i.key());
    if (d == depois.cend() || d.value() == i.value()) continue;
    const QRect& a = i.value();
    const QRect& b = d.value();
    r << QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
           .arg(i.key())
           .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
           .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
  }
  return r;
}

} // namespace teste
