#pragma once
// Thin layer over the Firebird client's object-oriented API: attachments,
// transactions and statements with positional parameters. Values travel as
// QVariant (QString, int, qlonglong, double, QDateTime, QTime, QByteArray,
// bool, or a null QVariant). Everything above this file speaks in terms of
// named connections and queries; nothing else includes the client headers.
#include <QList>
#include <QString>
#include <QVariant>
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

struct OpcoesAnexo {
  QString banco;     // "path" (embedded) or "host:path" / "host/port:path"
  QString usuario;
  QString senha;
  QString charset = QStringLiteral("UTF8");
  int dialeto = 1;
  // Seconds a connection to a server may take before it is given up (a
  // wrong host or port never hangs the program); 0: the client's default.
  int tempoLimiteConexao = 15;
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
  Firebird::ITransaction* iniciarTransacao(bool somenteLeitura = false);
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

  int limiteComandos() const;
  void setLimiteComandos(int limite); // 0: nothing is kept
  int comandosGuardados() const;

  // Server version text ("3.0.x").
  QString versaoServidor();
  int dialeto() const { return m_dialeto; }

private:
  std::unique_ptr<Comando> preparar(Firebird::ITransaction* transacao, const QString& sql);
  Resultado rodar(Comando& comando, Firebird::ITransaction* transacao, const QList<QVariant>& parametros);
  void depoisDeEncerrar();

  Firebird::IAttachment* m_anexo = nullptr;
  int m_dialeto = 1;
  std::unique_ptr<CacheComandos> m_cache;
};

// Engine and client library version of the local client ("3.0").
QString versaoCliente();

} // namespace fb
