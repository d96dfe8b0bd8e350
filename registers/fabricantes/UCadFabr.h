#pragma once
// One manufacturer of CADFABR: a five-digit code, its description and its
// CNPJ as the field shows it ("12.345.678/0001-95"), which may be blank.
#include "core/base/UObjeto.h"

class TCadFabr : public TObjeto {
  ORV_CLASSE(TCadFabr)
public:
  QString CODFABRIC;
  QString DESCRICAO;
  QString CGCCPF;
};
