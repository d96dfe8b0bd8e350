/*
 * Adds, drops and looks up table constraints through Firebird's RDB$ catalogue, and carries
 * pending integration rows over when a primary key is about to grow. AtualizaChaveIntegracao
 * drives that second part: it compares the wanted key with the stored one, has
 * PreencheChaveIntegracao fill the new queue positions with what ValorChave finds, and ends in
 * RecriaTriggersIntegracao. It has to run once the new columns exist in the table but before the
 * primary key itself is changed, because the stored key is how it tells old columns from new ones.
 */
#include "schema/UConstraint.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

// ---- TConstraint ----

TConstraint::TConstraint(quint8 tipo)
{
  // Has to come before Tipo is set, since Inicializa puts Tipo back to Indefinido.
  Inicializa();
  Tipo = tipo;
}

void TConstraint::Inicializa()
{
  Tipo = Indefinido;
  Nome.clear();
  Campos.clear();
}

void TConstraint::AdicionaCampo(const QString& campo)
{
  // Duplicates are judged in capitals, so "Id" followed by "ID" leaves one entry. Order of arrival
  // is kept, which ObtemChavePrimaria needs for the key's column order.
  const QString c = campo.toUpper();
  if (!Campos.contains(c)) Campos << c;
}

QString TConstraint::GetCampos() const { return Campos.join(','); }

// ---- TConstraintDao ----

namespace {
// Doubles inner apostrophes for values that are joined into SQL text instead of bound: D'AGUA
// becomes 'D''AGUA'.
QString aspasConstraint(const QString& s) { return '\'' + QString(s).replace('\'', QStringLiteral("''")) + '\''; }
} // namespace

// The trigger DDL passes checaParametros as false, as its text has nothing to bind. The switch is
// set before the query receives the text.
void TConstraintDao::executa(const QString& sql, bool checaParametros)
{
  TConsulta q(m_conexao);
  q.setParamCheck(checaParametros);
  q.setSQL(sql);
  q.ExecSQL();
}

QString TConstraintDao::TipoConstraintTexto(quint8 tipo)
{
  switch (tipo) {
  case TConstraint::PrimaryKey: return QStringLiteral("PRIMARY KEY");
  case TConstraint::ForeignKey: return QStringLiteral("FOREIGN KEY");
  case TConstraint::Unique: return QStringLiteral("UNIQUE");
  case TConstraint::Check: return QStringLiteral("CHECK");
  case TConstraint::NotNull: return QStringLiteral("NOT NULL");
  // Indefinido ends here too, so no statement is built without a constraint kind.
  default: throw EErro(QStringLiteral("Tipo de constraint não definido."));
  }
}

void TConstraintDao::AdicionaConstraint(const QString& tabela, const QString& nome, quint8 tipo, const QString& campos)
{
  // Resolved outside the try: an undefined kind raises its own message, without the "Erro ao
  // adicionar" sentence in front.
  const QString palavras = TipoConstraintTexto(tipo);
  try {
    // The arg() with several texts replaces all markers in one pass, so a % inside a name is not
    // taken for a marker. For campos "id,seq" the statement ends in (ID,SEQ).
    executa(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3 (%4) ")
              .arg(tabela.toUpper(), nome.toUpper(), palavras.toUpper(), campos.toUpper()));
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao adicionar %1 %2 na tabela %3").arg(palavras, nome, tabela) + "\r" + e.mensagem());
  }
}

// The query asks for the primary key whatever tipo says; tipo is only stamped on the object
// returned. Nome receives the index name, which can differ from the constraint name when the key
// was declared without one, so it is not always a name ExisteConstraint would find.
TConstraint* TConstraintDao::ObtemChavePrimaria(const QString& tabela, quint8 tipo)
{
  try {
    TConsulta q(m_conexao);
    // An outer join, so that the engine starts from the table's constraints
    // instead of reading every index segment of the database.
    q.setSQL(QStringLiteral("select r.rdb$index_name as indice, i.rdb$field_name as campo "
                            "from rdb$relation_constraints r left join rdb$index_segments i "
                            "on i.rdb$index_name = r.rdb$index_name "
                            "where r.rdb$relation_name = :tabela and r.rdb$constraint_type = 'PRIMARY KEY' "
                            "and i.rdb$index_name is not null order by i.rdb$field_position"));
    q.ParamByName("tabela").setAsString(tabela.toUpper());
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto* c = new TConstraint(tipo);
    // Catalogue names come padded with blanks, hence the trimming here and for the columns.
    c->Nome = q.FieldByName("INDICE").AsString().trimmed();
    for (q.First(); !q.Eof(); q.Next()) c->AdicionaCampo(q.FieldByName("CAMPO").AsString().trimmed());
    return c;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao obter constraint da tabela %1.").arg(tabela) + "\r" + e.mensagem());
  }
}

bool TConstraintDao::ExisteConstraint(const QString& nome)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT count(*) as qtd FROM rdb$relation_constraints WHERE rdb$constraint_name = :NOME"));
    q.ParamByName("NOME").setAsString(nome.toUpper());
    q.Open();
    // COUNT(*) gives one row even without a match, so the field can be read with no test for an
    // empty result.
    return q.FieldByName("QTD").AsInteger() > 0;
  } catch (const EErro& e) {
    throw EErro("Erro ao pesquisar existência da PK " + nome + "." + "\r" + e.mensagem());
  }
}

// A name that does not exist is no error: nothing runs. The check looks at the name alone, so a
// constraint of another table still reaches ALTER TABLE, and the engine's refusal is raised under
// the sentence below.
void TConstraintDao::ExcluiConstraint(const QString& tabela, const QString& nome)
{
  try {
    if (ExisteConstraint(nome))
      executa(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabela.toUpper(), nome.toUpper()));
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível deletar constraint %1 da tabela %2.").arg(nome, tabela) + "\r" +
                e.mensagem());
  }
}

bool TConstraintDao::ExisteTrigger(const QString& trigger, const QString& tabela)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Count(*) As Existe From Rdb$Triggers Where Rdb$Trigger_Name = :TRIGGER "
                          "And Rdb$Relation_Name = :TABELA And Rdb$Flags = 1"));
  q.ParamByName("TRIGGER").setAsString(trigger.toUpper());
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.Open();
  return q.FieldByName("EXISTE").AsInteger() > 0;
}

void TConstraintDao::AtualizaChaveIntegracao(const QString& tabelaInformada, const QString& campos)
{
  const QString tabela = tabelaInformada.toUpper();
  // All three triggers must be there. A table with none, or only some of them, is left untouched.
  if (!ExisteTrigger(tabela + "_INC", tabela) || !ExisteTrigger(tabela + "_ALT", tabela) ||
      !ExisteTrigger(tabela + "_EXC", tabela))
    return;

  QStringList chave;
  // Blank pieces are dropped: "A, ,B" gives A and B. The names are not upper-cased here, so they
  // must come in the catalogue's own spelling to match in the query below.
  for (const QString& c : campos.split(','))
    if (!c.trimmed().isEmpty()) chave << c.trimmed();
  if (chave.isEmpty()) return;

  // Columns of the key that exist in the table and are not yet in its primary key.
  QStringList lista;
  for (const QString& c : chave) lista << aspasConstraint(c);
  TConsulta q(m_conexao);
  // TRIM lets the returned names be compared directly with the entries of chave.
  q.setSQL("SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO, "
           "CASE WHEN EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
           "  JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
           "  WHERE RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
           "  AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) THEN 'S' ELSE 'N' END AS CHAVEPRIMARIA "
           "FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = :NomeTabela "
           "AND RF.RDB$FIELD_NAME IN (" + lista.join(',') + ")");
  q.ParamByName("NomeTabela").setAsString(tabela);
  q.Open();
  QStringList foraDaChave;
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName("CHAVEPRIMARIA").AsString() == QLatin1String("N")) foraDaChave << q.FieldByName("CAMPO").AsString();

  QStringList novas, antigas;
  // Both lists keep the order of the key. With the key A,B,C and a stored primary key A,B, antigas
  // is A,B and novas is C.
  for (const QString& c : chave) (foraDaChave.contains(c) ? novas : antigas) << c;
  // With no new column the stored key already covers the request, so neither queue nor triggers
  // are touched.
  if (novas.isEmpty() || novas.size() > 10) return;

  // The queue holds ten positions: a column further on in the key has none
  // to fill (the triggers pass the first ten as well).
  for (const QString& c : novas)
    if (chave.indexOf(c) < 10) PreencheChaveIntegracao(int(chave.indexOf(c)), tabela, antigas, c);
  // Takes the whole key, not just the new columns, because each trigger passes every position on
  // each call.
  RecriaTriggersIntegracao(tabela, chave);
}

// Relies on chaveAntiga[i] being the column whose value the present triggers wrote to CHAVEi. For
// the key A,B,C with C new, posicao is 2: each pending row supplies the values of A and B, the
// table is asked for the matching C, and the answer goes to CHAVE2.
void TConstraintDao::PreencheChaveIntegracao(int posicao, const QString& tabela, const QStringList& chaveAntiga,
                                             const QString& campo)
{
  TConsulta fila(m_conexao);
  fila.setSQL(QStringLiteral(" SELECT * FROM MVINTEGGERAL              WHERE MVINTEGGERAL.Tabela = :Tabela "));
  fila.ParamByName("Tabela").setAsString(tabela);
  fila.Open();

  const QString coluna = QStringLiteral("Chave%1").arg(posicao);
  // Only a position not yet filled is written, so a value already there survives. The old key
  // values narrow the update to events of the same record, and one update can serve several of
  // them.
  QString sql = "Update MvIntegGeral Set " + coluna + " = :ValorDefault Where Tabela = :Tabela And (" + coluna +
                " = '' Or " + coluna + " Is Null)";
  for (int i = 0; i < chaveAntiga.size(); ++i) sql += QStringLiteral(" AND (CHAVE%1 = :CHAVE%1) ").arg(i);

  for (fila.First(); !fila.Eof(); fila.Next()) {
    QStringList valores;
    for (int i = 0; i < 10; ++i) {
      // A queue table that lacks one of the ten columns is tolerated: its value stays empty.
      TCampo* c = fila.FindField(QStringLiteral("CHAVE%1").arg(i));
      valores << (c ? c->AsString() : QString());
    }
    // Gives the appended conditions something to follow and keeps the WHERE valid without them.
    // Values 01 and 55 for A and B give 1 = 1 AND A = '01' AND B = '55'.
    QString condicao = QStringLiteral(" 1 = 1");
    for (int i = 0; i < chaveAntiga.size(); ++i) condicao += " AND " + chaveAntiga[i] + " = " + aspasConstraint(valores[i]);
    const QString valor = ValorChave(campo, tabela, condicao);

    TConsulta upd(m_conexao);
    upd.setSQL(sql);
    upd.ParamByName("ValorDefault").setAsString(valor);
    upd.ParamByName("Tabela").setAsString(tabela);
    // Must cover the same range as the loop that wrote the :CHAVE markers into sql.
    for (int i = 0; i < chaveAntiga.size(); ++i) upd.ParamByName(QStringLiteral("CHAVE%1").arg(i)).setAsString(valores[i]);
    upd.ExecSQL();
  }
}

// Prefers the value in the record itself and falls back on the column's default when the record is
// gone, as after a deletion, or holds nothing in that column.
QString TConstraintDao::ValorChave(const QString& campo, const QString& tabela, const QString& condicao)
{
  TConsulta q(m_conexao);
  q.setSQL(" Select " + campo + " as Valor from " + tabela + " Where " + condicao);
  q.Open();
  if (!q.IsEmpty() && !q.FieldByName("VALOR").AsString().isEmpty())
    return q.FieldByName("VALOR").AsString().toUpper().remove('\'');

  TConsulta d(m_conexao);
  d.setSQL(QStringLiteral("Select r.RDB$DEFAULT_SOURCE AS ValorDefault From rdb$relation_fields r "
                          "Where r.rdb$relation_name = :NomeTabela And r.rdb$field_name = :NomeCampo"));
  d.ParamByName("NomeTabela").setAsString(tabela.toUpper());
  d.ParamByName("NomeCampo").setAsString(campo.toUpper());
  d.Open();
  if (d.IsEmpty()) return {};
  // The catalogue keeps the clause as it was written, so the keyword and the apostrophes are cut
  // away: default 'n' ends as N.
  return d.FieldByName("VALORDEFAULT").AsString().toUpper().remove(QStringLiteral("DEFAULT")).trimmed().remove('\'');
}

bool TConstraintDao::RecriaTriggersIntegracao(const QString& tabela, const QStringList& campos)
{
  // Texts in these triggers stand in double quotes, which SQL dialect 1 reads as strings; dialect
  // 3 would read them as names.
  const QString vazio = QStringLiteral("\"\"");
  QStringList novos, antigos;
  bool algum = false;
  for (int i = 0; i < 10; ++i) {
    // Pads the key to ten values, as the procedure's argument count is fixed. The key A,B gives
    // NEW.A, NEW.B and eight fillers, twelve arguments with action and table.
    if (i < campos.size() && !campos[i].trimmed().isEmpty()) {
      novos << "NEW." + campos[i].trimmed();
      antigos << "OLD." + campos[i].trimmed();
      algum = true;
    } else {
      novos << vazio;
      antigos << vazio;
    }
  }
  // Leaves before anything is dropped, so the existing triggers stay when there is no column to
  // pass.
  if (!algum) return false;

  const auto chamada = [&](const QString& acao, const QStringList& valores) {
    return "EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL(\"" + acao + "\", \"" + tabela + "\", " + valores.join(", ") + "); ";
  };

  try {
    // The statements below are plain CREATE TRIGGER, which fails on a name already taken.
    for (const char* fim : {"_INC", "_ALT", "_EXC"})
      if (ExisteTrigger(tabela + fim, tabela)) executa("DROP TRIGGER " + tabela + fim, false);

    executa("CREATE TRIGGER " + tabela + "_INC FOR " + tabela + "\rACTIVE AFTER INSERT POSITION 0\rAS\rBEGIN\r" +
              chamada("I", novos) + "\rEND",
            false);

    QString corpoAlt;
    // A changed CODIGOAGENTE means a changed key, so the old key is recorded as "E" before the new
    // one as "A". The inner IF has no BEGIN and governs the "E" call alone. That call is spelled
    // out, nine columns and one filler, and does not follow campos.
    if (tabela == QLatin1String("MVGERAL")) {
      // A row without a mark is recorded as well (the mark '%' alone keeps a
      // row out), as the key rebuild of the update library does.
      corpoAlt = "IF ((OLD.TURNO IS NULL OR OLD.TURNO <> \"%\") AND (NEW.TURNO IS NULL OR NEW.TURNO <> \"%\")) THEN\rBEGIN\r"
                 "IF (OLD.CODIGOAGENTE <> NEW.CODIGOAGENTE) THEN\r"
                 "EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL(\"E\", \"MVGERAL\", OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, "
                 "OLD.DT_MOVIMENTO, OLD.TIPOAGENTE, OLD.CODIGOAGENTE, OLD.TIPOMOV, OLD.DOCUMENTO, OLD.ID_ITEM, \"\"); \r" +
                 chamada("A", novos) + "\rEND";
    } else if (tabela == QLatin1String("PEDIDOC") || tabela == QLatin1String("PEDIDOI") ||
               tabela == QLatin1String("PEDIDOCCOMPL") || tabela == QLatin1String("PEDIDOICOMPL")) {
      // The IS NULL tests are needed because a comparison with null is never true, which would
      // keep unmarked rows out. Here the "E" call is built from campos.
      corpoAlt = "IF ((OLD.FLAGINTEGRACAO IS NULL OR OLD.FLAGINTEGRACAO <> \"%\") AND "
                 "(NEW.FLAGINTEGRACAO IS NULL OR NEW.FLAGINTEGRACAO <> \"%\")) THEN\rBEGIN\r"
                 "IF ( OLD.CODCLIENTE <> NEW.CODCLIENTE ) THEN\r" +
                 chamada("E", antigos) + "\r" + chamada("A", novos) + "\rEND";
    } else if (tabela == QLatin1String("OCITENS")) {
      // Every update is recorded as the old key removed and the new key inserted, with no test of
      // whether the key changed.
      corpoAlt = chamada("E", antigos) + "\r" + chamada("I", novos);
    } else {
      corpoAlt = chamada("A", novos);
    }
    executa("CREATE TRIGGER " + tabela + "_ALT FOR " + tabela + "\rACTIVE AFTER UPDATE POSITION 0\rAS\rBEGIN\r" +
              corpoAlt + "\rEND",
            false);

    // After a delete only the OLD values exist, so the key is taken from antigos.
    executa("CREATE TRIGGER " + tabela + "_EXC FOR " + tabela + "\rACTIVE AFTER DELETE POSITION 0\rAS\rBEGIN\r" +
              chamada("E", antigos) + "\rEND",
            false);
    return true;
  } catch (const EErro& e) {
    throw EErro("Falha ao atualizar as triggers do offline para a tabela " + tabela + ":" + "\r" + e.mensagem());
  }
}
