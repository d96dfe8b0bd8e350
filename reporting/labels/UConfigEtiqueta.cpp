/*
 * Label layouts and their field rows are moved between structures and two tables, CONFIGETIQUETA
 * for the layout and CONFIGETIQUETACAMPOS for its fields, which share only the layout code. The
 * Dao methods run the SQL and start no transaction themselves; the BO methods open one, call the
 * Dao and confirm once the calls have returned. Codes are padded to three characters before they
 * reach a query, and blank flags and table letters get defaults on both reading and writing.
 * Several methods run more than one statement, so a caller that uses the Dao directly should hold
 * a transaction around them.
 */
#include "reporting/labels/UConfigEtiqueta.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"

namespace {

const char* const cfe_kNaoCadastrada = "Configuração de etiqueta não cadastrada!";

// Trims and uppercases, then fills in the default for a blank: " s " gives "S" and blanks give
// "N". It does not check the letter, so other text passes through uppercased.
QString cfe_sn(const QString& v, const QString& padrao = QStringLiteral("N"))
{
  const QString t = v.trimmed().toUpper();
  return t.isEmpty() ? padrao : t;
}

// Reads the query's current row, so the caller must have checked that there is one. It expects
// every column of the table, which is why the callers select with "*".
TConfigEtiqueta cfe_leLinha(const TConsulta& q)
{
  auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
  auto f = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
  auto i = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
  TConfigEtiqueta e;
  e.CodEtiq = s("CODETIQ").trimmed();
  e.Nome = s("NOME").trimmed();
  // The command is kept exactly as stored, without the trim that code and name get.
  e.Comando = s("COMANDO");
  e.MargemLateral = f("MARGEMLATERAL");
  e.MargemSuperior = f("MARGEMSUPERIOR");
  e.Largura = f("LARGURA");
  e.Altura = f("ALTURA");
  e.Linha = f("LINHA");
  e.Coluna = f("COLUNA");
  e.Mascara = s("MASCARA");
  e.Fonte = f("FONTE");
  e.TamanhoTexto = f("TAMANHOTEXTO");
  e.LarguraCodBarra = f("LARGURACODBARRA");
  e.AlturaCodBarra = f("ALTURACODBARRA");
  e.UsaCodBarra = cfe_sn(s("USACODBARRA"));
  e.CampoUsaCodBarra = i("CAMPOUSACODBARRA");
  e.NegritoCodBarra = cfe_sn(s("NEGRITOCODBARRA"));
  e.ItalicoCodBarra = cfe_sn(s("ITALICOCODBARRA"));
  e.UsaRotulo = cfe_sn(s("USAROTULO"));
  e.Rotulo = s("ROTULO");
  // A label made only of blanks counts as no label; any other keeps its surrounding spaces.
  if (e.Rotulo.trimmed().isEmpty()) e.Rotulo.clear();
  e.Modelo = i("MODELO");
  // "P" is the same default that cfe_tabela gives when writing and searching.
  e.Tabela = cfe_sn(s("TABELA"), QStringLiteral("P"));
  e.AtenderDecreto5903 = cfe_sn(s("ATENDERDECRETO5903"));
  return e;
}

TConfigEtiquetaCampo cfe_leCampo(const TConsulta& q)
{
  auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
  TConfigEtiquetaCampo c;
  c.CodEtiq = s("CODETIQ").trimmed();
  c.Campo = s("CAMPO").trimmed();
  c.Mascara = s("MASCARA").trimmed();
  c.Alinhamento = s("ALINHAMENTO").trimmed().toUpper();
  // A blank alignment reads as "E", the value PGravaCampo also writes for a blank one.
  if (c.Alinhamento.isEmpty()) c.Alinhamento = QStringLiteral("E");
  c.TamanhoFonte = q.FieldByName(QStringLiteral("TAMANHOFONTE")).AsInteger();
  c.Rotulo = s("ROTULO").trimmed();
  c.EspSuperior = q.FieldByName(QStringLiteral("ESPSUPERIOR")).AsFloat();
  c.NaoQuebraLinha = cfe_sn(s("NAOQUEBRALINHA"));
  // Not trimmed, unlike the texts around it: PGravaCampo accepts this value by its exact length,
  // so removed blanks would make it be dropped on the next save.
  c.Codificacao = s("CODIFICACAO");
  c.Negrito = cfe_sn(s("NEGRITO"));
  c.Italico = cfe_sn(s("ITALICO"));
  return c;
}

// The setting columns shared by the insert and both updates.
void cfe_parametrosConfiguracao(TConsulta& q, const TConfigEtiqueta& e)
{
  // Each name here must appear in the statement that is being filled. Name, command, code and
  // table are left to the callers, since the three statements differ in them.
  q.ParamByName("MARGEMLATERAL").setAsFloat(e.MargemLateral);
  q.ParamByName("MARGEMSUPERIOR").setAsFloat(e.MargemSuperior);
  q.ParamByName("LARGURA").setAsFloat(e.Largura);
  q.ParamByName("ALTURA").setAsFloat(e.Altura);
  q.ParamByName("LINHA").setAsFloat(e.Linha);
  q.ParamByName("COLUNA").setAsFloat(e.Coluna);
  q.ParamByName("MASCARA").setAsString(e.Mascara);
  q.ParamByName("FONTE").setAsFloat(e.Fonte);
  q.ParamByName("TAMANHOTEXTO").setAsFloat(e.TamanhoTexto);
  q.ParamByName("LARGURACODBARRA").setAsFloat(e.LarguraCodBarra);
  q.ParamByName("ALTURACODBARRA").setAsFloat(e.AlturaCodBarra);
  q.ParamByName("USACODBARRA").setAsString(cfe_sn(e.UsaCodBarra));
  q.ParamByName("CAMPOUSACODBARRA").setAsInteger(e.CampoUsaCodBarra);
  q.ParamByName("NEGRITOCODBARRA").setAsString(cfe_sn(e.NegritoCodBarra));
  q.ParamByName("ITALICOCODBARRA").setAsString(cfe_sn(e.ItalicoCodBarra));
  q.ParamByName("USAROTULO").setAsString(cfe_sn(e.UsaRotulo));
  q.ParamByName("ROTULO").setAsString(e.Rotulo);
  q.ParamByName("MODELO").setAsInteger(e.Modelo);
  q.ParamByName("ATENDERDECRETO5903").setAsString(cfe_sn(e.AtenderDecreto5903));
}

// Leaves out NOME and COMANDO so that PAlteraConfiguracao can save the measures without touching
// them. A new setting column has to be added here, in cfe_parametrosConfiguracao, in the insert of
// PInclui and in cfe_leLinha.
const char* const cfe_kSetConfiguracao =
  "MARGEMLATERAL = :MARGEMLATERAL, MARGEMSUPERIOR = :MARGEMSUPERIOR, LARGURA = :LARGURA, ALTURA = :ALTURA, "
  "LINHA = :LINHA, COLUNA = :COLUNA, MASCARA = :MASCARA, FONTE = :FONTE, TAMANHOTEXTO = :TAMANHOTEXTO, "
  "LARGURACODBARRA = :LARGURACODBARRA, ALTURACODBARRA = :ALTURACODBARRA, USACODBARRA = :USACODBARRA, "
  "CAMPOUSACODBARRA = :CAMPOUSACODBARRA, NEGRITOCODBARRA = :NEGRITOCODBARRA, ITALICOCODBARRA = :ITALICOCODBARRA, "
  "USAROTULO = :USAROTULO, ROTULO = :ROTULO, MODELO = :MODELO, ATENDERDECRETO5903 = :ATENDERDECRETO5903";

// Normalises the table letter that, together with the code, picks out a layout; blank means "P".
QString cfe_tabela(const QString& tabela)
{
  const QString t = tabela.trimmed().toUpper();
  return t.isEmpty() ? QStringLiteral("P") : t;
}

// -803 is Firebird's SQL code for a duplicate key; the message is searched as well, for an error
// that arrives with another code. FIncluiEtiqueta relies on this to tell a taken code from other
// failures.
bool cfe_chaveRepetida(const EBancoDados& e)
{
  return e.sqlCode() == -803 || e.mensagem().contains(QLatin1String("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive);
}

} // namespace

// Returns the first field whose name matches, ignoring case, or nullptr. The pointer leads into
// this layout's own list and must not outlive it or a change to the list.
const TConfigEtiquetaCampo* TLayoutEtiqueta::campo(const QString& nome) const
{
  const QString n = nome.trimmed();
  for (const TConfigEtiquetaCampo& c : campos)
    if (c.Campo.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Pads with zeros on the left to three characters: "7" becomes "007", while "1234" and a blank
// stay as they are. Rows are stored under the padded form, so a query that skips this step would
// miss them.
QString TConfigEtiquetaDao::FCodigo(const QString& codigo)
{
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c.size() >= 3) return c;
  return QString(3 - c.size(), QLatin1Char('0')) + c;
}

std::optional<TConfigEtiqueta> TConfigEtiquetaDao::FLeEtiqueta(TConexaoBanco* cn, const QString& codigo,
                                                               const QString& tabela)
{
  TConsulta q(cn);
  QString sql = QStringLiteral("SELECT * FROM CONFIGETIQUETA WHERE CODETIQ = :PCODETIQ");
  // A blank table means any table here, unlike the other methods, where it means "P".
  if (!tabela.trimmed().isEmpty()) sql += QStringLiteral(" AND TABELA = :PTABELA");
  q.setSQL(sql);
  q.ParamByName("PCODETIQ").setAsString(FCodigo(codigo));
  // Must test the same condition as above, because the parameter exists only when the clause was
  // added.
  if (!tabela.trimmed().isEmpty()) q.ParamByName("PTABELA").setAsString(tabela.trimmed().toUpper());
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return cfe_leLinha(q);
}

QList<TConfigEtiquetaCampo> TConfigEtiquetaDao::FLeCampos(TConexaoBanco* cn, const QString& codigo)
{
  TConsulta q(cn);
  // The fields come in name order, not in the order of the command's select list.
  q.setSQL(QStringLiteral("SELECT * FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :PCODETIQ ORDER BY CAMPO"));
  q.ParamByName("PCODETIQ").setAsString(FCodigo(codigo));
  q.Open();
  QList<TConfigEtiquetaCampo> r;
  for (; !q.Eof(); q.Next()) r.append(cfe_leCampo(q));
  return r;
}

std::optional<TConfigEtiquetaCampo> TConfigEtiquetaDao::FLeCampo(TConexaoBanco* cn, const QString& codigo,
                                                                 const QString& campo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT * FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :PCODETIQ AND CAMPO = :PCAMPO"));
  q.ParamByName("PCODETIQ").setAsString(codigo.trimmed().isEmpty() ? QString() : FCodigo(codigo));
  q.ParamByName("PCAMPO").setAsString(campo.trimmed());
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return cfe_leCampo(q);
}

std::optional<TLayoutEtiqueta> TConfigEtiquetaDao::FLeLayout(TConexaoBanco* cn, const QString& codigo,
                                                             const QString& tabela)
{
  // The fields are read with the code of the row that was found, after the table check, so a code
  // held by another table's layout gives nullopt and not that layout's fields. A layout without
  // field rows gives an empty list.
  auto e = FLeEtiqueta(cn, codigo, tabela);
  if (!e) return std::nullopt;
  TLayoutEtiqueta l;
  l.etiqueta = *e;
  l.campos = FLeCampos(cn, e->CodEtiq);
  return l;
}

bool TConfigEtiquetaDao::FExiste(TConexaoBanco* cn, const QString& codigo, const QString& tabela)
{
  // A blank code exists nowhere and is answered without a query.
  if (codigo.trimmed().isEmpty()) return false;
  // cfe_tabela turns a blank table into "P"; passing it on as it is would search all tables.
  return FLeEtiqueta(cn, codigo, cfe_tabela(tabela)).has_value();
}

bool TConfigEtiquetaDao::FExisteAlguma(TConexaoBanco* cn, const QString& tabela)
{
  TConsulta q(cn);
  // One row is enough to answer, so the query stops there.
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODETIQ FROM CONFIGETIQUETA WHERE TABELA = :PTABELA"));
  q.ParamByName("PTABELA").setAsString(cfe_tabela(tabela));
  q.Open();
  return !q.IsEmpty();
}

QList<QPair<QString, QString>> TConfigEtiquetaDao::FListaEtiquetas(TConexaoBanco* cn, const QString& tabela,
                                                                   const QString& inicioNome)
{
  TConsulta q(cn);
  QString sql = QStringLiteral("SELECT CODETIQ, NOME FROM CONFIGETIQUETA WHERE TABELA = :PTABELA");
  // The names that begin with the typed text ("%" and "_" in it are the
  // wildcards of Like); the text is a parameter, never part of the statement.
  if (!inicioNome.trimmed().isEmpty()) sql += QStringLiteral(" AND NOME LIKE :PNOME");
  sql += QStringLiteral(" ORDER BY NOME");
  q.setSQL(sql);
  q.ParamByName("PTABELA").setAsString(cfe_tabela(tabela));
  if (!inicioNome.trimmed().isEmpty())
    q.ParamByName("PNOME").setAsString(inicioNome.trimmed().toUpper() + QLatin1Char('%'));
  q.Open();
  QList<QPair<QString, QString>> r;
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
  return r;
}

// Takes the highest numeric code plus one, so gaps are not filled: with "001", "007" and "ABC" the
// next is "008", and an empty table gives "001". The query has no table filter, so all layouts
// share one numbering.
QString TConfigEtiquetaDao::FProximoCodigo(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODETIQ FROM CONFIGETIQUETA"));
  q.Open();
  int maior = 0;
  for (; !q.Eof(); q.Next()) {
    bool ok = false;
    const int n = q.Fields(0).AsString().trimmed().toInt(&ok);
    // Codes are text; those that are not numbers are skipped.
    if (ok && n > maior) maior = n;
  }
  // The next code would need four digits, beyond the width that the padding works with.
  if (maior >= 999) throw EErro(QStringLiteral("Não há mais códigos livres para etiquetas (o último é 999)."));
  return QStringLiteral("%1").arg(maior + 1, 3, 10, QLatin1Char('0'));
}

void TConfigEtiquetaDao::PInclui(TConexaoBanco* cn, const TConfigEtiqueta& e)
{
  // Field rows left under this code would otherwise become part of the new layout. For that reason
  // the new fields must be saved after this call, and the delete needs to share a transaction with
  // the insert so that a failed insert can undo it.
  TConsulta d(cn);
  d.setSQL(QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :PCODETIQ"));
  d.ParamByName("PCODETIQ").setAsString(FCodigo(e.CodEtiq));
  d.ExecSQL();

  TConsulta q(cn);
  q.setSQL(QStringLiteral(
    "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, LARGURA, ALTURA, LINHA, "
    "COLUNA, MASCARA, FONTE, TAMANHOTEXTO, LARGURACODBARRA, ALTURACODBARRA, USACODBARRA, CAMPOUSACODBARRA, "
    "NEGRITOCODBARRA, ITALICOCODBARRA, USAROTULO, ROTULO, MODELO, TABELA, ATENDERDECRETO5903) VALUES (:CODETIQ, "
    ":NOME, :COMANDO, :MARGEMLATERAL, :MARGEMSUPERIOR, :LARGURA, :ALTURA, :LINHA, :COLUNA, :MASCARA, :FONTE, "
    ":TAMANHOTEXTO, :LARGURACODBARRA, :ALTURACODBARRA, :USACODBARRA, :CAMPOUSACODBARRA, :NEGRITOCODBARRA, "
    ":ITALICOCODBARRA, :USAROTULO, :ROTULO, :MODELO, :TABELA, :ATENDERDECRETO5903)"));
  q.ParamByName("CODETIQ").setAsString(FCodigo(e.CodEtiq));
  // Uppercase is what the name search in FListaEtiquetas expects.
  q.ParamByName("NOME").setAsString(e.Nome.trimmed().toUpper());
  q.ParamByName("COMANDO").setAsMemo(e.Comando);
  q.ParamByName("TABELA").setAsString(cfe_tabela(e.Tabela));
  cfe_parametrosConfiguracao(q, e);
  q.ExecSQL();
}

// Code and table only select the row and are never changed, so a layout cannot be renumbered or
// moved to another table here.
void TConfigEtiquetaDao::PAltera(TConexaoBanco* cn, const TConfigEtiqueta& e)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("UPDATE CONFIGETIQUETA SET NOME = :NOME, COMANDO = :COMANDO, ") +
           QString::fromUtf8(cfe_kSetConfiguracao) +
           QStringLiteral(" WHERE CODETIQ = :PCODETIQ AND TABELA = :PTABELA"));
  q.ParamByName("NOME").setAsString(e.Nome.trimmed().toUpper());
  q.ParamByName("COMANDO").setAsMemo(e.Comando);
  cfe_parametrosConfiguracao(q, e);
  q.ParamByName("PCODETIQ").setAsString(FCodigo(e.CodEtiq));
  q.ParamByName("PTABELA").setAsString(cfe_tabela(e.Tabela));
  q.ExecSQL();
  // No row matched the code and table together; the caller gets an error, where
  // PAlteraConfiguracao answers false.
  if (q.RowsAffected() == 0) throw EErro(QString::fromUtf8(cfe_kNaoCadastrada));
}

// Saves the settings alone; name and command keep their stored values.
bool TConfigEtiquetaDao::PAlteraConfiguracao(TConexaoBanco* cn, const TConfigEtiqueta& e)
{
  if (e.CodEtiq.trimmed().isEmpty()) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("UPDATE CONFIGETIQUETA SET ") + QString::fromUtf8(cfe_kSetConfiguracao) +
           QStringLiteral(" WHERE CODETIQ = :PCODETIQ AND TABELA = :PTABELA"));
  cfe_parametrosConfiguracao(q, e);
  q.ParamByName("PCODETIQ").setAsString(FCodigo(e.CodEtiq));
  q.ParamByName("PTABELA").setAsString(cfe_tabela(e.Tabela));
  q.ExecSQL();
  // False means that no layout has this code and table, and that nothing was written.
  return q.RowsAffected() > 0;
}

void TConfigEtiquetaDao::PExclui(TConexaoBanco* cn, const QString& codigo, const QString& tabela)
{
  const QString cod = FCodigo(codigo);
  // The owner is checked first (with a lock on the row): field rows of a
  // code belong to whatever layout holds it.
  TConsulta t(cn);
  // Firebird holds the lock until the transaction ends, so the layout cannot be changed or removed
  // by others between this check and the deletes. That works only if the caller's transaction
  // spans the whole method.
  t.setSQL(QStringLiteral("SELECT CODETIQ FROM CONFIGETIQUETA WHERE CODETIQ = :PCODETIQ AND TABELA = :PTABELA "
                          "WITH LOCK"));
  t.ParamByName("PCODETIQ").setAsString(cod);
  t.ParamByName("PTABELA").setAsString(cfe_tabela(tabela));
  t.Open();
  if (t.IsEmpty()) throw EErro(QString::fromUtf8(cfe_kNaoCadastrada));
  t.Close();

  TConsulta c(cn);
  // Field rows carry no table letter in these statements, so this removes every field under the
  // code; the check above is what ties them to the right layout.
  c.setSQL(QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :PCODETIQ"));
  c.ParamByName("PCODETIQ").setAsString(cod);
  c.ExecSQL();

  TConsulta q(cn);
  q.setSQL(QStringLiteral("DELETE FROM CONFIGETIQUETA WHERE CODETIQ = :PCODETIQ AND TABELA = :PTABELA"));
  q.ParamByName("PCODETIQ").setAsString(cod);
  q.ParamByName("PTABELA").setAsString(cfe_tabela(tabela));
  q.ExecSQL();
  // Raising here lets the caller's transaction drop the field delete as well.
  if (q.RowsAffected() == 0) throw EErro(QString::fromUtf8(cfe_kNaoCadastrada));
}

void TConfigEtiquetaDao::PGravaCampo(TConexaoBanco* cn, const TConfigEtiquetaCampo& c)
{
  // Fills either statement below: the update and the insert use the same eleven parameter names,
  // so a new column has to go into both and in here.
  auto preenche = [&](TConsulta& q) {
    q.ParamByName("CODETIQ").setAsString(c.CodEtiq.trimmed().isEmpty() ? QString() : FCodigo(c.CodEtiq));
    q.ParamByName("CAMPO").setAsString(c.Campo.trimmed());
    q.ParamByName("MASCARA").setAsString(c.Mascara);
    q.ParamByName("ALINHAMENTO").setAsString(cfe_sn(c.Alinhamento, QStringLiteral("E")));
    q.ParamByName("TAMANHOFONTE").setAsInteger(c.TamanhoFonte);
    q.ParamByName("ROTULO").setAsString(c.Rotulo);
    q.ParamByName("ESPSUPERIOR").setAsFloat(c.EspSuperior);
    q.ParamByName("NAOQUEBRALINHA").setAsString(cfe_sn(c.NaoQuebraLinha));
    // Only a value of exactly 12 characters is stored. Any other length writes null, which on an
    // update also erases the value that was there.
    if (c.Codificacao.size() == 12)
      q.ParamByName("CODIFICACAO").setAsString(c.Codificacao);
    else
      q.ParamByName("CODIFICACAO").setValue(QVariant());
    q.ParamByName("NEGRITO").setAsString(cfe_sn(c.Negrito));
    q.ParamByName("ITALICO").setAsString(cfe_sn(c.Italico));
  };
  TConsulta u(cn);
  u.setSQL(QStringLiteral(
    "UPDATE CONFIGETIQUETACAMPOS SET MASCARA = :MASCARA, ALINHAMENTO = :ALINHAMENTO, TAMANHOFONTE = :TAMANHOFONTE, "
    "ROTULO = :ROTULO, ESPSUPERIOR = :ESPSUPERIOR, NAOQUEBRALINHA = :NAOQUEBRALINHA, CODIFICACAO = :CODIFICACAO, "
    "NEGRITO = :NEGRITO, ITALICO = :ITALICO WHERE CODETIQ = :CODETIQ AND CAMPO = :CAMPO"));
  preenche(u);
  u.ExecSQL();
  // A row for this code and field existed and is now updated. Otherwise the insert below creates
  // it, so saving the same field twice leaves one row with the later values.
  if (u.RowsAffected() > 0) return;
  TConsulta i(cn);
  i.setSQL(QStringLiteral(
    "INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA, ALINHAMENTO, TAMANHOFONTE, ROTULO, ESPSUPERIOR, "
    "NAOQUEBRALINHA, CODIFICACAO, NEGRITO, ITALICO) VALUES (:CODETIQ, :CAMPO, :MASCARA, :ALINHAMENTO, "
    ":TAMANHOFONTE, :ROTULO, :ESPSUPERIOR, :NAOQUEBRALINHA, :CODIFICACAO, :NEGRITO, :ITALICO)"));
  preenche(i);
  i.ExecSQL();
}

QString TConfigEtiquetaBO::FIncluiEtiqueta(TConexaoBanco* cn, TConfigEtiqueta e,
                                           const QList<TConfigEtiquetaCampo>& camposPendentes)
{
  // Two users including at once may take the same code: the one whose insert
  // meets the other's key tries again with the next code.
  for (int tentativa = 1;; ++tentativa) {
    // Opened inside the loop so that each attempt has a transaction of its own, and the next
    // search for the highest code can see the row that caused the clash.
    TTransacao tr(cn);
    try {
      // Any code the caller put in is replaced; e is a copy, so the new code reaches the caller
      // only as the return value.
      e.CodEtiq = TConfigEtiquetaDao::FProximoCodigo(cn);
      TConfigEtiquetaDao::PInclui(cn, e);
      // Copied on purpose: the pending fields get the code of this attempt, and the caller's list
      // stays ready for another.
      for (TConfigEtiquetaCampo c : camposPendentes) {
        c.CodEtiq = e.CodEtiq;
        TConfigEtiquetaDao::PGravaCampo(cn, c);
      }
      tr.confirmar();
      return e.CodEtiq;
    } catch (const EBancoDados& erro) {
      // Undoes the layout and the fields of this attempt before another code is tried.
      tr.cancelar();
      // Only a repeated key is retried, and the fifth clash is passed on; any other database error
      // leaves at the first attempt with its type intact.
      if (!cfe_chaveRepetida(erro) || tentativa >= 5) throw;
    }
  }
}

void TConfigEtiquetaBO::PAlteraEtiqueta(TConexaoBanco* cn, const TConfigEtiqueta& e)
{
  TTransacao tr(cn);
  // When no row matches, this raises and the confirmation below is not reached.
  TConfigEtiquetaDao::PAltera(cn, e);
  tr.confirmar();
}

bool TConfigEtiquetaBO::PAlteraConfiguracaoEtiqueta(TConexaoBanco* cn, const TConfigEtiqueta& e)
{
  TTransacao tr(cn);
  // The result is kept until after the confirmation; false is confirmed too, as nothing was
  // changed.
  const bool alterou = TConfigEtiquetaDao::PAlteraConfiguracao(cn, e);
  tr.confirmar();
  return alterou;
}

void TConfigEtiquetaBO::PExcluiEtiqueta(TConexaoBanco* cn, const QString& codigo, const QString& tabela)
{
  // One transaction covers the lock, the check and both deletes of PExclui, so a layout does not
  // lose its fields without being removed itself.
  TTransacao tr(cn);
  TConfigEtiquetaDao::PExclui(cn, codigo, tabela);
  tr.confirmar();
}

void TConfigEtiquetaBO::PGravaCampo(TConexaoBanco* cn, const TConfigEtiquetaCampo& c)
{
  // Keeps the update and the insert that may follow it in one unit.
  TTransacao tr(cn);
  TConfigEtiquetaDao::PGravaCampo(cn, c);
  tr.confirmar();
}
