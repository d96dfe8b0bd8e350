#pragma once
// Sheets of adhesive labels drawn on A4 pages without margins. Positions are
// centimetres from the page's top-left corner; texts use the fixed-pitch
// "Monospaced" font (bold and italic on request) and sit with their top on
// the current line; a new line moves down by the current font's line height
// and back to the left of the last position. Bar codes (EAN-13 and Code 128)
// come from libzint's vector output.
//
// The painter records every placement (page, position, text, font, bar
// code), so the same job is painted on the preview, a printer or a PDF file
// and can be checked without painting.
//
// The bar code's narrow-bar width (the layouts' LARGURACODBARRA, which the
// layout window marks as not centimetres) is read as the width of one module
// of the symbol, one unit being 10 mm: the layouts' default 0.02 gives 0.2 mm
// bars, so an EAN-13 (95 modules) takes 1.9 cm and fits the default 2.85 cm
// label, and a Code 128 of a short code about 2 cm.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// EAN-13 (12 digits, or 13 with their check digit) and Code 128.
enum class TModeloCodigoBarras { Ean = 0, Codigo128 = 1 };

// One text of a bar code's human-readable line, in centimetres from the code's left and top.
struct TTextoCodigoBarras {
  double x = 0, y = 0; // baseline anchor
  double tamanhoFonte = 0; // centimetres of text height
  int alinhamento = 0;     // 0 centred on x, 1 starting at x, 2 ending at x
  QString texto;
};

struct TColocacaoEtiqueta {
  enum class TTipo { Texto, CodigoBarras };
  TTipo tipo = TTipo::Texto;
  int pagina = 1;     // from 1
  double x = 0;       // text: where alignment applies; bar code: left
  double y = 0;       // top of the line (text) or of the bars (bar code)
  QString texto;
  QChar alinhamento = u'E'; // 'E' left at x, 'C' centred on x, 'D' ending at x
  int tamanhoFonte = 0;
  bool negrito = false;
  bool italico = false;
  // Bar codes only.
  TModeloCodigoBarras modelo = TModeloCodigoBarras::Ean;
  double altura = 0;       // bars, cm
  double larguraBarra = 0; // module, cm
  QList<QRectF> barras;    // cm from the code's left and top
  QList<TTextoCodigoBarras> textos;
};

class TPintorEtiquetas {
public:
  static constexpr double kLarguraA4 = 21.0;
  static constexpr double kAlturaA4 = 29.7;

  // Line height in centimetres of the fixed-pitch font at `tamanho` points.
  static double FAlturaLinha(int tamanho);

  void setFonte(int tamanho) { m_fonte = tamanho; }
  int fonte() const { return m_fonte; }
  void setNegrito(bool v) { m_negrito = v; }
  void setItalico(bool v) { m_italico = v; }
  void vaiPara(double x, double y);
  // Down by the current font's line height, back to the left of the last position.
  void novaLinha();
  double x() const { return m_x; }
  double y() const { return m_y; }

  // Texts on the current line: left-aligned at x, centred on x, ending at x.
  void textoEsquerda(double x, const QString& texto) { texto_(x, texto, u'E'); }
  void textoCentro(double x, const QString& texto) { texto_(x, texto, u'C'); }
  void textoDireita(double x, const QString& texto) { texto_(x, texto, u'D'); }

  // A bar code with its top-left at (x, y), bars `altura` cm tall, modules
  // `larguraBarra` cm wide, its text below the bars. A value the symbology
  // refuses is left out and written to the technical log; false then.
  bool codigoBarras(TModeloCodigoBarras modelo, double x, double y, double altura, double larguraBarra,
                    const QString& texto, bool negrito, bool italico);

  void novaPagina();
  int paginas() const { return m_paginas; }
  const QList<TColocacaoEtiqueta>& colocacoes() const { return m_colocacoes; }
  QList<TColocacaoEtiqueta> colocacoesDaPagina(int pagina) const;
  bool vazio() const { return m_colocacoes.isEmpty(); }

  // Paints every page on the device (A4, no margins).
  // Paints every page; aoPintar (when given) hears each page's number
  // before it is painted.
  bool FPinta(QPagedPaintDevice* dispositivo, const std::function<void(int)>& aoPintar = {}) const;
  bool FGravaPdf(const QString& caminho, const QString& titulo) const;
  // The preview (with its print button) or straight to the printer.
  void PImprime(bool preview, const QString& titulo, QWidget* pai) const;
  // Sees every job handed to PImprime before it is shown or printed (the
  // tests record the pages through it); empty: none.
  using TObservador = std::function<void(const TPintorEtiquetas&)>;
  static void setObservador(TObservador observador);

private:
  void texto_(double x, const QString& texto, QChar alinhamento);
  void PPintaPagina(QPainter& pintor, int pagina, double pixelsPorCm) const;

  int m_fonte = 10;
  bool m_negrito = false;
  bool m_italico = false;
  double m_x = 0, m_y = 0, m_esquerda = 0;
  int m_paginas = 1;
  QList<TColocacaoEtiqueta> m_colocacoes;
};
