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
class TConsulta;

class TDocupagDao {
public:
  explicit TDocupagDao(TConexaoBanco* conexao);
  ~TDocupagDao();
  TDocupagDao(const TDocupagDao&) = delete;
  TDocupagDao& operator=(const TDocupagDao&) = delete;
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
  // Writes into the row of the record's key the columns in which the record
  // differs from `lido`, the row as the caller read it (the others keep what
  // is stored, nulls included), and only while the stored row still holds the
  // SITUACAO and the four amounts (VALORDOCTO, VALORPAGO, VALORDESC,
  // JUROSMULTA) of `lido`: false, with nothing written, when another station
  // changed them meanwhile. A station still holding the row makes this one
  // wait, and its commit fails this update as a conflict. Failures as Atualizar.
  bool AtualizarSeInalterado(const TDocupag& docupag, const TDocupag& lido);
  // Atualizar for each record in list order; the records before a failure stay written.
  bool AtualizarLista(const TColDocupag& lista);

private:
  std::unique_ptr<TColDocupag> abrir(const QString& sql, const TValoresParametros& valores);

  TConexaoBanco* FConexao;
  // The key read and the guarded update, kept for the next call (a batch
  // reads and updates many payables through one DAO).
  std::unique_ptr<TConsulta> m_porChave;
  std::unique_ptr<TConsulta> m_seInalterado;
};
