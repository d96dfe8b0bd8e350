#pragma once
// Idle-time detector: a timer of `TempoOcioso` milliseconds that every key
// press or release, mouse move, left or right button press and wheel turn of
// the application restarts; when it runs out, `OnOcioso` is raised. It sees
// the application's events before they are dispatched (an event filter on the
// application) and keeps running until it is deactivated.
#include <QObject>
#include <functional>

class QTimer;

class TTempoOcioso : public QObject {
  Q_OBJECT
public:
  explicit TTempoOcioso(QObject* dono = nullptr);
  ~TTempoOcioso() override;

  bool Active() const { return m_ativo; }
  void setActive(bool ativo);
  int TempoOcioso() const { return m_tempo; }
  void setTempoOcioso(int ms);
  void setOnOcioso(std::function<void(QObject*)> aoOcioso) { m_aoOcioso = std::move(aoOcioso); }

  QTimer* timer() const { return m_timer; }
  // The timer's event: raises OnOcioso when one is set.
  void PTempoEsgotado();

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  QTimer* m_timer;
  bool m_ativo = true;
  int m_tempo = 1000;
  std::function<void(QObject*)> m_aoOcioso;
};
