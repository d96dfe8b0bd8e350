#pragma once
// A constraint of a table (kind, name, ordered columns) and the access that
// reads and changes constraints. Besides plain constraint work, the DAO keeps
// the offline integration consistent when a table's primary key grows: the
// queue MVINTEGGERAL holds up to ten key values per pending event (CHAVE0 to
// CHAVE9), written by the table's triggers <TABLE>_INC, _ALT and _EXC through
// the procedure PGRAVA_MVINTEGGERAL; when the key gains columns the pending
// rows get the new values and the three triggers are rebuilt.
//
// Statements run on the connection given, inside the caller's transaction
// when one is active; failures are raised with the operation's own sentence
// followed by a carriage return and the cause.
#include <QString>
#include <QStringList>

class TConexaoBanco;

class TConstraint {
public:
  // 0 PRIMARY KEY, 1 FOREIGN KEY, 2 UNIQUE, 3 CHECK, 4 NOT NULL, 5 undefined.
  enum : quint8 { PrimaryKey = 0, ForeignKey = 1, Unique = 2, Check = 3, NotNull = 4, Indefinido = 5 };

  explicit TConstraint(quint8 tipo = Indefinido);
  void Inicializa();
  // Appends the upper-cased column unless it is already there.
  void AdicionaCampo(const QString& campo);
  // The columns joined with ",".
  QString GetCampos() const;

  quint8 Tipo = Indefinido;
  QString Nome;
  QStringList Campos;
};

class TConstraintDao {
public:
  explicit TConstraintDao(TConexaoBanco* conexao) : m_conexao(conexao) {}

  static QString TipoConstraintTexto(quint8 tipo);
  void AdicionaConstraint(const QString& tabela, const QString& nome, quint8 tipo, const QString& campos);
  // The table's primary key (name = its index name), or null when it has none.
  // The caller owns the result.
  TConstraint* ObtemChavePrimaria(const QString& tabela, quint8 tipo = TConstraint::PrimaryKey);
  bool ExisteConstraint(const QString& nome);
  void ExcluiConstraint(const QString& tabela, const QString& nome);
  bool ExisteTrigger(const QString& trigger, const QString& tabela);
  void AtualizaChaveIntegracao(const QString& tabela, const QString& campos);
  bool RecriaTriggersIntegracao(const QString& tabela, const QStringList& campos);

private:
  void PreencheChaveIntegracao(int posicao, const QString& tabela, const QStringList& chaveAntiga, const QString& campo);
  QString ValorChave(const QString& campo, const QString& tabela, const QString& condicao);
  void executa(const QString& sql, bool checaParametros = true);

  TConexaoBanco* m_conexao;
};
