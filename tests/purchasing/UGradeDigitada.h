#pragma once
// A cell of an editable grid typed over as its user does: the cell clicked,
// the text typed (an empty text erases what the cell held) and Enter in the
// cell's editor; the events that follow are processed.
#include "UGestosUsuario.h"
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace teste {

// `linha` and `coluna` as the grid counts them (its first row is 0).
inline void digitaCelula(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
  ASSERT_TRUE(clicaCelula(grade, linha, coluna));
  if (texto.isEmpty()) QTest::keyClick(grade, Qt::Key_F2);
  else QTest::keyClicks(grade, texto.left(1));
  QLineEdit* editor = nullptr;
  for (QLineEdit* l : grade->viewport()->findChildren<QLineEdit*>())
    if (l->isVisible()) editor = l;
  ASSERT_NE(editor, nullptr) << "a célula não abriu para edição";
  if (texto.isEmpty()) {
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(editor, texto.mid(1));
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace teste
