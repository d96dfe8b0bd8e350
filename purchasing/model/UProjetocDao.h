#pragma once
// Projects (PROJETOC), read on the connection given, which the DAO does not
// own. Database errors pass unchanged.
#include <QString>
#include <memory>

class TConexaoBanco;
class TProjetoc;

class TProjetocDao {
public:
  explicit TProjetocDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The project of the branch; none without it.
  std::unique_ptr<TProjetoc> BuscarPorCodigo(const QString& codEmpresa, int codProj);

private:
  TConexaoBanco* FConexao;
};
