#pragma once
// Runner of stored report queries (texts kept in the database and possibly
// brought from other installations): each runs only as one plain SELECT,
// checked from its prepared statement before anything runs, on a connection
// of the runner's own whose every transaction is read-only, so it can neither
// change data nor join the transaction of another window. Values always go
// in as bound parameters.
//
// The runner's connection logs in as the reports' own database user, which
// the database update lets read the tables and nothing else: no table or
// column that keeps a password, key, token or certificate (those tables are
// read through views without them, named by FVisaoRelatorio), no generator,
// no procedure, no monitoring or security table. Through a server the user's
// password is drawn anew for each runner and kept only in memory.
//
// A query that runs past the time limit, or that the user interrupts with
// Esc in the progress box shown while it runs, is cancelled by the engine.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class TConexaoBanco;
class TConsulta;
class EErro;

// The database user of the report queries.
inline constexpr const char* kUsuarioRelatorios = "ORV_RELATORIOS";

// Whether a column (by its name) keeps a password, key, token or
// certificate; the same test for the keys of the key-value parameter tables.
bool FColunaSecreta(const QString& coluna);
// The same for a column of the table: the users' and the customers'
// fingerprint templates (CADUSUA.DIGITALn, CLIENTE.DIGITALn), the number a
// manager's card is made from (CADUSUA.CODIGOALEATORIO), the bank's API
// credentials (PARAMREM's APPLICATION_KEY, CLIENT_ID and KEYUSER), the web
// access password (PARACMP.WB_SENHA) and the addresses' service key
// (PARAURL.URLKEY) are secrets too, and never reach a report view.
bool FColunaSecretaDaTabela(const QString& tabela, const QString& coluna);
// The tables that keep such secrets of their own, whatever their columns' names.
QStringList FTabelasComColunasSecretasProprias();
// The same test as an SQL condition on a text expression: a column name, or
// (`chave`) a parameter key, which is secret wherever it names a password.
QString FCondicaoSecreta(const QString& expressao, bool chave);
// FCondicaoSecreta's test on a value in hand, as the server makes it:
// STARTING WITH exact, CONTAINING ignoring case.
bool FAtendeCondicaoSecreta(const QString& valor, bool chave);
// The key-value parameter tables, whose secret rows the view leaves out:
// table and key column.
QList<QPair<QString, QString>> FTabelasChaveValor();
// The view through which the reports read a table that keeps secrets, and
// the statement that makes it from the table's columns (in order): the
// columns that keep no secret and, for a key-value table, the rows whose key
// names no secret. Empty when no column is left.
QString FVisaoRelatorio(const QString& tabela);
QString FComandoVisaoRelatorio(const QString& tabela, const QStringList& colunas);
// Whether a table with these columns is read through its view.
bool FTabelaComSegredos(const QString& tabela, const QStringList& colunas);

class TConsultasSomenteLeitura {
public:
  // The runner's connection points at the same database as the model (the
  // shared connection when none is given); the model's credentials serve
  // only to give the reports' user its password on a server.
  explicit TConsultasSomenteLeitura(const TConexaoBanco* modelo = nullptr);
  ~TConsultasSomenteLeitura();
  TConsultasSomenteLeitura(const TConsultasSomenteLeitura&) = delete;
  TConsultasSomenteLeitura& operator=(const TConsultasSomenteLeitura&) = delete;

  // The runner's connection, logged in.
  TConexaoBanco* conexao() const
  {
    conecta();
    return m_conexao.get();
  }

  // A new query on the runner's connection; the caller owns it.
  std::unique_ptr<TConsulta> novaConsulta() const;

  // Checks the query's text and opens it, within the time limit. The query
  // is moved to the runner's connection first when it is on another one.
  void abrir(TConsulta& consulta) const;

  // Throws, naming the query, unless the text is one plain SELECT that the
  // reports' user may run.
  void exigirConsulta(const QString& sql, const QString& nome = {}) const;

  // What the text alone says of a query, its literals, quoted names and
  // comments aside: Nenhuma when it is one SELECT (or WITH ... SELECT);
  // NaoEhSelect for anything else at its top, a second statement, EXECUTE
  // (BLOCK, STATEMENT, PROCEDURE) or ON EXTERNAL anywhere; Gerador for
  // GEN_ID or NEXT VALUE FOR, with the generator's name.
  enum class TRecusaTexto { Nenhuma, NaoEhSelect, Gerador };
  static TRecusaTexto FConfereTexto(const QString& sql, QString* gerador = nullptr);

  // Seconds a query may run: Orvalis.ini, section [Relatorios], key
  // TempoLimiteConsulta, in the program folder; 180 when not set.
  static int FTempoLimite();
  // Replaces the setting (0: back to the setting).
  static void setTempoLimite(int segundos);

private:
  void conecta() const;
  // A connection of its own with the program's credentials.
  std::unique_ptr<TConexaoBanco> conexaoDoPrograma(const QString& nome) const;
  // Gives the reports' user a data table it was refused and that keeps no
  // secret, or makes the view of a table that keeps secrets that a query
  // asked for; true when the query may be tried again.
  bool concedeLeitura(const EErro& e) const;
  // Every table the engine's plan reads must be one the reports' user was
  // given, one under a view given to it that the query names, or one of the
  // catalogue; no procedure runs. The engine on this machine asks no
  // password, so this does not rest on the user's rights alone.
  void conferePlano(const QString& sql, const QString& qual) const;
  // A refusal of the engine in the runner's words.
  [[noreturn]] void relanca(const EErro& e, const QString& qual) const;

  std::unique_ptr<TConexaoBanco> m_conexao;
  QString m_caminho, m_usuarioModelo, m_senhaModelo;
  mutable QStringList m_concedidas;
};
