// Column utility, generator helper and constraint access.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UCampoUtil.h"
#include "schema/UConstraint.h"
#include "schema/UGenPDV.h"
#include <functional>
#include <memory>

class Utilitarios : public EsquemaTeste {};

TEST_F(Utilitarios, CampoPorCodigoDeTipo)
{
  EXPECT_EQ(TTipoDominio::TipoSQL(0, 12), "varchar(12)");
  EXPECT_EQ(TTipoDominio::TipoSQL(5, 3), "char(3)");
  EXPECT_EQ(TTipoDominio::TipoSQL(9, 3), "");

  sql("CREATE TABLE U1 (ID INTEGER); INSERT INTO U1 VALUES (1)");
  TCampoUtil::AdicionaCampo(cn(), "U1", "QTD", 1, 0, true, "0");
  TCampoUtil::AdicionaCampo(cn(), "U1", "NOME", 0, 10, true, "");
  TCampoUtil::AdicionaCampo(cn(), "U1", "SIGLA", 5, 2, false, "XY");
  EXPECT_EQ(valor("SELECT QTD || '/' || COALESCE(NOME, '-') || '/' || SIGLA FROM U1"), "0/-/XY");
  EXPECT_EQ(valor("SELECT TRIM(RDB$DEFAULT_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'U1' AND RDB$FIELD_NAME = 'QTD'"),
            "default 0");
  EXPECT_TRUE(TCampoUtil::ExisteCampo(cn(), "u1", "qtd"));
  EXPECT_FALSE(TCampoUtil::ExisteCampo(cn(), "U1", "NAO"));

  TCampoUtil::AlteraCampo(cn(), "U1", "NOME", 0, 20, false, "SEM");
  EXPECT_EQ(valor("SELECT NOME FROM U1"), "SEM");
  EXPECT_EQ(valor("SELECT RDB$NULL_FLAG || '/' || F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                  "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'U1' AND R.RDB$FIELD_NAME = 'NOME'"),
            "1/20");
  std::unique_ptr<TConsulta> q(TCampoUtil::CriaQuery(cn(), "SELECT ID FROM U1"));
  q->Open();
  EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}

// The statements each call runs, seen from the database: the schema changes
// through a trigger on ALTER TABLE, the filling of NULLs through an update
// trigger on the table (one row, so a filling that runs counts one).
TEST_F(Utilitarios, ComandosDeCadaChamadaDaColuna)
{
  sql("CREATE TABLE LOGDDL (ID INTEGER, TEXTO VARCHAR(200));"
      "CREATE TABLE LOGDML (CAMPOS VARCHAR(200));"
      "CREATE GENERATOR G_LOGDDL;"
      "CREATE TABLE U2 (ID INTEGER);"
      "INSERT INTO U2 VALUES (1)");
  sql("CREATE TRIGGER U2_DDL AFTER ALTER TABLE AS BEGIN "
      "INSERT INTO LOGDDL VALUES (GEN_ID(G_LOGDDL, 1), RDB$GET_CONTEXT('DDL_TRIGGER', 'SQL_TEXT')); END\n/\n"
      "CREATE TRIGGER U2_AU FOR U2 AFTER UPDATE AS BEGIN INSERT INTO LOGDML VALUES ('atualizada'); END",
      "\n/\n");
  struct Caso {
    const char* descricao;
    bool altera;
    const char* campo;
    int tipo, tamanho;
    bool aceitaNulos;
    const char* padrao;
    const char* ddl;         // the ALTER TABLE statements, whitespace folded, joined with " | "
    const char* preenchida;  // rows the filling touched
    const char* valorDepois; // the column's value in the row
  } casos[] = {
    {"número com default: sem aspas, e preenchido", false, "QTD", 1, 0, true, "0",
     "ALTER TABLE U2 ADD QTD integer default 0", "1", "0"},
    {"double com default", false, "VLR", 2, 0, true, "1.5", "ALTER TABLE U2 ADD VLR double precision default 1.5", "1",
     "1.500000000000000"},
    {"data sem default: nem cláusula nem preenchimento", false, "DT", 3, 0, true, "", "ALTER TABLE U2 ADD DT date",
     "0", ""},
    {"texto sem default", false, "NOME", 0, 10, true, "", "ALTER TABLE U2 ADD NOME varchar(10)", "0", ""},
    {"char obrigatório com default entre aspas", false, "SIGLA", 5, 2, false, "XY",
     "ALTER TABLE U2 ADD SIGLA char(2) default 'XY' not null", "0", "XY"},
    {"blob: sem cláusula, mas preenchido", false, "OBS", 4, 0, true, "obs", "ALTER TABLE U2 ADD OBS blob", "1", "obs"},
    {"tipo desconhecido não é tipo", false, "NADA", 9, 0, true, "", "", "0", ""},
    {"alteração com a regra de nulos que já tem: só o tipo", true, "NOME", 0, 20, true, "",
     "ALTER TABLE U2 ALTER NOME TYPE varchar(20)", "0", ""},
    {"obrigatória que já é: só o tipo", true, "SIGLA", 5, 3, false, "", "ALTER TABLE U2 ALTER SIGLA TYPE char(3)", "0",
     "XY"},
    {"passa a obrigatória com default: nulos preenchidos, o default declarado fica", true, "NOME", 0, 30, false, "SEM",
     "ALTER TABLE U2 ALTER NOME SET NOT NULL | ALTER TABLE U2 ALTER NOME TYPE varchar(30)", "1", "SEM"},
    {"passa a aceitar nulos", true, "SIGLA", 5, 3, true, "", "ALTER TABLE U2 ALTER SIGLA DROP NOT NULL | "
     "ALTER TABLE U2 ALTER SIGLA TYPE char(3)", "0", "XY"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descricao);
    sql("DELETE FROM LOGDDL; DELETE FROM LOGDML");
    if (c.tipo == 9) {
      EXPECT_THROW(TCampoUtil::AdicionaCampo(cn(), "U2", c.campo, c.tipo, c.tamanho, c.aceitaNulos, c.padrao), EErro);
    } else if (c.altera) {
      TCampoUtil::AlteraCampo(cn(), "U2", c.campo, c.tipo, c.tamanho, c.aceitaNulos, c.padrao);
    } else {
      TCampoUtil::AdicionaCampo(cn(), "U2", c.campo, c.tipo, c.tamanho, c.aceitaNulos, c.padrao);
    }
    EXPECT_EQ(valor("SELECT COALESCE(LIST(T, ' | '), '') FROM (SELECT TRIM(TEXTO) T FROM LOGDDL ORDER BY ID)")
                .simplified(), c.ddl);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LOGDML"), c.preenchida);
    if (c.tipo != 9)
      EXPECT_EQ(valor(QStringLiteral("SELECT CAST(TRIM(%1) AS VARCHAR(30)) FROM U2").arg(c.campo)), c.valorDepois);
  }
  EXPECT_EQ(valor("SELECT TRIM(RDB$DEFAULT_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'U2' "
                  "AND RDB$FIELD_NAME = 'NOME'"),
            "") << "a alteração não declara default";
}

TEST_F(Utilitarios, GeneratorsEPreVendas)
{
  // The orders table has procedures and triggers that depend on it: its rows
  // are replaced, not the table.
  sql("DELETE FROM PEDIDOC;"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000005');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000006');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '0000P099');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('02', '51', '00000090')");
  TGenPDV g(cn());
  EXPECT_EQ(g.UltimoCodPedido("01", true), 6) << "sem generator: o maior número em uso";
  EXPECT_TRUE(g.CriaGenerator("GENPREVENDA01"));
  EXPECT_FALSE(g.CriaGenerator("genprevenda01"));
  g.AtualizaGenerator("GENPREVENDA01", 4, false);
  EXPECT_EQ(g.ProximoCodPedido("01"), 7) << "5 e 6 estão em uso";
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "7");
  g.AtualizaGenerator("GENPREVENDA01", 3, false);
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "7") << "nunca recua sem forçar";
  g.AtualizaGenerator("GENPREVENDA01", 3, true);
  EXPECT_EQ(valor("SELECT GEN_ID(GENPREVENDA01, 0) FROM RDB$DATABASE"), "3");
  EXPECT_TRUE(g.ExcluiGenerator("GENPREVENDA01"));
  EXPECT_FALSE(g.ExcluiGenerator("GENPREVENDA01"));
  EXPECT_EQ(g.UltimoCodPedido("", false), 6);
  sql("DELETE FROM PEDIDOC");
  EXPECT_EQ(g.UltimoCodPedido("01", false), 0);
  EXPECT_EQ(g.UltimoCodPedido("01", true), 0) << "sem pré-venda e sem generator";

  // With the generator, the last number asked for is the next one.
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000001')");
  EXPECT_TRUE(g.CriaGenerator("GENPREVENDA01"));
  EXPECT_EQ(g.UltimoCodPedido("01", true), 2);
  EXPECT_EQ(g.UltimoCodPedido("01", false), 1);

  // Failures come wrapped in the operation's own message.
  sql("CREATE GENERATOR G_EM_USO\n/\n"
      "CREATE PROCEDURE P_USA_G RETURNS (V INTEGER) AS BEGIN V = GEN_ID(G_EM_USO, 1); SUSPEND; END",
      "\n/\n");
  struct {
    const char* descricao;
    std::function<void()> operacao;
    const char* mensagem;
  } falhas[] = {
    {"criar com nome inválido", [&] { g.CriaGenerator("GEN INVALIDO"); }, "Problemas ao criar generator.\rMotivo: "},
    {"excluir um em uso", [&] { g.ExcluiGenerator("G_EM_USO"); }, "Problemas ao excluir generator.\rMotivo: "},
    {"atualizar um inexistente", [&] { g.AtualizaGenerator("NAO_EXISTE", 1, false); },
     "Problemas ao atualizar generator.\rMotivo: "},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.descricao);
    try {
      f.operacao();
      ADD_FAILURE();
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(f.mensagem)) << e.mensagem().toStdString();
      EXPECT_GT(e.mensagem().size(), QString(f.mensagem).size()) << "com o motivo";
    }
  }
  EXPECT_TRUE(TGenPDV::ExisteGenerator("g_em_uso"));
}

TEST_F(Utilitarios, ConstraintsDeUmaTabela)
{
  TConstraint c(TConstraint::PrimaryKey);
  c.AdicionaCampo("codempresa");
  c.AdicionaCampo("CODEMPRESA");
  c.AdicionaCampo("id_davpv");
  EXPECT_EQ(c.GetCampos(), "CODEMPRESA,ID_DAVPV");
  EXPECT_EQ(TConstraintDao::TipoConstraintTexto(TConstraint::Unique), "UNIQUE");
  EXPECT_THROW(TConstraintDao::TipoConstraintTexto(TConstraint::Indefinido), EErro);

  sql("CREATE TABLE K2 (A INTEGER NOT NULL, B INTEGER NOT NULL)");
  TConstraintDao dao(cn());
  EXPECT_EQ(dao.ObtemChavePrimaria("K2"), nullptr);
  dao.AdicionaConstraint("k2", "pk_k2", TConstraint::PrimaryKey, "b, a");
  std::unique_ptr<TConstraint> pk(dao.ObtemChavePrimaria("k2"));
  ASSERT_TRUE(pk);
  EXPECT_EQ(pk->GetCampos(), "B,A");
  EXPECT_TRUE(dao.ExisteConstraint("pk_k2"));
  dao.ExcluiConstraint("K2", "PK_K2");
  dao.ExcluiConstraint("K2", "PK_K2");
  EXPECT_FALSE(dao.ExisteConstraint("PK_K2"));
  try {
    dao.AdicionaConstraint("NAO_HA", "X", TConstraint::Unique, "A");
    ADD_FAILURE();
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Erro ao adicionar UNIQUE X na tabela NAO_HA\r")) << e.mensagem().toStdString();
  }
}

// The integration key of a table whose primary key grows: only a table with
// all three integration triggers is touched, and only for one to ten new
// columns; the pending rows get the new values, the triggers the new key.
TEST_F(Utilitarios, ChaveDeIntegracaoQueCresce)
{
  filaOfflineDoTeste();
  const QString dezColunas = QStringLiteral("C1,C2,C3,C4,C5,C6,C7,C8,C9");
  const struct {
    const char* nome;
    QStringList triggers;
    QString chave;
    const char* chave1; // CHAVE1 of the pending row afterwards
    const char* refeitos; // whether the insert trigger now passes B
  } casos[] = {
    {"sem o trigger de exclusão", {"_INC", "_ALT"}, "A,B", "", "N"},
    {"sem coluna nova", {"_INC", "_ALT", "_EXC"}, "A", "", "N"},
    {"onze colunas novas", {"_INC", "_ALT", "_EXC"}, "A,B," + dezColunas + ",C10", "", "N"},
    // (The eleventh column of the key has no place in the queue.)
    {"dez colunas novas numa chave de onze", {"_INC", "_ALT", "_EXC"}, "A,B," + dezColunas, "B1", "S"},
    {"uma coluna nova", {"_INC", "_ALT", "_EXC"}, " A , B ", "B1", "S"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString t = QStringLiteral("TC%1").arg(++n);
    sql("CREATE TABLE " + t + " (A VARCHAR(5) NOT NULL, B VARCHAR(5) DEFAULT 'XX' NOT NULL, C1 INTEGER, C2 INTEGER, "
        "C3 INTEGER, C4 INTEGER, C5 INTEGER, C6 INTEGER, C7 INTEGER, C8 INTEGER, C9 INTEGER, C10 INTEGER)");
    sql("ALTER TABLE " + t + " ADD CONSTRAINT PK_" + t + " PRIMARY KEY (A)");
    const QStringList momentos = {"INSERT", "UPDATE", "DELETE"};
    const QStringList fins = {"_INC", "_ALT", "_EXC"};
    for (int i = 0; i < 3; ++i)
      if (c.triggers.contains(fins[i]))
        sql("CREATE TRIGGER " + t + fins[i] + " FOR " + t + " ACTIVE AFTER " + momentos[i] +
            " POSITION 0 AS BEGIN END");
    sql("INSERT INTO " + t + " (A, B) VALUES ('a1', 'b1');"
        "INSERT INTO MVINTEGGERAL (TABELA, CHAVE0, CHAVE1) VALUES ('" + t + "', 'a1', '')");
    TConstraintDao dao(cn());
    dao.AtualizaChaveIntegracao(t.toLower(), c.chave);
    EXPECT_EQ(valor("SELECT CHAVE1 FROM MVINTEGGERAL WHERE TABELA = '" + t + "'"), c.chave1);
    EXPECT_EQ(valor("SELECT CASE WHEN RDB$TRIGGER_SOURCE CONTAINING 'NEW.B' THEN 'S' ELSE 'N' END FROM RDB$TRIGGERS "
                    "WHERE RDB$TRIGGER_NAME = '" + t + "_INC'"),
              c.refeitos);
  }
  // The rebuilt triggers record each change with the whole key.
  sql("DELETE FROM MVINTEGGERAL; UPDATE TC5 SET C1 = 1; DELETE FROM TC5");
  EXPECT_EQ(valor("SELECT LIST(R, ',') FROM (SELECT ACAO || ':' || CHAVE0 || '/' || CHAVE1 || '/' || CHAVE2 AS R "
                  "FROM MVINTEGGERAL ORDER BY ACAO)"),
            "A:a1/b1/,E:a1/b1/");
  TConstraintDao dao(cn());
  EXPECT_FALSE(dao.RecriaTriggersIntegracao("TC5", {}));
}

// The change triggers of movements and orders, as either rebuild makes them
// (the key rebuild of the update library and the integration key of a
// growing key): a change is recorded unless the old or the new row carries
// the mark '%'; a change of the agent or customer also records the old key
// as a deletion.
TEST_F(Utilitarios, TriggersDeAlteracaoDeMovimentosEPedidos)
{
  filaOfflineDoTeste();
  sql("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
      "RDB$RELATION_NAME IN ('PEDIDOC', 'MVGERAL') AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO N DO EXECUTE STATEMENT "
      "'ALTER TRIGGER ' || N || ' INACTIVE'; END",
      "^");
  for (const char* t : {"PEDIDOC", "MVGERAL"})
    for (const char* momento : {"INSERT:_INC", "UPDATE:_ALT", "DELETE:_EXC"}) {
      const QStringList m = QString::fromLatin1(momento).split(':');
      sql(QStringLiteral("CREATE OR ALTER TRIGGER %1%2 FOR %1 ACTIVE AFTER %3 POSITION 0 AS BEGIN END")
            .arg(QLatin1String(t), m[1], m[0]));
    }
  sql("DELETE FROM PEDIDOC; DELETE FROM MVGERAL;"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', '55', '00000001', 'C1');"
      "INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO, "
      "SEQUENCIA, ID_ITEM) VALUES ('01', 'P1', '0001', '2024-01-01', 'C', 'C1', '55', 'D1', 1, 0)");
  const QString chavePedido = QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  const QString chaveMovimento =
    QStringLiteral("CODEMPRESA,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOAGENTE,CODIGOAGENTE,TIPOMOV,DOCUMENTO,SEQUENCIA");
  const struct {
    const char* passo;
    const char* comando;
    const char* fila; // ACAO:TABELA:CHAVE0/CHAVE2/CHAVE5, in action order
  } passos[] = {
    {"pedido sem marca", "UPDATE PEDIDOC SET FLAGINTEGRACAO = NULL", "A:PEDIDOC:01/00000001/"},
    {"pedido de outro cliente", "UPDATE PEDIDOC SET CODCLIENTE = 'C2'",
     "A:PEDIDOC:01/00000001/,E:PEDIDOC:01/00000001/"},
    {"pedido marcado", "UPDATE PEDIDOC SET FLAGINTEGRACAO = '%'", ""},
    {"pedido que era marcado", "UPDATE PEDIDOC SET FLAGINTEGRACAO = 'S'", ""},
    {"pedido com outra marca", "UPDATE PEDIDOC SET FLAGINTEGRACAO = 'N'", "A:PEDIDOC:01/00000001/"},
    {"movimento sem marca", "UPDATE MVGERAL SET TURNO = NULL", "A:MVGERAL:01/0001/C1"},
    {"movimento de outro agente", "UPDATE MVGERAL SET CODIGOAGENTE = 'C2'", "A:MVGERAL:01/0001/C2,E:MVGERAL:01/0001/C1"},
    {"movimento marcado", "UPDATE MVGERAL SET TURNO = '%'", ""},
    {"movimento que era marcado", "UPDATE MVGERAL SET TURNO = '1'", ""},
    {"movimento com outra marca", "UPDATE MVGERAL SET TURNO = '2'", "A:MVGERAL:01/0001/C2"},
  };
  for (int refeitura = 0; refeitura < 2; ++refeitura) {
    SCOPED_TRACE(refeitura == 0 ? "biblioteca" : "chave de integração");
    if (refeitura == 0) {
      auto motor = novoMotor();
      motor->AtualizaTriggersOffline("PEDIDOC", chavePedido);
      motor->AtualizaTriggersOffline("MVGERAL", chaveMovimento);
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    } else {
      TConstraintDao dao(cn());
      EXPECT_TRUE(dao.RecriaTriggersIntegracao("PEDIDOC", chavePedido.split(',')));
      EXPECT_TRUE(dao.RecriaTriggersIntegracao("MVGERAL", chaveMovimento.split(',')));
    }
    sql("UPDATE PEDIDOC SET FLAGINTEGRACAO = 'S', CODCLIENTE = 'C1'; UPDATE MVGERAL SET TURNO = '1', CODIGOAGENTE = "
        "'C1'; DELETE FROM MVINTEGGERAL");
    for (const auto& p : passos) {
      SCOPED_TRACE(p.passo);
      sql(QString::fromLatin1(p.comando));
      EXPECT_EQ(valor("SELECT LIST(R, ',') FROM (SELECT ACAO || ':' || TABELA || ':' || CHAVE0 || '/' || CHAVE2 || '/' "
                      "|| CHAVE5 AS R FROM MVINTEGGERAL ORDER BY ACAO)"),
                p.fila);
      sql("DELETE FROM MVINTEGGERAL");
    }
  }
}
