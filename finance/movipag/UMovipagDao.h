#pragma once
// Writes payable movements (MOVIPAG) and finds the movements of a batch
// liquidation number, on the connection it is given and inside the caller's
// transaction.
#include <QString>
#include <memory>

class TConexaoBanco;
class TMovipag;
class TColMovipag;

class TMovipagDao {
public:
  explicit TMovipagDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TMovipagDao"); }

  // Inserts every column of the record. A failure (a duplicate document,
  // NUMORD and TIPOMOV among them) raises "Ocorreu um erro ao tentar inserir
  // os dados da TMovipagDao.\rMotivo: " + the database's message.
  bool Inserir(const TMovipag& movipag);
  // The movements whose ORDEMLIQPAGAR is the number, of one branch or (empty
  // branch) of all; an empty list, never none, when there is no row.
  std::unique_ptr<TColMovipag> ListarPorLiquidacao(int numLiquidacao, const QString& codempresa);

private:
  TConexaoBanco* FConexao;
};
