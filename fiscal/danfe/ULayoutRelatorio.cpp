/*
 * Draws a report design onto a paged device and turns texts into Code 128 bars through zint.
 * gravaPdf opens a PDF writer, hands it to desenha and, when the design has an author or a
 * subject, appends the document information to the finished file. desenha takes the row range of
 * each page from divide, then walks the bands in list order with a running position that the
 * flowing bands move down. Elements go through desenhaElemento, which scales inches to device
 * pixels and gets its texts from textoDe.
 */
#include "ULayoutRelatorio.h"
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>
#include <zint.h>

namespace relatorio {

namespace {

// Dots per inch: a line of 0.008 inch comes out 4.8 dots wide.
constexpr int kResolucaoPdf = 600;

// A PDF text string in UTF-16BE with its byte order mark.
QByteArray lrl_textoPdf(const QString& texto)
{
  // The hexadecimal form needs no escaping of brackets or backslashes: "A" gives <FEFF0041>. A
  // character outside the basic plane goes as its two surrogate units.
  QByteArray r("<FEFF");
  for (const QChar c : texto) r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return r + '>';
}

// Appends to the written PDF an update whose document information carries
// the given entries (an incremental update: the pages stay as written).
bool lrl_acrescentaInformacao(const QString& arquivo, const QList<QPair<QByteArray, QString>>& entradas)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadWrite)) return false;
  const QByteArray pdf = f.readAll();
  const qsizetype pTrailer = pdf.lastIndexOf("trailer");
  const qsizetype pXref = pdf.lastIndexOf("startxref");
  // The update is chained to a classic cross-reference table; a file without a trailer before its
  // last startxref is refused unchanged.
  if (pTrailer < 0 || pXref < pTrailer) return false;
  const QString trailer = QString::fromLatin1(pdf.mid(pTrailer, pXref - pTrailer));
  const auto tamanho = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
  const auto raiz = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
  const auto xref = QRegularExpression(QStringLiteral("^startxref\\s+(\\d+)"))
                      .match(QString::fromLatin1(pdf.mid(pXref, 40)));
  if (!tamanho.hasMatch() || !raiz.hasMatch() || !xref.hasMatch()) return false;
  // /Size is one above the highest object number, so it is the first free one: with /Size 20 the
  // new object is 20 and the new trailer says 21.
  const QByteArray objeto = tamanho.captured(1).toLatin1();
  QByteArray fim = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
  // Offsets count from the start of the file, so the line break that may go in first is part of
  // them.
  const qsizetype posObjeto = pdf.size() + fim.size();
  fim += objeto + " 0 obj\n<<";
  for (const auto& [chave, valor] : entradas)
    if (!valor.isEmpty()) fim += " /" + chave + ' ' + lrl_textoPdf(valor);
  fim += " >>\nendobj\n";
  const qsizetype posXref = pdf.size() + fim.size();
  // An entry must be exactly 20 bytes, hence the zero-padded ten digits and the two-character line
  // end. /Prev below leads readers to the older table for the other objects.
  fim += "xref\n" + objeto + " 1\n" + QByteArray::number(posObjeto).rightJustified(10, '0') + " 00000 n\r\n";
  fim += "trailer\n<< /Size " + QByteArray::number(objeto.toLongLong() + 1) + " /Root " + raiz.captured(1).toLatin1() +
         " /Info " + objeto + " 0 R /Prev " + xref.captured(1).toLatin1() + " >>\nstartxref\n" +
         QByteArray::number(posXref) + "\n%%EOF\n";
  return f.seek(pdf.size()) && f.write(fim) == fim.size() && f.flush();
}

QFont lrl_fonte(const TFonteLayout& f, double escala)
{
  QFont fonte(f.familia);
  QStringList reservas;
  if (f.familia.contains(QLatin1String("Times"))) reservas << QStringLiteral("Liberation Serif") << QStringLiteral("serif");
  else reservas << QStringLiteral("Liberation Sans") << QStringLiteral("sans-serif");
  fonte.setFamilies(QStringList{f.familia} + reservas);
  // Points are 1/72 inch: the painter works in device pixels.
  fonte.setPixelSize(qMax(1, qRound(f.pontos / 72.0 * escala)));
  fonte.setBold(f.negrito || f.familia.contains(QLatin1String("Black")));
  return fonte;
}

Qt::Alignment lrl_alinhamento(TAlinhamento a)
{
  switch (a) {
  case TAlinhamento::Centro: return Qt::AlignHCenter;
  case TAlinhamento::Direita: return Qt::AlignRight;
  case TAlinhamento::Justificado: return Qt::AlignJustify;
  default: return Qt::AlignLeft;
  }
}

// Owns the zint symbol, so each early return of FBarrasCode128 frees it. It must not be copied:
// both copies would delete the same symbol.
struct lrl_Simbolo {
  zint_symbol* s = ZBarcode_Create();
  ~lrl_Simbolo()
  {
    if (s) ZBarcode_Delete(s);
  }
};

} // namespace

QList<QRectF> FBarrasCode128(const QString& texto, const QRectF& area, QString* erro, double modulo)
{
  const auto falha = [&](const QString& motivo) {
    if (erro) *erro = motivo;
    return QList<QRectF>{};
  };
  const QByteArray dados = texto.toLatin1();
  if (dados.isEmpty()) return falha(QStringLiteral("texto vazio"));
  lrl_Simbolo simb;
  if (!simb.s) return falha(QStringLiteral("sem memória"));
  simb.s->symbology = BARCODE_CODE128;
  simb.s->input_mode = DATA_MODE;
  simb.s->show_hrt = 0;
  simb.s->scale = 1;
  // Results below ZINT_ERROR are warnings, and the symbol is still usable.
  if (ZBarcode_Encode(simb.s, reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size())) >= ZINT_ERROR)
    return falha(QString::fromLatin1(simb.s->errtxt));
  if (ZBarcode_Buffer_Vector(simb.s, 0) >= ZINT_ERROR || !simb.s->vector)
    return falha(QString::fromLatin1(simb.s->errtxt));
  double largura = 0;
  // The right edge of the furthest bar is the symbol's width in zint's vector units; fator later
  // turns these into the area's units.
  for (const zint_vector_rect* q = simb.s->vector->rectangles; q; q = q->next) largura = qMax(largura, double(q->x + q->width));
  if (largura <= 0) return falha(QStringLiteral("nenhuma barra"));
  double total = area.width();
  // With an area 600 wide and 90 modules, a modulo of 6 gives 540 and a margin of 30 on both
  // sides; a modulo of 7 would need 630, so the symbol fills the 600 instead.
  if (modulo > 0 && simb.s->width > 0 && simb.s->width * modulo <= area.width()) total = simb.s->width * modulo;
  const double fator = total / largura, esquerda = area.left() + (area.width() - total) / 2;
  QList<QRectF> barras;
  for (const zint_vector_rect* q = simb.s->vector->rectangles; q; q = q->next)
    barras << QRectF(esquerda + q->x * fator, area.top(), q->width * fator, area.height());
  return barras;
}

bool TMotorLayout::vale(const QList<TCondicaoLayout>& condicoes) const
{
  for (const TCondicaoLayout& c : condicoes) {
    const QString v = m_dados.parametro ? m_dados.parametro(c.parametro) : QString();
    // A limit of 0 therefore means "not empty". Without a parameter callback the value counts as
    // empty.
    const bool vale = c.maisCaracteresQue >= 0 ? v.size() > c.maisCaracteresQue : c.valores.contains(v);
    // Equality covers both refusals: not met and not negated, or met but negated. An empty list
    // holds.
    if (vale == c.negar) return false;
  }
  return true;
}

QList<TMotorLayout::TPagina> TMotorLayout::divide() const
{
  // Room for rows on a page: the body below the bands that print on it.
  const double alturaCorpo = m_layout.alturaPagina - m_layout.origemCorpo.y() - 0.1;
  double detalhe = 0;
  for (const TBandaLayout& b : m_layout.bandas)
    if (b.tipo == TBandaLayout::TTipo::Detalhe) detalhe = b.altura;
  const auto cabem = [&](bool primeira) {
    const int fixo = primeira ? m_layout.linhasPrimeira : m_layout.linhasSeguintes;
    // A fixed count wins over measuring. No answer is below 1, so the loop in divide moves on
    // while rows remain.
    if (fixo > 0 || detalhe <= 0) return qMax(1, fixo);
    double ocupado = 0;
    for (const TBandaLayout& b : m_layout.bandas) {
      if (!vale(b.condicoes) || b.tipo == TBandaLayout::TTipo::Detalhe) continue;
      if (b.tipo == TBandaLayout::TTipo::PrimeiraPagina && !primeira) continue;
      if (b.tipo == TBandaLayout::TTipo::RodapePrimeiraPagina || b.tipo == TBandaLayout::TTipo::Sumario) continue;
      ocupado += b.altura;
    }
    // The first page ends at its fixed footer, later ones near the paper's edge. With the footer
    // at 9.05, the body at 0.08, 5 inches of other bands and rows of 0.2, (8.97 - 5) / 0.2 = 19.85
    // gives 19 rows.
    const double limite = primeira ? m_layout.topoRodape - m_layout.origemCorpo.y() : alturaCorpo;
    return qMax(1, int((limite - ocupado) / detalhe));
  };
  QList<TPagina> paginas;
  int linha = 0;
  // Runs at least once, so data without rows still makes one page. With 45 rows and room for 19
  // and then 30, the pages take 19 and 26.
  do {
    TPagina p;
    p.primeiraLinha = linha;
    p.linhas = qMin(cabem(paginas.isEmpty()), m_dados.linhas - linha);
    linha += p.linhas;
    paginas << p;
  } while (linha < m_dados.linhas);
  return paginas;
}

int TMotorLayout::paginas() const { return int(divide().size()); }

QString TMotorLayout::textoDe(const TElementoLayout& e, int linha, int pagina, int total) const
{
  // A field wins over a parameter, and a parameter over the literal text. Row -1 means the band
  // has no current row, and its fields print empty.
  if (!e.campo.isEmpty()) return m_dados.campo && linha >= 0 ? m_dados.campo(linha, e.campo) : QString();
  if (!e.parametro.isEmpty()) return m_dados.parametro ? m_dados.parametro(e.parametro) : QString();
  QString t = e.texto;
  // Page marks are replaced before parameters go in, so a parameter value holding "{pagina}"
  // prints as it is.
  t.replace(QLatin1String("{pagina}"), QString::number(pagina));
  t.replace(QLatin1String("{paginas}"), QString::number(total));
  static const QRegularExpression kParametro(QStringLiteral("\\{Param\\.([A-Za-z0-9_]+)\\}"));
  // A value is not searched again: a parameter holding "{Param.x}" prints as it is.
  for (QRegularExpressionMatch m = kParametro.match(t); m.hasMatch();) {
    const QString valor = m_dados.parametro ? m_dados.parametro(m.captured(1)) : QString();
    t.replace(m.capturedStart(), m.capturedLength(), valor);
    m = kParametro.match(t, m.capturedStart() + valor.size());
  }
  return t;
}

void TMotorLayout::desenhaElemento(QPainter& p, const TElementoLayout& e, QPointF origem, int linha, int pagina,
                                   int total, double detalhes) const
{
  if (!vale(e.condicoes)) return;
  const double dpi = p.device()->logicalDpiX();
  QRectF area = e.area;
  if (e.sobreDetalhes && detalhes > 0) {
    // The area is still unturned here, so its width becomes the printed height. Widening by the
    // rows' height and moving the centre down by half of it keeps the printed top in place: a
    // width of 2 with 4 inches of rows becomes 6, reaching 4 inches lower.
    if (qAbs(e.rotacao) == 90) area.adjust(-detalhes / 2, detalhes / 2, detalhes / 2, detalhes / 2);
    else area.setHeight(area.height() + detalhes);
  }
  const QRectF r((origem.x() + area.x()) * dpi, (origem.y() + area.y()) * dpi, area.width() * dpi,
                 area.height() * dpi);
  p.save();
  if (e.rotacao != 0) {
    p.translate(r.center());
    // QPainter turns clockwise for positive angles, the design counter-clockwise.
    p.rotate(-e.rotacao);
    p.translate(-r.center());
  }
  QPen caneta(e.cor);
  caneta.setWidthF(e.espessura * dpi);
  switch (e.tipo) {
  case TElementoLayout::TTipo::Quadro:
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    break;
  case TElementoLayout::TTipo::Linha:
    p.setPen(caneta);
    p.drawLine(r.topLeft(), r.bottomRight());
    break;
  case TElementoLayout::TTipo::Fundo: p.fillRect(r, e.cor); break;
  case TElementoLayout::TTipo::CodigoBarras: {
    const QString t = textoDe(e, linha, pagina, total);
    if (t.isEmpty()) break;
    // The area is in pixels here, so the narrowest bar is too. A text that cannot be encoded
    // leaves the place blank, with no reason passed on.
    for (const QRectF& b : FBarrasCode128(t, r, nullptr, e.larguraBarra * dpi)) p.fillRect(b, Qt::black);
    break;
  }
  case TElementoLayout::TTipo::Imagem: {
    const QImage img = m_dados.imagem ? m_dados.imagem(e.parametro) : QImage();
    if (img.isNull()) break;
    // The image keeps its proportions and sits at the top left: 200 x 100 in a 300 x 300 box
    // prints as 300 x 150.
    const QSizeF tam = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.topLeft(), tam), img);
    break;
  }
  case TElementoLayout::TTipo::Texto: {
    QString t = textoDe(e, linha, pagina, total);
    if (t.isEmpty()) break;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    p.setFont(lrl_fonte(e.fonte, dpi));
    p.setPen(e.cor);
    // Text too long for its box is cut at the edge instead of running into its neighbours; the
    // restore at the end lifts the clip.
    p.setClipRect(r, Qt::IntersectClip);
    int flags = int(lrl_alinhamento(e.alinhamento)) | Qt::AlignTop;
    if (e.quebraLinhas) flags |= Qt::TextWordWrap;
    else t = t.section(u'\n', 0, 0);
    p.drawText(r, flags, t);
    break;
  }
  }
  p.restore();
}

void TMotorLayout::desenhaBanda(QPainter& p, const TBandaLayout& b, QPointF origem, int linha, int pagina,
                                int total, double detalhes) const
{
  for (const TElementoLayout& e : b.elementos) desenhaElemento(p, e, origem, linha, pagina, total, detalhes);
}

QPageLayout TMotorLayout::pagina() const
{
  QPageLayout l(QPageSize(m_layout.papel), m_layout.orientacao, QMarginsF(0, 0, 0, 0));
  l.setMode(QPageLayout::FullPageMode);
  return l;
}

void TMotorLayout::desenha(QPagedPaintDevice* dispositivo) const
{
  // A printer keeps the paper it was set to (its own default, Letter on
  // many systems): the design's page is set before drawing.
  dispositivo->setPageLayout(pagina());
  // The painter ends when this method returns, which completes the document; gravaPdf relies on
  // that before it looks at the file.
  QPainter p(dispositivo);
  const QList<TPagina> paginas = divide();
  const int total = int(paginas.size());
  double alturaDetalhe = 0;
  for (const TBandaLayout& b : m_layout.bandas)
    if (b.tipo == TBandaLayout::TTipo::Detalhe && vale(b.condicoes)) alturaDetalhe += b.altura;
  for (int i = 0; i < total; ++i) {
    if (i > 0) dispositivo->newPage();
    const bool primeira = i == 0;
    for (const TElementoLayout& e : m_layout.elementosPagina) desenhaElemento(p, e, {0, 0}, -1, i + 1, total);
    QPointF pos = m_layout.origemCorpo;
    for (const TBandaLayout& b : m_layout.bandas) {
      if (!vale(b.condicoes)) continue;
      switch (b.tipo) {
      case TBandaLayout::TTipo::PrimeiraPagina:
        // Leaves the switch without moving pos, so later pages close the gap.
        if (!primeira) break;
        [[fallthrough]];
      case TBandaLayout::TTipo::CabecalhoPagina:
      case TBandaLayout::TTipo::TodaPagina:
        // Passes the height of this page's rows for elements that grow over them: 19 rows of 0.2
        // inch make 3.8.
        desenhaBanda(p, b, pos, -1, i + 1, total, paginas[i].linhas * alturaDetalhe);
        pos.ry() += b.altura;
        break;
      case TBandaLayout::TTipo::Detalhe:
        for (int l = 0; l < paginas[i].linhas; ++l) {
          desenhaBanda(p, b, pos, paginas[i].primeiraLinha + l, i + 1, total);
          pos.ry() += b.altura;
        }
        break;
      case TBandaLayout::TTipo::RodapePrimeiraPagina:
        if (primeira) desenhaBanda(p, b, {m_layout.esquerdaRodape, m_layout.topoRodape}, -1, i + 1, total);
        break;
      case TBandaLayout::TTipo::Sumario:
        if (i + 1 == total) {
          // Fields in the summary read the last row. With no rows it asks for row 0, so the campo
          // callback must cope with an index past the end.
          desenhaBanda(p, b, pos, qMax(0, m_dados.linhas - 1), i + 1, total);
          pos.ry() += b.altura;
        }
        break;
      }
    }
  }
}

bool TMotorLayout::gravaPdf(const QString& arquivo, QString* erro) const
{
  QPdfWriter pdf(arquivo);
  if (!pdf.setPageLayout(pagina())) {
    if (erro) *erro = QStringLiteral("Formato de página não aceito.");
    return false;
  }
  pdf.setResolution(kResolucaoPdf);
  pdf.setTitle(m_layout.nome);
  pdf.setCreator(QStringLiteral("Nota Fiscal Eletrônica"));
  desenha(&pdf);
  // desenha returns no result, so the file on disk is what tells whether writing worked.
  if (!QFile::exists(arquivo) || QFileInfo(arquivo).size() == 0) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
    return false;
  }
  // The appended object takes the place of the information Qt wrote, so title, creator and
  // producer are given again beside author and subject.
  if ((!m_layout.autorPdf.isEmpty() || !m_layout.assuntoPdf.isEmpty()) &&
      !lrl_acrescentaInformacao(arquivo, {{"Title", m_layout.nome},
                                          {"Author", m_layout.autorPdf},
                                          {"Subject", m_layout.assuntoPdf},
                                          {"Creator", pdf.creator()},
                                          {"Producer", QStringLiteral("Qt " QT_VERSION_STR)}})) {
    if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
    return false;
  }
  return true;
}

} // namespace relatorio
