/*
 * Draws the program's icon with vector shapes at seven sizes and sets it on the application.
 * Drawing needs a running application object, so the icon must first be asked for after that
 * object exists.
 */
#include "core/controles/UIconePrograma.h"
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A ledger sheet on a blue tile with a coin over its corner.
QPixmap desenha(int lado)
{
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // All measures are in sixteenths of the side: at 32 pixels u is 2, so the sheet starts at (7, 5)
  // and measures 16 by 22.
  const qreal u = lado / 16.0;
  QPainterPath fundo;
  fundo.addRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 3 * u, 3 * u);
  g.fillPath(fundo, QColor(0x1f, 0x5f, 0x8b));
  const QRectF folha(3.5 * u, 2.5 * u, 8 * u, 11 * u);
  g.fillRect(folha, QColor(0xf4, 0xf6, 0xf8));
  // The ruled lines are left out at 16 pixels, where they would be only 0.6 pixel thick.
  if (lado >= 24) {
    QPen linha(QColor(0x8a, 0x9b, 0xab));
    linha.setWidthF(0.6 * u);
    g.setPen(linha);
    for (int i = 0; i < 4; ++i) {
      const qreal y = 4.8 * u + i * 2.0 * u;
      g.drawLine(QPointF(4.8 * u, y), QPointF(10.2 * u, y));
    }
  }
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(0xe8, 0xb3, 0x2a));
  const QRectF moeda(8.5 * u, 8.5 * u, 6.5 * u, 6.5 * u);
  g.drawEllipse(moeda);
  QPen traco(QColor(0x7a, 0x55, 0x08));
  traco.setWidthF(std::max<qreal>(1.0, 0.9 * u));
  traco.setCapStyle(Qt::RoundCap);
  g.setPen(traco);
  const QPointF c = moeda.center();
  g.drawLine(QPointF(c.x(), c.y() - 2.0 * u), QPointF(c.x(), c.y() + 2.0 * u));
  return p;
}

} // namespace

QIcon FIconePrograma()
{
  // Drawn once, on the first call; later calls share the same icon.
  static const QIcon icone = [] {
    QIcon i;
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) i.addPixmap(desenha(lado));
    return i;
  }();
  return icone;
}

void PInstalaIconePrograma() { QApplication::setWindowIcon(FIconePrograma()); }
