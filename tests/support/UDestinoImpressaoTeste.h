#pragma once
// The print destination dialog of the report tests, answered with the button
// asked for (left open means cancelled); a print preview is closed at once.
// `destinos` counts the destination dialogs, `previews` (when given) the
// previews.
#include "reporting/textprint/UPFPreview.h"
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

namespace teste {

inline int respondeDestino(QDialog* d, const QString& botao, int& destinos, int* previews = nullptr)
{
  if (auto* p = qobject_cast<TPFPreview*>(d)) {
    if (previews) ++*previews;
    p->PSair();
    return int(QDialog::Rejected);
  }
  ++destinos;
  d->show();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  if (auto* b = d->findChild<QPushButton*>(botao)) b->click();
  if (d->isVisible()) d->done(QDialog::Rejected);
  return d->result();
}

} // namespace teste
