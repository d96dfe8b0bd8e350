#pragma once
// One cost centre of CENTROCUSTO: a seven-digit code and its description.
#include "core/base/UObjeto.h"

class TCentroCusto : public TObjeto {
  ORV_CLASSE(TCentroCusto)
public:
  QString CENTROCUSTO;
  QString DESCRICAO;
};
