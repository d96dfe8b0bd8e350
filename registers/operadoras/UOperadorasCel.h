#pragma once
// One mobile telephone operator of OPERADORASCEL: code, name, the e-mail
// address extension of its phones and the range of two-digit number prefixes
// that belong to it (texts as typed; the last may be empty).
#include "core/base/UObjeto.h"

class TOperadorasCel : public TObjeto {
  ORV_CLASSE(TOperadorasCel)
public:
  QString CODOPCEL;
  QString NOME;
  QString EXTENSAOENDERECO;
  QString PREFIXO;
  QString PREFIXOFIM;
};
