#include "schema/UCampoUtil.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <memory>

namespace {

QString aspas(const QString& s) { return '\'' + QString(s).replace('\'', QStringLiteral("''")) + '\''; }

bool numerico(int tipo) { return tipo == 1 || tipo == 2; }

// One statement in a transaction of id 1 on the connection, committed after
// it: a transaction the caller has open is joined and committed with it. On
// failure only a transaction started here is rolled back; the caller's stays
// open as it was (the failed statement alone is undone), for the caller to
// decide about.
void executa(TConexaoBanco* conexao, const QString& sql)
{
  const bool doChamador = conexao->emTransacao();
  if (!doChamador) TConexao::get()->iniciarTransacao(1, conexao);
  try {
    TConsulta q(conexao);
    q.setSQL(sql);
    q.ExecSQL();
    TConexao::get()->confirmarTransacao(1, conexao);
  } catch (...) {
    if (!doChamador) {
      try { TConexao::get()->cancelarTransacao(1, conexao); } catch (const EErro&) {}
    }
    throw;
  }
}

void preencheNulos(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo, const QString& padrao)
{
  if (padrao.isEmpty()) return;
  executa(conexao, QStringLiteral("UPDATE %1 SET %2 = %3 Where %2 is null")
                     .arg(tabela, campo, numerico(tipo) ? padrao : aspas(padrao)));
}

// Whether the column is part of a key (primary, unique or foreign) of the table.
bool daChave(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  TConsulta q(conexao);
  // An outer join, so that the table's constraints are read first (as an
  // inner join the engine reads every index segment of the database).
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C LEFT JOIN RDB$INDEX_SEGMENTS S"
                          " ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :TABELA"
                          " AND C.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')"
                          " AND S.RDB$FIELD_NAME = :CAMPO"));
  q.ParamByName("CAMPO").setAsString(campo);
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// Whether the column's stored type is the one of the type code and size
// (in dialect 1 "date" is stored as a timestamp).
bool mesmoTipo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo, int tamanho)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0)"
                          " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                          " WHERE RF.RDB$FIELD_NAME = :CAMPO AND RF.RDB$RELATION_NAME = :TABELA"));
  q.ParamByName("CAMPO").setAsString(campo);
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  if (q.IsEmpty()) return false;
  const int t = q.Fields(0).AsInteger(), comprimento = q.Fields(1).AsInteger(), escala = q.Fields(2).AsInteger();
  switch (tipo) {
  case 0: return t == 37 && comprimento == tamanho;
  case 1: return t == 8 && escala == 0;
  case 2: return t == 27;
  case 3: return t == 35;
  case 4: return t == 261;
  case 5: return t == 14 && comprimento == tamanho;
  default: return false;
  }
}

} // namespace

QString TTipoDominio::TipoSQL(int tipo, int tamanho)
{
  switch (tipo) {
  case 0: return QStringLiteral("varchar(%1)").arg(tamanho);
  case 1: return QStringLiteral("integer");
  case 2: return QStringLiteral("double precision");
  case 3: return QStringLiteral("date");
  case 4: return QStringLiteral("blob");
  case 5: return QStringLiteral("char(%1)").arg(tamanho);
  default: return {};
  }
}

bool TCampoUtil::ExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("select count(*) qtd from rdb$relation_fields where rdb$field_name = :CAMPO "
                          "and rdb$relation_name = :TABELA"));
  q.ParamByName("CAMPO").setAsString(campo.toUpper());
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.Open();
  return q.FieldByName("QTD").AsInteger() > 0;
}

void TCampoUtil::AdicionaCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo,
                               int tamanho, bool aceitaNulos, const QString& valorDefault)
{
  QString padrao;
  if (!valorDefault.isEmpty()) {
    if (tipo == 0 || tipo == 5 || tipo == 3) padrao = QStringLiteral(" default %1 ").arg(aspas(valorDefault));
    else if (numerico(tipo)) padrao = QStringLiteral(" default %1 ").arg(valorDefault);
  }
  executa(conexao, QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4 %5")
                     .arg(tabela, campo, TTipoDominio::TipoSQL(tipo, tamanho), padrao,
                          aceitaNulos ? QString() : QStringLiteral("not null")));
  preencheNulos(conexao, tabela, campo, tipo, valorDefault);
}

void TCampoUtil::AlteraCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, int tipo,
                             int tamanho, bool aceitaNulos, const QString& valorDefault)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(" SELECT RDB$NULL_FLAG               FROM RDB$RELATION_FIELDS        "
                          "WHERE (RDB$FIELD_NAME = :CAMPO)        AND (RDB$RELATION_NAME = :TABELA) "));
  q.ParamByName("CAMPO").setAsString(campo);
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  const int flag = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
  // The null rule is changed with DDL; NULLs are filled before a column
  // becomes NOT NULL, which the engine would refuse otherwise.
  if (aceitaNulos && flag != 0) {
    executa(conexao, QStringLiteral("ALTER TABLE %1 ALTER %2 DROP NOT NULL").arg(tabela, campo));
  } else if (!aceitaNulos && flag != 1) {
    preencheNulos(conexao, tabela, campo, tipo, valorDefault);
    executa(conexao, QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(tabela, campo));
  }
  // A column of a key already of the type asked is left as it is: the
  // engine refuses any change of type to it, even to the same type.
  if (!(daChave(conexao, tabela, campo) && mesmoTipo(conexao, tabela, campo, tipo, tamanho)))
    executa(conexao,
            QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(tabela, campo, TTipoDominio::TipoSQL(tipo, tamanho)));
  preencheNulos(conexao, tabela, campo, tipo, valorDefault);
}

TConsulta* TCampoUtil::CriaQuery(TConexaoBanco* conexao, const QString& sql)
{
  auto* q = new TConsulta(conexao);
  if (!sql.isEmpty()) q->setSQL(sql);
  return q;
}
