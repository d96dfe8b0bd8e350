#pragma once
// The CEST code table (the tax-substitution item codes NF-e items carry):
// the program holds the published list as a text resource and loads it into
// CODCEST, inserting new codes and refreshing the description of known ones.
// A code is never deleted.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

class TConexaoBanco;
class TUtilsAtualizaBD;

// One CODCEST row.
struct TCodcest {
  QString codigo;
  QString descricao;
  int idCestJava = 0;
  QDateTime version;
};

// The rows of CODCEST on the connection given (not owned).
class TCodcestDao {
public:
  explicit TCodcestDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
  std::optional<TCodcest> Buscar(const QString& codigo) const;
  // Failures raise "Ocorreu um erro ao tentar inserir|atualizar os dados da
  // TCodcestDao." with the cause.
  bool Inserir(const TCodcest& modelo) const;
  // The row of the model's code; `codigoNovo` renames it when given.
  bool Atualizar(const TCodcest& modelo, const QString& codigoNovo = {}) const;

private:
  TConexaoBanco* m_conexao;
};

// The program's CEST list: Windows-1252 text, CR LF line ends, a header line
// and then "code;description" per line.
QByteArray FTabelaCEST();

// Loads the list (the program's own when `tabela` is empty) into CODCEST on
// the update object's connection as the calling step left it (in its
// transaction when it holds one): a code already there keeps its version and
// identifier and takes the description of the list. Lines without a code are
// passed over. Any failure raises "Falha ao importar dados do CEST." + the
// cause + " Contate o Suporte Técnico da ZIV"; rows written before it stay.
void PImportarCEST(TUtilsAtualizaBD& m, const QByteArray& tabela = {});
