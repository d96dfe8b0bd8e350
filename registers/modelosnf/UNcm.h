#pragma once
// One row of table NCM: a Mercosur nomenclature code and the period it is in
// force. The properties carry the column names, so the generic DAO fills it.
#include "core/base/UObjeto.h"
#include <QDateTime>
#include <QString>

class TNcm : public TObjeto {
  ORV_CLASSE(TNcm)
public:
  int Id = 0;
  int Ncm = 0;
  QDateTime Dt_inicio_vigencia;
  QDateTime Dt_fim_vigencia;
  QString Utrib;
  QString Descricao_utrib;
};
