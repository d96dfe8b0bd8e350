#pragma once
// Text pages on paper: A4 layouts, the fixed-pitch lines of one page painted
// in a font, and the font size that fits a page of text.
#include <QPageLayout>
#include <QStringList>

class QFont;
class QPainter;
class QRectF;

// A4 in millimetres with margins of 10 mm (the top one given apart).
QPageLayout FLayoutA4(bool paisagem, double margemSuperiorMm = 10);
// Paints the lines from the top left corner of the area, one below the other.
void PPintaLinhas(QPainter& pintor, const QStringList& linhas, const QFont& fonte, const QRectF& area);
// Height of a line of the font, in millimetres.
double FAlturaLinhaMm(const QFont& fonte);
// Fixed-pitch font size (from 20 down, never below 1) whose page of
// `largura` characters by `linhas` lines fits the printable area in screen
// pixels.
int FTamanhoFonteAjustado(int larguraPx, int alturaPx, int largura, int linhas);
// Splits a text into lines at CR LF (or LF).
QStringList FLinhasTexto(const QString& texto);
