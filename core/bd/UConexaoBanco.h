#pragma once
// A named connection to the Firebird database. The program keeps several of
// them, each its own attachment with its own transaction: the shared
// connection of TConexao and the main window's DbOrvalis (the classic
// windows' database), CnOrvalis and CnOrvalisLocal. The kind only tells which
// parameter names the connection answers to, as the classic and the newer
// data-access layers named them differently.
#include <QObject>
#include <QList>
#include <QMap>
#include <QVariant>
#include <memory>

namespace fb { class Anexo; class Cursor; struct Resultado; }
namespace Firebird { class ITransaction; }

enum class TTipoConexao {
  DbExpress, // parameters Database, User_Name, Password
  Bde        // parameters SERVER NAME, USER NAME, PASSWORD
};

// Isolation levels a transaction descriptor may ask for.
enum TNivelIsolamento { xilREADCOMMITTED = 0, xilREPEATABLEREAD = 1, xilDIRTYREAD = 2, xilCUSTOM = 3 };

struct TTransactionDesc {
  quint32 TransactionID = 0;
  quint32 GlobalID = 0;
  int IsolationLevel = xilREADCOMMITTED;
  int CustomIsolation = 0;
  // A lock another transaction holds fails at once instead of waiting for it.
  bool SemEspera = false;
};

class TConexaoBanco : public QObject {
  Q_OBJECT
public:
  TConexaoBanco(TTipoConexao tipo, const QString& nome, QObject* dono = nullptr);
  ~TConexaoBanco() override;

  TTipoConexao tipo() const { return m_tipo; }

  // Parameters, matched ignoring case (Params.Values[...]).
  QString parametro(const QString& nome) const;
  void setParametro(const QString& nome, const QString& valor);
  QStringList parametros() const; // "NAME=value" lines, in the order set

  // Database path, user and password under the parameter names of the kind.
  QString caminhoBanco() const;
  QString usuario() const;
  QString senha() const;
  void setCaminhoBanco(const QString& v);
  void setUsuario(const QString& v);
  void setSenha(const QString& v);

  // A read-only connection starts every transaction read-only, those of
  // iniciarTransacao included; set before connecting.
  void setSomenteLeitura(bool v) { m_somenteLeitura = v; }
  bool somenteLeitura() const { return m_somenteLeitura; }
  // Prepares the statement without running it: true for a plain SELECT that
  // only reads (not EXECUTE BLOCK, WITH LOCK or a selectable procedure).
  bool ehConsultaSimples(const QString& sql);
  // The plan the engine chooses for a statement with ":NAME" parameters.
  QString plano(const QString& sql, bool detalhado = false);

  void conectar();
  void desconectar();
  bool conectado() const { return m_anexo != nullptr; }
  void setConectado(bool ligar) { ligar ? conectar() : desconectar(); }
  // Interrupts the statement running on this connection, from another
  // thread; it fails with the engine's cancellation.
  void cancelarOperacao() noexcept;
  // Whether the path reaches a server ("host:path", "host/port:path") rather
  // than a file of this machine.
  static bool FCaminhoServidor(const QString& caminho);

  // One transaction per connection. Statements run outside it are committed
  // on their own. A transaction whose attachment is lost stays open, refusing
  // every statement and the commit, until it is rolled back: only then is the
  // connection opened again.
  bool emTransacao() const { return m_transacao != nullptr || m_transacaoPerdida; }
  bool transacaoPerdida() const { return m_transacaoPerdida; }
  void iniciarTransacao(const TTransactionDesc& descritor = {});
  // Whether the open transaction has run only plain queries (nothing that
  // may change the database): ending it by rollback then changes nothing
  // either, and spares the commit's forced write.
  bool transacaoSoLeu() const;
  void confirmar();
  void cancelar();

  // Runs a statement with positional ("?") parameters, connecting first when
  // needed. A lost attachment outside a transaction leaves the connection
  // disconnected; inside one it makes the transaction lost.
  fb::Resultado executar(const QString& sql, const QList<QVariant>& parametros);

  // Opens a forward-only reading of a statement in the connection's
  // transaction (or in one of the reading's own); proxima() fetches its rows.
  std::unique_ptr<fb::Cursor> abrirCursor(const QString& sql, const QList<QVariant>& parametros);
  bool proxima(fb::Cursor& cursor);

  QString versaoServidor();

private:
  template <typename F> auto protegido(F&& f);
  [[noreturn]] void recusarTransacaoPerdida() const;

  TTipoConexao m_tipo;
  QList<QPair<QString, QString>> m_parametros;
  std::unique_ptr<fb::Anexo> m_anexo;
  Firebird::ITransaction* m_transacao = nullptr;
  quint64 m_escritasAntesDaTransacao = 0;
  bool m_transacaoPerdida = false;
  bool m_somenteLeitura = false;
  long m_gdsPerda = 0; // the engine's codes for the loss, kept on the refusals
  int m_sqlCodePerda = 0;
};
