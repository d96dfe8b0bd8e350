/*
 * Starts hidden and takes the picture's logical size; a null picture keeps the previous size.
 */
#include "core/controles/UWallPaper.h"

TWallPaper::TWallPaper(QWidget* pai) : QLabel(pai) { setVisible(false); }

void TWallPaper::setPicture(const QPixmap& imagem)
{
  setPixmap(imagem);
  if (!imagem.isNull()) resize(imagem.deviceIndependentSize().toSize());
}
