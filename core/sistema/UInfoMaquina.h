#pragma once
// The name of the workstation the program runs on: the short host name in capitals, as NetBIOS names are (at
// most 15 characters), read afresh at every call. One instance serves the
// whole process.
#include <QString>

class TInfoMaquina {
public:
  static TInfoMaquina* get();
  QString ObterNomeMaquina() const;

private:
  TInfoMaquina() = default;
};
