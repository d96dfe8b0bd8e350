#pragma once
// Reads CADUSUA on a connection it does not own.
#include "core/bd/UGenericDAO.h"

class TCadusua;

class TCadusuaDao : public TGenericDAO {
public:
  explicit TCadusuaDao(TConexaoBanco* conexao);
  // The user of a login; none when no user has it. Database errors pass unchanged.
  std::unique_ptr<TCadusua> BuscaUsuario(const QString& usuario);
};
