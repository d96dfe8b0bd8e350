#pragma once
// Report designs held as data and drawn by one QPainter engine onto a PDF
// file, a printer or a preview. A design is a page (size, orientation, the
// body region) with bands printed in order: page headers and headings on
// every page, first-page blocks, one detail band per row of the data, and a
// first-page footer at a fixed place. Bands hold elements placed in inches
// from the band's top left: texts (literal, a named parameter or a field of
// the current row; "{pagina}" and "{paginas}" in a literal give the page
// number and count, "{Param.name}" a parameter), frames, lines, grey grounds, Code 128 bar codes and
// images. Elements and bands can depend on parameters ("Canc" = "S").
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace relatorio {

enum class TAlinhamento { Esquerda, Centro, Direita, Justificado };

struct TFonteLayout {
  QString familia = QStringLiteral("Times New Roman");
  double pontos = 7;
  bool negrito = false;
};

// Holds when the parameter's value (letter case of the name aside) is one
// of the values; `negar` turns it round.
struct TCondicaoLayout {
  QString parametro;
  QStringList valores;
  bool negar = false;
  // When set, holds when the value is longer than this many characters
  // (the values above are then not looked at).
  int maisCaracteresQue = -1;
};

struct TElementoLayout {
  enum class TTipo { Texto, Quadro, Linha, Fundo, CodigoBarras, Imagem };
  TTipo tipo = TTipo::Texto;
  QRectF area; // inches, from the band's top left (a line goes from top left to bottom right)
  QString texto, parametro, campo;
  TFonteLayout fonte;
  TAlinhamento alinhamento = TAlinhamento::Esquerda;
  bool quebraLinhas = false; // memo: wraps within its box (also at "\r")
  QColor cor = Qt::black;
  double rotacao = 0;        // degrees, counter-clockwise, around the area's centre
  double espessura = 0.008;  // line weight, inches
  double larguraBarra = 0;   // a bar code's narrowest bar, inches (0: the symbol fills its area)
  QList<TCondicaoLayout> condicoes; // all must hold
  // Grows down over the detail rows printed below its band on the page
  // (a text turned by 90 degrees grows along its length).
  bool sobreDetalhes = false;
};

struct TBandaLayout {
  // Sumario: once, after the last detail row.
  enum class TTipo { CabecalhoPagina, PrimeiraPagina, TodaPagina, Detalhe, RodapePrimeiraPagina, Sumario };
  TTipo tipo = TTipo::TodaPagina;
  double altura = 0;
  QList<TElementoLayout> elementos;
  QList<TCondicaoLayout> condicoes;
};

struct TLayoutRelatorio {
  QString nome;
  // Author and subject of the PDF file (left out when empty).
  QString autorPdf, assuntoPdf;
  QPageSize::PageSizeId papel = QPageSize::A4;
  QPageLayout::Orientation orientacao = QPageLayout::Portrait;
  QPointF origemCorpo{0.1, 0.08}; // inches from the page's top left
  double larguraCorpo = 8.1;
  double topoRodape = 9.05;  // the first-page footer's top, inches from the page's top
  double esquerdaRodape = 0.1;
  // Detail rows on the first page and on each later one (0: as many as fit).
  int linhasPrimeira = 0, linhasSeguintes = 0;
  double alturaPagina = 11.69;
  QList<TElementoLayout> elementosPagina; // drawn on every page, page coordinates
  QList<TBandaLayout> bandas;
};

// What a design reads: named parameters, rows with named fields, images.
struct TDadosLayout {
  std::function<QString(const QString&)> parametro;
  int linhas = 0;
  std::function<QString(int, const QString&)> campo;
  std::function<QImage(const QString&)> imagem;
};

class TMotorLayout {
public:
  TMotorLayout(const TLayoutRelatorio& layout, const TDadosLayout& dados) : m_layout(layout), m_dados(dados) {}
  // Pages the data makes.
  int paginas() const;
  // The design's name.
  const QString& nomeLayout() const { return m_layout.nome; }
  // The page of the design: its paper and orientation, no margins (positions
  // are measured from the page's edge).
  QPageLayout pagina() const;
  // Draws every page on the device (a printer, a PDF writer), a new page
  // between them, on the design's page whatever the device was set to.
  void desenha(QPagedPaintDevice* dispositivo) const;
  // Writes the PDF file; false (with the reason) when the file cannot be written.
  bool gravaPdf(const QString& arquivo, QString* erro = nullptr) const;
  // Whether the conditions hold for the data.
  bool vale(const QList<TCondicaoLayout>& condicoes) const;

private:
  struct TPagina {
    int primeiraLinha = 0, linhas = 0;
  };
  QList<TPagina> divide() const;
  void desenhaBanda(QPainter& p, const TBandaLayout& b, QPointF origem, int linha, int pagina, int total,
                    double detalhes = 0) const;
  void desenhaElemento(QPainter& p, const TElementoLayout& e, QPointF origem, int linha, int pagina, int total,
                       double detalhes = 0) const;
  QString textoDe(const TElementoLayout& e, int linha, int pagina, int total) const;

  const TLayoutRelatorio& m_layout;
  const TDadosLayout& m_dados;
};

// The bars of a Code 128 symbol (with its check character, the code sets
// chosen for the shortest symbol: digits go as set C pairs) fitted into the
// area, or, with a narrowest bar (`modulo`, in the area's units) whose
// symbol fits, at that size centred in it; empty (with the reason) when the
// text cannot be encoded.
QList<QRectF> FBarrasCode128(const QString& texto, const QRectF& area, QString* erro = nullptr, double modulo = 0);

} // namespace relatorio
