/*
 * Turns text into lines, paints them on a page and measures fonts to find what fits. The functions
 * share no state; one keeps a small measuring image between calls. Painting starts no new page, so
 * the caller passes the lines of one page at a time.
 */
#include "reporting/textprint/UPaginaTexto.h"
#include "reporting/textprint/UEstiloFonte.h"
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>

QPageLayout FLayoutA4(bool paisagem, double margemSuperiorMm)
{
  return QPageLayout(QPageSize(QPageSize::A4), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(10, margemSuperiorMm, 10, 10), QPageLayout::Millimeter);
}

void PPintaLinhas(QPainter& pintor, const QStringList& linhas, const QFont& fonte, const QRectF& area)
{
  pintor.save();
  pintor.setFont(fonte);
  pintor.setPen(Qt::black);
  const QFontMetricsF m(fonte, pintor.device());
  const double altura = m.height();
  // drawText takes the baseline, so the first line sits one ascent below the top edge.
  double y = area.top() + m.ascent();
  pintor.setClipRect(area.adjusted(0, 0, 0, altura));
  for (const QString& linha : linhas) {
    pintor.drawText(QPointF(area.left(), y), linha);
    y += altura;
  }
  pintor.restore();
}

double FAlturaLinhaMm(const QFont& fonte)
{
  // Measured on a 1200 dpi surface, so that the page breaks do not depend on
  // the device the pages are painted on.
  static QImage superficie = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(1200 / 0.0254));
    i.setDotsPerMeterY(qRound(1200 / 0.0254));
    return i;
  }();
  const QFontMetricsF m(fonte, &superficie);
  // Pixels at 1200 dpi to millimetres: a height of 200 gives about 4.23.
  return m.height() / 1200.0 * 25.4;
}

int FTamanhoFonteAjustado(int larguraPx, int alturaPx, int largura, int linhas)
{
  // Width is fitted first, then height; size 1 is returned even when the page still does not fit.
  int tamanho = 20;
  auto metricas = [](int t) { return QFontMetricsF(FFonteFixa(QStringLiteral("Courier New"), t)); };
  while (tamanho > 1 && larguraPx < largura * metricas(tamanho).horizontalAdvance(QLatin1Char('_'))) --tamanho;
  while (tamanho > 1 && alturaPx < linhas * metricas(tamanho).height()  /* the height of "Xg" */) --tamanho;
  return std::max(tamanho, 1);
}

QStringList FLinhasTexto(const QString& texto)
{
  if (texto.isEmpty()) return {};
  QStringList linhas = texto.split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // A final line break opens no extra line: "a\n\n" gives "a" and one blank line, not two.
  if (!linhas.isEmpty() && linhas.last().isEmpty() && texto.endsWith(QLatin1Char('\n'))) linhas.removeLast();
  return linhas;
}
