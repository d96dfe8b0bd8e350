/*
 * Builds and runs the SELECTs behind the material windows and copies their rows into plain structs
 * and lists, so no query outlives its call. Fixed lookups share lerCodigos, while the searches and
 * lists assemble their SQL from the filters that are filled in. Columns are read by position, so a
 * change to a select list must be matched where its rows are copied. Filter values are bound as
 * parameters after the SQL text is complete.
 */
#include "purchasing/materiais/UConsultasMateriais.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"

namespace materiais {

namespace {

// Opens the query itself, so the caller must have set the SQL and its parameters before. Column 0
// becomes the code and column 1 the description, whatever their names.
TListaCodigos lerCodigos(TConsulta& q)
{
  TListaCodigos r;
  q.Open();
  for (; !q.Eof(); q.Next()) r.append({q.texto(0), q.texto(1)});
  return r;
}

} // namespace

QList<TMaterialPesquisado> FPesquisaMateriais(TConexaoBanco* cn, const QString& texto, bool contendo)
{
  const QString padrao = texto.toUpper();
  TConsulta q(cn);
  QString sql =
    QStringLiteral("SELECT CODMAT, DESCRICAO, UNIDADESAIDA, ATIVO, REFERENCIA FROM MATERIAIS WHERE ATIVO = 'S'");
  if (!padrao.isEmpty()) {
    // A plain prefix goes through STARTING WITH, which the description index
    // serves; a prefix with wildcards of its own keeps LIKE's meaning.
    const bool curingas = padrao.contains(QLatin1Char('%')) || padrao.contains(QLatin1Char('_'));
    // The text "paraf" searches STARTING WITH "PARAF", while "pa%10" turns to LIKE "PA%10%". With
    // contendo the pattern is "%PARAF%", and a % or _ typed by the user still acts as a wildcard
    // there.
    if (!contendo && !curingas) sql += QStringLiteral(" AND DESCRICAO STARTING WITH :PTEXTO");
    else sql += QStringLiteral(" AND DESCRICAO LIKE :PTEXTO");
    q.setSQL(sql + QStringLiteral(" ORDER BY DESCRICAO"));
    q.ParamByName(QStringLiteral("PTEXTO"))
      .setAsString(contendo ? QStringLiteral("%") + padrao + QStringLiteral("%")
                            : (curingas ? padrao + QStringLiteral("%") : padrao));
  } else {
    q.setSQL(sql + QStringLiteral(" ORDER BY DESCRICAO"));
  }
  QList<TMaterialPesquisado> r;
  q.Open();
  for (; !q.Eof(); q.Next()) r.append({q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.texto(4)});
  return r;
}

double FEstoqueMaterial(TConexaoBanco* cn, const QString& codEmpresa, const QString& codMat)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = :PCODEMPRESA AND CODMAT = :PCODMAT "
                          "ORDER BY CODEMPRESA, CODMAT"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codMat);
  q.Open();
  return q.Eof() ? 0.0 : q.real(0);
}

std::optional<QString> FDescricaoMaterial(TConexaoBanco* cn, const QString& codMat)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM MATERIAIS WHERE CODMAT = :PCODMAT"));
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codMat);
  q.Open();
  // Nothing is returned for an unknown code, so the caller can tell it from a material whose
  // description is empty.
  if (q.Eof()) return std::nullopt;
  return q.texto(0);
}

TListaCodigos FFornecedores(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY CODFORNEC"));
  return lerCodigos(q);
}

TListaCodigos FGruposMateriais(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODGRUPOMAT, DESCRICAO FROM GRUPOMATERIAIS ORDER BY CODGRUPOMAT"));
  return lerCodigos(q);
}

TListaCodigos FSubGruposMateriais(TConexaoBanco* cn, const QString& codGrupo)
{
  TConsulta q(cn);
  // Without a group the rows are ordered by group first, and the same subgroup code can appear
  // more than once because the group is not part of the result.
  if (codGrupo.isEmpty()) {
    q.setSQL(QStringLiteral(
      "SELECT CODSUBGRUPOMAT, DESCRICAO FROM SUBGRUPOMATERIAIS ORDER BY CODGRUPOMAT, CODSUBGRUPOMAT"));
  } else {
    q.setSQL(QStringLiteral("SELECT CODSUBGRUPOMAT, DESCRICAO FROM SUBGRUPOMATERIAIS WHERE CODGRUPOMAT = :PCODGRUPO "
                            "ORDER BY CODSUBGRUPOMAT"));
    q.ParamByName(QStringLiteral("PCODGRUPO")).setAsString(codGrupo);
  }
  return lerCodigos(q);
}

TListaCodigos FLocaisMateriais(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODLOCAL, DESCRICAO FROM LOCALMAT ORDER BY CODLOCAL"));
  return lerCodigos(q);
}

QString FMascaraCusto(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 MASCARACUSTO FROM PARAMAT"));
  q.Open();
  return q.Eof() ? QString() : q.texto(0);
}

QList<TLinhaListaMateriais> FListaMateriais(TConexaoBanco* cn, const QString& codEmpresa,
                                            const TFiltroListaMateriais& f)
{
  // The branch is tested in the join's ON, not in the WHERE: there it would drop the materials
  // that have no COMPMATERIAL row for the branch, which must still be listed.
  QString sql = QStringLiteral(
    "SELECT MATERIAIS.CODMAT, MATERIAIS.DESCRICAO, MATERIAIS.UNIDADEENT, MATERIAIS.UNIDADESAIDA, MATERIAIS.ATIVO, "
    "COMPMATERIAL.PRECOCUSTO FROM MATERIAIS LEFT OUTER JOIN COMPMATERIAL ON COMPMATERIAL.CODMAT = MATERIAIS.CODMAT "
    "AND COMPMATERIAL.CODEMPRESA = :PCODEMPRESA "
    "WHERE MATERIAIS.CODMAT BETWEEN :PCODMATINI AND :PCODMATFIM");
  // Each column name also serves as its parameter name: a filled group adds " AND
  // MATERIAIS.CODGRUPOMAT = :PCODGRUPOMAT". The names come from this fixed list, so user text
  // never becomes part of the SQL.
  const QList<QPair<QString, QString>> filtros = {{QStringLiteral("CODFORNEC1"), f.codFornec},
                                                  {QStringLiteral("CODGRUPOMAT"), f.codGrupo},
                                                  {QStringLiteral("CODSUBGRUPOMAT"), f.codSubGrupo},
                                                  {QStringLiteral("UNIDADEENT"), f.unidEnt},
                                                  {QStringLiteral("UNIDADESAIDA"), f.unidSai}};
  for (const auto& c : filtros)
    if (!c.second.isEmpty()) sql += QStringLiteral(" AND MATERIAIS.%1 = :P%1").arg(c.first);
  sql += f.numerica ? QStringLiteral(" ORDER BY MATERIAIS.CODMAT") : QStringLiteral(" ORDER BY MATERIAIS.DESCRICAO");
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODMATINI")).setAsString(f.codMatIni);
  q.ParamByName(QStringLiteral("PCODMATFIM")).setAsString(f.codMatFim);
  // The same emptiness test as when the SQL was built, so that a parameter is set exactly when its
  // condition was added.
  for (const auto& c : filtros)
    if (!c.second.isEmpty()) q.ParamByName(QStringLiteral("P") + c.first).setAsString(c.second);
  QList<TLinhaListaMateriais> r;
  q.Open();
  for (; !q.Eof(); q.Next()) r.append({q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.texto(4), q.real(5)});
  return r;
}

// Widths and gaps add up to the 96 columns: 6+1+50+1+6+3+6+4+5+2+12. The code is cut at 6
// characters, since a longer one would push the later columns to the right.
QString FLinhaListaMateriais(const TLinhaListaMateriais& m, const QString& custoFormatado)
{
  return m.codMat.leftJustified(6, QLatin1Char(' '), true) + QLatin1Char(' ') + FAlinhaEsquerda(m.descricao, 50) +
         QLatin1Char(' ') + FAlinhaEsquerda(m.unidadeEnt, 6) + FEspacos(3) + FAlinhaEsquerda(m.unidadeSaida, 6) +
         FEspacos(4) + FCentraliza(m.ativo, 5) + FEspacos(2) + FAlinhaDireita(custoFormatado, 12);
}

// Grows the SQL and the list of parameter values side by side. A new condition must add both its
// placeholder and its value, because the loop before Open binds exactly what the list holds.
TMateriaisSelecionados FMateriaisEtiquetas(TConexaoBanco* cn, const TFiltroEtiquetas& f)
{
  QString sql = QStringLiteral("SELECT * FROM MATERIAIS");
  QList<QPair<QString, QString>> valores;
  if (f.processando && !f.numerica) {
    // An empty end is replaced on its own: a start of "PARAFUSO" with no end selects from PARAFUSO
    // to ZZZ. Code ranges work the same way and compare as text, which follows number order for
    // zero-filled codes of equal length.
    sql += QStringLiteral(" WHERE (DESCRICAO BETWEEN :PMATERIALINI AND :PMATERIALFIM)");
    valores = {{QStringLiteral("PMATERIALINI"), f.descIni.isEmpty() ? QStringLiteral("A") : f.descIni},
               {QStringLiteral("PMATERIALFIM"), f.descFim.isEmpty() ? QStringLiteral("ZZZ") : f.descFim}};
  } else if (f.processando) {
    sql += QStringLiteral(" WHERE (CODMAT BETWEEN :PCODINI AND :PCODFIM)");
    valores = {{QStringLiteral("PCODINI"), f.codIni.isEmpty() ? QStringLiteral("000001") : f.codIni},
               {QStringLiteral("PCODFIM"), f.codFim.isEmpty() ? QStringLiteral("999999") : f.codFim}};
  } else {
    // Outside processing numerica and the ranges are ignored, but the group, subgroup and location
    // filters below still apply, so a code outside the chosen group gives no row.
    sql += QStringLiteral(" WHERE (CODMAT = :PCODMAT)");
    valores = {{QStringLiteral("PCODMAT"), f.codMat}};
  }
  if (!f.codGrupo.isEmpty()) {
    sql += QStringLiteral(" AND (CODGRUPOMAT = :PCODGRUPO)");
    valores.append({QStringLiteral("PCODGRUPO"), f.codGrupo});
  }
  if (!f.codSubGrupo.isEmpty()) {
    sql += QStringLiteral(" AND (CODSUBGRUPOMAT = :PCODSUBGRUPO)");
    valores.append({QStringLiteral("PCODSUBGRUPO"), f.codSubGrupo});
  }
  if (!f.codLocal.isEmpty()) {
    sql += QStringLiteral(" AND (CODLOCAL = :PCODLOCAL)");
    valores.append({QStringLiteral("PCODLOCAL"), f.codLocal});
  }
  if (f.processando) sql += f.numerica ? QStringLiteral(" ORDER BY CODMAT") : QStringLiteral(" ORDER BY DESCRICAO");
  TConsulta q(cn);
  q.setSQL(sql);
  for (const auto& v : valores) q.ParamByName(v.first).setAsString(v.second);
  q.Open();
  TMateriaisSelecionados r;
  // Column names are taken from the opened query, even when it has no rows. They are upper-cased
  // because coluna() upper-cases the name it looks for and would otherwise miss them.
  r.colunas = q.nomesCampos();
  for (QString& c : r.colunas) c = c.toUpper();
  for (; !q.Eof(); q.Next()) {
    QVariantList linha;
    // Values go in by field index, so position i of a row matches colunas[i]; they stay QVariants
    // and are not turned into text here.
    for (int i = 0; i < q.FieldCount(); ++i) linha.append(q.valor(i));
    r.linhas.append(linha);
  }
  return r;
}

// Runs the label selection for a single code, as processando defaults to false, and keeps just its
// column names. The result is the same whether or not a material has that code, since the rows are
// discarded.
QStringList FColunasMateriais(TConexaoBanco* cn)
{
  TFiltroEtiquetas f;
  f.codMat = QStringLiteral("ZZZZZZ");
  return FMateriaisEtiquetas(cn, f).colunas;
}

} // namespace materiais
