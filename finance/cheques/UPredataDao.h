#pragma once
// Reads, checks and writes post-dated cheques (PREDATA) on the connection it
// is given, inside the caller's transaction.
#include <QString>
#include <memory>

class TConexaoBanco;
class TPredata;
class TColPredata;

class TPredataDao {
public:
  explicit TPredataDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TPredataDao"); }

  // The cheque of a key (branch, bank, agency, account, cheque number); none when there is none.
  std::unique_ptr<TPredata> BuscarPorChave(const QString& codempresa, const QString& codbanco, const QString& codagen,
                                           const QString& conta, const QString& numcheque);
  // Inserts all seventeen columns. A failure (an existing key among them)
  // raises "Ocorreu um erro ao tentar inserir os dados da TPredataDao.\rMotivo: " + the database's message.
  bool Inserir(const TPredata& predata);
  // Whether a cheque with the record's key is stored; true also when the
  // lookup fails, so that a cheque is refused rather than duplicated.
  bool Existe(const TPredata& predata);
  // The cheques whose NUMLIQLOTEPAGAR is the number; an empty branch means
  // all. An empty list, never none, when there is none.
  std::unique_ptr<TColPredata> ListarPorLiquidacao(int numLiquidacao, const QString& codempresa);

private:
  TConexaoBanco* FConexao;
};
