#include "schema/UEstadosGuardados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QHash>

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
  if (!cn->emTransacao()) compartilhada->iniciarTransacao(1, cn);
  try {
    trabalho();
    compartilhada->confirmarTransacao(1, cn);
  } catch (const EErro&) {
    try { compartilhada->cancelarTransacao(1, cn); } catch (const EErro&) {}
    throw;
  }
}

void executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

QString nomeValor(const QString& tabela, const QString& coluna)
{
  return tabela.trimmed().toUpper() + '.' + coluna.trimmed().toUpper();
}

// Trigger names come from the catalogue, as the engine keeps them.
QString nomeTrigger(const QString& trigger) { return trigger.trimmed(); }

} // namespace

void PGaranteTabela(TConexaoBanco* cn)
{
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
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :PTABELA "
                          "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 "
                          "ORDER BY RDB$TRIGGER_NAME"));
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
  q.setSQL(QStringLiteral("SELECT TRIM(E.NOME) FROM ESTADOATUALIZACAO E JOIN RDB$TRIGGERS T ON "
                          "T.RDB$TRIGGER_NAME = E.NOME WHERE E.TIPO = 'T' AND T.RDB$RELATION_NAME = :PTABELA "
                          "ORDER BY E.NOME"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

QStringList PDesligaTriggers(TConexaoBanco* cn, const QStringList& triggers)
{
  QStringList desligados;
  if (triggers.isEmpty()) return desligados;
  PGaranteTabela(cn);
  emTransacao(cn, [&] {
    for (const QString& t : triggers) {
      TConsulta q(cn);
      q.setSQL(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0), (SELECT COUNT(*) FROM ESTADOATUALIZACAO "
                              "WHERE TIPO = 'T' AND NOME = :PGUARDADO) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :PNOME"));
      q.ParamByName(QStringLiteral("PGUARDADO")).setAsString(t.trimmed());
      q.ParamByName(QStringLiteral("PNOME")).setAsString(t.trimmed());
      q.Open();
      if (q.IsEmpty()) continue;
      const int inativo = q.Fields(0).AsInteger();
      const bool guardado = q.Fields(1).AsInteger() > 0;
      q.Close();
      if (inativo != 0 && !guardado) continue; // off before the update: stays off, untouched
      if (!guardado) {
        TConsulta g(cn);
        g.setSQL(QStringLiteral("INSERT INTO ESTADOATUALIZACAO (TIPO, NOME, ESTADO) VALUES ('T', :PNOME, :PESTADO)"));
        g.ParamByName(QStringLiteral("PNOME")).setAsString(t.trimmed());
        g.ParamByName(QStringLiteral("PESTADO")).setAsInteger(inativo);
        g.ExecSQL();
      }
      if (inativo == 0) executa(cn, "ALTER TRIGGER " + nomeTrigger(t) + " INACTIVE");
      desligados << t.trimmed();
    }
  });
  return desligados;
}

void PReligaTriggers(TConexaoBanco* cn, const QStringList& triggers)
{
  if (triggers.isEmpty() || !tabelaExiste(cn)) return;
  emTransacao(cn, [&] {
    for (const QString& t : triggers) {
      TConsulta q(cn);
      q.setSQL(QStringLiteral("SELECT E.ESTADO, COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_NAME FROM "
                              "ESTADOATUALIZACAO E LEFT JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = E.NOME "
                              "WHERE E.TIPO = 'T' AND E.NOME = :PNOME"));
      q.ParamByName(QStringLiteral("PNOME")).setAsString(t.trimmed());
      q.Open();
      if (q.IsEmpty()) continue;
      const int antes = q.Fields(0).AsInteger();
      const int agora = q.Fields(1).AsInteger();
      const bool existe = !q.Fields(2).IsNull();
      q.Close();
      // A trigger the update dropped meanwhile has nothing to put back.
      if (existe && antes != agora)
        executa(cn, "ALTER TRIGGER " + nomeTrigger(t) + (antes == 0 ? " ACTIVE" : " INACTIVE"));
      TConsulta d(cn);
      d.setSQL(QStringLiteral("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'T' AND NOME = :PNOME"));
      d.ParamByName(QStringLiteral("PNOME")).setAsString(t.trimmed());
      d.ExecSQL();
    }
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
  PReligaTriggers(cn, guardados);
}

void PGuardaValor(TConexaoBanco* cn, const QString& tabela, const QString& coluna, const QString& valor)
{
  PGaranteTabela(cn);
  emTransacao(cn, [&] {
    TConsulta q(cn);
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
  q.ParamByName(QStringLiteral("PNOME")).setAsString(passo.trimmed() + '|' + parte.trimmed().toUpper());
  q.Open();
  return !q.IsEmpty();
}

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
  q.ParamByName(QStringLiteral("PNOME")).setAsString(passo.trimmed() + '|');
  q.ExecSQL();
}

} // namespace estados_atualizacao
