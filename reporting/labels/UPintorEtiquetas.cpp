/*
 * Records label placements in centimetres and replays them later on a paged device. Each text or
 * bar code is stored with the page and font in force at that moment, so setFonte, vaiPara and
 * novaPagina have to be called before the item they affect. Bar codes are encoded by libzint while
 * recording, which leaves only scaling for the painting. The PDF, the preview and the printer all
 * go through FPinta, which walks the pages in order and lets PPintaPagina pick each page's
 * placements.
 */
#include "reporting/labels/UPintorEtiquetas.h"
#include "core/log/ULogArquivo.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>
#include <zint.h>

namespace {

// An inch has 72 points and 2.54 cm, so 10 points are about 0.353 cm.
constexpr double pet_cmPorPonto = 2.54 / 72.0;

QFont pet_fonte(double pontos, bool negrito, bool italico)
{
  QFont f;
  // "Monospaced" names the fixed-pitch face; the installed ones stand in for it.
  f.setFamilies({QStringLiteral("Monospaced"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("Courier New"), QStringLiteral("Monospace")});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  // Qt needs a size above zero, so zero or less becomes 1 point.
  f.setPointSizeF(pontos > 0 ? pontos : 1);
  f.setBold(negrito);
  f.setItalic(italico);
  return f;
}

// Owns the zint symbol, so each early return in codigoBarras frees it. It must not be copied: both
// copies would delete the same symbol.
struct pet_Simbolo {
  zint_symbol* s = nullptr;
  pet_Simbolo() : s(ZBarcode_Create()) {}
  ~pet_Simbolo()
  {
    if (s) ZBarcode_Delete(s);
  }
};

TPintorEtiquetas::TObservador& pet_observador()
{
  static TPintorEtiquetas::TObservador o;
  return o;
}

} // namespace

void TPintorEtiquetas::setObservador(TObservador observador) { pet_observador() = std::move(observador); }

// At 10 points a line is 12 points high, about 0.423 cm. Zero or less counts as 1 point, as in
// pet_fonte.
double TPintorEtiquetas::FAlturaLinha(int tamanho)
{
  // The font's height with its usual leading: 1.2 times its size.
  return (tamanho > 0 ? tamanho : 1) * 1.2 * pet_cmPorPonto;
}

void TPintorEtiquetas::vaiPara(double x, double y)
{
  // Also sets the left edge to which novaLinha returns.
  m_x = m_esquerda = x;
  m_y = y;
}

void TPintorEtiquetas::novaLinha()
{
  m_y += FAlturaLinha(m_fonte);
  m_x = m_esquerda;
}

void TPintorEtiquetas::texto_(double x, const QString& texto, QChar alinhamento)
{
  // The current position does not move, so several texts can share a line until novaLinha is
  // called.
  TColocacaoEtiqueta c;
  c.tipo = TColocacaoEtiqueta::TTipo::Texto;
  c.pagina = m_paginas;
  c.x = x;
  c.y = m_y;
  c.texto = texto;
  c.alinhamento = alinhamento;
  c.tamanhoFonte = m_fonte;
  c.negrito = m_negrito;
  c.italico = m_italico;
  m_colocacoes << c;
}

bool TPintorEtiquetas::codigoBarras(TModeloCodigoBarras modelo, double x, double y, double altura, double larguraBarra,
                                    const QString& texto, bool negrito, bool italico)
{
  const QString nomeModelo = modelo == TModeloCodigoBarras::Ean ? QStringLiteral("EAN-13") : QStringLiteral("Code 128");
  // Used before anything is added to m_colocacoes, so a refused code leaves the job as it was.
  auto recusa = [&](const QString& motivo) {
    FLogArquivo()->alerta(QStringLiteral("TPintorEtiquetas"),
                          QStringLiteral("Código de barras %1 não impresso para \"%2\": %3").arg(nomeModelo, texto, motivo));
    return false;
  };
  if (altura <= 0 || larguraBarra <= 0) return recusa(QStringLiteral("altura ou largura não positiva"));
  pet_Simbolo simb;
  if (!simb.s) return recusa(QStringLiteral("sem memória"));
  simb.s->symbology = modelo == TModeloCodigoBarras::Ean ? BARCODE_EANX : BARCODE_CODE128;
  simb.s->input_mode = UNICODE_MODE;
  simb.s->scale = 1;
  simb.s->height = 50;
  const QByteArray dados = texto.toUtf8();
  if (dados.isEmpty()) return recusa(QStringLiteral("texto vazio"));
  // An EAN takes the 12 digits of the code and adds its check digit; 13 digits are checked.
  if (modelo == TModeloCodigoBarras::Ean && dados.size() != 12 && dados.size() != 13)
    return recusa(QStringLiteral("o EAN-13 tem 12 ou 13 dígitos"));
  const int r = ZBarcode_Encode(simb.s, reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()));
  // Zint's warnings rank below ZINT_ERROR, so a symbol that only raised a warning is still used.
  if (r >= ZINT_ERROR) return recusa(QString::fromLatin1(simb.s->errtxt));
  if (ZBarcode_Buffer_Vector(simb.s, 0) >= ZINT_ERROR || !simb.s->vector)
    return recusa(QString::fromLatin1(simb.s->errtxt));

  // Vector units: two per module at scale 1. The shortest bar is the code's
  // height; guard bars reach below it as the symbology draws them.
  const double cmPorUnidade = larguraBarra / 2.0;
  // Zero means no bar found yet. If the shortest bar has 100 units and altura is 1.5 cm, a unit is
  // 0.015 cm high and a guard bar of 110 units reaches 1.65 cm.
  double menor = 0;
  for (const zint_vector_rect* q = simb.s->vector->rectangles; q; q = q->next)
    if (q->height > 0 && (menor == 0 || q->height < menor)) menor = q->height;
  if (menor <= 0) return recusa(QStringLiteral("nenhuma barra"));
  const double cmPorUnidadeV = altura / menor;

  TColocacaoEtiqueta c;
  c.tipo = TColocacaoEtiqueta::TTipo::CodigoBarras;
  c.pagina = m_paginas;
  c.x = x;
  c.y = y;
  c.texto = texto;
  c.modelo = modelo;
  c.altura = altura;
  c.larguraBarra = larguraBarra;
  c.negrito = negrito;
  c.italico = italico;
  c.tamanhoFonte = m_fonte;
  // Widths and heights scale separately: at larguraBarra 0.02 a unit is 0.01 cm wide, whatever the
  // height of the bars.
  for (const zint_vector_rect* q = simb.s->vector->rectangles; q; q = q->next)
    c.barras << QRectF(q->x * cmPorUnidade, q->y * cmPorUnidadeV, q->width * cmPorUnidade, q->height * cmPorUnidadeV);
  for (const zint_vector_string* t = simb.s->vector->strings; t; t = t->next) {
    TTextoCodigoBarras tx;
    tx.x = t->x * cmPorUnidade;
    // The text keeps its distance below the bars in the horizontal scale.
    tx.y = altura + (t->y - menor) * cmPorUnidade;
    tx.tamanhoFonte = t->fsize * cmPorUnidade;
    tx.alinhamento = t->halign;
    tx.texto = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
    c.textos << tx;
  }
  m_colocacoes << c;
  return true;
}

// The current position is kept, so the next label has to start with vaiPara.
void TPintorEtiquetas::novaPagina() { ++m_paginas; }

QList<TColocacaoEtiqueta> TPintorEtiquetas::colocacoesDaPagina(int pagina) const
{
  QList<TColocacaoEtiqueta> r;
  for (const TColocacaoEtiqueta& c : m_colocacoes)
    if (c.pagina == pagina) r << c;
  return r;
}

void TPintorEtiquetas::PPintaPagina(QPainter& pintor, int pagina, double pixelsPorCm) const
{
  pintor.setPen(Qt::black);
  for (const TColocacaoEtiqueta& c : m_colocacoes) {
    if (c.pagina != pagina) continue;
    if (c.tipo == TColocacaoEtiqueta::TTipo::Texto) {
      const QFont f = pet_fonte(c.tamanhoFonte, c.negrito, c.italico);
      pintor.setFont(f);
      // Measured for the device being painted, as the width in pixels depends on its resolution.
      // This is why centring and right alignment are worked out here and not when recording.
      const QFontMetricsF m(pintor.font(), pintor.device());
      const double largura = m.horizontalAdvance(c.texto);
      double px = c.x * pixelsPorCm;
      if (c.alinhamento == u'C') px -= largura / 2;
      else if (c.alinhamento == u'D') px -= largura;
      // drawText expects the baseline while c.y is the top of the line, hence the added ascent.
      pintor.drawText(QPointF(px, c.y * pixelsPorCm + m.ascent()), c.texto);
      continue;
    }
    for (const QRectF& b : c.barras)
      pintor.fillRect(QRectF((c.x + b.x()) * pixelsPorCm, (c.y + b.y()) * pixelsPorCm, b.width() * pixelsPorCm,
                             b.height() * pixelsPorCm),
                      Qt::black);
    for (const TTextoCodigoBarras& t : c.textos) {
      // The size was stored in centimetres and goes back to points here.
      QFont f = pet_fonte(t.tamanhoFonte / pet_cmPorPonto, c.negrito, c.italico);
      pintor.setFont(f);
      const QFontMetricsF m(pintor.font(), pintor.device());
      const double largura = m.horizontalAdvance(t.texto);
      double px = (c.x + t.x) * pixelsPorCm;
      if (t.alinhamento == 0) px -= largura / 2;
      else if (t.alinhamento == 2) px -= largura;
      // t.y is already a baseline, so no ascent is added.
      pintor.drawText(QPointF(px, (c.y + t.y) * pixelsPorCm), t.texto);
    }
  }
}

bool TPintorEtiquetas::FPinta(QPagedPaintDevice* dispositivo, const std::function<void(int)>& aoPintar) const
{
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  // Set before the painter begins, so that the first page already has this size and no margins.
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  // One scale serves both axes: 300 dots per inch give about 118.1 pixels per centimetre.
  const double pixelsPorCm = dispositivo->logicalDpiX() / 2.54;
  for (int p = 1; p <= m_paginas; ++p) {
    // Beginning to paint opens page 1, so only later pages ask for a new one.
    if (p > 1 && !dispositivo->newPage()) return false;
    if (aoPintar) aoPintar(p);
    PPintaPagina(pintor, p, pixelsPorCm);
  }
  return pintor.end();
}

bool TPintorEtiquetas::FGravaPdf(const QString& caminho, const QString& titulo) const
{
  return FGravaPdfPaginas(caminho, titulo, [this](QPagedPaintDevice* d) { return FPinta(d); });
}

namespace {
// Paints the job with its progress in a "Status" box, page by page, under the
// given text ("Gerando página %1" for the preview, "Imprimindo página %1" on
// the printer).
bool pet_pintaComStatus(const TPintorEtiquetas& pintor, QPrinter* impressora, QWidget* pai, const QString& texto)
{
  // Created at the first page, so a device that cannot start shows no box, and destroyed when this
  // function returns.
  std::unique_ptr<QProgressDialog> status;
  const auto aoPintar = [&](int pagina) {
    if (!status) {
      status = std::make_unique<QProgressDialog>(pai);
      status->setWindowTitle(QStringLiteral("Status"));
      status->setCancelButton(nullptr);
      status->setRange(0, pintor.paginas());
      status->setMinimumDuration(0);
    }
    status->setLabelText(texto.arg(pagina));
    // Counts finished pages: a job of three shows 0, 1 and 2. The maximum is not reached, so the
    // dialog does not reset itself while the last page is painted.
    status->setValue(pagina - 1);
  };
  return pintor.FPinta(impressora, aoPintar);
}
} // namespace

void TPintorEtiquetas::PImprime(bool preview, const QString& titulo, QWidget* pai) const
{
  if (pet_observador()) pet_observador()(*this);
  const QString falha = QStringLiteral("Não foi possível imprimir as etiquetas.\r");
  // The pages painted later are those of this job as it stands now.
  auto copia = std::make_shared<TPintorEtiquetas>(*this);
  // The lambdas share ownership of copia, so this painter may be gone when the pages are painted.
  // pai is a plain pointer and must still be valid then.
  if (preview) {
    PMostraPreviewPaginas({QStringLiteral("PreviewEtiquetas"), titulo, falha,
                           [copia, pai](QPrinter* p) {
                             return pet_pintaComStatus(*copia, p, pai, QStringLiteral("Gerando página %1"));
                           }},
                          pai);
    return;
  }
  QString erro;
  // A failed print ends in a warning and no exception, so the caller is not told of it.
  if (!FImprimeNaImpressoraWindows(
        [copia, pai](QPrinter* p) { return pet_pintaComStatus(*copia, p, pai, QStringLiteral("Imprimindo página %1")); },
        &erro))
    TMessageUtil::FAlerta(falha + erro);
}
