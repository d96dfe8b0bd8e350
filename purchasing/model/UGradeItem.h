#pragma once
// The grid of one received item: "0000" "GRADE PADRÃO" for a product kept
// without grid.
#include <QString>

class TGradeItem {
public:
  QString CodGrade;
  QString Descricao;
  double Quantidade = 0;
};
