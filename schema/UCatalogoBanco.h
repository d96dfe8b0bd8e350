#pragma once
// The database's catalogue held in memory: tables and their columns (domain,
// NOT NULL flag, description), domains, indices with their columns,
// constraints and triggers, read from the Firebird system tables in one go.
// The update engine answers its existence tests and metadata readers from it
// while it repairs the schema against the data dictionary, instead of one
// query per table, column and object, and keeps it in step with the DDL it
// runs itself. Anything else that changes the schema meanwhile has to call
// invalida(), after which the next use reads the catalogue again.
//
// Names are kept as the catalogue stores them (unquoted names upper-cased,
// trailing blanks removed); lookups compare them exactly, as the system
// tables do, so callers upper-case where the queries they replace did.
#include <QHash>
#include <functional>
#include <QSet>
#include <QString>
#include <QStringList>

class TConexaoBanco;
namespace fb { class Cursor; }

class TCatalogoBanco {
public:
  struct TCampo {
    QString dominio; // RDB$FIELD_SOURCE
    bool notNull = false;
    bool temDescricao = false;
    QString descricao;
  };
  struct TTabela {
    bool sistema = false;
    bool temDescricao = false;
    QString descricao;
    QHash<QString, TCampo> campos;
  };
  struct TIndice {
    QString tabela;
    QStringList campos; // in position order
  };
  // Those of a kind other than NOT NULL (a column's NOT NULL is its flag).
  struct TConstraint {
    QString tipo; // PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK
    QString tabela;
    QString indice;
  };
  struct TTrigger {
    QString tabela;
    int flags = 0;
  };

  explicit TCatalogoBanco(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // Reads the catalogue now (inside the connection's transaction when one is
  // active, so that its own uncommitted DDL is seen).
  void carrega();
  // The next use reads the catalogue again.
  void invalida() { m_valido = false; }
  bool valido() const { return m_valido; }

  // ---- Lookups (read the catalogue first when it is not valid) ----
  bool existeDominio(const QString& nome);
  // A relation with at least one column.
  bool existeTabela(const QString& tabela);
  const TTabela* tabela(const QString& tabela);
  const TCampo* campo(const QString& tabela, const QString& campo);
  const TIndice* indice(const QString& nome);
  bool existeIndice(const QString& nome, const QString& tabela);
  // A constraint of the table named so, or whose index is named so.
  bool existeConstraint(const QString& nomeOuIndice, const QString& tabela);
  // The first constraint of the kind on the table, by name; empty when none.
  QString nomeConstraint(const QString& tipo, const QString& tabela);
  // The columns of the named constraint's index, when it is of the kind given.
  QStringList camposConstraint(const QString& nome, const QString& tipo);
  bool existeTrigger(const QString& nome, const QString& tabela, int flags);
  // Generators, procedures (names upper-cased, packaged ones included) and
  // exceptions: read together at the first of these lookups, not with the
  // rest, and again after any DDL of the process.
  bool existeGenerator(const QString& nome);
  bool existeProcedure(const QString& nomeMaiusculo);
  bool existeExcecao(const QString& nome);
  // The relations (tables and views) and their column names, for a caller
  // that walks them all.
  const QHash<QString, TTabela>& tabelas();

  // The process's DDL count (fb::comandosDefinicao) when the catalogue was
  // read: another value now means DDL ran since, of whatever origin.
  quint64 comandosDefinicaoLidos() const { return m_comandosDefinicao; }
  // DDL known to leave everything held here as it was (a trigger switched on
  // or off) ran: the catalogue stays current.
  void aceitaComandosDefinicao(quint64 valor) { m_comandosDefinicao = valor; }

  // ---- The engine's own DDL, applied as it succeeds ----
  struct TDefinicaoCampo {
    QString nome, dominio;
    bool notNull = false;
  };
  void tabelaCriada(const QString& tabela, const QList<TDefinicaoCampo>& campos);
  void campoAdicionado(const QString& tabela, const TDefinicaoCampo& campo);
  void campoExcluido(const QString& tabela, const QString& campo);
  void dominioDoCampo(const QString& tabela, const QString& campo, const QString& dominio);
  void nuloDoCampo(const QString& tabela, const QString& campo, bool notNull);
  // An empty description is stored as none, as the server does.
  void descricaoTabela(const QString& tabela, const QString& descricao);
  void descricaoCampo(const QString& tabela, const QString& campo, const QString& descricao);
  void dominioCriado(const QString& dominio);
  void indiceCriado(const QString& nome, const QString& tabela, const QString& campos);
  void indiceExcluido(const QString& nome);
  // A PRIMARY KEY, UNIQUE or FOREIGN KEY constraint, with its index of the same name.
  void constraintCriada(const QString& nome, const QString& tipo, const QString& tabela, const QString& campos);
  void constraintExcluida(const QString& nome);
  void triggerCriado(const QString& nome, const QString& tabela);
  void triggerExcluido(const QString& nome);

  // An unquoted name as the catalogue stores it.
  static QString nomeCatalogo(const QString& nome) { return nome.trimmed().toUpper(); }
  // A comma-separated column list as the index stores it.
  static QStringList camposCatalogo(const QString& campos);

private:
  void garante();
  void le(const QString& sql, const std::function<void(const fb::Cursor&)>& linha);

  TConexaoBanco* m_conexao;
  bool m_valido = false;
  QSet<QString> m_dominios;
  QHash<QString, TTabela> m_tabelas;
  QHash<QString, TIndice> m_indices;
  QHash<QString, TConstraint> m_constraints;
  QHash<QString, QStringList> m_constraintsComIndice; // by table: the constraints that have an index
  QHash<QString, TTrigger> m_triggers;
  bool m_objetosValidos = false;
  QSet<QString> m_generators, m_procedures, m_excecoes;
  quint64 m_comandosDefinicao = 0;
  quint64 m_comandosObjetos = 0;
  void garanteObjetos();
};
