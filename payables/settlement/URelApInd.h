#pragma once
// The printed payment authorisation: one framed form per marked row of an AP
// list, two to an A4 portrait page (2 mm margins, a 4.2 mm page header, a
// 135.7 mm band per form), with the branch, title, printing time, number,
// payee, document line, cash account, cost centre, history, the four
// signature boxes and the page number. The forms are laid out by the
// program's own page model and painted with Qt on the preview, the printer or
// a PDF file.
#include "payables/settlement/UAutorizacaoPagamento.h"
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// One text or line of a page, in millimetres from the page's top left corner.
struct TElementoAp {
  QPointF Ponto;        // a text's top left corner, or a line's start
  QPointF Fim;          // a line's end
  QRectF Retangulo;     // a frame
  QString Texto;
  double TamanhoFonte = 10;
  bool Negrito = false, Italico = false;
  enum TTipo { Texto_, Linha, Moldura } Tipo = Texto_;
};
struct TPaginaAp {
  int Numero = 1;
  QList<TItemAp> Formularios;  // one or two
  QList<TElementoAp> Elementos;
  QStringList textos() const;
};

class TRelApInd {
public:
  TRelApInd() = delete;
  static constexpr double kMargem = 2, kCabecalho = 4.2, kAlturaBanda = 135.7;

  // The marked rows, in list order, two to a page.
  static QList<TPaginaAp> FPaginas(const TListaAp& lista, const QString& nomeEmpresa, const QDateTime& emissao);
  static bool FPinta(const QList<TPaginaAp>& paginas, QPagedPaintDevice* dispositivo);
  static void PPintaPagina(QPainter& pintor, const TPaginaAp& pagina, double pixelsPorMm);
  // Writes the forms as a PDF file; false when there is nothing to print or
  // the file could not be written.
  static bool FGravaPdf(const TListaAp& lista, const QString& nomeEmpresa, const QString& caminho);
  // The print step of the AP windows: the destination dialog, then the
  // preview ("V") or the printer ("I"); "C" prints nothing.
  static void PImprime(const TListaAp& lista, const QString& nomeEmpresa, QWidget* pai);
  // The logged branch's name (FILIAIS), for the forms.
  static QString FNomeEmpresa(class TConexaoBanco* conexao);
};
