/*
 * Compares a CREATE OR ALTER statement with Firebird's catalogue and answers true only when the
 * two are found equal. FObjetoJaGravado reads the kind and the name, then hands over to
 * triggerIgual or procedureIgual, which parse the rest, query the RDB$ tables and compare sources
 * through normalizaCorpo. Doubt leans one way: text that is not recognised, an object that does
 * not exist or a database error gives false. Changes must keep that lean, since a wrong true would
 * leave old code in the database.
 */
#include "schema/UCorpoGravado.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QRegularExpression>
#include <QStringList>

namespace corpo_gravado {

// Line ends unified, trailing blanks of each line dropped, the leading AS
// taken out (the trigger's stored source starts with it).
QString normalizaCorpo(const QString& texto)
{
  QString t = texto;
  // The pair goes first; replacing single carriage returns before it would turn each CR LF into
  // two line ends.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  QStringList linhas = t.split('\n');
  for (QString& l : linhas) {
    // Only the right end of a line is trimmed: indentation and letter case still count as
    // differences.
    int fim = int(l.size());
    while (fim > 0 && l.at(fim - 1).isSpace()) --fim;
    l.truncate(fim);
  }
  t = linhas.join('\n').trimmed();
  // Asks for a blank or the end after AS, so a body that begins with a longer word such as ASSUNTO
  // is not cut.
  static const QRegularExpression as(QStringLiteral("^AS(\\s+|$)"), QRegularExpression::CaseInsensitiveOption);
  const auto m = as.match(t);
  if (m.hasMatch()) t = t.mid(m.capturedEnd());
  return t.trimmed();
}

// The codes in tipo are those compared with RDB$FIELD_TYPE in procedureIgual.
struct TTipo {
  int tipo = -1;
  int comprimento = 0; // characters, for CHAR and VARCHAR
};

// The declared type as the catalogue stores it; tipo -1 when not known here.
TTipo tipoDeclarado(const QString& declaracao)
{
  const QString d = declaracao.simplified().toUpper();
  // Anchored at both ends, so a CHAR without length or a VARCHAR(20) NOT NULL does not match and
  // ends as -1. "varchar( 20 )" gives type 37 and length 20.
  static const QRegularExpression texto(QStringLiteral("^(VARCHAR|CHAR|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)$"));
  const auto m = texto.match(d);
  if (m.hasMatch()) return {m.captured(1) == QLatin1String("VARCHAR") ? 37 : 14, m.captured(2).toInt()};
  static const QHash<QString, int> simples = {
    {QStringLiteral("SMALLINT"), 7},          {QStringLiteral("INTEGER"), 8},  {QStringLiteral("INT"), 8},
    {QStringLiteral("BIGINT"), 16},           {QStringLiteral("FLOAT"), 10},   {QStringLiteral("DOUBLE PRECISION"), 27},
    {QStringLiteral("TIMESTAMP"), 35},        {QStringLiteral("TIME"), 13},
    // Dialect 1: DATE is a timestamp.
    {QStringLiteral("DATE"), 35}};
  // Whatever is not listed, such as a domain name, NUMERIC or BLOB, gives -1, and leParametros
  // then refuses the whole list.
  return {simples.value(d, -1), 0};
}

struct TParametro {
  QString nome;
  TTipo tipo;
};

// The parameters of a parenthesised list (without the parentheses); false
// when one is not understood.
bool leParametros(const QString& lista, QList<TParametro>& saida)
{
  QStringList partes;
  int nivel = 0, inicio = 0;
  for (int i = 0; i < lista.size(); ++i) {
    const QChar c = lista.at(i);
    // Depth keeps a comma inside parentheses from splitting: "A NUMERIC(15,2), B INTEGER" gives
    // two pieces, not three.
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    else if (c == ',' && nivel == 0) {
      partes << lista.mid(inicio, i - inicio);
      inicio = i + 1;
    }
  }
  partes << lista.mid(inicio);
  static const QRegularExpression parametro(QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9_$]*)\\s+(.+?)\\s*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
  for (const QString& p : partes) {
    // An empty pair of parentheses yields one blank piece and is valid, with no parameters. A
    // blank piece among others fails the expression below.
    if (p.trimmed().isEmpty() && partes.size() == 1) return true;
    const auto m = parametro.match(p);
    if (!m.hasMatch()) return false;
    TParametro par{m.captured(1).toUpper(), tipoDeclarado(m.captured(2))};
    if (par.tipo.tipo < 0) return false;
    saida << par;
  }
  return true;
}

// The text between the parenthesis at `abre` and its pair; -1 in `fim` when unpaired.
QString entreParenteses(const QString& sql, int abre, int& fim)
{
  int nivel = 0;
  for (int i = abre; i < sql.size(); ++i) {
    // The depth drops only on a closing parenthesis, and the one that brings it to zero is the
    // pair. For "(A CHAR(3))" with abre 0, the inner pair returns the depth to 1 and fim is 10.
    if (sql.at(i) == '(') ++nivel;
    else if (sql.at(i) == ')' && --nivel == 0) {
      fim = i;
      return sql.mid(abre + 1, i - abre - 1);
    }
  }
  fim = -1;
  return {};
}

// Gives sql.size() when only blanks remain, so a caller must test the bound before reading the
// character.
int pulaBrancos(const QString& sql, int i)
{
  while (i < sql.size() && sql.at(i).isSpace()) ++i;
  return i;
}

// A null source reads as empty text, which differs from any real body.
QString fonteCatalogo(TConsulta& q) { return q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString(); }

// Walks the statement from depoisNome, the position just after the name: optional inputs, optional
// RETURNS list, then AS. Between steps i stands on the first character not yet read that is no
// blank. nome must already be in capitals.
bool procedureIgual(TConexaoBanco* cn, const QString& sql, int depoisNome, const QString& nome)
{
  QList<TParametro> entrada, saida;
  int i = pulaBrancos(sql, depoisNome);
  int fim = -1;
  if (i < sql.size() && sql.at(i) == '(') {
    // An unpaired parenthesis returns empty text, which leParametros accepts as an empty list; the
    // test of fim is what refuses it.
    if (!leParametros(entreParenteses(sql, i, fim), entrada) || fim < 0) return false;
    i = pulaBrancos(sql, fim + 1);
  }
  // \G ties the match to position i. Without it the search could find a RETURNS further on, inside
  // the body.
  static const QRegularExpression retorna(QStringLiteral("\\GRETURNS\\s*\\("), QRegularExpression::CaseInsensitiveOption);
  const auto r = retorna.match(sql, i);
  if (r.hasMatch()) {
    // The match ends one past the opening parenthesis, hence the step back.
    const int abre = r.capturedEnd() - 1;
    if (!leParametros(entreParenteses(sql, abre, fim), saida) || fim < 0) return false;
    i = pulaBrancos(sql, fim + 1);
  }
  static const QRegularExpression as(QStringLiteral("\\GAS\\b"), QRegularExpression::CaseInsensitiveOption);
  // Anything else standing before AS, a comment for instance, ends here as different.
  if (!as.match(sql, i).hasMatch()) return false;
  const QString corpo = normalizaCorpo(sql.mid(i));

  TConsulta q(cn);
  // Equal source is not enough: code the engine has marked invalid must be compiled again. A null
  // flag counts as valid. The package condition leaves out a packaged procedure of the same name.
  q.setSQL(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE, COALESCE(RDB$VALID_BLR, 1) FROM RDB$PROCEDURES "
                          "WHERE RDB$PROCEDURE_NAME = :PNOME AND RDB$PACKAGE_NAME IS NULL"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(nome);
  q.Open();
  if (q.IsEmpty() || q.Fields(1).AsInteger() != 1 || normalizaCorpo(fonteCatalogo(q)) != corpo) return false;
  q.Close();

  // Parameters of their own type (not of a domain), in the database's
  // character set and default collation, without NOT NULL or default.
  q.setSQL(QStringLiteral(
    "SELECT TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, F.RDB$FIELD_TYPE, "
    "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
    "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(P.RDB$NULL_FLAG, 0) + COALESCE(P.RDB$PARAMETER_MECHANISM, 0) + "
    "COALESCE(P.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), "
    "CASE WHEN P.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$FIELD_NAME STARTING WITH 'RDB$' THEN 0 ELSE 1 END, "
    "CASE WHEN F.RDB$FIELD_TYPE NOT IN (14, 37) OR COALESCE(F.RDB$CHARACTER_SET_ID, 0) = "
    "(SELECT COALESCE(MAX(C.RDB$CHARACTER_SET_ID), 0) FROM RDB$DATABASE D LEFT JOIN RDB$CHARACTER_SETS C "
    "ON C.RDB$CHARACTER_SET_NAME = D.RDB$CHARACTER_SET_NAME) THEN 0 ELSE 1 END "
    "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
    "WHERE P.RDB$PROCEDURE_NAME = :PNOME AND P.RDB$PACKAGE_NAME IS NULL "
    "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(nome);
  q.Open();
  QList<TParametro> esperados = entrada;
  esperados << saida;
  int n = 0;
  for (q.First(); !q.Eof(); q.Next(), ++n) {
    // The catalogue has more parameters than the statement; the final comparison of n catches the
    // opposite.
    if (n >= esperados.size()) return false;
    const TParametro& e = esperados.at(n);
    // With two inputs and one output, rows 0 and 1 must have direction 0 and row 2 direction 1.
    const int direcao = n < entrada.size() ? 0 : 1;
    // Length is compared for text alone: other types carry 0 in comprimento, while the catalogue
    // gives their size in bytes.
    const bool texto = e.tipo.tipo == 14 || e.tipo.tipo == 37;
    if (q.Fields(0).AsString() != e.nome || q.Fields(1).AsInteger() != direcao ||
        q.Fields(2).AsInteger() != e.tipo.tipo || (texto && q.Fields(3).AsInteger() != e.tipo.comprimento) ||
        q.Fields(4).AsInteger() != 0 || q.Fields(5).AsInteger() != 0 || q.Fields(6).AsInteger() != 0 ||
        q.Fields(7).AsInteger() != 0 || q.Fields(8).AsInteger() != 0)
      return false;
  }
  return n == esperados.size();
}

bool triggerIgual(TConexaoBanco* cn, const QString& sql)
{
  // Accepts the "FOR table" form alone, with the active flag and POSITION optional. The last group
  // runs from AS to the end and is the source compared.
  static const QRegularExpression cabecalho(
    QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+TRIGGER\\s+([A-Za-z][A-Za-z0-9_$]*)\\s+FOR\\s+([A-Za-z][A-Za-z0-9_$]*)"
                   "\\s+(?:(ACTIVE|INACTIVE)\\s+)?(BEFORE|AFTER)\\s+((?:INSERT|UPDATE|DELETE)(?:\\s+OR\\s+(?:INSERT|UPDATE|DELETE))*)"
                   "(?:\\s+POSITION\\s+(\\d+))?\\s+(AS\\b.*)$"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = cabecalho.match(sql);
  if (!m.hasMatch()) return false;
  // The kind as the catalogue codes it: one slot of two bits per event.
  static const QRegularExpression ou(QStringLiteral("\\s+OR\\s+"), QRegularExpression::CaseInsensitiveOption);
  const QStringList eventos = m.captured(5).split(ou);
  // Events fill the slots in the order written. INSERT OR UPDATE gives 1 << 1 plus 2 << 3, that is
  // 18; less one it is 17 for BEFORE, and AFTER adds one back to 18. A single AFTER UPDATE gives
  // 4.
  int sufixo = 0;
  for (int k = 0; k < eventos.size(); ++k) {
    const QString ev = eventos.at(k).toUpper();
    const int codigo = ev == QLatin1String("INSERT") ? 1 : ev == QLatin1String("UPDATE") ? 2 : 3;
    sufixo |= codigo << (1 + 2 * k);
  }
  const int tipo = sufixo - 1 + (m.captured(4).compare(QLatin1String("AFTER"), Qt::CaseInsensitive) == 0 ? 1 : 0);
  // An omitted flag means active and an omitted POSITION means 0, the same defaults the query
  // gives to nulls.
  const int inativo = m.captured(3).compare(QLatin1String("INACTIVE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
  const int posicao = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();

  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT RDB$TRIGGER_SOURCE, TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                          "COALESCE(RDB$TRIGGER_SEQUENCE, 0), COALESCE(RDB$TRIGGER_INACTIVE, 0), "
                          "COALESCE(RDB$VALID_BLR, 1) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :PNOME"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(m.captured(1).toUpper());
  q.Open();
  // The test for an empty result comes first, so no field is read when the trigger does not exist.
  return !q.IsEmpty() && q.Fields(1).AsString() == m.captured(2).toUpper() && q.Fields(2).AsInteger() == tipo &&
         q.Fields(3).AsInteger() == posicao && q.Fields(4).AsInteger() == inativo && q.Fields(5).AsInteger() == 1 &&
         normalizaCorpo(fonteCatalogo(q)) == normalizaCorpo(m.captured(7));
}

} // namespace corpo_gravado

bool FObjetoJaGravado(TConexaoBanco* conexao, const QString& sql)
{
  using namespace corpo_gravado;
  // A plain CREATE does not match and gives false, as does a quoted name.
  static const QRegularExpression inicio(
    QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+(PROCEDURE|TRIGGER)\\s+([A-Za-z][A-Za-z0-9_$]*)"),
    QRegularExpression::CaseInsensitiveOption);
  const auto m = inicio.match(sql);
  if (!m.hasMatch()) return false;
  try {
    if (m.captured(1).compare(QLatin1String("TRIGGER"), Qt::CaseInsensitive) == 0) return triggerIgual(conexao, sql);
    // The end of this match is where the parameter list may begin. The name goes in capitals, as
    // the catalogue stores unquoted names.
    return procedureIgual(conexao, sql, m.capturedEnd(), m.captured(2).toUpper());
  } catch (const EErro&) {
    return false; // the statement itself will tell
  }
}

bool FExcecaoJaGravada(TConexaoBanco* conexao, const QString& excecao, const QString& mensagem)
{
  try {
    TConsulta q(conexao);
    // Compared by the server, in the message's own character set.
    q.setSQL(QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :PNOME AND RDB$MESSAGE = :PMENSAGEM"));
    // The name is brought to its stored form, while the message is bound exactly as given.
    q.ParamByName(QStringLiteral("PNOME")).setAsString(excecao.trimmed().toUpper());
    q.ParamByName(QStringLiteral("PMENSAGEM")).setAsString(mensagem);
    q.Open();
    return !q.IsEmpty();
  } catch (const EErro&) {
    // A failed lookup counts as not recorded, the same lean as in FObjetoJaGravado.
    return false;
  }
}
