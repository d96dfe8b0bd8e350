/*
 * Keeps the update's bookkeeping in one table, with the TIPO letter separating the kinds of row
 * and NOME as the key within each kind. Most writers go through emTransacao, which commits before
 * returning, so their rows survive a run that dies later. The marks of TIPO 'P' are the exception:
 * they are written and erased with no commit here, so they stand or fall with the caller's
 * transaction. Readers look for the table in the catalogue first and treat a missing table as
 * nothing written down. For triggers, the row written by PDesligaTriggers is what PReligaTriggers
 * later reads, applies and deletes.
 */
#include "schema/UEstadosGuardados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QHash>
#include <QSet>

namespace estados_atualizacao {

namespace {

bool tabelaExiste(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ESTADOATUALIZACAO'"));
  q.Open();
  return !q.IsEmpty();
}

// Runs `trabalho` in the connection's transaction (joining one already open)
// and commits; rolls back and raises on failure.
template <typename F> void emTransacao(TConexaoBanco* cn, F trabalho)
{
  TConexao* compartilhada = TConexao::get();
  // A transaction is started only when none is open, but the commit below runs either way. A
  // caller that comes in with its own transaction open therefore has its earlier changes committed
  // here too.
  if (!cn->emTransacao()) compartilhada->iniciarTransacao(1, cn);
  try {
    trabalho();
    compartilhada->confirmarTransacao(1, cn);
  } catch (const EErro&) {
    // An error in the rollback itself is dropped, so that the rethrow below still carries the
    // error that made the work fail.
    try { compartilhada->cancelarTransacao(1, cn); } catch (const EErro&) {}
    throw;
  }
}

// Binds no parameters, so every value must already be in the text; names used as literals go
// through listaNomes first.
void executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

// Builds the single NOME key under which a value is saved, read and deleted. Trimming and
// upper-casing make " pedidoc " with "numero" and "PEDIDOC" with "NUMERO" both give
// "PEDIDOC.NUMERO".
QString nomeValor(const QString& tabela, const QString& coluna)
{
  return tabela.trimmed().toUpper() + '.' + coluna.trimmed().toUpper();
}

// Trigger names come from the catalogue, as the engine keeps them.
QString nomeTrigger(const QString& trigger) { return trigger.trimmed(); }

} // namespace

void PGaranteTabela(TConexaoBanco* cn)
{
  // Returning here when the table exists leaves a caller's open transaction untouched. Only the
  // creation goes through emTransacao, and its commit lets the statements that follow use the new
  // table.
  if (tabelaExiste(cn)) return;
  emTransacao(cn, [&] {
    executa(cn, QStringLiteral("CREATE TABLE ESTADOATUALIZACAO (TIPO CHAR(1) NOT NULL, NOME VARCHAR(93) NOT NULL, "
                               "ESTADO SMALLINT, VALOR VARCHAR(8000), "
                               "CONSTRAINT PK_ESTADOATUALIZACAO PRIMARY KEY (TIPO, NOME))"));
  });
}

QStringList FTriggersAtivos(TConexaoBanco* cn, const QString& tabela)
{
  QStringList r;
  TConsulta q(cn);
  // COALESCE reads a null flag as 0, so a trigger with null flags counts as a user trigger that is
  // active.
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$Trigger_Name) FROM RDB$Triggers WHERE RDB$Relation_Name = :PTABELA "
                          "AND COALESCE(RDB$System_Flag, 0) = 0 AND COALESCE(RDB$Trigger_Inactive, 0) = 0 "
                          "ORDER BY RDB$Trigger_Name"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

QStringList FTriggersGuardados(TConexaoBanco* cn, const QString& tabela)
{
  QStringList r;
  if (!tabelaExiste(cn)) return r;
  TConsulta q(cn);
  // The rows hold no table name, so the join to the catalogue supplies it. A trigger dropped since
  // it was written down has no match and is not listed.
  q.setSQL(QStringLiteral("SELECT TRIM(E.NOME) FROM ESTADOATUALIZACAO E JOIN RDB$TRIGGERS T ON "
                          "T.RDB$TRIGGER_NAME = E.NOME WHERE E.TIPO = 'T' AND T.RDB$RELATION_NAME = :PTABELA "
                          "ORDER BY E.NOME"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

namespace {
// The names as an SQL list of literals.
QString listaNomes(const QStringList& nomes)
{
  QStringList r;
  // Doubles each quote inside a name: A and B'C become 'A', 'B''C'. An empty list gives an empty
  // string, and IN () is not valid SQL, so callers test for empty lists beforehand.
  for (QString n : nomes) r << "'" + n.trimmed().replace('\'', QLatin1String("''")) + "'";
  return r.join(QStringLiteral(", "));
}
} // namespace

QStringList PDesligaTriggers(TConexaoBanco* cn, const QStringList& triggers)
{
  QStringList desligados;
  if (triggers.isEmpty()) return desligados;
  PGaranteTabela(cn);
  emTransacao(cn, [&] {
    // The triggers' states and whether each is written down, in one reading.
    QStringList aGuardar, aDesligar;
    {
      TConsulta q(cn);
      q.setSQL("SELECT TRIM(T.RDB$TRIGGER_NAME), COALESCE(T.RDB$TRIGGER_INACTIVE, 0), (SELECT COUNT(*) FROM "
               "ESTADOATUALIZACAO E WHERE E.TIPO = 'T' AND E.NOME = T.RDB$TRIGGER_NAME) FROM RDB$TRIGGERS T WHERE "
               "T.RDB$TRIGGER_NAME IN (" + listaNomes(triggers) + ")");
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.Fields(0).AsString();
        const bool inativo = q.Fields(1).AsInteger() != 0;
        const bool guardado = q.Fields(2).AsInteger() > 0;
        if (inativo && !guardado) continue; // off before the update: stays off, untouched
        // A trigger that is written down and already off, as after a run cut short, joins neither
        // work list but is still returned, so the caller can hand it to PReligaTriggers.
        if (!guardado) aGuardar << nome;
        if (!inativo) aDesligar << nome;
        desligados << nome;
      }
    }
    // Must run before the ALTER statements: ESTADO is copied from the catalogue, and after them it
    // would record 1 instead of the 0 these triggers have now.
    if (!aGuardar.isEmpty())
      executa(cn, "INSERT INTO ESTADOATUALIZACAO (TIPO, NOME, ESTADO) SELECT 'T', TRIM(RDB$TRIGGER_NAME), "
                  "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN (" +
                    listaNomes(aGuardar) + ")");
    for (const QString& t : aDesligar) executa(cn, "ALTER TRIGGER " + nomeTrigger(t) + " INACTIVE");
  });
  return desligados;
}

void PReligaTriggers(TConexaoBanco* cn, const QStringList& triggers)
{
  if (triggers.isEmpty() || !tabelaExiste(cn)) return;
  emTransacao(cn, [&] {
    QStringList guardados;
    QList<std::pair<QString, bool>> alteracoes;
    {
      TConsulta q(cn);
      // The outer join keeps rows whose trigger no longer exists, with a null fourth column, so
      // that they are deleted below as well.
      q.setSQL("SELECT TRIM(E.NOME), E.ESTADO, COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_NAME FROM "
               "ESTADOATUALIZACAO E LEFT JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = E.NOME WHERE E.TIPO = 'T' AND "
               "E.NOME IN (" + listaNomes(triggers) + ")");
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        guardados << q.Fields(0).AsString();
        // With 0 written down and 1 in the catalogue, the trigger is made active. With equal
        // states no ALTER is run, and only the row goes.
        const int antes = q.Fields(1).AsInteger();
        // A trigger the update dropped meanwhile has nothing to put back.
        if (!q.Fields(3).IsNull() && antes != q.Fields(2).AsInteger())
          alteracoes.append({q.Fields(0).AsString(), antes == 0});
      }
    }
    // Leaves only the lambda; emTransacao still commits.
    if (guardados.isEmpty()) return;
    for (const auto& a : alteracoes)
      executa(cn, "ALTER TRIGGER " + nomeTrigger(a.first) + (a.second ? " ACTIVE" : " INACTIVE"));
    executa(cn, "DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'T' AND NOME IN (" + listaNomes(guardados) + ")");
  });
}

void PRestauraTriggers(TConexaoBanco* cn)
{
  if (!tabelaExiste(cn)) return;
  QStringList guardados;
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT TRIM(NOME) FROM ESTADOATUALIZACAO WHERE TIPO = 'T' ORDER BY NOME"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) guardados << q.Fields(0).AsString();
  }
  // All triggers go in one call and so in one transaction: if one fails, the rows of all stay for
  // the next attempt. With no rows the list is empty and the call returns at once.
  PReligaTriggers(cn, guardados);
}

void PGuardaValor(TConexaoBanco* cn, const QString& tabela, const QString& coluna, const QString& valor)
{
  PGaranteTabela(cn);
  emTransacao(cn, [&] {
    TConsulta q(cn);
    // RDB$DATABASE has exactly one row, so this inserts one row or none. If "5" is saved and a
    // later call brings "", the NOT EXISTS finds the first row and "5" stays. The casts give the
    // parameters in the select list a type, which the engine cannot infer there.
    q.setSQL(QStringLiteral("INSERT INTO ESTADOATUALIZACAO (TIPO, NOME, VALOR) SELECT 'V', CAST(:PNOME AS VARCHAR(93)), "
                            "CAST(:PVALOR AS VARCHAR(8000)) FROM "
                            "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM ESTADOATUALIZACAO WHERE TIPO = 'V' AND "
                            "NOME = :PGUARDADO)"));
    q.ParamByName(QStringLiteral("PNOME")).setAsString(nomeValor(tabela, coluna));
    q.ParamByName(QStringLiteral("PGUARDADO")).setAsString(nomeValor(tabela, coluna));
    q.ParamByName(QStringLiteral("PVALOR")).setAsString(valor);
    q.ExecSQL();
  });
}

QString FValorGuardado(TConexaoBanco* cn, const QString& tabela, const QString& coluna, bool* existe)
{
  // Set before any return, so `existe` tells a missing row from a saved empty text; both come back
  // as an empty string.
  if (existe) *existe = false;
  if (!tabelaExiste(cn)) return {};
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT VALOR FROM ESTADOATUALIZACAO WHERE TIPO = 'V' AND NOME = :PNOME"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(nomeValor(tabela, coluna));
  q.Open();
  if (q.IsEmpty()) return {};
  if (existe) *existe = true;
  return q.Fields(0).AsString();
}

void PEsqueceValor(TConexaoBanco* cn, const QString& tabela, const QString& coluna)
{
  if (!tabelaExiste(cn)) return;
  emTransacao(cn, [&] {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'V' AND NOME = :PNOME"));
    q.ParamByName(QStringLiteral("PNOME")).setAsString(nomeValor(tabela, coluna));
    q.ExecSQL();
  });
}

bool FTabelaExiste(TConexaoBanco* cn) { return tabelaExiste(cn); }

void PMarcaEmAndamento(TConexaoBanco* cn, const QString& nome)
{
  PGaranteTabela(cn);
  emTransacao(cn, [&] {
    TConsulta q(cn);
    // Matching on the primary key lets a mark left by an interrupted run be written again without
    // a duplicate key error.
    q.setSQL(QStringLiteral("UPDATE OR INSERT INTO ESTADOATUALIZACAO (TIPO, NOME) VALUES ('A', :PNOME) "
                            "MATCHING (TIPO, NOME)"));
    q.ParamByName(QStringLiteral("PNOME")).setAsString(nome.trimmed().toUpper());
    q.ExecSQL();
  });
}

bool FEmAndamento(TConexaoBanco* cn, const QString& nome)
{
  if (!tabelaExiste(cn)) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT 1 FROM ESTADOATUALIZACAO WHERE TIPO = 'A' AND NOME = :PNOME"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(nome.trimmed().toUpper());
  q.Open();
  return !q.IsEmpty();
}

void PEncerraAndamento(TConexaoBanco* cn, const QString& nome)
{
  if (!tabelaExiste(cn)) return;
  emTransacao(cn, [&] {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'A' AND NOME = :PNOME"));
    q.ParamByName(QStringLiteral("PNOME")).setAsString(nome.trimmed().toUpper());
    q.ExecSQL();
  });
}

bool FParteFeita(TConexaoBanco* cn, const QString& passo, const QString& parte)
{
  if (!tabelaExiste(cn)) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT 1 FROM ESTADOATUALIZACAO WHERE TIPO = 'P' AND NOME = :PNOME"));
  // The step keeps its case while the part is upper-cased; PMarcaParteFeita must build the key the
  // same way, or finished parts would run again.
  q.ParamByName(QStringLiteral("PNOME")).setAsString(passo.trimmed() + '|' + parte.trimmed().toUpper());
  q.Open();
  return !q.IsEmpty();
}

// Neither creates the table nor commits. Committing here would separate the mark from the data
// change it vouches for.
void PMarcaParteFeita(TConexaoBanco* cn, const QString& passo, const QString& parte)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("UPDATE OR INSERT INTO ESTADOATUALIZACAO (TIPO, NOME) VALUES ('P', :PNOME) "
                          "MATCHING (TIPO, NOME)"));
  q.ParamByName(QStringLiteral("PNOME")).setAsString(passo.trimmed() + '|' + parte.trimmed().toUpper());
  q.ExecSQL();
}

void PEsquecePartes(TConexaoBanco* cn, const QString& passo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'P' AND NOME STARTING WITH :PNOME"));
  // The closing bar keeps the prefix to one step: "12|" matches "12|ITENS" but not "120|ITENS".
  q.ParamByName(QStringLiteral("PNOME")).setAsString(passo.trimmed() + '|');
  q.ExecSQL();
}

} // namespace estados_atualizacao
