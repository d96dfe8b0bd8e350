#pragma once
// One standard history of HISTPAD: a five-digit code and its text.
#include "core/base/UObjeto.h"

class THistPad : public TObjeto {
  ORV_CLASSE(THistPad)
public:
  QString CODHISTORICO;
  QString DESCRICAO;
};
