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
    if (agora && widget() && widget()->isAncestorOf(agora)) ensureWidgetVisible(agora, 0, 0);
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
