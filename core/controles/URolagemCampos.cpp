#include "core/controles/URolagemCampos.h"
#include <QApplication>
#include <QStyle>

TRolagemCampos::TRolagemCampos(QWidget* pai) : QScrollArea(pai)
{
  setObjectName(QStringLiteral("RolagemCampos"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
    if (!agora || !widget() || !widget()->isAncestorOf(agora)) return;
    // The whole field, not only its text cursor (all a line edit would
    // show): a field refused by a check is seen with what it holds. A
    // field taller than the area shows its top.
    ensureWidgetVisible(agora, 0, 0);
    QRect area(agora->mapTo(widget(), QPoint()), agora->size());
    area.setHeight(qMin(area.height(), viewport()->height()));
    ensureVisible(area.center().x(), area.center().y(), 0, area.height() / 2 + 1);
  });
}

QSize TRolagemCampos::sizeHint() const
{
  if (!widget()) return QScrollArea::sizeHint();
  return widget()->sizeHint().expandedTo(minimumSizeHint()).expandedTo(QSize(0, widget()->minimumSizeHint().height()));
}

QSize TRolagemCampos::minimumSizeHint() const
{
  if (!widget()) return QScrollArea::minimumSizeHint();
  const QSize m = widget()->minimumSizeHint();
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return QSize(m.width() + barra, qMin(m.height(), 4 * fontMetrics().height()));
}
