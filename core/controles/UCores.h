#pragma once
// Colour arithmetic and notation: greys, HSL on the 0 to 240 scale, the
// lighter or darker shade of a colour, and colours written as text the way
// the system stores them ("clWindowText", "clRed" or "$00BBGGRR").
#include <QColor>
#include <QString>

class QImage;

// R = G = B = 0.3 R + 0.59 G + 0.11 B, rounded half to even.
QColor FCinza(const QColor& cor);
// Every pixel of the image replaced by its grey.
void PCinzaBitmap(QImage& imagem);
// Blends every colour (the palette of an indexed image) towards its grey by
// `quantidade` (0 to 255), keeping transparency; greyscale images stay.
void PCinzaPng(QImage& imagem, int quantidade);

struct THsl {
  int h = 0, s = 0, l = 0; // 0 to 240
};
THsl FCorParaHsl(const QColor& cor);
QColor FHslParaCor(const THsl& hsl);
// A light colour (R + G + B > 383) lowered in lightness by `quantidade`, a
// dark one raised.
QColor FDeslocaCor(const QColor& cor, int quantidade);

// The colour as stored: the name of a named colour, else "$00" + blue, green, red.
QString FCorParaTexto(const QColor& cor);
// The colour of a stored text (names of the system colours included);
// invalid for a text that names no colour.
QColor FTextoParaCor(const QString& texto);
// System colours of the stored notation.
QColor FCorSistema(const QString& nome);
