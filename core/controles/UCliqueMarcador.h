#pragma once
// Tick boxes of grids: a single click with the mouse on a row's tick box
// ticks or unticks it, as the space bar does. The click makes that cell the
// current one and hands the grid a space bar, so each window's own handling of
// the space bar (totals, the "all" box, the rows it refuses) runs unchanged.
// A tick cell is one that shows a check box the window controls (check state
// without the user-checkable flag, which Qt toggles itself), or a column a
// grid names as its tick column (PDefineColunaMarcador).
#include <QObject>

class QAbstractItemView;
class QModelIndex;

// Names `coluna` as the tick column of `grade` (-1: none).
void PDefineColunaMarcador(QAbstractItemView* grade, int coluna);
// Whether a click on `indice` of `grade` ticks.
bool FCelulaMarcador(const QAbstractItemView* grade, const QModelIndex& indice);

class TCliqueMarcador : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QObject* m_vistaPressionada = nullptr;
  int m_linha = -1;
  int m_coluna = -1;
};

// Installs the filter on the application once (later calls do nothing).
void PInstalaCliqueMarcador();
