#pragma once
// A grid acted on with the mouse, the way its user does: the cell (or column
// title) is brought into view and clicked where it is drawn. A grid that is
// hidden or disabled, a row or column that does not exist or is not shown,
// fails the test instead of being reached.
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace teste {

namespace detalhe {
inline bool gradeUsavel(QTableView* g)
{
  if (!g) {
    ADD_FAILURE() << "grade inexistente";
    return false;
  }
  if (!g->isVisible() || !g->isEnabled()) {
    ADD_FAILURE() << "grade " << g->objectName().toStdString() << (g->isVisible() ? " desabilitada" : " não visível");
    return false;
  }
  return true;
}

// Where the cell is drawn in the viewport, or a null point when it is not shown.
inline QPoint pontoDaCelula(QTableView* g, int linha, int coluna)
{
  const QModelIndex i = g->model()->index(linha, coluna);
  if (!i.isValid() || g->isRowHidden(linha) || g->isColumnHidden(coluna)) {
    ADD_FAILURE() << "célula (" << linha << ", " << coluna << ") da grade " << g->objectName().toStdString()
                  << " não é mostrada";
    return {};
  }
  g->scrollTo(i);
  const QRect r = g->visualRect(i).intersected(g->viewport()->rect());
  if (r.isEmpty()) {
    ADD_FAILURE() << "célula (" << linha << ", " << coluna << ") da grade " << g->objectName().toStdString()
                  << " fora da vista";
    return {};
  }
  return r.center();
}
}  // namespace detalhe

// A double click on the cell.
inline bool duploClique(QTableView* g, int linha, int coluna)
{
  if (!detalhe::gradeUsavel(g)) return false;
  const QPoint p = detalhe::pontoDaCelula(g, linha, coluna);
  if (p.isNull()) return false;
  // Press, release, the second press that makes the double click, release.
  QTest::mousePress(g->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
  return true;
}

// A single click on the cell.
inline bool cliqueNaCelula(QTableView* g, int linha, int coluna)
{
  if (!detalhe::gradeUsavel(g)) return false;
  const QPoint p = detalhe::pontoDaCelula(g, linha, coluna);
  if (p.isNull()) return false;
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
  return true;
}

// A click on the title of the column.
inline bool cliqueNoTitulo(QTableView* g, int coluna)
{
  if (!detalhe::gradeUsavel(g)) return false;
  QHeaderView* t = g->horizontalHeader();
  if (!t->isVisible() || t->isSectionHidden(coluna) || coluna < 0 || coluna >= t->count()) {
    ADD_FAILURE() << "título da coluna " << coluna << " da grade " << g->objectName().toStdString() << " não é mostrado";
    return false;
  }
  g->scrollTo(g->model()->index(qMax(0, g->currentIndex().row()), coluna));
  const int x = t->sectionViewportPosition(coluna) + t->sectionSize(coluna) / 2;
  if (x < 0 || x >= t->viewport()->width()) {
    ADD_FAILURE() << "título da coluna " << coluna << " da grade " << g->objectName().toStdString() << " fora da vista";
    return false;
  }
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(x, t->viewport()->height() / 2));
  return true;
}

}  // namespace teste
