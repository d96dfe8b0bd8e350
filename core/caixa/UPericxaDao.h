#pragma once
// Reads and writes the cash-posting period of a branch (PERICXA) on the
// connection it is given, inside the caller's transaction.
#include <QString>
#include <memory>

class TConexaoBanco;
class TPericxa;

class TPericxaDao {
public:
  explicit TPericxaDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString nomeClasse() { return QStringLiteral("TPericxaDao"); }

  // The branch's period; null when the branch has none.
  std::unique_ptr<TPericxa> BuscarPorEmpresa(const QString& codEmpresa);
  // Failures: "Ocorreu um erro ao tentar inserir (atualizar) os dados da
  // TPericxaDao.\rMotivo: " + the database's message.
  bool Inserir(const TPericxa& pericxa);
  // Sets DATAINI and DATAFIM of the record's branch.
  bool Atualizar(const TPericxa& pericxa);

private:
  TConexaoBanco* FConexao;
};
