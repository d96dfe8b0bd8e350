#pragma once
// One currency of IDENMOE: its two-digit code, description, symbol, the
// display mask of its amounts and how its quotation converts it into the
// standard currency ("M" multiplies, "D" divides).
#include "core/base/UObjeto.h"

class TIdenMoe : public TObjeto {
  ORV_CLASSE(TIdenMoe)
public:
  QString CODMOEDA;
  QString DESCRICAO;
  QString SIMBOLO;
  QString MASCARA;
  QString MULTDIV;
};
