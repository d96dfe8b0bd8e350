#pragma once
// Thin layer over the Firebird client's object-oriented API: attachments,
// transactions and statements with positional parameters. Values travel as
// QVariant (QString, int, qlonglong, double, QDateTime, QTime, QByteArray,
// bool, or a null QVariant). Everything above this file speaks in terms of
// named connections and queries; nothing else includes the client headers.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace fb {

// Kinds of column a result can carry, as the dataset layer sees them.
enum class TipoColuna { Texto, Inteiro, Inteiro64, Real, DataHora, Hora, TextoLongo, Binario, Logico, Nulo };

struct Coluna {
  QString nome;       // alias as the statement gives it (upper case unless quoted)
  QString tabela;     // relation the column comes from, when it comes from one
  QString campo;      // column name in that relation
  TipoColuna tipo = TipoColuna::Texto;
  int tamanho = 0;    // characters of a text, bytes otherwise
  int escala = 0;
};

struct Resultado {
  std::vector<Coluna> colunas;
  std::vector<QList<QVariant>> linhas;
  qint64 linhasAfetadas = 0;
  bool temCursor = false; // a SELECT (as opposed to EXECUTE or RETURNING)
};

struct CacheComandos;
struct Comando;
struct EstadoCursor;

// A SELECT read forward one row at a time: nothing is kept but the row just
// fetched, and its columns are decoded only when asked for. The reading runs
// in the transaction given when it was opened (or in one of its own, ended
// with it); once that transaction or the attachment ends, reading further
// throws. A statement that is not a SELECT yields its single row, if any.
class Cursor {
public:
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  const std::vector<Coluna>& colunas() const;
  // Fetches the next row; false past the last one (the reading is then ended).
  bool proxima();
  // Ends the reading early.
  void fechar() noexcept;

  // Reading ahead: another thread fetches the rows while the reader walks
  // those already fetched. prepararAdiante() is called before the cursor is
  // handed to its reader; then lerAdiante() runs on the other thread until
  // every row is fetched, the reading fails (the failure reaches the reader
  // after the rows fetched before it), the reader ends the reading
  // (fechar() waits for it), or `desistir` turns true (the reader is then
  // told that the reading was interrupted). At most about `limiteBytes` of
  // rows wait for the reader. The attachment must outlive lerAdiante().
  void prepararAdiante();
  void lerAdiante(size_t limiteBytes, const std::atomic<bool>* desistir) noexcept;

  // The current row (after proxima() returned true). Values as executar gives them.
  bool nulo(int i) const;
  QVariant valor(int i) const;
  // Typed readings straight from the row; each only for its own kind of column.
  bool ehTexto(int i) const;
  QString texto(int i) const; // null: empty
  bool ehNumero(int i) const;
  double real(int i) const;   // null: 0
  bool ehInteiro(int i) const;
  qint64 inteiro(int i) const;
  bool ehData(int i) const;
  QDate data(int i) const;    // the day of a date or timestamp; null: invalid

private:
  friend class Anexo;
  Cursor();
  std::unique_ptr<EstadoCursor> m;
  std::vector<Coluna> m_colunas;
};

struct OpcoesAnexo {
  QString banco;     // "path" (embedded) or "host:path" / "host/port:path"
  QString usuario;
  QString senha;
  QString charset = QStringLiteral("UTF8");
  int dialeto = 1;
  // Every transaction of the attachment is read-only, those asked for as
  // read-write included: nothing run on it can change the database.
  bool somenteLeitura = false;
  // Seconds a connection to a server may take before it is given up (a
  // wrong host or port never hangs the program); 0: the client's default.
  int tempoLimiteConexao = 15;
  // Forced writes of the database file (each commit flushed to the disk):
  // -1 leaves the database as it is; 0 or 1 changes it for good (only the
  // owner or SYSDBA may).
  int escritaForcada = -1;
};

class Anexo {
public:
  // Attaches; throws EBancoDados with the engine's text on failure.
  explicit Anexo(const OpcoesAnexo& opcoes);
  ~Anexo();
  Anexo(const Anexo&) = delete;
  Anexo& operator=(const Anexo&) = delete;

  // Creates a database file (dialect and default character set given) and
  // leaves it detached.
  static void criarBanco(const OpcoesAnexo& opcoes, const QString& charsetPadrao, int tamanhoPagina = 8192);

  // Starts a read-committed, wait-on-locks transaction.
  Firebird::ITransaction* iniciarTransacao(bool somenteLeitura = false, bool semEspera = false);
  void confirmar(Firebird::ITransaction*& transacao);
  void cancelar(Firebird::ITransaction*& transacao);

  // Ends a transaction of an attachment that is gone: the rollback is tried
  // and whatever it says is ignored. Never throws.
  void abandonar(Firebird::ITransaction*& transacao) noexcept;

  // Runs one statement. SELECTs are fetched whole; a statement with output
  // columns that is not a SELECT (EXECUTE PROCEDURE, RETURNING) yields its
  // single row. Prepared statements are kept for reuse, keyed by their text,
  // up to limiteComandos() of them (the least recently used go first); a
  // DDL statement anywhere in the process makes every attachment prepare
  // its statements again.
  Resultado executar(Firebird::ITransaction* transacao, const QString& sql, const QList<QVariant>& parametros);

  // Opens a forward-only reading of a statement (see Cursor). It may stay
  // open while other statements run on the attachment.
  std::unique_ptr<Cursor> abrirCursor(Firebird::ITransaction* transacao, const QString& sql, const QList<QVariant>& parametros);

  // Prepares a statement (or takes it from the kept ones) without running it
  // and tells whether it is a plain SELECT that only reads (not FOR UPDATE
  // or WITH LOCK, not EXECUTE BLOCK, reading no selectable procedure).
  bool ehConsultaSimples(Firebird::ITransaction* transacao, const QString& sql);
  bool somenteLeitura() const { return m_somenteLeitura; }
  // The plan the engine chose for a statement (prepared, not run); in
  // detail, each table it reads is named as "Table "NAME" as "ALIASES"".
  QString plano(Firebird::ITransaction* transacao, const QString& sql, bool detalhado = false);

  int limiteComandos() const;
  void setLimiteComandos(int limite); // 0: nothing is kept
  int comandosGuardados() const;

  // Interrupts what the attachment is running, from any thread: the
  // statement fails with the engine's "operation was cancelled". Does
  // nothing when nothing runs; never throws.
  void cancelarOperacao() noexcept;

  // Server version text ("3.0.x").
  QString versaoServidor();
  int dialeto() const { return m_dialeto; }
  // How many statements that may change the database (anything but a plain
  // query) have run in a transaction of the caller's so far.
  quint64 comandosQuePodemEscrever() const { return m_comandosQuePodemEscrever; }

private:
  std::unique_ptr<Comando> preparar(Firebird::ITransaction* transacao, const QString& sql);
  Resultado rodar(Comando& comando, Firebird::ITransaction* transacao, const QList<QVariant>& parametros);
  void depoisDeEncerrar();
  void interromperCursores(Firebird::ITransaction* transacao) noexcept;

  Firebird::IAttachment* m_anexo = nullptr;
  std::atomic<quint64> m_comandosQuePodemEscrever{0};
  int m_dialeto = 1;
  bool m_somenteLeitura = false;
  std::unique_ptr<CacheComandos> m_cache;
};

// Engine and client library version of the local client ("3.0").
QString versaoCliente();

// How many DDL statements the process has sent to be run so far (counted
// before each runs, whether it then succeeds or not): a value unchanged since
// some reading of the catalogue means no DDL of this process ran meanwhile.
quint64 comandosDefinicao();

// The schema generation of the process: it moves on when a DDL statement is
// about to run and again when a transaction that ran one ends (committed or
// rolled back). A reading of the catalogue taken while it kept one value
// still holds for as long as it keeps that value, as far as this process's
// own DDL goes.
quint64 geracaoEsquema();

// How many statements that may change data (anything but a plain query: a
// SELECT that locks nothing and reads no procedure or block) the process has run or begun to run so far, on any
// attachment: a value unchanged since some reading means no statement of
// this process changed data meanwhile.
quint64 comandosEscrita();

} // namespace fb
