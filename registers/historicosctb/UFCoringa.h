#pragma once
// "Uso de coringas.": explains the wildcards an accounting history's
// description may contain. Created each time it is asked for, shown modally
// and freed; it opens with a growing animation and closes with Esc or its
// button.
#include <QDialog>

class QLabel;
class QPushButton;

class TFCoringa : public QDialog {
  Q_OBJECT
public:
  explicit TFCoringa(QWidget* pai = nullptr);

  // The texts of the explanation, in the order shown.
  static QStringList textos();

  // Grows the window, 5 pixels at a time, until it is more than 260 pixels high.
  void PCresce();

protected:
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  bool m_crescendo = false;
  bool m_cresceu = false;
};

// Shows the help modally.
void PMostraCoringas(QWidget* pai);
