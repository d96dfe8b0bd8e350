#pragma once
// One quotation of VLMOEDA: a currency's value on a date.
#include "core/base/UObjeto.h"

class TVlMoeda : public TObjeto {
  ORV_CLASSE(TVlMoeda)
public:
  QString CODMOEDA;
  QDateTime DATACOTACAO;
  double VALORCOTACAO = 0;
};
