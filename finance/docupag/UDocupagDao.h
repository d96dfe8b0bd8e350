#pragma once
// Reads and updates payable documents (DOCUPAG) on the connection it is
// given, inside whatever transaction the caller holds there. It offers no
// insert and no delete, and never starts, commits or rolls back.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
// Values bound to a filter's ":NAME" parameters (as the generic DAO takes them).
using TValoresParametros = QList<QPair<QString, QVariant>>;
class TDocupag;
class TColDocupag;

class TDocupagDao {
public:
  explicit TDocupagDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TDocupagDao"); }

  // The payables of a filter: none, a condition (" Where " is put in front)
  // or a text that holds its own WHERE. The filter is SQL written by the
  // calling code; values typed by users go in `valores`, bound to the
  // filter's ":NAME" parameters. None when no row matches.
  std::unique_ptr<TColDocupag> Listar(const QString& filtro, const TValoresParametros& valores = {});
  // The payable of a key; none when there is none.
  std::unique_ptr<TDocupag> BuscarPorChave(const QString& codempresa, const QString& tipodocto, const QString& coddocto,
                                           const QString& codfornec);
  // The first payable whose entry movement number is `numord`; none when there is none.
  std::unique_ptr<TDocupag> BuscarPorNumOrd(const QString& numord);
  // Writes every non-key column into the row of the record's key; true also
  // when no row matched. A failure raises "Ocorreu um erro ao tentar
  // atualizar os dados da TDocupagDao.\rMotivo: " + the database's message.
  bool Atualizar(const TDocupag& docupag);
  // Atualizar for each record in list order; the records before a failure stay written.
  bool AtualizarLista(const TColDocupag& lista);

private:
  std::unique_ptr<TColDocupag> abrir(const QString& sql, const TValoresParametros& valores);

  TConexaoBanco* FConexao;
};
