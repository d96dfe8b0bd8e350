#pragma once
// The part of a window that holds its fields, scrolling when the working area
// is lower than they are, so that the window's buttons, kept outside it, stay
// in sight: as large as the fields ask when there is room, never narrower
// than they are (no sideways scrolling), and down to a few lines high when
// the area is low. A field that takes the focus is brought into sight.
// The main window knows it by its name ("RolagemCampos") and gives such a
// window the working area instead of scrolling it whole.
#include <QScrollArea>

class TRolagemCampos : public QScrollArea {
public:
  explicit TRolagemCampos(QWidget* pai);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};
