#pragma once
// Tests, adds and changes single table columns by a type code, on the
// connection passed to every call. Each statement is committed at once,
// together with a transaction the caller had open on the connection.
// Failures are raised with the cause's message; statements already committed
// stay committed. A failing statement leaves a transaction of the caller open
// (without that statement's effect) for the caller to commit or roll back;
// a transaction started here is rolled back.
#include <QString>

class TConexaoBanco;
class TConsulta;

class TTipoDominio {
public:
  // 0 varchar(size), 1 integer, 2 double precision, 3 date, 4 blob, 5 char(size); others: empty.
  static QString TipoSQL(int tipo, int tamanho);
};

class TCampoUtil {
public:
  // Names compared upper-cased.
  static bool ExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo);
  // Adds the column with its default and null rule, in a transaction of its
  // own (committing one the caller had open on the connection), then fills
  // NULLs with the default when there is one.
  static void AdicionaCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo, int tamanho,
                            bool aceitaNulos, const QString& valorDefault);
  // Changes the null rule and the type of an existing column, then fills
  // NULLs with the default when there is one (the declared default stays).
  // A column of a key that already has the type keeps it untouched (the
  // engine refuses to re-type a key column).
  static void AlteraCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo, int tamanho,
                          bool aceitaNulos, const QString& valorDefault);
  // A new query on the connection holding the text; the caller owns it.
  static TConsulta* CriaQuery(TConexaoBanco* conexao, const QString& sql);
};
