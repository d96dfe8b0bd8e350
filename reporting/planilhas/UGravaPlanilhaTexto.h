#pragma once
// A one-sheet workbook (.xlsx format, whatever the name) whose cells are all
// formatted as text: the given texts at their places, the panes frozen below
// a row. The file is written beside its final name and then put in its
// place, so an existing file of that name is replaced whole or left as it was.
#include <QMap>
#include <QPair>
#include <QString>

class TGravaPlanilhaTexto {
public:
  QString NomePlanilha = QStringLiteral("Planilha1");
  int LinhasCongeladas = 0;                    // rows above the frozen panes
  int Colunas = 0;                             // columns formatted as text (from A on)
  QMap<QPair<int, int>, QString> Celulas;      // (row, column), 1-based
  QMap<int, double> Larguras;                  // column (1-based) to width

  void PDefine(int linha, int coluna, const QString& texto) { Celulas[{linha, coluna}] = texto; }
  // Raises EErro with the cause when the file cannot be written.
  void PGrava(const QString& caminho) const;
};
