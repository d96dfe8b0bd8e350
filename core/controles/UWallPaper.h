#pragma once
// A picture control that starts invisible and sizes itself to its picture;
// windows keep small pictures in it.
#include <QLabel>

class TWallPaper : public QLabel {
  Q_OBJECT
public:
  explicit TWallPaper(QWidget* pai = nullptr);
  void setPicture(const QPixmap& imagem);
};
