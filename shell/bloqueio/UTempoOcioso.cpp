/*
 * Couples a repeating QTimer to an event filter on the application object: input events restart
 * the countdown, and the timer's timeout reaches the stored callback. The requested state and the
 * interval are kept apart from the timer, so both survive while it is stopped.
 */
#include "shell/bloqueio/UTempoOcioso.h"
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

TTempoOcioso::TTempoOcioso(QObject* dono) : QObject(dono), m_timer(new QTimer(this))
{
  m_timer->setInterval(m_tempo);
  m_timer->start();
  connect(m_timer, &QTimer::timeout, this, &TTempoOcioso::PTempoEsgotado);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

TTempoOcioso::~TTempoOcioso()
{
  m_timer->stop();
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void TTempoOcioso::setActive(bool ativo)
{
  m_ativo = ativo;
  m_timer->setInterval(m_tempo);
  if (ativo) m_timer->start();
  else m_timer->stop();
}

void TTempoOcioso::setTempoOcioso(int ms)
{
  if (ms == m_tempo) return;
  m_tempo = ms;
  // Passing the timer's own running state back loads the new interval without switching anything:
  // a stopped detector stays stopped, a running one begins a fresh countdown.
  setActive(m_timer->isActive());
}

void TTempoOcioso::PTempoEsgotado()
{
  if (m_aoOcioso) m_aoOcioso(this);
}

bool TTempoOcioso::eventFilter(QObject* alvo, QEvent* e)
{
  bool reinicia = false;
  switch (e->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::MouseMove:
  case QEvent::Wheel:
    reinicia = true;
    break;
  case QEvent::MouseButtonPress: {
    const auto b = static_cast<QMouseEvent*>(e)->button();
    reinicia = b == Qt::LeftButton || b == Qt::RightButton;
    break;
  }
  default:
    break;
  }
  // Widgets see an event once, windows may see it twice: restarting twice is harmless.
  if (reinicia) {
    m_timer->stop();
    if (m_ativo) m_timer->start();
  }
  // The base filter returns false, so the event still reaches its target.
  return QObject::eventFilter(alvo, e);
}
