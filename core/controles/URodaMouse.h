#pragma once
// The mouse wheel as the arrow keys: while a window keeps one of these (an
// application event filter, removed when it is destroyed), a turn of the
// wheel toward the user reaches the focused control of the program as a Down
// arrow key press, away from the user as an Up arrow. With `consome` the
// wheel does nothing else; without it the wheel also scrolls as usual. With
// `aceita`, only a focused control it accepts gets the arrows (a window that
// turns the wheel into arrows over its grids alone).
#include <QObject>
#include <functional>

class QWidget;

class TRodaMouseSetas : public QObject {
public:
  TRodaMouseSetas(QObject* dono, bool consome, std::function<bool(const QWidget*)> aceita = {});
  ~TRodaMouseSetas() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool m_consome;
  std::function<bool(const QWidget*)> m_aceita;
};
