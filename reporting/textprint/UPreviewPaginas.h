#pragma once
// The on-screen preview of a paged report drawn with QPainter (forms and
// listings laid out in millimetres): the pages, "&Imprimir" to the paper
// printer and "&Fechar". Opened maximised through the modal executor.
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct TPreviewPaginas {
  QString nomeObjeto;       // the dialog's object name
  QString titulo;           // its caption
  QString erroImpressao;    // shown, followed by the reason, when printing fails
  std::function<bool(QPrinter*)> pintar;
};

void PMostraPreviewPaginas(const TPreviewPaginas& p, QWidget* pai);

// Paints the pages into a PDF file at 600 dpi: written beside it first and
// put in its place only when painted whole (an older file stays otherwise).
bool FGravaPdfPaginas(const QString& caminho, const QString& titulo,
                      const std::function<bool(QPagedPaintDevice*)>& pintar);
