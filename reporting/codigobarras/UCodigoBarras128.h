#pragma once
// Code 128 bar codes (character set B: the printable ASCII characters 32 to
// 126), encoded from the symbology's table of bar and space widths and drawn
// with QPainter on any paint device (preview, printer, PDF, image). No human
// readable text is drawn; the caller lays the symbol where it wants it.
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

class TCodigoBarras128 {
public:
  // Symbol values of a text: start B (104), one value per character, the
  // check value (weighted sum modulo 103) and the stop (106). A character
  // outside set B raises EErro naming it.
  static QList<int> FValores(const QString& texto);
  // Element widths in modules of a value (six digits, bar first; seven for the stop).
  static QString FPadrao(int valor);
  // Element widths of the whole symbol, bar first, alternating bar and space.
  static QString FElementos(const QString& texto);
  // Width of the symbol in modules, without quiet zones.
  static int FTotalModulos(const QString& texto);
  // Paints the bars from the left edge of `area`, spreading the modules over
  // its width and filling its height.
  static void PDesenha(QPainter& pintor, const QRectF& area, const QString& texto);
};
