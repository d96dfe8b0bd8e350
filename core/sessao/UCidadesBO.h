#pragma once
// The cities as the rest of the program asks for them, on the shared connection.
#include <memory>

class TColCidades;

class TCidadesBO {
public:
  static TCidadesBO* getInstancia();
  static TCidadesBO* get() { return getInstancia(); }

  // Every city by state, name and code; none when there is none. Errors pass unchanged.
  std::unique_ptr<TColCidades> ListaCidades();
};
