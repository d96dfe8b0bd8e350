/*
 * Cuts the report text into pages of lines and paints or exports those pages. PrepareReport reads
 * the variables and fills m_paginas; painting, PDF, RTF and images then work from that list and do
 * not lay the text out again, so it must run after a change of text, font or page and before any
 * output. The exports go through gravaCompleto, so an export that fails while writing leaves an
 * existing file as it was.
 */
#include "reporting/textprint/UFxRelatorio.h"
#include "reporting/textprint/UPaginaTexto.h"
#include "core/base/UWin1252.h"
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Writes through a temporary name; the file takes its name when complete.
bool gravaCompleto(const QString& caminho, const std::function<bool(const QString&)>& gravar)
{
  // The temporary file lies in the folder of the final one, so the rename does not have to move
  // data between disks. A leftover from an earlier run goes first.
  const QString temporario = caminho + QStringLiteral(".parcial");
  QFile::remove(temporario);
  if (!gravar(temporario)) {
    QFile::remove(temporario);
    return false;
  }
  // QFile::rename does not replace an existing file, so the old one is removed just before, when
  // the new one is already complete.
  QFile::remove(caminho);
  if (!QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

QString textoRtf(const QString& linha)
{
  QString r;
  const QByteArray bytes = win1252::codificar(linha);
  for (char c : bytes) {
    const uchar b = uchar(c);
    // Backslash and braces are RTF syntax and get a backslash before them. Control bytes and those
    // from 0x80 up go as hexadecimal in the Windows-1252 page that the header declares: "ç" is
    // byte E7 and becomes \'e7.
    if (b == '\\' || b == '{' || b == '}') { r += QLatin1Char('\\'); r += QLatin1Char(c); }
    else if (b < 0x20 || b >= 0x80) r += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
    else r += QLatin1Char(c);
  }
  return r;
}

} // namespace

TFxRelatorio::TFxRelatorio() : Pagina(FLayoutA4(false)) {}
TFxRelatorio::~TFxRelatorio() = default;

QFont TFxRelatorio::fonte() const { return FFonteFixa(NomeFonte, TamanhoFonte > 0 ? TamanhoFonte : 10, EstiloFonte); }

void TFxRelatorio::PrepareReport()
{
  // The report's script.
  const double margem = variavel(QStringLiteral("MargemSuperior")).toDouble();
  if (margem > 0 && Pagina.orientation() == QPageLayout::Landscape) {
    QMarginsF m = Pagina.margins(QPageLayout::Millimeter);
    // Centimetres to millimetres: 1.5 becomes 15. The units are set before the margins because
    // setMargins takes its numbers in the layout's current units.
    m.setTop(margem * 10);
    Pagina.setUnits(QPageLayout::Millimeter);
    Pagina.setMargins(m);
  }
  QString trabalho = variavel(QStringLiteral("Dados")).toString();
  // A text of just two quote characters stands for no text.
  if (trabalho == QLatin1String("''")) trabalho.clear();
  const int linhas = variavel(QStringLiteral("TotalLinhas")).toInt();
  const int porPagina = variavel(QStringLiteral("LinhasPorPagina")).toInt();

  const double alturaPagina = Pagina.paintRect(QPageLayout::Millimeter).height();
  const double alturaBanda = FAlturaLinhaMm(fonte());
  m_paginas.clear();
  QStringList atual;
  double usado = 0;
  int contador = 0;
  // TotalLinhas decides the number of bands, not the text: bands beyond the last line come out
  // empty, and lines beyond the last band are left out.
  for (int banda = 0; banda < linhas; ++banda) {
    // Before the band: the next line of the work text goes into MemDados.
    const int fim = int(trabalho.indexOf(QStringLiteral("\r\n")));
    QString memDados = fim >= 0 ? trabalho.left(fim) : trabalho;
    trabalho = fim >= 0 ? trabalho.mid(fim + 2) : QString();
    ++contador;
    // The small tolerance keeps rounding in the running sum from pushing out a band that just
    // fits. contador goes on over this break: with 60 lines per page and room for 50, the pages
    // hold 50, 10, 50, 10 lines.
    if (usado + alturaBanda > alturaPagina + 1e-6 && !atual.isEmpty()) {  // the band does not fit
      m_paginas.append(atual);
      atual.clear();
      usado = 0;
    }
    atual.append(memDados);
    usado += alturaBanda;
    // After the band: a new page when the counter reaches the lines per page.
    if (porPagina > 0 && contador >= porPagina) {
      m_paginas.append(atual);
      atual.clear();
      usado = 0;
      contador = 0;
    }
  }
  // There is at least one page, if only an empty one, so the outputs have something to draw.
  if (!atual.isEmpty() || m_paginas.isEmpty()) m_paginas.append(atual);
}

void TFxRelatorio::pintarPagina(QPainter& pintor, int indice, double pixelsPorMm) const
{
  // An image covers the whole sheet, so the area keeps its offset by the left and top margins. In
  // pintar the device's origin is already the corner of the printable area, and the area starts at
  // 0,0.
  const QRectF mm = Pagina.paintRect(QPageLayout::Millimeter);
  const QRectF area(mm.left() * pixelsPorMm, mm.top() * pixelsPorMm, mm.width() * pixelsPorMm, mm.height() * pixelsPorMm);
  PPintaLinhas(pintor, m_paginas.at(indice), fonte(), area);
}

bool TFxRelatorio::pintar(QPagedPaintDevice* dispositivo)
{
  // The layout must be set before the painter begins, or the first page would not have it.
  dispositivo->setPageLayout(Pagina);
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  const QRectF area(QPointF(0, 0), Pagina.paintRectPixels(dispositivo->logicalDpiX()).size());
  for (int i = 0; i < paginas(); ++i) {
    // The device is already on its first page after begin.
    if (i > 0) dispositivo->newPage();
    PPintaLinhas(pintor, m_paginas.at(i), fonte(), area);
  }
  return pintor.end();
}

bool TFxRelatorio::PExportaPdf(const QString& caminho) const
{
  return gravaCompleto(caminho, [this](const QString& destino) {
    QPdfWriter pdf(destino);
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Contas a Pagar"));
    return const_cast<TFxRelatorio*>(this)->pintar(&pdf);
  });
}

bool TFxRelatorio::PExportaRtf(const QString& caminho) const
{
  return gravaCompleto(caminho, [this](const QString& destino) {
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly)) return false;
    const QFont f = fonte();
    const QSizeF papel = Pagina.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = Pagina.margins(QPageLayout::Millimeter);
    // RTF measures in twips, 1440 to the inch: 210 mm gives 11906.
    auto twips = [](double mm) { return qRound(mm / 25.4 * 1440); };
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern %1;}}")
                    .arg(textoRtf(f.family()));
    rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
             .arg(twips(papel.width())).arg(twips(papel.height()))
             .arg(twips(m.left())).arg(twips(m.right())).arg(twips(m.top())).arg(twips(m.bottom()))
             .arg(Pagina.orientation() == QPageLayout::Landscape ? QStringLiteral("\\landscape") : QString());
    // \fs counts half points, so 10 points are written as 20. The space at the end closes the last
    // control word and is not printed.
    rtf += QStringLiteral("\\f0\\fs%1%2%3%4%5 ").arg(qRound(f.pointSizeF() * 2))
             .arg(f.bold() ? QStringLiteral("\\b") : QString()).arg(f.italic() ? QStringLiteral("\\i") : QString())
             .arg(f.underline() ? QStringLiteral("\\ul") : QString()).arg(f.strikeOut() ? QStringLiteral("\\strike") : QString());
    for (int i = 0; i < paginas(); ++i) {
      if (i > 0) rtf += QStringLiteral("\\page\n");
      const QStringList& linhas = m_paginas.at(i);
      for (int l = 0; l < linhas.size(); ++l) {
        rtf += textoRtf(linhas.at(l));
        // \line stands between lines only; after the last one, \page or the end of the document
        // follows.
        if (l + 1 < linhas.size()) rtf += QStringLiteral("\\line\n");
      }
    }
    rtf += QStringLiteral("}\n");
    // textoRtf leaves nothing but ASCII, so toLatin1 loses no character. The flush brings a write
    // error out before the file is renamed.
    return arquivo.write(rtf.toLatin1()) >= 0 && arquivo.flush();
  });
}

QStringList TFxRelatorio::FArquivosImagem(const QString& caminho) const
{
  QStringList nomes;
  const QFileInfo info(caminho);
  // For "rel.2024.bmp" the second page is "rel.2024_2.bmp": completeBaseName keeps the inner dots.
  const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
  const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  for (int i = 0; i < paginas(); ++i)
    nomes << (i == 0 ? caminho : base + QStringLiteral("_%1").arg(i + 1) + extensao);
  return nomes;
}

bool TFxRelatorio::PExportaImagem(const QString& caminho, const char* formato) const
{
  const double pixelsPorMm = 300 / 25.4;
  const QSizeF papel = Pagina.fullRect(QPageLayout::Millimeter).size();
  const QStringList nomes = FArquivosImagem(caminho);
  for (int i = 0; i < paginas(); ++i) {
    // At 300 dots per inch an A4 sheet of 210 by 297 mm becomes 2480 by 3508 pixels.
    QImage imagem(qRound(papel.width() * pixelsPorMm), qRound(papel.height() * pixelsPorMm), QImage::Format_RGB32);
    // The resolution is set before painting because the painter turns point sizes into pixels with
    // it.
    imagem.setDotsPerMeterX(qRound(300 / 0.0254));
    imagem.setDotsPerMeterY(qRound(300 / 0.0254));
    imagem.fill(Qt::white);
    {
      // The block ends the painter before the image is saved.
      QPainter pintor(&imagem);
      pintarPagina(pintor, i, pixelsPorMm);
    }
    // Pages are saved one at a time; when one fails, the images before it stay on disk.
    if (!gravaCompleto(nomes.at(i), [&](const QString& destino) { return imagem.save(destino, formato); }))
      return false;
  }
  return true;
}
