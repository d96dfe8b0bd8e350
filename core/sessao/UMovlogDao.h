#pragma once
// Reads and writes MOVLOG on a connection it does not own; a write joins the
// transaction the connection has at that moment.
#include <QString>
#include <memory>

class TConexaoBanco;
class TMovlog;

class TMovlogDao {
public:
  explicit TMovlogDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString nomeClasse() { return QStringLiteral("TMovlogDao"); }

  // The first row matching the condition (SQL without WHERE); none when there is none.
  std::unique_ptr<TMovlog> buscar(const QString& condicao);
  // Inserts the row, its texts cut to the widths written (NOMETAB 30, CHAVE 50,
  // ACAO 20, USUARIO 10, HORA 8, SISTEMA 3, OBSERVACAO 250).
  bool inserir(const TMovlog& movlog);

private:
  TConexaoBanco* FConexao;
};
