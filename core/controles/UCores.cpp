/*
 * Converts colours to grey, to hue, saturation and lightness, and to stored text and back.
 * FDeslocaCor goes through FCorParaHsl, changes the lightness and returns through FHslParaCor, so
 * its result carries that scale's rounding. FTextoParaCor tries the hexadecimal form, then the
 * fixed names of kCores, then the palette names of FCorSistema. FCorParaTexto writes only fixed
 * names or hexadecimal, so a system colour that is read and written again becomes a fixed one.
 */
#include "core/controles/UCores.h"
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <cmath>

namespace {
int arredondaPar(double v) { return int(std::nearbyint(v)); } // the default rounding mode rounds halves to even

struct TCorNomeada {
  const char* nome;
  QRgb rgb;
};
// Searched in both directions, so names and colours must both stay unique: with a repeated colour,
// FCorParaTexto would write the first name only.
const TCorNomeada kCores[] = {
  {"clBlack", qRgb(0, 0, 0)},         {"clMaroon", qRgb(128, 0, 0)},     {"clGreen", qRgb(0, 128, 0)},
  {"clOlive", qRgb(128, 128, 0)},     {"clNavy", qRgb(0, 0, 128)},       {"clPurple", qRgb(128, 0, 128)},
  {"clTeal", qRgb(0, 128, 128)},      {"clGray", qRgb(128, 128, 128)},   {"clSilver", qRgb(192, 192, 192)},
  {"clRed", qRgb(255, 0, 0)},         {"clLime", qRgb(0, 255, 0)},       {"clYellow", qRgb(255, 255, 0)},
  {"clBlue", qRgb(0, 0, 255)},        {"clFuchsia", qRgb(255, 0, 255)},  {"clAqua", qRgb(0, 255, 255)},
  {"clWhite", qRgb(255, 255, 255)},   {"clMoneyGreen", qRgb(192, 220, 192)}, {"clSkyBlue", qRgb(166, 202, 240)},
  {"clCream", qRgb(255, 251, 240)},   {"clMedGray", qRgb(160, 160, 164)},
};

// Value of one channel for the hue h, counted in turns, between the lowest channel m1 and the
// highest m2. Callers pass a hue of 0 to 1 moved by a third at most, so one wrap brings it back
// into range.
double hueParaCanal(double m1, double m2, double h)
{
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h < 1.0 / 6) return m1 + (m2 - m1) * h * 6;
  if (h < 1.0 / 2) return m2;
  if (h < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}
} // namespace

QColor FCinza(const QColor& cor)
{
  // Pure red gives 76.5, which the rounding to even makes 76.
  const int g = arredondaPar(0.3 * cor.red() + 0.59 * cor.green() + 0.11 * cor.blue());
  return QColor(g, g, g, cor.alpha());
}

void PCinzaBitmap(QImage& imagem)
{
  // A palette image cannot take a free colour per pixel, and narrower formats could round the
  // three channels of a grey differently. The caller's image therefore changes format here.
  if (imagem.format() == QImage::Format_Indexed8 || imagem.depth() < 32)
    imagem = imagem.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < imagem.height(); ++y)
    for (int x = 0; x < imagem.width(); ++x) {
      const QColor c = imagem.pixelColor(x, y);
      imagem.setPixelColor(x, y, FCinza(c));
    }
}

void PCinzaPng(QImage& imagem, int quantidade)
{
  // For an indexed image isGrayscale asks that entry i be the grey i, so those are left to the
  // allGray test below, which accepts greys in any order.
  if (imagem.isGrayscale() && imagem.format() != QImage::Format_Indexed8) return;
  const int a = qBound(0, quantidade, 255);
  auto mistura = [a](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    // The weights add up to 256, so the shift divides by their sum: red 255 gives 19635 >> 8 = 76.
    const int cinza = (77 * r + 150 * g + 29 * b) >> 8;
    // With a = 128, pure red and its grey 76 give 165 for the red channel and 38 for the other
    // two.
    auto canal = [&](int c) { return ((255 - a) * c + a * cinza + 128) >> 8; };
    return qRgba(canal(r), canal(g), canal(b), qAlpha(p));
  };
  if (imagem.format() == QImage::Format_Indexed8) {
    if (imagem.allGray()) return;
    // Only the palette changes; the pixels keep their indices.
    QList<QRgb> tabela = imagem.colorTable();
    for (QRgb& c : tabela) c = mistura(c);
    imagem.setColorTable(tabela);
    return;
  }
  // The loop reads each line as QRgb values with plain alpha, which needs exactly this format.
  if (imagem.format() != QImage::Format_ARGB32) imagem = imagem.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < imagem.height(); ++y) {
    auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
    for (int x = 0; x < imagem.width(); ++x) linha[x] = mistura(linha[x]);
  }
}

THsl FCorParaHsl(const QColor& cor)
{
  const double r = cor.red() / 255.0, g = cor.green() / 255.0, b = cor.blue() / 255.0;
  const double maximo = std::max({r, g, b}), minimo = std::min({r, g, b});
  const double l = (maximo + minimo) / 2;
  double h = 0, s = 0;
  // A grey has no hue and would divide by zero, so it keeps h = s = 0.
  if (maximo != minimo) {
    const double d = maximo - minimo;
    s = l < 0.5 ? d / (maximo + minimo) : d / (2 - maximo - minimo);
    if (r == maximo) h = (g - b) / d;
    else if (g == maximo) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h /= 6;
    // Reds leaning to blue come out negative: (255, 0, 128) gives about -0.084, which becomes
    // 0.916 and then 220.
    if (h < 0) h += 1;
  }
  THsl r240{int(std::lround(h * 240)), int(std::lround(s * 240)), int(std::lround(l * 240))};
  // Rounding can reach the full turn, which is the same hue as 0: (255, 0, 1) gives 239.84.
  if (r240.h == 240) r240.h = 0;
  return r240;
}

QColor FHslParaCor(const THsl& hsl)
{
  const double h = hsl.h / 240.0, s = hsl.s / 240.0, l = hsl.l / 240.0;
  if (hsl.s == 0) {
    const int v = int(std::lround(l * 255));
    return QColor(v, v, v);
  }
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const double m1 = 2 * l - m2;
  auto canal = [&](double x) { return qBound(0, int(std::lround(hueParaCanal(m1, m2, x) * 255)), 255); };
  return QColor(canal(h + 1.0 / 3), canal(h), canal(h - 1.0 / 3));
}

// Silver (192) has lightness 181; lowered by 40 it is 141, which gives the grey 150. The result is
// opaque, whatever the alpha of `cor`.
QColor FDeslocaCor(const QColor& cor, int quantidade)
{
  THsl hsl = FCorParaHsl(cor);
  const bool clara = cor.red() + cor.green() + cor.blue() > 383;
  hsl.l = qBound(0, hsl.l + (clara ? -quantidade : quantidade), 240);
  return FHslParaCor(hsl);
}

QColor FCorSistema(const QString& nome)
{
  const QPalette p = QApplication::palette();
  const QString n = nome.toLower();
  if (n == QLatin1String("clwindowtext")) return p.color(QPalette::WindowText);
  if (n == QLatin1String("clwindow")) return p.color(QPalette::Base);
  if (n == QLatin1String("clbtnface")) return p.color(QPalette::Button);
  if (n == QLatin1String("clbtntext")) return p.color(QPalette::ButtonText);
  if (n == QLatin1String("clbtnshadow")) return p.color(QPalette::Dark);
  if (n == QLatin1String("clhighlight")) return p.color(QPalette::Highlight);
  if (n == QLatin1String("clhighlighttext")) return p.color(QPalette::HighlightedText);
  if (n == QLatin1String("clinfobk")) return p.color(QPalette::ToolTipBase);
  if (n == QLatin1String("clinfotext")) return p.color(QPalette::ToolTipText);
  if (n == QLatin1String("clgraytext")) return p.color(QPalette::Disabled, QPalette::Text);
  if (n == QLatin1String("clactivecaption")) return QColor(153, 180, 209);
  if (n == QLatin1String("clwindowframe")) return p.color(QPalette::Shadow);
  return {};
}

QString FCorParaTexto(const QColor& cor)
{
  const QRgb rgb = cor.rgb() | 0xFF000000u;
  for (const auto& c : kCores)
    if ((c.rgb | 0xFF000000u) == rgb) return QString::fromLatin1(c.nome);
  // The red channel goes last: (1, 2, 3) is written $00030201.
  return QStringLiteral("$00%1%2%3")
    .arg(cor.blue(), 2, 16, QLatin1Char('0'))
    .arg(cor.green(), 2, 16, QLatin1Char('0'))
    .arg(cor.red(), 2, 16, QLatin1Char('0'))
    .toUpper();
}

QColor FTextoParaCor(const QString& texto)
{
  const QString t = texto.trimmed();
  // Exactly eight digits are taken, red in the lowest byte, and the top byte is ignored. Any other
  // length falls through to the names and ends as an invalid colour.
  if (t.startsWith('$') && t.size() == 9) {
    bool ok = false;
    const uint v = t.mid(1).toUInt(&ok, 16);
    if (ok) return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    return {};
  }
  for (const auto& c : kCores)
    if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return QColor::fromRgb(c.rgb);
  return FCorSistema(t);
}
