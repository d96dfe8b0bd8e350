#pragma once
// The part of a window that holds its fields (tabs, grids), scrolling when the
// working area is lower than they are, while the window's buttons, kept out
// of it, stay in sight. As large as the fields ask when there is room, never
// narrower than they are (no sideways scrolling), and down to a few lines
// high when the area is low. A field that takes the focus is brought into
// sight. The main window recognises it by its name, "RolagemCampos", and then
// fits the window to the working area instead of scrolling it as a whole.
#include <QScrollArea>

class TRolagemCampos : public QScrollArea {
  Q_OBJECT
public:
  explicit TRolagemCampos(QWidget* pai = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};
