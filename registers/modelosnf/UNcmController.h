#pragma once
// Whether an NCM code may be used on a product: listed in table NCM and still
// in force. One shared, stateless instance; every call reads the shared
// connection through a DAO of its own.
#include "registers/modelosnf/UNcm.h"
#include <QString>
#include <memory>

class TNcmController {
public:
  static TNcmController* get();

  // True when the code may be used: "00", an empty code and any code while
  // table NCM is missing or empty are accepted; otherwise the code must be
  // listed and its end of validity (when set) not before today. With
  // mostrarMensagens the refusal is shown as a warning.
  bool validarNcm(const QString& ncm, bool mostrarMensagens);
  // The row of the code; none when the code is not listed (a code that is not
  // a number is never listed).
  std::unique_ptr<TNcm> buscarNcm(const QString& ncm);
  bool tabelaNcmPreenchida();

private:
  TNcmController() = default;
};
