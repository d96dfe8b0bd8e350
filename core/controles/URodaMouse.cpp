/*
 * Filters the application's events and answers each vertical wheel event with one arrow key press,
 * however large the turn.
 */
#include "core/controles/URodaMouse.h"
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

TRodaMouseSetas::TRodaMouseSetas(QObject* dono, bool consome, std::function<bool(const QWidget*)> aceita)
  : QObject(dono), m_consome(consome), m_aceita(std::move(aceita))
{
  qApp->installEventFilter(this);
}

TRodaMouseSetas::~TRodaMouseSetas() { qApp->removeEventFilter(this); }

bool TRodaMouseSetas::eventFilter(QObject*, QEvent* evento)
{
  if (evento->type() != QEvent::Wheel) return false;
  const int giro = static_cast<QWheelEvent*>(evento)->angleDelta().y();
  QWidget* foco = QApplication::focusWidget();
  // Sideways scrolling has a vertical turn of 0 and goes on untouched, as does any turn while
  // nothing has the focus.
  if (!foco || giro == 0 || (m_aceita && !m_aceita(foco))) return false;
  QKeyEvent seta(QEvent::KeyPress, giro < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(foco, &seta);
  return m_consome;
}
