#pragma once
// Writes bank movements (MOVIBAN) and finds the bank movements of a batch
// liquidation number, on the connection it is given and inside the caller's
// transaction.
#include <QString>
#include <memory>

class TConexaoBanco;
class TMoviban;
class TColMoviban;

class TMovibanDao {
public:
  explicit TMovibanDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TMovibanDao"); }

  // Inserts the 33 carried columns as the record holds them (the balances
  // are not computed here); DATAHORA keeps the day only. A failure raises
  // "Ocorreu um erro ao tentar inserir os dados da TMovibanDao.\rMotivo: " + the database's message.
  bool Inserir(const TMoviban& moviban);
  // The bank movements of a liquidation: through the older table
  // LIQLOTEPAGAR and, when that finds none, through the links of type 2.
  // Movements of shared accounts ("ZZ") match a liquidation of any branch.
  // An empty branch means all. An empty list, never none, when there is none.
  std::unique_ptr<TColMoviban> ListarPorLiquidacao(int numLiquidacao, const QString& codempresa);

private:
  TConexaoBanco* FConexao;
};
