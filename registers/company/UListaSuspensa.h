#pragma once
// A look-up list that tells its window when its drop-down closes, and lets
// the window see the keys typed in the open drop-down before it does.
#include <QAbstractItemView>
#include <QComboBox>
#include <functional>

class TListaSuspensa : public QComboBox {
public:
  using QComboBox::QComboBox;
  std::function<void()> aoFechar;
  QObject* observador = nullptr;
  void showPopup() override
  {
    QComboBox::showPopup();
    if (observador) view()->installEventFilter(observador);
  }
  void hidePopup() override
  {
    const bool aberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (aberta && aoFechar) aoFechar();
  }
};
