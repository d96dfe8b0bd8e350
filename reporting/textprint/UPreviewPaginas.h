#pragma once
// The on-screen preview of a paged report drawn with QPainter (forms and
// listings laid out in millimetres): the pages, "&Imprimir" to the paper
// printer and "&Fechar". Opened maximised through the modal executor.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

struct TPreviewPaginas {
  QString nomeObjeto;       // the dialog's object name
  QString titulo;           // its caption
  QString erroImpressao;    // shown, followed by the reason, when printing fails
  std::function<bool(QPrinter*)> pintar;
};

void PMostraPreviewPaginas(const TPreviewPaginas& p, QWidget* pai);
