#pragma once
// Reads FILIAIS on a connection it does not own, with each branch's city and
// state read on the same connection. Database errors, and a required column
// missing from the result, reach the caller unchanged.
#include "core/bd/UGenericDAO.h"

class TConsulta;
class TFiliais;
class TColFiliais;

class TFiliaisDao : public TGenericDAO {
public:
  explicit TFiliaisDao(TConexaoBanco* conexao);
  // The branch of a code; none when no branch has it.
  std::unique_ptr<TFiliais> BuscaFilial(const QString& codEmpresa);
  // The branches matching the filter (SQL over FILIAIS, with or without its
  // WHERE; empty: every branch) in the given order (with or without its ORDER
  // BY; empty: by code); none when no branch qualifies. Both texts are SQL
  // written by the calling code, never by the user.
  std::unique_ptr<TColFiliais> ListaFiliais(const QString& condicao = {}, const QString& ordem = {});
  // A new branch read from the current row of an open result of FILIAIS
  // columns; none when the result is empty. Columns added to FILIAIS after
  // the first versions are read only when the result has them.
  std::unique_ptr<TFiliais> CarregaFilial(const TConsulta& consulta);
  // CGC of the branch; empty when the branch does not exist.
  QString BuscaCnpj(const QString& codEmpresa);
};
