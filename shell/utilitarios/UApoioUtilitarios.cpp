/*
 * Stateless helpers that place an MDI child window and recognise an unfilled date mask.
 */
#include "shell/utilitarios/UApoioUtilitarios.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

void PCentralizaJanelaFilha(QWidget* janela)
{
  QMdiSubWindow* moldura = nullptr;
  for (QWidget* w = janela ? janela->parentWidget() : nullptr; w && !moldura; w = w->parentWidget())
    moldura = qobject_cast<QMdiSubWindow*>(w);
  if (!moldura || !moldura->mdiArea()) return;
  // A frame without an explicit size gets its preferred one first, so the centring uses its final
  // measures.
  if (!moldura->testAttribute(Qt::WA_Resized)) moldura->adjustSize();
  const QSize area = moldura->mdiArea()->viewport()->size();
  // Never negative: a window larger than the area keeps its top left corner in view.
  moldura->move(qMax(0, (area.width() - moldura->width()) / 2), qMax(0, (area.height() - moldura->height()) / 2));
}

bool FDataEmBranco(const QLineEdit* edit)
{
  for (QChar c : edit->displayText())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}
