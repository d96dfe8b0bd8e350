#pragma once
// Reads FILIAIS on a connection it does not own.
#include "core/bd/UGenericDAO.h"

class TFiliais;
class TColFiliais;

class TFiliaisDao : public TGenericDAO {
public:
  explicit TFiliaisDao(TConexaoBanco* conexao);
  // The branch of a code; none when no branch has it. Database errors pass unchanged.
  std::unique_ptr<TFiliais> BuscaFilial(const QString& codEmpresa);
  // The branches matching the condition (a WHERE clause, or empty), in the
  // given order (ORDER BY FILIAIS.CODEMPRESA when empty).
  std::unique_ptr<TColFiliais> ListaFiliais(const QString& condicao = {}, const QString& ordem = {});
};
