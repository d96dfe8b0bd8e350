#pragma once
// Writes issued cheques (CHEMITI) and finds the issued cheques linked to a
// batch liquidation, on the connection it is given and inside the caller's
// transaction.
#include <QString>
#include <memory>

class TConexaoBanco;
class TChemiti;
class TColChemiti;

class TChemitiDAO {
public:
  explicit TChemitiDAO(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TChemitiDAO"); }

  // Inserts the thirteen columns. A failure raises "Ocorreu um erro ao tentar
  // inserir os dados da TChemitiDAO.\rMotivo: " + the database's message.
  bool Inserir(const TChemiti& chemiti);
  // The issued cheques linked (type 1) to the liquidation; an empty branch
  // means all. An empty list, never none, when there is none.
  std::unique_ptr<TColChemiti> ListarPorLiquidacao(int numLiquidacao, const QString& codempresa);

private:
  TConexaoBanco* FConexao;
};
