#pragma once
// One market segment of CADSEGM: code, description and whether the segment
// withholds PIS/COFINS on finished products ("S" or "N").
#include "core/base/UObjeto.h"

class TCadSegm : public TObjeto {
  ORV_CLASSE(TCadSegm)
public:
  QString CODSEGMENTO;
  QString DESCRICAO;
  QString RETEMPISCOFINS = QStringLiteral("N");
};
