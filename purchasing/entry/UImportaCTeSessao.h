#pragma once
// What one CT-e import keeps while its window is open: the twelve
// instalment slots filled from the CT-e or by the instalment dialog, the
// key being held (several exits act only when it is Enter) and the
// supplier numbering of the emitter's registration. Each import window owns
// one, so nothing of an earlier import remains in the next.
#include "purchasing/entry/UEmitenteCTe.h"
#include "purchasing/entry/UParcelasImportaCTe.h"
#include <memory>

namespace importacte {

struct TSessaoImportaCTe {
  parcelascte::TParcelasCTe ParcelasCTe{};
  int UltimaTecla = 0;
  // Created on first use, with the window's connection and the logged branch.
  std::unique_ptr<emitentecte::TEmitenteCTe> Codigos;

  void PLimpaParcelasCTe() { ParcelasCTe = {}; }
};

} // namespace importacte
