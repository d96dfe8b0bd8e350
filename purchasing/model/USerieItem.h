#pragma once
// The serial numbers of one received item.
#include "purchasing/model/UListaModelo.h"
#include <QString>

class TSerieItem {
public:
  QString NumSerie;
  // The serial number's current movement is blocked, reserved or an exit.
  bool Indisponivel = false;
};

class TColSerieItem : public TListaModelo<TSerieItem> {};
