#pragma once
// The users as the rest of the program asks for them, on the shared connection.
#include <QString>
#include <memory>

class TCadusua;

class TUsuarioBO {
public:
  static TUsuarioBO* getInstancia();
  static TUsuarioBO* get() { return getInstancia(); }

  // The user of a login; none when no user has it.
  std::unique_ptr<TCadusua> BuscaUsuario(const QString& usuario);
};
